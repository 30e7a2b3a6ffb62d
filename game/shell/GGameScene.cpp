/*
 * Gives the game's scenes their shared loading, update and clean-up. LoadFromXML first loads the
 * texture lists named by the scene element and records each one obtained, then hands the element
 * on for the objects; the destructor gives the recorded references back through ReleaseTextures.
 * The input and life-cycle handlers are empty defaults, so a derived scene overrides just those it
 * needs.
 */
#include "game/shell/GGameScene.h"

#include "engine/core/IGString.h"
#include "engine/core/OSLog.h"
#include "engine/core/OSXMLElement.h"
#include "engine/render/IGTextureManager.h"
#include "framework/FWAttributes.h"

namespace
{
const char* const kResourceFolder = "assets/resource_win/";
} // namespace

FWBaseClass* GGameScene::Create()
{
    return new GGameScene();
}

GGameScene::GGameScene() : mOwnerWindow(nullptr), mParam(0) {}

const char* GGameScene::GetClassName() const
{
    return "GGameScene";
}

GGameScene::~GGameScene()
{
    ReleaseTextures();
    DeleteAnims();
}

bool GGameScene::LoadFromXML(OSXMLElement* element)
{
    OSXMLElement* resources = element ? element->FirstChildElement("scene_resource") : nullptr;
    for (OSXMLElement* entry = resources ? resources->FirstChildElement("resources") : nullptr; entry;
         entry = entry->NextSiblingElement("resources"))
    {
        const char* id = FWGetAttribute(entry, "id");
        // An entry without an id leaves the bare folder as its path; if that yields no texture,
        // the entry is logged and skipped like any other.
        IGString path = IGString(kResourceFolder) + IGString(id ? id : "");
        IGTexture* texture = mTextures ? mTextures->LoadTextures(path.CStr(), nullptr, nullptr) : nullptr;
        if (!texture)
        {
            // The scene still loads and draws what it has.
            OSLog("GGameScene - texture list %s gives no texture; skipped", path.CStr());
            continue;
        }
        // LoadTextures counted this load's reference; ReleaseTextures gives it back.
        mLoadedTextures.PushBack(texture);
    }
    return FWSceneObject::LoadFromXML(element);
}

void GGameScene::Update(float elapsedMs)
{
    FWSceneObject::Update(elapsedMs);
    UpdateTransform();
    UpdateAnims(elapsedMs);
}

void GGameScene::SetContext(const FWSceneContext* context)
{
    FWScene::SetContext(context);
    // A null context leaves the earlier window in place, so GetMainWindow keeps its last value.
    if (context)
        mOwnerWindow = context->mWindow;
}

void GGameScene::ReleaseTextures()
{
    if (mTextures)
        for (int i = 0; i < mLoadedTextures.Count(); ++i)
            mTextures->Release(mLoadedTextures[i]);
    // Emptying the list makes a repeated call harmless: an early ReleaseTextures followed by the
    // destructor gives each reference back once.
    mLoadedTextures.Clear();
}

void GGameScene::OnMultiTouchBegan(const IGTouch*, int) {}
void GGameScene::OnMultiTouchEnded(const IGTouch*, int) {}
void GGameScene::OnMultiTouchMoved(const IGTouch*, int) {}
void GGameScene::OnTap(float, float) {}
void GGameScene::OnDoubleTap(float, float) {}
void GGameScene::OnDrag(const IGVec2f&, const IGVec2f&, int) {}
void GGameScene::OnDragEnd(IGVector<SPosTime>*) {}
void GGameScene::OnRemove() {}
bool GGameScene::OnKeyDown(int)
{
    return false;
}
void GGameScene::OnFullscreenChanged(bool) {}
void GGameScene::SetParam(int value)
{
    mParam = value;
}
