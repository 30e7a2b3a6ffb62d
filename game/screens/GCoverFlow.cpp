/*
 * Builds and moves a ring of covers for level packs or for the levels of one pack. Init and
 * InitLevels load preview textures, collect frame and content ids and hand them to SetCoversData,
 * which creates the covers and lays the slot records over them. Moves change mOffset, Relayout
 * places the covers between slots, and Update finishes the motion once mReleaseMark is non-zero.
 * HitTest also lights the pressed mark on the centre cover. Several functions are static and work
 * on passed-in data, so that GBannerFlow can use them for its own ring.
 */
#include "game/screens/GCoverFlow.h"

#include <math.h>
#include <new>

#include "engine/core/OSLog.h"
#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"
#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGImage.h"
#include "engine/render/IGTextureManager.h"
#include "framework/FWAttributes.h"
#include "framework/FWClassRegistry.h"
#include "framework/FWImageObject.h"
#include "framework/FWScene.h"
#include "framework/FWTextObject.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GLevelPacksData.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GWindow.h"
#include "game/shell/SUserLocalScore.h"

namespace
{
// Id of the highlight child added to each cover; ResetPressed and HitTest find it by this value.
const int kPressedMarkId = 666;

// Gives every field a value. Alpha and scale are 0, so a slot missing from the scene file shows
// nothing.
GCoverFlow::SSlotParam ZeroSlot()
{
    GCoverFlow::SSlotParam slot;
    slot.alpha = 0;
    slot.pos = IGVec2f{0.0f, 0.0f};
    slot.scale = IGVec2f{0.0f, 0.0f};
    slot.z = slot.dl = slot.dr = slot.dx = 0.0f;
    slot.face = false;
    return slot;
}

IGVec2f ReadPoint(OSXMLElement* element, const char* name)
{
    IGVec2f point = {0.0f, 0.0f};
    if (!FWParsePointAttribute(element, name, &point))
        return IGVec2f{0.0f, 0.0f};
    return point;
}

float Blend(float a, float b, float t)
{
    // Gives a at t = 0 and b at t = 1.
    return a * (1.0f - t) + b * t;
}

// A new object of the template's class, loaded from it, as the last child of parent; null when the
// class is unknown or not a scene object.
FWSceneObject* InstantiateTemplate(OSXMLElement* templ, FWSceneObject* parent)
{
    FWBaseClass* created = FWCreateObject(FWGetAttribute(templ, "type"));
    FWSceneObject* object = dynamic_cast<FWSceneObject*>(created);
    if (!object)
    {
        delete created;
        return nullptr;
    }
    // The object is attached before it loads, so it already has its parent while it reads its
    // element.
    FWSceneObject::AddChild(parent, object);
    object->LoadFromXML(templ);
    return object;
}

void SetItemText(FWSceneObject* object, const IGString& text)
{
    if (FWTextObject* label = dynamic_cast<FWTextObject*>(object))
        label->SetText(text);
}

void Hide(FWSceneObject* object)
{
    if (object)
        object->mVisible = false;
}
} // namespace

FWBaseClass* GCoverFlow::Create()
{
    return new (std::nothrow) GCoverFlow();
}

GCoverFlow::GCoverFlow()
    : mCoverCount(0), mCentreSlot(0), mCompleted(0), mLevelLimit(10), mCovers(nullptr), mSlots(nullptr),
      mLeftSlot(ZeroSlot()), mRightSlot(ZeroSlot()), mOffset(0.0f), mReleaseMark(0.0f), mVelocity(0.0f),
      mDirection(-1), mSize{0.0f, 0.0f}, mTemplate(nullptr), mSpeedFactor(1.0f)
{
}

const char* GCoverFlow::GetClassName() const
{
    return "GCoverFlow";
}

GCoverFlow::~GCoverFlow()
{
    // The textures are released through mScene, so the scene and its texture manager must still
    // exist when the carousel is destroyed.
    ReleaseCoverTextures();
    delete[] mCovers;
    delete[] mSlots;
    delete mTemplate;
}

// Null while the carousel has no scene; callers must check.
IGTextureManager* GCoverFlow::Textures()
{
    return mScene ? mScene->mTextures : nullptr;
}

