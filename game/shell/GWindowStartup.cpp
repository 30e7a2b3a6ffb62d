/*
 * Brings the game up and handles the events that touch sound, player settings and analytics. Init
 * builds the services and collects a list of resources; the loading scene receives that list and
 * is pushed as the first scene. Order matters in Init: the layout is chosen before any path is
 * built from it, the players are loaded before their settings are applied, and the managers are
 * connected before the first scene is loaded. The later event methods read the current player, who
 * may be absent.
 */
#include <stdlib.h>
#include <time.h>

#include "engine/audio/IGSoundManager.h"
#include "engine/audio/OSSoundManager.h"
#include "engine/core/IGRandom.h"
#include "engine/core/OSFiles.h"
#include "engine/core/OSLog.h"
#include "engine/core/OSMessageBox.h"
#include "engine/online/IGBannersManager.h"
#include "engine/online/IGOnlineSettings.h"
#include "engine/online/IGTolGlobalTop.h"
#include "engine/online/OSFBConnect.h"
#include "engine/online/OSFlurryAPI.h"
#include "engine/platform/OSCustomApplication.h"
#include "engine/render/IGGraphics2D.h"
#include "game/shell/GGameLoader.h"
#include "game/shell/GWindow.h"

namespace
{
const char* const kResourceFolder = "assets/resource_win/";
} // namespace

bool GWindow::Init(float width, float height, float angle, int* screenInfo)
{
    // Only this failure makes Init return false. A missing loading scene is reported through
    // sStartupFailed and a quit request instead, and Init still returns true.
    if (!IGWindow::Init(width, height, angle, screenInfo))
        return false;
    // Either side may be 1024, so 1024 x 768 and 768 x 1024 both select the large layout.
    mLargeLayout = (width == 1024.0f || height == 1024.0f);
    IGSeedRandom(static_cast<u32>(time(nullptr)));
    mLoadList.Clear();
    // Created before the loading scene, because LoadScene copies this pointer into the scene's
    // context.
    mSoundManager = OSSoundManager::Create();
    mLocalScore.SetSoundManager(mSoundManager);
    OSCreateUserDataFolder();
    LoadUsers();

    // Without a player (a fresh install) both count as on.
    SUserLocalScore* player = mLocalScore.GetCurrentUser();
    if (OSCustomApplication* application = OSCustomApplication::GetInstance())
    {
        application->SetFullscreen(player ? player->fullscreen != 0 : true);
        application->SetCursor(player ? player->customCursor != 0 : true);
    }

    mLoadList.PushBack(GLoadSampleResource("", -1, kLoadLevelPacks));
    mLoadList.PushBack(GLoadSampleResource("", -1, kLoadGameConfig));
    if (mGraphics)
        mGraphics->SetClearColor(0xFF000000u);
    // The texture manager was built without a renderer and uploads nothing until it has one, so
    // this has to come before the first scene is loaded.
    mTextureManager.SetGraphics(mGraphics);
    mEffectManager.SetTextureManager(&mTextureManager);
    mEffectManager.SetFolder("assets/particles/");
    PreloadFonts();
    PreloadSounds();
    PreloadDigits();

    IGString loaderPath = IGString::Format("%s%sgame_loader.sxm", kResourceFolder, GetLayoutPrefix());
    GGameScene* scene = LoadScene(loaderPath.CStr());
    GGameLoader* loader = dynamic_cast<GGameLoader*>(scene);
    if (!loader)
    {
        // A scene of the wrong class was never pushed, so nothing else would free it; a null
        // pointer is harmless here.
        delete scene;
        OSLog("GWindow::Init - the loading scene %s is missing or broken", loaderPath.CStr());
        IGString text = IGString::Format("The loading screen %s could not be loaded.", loaderPath.CStr());
        OSMessageBox(text.CStr(), "Error", OS_MB_OK);
        sStartupFailed = true;
        if (OSCustomApplication* application = OSCustomApplication::GetInstance())
            application->RequestQuit();
    }
    else
    {
        // The list holds 18 entries by now: level packs, game configuration, nine fonts, six
        // sounds and one texture list, in that order.
        loader->SetLoadList(mLoadList);
        mLoadList.Clear();
        PushModalScene(loader);
    }

    mBanners = new IGBannersManager(mGraphics, &mTextureManager, "3", mLargeLayout ? "3" : "2",
                                    mLargeLayout ? 510 : 448, mLargeLayout ? 350 : 219);
    mBanners->SetListener(nullptr);
    mBanners->InitAtlas(mLargeLayout ? "assets/banners/1024_banners.xml" : "assets/banners/480_banners.xml");
    // Host and key are build settings; with no host configured the client builds and sends nothing.
    mGlobalTop = new IGTolGlobalTop(IGOnlineSettings::GetScoreBaseAddress(), "3", IGOnlineSettings::GetScoreKey());
    mAnalytics = OSFlurryAPI::Create();
    mFacebook = OSFBConnect::Create();
    return true;
}

