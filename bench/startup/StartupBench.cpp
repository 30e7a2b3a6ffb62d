// Start-up of the game window, from the first line of main to the end of the preload (the loading
// scene removed by its end task), with the bar's 2 s of update time fed as fast as the frames run,
// against the raw decode and GL upload of the image files that start-up loaded, measured in the same
// run. Prints both and their ratio; runs from the build folder (the generated assets).
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/BenchGameSession.h"
#include "engine/core/OSLog.h"
#include "engine/core/OSMessageBox.h"
#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"
#include "engine/platform/OSApplication.h"
#include "engine/platform/host/OSScriptedHost.h"
#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGRawImage.h"
#include "engine/render/IGTexture.h"
#include "framework/FWClassRegistry.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GRegisterGameClasses.h"
#include "game/shell/GWindow.h"

namespace
{
typedef std::chrono::steady_clock Clock;

double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

IGWindow* MakeWindow()
{
    return GWindow::Create();
}

// The image file behind a texture: a font page is named by its image; a list names it in its "file".
std::string ImageOf(const IGTexture* texture)
{
    std::string name = texture->mName.CStr();
    if (name.size() > 4 &&
        (name.compare(name.size() - 4, 4, ".png") == 0 || name.compare(name.size() - 4, 4, ".jpg") == 0))
        return name;
    OSXMLDocument document;
    if (!document.LoadFile(name.c_str()))
        return std::string();
    OSXMLElement* root = document.GetRootElement();
    OSXMLElement* textures = root ? root->FirstChildElement("textures") : nullptr;
    OSXMLElement* first = textures ? textures->FirstChildElement("texture") : nullptr;
    const char* file = first ? first->GetAttribute("file") : nullptr;
    return file ? std::string(file) : std::string();
}

// The images of the texture lists the loading scene itself names (released with it at the end).
void AddLoaderImages(std::vector<std::string>& files)
{
    OSXMLDocument document;
    if (!document.LoadFile("assets/resource_win/1024_game_loader.sxm"))
        return;
    OSXMLElement* root = document.GetRootElement();
    OSXMLElement* resources = root ? root->FirstChildElement("scene_resource") : nullptr;
    for (OSXMLElement* entry = resources ? resources->FirstChildElement("resources") : nullptr; entry;
         entry = entry->NextSiblingElement("resources"))
    {
        const char* id = entry->GetAttribute("id");
        if (!id)
            continue;
        IGTexture list;
        list.mName = IGString((std::string("assets/resource_win/") + id).c_str());
        std::string file = ImageOf(&list);
        if (!file.empty())
            files.push_back(file);
    }
}

double DecodeAndUpload(IGGraphics2D* graphics, const std::vector<std::string>& files)
{
    Clock::time_point start = Clock::now();
    for (const std::string& file : files)
    {
        IGRawImage* image = OSLoadImage(file.c_str(), PF_RGBA8888);
        if (!image)
            continue;
        u32 name = graphics->CreateTexture(image, false);
        graphics->DeleteTexture(name);
        delete image;
    }
    return Seconds(start);
}
} // namespace

int main()
{
    Clock::time_point processStart = Clock::now();
    BenchGameSession session("startup_bench");
    if (!session.Ok())
        return 1;
    OSScriptedHost host;
    host.SetScreenSize(1024, 768);
    OSSetHost(&host);
    OSApplication* application = new OSApplication(&MakeWindow);
    if (!application->Init())
        return 1;
    GWindow* window = static_cast<GWindow*>(application->mGameWindow);
    int frames = 0;
    while (window->GetSceneByName("game_loader") && frames < 100000)
    {
        window->Update(16);
        window->Draw();
        ++frames;
    }
    double startup = Seconds(processStart);

    std::vector<std::string> files;
    AddLoaderImages(files);
    for (IGTexture* texture : window->GetTextureManager().mTextures)
    {
        std::string file = ImageOf(texture);
        if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end())
            files.push_back(file);
    }
    // The best of three: the files are in the page cache by now, as they were for most of start-up.
    double raw = 1e9;
    for (int i = 0; i < 3; ++i)
        raw = std::min(raw, DecodeAndUpload(window->GetGraphics(), files));

    printf("start-up to the end of the preload: %.3f s (%d frames of 16 ms; the bar's 2 s of update time fed "
           "unpaced)\n",
           startup, frames);
    printf("raw decode and upload of the same %zu image files: %.3f s\n", files.size(), raw);
    printf("ratio start-up / raw: %.2f\n", raw > 0 ? startup / raw : 0.0);

    delete application;
    OSSetHost(nullptr);
    return 0;
}