GCoverFlow::SSlotParam GCoverFlow::ReadSlot(OSXMLElement* element)
{
    SSlotParam slot = ZeroSlot();
    if (!element)
        return slot;
    slot.pos = ReadPoint(element, "p");
    slot.scale = ReadPoint(element, "s");
    slot.z = FWParseFloat(FWGetAttribute(element, "z"));
    // Just the low eight bits are kept, so 255 stays 255 but 300 becomes 44.
    slot.alpha = (unsigned char)(FWParseInt(FWGetAttribute(element, "a")) & 0xFF);
    slot.dl = FWParseFloat(FWGetAttribute(element, "dl"));
    slot.dr = FWParseFloat(FWGetAttribute(element, "dr"));
    slot.dx = FWParseFloat(FWGetAttribute(element, "dx"));
    slot.face = FWParseInt(FWGetAttribute(element, "face")) != 0;
    return slot;
}

bool GCoverFlow::LoadFromXML(OSXMLElement* element)
{
    bool result = GImageObject::LoadFromXML(element);
    mSize = ReadPoint(element, "size");
    ReadRing(element, &mSlotParams, &mLeftSlot, &mRightSlot, &mTemplate);
    return result;
}

// Appends the records in file order, which is also their slot order from one end of the ring to
// the other. Without a "covers" element the records and side slots stay as they were; with one, a
// missing side element sets that slot to zeros.
void GCoverFlow::ReadRing(OSXMLElement* element, IGVector<SSlotParam>* records, SSlotParam* left, SSlotParam* right,
                          OSXMLElement** templ)
{
    OSXMLElement* covers = element ? element->FirstChildElement("covers") : nullptr;
    if (covers)
    {
        for (OSXMLElement* cover = covers->FirstChildElement("cover"); cover;
             cover = cover->NextSiblingElement("cover"))
            records->PushBack(ReadSlot(cover));
        *left = ReadSlot(covers->FirstChildElement("cover_left"));
        *right = ReadSlot(covers->FirstChildElement("cover_right"));
    }
    OSXMLElement* copy = element ? element->FirstChildElement("template_child_object") : nullptr;
    if (copy)
    {
        // The caller owns the copy, which has to outlast the document it was read from because
        // covers are built later. An earlier copy is freed first.
        delete *templ;
        *templ = copy->Clone();
    }
}

// Writes n slots to out, which must have room for them. centre is set just when a chosen record
// has face set, so the caller has to check the value; with several such records the last one wins.
void GCoverFlow::ExpandSlots(const IGVector<SSlotParam>& records, const SSlotParam& left, const SSlotParam& right,
                             int n, SSlotParam* out, int* centre)
{
    const int s = records.Count();
    if (n <= 0)
        return;
    if (n < s)
    {
        int face = -1;
        for (int i = 0; i < s; ++i)
            if (records[i].face)
                face = i;
        // With fewer covers than records, a window of records is chosen that still includes the
        // face record. For 7 records with face at 3 and 3 covers, first is 1: records 1, 2 and 3
        // are used and the centre is slot 2. As face is at most s - 1, the window does not run
        // past the end.
        int first = face >= n ? face - n + 1 : 0;
        for (int i = 0; i < n; ++i)
        {
            out[i] = records[first + i];
            if (out[i].face)
                *centre = i;
        }
        return;
    }
    // With 10 covers and 7 records l is 1: slot 0 is left, slots 1 to 7 are records, and slots 8
    // and 9 are right.
    const int l = (n - s) / 2;
    for (int i = 0; i < n; ++i)
    {
        if (i < l)
            out[i] = left;
        else if (i < l + s)
        {
            out[i] = records[i - l];
            if (out[i].face)
                *centre = i;
            continue;
        }
        else
            out[i] = right;
        // Reached by the side copies alone, since the record branch continues early; they must not
        // pass for the centre.
        out[i].face = false;
    }
}

void GCoverFlow::ClearCovers()
{
    FreeRing(&mCovers, &mSlots, &mCoverCount);
}

