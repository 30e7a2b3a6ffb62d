#include "tools/assetgen/AssetGenerator.h"

#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>

#include "tools/assetgen/AtlasTable.h"
#include "tools/assetgen/FrameTable.h"

namespace
{
// A function-local list so registrations from other files' static objects never meet an unbuilt vector.
std::vector<GenEntry>& Registry()
{
    static std::vector<GenEntry> sEntries;
    return sEntries;
}

bool MakeFolders(const std::string& path)
{
    std::string partial;
    size_t start = 0;
    while (start <= path.size())
    {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        partial = path.substr(0, slash);
        if (!partial.empty() && mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
        {
            GenLog("cannot create folder %s: %s", partial.c_str(), strerror(errno));
            return false;
        }
        start = slash + 1;
    }
    return true;
}

std::string ParentOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
} // namespace

void GenLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    fputs("assetgen: ", stderr);
    vfprintf(stderr, format, args);
    fputc('\n', stderr);
    va_end(args);
}

GenRegistration::GenRegistration(const char* name, int order, GenFunction function, bool onRequest)
{
    GenEntry entry = {name, order, function, onRequest};
    Registry().push_back(entry);
}

std::vector<GenEntry> GenRegisteredGenerators()
{
    std::vector<GenEntry> entries = Registry();
    std::sort(entries.begin(), entries.end(),
              [](const GenEntry& a, const GenEntry& b)
              {
                  if (a.mOrder != b.mOrder)
                      return a.mOrder < b.mOrder;
                  return strcmp(a.mName, b.mName) < 0;
              });
    return entries;
}

bool GenContext::MakeFolder(const std::string& relative) const
{
    return MakeFolders(Path(relative));
}

bool GenContext::WriteBytes(const std::string& relative, const void* data, size_t size) const
{
    std::string path = Path(relative);
    std::string parent = ParentOf(path);
    if (!parent.empty() && !MakeFolders(parent))
        return false;
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
    {
        GenLog("cannot write %s: %s", path.c_str(), strerror(errno));
        return false;
    }
    bool ok = size == 0 || fwrite(data, 1, size, file) == size;
    ok = (fclose(file) == 0) && ok;
    if (!ok)
        GenLog("short write to %s", path.c_str());
    return ok;
}

bool GenContext::WriteText(const std::string& relative, const std::string& text) const
{
    return WriteBytes(relative, text.data(), text.size());
}

bool GenRunAll(const GenContext& context, const std::vector<std::string>& only)
{
    if (!GenCheckAtlasTable())
        return false;
    if (!context.MakeFolder("assets") || !context.MakeFolder("generated"))
        return false;
    GenClearFrameTable();
    int failures = 0;
    int ran = 0;
    std::vector<GenEntry> entries = GenRegisteredGenerators();
    for (const std::string& name : only)
        if (std::none_of(entries.begin(), entries.end(), [&](const GenEntry& e) { return name == e.mName; }))
        {
            GenLog("no generator is named %s", name.c_str());
            ++failures;
        }
    for (const GenEntry& entry : entries)
    {
        if (only.empty() ? entry.mOnRequest : std::find(only.begin(), only.end(), entry.mName) == only.end())
            continue;
        ++ran;
        if (!entry.mFunction(context))
        {
            GenLog("generator %s failed", entry.mName);
            ++failures;
        }
    }
    if (failures == 0)
        GenLog("%d generators wrote %s", ran, context.mRoot.c_str());
    return failures == 0;
}
