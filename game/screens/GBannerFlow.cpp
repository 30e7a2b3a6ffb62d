/*
 * Runs a ring of image covers that travel between fixed slots. Loading reads the slot records, and
 * SetBannerCount then builds the covers and a matching expanded slot list. Drag, MoveLeft and
 * MoveRight change mOffset, which Relayout turns into cover positions. Update carries the motion
 * on while mReleaseMark is non-zero, until the covers rest exactly on slots. The ring arithmetic
 * comes from static functions of GCoverFlow, so a change there affects both carousels.
 */
#include "game/screens/GBannerFlow.h"

#include <math.h>

#include "engine/core/OSXMLElement.h"
#include "engine/render/IGImage.h"
#include "framework/FWAttributes.h"
#include "framework/FWClassRegistry.h"
#include "framework/FWImageObject.h"
#include "game/shell/GSceneHelpers.h"

namespace
{
IGVec2f ReadPair(OSXMLElement* element, const char* name)
{
    IGVec2f point;
    // A failed parse gives 0,0 whatever the parser left in point.
    if (!FWParsePointAttribute(element, name, &point))
        point.x = point.y = 0.0f;
    return point;
}
} // namespace

FWBaseClass* GBannerFlow::Create()
{
    return new GBannerFlow();
}

// ReadSlot(nullptr) yields an all-zero slot, so the side slots have values even when the scene
// file defines none. A zero mReleaseMark keeps Update idle.
GBannerFlow::GBannerFlow()
    : mCoverCount(0), mCentreSlot(0), mCovers(nullptr), mSlots(nullptr), mLeftSlot(GCoverFlow::ReadSlot(nullptr)),
      mRightSlot(GCoverFlow::ReadSlot(nullptr)), mOffset(0.0f), mReleaseMark(0.0f), mVelocity(0.0f), mDirection(-1),
      mTemplate(nullptr), mSpeedFactor(1.0f)
{
    mSize.x = mSize.y = 0.0f;
}

const char* GBannerFlow::GetClassName() const
{
    return "GBannerFlow";
}

GBannerFlow::~GBannerFlow()
{
    // The image objects are children of the carousel, so just the arrays and the template copy are
    // freed here.
    delete[] mCovers;
    delete[] mSlots;
    delete mTemplate;
}

bool GBannerFlow::LoadFromXML(OSXMLElement* element)
{
    bool result = GImageObject::LoadFromXML(element);
    if (!element)
        return result;
    mSize = ReadPair(element, "size");
    GCoverFlow::ReadRing(element, &mSlotParams, &mLeftSlot, &mRightSlot, &mTemplate);
    return result;
}

void GBannerFlow::FreeCovers()
{
    GCoverFlow::FreeRing(&mCovers, &mSlots, &mCoverCount);
}

void GBannerFlow::SetBannerCount(int n, float speedFactor)
{
    // Without a banner there is nothing to repeat, and i % n below would divide by zero; the
    // present ring then stays as it is.
    if (n < 1)
        return;
    mSpeedFactor = speedFactor;
    // There are at least as many covers as slot records, so banners repeat when they are few: 3
    // banners on 5 records give the ids 0, 1, 2, 0, 1. Frame -1 leaves the covers without an image
    // until SetContentFrame is called.
    int count = n > mSlotParams.Count() ? n : mSlotParams.Count();
    IGVector<int> frames, contentIds;
    for (int i = 0; i < count; ++i)
    {
        frames.PushBack(-1);
        contentIds.PushBack(i % n);
    }
    SetCoversData(frames, contentIds);
}

void GBannerFlow::SetCoversData(const IGVector<int>& frames, const IGVector<int>& contentIds)
{
    FreeCovers();
    int n = frames.Count();
    // The shorter list decides, so both can be indexed up to n.
    if (contentIds.Count() < n)
        n = contentIds.Count();
    mCoverCount = n;
    if (n == 0)
        return;
    mCovers = new SCoverItem[n];
    mSlots = new SSlotParam[n];
    for (int i = 0; i < n; ++i)
    {
        FWImageObject* object = new FWImageObject();
        AddChild(this, object);
        mCovers[i].object = object;
        mCovers[i].dl = mCovers[i].dr = mCovers[i].dx = 0.0f;
        mCovers[i].slot = i;
        mCovers[i].contentId = 0;
    }
    if (mTemplate)
    {
        for (int i = 0; i < n; ++i)
        {
            FWRegisterClassDef* def = FWFindClassDef(FWGetAttribute(mTemplate, "type"));
            FWBaseClass* created = def && def->create ? def->create() : nullptr;
            FWSceneObject* child = dynamic_cast<FWSceneObject*>(created);
            // An unknown class or one that is not a scene object leaves this cover bare; deleting
            // a null created does nothing.
            if (!child)
            {
                delete created;
                continue;
            }
            AddChild(mCovers[i].object, child);
            child->LoadFromXML(mTemplate);
        }
        // The template serves one build only: later rebuilds make bare covers.
        delete mTemplate;
        mTemplate = nullptr;
    }
    // Expanded slot list: copies of "cover_left", the records, copies of "cover_right". With fewer
    // covers than records the first records are taken.
    int s = mSlotParams.Count();
    // The records sit in the middle of the ring. With 8 covers and 5 records left is 1: slot 0
    // copies mLeftSlot, slots 1 to 5 take the records and slots 6 and 7 copy mRightSlot, so an odd
    // remainder goes to the right.
    int left = (n - s) / 2;
    if (left < 0)
        left = 0;
    for (int i = 0; i < n; ++i)
    {
        if (i < left)
        {
            mSlots[i] = mLeftSlot;
            // The face flag is cleared on the filler slots so that the centre can come from a
            // record alone.
            mSlots[i].face = false;
        }
        else if (i - left < s)
        {
            mSlots[i] = mSlotParams[i - left];
            if (mSlots[i].face)
                mCentreSlot = i;
        }
        else
        {
            mSlots[i] = mRightSlot;
            mSlots[i].face = false;
        }
    }
    // When no record taken has face set, mCentreSlot keeps its former value, which may lie beyond
    // a smaller ring.
    if (mCentreSlot >= n)
        mCentreSlot = n - 1;
    for (int i = 0; i < n; ++i)
    {
        mCovers[i].contentId = contentIds[i];
        mCovers[i].slot = i;
        // The frame goes first because PlaceOnSlot shapes the corners from the image on the quad.
        mCovers[i].object->SetFrame(frames[i]);
        ApplySlot(mCovers[i], mSlots[i]);
    }
}

