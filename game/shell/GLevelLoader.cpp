/*
 * Preloads a level's texture lists behind a progress bar. Prepare reads the level's scene file
 * into a list of items and cuts the bar into one segment more than there are items. Update then
 * drives LoadStep, which calls LoadItem at the end of each segment but the last and there queues
 * the task that ends loading. The references taken on the way are held in mLoaderTextures until
 * the destructor.
 */
#include "game/shell/GLevelLoader.h"

#include <string.h>

#include "engine/audio/IGSoundManager.h"
#include "engine/core/OSLog.h"
#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"
#include "engine/render/IGTextureManager.h"
#include "framework/FWAttributes.h"
#include "framework/FWImageObject.h"
#include "game/shell/GEndLevelLoadTask.h"
#include "game/shell/GLevelData.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GWindow.h"

namespace
{
const char* const kResourceFolder = "assets/resource_win/";

void SetBarRange(FWSceneObject* progress, float from, float to)
{
    if (FWImageObject* bar = dynamic_cast<FWImageObject*>(progress))
        bar->SetRange(from, to);
}
} // namespace

FWBaseClass* GLevelLoader::Create()
{
    return new GLevelLoader();
}

GLevelLoader::GLevelLoader()
    : mProgress(nullptr), mSegment(0), mSegmentTime(0.0f), mElapsed(0.0f), mPrepared(false), mNextItem(0)
{
    mFrom.x = mFrom.y = mTo.x = mTo.y = 0.0f;
}

const char* GLevelLoader::GetClassName() const
{
    return "GLevelLoader";
}

GLevelLoader::~GLevelLoader()
{
    // These references are kept apart from mLoadedTextures, which the base destructor releases
    // afterwards for the loader's own scene.
    if (mTextures)
        for (int i = 0; i < mLoaderTextures.Count(); ++i)
            mTextures->Release(mLoaderTextures[i]);
    mLoaderTextures.Clear();
}

void GLevelLoader::OnLoadedFromXML()
{
    FWScene::OnLoadedFromXML();
    mProgress = FindChildByStrId(this, IGString("progress"), 1);
    if (!mProgress)
        OSLog("GLevelLoader - the scene has no \"progress\" object");
    SetBarRange(mProgress, 0.0f, 0.0f);
    GWindow* window = GetMainWindow();
    // An id of -1 means that no menu music is playing; resetting it after the stop keeps a later
    // scene from stopping the same id again.
    if (window && window->mMenuMusic != -1)
    {
        if (window->GetSoundManager())
            window->GetSoundManager()->StopSound(window->mMenuMusic, 0);
        window->mMenuMusic = -1;
    }
}

void GLevelLoader::Prepare(const GLevelData& level)
{
    mItems.Clear();
    OSXMLDocument document;
    // A file that cannot be read leaves the list empty: the bar then runs one segment of 2 s and
    // the end task is still queued.
    if (document.LoadFile(level.sxm.CStr()))
    {
        OSXMLElement* root = document.GetRootElement();
        OSXMLElement* resources = root ? root->FirstChildElement("scene_resource") : nullptr;
        for (OSXMLElement* entry = resources ? resources->FirstChildElement("resources") : nullptr; entry;
             entry = entry->NextSiblingElement("resources"))
        {
            const char* id = FWGetAttribute(entry, "id");
            IGString path = IGString(kResourceFolder) + IGString(id ? id : "");
            mItems.PushBack(GLoadSampleResource(path.CStr(), -1, kLoadTextureList));
        }
    }
    else
    {
        OSLog("GLevelLoader - cannot read %s", level.sxm.CStr());
    }

    int c = mItems.Count();
    mCheckpoints.Clear();
    IGVec2f point = {0.0f, 0.0f};
    mCheckpoints.PushBack(point);
    for (int i = 1; i <= c + 1; ++i)
    {
        // Each point is divided afresh instead of summed, so the last is exactly 1. Four items
        // give 0, 0.2, 0.4, 0.6, 0.8 and 1, with 0.4 s per segment.
        point.y = static_cast<float>(i) / static_cast<float>(c + 1);
        mCheckpoints.PushBack(point);
    }
    mSegmentTime = 2.0f / static_cast<float>(c + 1);
    mElapsed = 0.0f;
    mNextItem = 0;
    mFrom = mCheckpoints[0];
    mTo = mCheckpoints[1];
    mSegment = 1;
    mPrepared = true;
}

void GLevelLoader::Update(float elapsedMs)
{
    GGameScene::Update(elapsedMs);
    if (mPrepared)
        LoadStep(elapsedMs * 0.001f);
}

void GLevelLoader::LoadStep(float s)
{
    // A long frame, such as one spent loading a list, counts as a short one, so the bar does not
    // skip ahead.
    if (s > 0.1f)
        s = 0.01f;
    mElapsed += s;
    if (mElapsed > mSegmentTime)
        mElapsed = mSegmentTime;
    float t = mElapsed / mSegmentTime;
    SetBarRange(mProgress, mFrom.x * (1.0f - t) + mTo.x * t, mFrom.y * (1.0f - t) + mTo.y * t);
    // The clamp above brings t to exactly 1 at the segment's end, so no rounding can keep the
    // segment open.
    if (t < 1.0f)
        return;
    ++mSegment;
    if (mSegment < mCheckpoints.Count())
    {
        mElapsed = 0.0f;
        mFrom = mTo;
        mTo = mCheckpoints[mSegment];
        LoadItem();
    }
    else
    {
        // Cleared before queuing, so that later updates of this scene do not add a second end
        // task.
        mPrepared = false;
        if (GWindow* window = GetMainWindow())
            window->AddTask(new GEndLevelLoadTask());
    }
}

void GLevelLoader::LoadItem()
{
    if (mNextItem >= 0 && mNextItem < mItems.Count())
    {
        const GLoadSampleResource& item = mItems[mNextItem];
        if (item.kind == kLoadTextureList)
        {
            OSLog("mTextureManager->Load(%s)", item.path.CStr());
            IGTexture* texture = mTextures ? mTextures->LoadTextures(item.path.CStr(), nullptr, nullptr) : nullptr;
            // Only a load that gave a texture is recorded, so the destructor releases no more than
            // was taken.
            if (texture)
                mLoaderTextures.PushBack(texture);
        }
    }
    // The index moves on even after a failed load, so one bad list does not hold up the rest.
    ++mNextItem;
}
