/*
 * Shows a pack's levels on a ring of pages that can be dragged and then glides to rest. InitLevels
 * picks the previews and passes frames and content ids to SetCoversData, which builds the pages
 * and needs mPerPage set beforehand. Drag changes mOffset, EndDrag marks the release, and Update
 * coasts until the pages settle, with Relayout placing them in between. The ring arithmetic is
 * done by GCoverFlow's static functions on this object's arrays. GetContentId joins the item
 * position chosen by HitTest with the page at rest in the centre.
 */
#include "game/screens/GPagedCoverFlow.h"

#include <math.h>
#include <new>

#include "engine/core/OSLog.h"
#include "engine/core/OSXMLElement.h"
#include "engine/render/IGGraphics2D.h"
#include "engine/render/IGTextureManager.h"
#include "framework/FWAttributes.h"
#include "framework/FWClassRegistry.h"
#include "framework/FWImageObject.h"
#include "framework/FWScene.h"
#include "game/shell/GLevelPackData.h"
#include "game/shell/GSceneHelpers.h"

namespace
{
// HitTest and HideMarks find an item's overlay by this id, so no other object under an item may
// use it.
const int kPressedMarkId = 666;
// Must not exceed the size of SPageItem::contentIds, which is filled up to this bound.
const int kMaxPerPage = 5;

GPagedCoverFlow::SSlotParam ZeroSlot()
{
    return GCoverFlow::ReadSlot(nullptr);
}
} // namespace

FWBaseClass* GPagedCoverFlow::Create()
{
    return new (std::nothrow) GPagedCoverFlow();
}

GPagedCoverFlow::GPagedCoverFlow()
    : mPerPage(0), mPageCount(0), mCentreSlot(0), mCompleted(0), mLevelLimit(10), mPages(nullptr), mSlots(nullptr),
      mLeftSlot(ZeroSlot()), mRightSlot(ZeroSlot()), mOffset(0.0f), mReleaseMark(0.0f), mVelocity(0.0f),
      mDirection(-1), mSize{0.0f, 0.0f}, mTemplate(nullptr), mSelected(0), mSpeedFactor(1.0f)
{
}

const char* GPagedCoverFlow::GetClassName() const
{
    return "GPagedCoverFlow";
}

GPagedCoverFlow::~GPagedCoverFlow()
{
    // Textures go back through the scene's manager, so mScene must be null or still alive here.
    // The delete[] calls free only the records; the page objects are children of the carousel.
    ReleaseCoverTextures();
    delete[] mPages;
    delete[] mSlots;
    delete mTemplate;
}

IGTextureManager* GPagedCoverFlow::Textures()
{
    return mScene ? mScene->mTextures : nullptr;
}

bool GPagedCoverFlow::LoadFromXML(OSXMLElement* element)
{
    bool result = GImageObject::LoadFromXML(element);
    // Parsed into a local so that mSize keeps its value when the attribute cannot be read.
    IGVec2f size = {0.0f, 0.0f};
    if (FWParsePointAttribute(element, "size", &size))
        mSize = size;
    GCoverFlow::ReadRing(element, &mSlotParams, &mLeftSlot, &mRightSlot, &mTemplate);
    return result;
}

FWSceneObject* GPagedCoverFlow::PageItem(int page, int k)
{
    if (page < 0 || page >= mPageCount || k < 0)
        return nullptr;
    // An item is reached through the page object, its first child (the template instance) and the
    // k-th child of that. A page without an instance yields null.
    FWSceneObject* object = mPages[page].object;
    FWSceneObject* instance = object->mChildren.Count() > 0 ? object->mChildren[0] : nullptr;
    if (!instance || k >= instance->mChildren.Count())
        return nullptr;
    return instance->mChildren[k];
}

void GPagedCoverFlow::ClearPages()
{
    GCoverFlow::FreeRing(&mPages, &mSlots, &mPageCount);
}