void GBannerFlow::ApplySlot(SCoverItem& cover, const SSlotParam& r)
{
    cover.dl = r.dl;
    cover.dr = r.dr;
    cover.dx = r.dx;
    GCoverFlow::PlaceOnSlot(cover.object, r);
}

// Both indices must lie within mSlots; they are not checked.
GBannerFlow::SSlotParam GBannerFlow::InterpolateSlot(int a, int b, float t) const
{
    return GCoverFlow::Interpolate(mSlots, a, b, t, mCentreSlot);
}

// StepRing works on mOffset and mDirection through pointers and calls back with the two slots and
// the fraction between them for a cover. Update takes a true result as the end of the motion.
bool GBannerFlow::Relayout()
{
    return GCoverFlow::StepRing(mCovers, mCoverCount, &mOffset, &mDirection,
                                [this](SCoverItem& cover, int from, int to, float t)
                                { ApplySlot(cover, InterpolateSlot(from, to, t)); });
}

void GBannerFlow::Drag(float x, float y, float prevX, float prevY)
{
    (void)prevY;
    // Elements 12 and 13 of the matrix are its translation, taken as the centre of the mSize box.
    float left = mQuad.mMatrix[12] - mSize.x * 0.5f;
    float top = mQuad.mMatrix[13] - mSize.y * 0.5f;
    if (left <= x && x <= left + mSize.x && top <= y && y <= top + mSize.y)
    {
        // A zero mark holds Update back while the finger steers the ring.
        mReleaseMark = 0.0f;
        mVelocity = (x - prevX) * mSpeedFactor;
        // The speed factor enters twice: a step of 20 pixels adds 0.1 to the offset at factor 1,
        // but 0.4 at factor 2.
        mOffset += mVelocity * 0.005f * mSpeedFactor;
        Relayout();
    }
    else
    {
        // Leaving the box counts as letting go, so Update takes over from the present offset.
        mReleaseMark = mOffset;
    }
}

void GBannerFlow::MoveLeft()
{
    // A fixed push in place of a finger: at factor 1 the offset changes by -0.05 and Update does
    // the rest of the glide.
    mVelocity = -10.0f * mSpeedFactor;
    mOffset += mVelocity * 0.005f * mSpeedFactor;
    Relayout();
    // The mark is copied after Relayout, which has access to mOffset and may change it.
    mReleaseMark = mOffset;
}

void GBannerFlow::MoveRight()
{
    mVelocity = 10.0f * mSpeedFactor;
    mOffset += mVelocity * 0.005f * mSpeedFactor;
    Relayout();
    mReleaseMark = mOffset;
}

void GBannerFlow::Update(float elapsedMs)
{
    GImageObject::Update(elapsedMs);
    float dt = elapsedMs * 0.001f;
    // A zero mark means at rest or still held by a drag.
    if (mReleaseMark == 0.0f || mCoverCount == 0)
        return;
    if (GCoverFlow::Coast(dt, 1.0f, mSpeedFactor, &mOffset, &mVelocity))
    {
        Relayout();
        return;
    }
    if (Relayout())
    {
        // The end state is written as exact zeros and exact slot values, so no rounding error is
        // carried into the next move and GetContentId can compare mOffset with 0.
        mReleaseMark = 0.0f;
        mOffset = 0.0f;
        for (int i = 0; i < mCoverCount; ++i)
            ApplySlot(mCovers[i], mSlots[mCovers[i].slot]);
    }
}

int GBannerFlow::GetContentId() const
{
    if (mOffset != 0.0f)
        return -1;
    // Covers change slots as the ring turns, so the search goes by slot and not by array index.
    for (int i = 0; i < mCoverCount; ++i)
        if (mCovers[i].slot == mCentreSlot)
            return mCovers[i].contentId;
    return -1;
}

void GBannerFlow::SetContentFrame(int contentId, int frameId)
{
    // No early exit: a banner can stand on several covers when there are fewer banners than
    // records.
    for (int i = 0; i < mCoverCount; ++i)
        if (mCovers[i].contentId == contentId)
            mCovers[i].object->SetFrame(frameId);
}

bool GBannerFlow::HitTest(int x, int y)
{
    if (mCoverCount == 0 || mCentreSlot < 0 || mCentreSlot >= mCoverCount)
        return false;
    const IGImage* image = mCovers[mCentreSlot].object->mQuad.mImage;
    if (!image)
        return false;
    const IGVec2f& sc = mSlots[mCentreSlot].scale;
    float w = image->mWidth * sc.x, h = image->mHeight * sc.y;
    // The box is centred on the carousel itself and sized by the centre slot's scale: a 200 by 100
    // image at scale 0.5 gives 100 by 50.
    GRect box = {mQuad.mMatrix[12] - w * 0.5f, mQuad.mMatrix[13] - h * 0.5f, w, h};
    return PointInRect(box, (float)x, (float)y);
}