// Replaces the whole ring. The order matters: covers first, then the template items, then slots
// and frames, and the pressed marks last, because other methods expect the template item to be
// child 0 of its cover.
void GCoverFlow::SetCoversData(const IGVector<int>& frames, const IGVector<int>& contentIds)
{
    OSLog("GCoverFlow::SetCoversData()");
    const int count = frames.Count() < contentIds.Count() ? frames.Count() : contentIds.Count();
    for (int i = 0; i < count; ++i)
        OSLog("GCoverFlow::SetCoversData() - i = %d, frame = %d, contentId = %d", i, frames[i], contentIds[i]);
    ClearCovers();
    // Motion left from the old ring must not carry over to the new covers.
    mOffset = mReleaseMark = mVelocity = 0.0f;
    if (count <= 0)
        return;
    mCovers = new SCoverItem[count];
    mSlots = new SSlotParam[count];
    mCoverCount = count;
    for (int i = 0; i < count; ++i)
    {
        mCovers[i].object = new FWImageObject();
        mCovers[i].dl = mCovers[i].dr = mCovers[i].dx = 1.0f;
        mCovers[i].slot = i;
        mCovers[i].contentId = -1;
        mSlots[i] = ZeroSlot();
        FWSceneObject::AddChild(this, mCovers[i].object);
    }
    // The template is kept after use, unlike in GBannerFlow, so a later rebuild gets its items
    // too.
    if (mTemplate)
        for (int i = 0; i < count; ++i)
            InstantiateTemplate(mTemplate, mCovers[i].object);
    ExpandSlots(mSlotParams, mLeftSlot, mRightSlot, count, mSlots, &mCentreSlot);
    // ExpandSlots leaves mCentreSlot alone when no record has face set, so it may still hold a
    // value from a larger ring.
    if (mCentreSlot < 0 || mCentreSlot >= count)
    {
        OSLog("GCoverFlow::SetCoversData() - centre slot %d outside %d covers; 0 taken", mCentreSlot, count);
        mCentreSlot = 0;
    }
    for (int i = 0; i < count; ++i)
    {
        mCovers[i].contentId = contentIds[i];
        mCovers[i].slot = i;
        OSLog("GCoverFlow::SetCoversData() - setImage %d", i);
        // The frame is set before update, which needs the image to shape the corners.
        mCovers[i].object->SetFrame(frames[i]);
        OSLog("GCoverFlow::SetCoversData() - Update cover %d", i);
        update(mCovers[i], mSlots[i]);
    }
    for (int i = 0; i < count; ++i)
    {
        FWImageObject* mark = new FWImageObject();
        mark->mId = kPressedMarkId;
        FWSceneObject::AddChild(mCovers[i].object, mark);
        // The mark repeats the cover's own frame with additive blending, so showing it brightens
        // the cover. It stays hidden until HitTest turns it on.
        mark->mQuad.mBlendMode = IG_BLEND_ADDITIVE;
        mark->SetPosition(0.0f, 0.0f);
        mark->mZ = 14.0f;
        mark->SetAlpha(255);
        mark->mVisible = false;
        mark->SetFrame(frames[i]);
    }
}

void GCoverFlow::update(SCoverItem& cover, const SSlotParam& r)
{
    cover.dl = r.dl;
    cover.dr = r.dr;
    cover.dx = r.dx;
    // A missing image is just logged; PlaceOnSlot still applies alpha, position, depth and scale.
    if (!cover.object->mQuad.mImage)
        OSLog("GCoverFlow::update() - Image == NULL");
    PlaceOnSlot(cover.object, r);
}

// Puts an object on a slot and bends its quad. The corners are worked out anew from the image's
// size and pivot, so repeated calls do not pile up the factors.
void GCoverFlow::PlaceOnSlot(FWImageObject* object, const SSlotParam& r)
{
    object->SetAlpha(r.alpha);
    object->SetPosition(r.pos.x, r.pos.y);
    object->mZ = r.z;
    object->SetScale(r.scale.x, r.scale.y);
    const IGImage* image = object->mQuad.mImage;
    if (!image)
        return;
    const float w = (float)image->mWidth, h = (float)image->mHeight;
    const float px = (float)image->mPivotX, py = (float)image->mPivotY;
    float* c = object->mQuad.mCorners;
    // Four x, y pairs relative to the pivot; pairs 0 and 2 form the edge at -px, pairs 1 and 3 the
    // edge at w - px.
    const float corners[8] = {-px, h - py, w - px, h - py, -px, -py, w - px, -py};
    for (int i = 0; i < 8; ++i)
        c[i] = corners[i];
    // dr scales the height of the edge at -px and dl that of the opposite edge, so unequal values
    // give a trapezoid. For an 80 high image with its pivot at 40, dr = 0.5 shortens the first
    // edge from 40 and -40 to 20 and -20.
    c[1] *= r.dr;
    c[5] *= r.dr;
    c[3] *= r.dl;
    c[7] *= r.dl;
    for (int i = 0; i < 8; i += 2)
        c[i] *= r.dx;
    // The corners were written directly, so the quad has to be flagged as changed.
    object->mQuad.mChanged = 1;
}

