/*
 * Command line entry of the asset generator: the first argument selects one of three single jobs,
 * or names the output folder for a generator run. Each option checks its own argument count before
 * it starts. Results become exit codes: 0 for success, 1 for failure, 2 for bad usage, while the
 * theme preview returns its own code.
 */
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/HostImages.h"
#include "tools/assetgen/levels/themes/ThemePreview.h"

namespace
{
int Usage()
{
    fprintf(stderr, "usage: assetgen <output folder> [generator name ...]\n"
                    "       assetgen --host-images <out.cpp>\n"
                    "       assetgen --contact-sheet <output folder> <out.png>\n"
                    "       assetgen --paint-theme <pack|all> <out folder>\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    if (strcmp(argv[1], "--host-images") == 0)
    {
        if (argc != 3)
            return Usage();
        return WriteHostImagesSource(argv[2]) ? 0 : 1;
    }
    if (strcmp(argv[1], "--contact-sheet") == 0)
    {
        if (argc != 4)
            return Usage();
        return GenWriteContactSheet(argv[2], argv[3]) ? 0 : 1;
    }
    if (strcmp(argv[1], "--paint-theme") == 0)
    {
        if (argc != 4)
            return Usage();
        return GenPaintThemePreview(argv[2], argv[3]);
    }
    // Tested after the known options, so a mistyped option prints the usage text instead of
    // becoming a folder name.
    if (argv[1][0] == '-')
        return Usage();

    GenContext context;
    context.mRoot = argv[1];
    // The size test keeps a plain "/" from being stripped to nothing.
    while (context.mRoot.size() > 1 && context.mRoot.back() == '/')
        context.mRoot.pop_back();
    // Names after the folder run just those generators (for working on one piece).
    std::vector<std::string> only(argv + 2, argv + argc);
    return GenRunAll(context, only) ? 0 : 1;
}
