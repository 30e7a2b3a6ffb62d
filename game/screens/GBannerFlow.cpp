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
    if (!FWParsePointAttribute(element, name, &point))
        point.x = point.y = 0.0f;
    return point;
}
} // namespace

GBannerFlow::SSlotParam::SSlotParam() : alpha(0), z(0.0f), dl(0.0f), dr(0.0f), dx(0.0f), face(false)
{
    pos.x = pos.y = 0.0f;
    scale.x = scale.y = 0.0f;
}

void GBannerFlow::SSlotParam::Read(OSXMLElement* element)
{
    *this = SSlotParam();
    if (!element)
        return;
    pos = ReadPair(element, "p");
    scale = ReadPair(element, "s");
    z = FWGetFloatAttribute(element, "z", 0.0f);
    alpha = static_cast<u8>(FWGetIntAttribute(element, "a", 0) & 0xFF);
    dl = FWGetFloatAttribute(element, "dl", 0.0f);
    dr = FWGetFloatAttribute(element, "dr", 0.0f);
    dx = FWGetFloatAttribute(element, "dx", 0.0f);
    face = FWGetIntAttribute(element, "face", 0) != 0;
}

FWBaseClass* GBannerFlow::Create()
{
    return new GBannerFlow();
}

GBannerFlow::GBannerFlow()
    : mCoverCount(0), mCentreSlot(0), mCovers(nullptr), mSlots(nullptr), mOffset(0.0f), mReleaseMark(0.0f),
      mVelocity(0.0f), mDirection(-1), mTemplate(nullptr), mSpeedFactor(1.0f)
{
    mSize.x = mSize.y = 0.0f;
}

const char* GBannerFlow::GetClassName() const
{
    return "GBannerFlow";
}

GBannerFlow::~GBannerFlow()
{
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
    if (OSXMLElement* covers = element->FirstChildElement("covers"))
    {
        for (OSXMLElement* cover = covers->FirstChildElement("cover"); cover;
             cover = cover->NextSiblingElement("cover"))
        {
            SSlotParam record;
            record.Read(cover);
            mSlotParams.PushBack(record);
        }
        mLeftSlot.Read(covers->FirstChildElement("cover_left"));
        mRightSlot.Read(covers->FirstChildElement("cover_right"));
    }
    if (OSXMLElement* templ = element->FirstChildElement("template_child_object"))
    {
        delete mTemplate;
        mTemplate = templ->Clone();
    }
    return result;
}

void GBannerFlow::FreeCovers()
{
    for (int i = 0; i < mCoverCount; ++i)
    {
        FWSceneObject* object = mCovers[i].object;
        FWSceneObject::AddChild(nullptr, object);
        delete object;
    }
    delete[] mCovers;
    delete[] mSlots;
    mCovers = nullptr;
    mSlots = nullptr;
    mCoverCount = 0;
}