// Blends two slots for a cover on its way from a to b. The result has face false. Both indices
// must be valid for slots.
GCoverFlow::SSlotParam GCoverFlow::Interpolate(const SSlotParam* slots, int a, int b, float t, int centre)
{
    const SSlotParam& A = slots[a];
    const SSlotParam& B = slots[b];
    SSlotParam r = ZeroSlot();
    r.pos = IGVec2f{Blend(A.pos.x, B.pos.x, t), Blend(A.pos.y, B.pos.y, t)};
    r.scale = IGVec2f{Blend(A.scale.x, B.scale.x, t), Blend(A.scale.y, B.scale.y, t)};
    r.z = Blend(A.z, B.z, t);
    r.dl = Blend(A.dl, B.dl, t);
    r.dr = Blend(A.dr, B.dr, t);
    // The fraction is cut off: halfway between 255 and 128 gives 191.
    r.alpha = (unsigned char)(int)(A.alpha * (1.0f - t) + B.alpha * t);
    float w = t;
    // For neighbouring slots this is a cover leaving the centre to either side. Its dx runs at
    // double speed and then holds: t = 0.25 gives 0.5, and from t = 0.5 on it has the target's dx.
    if ((a < b && b == centre + 1) || (a > b && b == centre - 1))
        w = 2.0f * t < 1.0f ? 2.0f * t : 1.0f;
    r.dx = Blend(A.dx, B.dx, w);
    return r;
}

GCoverFlow::SSlotParam GCoverFlow::InterpolateSlot(int a, int b, float t)
{
    return Interpolate(mSlots, a, b, t, mCentreSlot);
}

// Returns StepRing's result, which Update takes as the sign that the ring has settled. The offset
// and direction go in by pointer and can change during the call.
bool GCoverFlow::Relayout()
{
    return StepRing(mCovers, mCoverCount, &mOffset, &mDirection,
                    [this](SCoverItem& cover, int from, int to, float t)
                    { update(cover, InterpolateSlot(from, to, t)); });
}

// Applies one drag step to the caller's ring state and returns whether the point was in the box
// centred on cx, cy. Outside it, the present offset becomes the release mark, so the ring is let
// go when the finger leaves the box. Inside, the mark is zeroed to stop Update from moving the
// ring as well.
bool GCoverFlow::DragRing(float cx, float cy, const IGVec2f& size, float x, float y, float prevX, float speedFactor,
                          float* offset, float* velocity, float* releaseMark)
{
    const float left = cx - size.x * 0.5f;
    const float top = cy - size.y * 0.5f;
    if (!PointInRect(GRect{left, top, size.x, size.y}, x, y))
    {
        *releaseMark = *offset;
        return false;
    }
    *releaseMark = 0.0f;
    *velocity = (x - prevX) * speedFactor;
    *offset += *velocity * 0.005f * speedFactor;
    return true;
}

void GCoverFlow::Drag(float x, float y, float prevX, float prevY)
{
    (void)prevY;
    // A drag is no longer a tap, so the pressed mark goes out before the covers move.
    if (DragRing(mQuad.mMatrix[12], mQuad.mMatrix[13], mSize, x, y, prevX, mSpeedFactor, &mOffset, &mVelocity,
                 &mReleaseMark))
    {
        ResetPressed();
        Relayout();
    }
}

void GCoverFlow::EndDrag()
{
    // If the ring was not moved the offset is 0, so the mark stays 0 and Update has nothing to
    // finish.
    mReleaseMark = mOffset;
    ResetPressed();
}

