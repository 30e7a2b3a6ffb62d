#pragma once

#include <math.h>

#include "engine/core/IGVector.h"
#include "framework/FWImageObject.h"
#include "framework/IGVec2f.h"
#include "game/shell/GImageObject.h"

class FWSceneObject;
class GLevelPacksData;
class IGTexture;
class IGTextureManager;
class OSXMLElement;
struct GLevelPackData;
struct SUserLocalScore;

// A ring of covers on fixed slot records read from the scene file ("covers": "cover", "cover_left",
// "cover_right"), dragged sideways with inertia and a snap to the next slot boundary. The cover that
// rests in the centre slot gives the content id (a pack id or a level index); the owning scene
// forwards touches, drags and taps and queues any task itself. Offsets are in slots, times in ms.
class GCoverFlow : public GImageObject
{
public:
    // One slot: opacity, position relative to the carousel, scale, draw order, the heights of the
    // quad's right (dl) and left (dr) edges and its width (dx) as factors, and the centre mark.
    struct SSlotParam
    {
        unsigned char alpha;
        IGVec2f pos;
        IGVec2f scale;
        float z;
        float dl;
        float dr;
        float dx;
        bool face;
    };

    struct SCoverItem
    {
        FWImageObject* object; // a child of the carousel
        float dl, dr, dx;
        int slot;
        int contentId;
    };

    static FWBaseClass* Create();

    GCoverFlow();
    const char* GetClassName() const override;
    ~GCoverFlow() override;
    bool LoadFromXML(OSXMLElement* element) override;
    void Update(float dtMs) override;
    // The carousel when the point lies in the centre cover's box (also while it moves); shows the
    // pressed mark of a cover that can be chosen.
    bool HitTest(int x, int y) override;

    // Pack covers: cover j shows the pack at position (startIndex + 4 + j) mod N.
    void Init(GLevelPacksData& packs, int startIndex, float speedFactor);
    // Level covers of one pack (small layout).
    void InitLevels(const GLevelPackData& pack, float speedFactor);
    void SetCoversData(const IGVector<int>& frames, const IGVector<int>& contentIds);
    void Drag(float x, float y, float prevX, float prevY);
    void EndDrag();
    void MoveLeft();
    void MoveRight();
    // -1 while the carousel moves or when no cover rests in the centre slot.
    int GetContentId();
    void ResetPressed();
    void ReleaseCoverTextures();

    // Shared with the paged and banner carousels.
    static SSlotParam ReadSlot(OSXMLElement* element);
    // The expanded slot list of n records into out; *centre takes the index of the last centre mark
    // (unchanged without one). With fewer covers than records, n consecutive records are used: the
    // first n, shifted only as far as needed to keep the centre record among them.
    static void ExpandSlots(const IGVector<SSlotParam>& records, const SSlotParam& left, const SSlotParam& right, int n,
                            SSlotParam* out, int* centre);
    // The "covers" records ("cover", "cover_left", "cover_right") and a copy of the
    // "template_child_object" of a carousel's element, when it has them.
    static void ReadRing(OSXMLElement* element, IGVector<SSlotParam>* records, SSlotParam* left, SSlotParam* right,
                         OSXMLElement** templ);
    // Deletes a ring's item objects (taken out of the scene first), items and slot list.
    template <typename Item>
    static void FreeRing(Item** items, SSlotParam** slots, int* count)
    {
        for (int i = 0; i < *count; ++i)
        {
            FWSceneObject* object = (*items)[i].object;
            FWSceneObject::AddChild(nullptr, object);
            delete object;
        }
        delete[] * items;
        delete[] * slots;
        *items = nullptr;
        *slots = nullptr;
        *count = 0;
    }
    static SSlotParam Interpolate(const SSlotParam* slots, int a, int b, float t, int centre);
    // Opacity, position, depth and scale of slot r on object, and its quad skewed by the edge factors.
    static void PlaceOnSlot(FWImageObject* object, const SSlotParam& r);
    // Moves the ring by the whole slots in *offset and places every item between its slot and the
    // next one in the direction of motion (apply(item, from, to, t)); true when the direction changed
    // or an item crossed into another slot. *direction: 0 right, 1 left, -1 at rest.
    template <typename Item, typename Apply>
    static bool StepRing(Item* items, int n, float* offset, int* direction, Apply apply)
    {
        if (*offset == 0.0f)
            return true;
        const bool right = *offset > 0.0f;
        bool changed = *direction != (right ? 0 : 1);
        *direction = right ? 0 : 1;
        while (right ? *offset > 1.0f : *offset < -1.0f)
        {
            changed = true;
            *offset += right ? -1.0f : 1.0f;
            for (int i = 0; i < n; ++i)
                items[i].slot = Neighbour(items[i].slot, n, right);
        }
        for (int i = 0; i < n; ++i)
            apply(items[i], items[i].slot, Neighbour(items[i].slot, n, right), right ? *offset : -*offset);
        return changed;
    }
    // One frame of a released ring: a glide slowing down while fast (true), else a steady creep on
    // toward the next slot boundary (false). The glide moves by dt * velocity * glideScale.
    static bool Coast(float dt, float glideScale, float speedFactor, float* offset, float* velocity)
    {
        if (fabsf(*velocity) > 1.5f)
        {
            *offset += dt * *velocity * glideScale;
            *velocity -= 15.0f * *velocity * dt;
            return true;
        }
        if (*velocity >= 0.0f)
            *offset += 1.2f * dt * speedFactor;
        else
            *offset -= 1.2f * dt * speedFactor;
        return false;
    }
    // A drag of a ring whose box is size round its centre (cx, cy): inside it, the ring takes the
    // drag's speed and moves (true; the caller relays it out); outside, it is let go.
    static bool DragRing(float cx, float cy, const IGVec2f& size, float x, float y, float prevX, float speedFactor,
                         float* offset, float* velocity, float* releaseMark);
    // The slot after (right) or before slot in a ring of n.
    static int Neighbour(int slot, int n, bool right)
    {
        if (right)
            return slot + 1 >= n ? 0 : slot + 1;
        return slot - 1 < 0 ? n - 1 : slot - 1;
    }
    // Leading level indices 0, 1, 2, ... (at most the level count, and 10) of the pack with a stored result of the player.
    static int CountCompleted(const GLevelPackData& pack, const SUserLocalScore* user);
    // The frame id named by a preview texture list ("images"/"image" "id"); 0 when it is fine, else
    // 1 document, 2 root, 3 images, 4 image.
    static int ReadPreviewFrame(const char* path, int* frameId);
    // Titles, marker, score, found count and lock of one level item for level k.
    static void DecorateLevelItem(FWSceneObject* item, const GLevelPackData& pack, int k, const SUserLocalScore* user);
    // The current player of the window that owns this object's scene, or null.
    static SUserLocalScore* CurrentUser(FWSceneObject* object);

    // Applies one slot record to one cover.
    void update(SCoverItem& cover, const SSlotParam& r);
    SSlotParam InterpolateSlot(int a, int b, float t);
    bool Relayout();

    int mCoverCount;
    int mCentreSlot;
    int mCompleted;
    int mLevelLimit;
    SCoverItem* mCovers; // owned
    SSlotParam* mSlots;  // owned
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
    float mSpeedFactor;

private:
    GCoverFlow(const GCoverFlow&) = delete;
    GCoverFlow& operator=(const GCoverFlow&) = delete;
    void ClearCovers();
    IGTextureManager* Textures();
};
