#pragma once

#include "engine/core/IGTypes.h"
#include "engine/core/IGVector.h"
#include "framework/IGVec2f.h"
#include "game/screens/GCoverFlow.h"
#include "game/shell/GImageObject.h"

class FWImageObject;
class OSXMLElement;

// The more-games carousel: a ring of covers on the slot records of its scene-file element, each
// cover showing one banner of the banners manager's atlas once that banner has loaded. Dragged
// sideways, it glides and snaps to a slot; the cover resting in the centre slot gives its banner
// index. The owning scene forwards drags, releases and taps; the carousel queues nothing.
class GBannerFlow : public GImageObject
{
public:
    // One slot: "a", "p", "s", "z", "dl", "dr", "dx", "face"; missing attributes read as 0.
    typedef GCoverFlow::SSlotParam SSlotParam;

    struct SCoverItem
    {
        FWImageObject* object; // a child of the carousel
        float dl, dr, dx;
        int slot;
        int contentId; // banner index
    };

    static FWBaseClass* Create();

    GBannerFlow();
    const char* GetClassName() const override;
    ~GBannerFlow() override;
    bool LoadFromXML(OSXMLElement* element) override;
    void Update(float elapsedMs) override;
    // The carousel when the point lies in the centre cover's box (its banner loaded), else false.
    bool HitTest(int x, int y) override;

    // n >= 1 banners with speed factor f: max(n, records) covers showing banner i mod n, no image yet.
    void SetBannerCount(int n, float speedFactor);
    // Every cover of banner contentId gets the frame (-1 clears it).
    void SetContentFrame(int contentId, int frameId);
    void SetCoversData(const IGVector<int>& frames, const IGVector<int>& contentIds);
    void Drag(float x, float y, float prevX, float prevY);
    // The owner lets go of the carousel at the end of a drag.
    void Release() { mReleaseMark = mOffset; }
    void MoveLeft();
    void MoveRight();
    // The banner index resting in the centre slot; -1 while moving or without covers.
    int GetContentId() const;

    SSlotParam InterpolateSlot(int a, int b, float t) const;
    bool Relayout();

    int mCoverCount;
    int mCentreSlot;
    SCoverItem* mCovers; // owned
    SSlotParam* mSlots;  // owned; the expanded slot list, one per cover
    IGVector<SSlotParam> mSlotParams;
    SSlotParam mLeftSlot, mRightSlot;
    float mOffset, mReleaseMark, mVelocity;
    int mDirection;
    IGVec2f mSize;
    OSXMLElement* mTemplate; // owned copy, or null
    float mSpeedFactor;

private:
    void ApplySlot(SCoverItem& cover, const SSlotParam& r);
    void FreeCovers();

    GBannerFlow(const GBannerFlow&) = delete;
    GBannerFlow& operator=(const GBannerFlow&) = delete;
};