void GPagedCoverFlow::SetCoversData(const IGVector<int>& frames, const IGVector<int>& contentIds)
{
    ClearPages();
    mOffset = mReleaseMark = mVelocity = 0.0f;
    // A page size outside 1..5 counts as 0, which leaves the ring empty instead of overrunning
    // contentIds.
    const int perPage = mPerPage > 0 && mPerPage <= kMaxPerPage ? mPerPage : 0;
    // The shorter list decides, and an incomplete last page is dropped: 23 entries at 5 per page
    // give 4 pages.
    const int entries = frames.Count() < contentIds.Count() ? frames.Count() : contentIds.Count();
    const int count = perPage > 0 ? entries / perPage : 0;
    if (count <= 0)
        return;
    mPages = new SPageItem[count];
    mSlots = new SSlotParam[count];
    mPageCount = count;
    for (int p = 0; p < count; ++p)
    {
        mPages[p].object = new FWImageObject();
        mPages[p].dl = mPages[p].dr = mPages[p].dx = 1.0f;
        mPages[p].slot = p;
        for (int k = 0; k < kMaxPerPage; ++k)
            mPages[p].contentIds[k] = -1;
        mSlots[p] = ZeroSlot();
        FWSceneObject::AddChild(this, mPages[p].object);
    }
    if (mTemplate)
    {
        for (int p = 0; p < count; ++p)
        {
            FWBaseClass* created = FWCreateObject(FWGetAttribute(mTemplate, "type"));
            FWSceneObject* instance = dynamic_cast<FWSceneObject*>(created);
            // An object of a type that is not a scene object is deleted, and its page stays
            // without items.
            if (!instance)
            {
                delete created;
                continue;
            }
            FWSceneObject::AddChild(mPages[p].object, instance);
            instance->LoadFromXML(mTemplate);
        }
    }
    GCoverFlow::ExpandSlots(mSlotParams, mLeftSlot, mRightSlot, count, mSlots, &mCentreSlot);
    if (mCentreSlot < 0 || mCentreSlot >= count)
    {
        OSLog("GPagedCoverFlow - centre slot %d outside %d pages; 0 taken", mCentreSlot, count);
        // An index outside the ring would match no page's slot, and GetContentId would answer -1
        // even at rest.
        mCentreSlot = 0;
    }
    for (int p = 0; p < count; ++p)
    {
        for (int k = 0; k < perPage; ++k)
            mPages[p].contentIds[k] = contentIds[p * perPage + k];
        mPages[p].slot = p;
        for (int k = 0; k < perPage; ++k)
        {
            FWSceneObject* item = PageItem(p, k);
            if (!item)
                continue;
            const int frame = frames[p * perPage + k];
            item->SetFrame(frame);
            // A hidden second copy of the frame lies on each item; blended additively, it
            // brightens the item when HitTest shows it.
            FWImageObject* mark = new FWImageObject();
            mark->mId = kPressedMarkId;
            FWSceneObject::AddChild(item, mark);
            mark->mQuad.mBlendMode = IG_BLEND_ADDITIVE;
            mark->SetPosition(0.0f, 0.0f);
            mark->mZ = 98.5f;
            mark->SetAlpha(255);
            mark->mVisible = false;
            mark->SetFrame(frame);
        }
        update(mPages[p], mSlots[p]);
    }
}

void GPagedCoverFlow::update(SPageItem& page, const SSlotParam& r)
{
    FWImageObject* object = page.object;
    object->SetAlpha(r.alpha);
    object->SetPosition(r.pos.x, r.pos.y);
    object->mZ = r.z;
    page.dl = r.dl;
    page.dr = r.dr;
    page.dx = r.dx;
    object->SetScale(r.scale.x, r.scale.y);
}

GPagedCoverFlow::SSlotParam GPagedCoverFlow::InterpolateSlot(int a, int b, float t)
{
    return GCoverFlow::Interpolate(mSlots, a, b, t, mCentreSlot);
}

bool GPagedCoverFlow::Relayout()
{
    const int n = mPageCount;
    // A page passing between the two ends of the ring is hidden on its way.
    return GCoverFlow::StepRing(mPages, n, &mOffset, &mDirection,
                                [this, n](SPageItem& page, int from, int to, float t)
                                {
                                    // Read through this, so a change StepRing makes to mDirection
                                    // is seen here. With 4 pages the wrapping step starts from
                                    // slot 3 when the direction is 0 and from slot 0 otherwise.
                                    const bool wraps = mDirection == 0 ? from + 1 >= n : from - 1 < 0;
                                    page.object->mVisible = !wraps;
                                    update(page, InterpolateSlot(from, to, t));
                                });
}

void GPagedCoverFlow::HideMarks()
{
    for (int p = 0; p < mPageCount; ++p)
        for (int k = 0; k < mPerPage; ++k)
            if (FWSceneObject* item = PageItem(p, k))
                if (FWSceneObject* mark = item->FindById(kPressedMarkId))
                    mark->mVisible = false;
}

void GPagedCoverFlow::Drag(float x, float y, float prevX, float prevY)
{
    (void)prevY;
    if (GCoverFlow::DragRing(mQuad.mMatrix[12], mQuad.mMatrix[13], mSize, x, y, prevX, mSpeedFactor, &mOffset,
                             &mVelocity, &mReleaseMark))
    {
        HideMarks();
        Relayout();
    }
}

void GPagedCoverFlow::EndDrag()
{
    // A non-zero mark is what lets Update run the glide; a release at offset 0 leaves it off.
    mReleaseMark = mOffset;
    HideMarks();
}

void GPagedCoverFlow::Update(float dtMs)
{
    GImageObject::Update(dtMs);
    // Milliseconds to seconds: 16 becomes 0.016.
    const float dt = dtMs * 0.001f;
    if (mReleaseMark == 0.0f)
        return;
    // The paged ring glides at its speed factor too.
    if (GCoverFlow::Coast(dt, mSpeedFactor, mSpeedFactor, &mOffset, &mVelocity))
    {
        Relayout();
        return;
    }
    // Coasting is over, and a true result lets the ring settle. The offset becomes exactly 0,
    // which GetContentId and GetCurrentPage test for, and each page takes its slot's record
    // without blending.
    if (Relayout())
    {
        mReleaseMark = 0.0f;
        mOffset = 0.0f;
        for (int i = 0; i < mPageCount; ++i)
            update(mPages[i], mSlots[mPages[i].slot]);
    }
}

