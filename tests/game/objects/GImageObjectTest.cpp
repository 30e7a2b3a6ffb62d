/*
 * Checks which touch points hit an image or a button. A touch is mapped back through the object's
 * matrix and the frame's pivot to a pixel of the frame; an image then asks the atlas's opacity
 * mask, while a button accepts its whole rectangle. The fixture loads the same small picture
 * twice, with and without a mask, and places objects at (100, 100) in a scene that knows the
 * texture manager. The flags for visible, enabled and touchable are tested separately.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "ObjectsTestSupport.h"
#include "framework/FWScene.h"
#include "game/shell/GButton.h"
#include "game/shell/GImageObject.h"
#include "game/shell/GTextureManager.h"

namespace
{
const int kAtlas = 81;

// A 2x2 linear map (column order a, b, c, d) and a translation in a column-major 4x4 matrix.
void SetTransform(FWSceneObject* object, float a, float b, float c, float d, float tx, float ty)
{
    float* m = object->mQuad.mMatrix;
    memset(m, 0, 16 * sizeof(float));
    // Gives x' = a x + c y + tx and y' = b x + d y + ty.
    m[0] = a;
    m[1] = b;
    m[4] = c;
    m[5] = d;
    // The ones on the z and w diagonal keep the whole matrix invertible whenever the 2x2 part is.
    m[10] = 1.0f;
    m[12] = tx;
    m[13] = ty;
    m[15] = 1.0f;
}

// Frame 0 of atlas kAtlas: the 13 x 3 picture with pivot (6, 1), transparent at (1, 0), (12, 1) and
// along its last row; the object sits at (100, 100).
class HitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stored row by row, so pixel (x, y) is at index y * 13 + x: index 25 is (12, 1), and 26
        // to 38 are the last row.
        std::vector<unsigned char> alpha(13 * 3, 255);
        alpha[1] = 0;
        alpha[13 + 12] = 0;
        for (int x = 0; x < 13; ++x)
            alpha[26 + x] = 0;
        std::string png = ObjectsTestPath("hit13x3.png");
        WriteAlphaPng(png, 13, 3, alpha);
        // Only this list asks for type_load "m", which provides the mask for image hits; the other
        // atlas goes without one.
        mMasked = mManager.LoadTextures(
            WriteTextureList("hit_m.xml", png, kAtlas, 16, 4, "type_load=\"m\"", {"0,0,13,3,6,1"}).c_str());
        mPlain = mManager.LoadTextures(
            WriteTextureList("hit_plain.xml", png, kAtlas + 1, 16, 4, "", {"0,0,13,3,6,1"}).c_str());
        ASSERT_TRUE(mMasked && mPlain);
        mScene.mTextures = &mManager;
        mImage = Add(new GImageObject(), kAtlas << 16);
    }

    // Returns the concrete type, so that tests can add images and buttons alike. The object starts
    // touchable, unrotated and at scale 1.
    template <class T>
    T* Add(T* object, int frame)
    {
        FWSceneObject::AddChild(&mScene, object);
        object->mTouchable = true;
        object->SetFrame(frame);
        SetTransform(object, 1.0f, 0.0f, 0.0f, 1.0f, 100.0f, 100.0f);
        return object;
    }

    GTextureManager mManager;
    FWScene mScene;
    IGTexture* mMasked = nullptr;
    IGTexture* mPlain = nullptr;
    GImageObject* mImage = nullptr;
};
} // namespace

TEST_F(HitTest, ImageIsHitOnlyOnOpaquePixelsOfItsFrame)
{
    struct Case
    {
        int x, y;
        bool hit;
        const char* what;
    };
    // Touch (x, y) is atlas pixel (x - 100 + 6, y - 100 + 1).
    const Case cases[] = {
        {94, 99, true, "top-left pixel"},
        {95, 99, false, "transparent pixel inside the rectangle"},
        {106, 99, true, "last pixel of the first row"},
        {106, 100, false, "transparent pixel at the right of the second row"},
        {100, 101, false, "transparent last row"},
        {93, 99, false, "left of the frame"},
        {100, 98, false, "above the frame"},
        {107, 99, false, "right edge: inside the rectangle, outside the mask's row"},
    };
    // Touch (107, 99) maps to column 13, one past the row. Without a check on the column, the
    // row-by-row mask would answer for pixel (0, 1), which is opaque, and report a false hit.
    for (const Case& c : cases)
        EXPECT_EQ(mImage->HitTest(c.x, c.y), c.hit) << c.what;
}

TEST_F(HitTest, ImageHitIgnoresVisibilityButNeedsTouchableAndAMask)
{
    mImage->mVisible = false;
    EXPECT_TRUE(mImage->HitTest(94, 99));
    mImage->mTouchable = false;
    EXPECT_FALSE(mImage->HitTest(94, 99));

    GImageObject* unmasked = Add(new GImageObject(), (kAtlas + 1) << 16);
    EXPECT_FALSE(unmasked->HitTest(94, 99));
    // The atlas has a single frame, so index 5 does not exist and the touch must miss.
    GImageObject* noFrame = Add(new GImageObject(), (kAtlas << 16) | 5);
    EXPECT_FALSE(noFrame->HitTest(94, 99));
}

TEST_F(HitTest, RotatedAndScaledImageMapsTheTouchBackThroughItsPivot)
{
    // 90 degrees and scale 2: frame pixel (lx, ly) lands at (100 - 2 (ly - 1), 100 + 2 (lx - 6)).
    SetTransform(mImage, 0.0f, 2.0f, -2.0f, 0.0f, 100.0f, 100.0f);
    // Solving for the frame pixel: 101 = 100 - 2 (ly - 1) gives ly = 0.5, and 89 = 100 + 2 (lx -
    // 6) gives lx = 0.5, which falls in pixel (0, 0).
    EXPECT_TRUE(mImage->HitTest(101, 89));  // pixel (0.5, 0.5): opaque
    EXPECT_FALSE(mImage->HitTest(101, 91)); // pixel (1.5, 0.5): transparent
    EXPECT_TRUE(mImage->HitTest(101, 93));  // pixel (2.5, 0.5)
    // Maps back to (5.5, 4), below the frame's three rows.
    EXPECT_FALSE(mImage->HitTest(94, 99));  // the unrotated spot is now outside
}

TEST_F(HitTest, ButtonUsesItsRectangleAndNeedsVisibleEnabledTouchable)
{
    GButton* button = Add(new GButton(), (kAtlas + 1) << 16);
    EXPECT_TRUE(button->HitTest(95, 99));   // transparent, but buttons ask no mask
    // The pivot puts the rectangle at x 94 to 107 and y 99 to 102. Both far edges count, so one
    // unit further on either axis misses.
    EXPECT_TRUE(button->HitTest(107, 102)); // bottom-right corner, edges included
    EXPECT_TRUE(button->HitTest(94, 99));   // top-left corner
    EXPECT_FALSE(button->HitTest(108, 102));
    EXPECT_FALSE(button->HitTest(107, 103));
    EXPECT_FALSE(button->HitTest(93, 99));
    button->mVisible = false;
    EXPECT_FALSE(button->HitTest(100, 100));
    // Each flag is put back before the next is changed, so every miss is due to one flag alone.
    button->mVisible = true;
    button->mDisabled = true;
    EXPECT_FALSE(button->HitTest(100, 100));
    button->mDisabled = false;
    button->mTouchable = false;
    EXPECT_FALSE(button->HitTest(100, 100));
}
