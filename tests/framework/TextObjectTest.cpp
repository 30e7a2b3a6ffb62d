/*
 * Loads one text object at a time from scene text and checks its box, pivots, colours, alignment,
 * glyph placement and texture lifetime. The fixture loads the font into its services before a
 * scene is parsed, so a font attribute can find it by path. Drawing is checked through the quads
 * that the recording GL layer collects, with each quad reduced to its bounding box.
 */
#include <gtest/gtest.h>
#include <memory>

#include "FrameworkTestSupport.h"
#include "engine/render/IGFont.h"
#include "engine/render/IGTexture.h"
#include "engine/render/RecordingGL.h"
#include "framework/FWScene.h"
#include "framework/FWTextObject.h"

namespace
{
const char* kFont = "assets/fonts/28_text.fnt";

class TextObjectTest : public ::testing::Test
{
protected:
    TextObjectTest() : mServices(RecordingGL()) { mServices.mFonts.LoadFont(&mServices.mTextures, kFont); }
    FWTextObject* Load(const std::string& attributes)
    {
        // The new scene is built before reset destroys the old one, so both exist for a moment.
        // Object pointers returned by an earlier Load dangle afterwards.
        mScene.reset(LoadSceneText("text.sxm",
                                   "<scene><objects><object type='FWTextObject' " + attributes + "/></objects></scene>",
                                   mServices.Context()));
        return dynamic_cast<FWTextObject*>(mScene->mChildren[0]);
    }
    // Glyph quads drawn by one scene Draw, as (min x, min y, max x, max y) of each.
    std::vector<std::vector<float>> DrawnGlyphs()
    {
        // Quads pile up in the recorder across draws, so it is emptied first to keep just this
        // Draw.
        RecordedQuads().clear();
        mScene->Draw();
        std::vector<std::vector<float>> boxes;
        for (const RecordedQuad& q : RecordedQuads())
        {
            // The four corners may come in any winding or start point, so the box is taken from
            // the minimum and maximum over all of them.
            float x0 = std::min(std::min(q.x[0], q.x[1]), std::min(q.x[2], q.x[3]));
            float x1 = std::max(std::max(q.x[0], q.x[1]), std::max(q.x[2], q.x[3]));
            float y0 = std::min(std::min(q.y[0], q.y[1]), std::min(q.y[2], q.y[3]));
            float y1 = std::max(std::max(q.y[0], q.y[1]), std::max(q.y[2], q.y[3]));
            boxes.push_back({x0, y0, x1, y1});
        }
        return boxes;
    }
    // Declared before the scene so that it is destroyed after it: the scene's objects still need
    // the texture manager when they go.
    TestServices mServices;
    std::unique_ptr<FWScene> mScene;
};
} // namespace

TEST_F(TextObjectTest, BoxPivotColourAndAlignment)
{
    FWTextObject* text = Load("ts='101,51' c='128,255,0,0' ta='l' txt='Hi'");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->mBoxWidth, 101);
    EXPECT_EQ(text->mBoxHeight, 51);
    // With no pv attribute the pivot is half the box: 101 / 2 = 50.5 and 51 / 2 = 25.5. The
    // texture frame keeps whole numbers, hence 50 and 25 below.
    EXPECT_FLOAT_EQ(text->mPivotX, 50.5f);
    EXPECT_FLOAT_EQ(text->mPivotY, 25.5f);
    ASSERT_NE(text->mTextTexture, nullptr);
    EXPECT_EQ(text->mTextTexture->mFrames[0].mPivotX, 50);
    EXPECT_EQ(text->mTextTexture->mFrames[0].mPivotY, 25);
    EXPECT_FLOAT_EQ(text->mQuad.mCorners[0], -50);
    // The top edge is the box height less the truncated pivot: 51 - 25 = 26.
    EXPECT_FLOAT_EQ(text->mQuad.mCorners[1], 26);
    // The c attribute lists alpha first, so '128,255,0,0' is half-opaque red.
    EXPECT_EQ(text->mColor.r, 255);
    EXPECT_EQ(text->mColor.g, 0);
    EXPECT_EQ(text->mColor.b, 0);
    EXPECT_EQ(text->mColor.a, 128);
    EXPECT_EQ(text->mHAlign, 'l');
    EXPECT_EQ(text->mVAlign, '\0');
    EXPECT_EQ(text->mText.Length(), 2);
    EXPECT_EQ(text->mFont, nullptr) << "no font attribute";
    EXPECT_EQ(text->mFrameId, 0);

    FWTextObject* defaults = Load("pv='3,4'");
    EXPECT_EQ(defaults->mHAlign, 'c');
    EXPECT_EQ(defaults->mColor.a, 255);
    EXPECT_FLOAT_EQ(defaults->mPivotX, 3);
    FWTextObject* huge = Load("ts='100000,-5'");
    EXPECT_EQ(huge->mBoxWidth, FWTextObject::kMaxBoxSide);
    EXPECT_EQ(huge->mBoxHeight, 0);
}