int GPagedCoverFlow::GetContentId()
{
    // mSelected is a position within a page, not a level; the page is the one found in the centre
    // slot below.
    if (mOffset != 0.0f || mSelected < 0 || mSelected >= kMaxPerPage)
        return -1;
    for (int i = 0; i < mPageCount; ++i)
        if (mPages[i].slot == mCentreSlot)
            return mPages[i].contentIds[mSelected];
    return -1;
}

int GPagedCoverFlow::GetCurrentPage()
{
    if (mOffset != 0.0f)
        return 0;
    for (int i = 0; i < mPageCount; ++i)
        if (mPages[i].slot == mCentreSlot)
            return i;
    return 0;
}

bool GPagedCoverFlow::HitTest(int x, int y)
{
    // Old marks go first, so a new hit does not add to them and a miss leaves none.
    HideMarks();
    for (int p = 0; p < mPageCount; ++p)
    {
        for (int k = 0; k < mPerPage; ++k)
        {
            FWSceneObject* item = PageItem(p, k);
            if (!item || !item->HitTest(x, y))
                continue;
            FWSceneObject* lock = FindChildByStrId(item, IGString("lock"), 1);
            const bool locked = lock && lock->IsVisible();
            const int id = mPages[p].contentIds[k];
            // Until the pack is complete only the current level gets a mark; afterwards an
            // unlocked item does. The position is selected below even without a mark.
            if (!locked && (id == mCompleted || mCompleted >= mLevelLimit))
                if (FWSceneObject* mark = item->FindById(kPressedMarkId))
                    mark->mVisible = true;
            mSelected = k;
            return true;
        }
    }
    return false;
}

void GPagedCoverFlow::ReleaseCoverTextures()
{
    IGTextureManager* textures = Textures();
    for (int i = 0; i < mTextures.Count(); ++i)
        if (textures && mTextures[i])
            textures->Release(mTextures[i]);
    mTextures.Clear();
}

void GPagedCoverFlow::InitLevels(const GLevelPackData& pack, float speedFactor)
{
    mSpeedFactor = speedFactor;
    mPerPage = 5;
    ReleaseCoverTextures();
    const SUserLocalScore* user = GCoverFlow::CurrentUser(this);
    mCompleted = GCoverFlow::CountCompleted(pack, user);
    const int levels = pack.levels.Count();
    // A pack of fewer than ten levels is complete once all its levels have results.
    mLevelLimit = levels < 10 ? levels : 10;
    // Starts with the half that does not hold the current level, so the second page does. With 3
    // completed, (0 + 1) * 5 = 5 gives the order 5..9, 0..4; with 7 completed, 10 wraps to 0 and
    // gives 0..4, 5..9.
    int i = ((mCompleted / 5) + 1) * 5;
    if (i >= 10)
        i -= 10;
    IGVector<int> frames, contentIds;
    IGTextureManager* textures = Textures();
    for (int j = 0; j < 10 && levels > 0; ++j)
    {
        // i counts ten places while i % levels picks the level, so a pack of 7 repeats its levels
        // 0..2 at places 7..9.
        const GLevelData& level = pack.levels[i % levels];
        // With 3 of 10 completed, places 0..2 show the completed picture, 3 the plain preview and
        // 4..9 the locked one.
        const IGString& path = (i == mCompleted || mCompleted >= mLevelLimit) ? level.preview
                               : i < mCompleted                               ? level.previewCompleted
                                                                              : level.previewLocked;
        int frame = 0;
        if (GCoverFlow::ReadPreviewFrame(path.CStr(), &frame) != 0)
        {
            // The old pages' textures are gone already: no page may keep showing them.
            ReleaseCoverTextures();
            SetCoversData(IGVector<int>(), IGVector<int>());
            return;
        }
        mTextures.PushBack(textures ? textures->LoadTextures(path.CStr()) : nullptr);
        frames.PushBack(frame);
        contentIds.PushBack(i % levels);
        i = (i + 1) % 10;
    }
    // Ten entries make two pages, doubled below to four; an empty pack gives no entries and so an
    // empty ring.
    if (frames.Count() / mPerPage == 2)
    {
        // The count is taken before the loop because the lists grow while they are copied.
        const int n = frames.Count();
        for (int e = 0; e < n; ++e)
        {
            frames.PushBack(frames[e]);
            contentIds.PushBack(contentIds[e]);
        }
    }
    else
    {
        frames.Clear();
        contentIds.Clear();
    }
    SetCoversData(frames, contentIds);
    for (int p = 0; p < mPageCount; ++p)
    {
        // A page without a template instance has no items to decorate.
        if (mPages[p].object->mChildren.Count() == 0)
            continue;
        for (int k = 0; k < mPerPage; ++k)
            GCoverFlow::DecorateLevelItem(PageItem(p, k), pack, mPages[p].contentIds[k], user);
    }
}
