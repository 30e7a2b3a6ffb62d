// The banner carousel on its own: covers built from a banner count, frames per banner, the
// expanded slot list, the hit test on the centre cover, drag, glide, snap and the step moves.
#include <gtest/gtest.h>

#include <math.h>

#include <memory>
#include <string>

#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"
#include "engine/render/IGImage.h"
#include "framework/FWImageObject.h"
#include "game/screens/GBannerFlow.h"

namespace
{
// Five records x = -200, -100, 0 (the face), 100, 200 with alpha 50 apart, and both side records.
const char* const kCarousel = "<object type=\"GBannerFlow\" size=\"600,300\">"
                              "<covers>"
                              "<cover p=\"-200,0\" s=\"0.4,0.4\" z=\"1\" a=\"55\" dl=\"0.8\" dr=\"1\" dx=\"0.5\"/>"
                              "<cover p=\"-100,0\" s=\"0.6,0.6\" z=\"2\" a=\"155\" dl=\"0.9\" dr=\"1\" dx=\"0.7\"/>"
                              "<cover p=\"0,0\" s=\"1,1\" z=\"3\" a=\"255\" dl=\"1\" dr=\"1\" dx=\"1\" face=\"1\"/>"
                              "<cover p=\"100,0\" s=\"0.6,0.6\" z=\"2\" a=\"155\" dl=\"1\" dr=\"0.9\" dx=\"0.7\"/>"
                              "<cover p=\"200,0\" s=\"0.4,0.4\" z=\"1\" a=\"55\" dl=\"1\" dr=\"0.8\" dx=\"0.5\"/>"
                              "<cover_left p=\"-300,0\" s=\"0.2,0.2\" a=\"0\" face=\"1\"/>"
                              "<cover_right p=\"300,0\" s=\"0.2,0.2\" a=\"0\"/>"
                              "</covers>"
                              "</object>";

class BannerFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDocument.Parse(kCarousel));
        mFlow.reset(new GBannerFlow());
        ASSERT_TRUE(mFlow->LoadFromXML(mDocument.GetRootElement()));
        // Placed at the origin of the design space (the translation of its world transform).
        mFlow->mQuad.mMatrix[12] = 0.0f;
        mFlow->mQuad.mMatrix[13] = 0.0f;
        mImage.mWidth = 200;
        mImage.mHeight = 100;
        mImage.mPivotX = 100;
        mImage.mPivotY = 50;
    }

    // Frames until the carousel rests again (at most 5 s of 16 ms frames).
    void Settle()
    {
        for (int i = 0; i < 320 && mFlow->mReleaseMark != 0.0f; ++i)
            mFlow->Update(16.0f);
        ASSERT_EQ(mFlow->mReleaseMark, 0.0f);
    }

    OSXMLDocument mDocument;
    std::unique_ptr<GBannerFlow> mFlow;
    IGImage mImage;
};
} // namespace

TEST_F(BannerFlowTest, FewerBannersThanRecordsRepeatAroundTheRing)
{
    mFlow->SetBannerCount(3, 0.3f);
    ASSERT_EQ(mFlow->mCoverCount, 5);
    const int expected[5] = {0, 1, 2, 0, 1};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(mFlow->mCovers[i].contentId, expected[i]);
        EXPECT_EQ(mFlow->mCovers[i].object->mFrameId, -1);
        EXPECT_EQ(mFlow->mCovers[i].object->mParent, mFlow.get());
    }
    EXPECT_EQ(mFlow->mCentreSlot, 2);
    EXPECT_FLOAT_EQ(mFlow->mSpeedFactor, 0.3f);

    const int frame = 0x20020000;
    mFlow->SetContentFrame(0, frame);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(mFlow->mCovers[i].object->mFrameId, expected[i] == 0 ? frame : -1) << i;
    mFlow->SetContentFrame(0, -1);
    EXPECT_EQ(mFlow->mCovers[3].object->mFrameId, -1);
}

TEST_F(BannerFlowTest, MoreBannersThanRecordsPadBothSidesWithTheSideRecords)
{
    mFlow->SetBannerCount(7, 0.3f);
    ASSERT_EQ(mFlow->mCoverCount, 7);
    EXPECT_EQ(mFlow->mChildren.Count(), 7);
    const float xs[7] = {-300, -200, -100, 0, 100, 200, 300};
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_FLOAT_EQ(mFlow->mSlots[i].pos.x, xs[i]) << i;
        EXPECT_EQ(mFlow->mCovers[i].contentId, i);
        // Every cover rests on its own slot record.
        EXPECT_FLOAT_EQ(mFlow->mCovers[i].object->mQuad.mX, xs[i]) << i;
    }
    // The side copies never mark the centre, even when their record does.
    EXPECT_FALSE(mFlow->mSlots[0].face);
    EXPECT_EQ(mFlow->mCentreSlot, 3);
    EXPECT_EQ(mFlow->GetContentId(), 3);

    // A second count rebuilds the covers.
    mFlow->SetBannerCount(2, 0.5f);
    EXPECT_EQ(mFlow->mCoverCount, 5);
    EXPECT_EQ(mFlow->mChildren.Count(), 5);
}