void GWindow::LoadUsers()
{
    // The preferences are read first because the player store was given mPrefs in the constructor.
    // Global preferences are reset only when no record of them is found, so existing ones survive.
    mPrefs.Load();
    if (mPrefs.FindGlobalPrefs() < 0)
        mPrefs.ResetGlobalPrefs();
    mLocalScore.Load();
    // Logs whether "prefs.db" was found; imports, saves and deletes it when it was.
    mLocalScore.ImportLegacy("prefs.db");
}

void GWindow::PreloadFonts()
{
    static const char* const kFonts[] = {
        "assets/fonts/15_name.fnt",          "assets/fonts/24_name_windows.fnt", "assets/fonts/28_text.fnt",
        "assets/fonts/24_numbes_yellow.fnt", "assets/fonts/24_numbes_red.fnt",   "assets/fonts/40_name.fnt",
        "assets/fonts/40_text.fnt",          "assets/fonts/48_name_windows.fnt", "assets/fonts/18_text.fnt"};
    // Fonts are named by path and carry the id -1; the sounds below do the reverse, with an empty
    // path and an id.
    for (const char* font : kFonts)
        mLoadList.PushBack(GLoadSampleResource(font, -1, kLoadFont));
}

void GWindow::PreloadSounds()
{
    for (int id = 0; id <= 5; ++id)
        mLoadList.PushBack(GLoadSampleResource("", id, kLoadSound));
}

void GWindow::PreloadDigits()
{
    // The small-layout sheet in both layouts.
    IGString path = IGString::Format("%s480_digits0.rxm", kResourceFolder);
    mLoadList.PushBack(GLoadSampleResource(path.CStr(), -1, kLoadTextureList));
}

// Safe to call repeatedly is not assumed of the sound manager: the two handles decide what
// happens. A level tune is stopped once and its handle set back to -1, and the menu music starts
// only while its own handle is -1.
void GWindow::PlayResultMusic()
{
    if (!mSoundManager)
        return;
    if (mLevelMusic != -1)
    {
        mSoundManager->StopSound(mLevelMusic, 0);
        mLevelMusic = -1;
    }
    if (mMenuMusic == -1)
    {
        mMenuMusic = mSoundManager->playSound(13, true, 0);
        OSLog("mSoundManager->playSound(13)");
    }
}

void GWindow::OnPause(bool paused)
{
    if (!mSoundManager)
        return;
    if (paused)
    {
        // Pausing mutes both categories and stops no sound, so the music handles stay as they are.
        mSoundManager->SetCategoryVolume(kSoundCategoryMusic, 0.0f);
        mSoundManager->SetCategoryVolume(kSoundCategorySounds, 0.0f);
        return;
    }
    SUserLocalScore* player = mLocalScore.GetCurrentUser();
    if (!player)
        return;
    // The player's sound switch overrides the stored volumes: with soundOff set, a musicVolume of
    // 0.8 still gives 0. The stored values are not changed, so they apply again once the switch is
    // cleared.
    mSoundManager->SetCategoryVolume(kSoundCategoryMusic, player->soundOff ? 0.0f : player->musicVolume);
    mSoundManager->SetCategoryVolume(kSoundCategorySounds, player->soundOff ? 0.0f : player->soundVolume);
}

void GWindow::OnFullscreenChanged(bool on)
{
    // The choice is saved at once, for Init to apply at the next start. Without a player nothing
    // is stored, but the top scene is still told.
    if (SUserLocalScore* player = mLocalScore.GetCurrentUser())
    {
        player->fullscreen = on ? 1 : 0;
        mLocalScore.Save();
    }
    if (GGameScene* top = GetTopScene())
        top->OnFullscreenChanged(on);
}

// The session's level count is sent whatever the reason is.
void GWindow::OnDeactivate(int reason)
{
    (void)reason;
    LogSessionLevels();
}

void GWindow::LogSessionLevels()
{
    if (!mAnalytics)
        return;
    // Keys and values are matched by position, so both lists must grow together. Three levels in
    // the large layout give the event "iPad_SessionLevelsCompleted" with "CountLevels" set to "3".
    IGString event = IGString(mLargeLayout ? "iPad_" : "iPod_") + IGString("SessionLevelsCompleted");
    IGVector<IGString> keys;
    IGVector<IGString> values;
    keys.PushBack(IGString("CountLevels"));
    values.PushBack(IGString::Format("%d", mLocalScore.mSessionLevels));
    mAnalytics->LogEvent(event, keys, values);
}
