#pragma once

#include "engine/core/IGVector.h"
#include "framework/IGVec2f.h"
#include "game/screens/GCoverFlow.h"
#include "game/shell/GImageObject.h"

class FWImageObject;
class IGTexture;
class IGTextureManager;
class OSXMLElement;
struct GLevelPackData;

// The level carousel of the large layout: pages of five level items (the buttons of the page
// template) on the slot records and motion of the cover flow; the ring carries the pack's two halves
// twice (four pages). A hit on an item of any page selects that item position on the centre page.
class GPagedCoverFlow : public GImageObject
{
public:
    typedef GCoverFlow::SSlotParam SSlotParam;

    struct SPageItem
    {
        FWImageObject* object; // a child of the carousel
        float dl, dr, dx;
        int slot;
        int contentIds[5];
    };

    static FWBaseClass* Create();

    GPagedCoverFlow();
    const char* GetClassName() const override;
    ~GPagedCoverFlow() override;
    bool LoadFromXML(OSXMLElement* element) override;
    void Update(float dtMs) override;
    bool HitTest(int x, int y) override;

    void InitLevels(const GLevelPackData& pack, float speedFactor);
    void Drag(float x, float y, float prevX, float prevY);
    void EndDrag();
    // -1 while the carousel moves or when no page rests in the centre slot.
    int GetContentId();
    // Position of the page resting in the centre; 0 while the carousel moves or without one.
    int GetCurrentPage();

    void SetCoversData(const IGVector<int>& frames, const IGVector<int>& contentIds);
    void update(SPageItem& page, const SSlotParam& r);
    SSlotParam InterpolateSlot(int a, int b, float t);
    bool Relayout();
    void ReleaseCoverTextures();
    // The k-th level item of a page (a child of its template instance), or null.
    FWSceneObject* PageItem(int page, int k);

    int mPerPage;
    int mPageCount;
    int mCentreSlot;
    int mCompleted;
    int mLevelLimit;
    SPageItem* mPages;  // owned
    SSlotParam* mSlots; // owned
    IGVector<SSlotParam> mSlotParams;
    SSlotParam mLeftSlot;
    SSlotParam mRightSlot;
    float mOffset;
    float mReleaseMark;
    float mVelocity;
    int mDirection;
    IGVector<IGTexture*> mTextures;
    IGVec2f mSize;
    OSXMLElement* mTemplate; // owned
    int mSelected;
    float mSpeedFactor;

private:
    GPagedCoverFlow(const GPagedCoverFlow&) = delete;
    GPagedCoverFlow& operator=(const GPagedCoverFlow&) = delete;
    void ClearPages();
    void HideMarks();
    IGTextureManager* Textures();
};