TEST_F(BannerFlowTest, OnlyTheLoadedCentreBannerIsHitInsideItsScaledBox)
{
    EXPECT_FALSE(mFlow->HitTest(0, 0)); // no covers
    mFlow->SetBannerCount(5, 0.3f);
    EXPECT_FALSE(mFlow->HitTest(0, 0)); // the centre banner has not arrived
    mFlow->mCovers[1].object->SetImage(&mImage);
    EXPECT_FALSE(mFlow->HitTest(0, 0)); // a side banner does not count
    mFlow->mCovers[2].object->SetImage(&mImage);
    struct Case
    {
        int x, y;
        bool hit;
    };
    // The centre record's scale is 1: a box of 200 x 100 around the carousel, edges included.
    const Case cases[] = {{0, 0, true}, {100, 50, true}, {-100, -50, true}, {101, 0, false}, {0, -51, false}};
    for (const Case& c : cases)
        EXPECT_EQ(mFlow->HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST_F(BannerFlowTest, DragsMoveTheOffsetInsideTheBoxAndLetGoOutside)
{
    mFlow->SetBannerCount(5, 0.3f);
    mFlow->Drag(10.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(mFlow->mOffset, 10 * 0.3 * 0.005 * 0.3, 1e-6);
    EXPECT_FLOAT_EQ(mFlow->mVelocity, 3.0f);
    EXPECT_EQ(mFlow->mReleaseMark, 0.0f);
    EXPECT_EQ(mFlow->GetContentId(), -1);
    // The box is 600 x 300: x = 300 is its edge, 301 outside.
    mFlow->Drag(300.0f, 0.0f, 290.0f, 0.0f);
    EXPECT_EQ(mFlow->mReleaseMark, 0.0f);
    float offset = mFlow->mOffset;
    mFlow->Drag(301.0f, 0.0f, 291.0f, 0.0f);
    EXPECT_FLOAT_EQ(mFlow->mOffset, offset);
    EXPECT_FLOAT_EQ(mFlow->mReleaseMark, offset);
}

TEST_F(BannerFlowTest, AReleasedCarouselGlidesSnapsAndRestsOnASlot)
{
    mFlow->SetBannerCount(5, 0.3f);
    // A quick rightward flick: the covers move toward higher slots.
    for (int i = 0; i < 6; ++i)
        mFlow->Drag(60.0f * (i + 1), 0.0f, 60.0f * i - 0.0f, 0.0f);
    mFlow->Release();
    ASSERT_NE(mFlow->mReleaseMark, 0.0f);
    mFlow->Update(16.0f);
    EXPECT_EQ(mFlow->GetContentId(), -1);
    Settle();
    EXPECT_EQ(mFlow->mOffset, 0.0f);
    int centre = mFlow->GetContentId();
    EXPECT_GE(centre, 0);
    EXPECT_NE(centre, 2);
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(mFlow->mCovers[i].object->mQuad.mX, mFlow->mSlots[mFlow->mCovers[i].slot].pos.x) << i;
}

TEST_F(BannerFlowTest, TheStepMovesCarryTheRingExactlyOneSlot)
{
    mFlow->SetBannerCount(5, 0.3f);
    ASSERT_EQ(mFlow->GetContentId(), 2);
    mFlow->MoveLeft();
    Settle();
    EXPECT_EQ(mFlow->GetContentId(), 3); // the cover from the next higher slot
    mFlow->MoveRight();
    Settle();
    mFlow->MoveRight();
    Settle();
    EXPECT_EQ(mFlow->GetContentId(), 1);
}

TEST_F(BannerFlowTest, InterpolationTruncatesAlphaAndWidensNextToTheCentre)
{
    mFlow->SetBannerCount(5, 0.3f);
    // Slot 2 (the centre, alpha 255) toward slot 3 (alpha 155): w = min(2t, 1) for dx.
    GBannerFlow::SSlotParam r = mFlow->InterpolateSlot(2, 3, 0.5f);
    EXPECT_EQ(r.alpha, 205);
    EXPECT_FLOAT_EQ(r.dx, 0.7f);
    EXPECT_FLOAT_EQ(r.pos.x, 50.0f);
    r = mFlow->InterpolateSlot(0, 1, 0.5f);
    EXPECT_EQ(r.alpha, 105);
    EXPECT_FLOAT_EQ(r.dx, 0.6f);
    // Alpha 255 to 0 at half way truncates to 127.
    mFlow->mSlots[4].alpha = 0;
    EXPECT_EQ(mFlow->InterpolateSlot(2, 4, 0.5f).alpha, 127);
}
