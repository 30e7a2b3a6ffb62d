/*
 * Moves a progress bar and works through a preload list from the scene's updates. SetLoadList
 * turns n items into n + 1 equal bar segments. Update then passes seconds to AdvanceProgress,
 * which moves the bar and, at a segment's end, calls LoadStep for one item or, after the last
 * segment, Finish to queue the follow-up tasks. The bar stands still until SetLoadList has run,
 * because mLoading starts false.
 */
#include "game/shell/GGameLoader.h"

#include "engine/audio/IGSoundManager.h"
#include "engine/core/OSLog.h"
#include "engine/render/IGFontManager.h"
#include "engine/render/IGTextureManager.h"
#include "framework/FWImageObject.h"
#include "game/shell/GEndGameLoadTask.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GShowEnterNameTask.h"
#include "game/shell/GWindow.h"

FWBaseClass* GGameLoader::Create()
{
    return new GGameLoader();
}

GGameLoader::GGameLoader()
    : mProgress(nullptr), mCheckpoint(0), mStepTime(0.0f), mElapsed(0.0f), mLoading(false), mNextItem(0)
{
    mFrom.x = mFrom.y = mTo.x = mTo.y = 0.0f;
}

const char* GGameLoader::GetClassName() const
{
    return "GGameLoader";
}

GGameLoader::~GGameLoader() {}

void GGameLoader::OnLoadedFromXML()
{
    FWScene::OnLoadedFromXML();
    mProgress = FindChildByStrId(this, IGString("progress"), 1);
    if (!mProgress)
        OSLog("GGameLoader - the scene has no \"progress\" object");
    SetBarRange(0.0f, 0.0f);
}

void GGameLoader::SetBarRange(float from, float to)
{
    // The cast gives null both for a missing object and for one that is not an image, so loading
    // still runs to its end without a bar.
    if (FWImageObject* bar = dynamic_cast<FWImageObject*>(mProgress))
        bar->SetRange(from, to);
}

void GGameLoader::SetLoadList(const IGVector<GLoadSampleResource>& items)
{
    mItems = items;
    int n = items.Count();
    // Three items give a step of 0.25, checkpoints 0, 0.25, 0.5, 0.75 and 1, and 0.5 s per
    // segment. The extra segment moves the bar before the first load; an empty list gives one
    // segment of 2 s and then Finish.
    float step = 1.0f / static_cast<float>(n + 1);
    mCheckpoints.Clear();
    IGVec2f point = {0.0f, 0.0f};
    mCheckpoints.PushBack(point);
    for (int i = 0; i <= n; ++i)
    {
        point.y += step; // summed in single precision: the last one is close to 1
        mCheckpoints.PushBack(point);
    }
    mStepTime = 2.0f / static_cast<float>(n + 1);
    mElapsed = 0.0f;
    mFrom = mCheckpoints[0];
    mTo = mCheckpoints[1];
    mCheckpoint = 1;
    mNextItem = 0;
    mLoading = true;
}

void GGameLoader::Update(float elapsedMs)
{
    GGameScene::Update(elapsedMs);
    if (mLoading)
        AdvanceProgress(elapsedMs * 0.001f);
}

void GGameLoader::AdvanceProgress(float dt)
{
    // A frame that included a slow load does not make the bar jump.
    if (dt > 0.1f)
        dt = 0.01f;
    mElapsed += dt;
    if (mElapsed > mStepTime)
        mElapsed = mStepTime;
    float t = mElapsed / mStepTime;
    SetBarRange(mFrom.x * (1.0f - t) + mTo.x * t, mFrom.y * (1.0f - t) + mTo.y * t);
    // The clamp above makes the two operands equal at a segment's end, so the quotient is exactly
    // 1. Time beyond the end is dropped, not carried into the next segment.
    if (t != 1.0f)
        return;
    ++mCheckpoint;
    if (mCheckpoint < mCheckpoints.Count())
    {
        mElapsed = 0.0f;
        mFrom = mTo;
        mTo = mCheckpoints[mCheckpoint];
        LoadStep();
    }
    else
    {
        mLoading = false;
        Finish();
    }
}

void GGameLoader::LoadStep()
{
    if (mNextItem < 0 || mNextItem >= mItems.Count())
    {
        ++mNextItem;
        return;
    }
    const GLoadSampleResource& item = mItems[mNextItem++];
    GWindow* window = GetMainWindow();
    switch (item.kind)
    {
    case kLoadTextureList:
        OSLog("mTextureManager->Load(%s)", item.path.CStr());
        // The returned texture is not put in mLoadedTextures, so ReleaseTextures does not give
        // this reference back.
        if (mTextures)
            mTextures->LoadTextures(item.path.CStr(), nullptr, nullptr);
        break;
    case kLoadSound:
        OSLog("mSoundManager->LoadSound(%d)", item.soundId);
        if (mSound)
            mSound->LoadSound(item.soundId);
        break;
    case kLoadFont:
        OSLog("mFontManager->Load(mTextureManager, %s)", item.path.CStr());
        if (mFonts)
            mFonts->LoadFont(mTextures, item.path.CStr());
        break;
    case kLoadLevelPacks:
    {
        const char* prefix = window && window->IsLargeLayout() ? "1024_" : "480_";
        OSLog("GetMainWindow()->GetLevelPacksData().LoadPacks(%s)", prefix);
        if (window)
            window->GetLevelPacksData().LoadPacks(prefix);
        break;
    }
    case kLoadGameConfig:
        OSLog("GetMainWindow()->GetGameConfig().Load(%s)", "assets/configs/game_config.xml");
        if (window)
            window->GetGameConfig().Load();
        break;
    default: break;
    }
}

void GGameLoader::Finish()
{
    GWindow* window = GetMainWindow();
    if (!window)
        return;
    // Queue order matters: the window runs the oldest task first, so the end of loading comes
    // before the name entry.
    window->AddTask(new GEndGameLoadTask());
    if (window->GetLocalScore().PlayerCount() == 0)
        window->AddTask(new GShowEnterNameTask(1, nullptr));
}
