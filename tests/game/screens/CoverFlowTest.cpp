// The carousels' slot list, interpolation, relayout and motion, on carousels built in memory (no
// scene: covers have no image, so only positions, alpha, slots and content ids are looked at).
#include <gtest/gtest.h>

#include "game/screens/GCoverFlow.h"
#include "game/screens/GPagedCoverFlow.h"

namespace
{
typedef GCoverFlow::SSlotParam Slot;

Slot MakeSlot(float x, unsigned char alpha, float dx = 1.0f, bool face = false)
{
    Slot slot = GCoverFlow::ReadSlot(nullptr);
    slot.pos = {x, 0.0f};
    slot.scale = {1.0f, 1.0f};
    slot.alpha = alpha;
    slot.dl = slot.dr = 1.0f;
    slot.dx = dx;
    slot.face = face;
    return slot;
}

// Five records at x = 0, 100, ..., 400 with the centre mark on the third; n covers with ids 10 + i.
void Build(GCoverFlow& flow, int n, float speedFactor = 0.4f)
{
    for (int i = 0; i < 5; ++i)
        flow.mSlotParams.PushBack(MakeSlot(100.0f * i, 255, 1.0f, i == 2));
    flow.mLeftSlot = MakeSlot(-100.0f, 0);
    flow.mRightSlot = MakeSlot(500.0f, 0);
    flow.mSpeedFactor = speedFactor;
    flow.mSize = {400.0f, 200.0f};
    flow.mQuad.mMatrix[12] = 512.0f;
    flow.mQuad.mMatrix[13] = 300.0f;
    IGVector<int> frames, ids;
    for (int i = 0; i < n; ++i)
    {
        frames.PushBack(-1);
        ids.PushBack(10 + i);
    }
    flow.SetCoversData(frames, ids);
}

// 16 ms frames until the carousel rests (at most ten seconds).
void Settle(GCoverFlow& flow)
{
    for (int i = 0; i < 625 && flow.mReleaseMark != 0.0f; ++i)
        flow.Update(16.0f);
}

TEST(CoverFlowTest, InterpolationTruncatesAlphaAndNarrowsAwayFromTheCentre)
{
    // {a, b, t, expected alpha, expected dx} over slots with alpha 255, 0, 255, 0, 255 and dx 1, 0.5, ...
    Slot slots[5] = {MakeSlot(0, 255, 1.0f), MakeSlot(1, 0, 0.5f), MakeSlot(2, 255, 1.0f, true), MakeSlot(3, 0, 0.5f),
                     MakeSlot(4, 255, 1.0f)};
    struct Case
    {
        int a, b;
        float t;
        int alpha;
        float dx;
    } cases[] = {
        {2, 3, 0.5f, 127, 0.5f},   // leaving the centre to the right: the neighbour's width at half way
        {2, 1, 0.5f, 127, 0.5f},   // and to the left
        {2, 3, 0.25f, 191, 0.75f}, // 2t = 0.5 of the way
        {1, 2, 0.5f, 127, 0.75f},  // arriving at the centre: plain blend
        {3, 4, 0.5f, 127, 0.75f},  {0, 1, 1.0f, 0, 0.5f},
    };
    for (const Case& c : cases)
    {
        Slot r = GCoverFlow::Interpolate(slots, c.a, c.b, c.t, 2);
        EXPECT_EQ(r.alpha, c.alpha) << c.a << "->" << c.b << " t " << c.t;
        EXPECT_FLOAT_EQ(r.dx, c.dx) << c.a << "->" << c.b << " t " << c.t;
        EXPECT_FLOAT_EQ(r.pos.x, slots[c.a].pos.x * (1 - c.t) + slots[c.b].pos.x * c.t);
    }
}

TEST(CoverFlowTest, ExpandedSlotListForMoreAndFewerCoversThanRecords)
{
    IGVector<Slot> records;
    for (int i = 0; i < 6; ++i)
        records.PushBack(MakeSlot(100.0f * i, 255, 1.0f, i == 2));
    Slot left = MakeSlot(-1, 0), right = MakeSlot(-2, 0);
    // {covers, expected centre, expected x of each slot}
    struct Case
    {
        int n, centre;
        float x[10];
    } cases[] = {
        {6, 2, {0, 100, 200, 300, 400, 500}},
        {10, 4, {-1, -1, 0, 100, 200, 300, 400, 500, -2, -2}},
        {9, 3, {-1, 0, 100, 200, 300, 400, 500, -2, -2}},
        {4, 2, {0, 100, 200, 300}},
        {2, 1, {100, 200}}, // shifted just enough to keep the centre record
        {1, 0, {200}},
    };
    for (const Case& c : cases)
    {
        Slot out[10];
        int centre = 0;
        GCoverFlow::ExpandSlots(records, left, right, c.n, out, &centre);
        EXPECT_EQ(centre, c.centre) << c.n << " covers";
        for (int i = 0; i < c.n; ++i)
        {
            EXPECT_FLOAT_EQ(out[i].pos.x, c.x[i]) << c.n << " covers, slot " << i;
            EXPECT_EQ(out[i].face, i == c.centre) << c.n << " covers, slot " << i;
        }
    }
}

TEST(CoverFlowTest, DragStepMovesTheOffsetByTheSpeedFactorTwice)
{
    // Touch box 400 x 200 centred on (512, 300): x 312..712, y 200..400, edges included.
    struct Case
    {
        float x, y, prevX;
        float offset;
    } cases[] = {
        {610, 300, 600, 0.008f},  // 10 units right at f = 0.4: 10 x 0.4 x 0.005 x 0.4
        {490, 300, 500, -0.008f}, // 10 units left
        {712, 400, 702, 0.008f},  // on the box's corner
        {713, 300, 703, 0.0f},    // one unit outside: let go, offset unchanged
    };
    for (const Case& c : cases)
    {
        GCoverFlow one;
        Build(one, 5);
        one.Drag(c.x, c.y, c.prevX, c.y);
        EXPECT_NEAR(one.mOffset, c.offset, 1e-6f) << c.x << "," << c.y;
        EXPECT_EQ(one.GetContentId(), c.offset == 0.0f ? 12 : -1);
    }
}

TEST(CoverFlowTest, RelayoutWrapsOnlyPastOneAndClosesTheRing)
{
    GCoverFlow flow;
    Build(flow, 5);
    // The first relayout reports a change whatever the sign.
    flow.mOffset = 0.5f;
    EXPECT_TRUE(flow.Relayout());
    EXPECT_FALSE(flow.Relayout());
    GCoverFlow negative;
    Build(negative, 5);
    negative.mOffset = -0.5f;
    EXPECT_TRUE(negative.Relayout());

    // The ring: the cover in the last slot moves toward slot 0 (x 400 -> 0: 200 at half way).
    EXPECT_FLOAT_EQ(flow.mCovers[4].object->mQuad.mX, 200.0f);
    EXPECT_FLOAT_EQ(negative.mCovers[0].object->mQuad.mX, 200.0f);
    EXPECT_EQ(flow.mCovers[4].object->mAlpha, 255);

    // Exactly 1.0 does not wrap: drawn on the neighbour's record with its slot unchanged.
    flow.mOffset = 1.0f;
    EXPECT_FALSE(flow.Relayout());
    EXPECT_EQ(flow.mCovers[1].slot, 1);
    EXPECT_FLOAT_EQ(flow.mCovers[1].object->mQuad.mX, 200.0f);
    // Past it every slot index moves on by one, the last back to 0.
    flow.mOffset = 1.25f;
    EXPECT_TRUE(flow.Relayout());
    EXPECT_FLOAT_EQ(flow.mOffset, 0.25f);
    EXPECT_EQ(flow.mCovers[1].slot, 2);
    EXPECT_EQ(flow.mCovers[4].slot, 0);
}

TEST(CoverFlowTest, MoveButtonsCarryExactlyOneSlotAndDragsSnap)
{
    for (float f : {0.4f, 0.7f})
    {
        GCoverFlow left;
        Build(left, 5, f);
        left.MoveLeft();
        EXPECT_EQ(left.GetContentId(), -1);
        Settle(left);
        EXPECT_EQ(left.mReleaseMark, 0.0f);
        EXPECT_EQ(left.GetContentId(), 13) << "f " << f; // from the next higher slot
        EXPECT_FLOAT_EQ(left.mCovers[3].object->mQuad.mX, 200.0f);

        GCoverFlow right;
        Build(right, 5, f);
        right.MoveRight();
        Settle(right);
        EXPECT_EQ(right.GetContentId(), 11) << "f " << f;
    }
    // A small drag to the right that is let go snaps back the way the velocity points.
    GCoverFlow flow;
    Build(flow, 5);
    flow.Drag(515, 300, 512, 300);
    flow.Drag(514, 300, 515, 300);
    flow.EndDrag();
    Settle(flow);
    EXPECT_EQ(flow.mOffset, 0.0f);
    EXPECT_EQ(flow.GetContentId(), 12);
}

TEST(CoverFlowTest, EmptyAndShortCarouselsAreSafe)
{
    GCoverFlow empty;
    Build(empty, 0);
    EXPECT_EQ(empty.mCoverCount, 0);
    EXPECT_EQ(empty.GetContentId(), -1);
    EXPECT_FALSE(empty.HitTest(512, 300));
    empty.Drag(520, 300, 500, 300);
    empty.MoveLeft();
    Settle(empty);
    EXPECT_EQ(empty.GetContentId(), -1);

    // Two covers on five records: the centre record is kept, so its cover can be chosen.
    GCoverFlow two;
    Build(two, 2);
    EXPECT_EQ(two.mCentreSlot, 1);
    EXPECT_EQ(two.GetContentId(), 11);
    two.MoveRight();
    Settle(two);
    EXPECT_EQ(two.GetContentId(), 10);

    // A centre index that a previous, longer set left outside the covers falls back to the first.
    GCoverFlow stale;
    stale.mCentreSlot = 7;
    for (int i = 0; i < 3; ++i)
        stale.mSlotParams.PushBack(MakeSlot(100.0f * i, 255));
    IGVector<int> frames, ids;
    for (int i = 0; i < 3; ++i)
    {
        frames.PushBack(-1);
        ids.PushBack(i);
    }
    stale.SetCoversData(frames, ids);
    EXPECT_EQ(stale.mCentreSlot, 0);
    EXPECT_EQ(stale.GetContentId(), 0);
    EXPECT_FALSE(stale.HitTest(0, 0)); // covers without images are never hit
}

TEST(PagedCoverFlowTest, PageWhoseNeighbourWrapsIsHiddenWhileMoving)
{
    GPagedCoverFlow paged;
    for (int i = 0; i < 3; ++i)
        paged.mSlotParams.PushBack(MakeSlot(1000.0f * (i - 1), 255, 1.0f, i == 1));
    paged.mRightSlot = MakeSlot(2000.0f, 255);
    paged.mPerPage = 5;
    paged.mSpeedFactor = 0.4f;
    IGVector<int> frames, ids;
    for (int i = 0; i < 20; ++i)
    {
        frames.PushBack(-1);
        ids.PushBack(i % 10);
    }
    paged.SetCoversData(frames, ids);
    ASSERT_EQ(paged.mPageCount, 4);
    EXPECT_EQ(paged.mCentreSlot, 1);
    EXPECT_EQ(paged.GetCurrentPage(), 1);
    paged.mSelected = 2;
    EXPECT_EQ(paged.GetContentId(), 7);

    paged.mOffset = 0.3f;
    paged.Relayout();
    EXPECT_EQ(paged.GetCurrentPage(), 0);
    EXPECT_EQ(paged.GetContentId(), -1);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(paged.mPages[p].object->mVisible, p != 3) << "page " << p;
    paged.mOffset = -0.3f;
    paged.Relayout();
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(paged.mPages[p].object->mVisible, p != 0) << "page " << p;

    // Without five entries per page there are no pages at all.
    paged.SetCoversData(IGVector<int>(), IGVector<int>());
    EXPECT_EQ(paged.mPageCount, 0);
    EXPECT_EQ(paged.GetContentId(), -1);
    EXPECT_EQ(paged.GetCurrentPage(), 0);
    EXPECT_FALSE(paged.HitTest(512, 384));
}
} // namespace