TEST_F(TextObjectTest, PivotsOutOfRangeAreClampedAtTheReader)
{
    const float limit = (float)FWTextObject::kMaxPivot;
    // Without pv the pivot ends as half the box, 5 for a side of 10, however extreme tp is. In the
    // last row one axis is clamped while -2.5 is kept and truncated towards zero to -2 in the
    // texture frame.
    struct Case
    {
        const char* attributes;
        float pivotX, pivotY;
    } cases[] = {
        {"ts='10,10' tp='0,3e9'", 5, 5},
        {"ts='10,10' tp='-3e9,1e38' pv='3e9,-3e9'", limit, -limit},
        {"ts='10,10' pv='1e38,-1e38'", limit, -limit},
        {"ts='10,10' pv='16777216,-2.5'", limit, -2.5f},
    };
    for (const Case& c : cases)
    {
        FWTextObject* text = Load(c.attributes);
        ASSERT_NE(text->mTextTexture, nullptr) << c.attributes;
        EXPECT_FLOAT_EQ(text->mPivotX, c.pivotX) << c.attributes;
        EXPECT_FLOAT_EQ(text->mPivotY, c.pivotY) << c.attributes;
        // The geometry step replaces the texture pivot with the object's own, truncated.
        EXPECT_EQ(text->mTextTexture->mFrames[0].mPivotX, (int)c.pivotX) << c.attributes;
        EXPECT_EQ(text->mTextTexture->mFrames[0].mPivotY, (int)c.pivotY) << c.attributes;
    }
}

TEST_F(TextObjectTest, TextIsDrawnUnscaledAtTheBoxTopLeft)
{
    std::string font = std::string("font='") + kFont + "'";
    // A zero pivot puts the top left of the box exactly at the position, so glyphs must start near
    // (100, 100).
    FWTextObject* text = Load("ts='200,40' pv='0,0' p='100,100' txt='WW' ta='lt' " + font);
    ASSERT_NE(text->mFont, nullptr) << "are the generated fonts there?";
    std::vector<std::vector<float>> plain = DrawnGlyphs();
    ASSERT_GE(plain.size(), 3u); // the (empty) text texture quad, then the glyphs
    text->SetScale(2, 2);
    std::vector<std::vector<float>> scaled = DrawnGlyphs();
    ASSERT_EQ(scaled.size(), plain.size());
    for (size_t i = 1; i < plain.size(); ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(scaled[i][k], plain[i][k], 1e-3) << "glyph " << i;
    EXPECT_GE(plain[1][0], 100);
    EXPECT_LT(plain[1][0], 110);
    EXPECT_GE(plain[1][1], 100);

    // An unknown font shows no text: only the text quad is drawn.
    Load("ts='200,40' txt='WW' font='assets/fonts/none.fnt'");
    EXPECT_EQ(DrawnGlyphs().size(), 1u);
}

TEST_F(TextObjectTest, SetTextAndTheTextureGoBackToTheManager)
{
    int before = mServices.mTextures.GetTextureCount();
    FWTextObject* text = Load("ts='64,32'");
    EXPECT_EQ(mServices.mTextures.GetTextureCount(), before + 1);
    // Five UTF-8 bytes decode to three characters, as the pair C3 A9 is the single code point E9.
    text->SetText(IGString("\xC3\xA9t\xC3\xA9"));
    EXPECT_EQ(text->mText.Length(), 3);
    EXPECT_EQ(text->mText.mChars[0], 0xE9);
    // A restore must not take a second texture: the count still returns to its starting value once
    // the scene is gone.
    text->OnRestore(text->mTextTexture);
    mScene.reset();
    EXPECT_EQ(mServices.mTextures.GetTextureCount(), before);
}