void GCoverFlow::MoveLeft()
{
    ResetPressed();
    // Acts like a leftward drag step of 10 pixels: at speed factor 1 the offset changes by -0.05.
    mVelocity = -10.0f * mSpeedFactor;
    mOffset += mVelocity * 0.005f * mSpeedFactor;
    Relayout();
    // Set last, so that the mark holds the offset as Relayout left it; a non-zero mark hands the
    // motion over to Update.
    mReleaseMark = mOffset;
}

void GCoverFlow::MoveRight()
{
    ResetPressed();
    mVelocity = 10.0f * mSpeedFactor;
    mOffset += mVelocity * 0.005f * mSpeedFactor;
    Relayout();
    mReleaseMark = mOffset;
}

void GCoverFlow::Update(float dtMs)
{
    GImageObject::Update(dtMs);
    const float dt = dtMs * 0.001f;
    // Zero stands both for a ring at rest and for one held by a drag.
    if (mReleaseMark == 0.0f)
        return;
    ResetPressed();
    // While Coast returns true the glide goes on and Relayout's result is not needed. Once it
    // returns false, Relayout is called each frame until it reports that the ring has settled.
    if (Coast(dt, 1.0f, mSpeedFactor, &mOffset, &mVelocity))
    {
        Relayout();
        return;
    }
    if (Relayout())
    {
        mReleaseMark = 0.0f;
        // Exact zero matters here, because GetContentId treats any other offset as still moving.
        // Placing the covers straight from their slots removes what blending left over.
        mOffset = 0.0f;
        for (int i = 0; i < mCoverCount; ++i)
            update(mCovers[i], mSlots[mCovers[i].slot]);
    }
}

// Gives the id at the centre slot: the pack id after Init, the level index after InitLevels. The
// answer is -1 while moving or without covers.
int GCoverFlow::GetContentId()
{
    if (mOffset != 0.0f)
        return -1;
    for (int i = 0; i < mCoverCount; ++i)
        if (mCovers[i].slot == mCentreSlot)
            return mCovers[i].contentId;
    return -1;
}

void GCoverFlow::ResetPressed()
{
    for (int i = 0; i < mCoverCount; ++i)
        if (FWSceneObject* mark = mCovers[i].object->FindById(kPressedMarkId))
            mark->mVisible = false;
}

void GCoverFlow::ReleaseCoverTextures()
{
    IGTextureManager* textures = Textures();
    // Each entry stands for one load and is released once. Failed loads are stored as null and
    // skipped.
    for (int i = 0; i < mTextures.Count(); ++i)
        if (textures && mTextures[i])
            textures->Release(mTextures[i]);
    mTextures.Clear();
}

// Not a pure query: it puts out the old marks and may light a new one. The return value says just
// whether the point is in the centre box, so a locked level also answers true.
bool GCoverFlow::HitTest(int x, int y)
{
    ResetPressed();
    if (mCentreSlot < 0 || mCentreSlot >= mCoverCount)
        return false;
    const IGImage* img = mCovers[mCentreSlot].object->mQuad.mImage;
    if (!img)
        return false;
    const IGVec2f sc = mSlots[mCentreSlot].scale;
    SCoverItem* centre = nullptr;
    // Covers wander between slots, so the one now at the centre has to be looked up for its mark.
    for (int i = 0; i < mCoverCount && !centre; ++i)
        if (mCovers[i].slot == mCentreSlot)
            centre = &mCovers[i];
    const float w = img->mWidth * sc.x, h = img->mHeight * sc.y;
    const GRect box = {mQuad.mMatrix[12] - w * 0.5f, mQuad.mMatrix[13] - h * 0.5f, w, h};
    if (!PointInRect(box, (float)x, (float)y))
        return false;
    if (!centre)
        return true;
    FWSceneObject* mark = centre->object->FindById(kPressedMarkId);
    if (!mark)
        return true;
    FWSceneObject* first = centre->object->mChildren.Count() > 0 ? centre->object->mChildren[0] : nullptr;
    GImageObject* item = dynamic_cast<GImageObject*>(first);
    // A cover without a template item has no lock state to respect and lights up at once.
    if (!item)
    {
        mark->mVisible = true;
        return true;
    }
    FWSceneObject* lock = FindChildByStrId(item, IGString("lock"), 1);
    if (lock && lock->IsVisible())
        return true;
    // With levels 0 to 2 completed, mCompleted is 3 and level 3 is the one that lights up; once
    // the limit is reached any centre level does. Both values come from InitLevels.
    if (centre->contentId == mCompleted || mCompleted >= mLevelLimit)
        mark->mVisible = true;
    return true;
}

