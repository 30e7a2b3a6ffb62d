/*
 * Shows floating texts through a pool and follows them by stepping their parent scene in fixed
 * frames. ShowFloatingText takes an idle text from the pool or, when none is idle and the pool has
 * a parent, makes a new one as that parent's child. The parent's Update then drives the rise, the
 * fade and the return to idle, so the order of shows and frames decides what is reused.
 */
#include <gtest/gtest.h>

#include "engine/core/IGWString.h"
#include "framework/FWSceneObject.h"
#include "game/shell/GTextObject.h"
#include "game/shell/SFloatingTextPool.h"

namespace
{
// Frames of 16 ms.
void Frames(FWSceneObject& parent, int count)
{
    for (int i = 0; i < count; ++i)
        parent.Update(16.0f);
}
} // namespace

TEST(FloatingText, RisesFadesAndIsReusedOnceIdle)
{
    FWSceneObject parent;
    SFloatingTextPool pool;
    pool.mParent = &parent;
    GTextObject::ShowFloatingText(pool, "Time -10", 300.0f, 400.0f);
    ASSERT_EQ(pool.mTexts.mCount, 1);
    GTextObject* first = pool.mTexts.mElements[0];
    EXPECT_EQ(first->mParent, &parent);
    EXPECT_EQ(first->mText, IGWString(IGString("Time -10")));
    EXPECT_EQ(first->mZ, 1000.0f);
    EXPECT_EQ(first->mAlpha, 255);
    Frames(parent, 40);            // 0.64 s
    EXPECT_EQ(first->mAlpha, 255); // held for the first half
    EXPECT_LT(first->mQuad.mY, 400.0f);
    GTextObject::ShowFloatingText(pool, "+50", 10.0f, 20.0f);
    ASSERT_EQ(pool.mTexts.mCount, 2); // the first is still busy
    Frames(parent, 30);               // 1.12 s
    EXPECT_LT(first->mAlpha, 255);
    EXPECT_GT(first->mAlpha, 0);
    Frames(parent, 30); // 1.6 s: risen 100 units, faded out, idle
    EXPECT_TRUE(first->IsIdle());
    EXPECT_FLOAT_EQ(first->mQuad.mX, 300.0f);
    EXPECT_FLOAT_EQ(first->mQuad.mY, 300.0f);
    EXPECT_EQ(first->mAlpha, 0);
    Frames(parent, 100); // both idle
    GTextObject::ShowFloatingText(pool, "again", 50.0f, 60.0f);
    // With both texts idle, the first in the pool is taken and restarted at full alpha; pool and
    // parent keep two entries.
    EXPECT_EQ(pool.mTexts.mCount, 2);
    EXPECT_EQ(first->mText, IGWString(IGString("again")));
    EXPECT_EQ(first->mAlpha, 255);
    EXPECT_FALSE(first->IsIdle());
    EXPECT_EQ(parent.mChildren.mCount, 2);
}

TEST(FloatingText, PoolWithoutParentShowsNothingWhenAllAreBusy)
{
    SFloatingTextPool pool;
    GTextObject::ShowFloatingText(pool, "lost", 0.0f, 0.0f);
    EXPECT_EQ(pool.mTexts.mCount, 0);

    FWSceneObject parent;
    pool.mParent = &parent;
    GTextObject::ShowFloatingText(pool, "one", 0.0f, 0.0f);
    // The first text is still busy, as no frame has run, so without a parent "two" is dropped.
    pool.mParent = nullptr;
    GTextObject::ShowFloatingText(pool, "two", 0.0f, 0.0f);
    EXPECT_EQ(pool.mTexts.mCount, 1);
    EXPECT_EQ(pool.mTexts.mElements[0]->mText, IGWString(IGString("one")));
}