void GBannerFlow::SetBannerCount(int n, float speedFactor)
{
    if (n < 1)
        return;
    mSpeedFactor = speedFactor;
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
    int left = (n - s) / 2;
    if (left < 0)
        left = 0;
    for (int i = 0; i < n; ++i)
    {
        if (i < left)
        {
            mSlots[i] = mLeftSlot;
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
    if (mCentreSlot >= n)
        mCentreSlot = n - 1;
    for (int i = 0; i < n; ++i)
    {
        mCovers[i].contentId = contentIds[i];
        mCovers[i].slot = i;
        mCovers[i].object->SetFrame(frames[i]);
        ApplySlot(mCovers[i], mSlots[i]);
    }
}

void GBannerFlow::ApplySlot(SCoverItem& cover, const SSlotParam& r)
{
    FWImageObject* object = cover.object;
    object->SetAlpha(r.alpha);
    object->SetPosition(r.pos.x, r.pos.y);
    object->SetZ(r.z);
    cover.dl = r.dl;
    cover.dr = r.dr;
    cover.dx = r.dx;
    object->SetScale(r.scale.x, r.scale.y);
    const IGImage* image = object->mQuad.mImage;
    if (!image)
        return;
    float px = (float)image->mPivotX, py = (float)image->mPivotY;
    float w = (float)image->mWidth, h = (float)image->mHeight;
    float corners[8] = {-px, h - py, w - px, h - py, -px, -py, w - px, -py};
    corners[1] *= r.dr;
    corners[5] *= r.dr;
    corners[3] *= r.dl;
    corners[7] *= r.dl;
    for (int i = 0; i < 8; i += 2)
        corners[i] *= r.dx;
    for (int i = 0; i < 8; ++i)
        object->mQuad.mCorners[i] = corners[i];
    object->mQuad.mChanged = 1;
}

GBannerFlow::SSlotParam GBannerFlow::InterpolateSlot(int a, int b, float t) const
{
    const SSlotParam& A = mSlots[a];
    const SSlotParam& B = mSlots[b];
    SSlotParam r;
    float u = 1.0f - t;
    r.pos.x = A.pos.x * u + B.pos.x * t;
    r.pos.y = A.pos.y * u + B.pos.y * t;
    r.scale.x = A.scale.x * u + B.scale.x * t;
    r.scale.y = A.scale.y * u + B.scale.y * t;
    r.z = A.z * u + B.z * t;
    r.dl = A.dl * u + B.dl * t;
    r.dr = A.dr * u + B.dr * t;
    r.alpha = static_cast<u8>(static_cast<int>(A.alpha * u + B.alpha * t));
    float w = t;
    if ((a < b && b == mCentreSlot + 1) || (a > b && b == mCentreSlot - 1))
        w = 2.0f * t < 1.0f ? 2.0f * t : 1.0f;
    r.dx = A.dx * (1.0f - w) + B.dx * w;
    return r;
}

bool GBannerFlow::Relayout()
{
    if (mOffset == 0.0f)
        return true;
    bool changed;
    int n = mCoverCount;
    if (mOffset > 0.0f)
    {
        changed = mDirection != 0;
        mDirection = 0;
        while (mOffset > 1.0f)
        {
            changed = true;
            mOffset -= 1.0f;
            for (int i = 0; i < n; ++i)
                if (++mCovers[i].slot >= n)
                    mCovers[i].slot = 0;
        }
        for (int i = 0; i < n; ++i)
        {
            int b = mCovers[i].slot + 1;
            if (b >= n)
                b = 0;
            ApplySlot(mCovers[i], InterpolateSlot(mCovers[i].slot, b, mOffset));
        }
    }
    else
    {
        changed = mDirection != 1;
        mDirection = 1;
        while (mOffset < -1.0f)
        {
            changed = true;
            mOffset += 1.0f;
            for (int i = 0; i < n; ++i)
                if (--mCovers[i].slot < 0)
                    mCovers[i].slot = n - 1;
        }
        for (int i = 0; i < n; ++i)
        {
            int b = mCovers[i].slot - 1;
            if (b < 0)
                b = n - 1;
            ApplySlot(mCovers[i], InterpolateSlot(mCovers[i].slot, b, -mOffset));
        }
    }
    return changed;
}

void GBannerFlow::Drag(float x, float y, float prevX, float prevY)
{
    (void)prevY;
    float left = mQuad.mMatrix[12] - mSize.x * 0.5f;
    float top = mQuad.mMatrix[13] - mSize.y * 0.5f;
    if (left <= x && x <= left + mSize.x && top <= y && y <= top + mSize.y)
    {
        mReleaseMark = 0.0f;
        mVelocity = (x - prevX) * mSpeedFactor;
        mOffset += mVelocity * 0.005f * mSpeedFactor;
        Relayout();
    }
    else
    {
        mReleaseMark = mOffset;
    }
}

void GBannerFlow::MoveLeft()
{
    mVelocity = -10.0f * mSpeedFactor;
    mOffset += mVelocity * 0.005f * mSpeedFactor;
    Relayout();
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
    if (mReleaseMark == 0.0f || mCoverCount == 0)
        return;
    if (fabsf(mVelocity) > 1.5f)
    {
        mOffset += dt * mVelocity;
        mVelocity -= 15.0f * mVelocity * dt;
        Relayout();
        return;
    }
    if (mVelocity >= 0.0f)
        mOffset += 1.2f * dt * mSpeedFactor;
    else
        mOffset -= 1.2f * dt * mSpeedFactor;
    if (Relayout())
    {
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
    for (int i = 0; i < mCoverCount; ++i)
        if (mCovers[i].slot == mCentreSlot)
            return mCovers[i].contentId;
    return -1;
}

void GBannerFlow::SetContentFrame(int contentId, int frameId)
{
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
    GRect box = {mQuad.mMatrix[12] - w * 0.5f, mQuad.mMatrix[13] - h * 0.5f, w, h};
    return PointInRect(box, (float)x, (float)y);
}