// Finds the frame id of the first image in a preview file. Returns 0 on success, or 1 to 4 for the
// step that failed: file, root, "images", "image". On failure frameId is left untouched.
int GCoverFlow::ReadPreviewFrame(const char* path, int* frameId)
{
    OSXMLDocument document;
    if (!path || !document.LoadFile(path))
        return 1;
    OSXMLElement* root = document.GetRootElement();
    if (!root)
        return 2;
    OSXMLElement* images = root->FirstChildElement("images");
    if (!images)
        return 3;
    OSXMLElement* image = images->FirstChildElement("image");
    if (!image)
        return 4;
    *frameId = FWParseInt(image->GetAttribute("id"));
    return 0;
}

// Goes from the object through its scene and window to the current profile, and gives null when a
// link is missing.
SUserLocalScore* GCoverFlow::CurrentUser(FWSceneObject* object)
{
    GGameScene* scene = object ? dynamic_cast<GGameScene*>(object->mScene) : nullptr;
    GWindow* window = scene ? scene->GetMainWindow() : nullptr;
    return window ? window->GetLocalScore().GetCurrentUser() : nullptr;
}

// Counts results without a gap from level 0, up to 10: results for levels 0, 1 and 3 give 2.
// Without a user the count is 0. The result is therefore also the index of the next level to play.
int GCoverFlow::CountCompleted(const GLevelPackData& pack, const SUserLocalScore* user)
{
    const int limit = pack.levels.Count() < 10 ? pack.levels.Count() : 10;
    int count = 0;
    while (user && count < limit && user->FindLevelScore(pack.packId, count))
        ++count;
    return count;
}

// Fills the named parts of a new template item. It must run once per item, because the marker's
// frame is counted from the frame it has at the time and a second call would move it further.
void GCoverFlow::DecorateLevelItem(FWSceneObject* item, const GLevelPackData& pack, int k, const SUserLocalScore* user)
{
    const int levels = pack.levels.Count();
    if (!item || levels <= 0 || k < 0)
        return;
    const GLevelData& level = pack.levels[k % levels];
    SetItemText(FindChildByStrId(item, IGString("level_title"), 1), level.name);
    if (FWSceneObject* marker = FindChildByStrId(item, IGString("marker"), 1))
    {
        const int base = marker->GetFrame();
        // Packs of five use a second run of marker frames, ten further on: with base 100 and k = 2
        // the frame is 112, and in a pack of ten it is 102. Packs of other sizes hide the marker.
        if (levels == 5)
            marker->SetFrame(base + k + 10);
        else
        {
            marker->SetFrame(base + k);
            if (levels != 10)
                marker->mVisible = false;
        }
    }
    FWSceneObject* score = FindChildByStrId(item, IGString("level_score"), 1);
    FWSceneObject* digits = FindChildByStrId(item, IGString("level_digit"), 1);
    const SLevelResult* result = user ? user->FindLevelScore(pack.packId, k) : nullptr;
    if (result)
    {
        SetItemText(score, IGString::Format("%d", result->levelScore));
        SetItemText(digits, IGString::Format("%d/%d", result->digitsFound, 40));
    }
    else
    {
        // Without a result there is nothing to report, so both texts and "birka" are hidden.
        Hide(score);
        Hide(digits);
        Hide(FindChildByStrId(item, IGString("birka"), 1));
    }
    Hide(FindChildByStrId(item, IGString("lock"), 1));
}

// Builds a cover for each pack, in pack order and wrapping at the end. Old textures are released
// before the new ones load, and the covers that used them are replaced by SetCoversData at the
// end.
void GCoverFlow::Init(GLevelPacksData& packs, int startIndex, float speedFactor)
{
    mSpeedFactor = speedFactor;
    ReleaseCoverTextures();
    OSLog("GCoverFlow::Init()");
    IGVector<int> frames, contentIds;
    const int n = packs.mPacks.Count();
    // Starts four packs after startIndex, so with six packs startIndex itself lands on cover 2.
    // Adding n before the second remainder keeps a negative start valid: -5 with six packs gives
    // 5.
    int i = n > 0 ? ((startIndex + 4) % n + n) % n : 0;
    IGTextureManager* textures = Textures();
    for (int j = 0; j < n; ++j)
    {
        OSLog("GCoverFlow::Init()  - Init pack %d", i);
        const GLevelPackData& pack = packs.mPacks[i];
        const char* path = pack.preview.CStr();
        int frame = 0;
        int failure = ReadPreviewFrame(path, &frame);
        if (failure == 1)
            OSLog("GCoverFlow::Init() - LoadFile(%s) error", path);
        else if (failure == 2)
            OSLog("GCoverFlow::Init() - resource node in %s not found", path);
        else if (failure == 3)
            OSLog("GCoverFlow::Init() - images node in %s not found", path);
        else if (failure == 4)
            OSLog("GCoverFlow::Init() - image node in %s not found", path);
        // The first unreadable preview ends the loop, and the ring is built from the packs
        // gathered so far.
        if (failure)
            break;
        IGTexture* texture = textures ? textures->LoadTextures(path) : nullptr;
        if (!texture)
            OSLog("GCoverFlow::Init() - Load texture %s error", path);
        // A failed load is stored as null and its cover is still made.
        mTextures.PushBack(texture);
        frames.PushBack(frame);
        contentIds.PushBack(pack.packId);
        i = i + 1 >= n ? 0 : i + 1;
    }
    SetCoversData(frames, contentIds);
}

// Builds ten covers for the levels of a pack, or none for an empty pack. With fewer than ten
// levels they repeat: five levels appear twice each.
void GCoverFlow::InitLevels(const GLevelPackData& pack, float speedFactor)
{
    mSpeedFactor = speedFactor;
    ReleaseCoverTextures();
    const SUserLocalScore* user = CurrentUser(this);
    mCompleted = CountCompleted(pack, user);
    const int levels = pack.levels.Count();
    // A pack of fewer than ten levels is complete once all its levels have results.
    mLevelLimit = levels < 10 ? levels : 10;
    IGVector<int> frames, contentIds;
    IGTextureManager* textures = Textures();
    // Places the next level to play on cover 4: with 3 completed the covers start at 9 and go on
    // with 0, 1, 2 and 3.
    int i = (mCompleted + 6) % 10;
    for (int j = 0; j < 10 && levels > 0; ++j)
    {
        const GLevelData& level = pack.levels[i % levels];
        // In a pack of ten with 3 completed, levels 0 to 2 show the completed preview, level 3 the
        // plain one and levels 4 to 9 the locked one. Once the limit is reached all of them show
        // the plain one.
        const IGString& path = (i == mCompleted || mCompleted >= mLevelLimit) ? level.preview
                               : i < mCompleted                               ? level.previewCompleted
                                                                              : level.previewLocked;
        int frame = 0;
        if (ReadPreviewFrame(path.CStr(), &frame) != 0)
        {
            // The old covers' textures are gone already: no cover may keep showing them.
            ReleaseCoverTextures();
            SetCoversData(IGVector<int>(), IGVector<int>());
            return;
        }
        mTextures.PushBack(textures ? textures->LoadTextures(path.CStr()) : nullptr);
        frames.PushBack(frame);
        // The wrapped index is stored, so both covers of a repeated level carry the same id.
        contentIds.PushBack(i % levels);
        i = (i + 1) % 10;
    }
    SetCoversData(frames, contentIds);
    // The template items exist just after SetCoversData, so they are filled in here.
    for (int c = 0; c < mCoverCount; ++c)
    {
        FWSceneObject* object = mCovers[c].object;
        FWSceneObject* first = object->mChildren.Count() > 0 ? object->mChildren[0] : nullptr;
        // Without a template item child 0 is the pressed mark, which fails this cast and is left
        // alone.
        if (GImageObject* item = dynamic_cast<GImageObject*>(first))
            DecorateLevelItem(item, pack, mCovers[c].contentId, user);
    }
}
