/*
 * Checks a whole scene: loading by root type, the draw order by z, touch routing, and how image
 * objects find and crop their atlas frames. The fixture registers a box with a fixed hit area and
 * a scene that logs its touch events, then loads scenes made of such boxes. Drawing fills the
 * render list that the tests read back, and touches find nothing until a draw has happened. The GL
 * functions are recorded, so quads can be counted without a real context.
 */
#include <gtest/gtest.h>
#include <limits>
#include <memory>

#include "FrameworkTestSupport.h"
#include "engine/render/IGTexture.h"
#include "engine/render/RecordingGL.h"
#include "framework/FWClassRegistry.h"
#include "framework/FWImageObject.h"
#include "framework/FWScene.h"

namespace
{
// A touchable node that hits its rectangle [x, x + 100) x [y, y + 100) and records what it hears.
class HitBox : public FWImageObject
{
public:
    const char* GetClassName() const override { return "HitBox"; }
    // Both ranges are half open, so a box at x = 0 is hit at 99 but not at 100. The coordinates
    // arrive as integers, and scale, rotation and pivot play no part.
    bool HitTest(int x, int y) override
    {
        return x >= mQuad.mX && x < mQuad.mX + 100 && y >= mQuad.mY && y < mQuad.mY + 100;
    }
};

FWBaseClass* CreateHitBox()
{
    return new HitBox();
}

// Records the scene's touch notifications as "pressed A", "leave A", ...
class RecordingScene : public FWScene
{
public:
    const char* GetClassName() const override { return "RecordingScene"; }
    void OnObjectPressed(FWSceneObject* o) override { Log("pressed", o); }
    void OnObjectReleased(FWSceneObject* o) override { Log("released", o); }
    void OnObjectEnter(FWSceneObject* o) override { Log("enter", o); }
    void OnObjectLeave(FWSceneObject* o) override { Log("leave", o); }
    void OnObjectMoved(FWSceneObject* o, float, float) override { Log("moved", o); }
    // Logs the event and the object's string id in call order; the coordinates of a move are left
    // out.
    void Log(const char* what, FWSceneObject* o) { mEvents.push_back(std::string(what) + " " + o->mStrId.CStr()); }
    std::vector<std::string> mEvents;
};

FWBaseClass* CreateRecordingScene()
{
    return new RecordingScene();
}

class SceneTest : public ::testing::Test
{
protected:
    // The classes must be registered before any load, since an unknown root type yields no scene
    // at all. Repeating this for each test does no harm, as a name that is already registered
    // keeps its first creator. Atlas 2 gets two frames, 100 x 100 and 50 x 50, for the frame ids
    // used below.
    SceneTest() : mServices(RecordingGL())
    {
        FWRegisterClass("HitBox", CreateHitBox);
        FWRegisterClass("RecordingScene", CreateRecordingScene);
        AddTestTexture(mServices.mTextures, 2, 256, 256, {{100, 100}, {50, 50}});
    }
    RecordingScene* Load(const std::string& objects)
    {
        FWScene* scene =
            LoadSceneText("touch.sxm", "<scene type='RecordingScene'><objects>" + objects + "</objects></scene>",
                          mServices.Context());
        // The cast leaves a null pointer if the root did not become a RecordingScene.
        mScene.reset(dynamic_cast<RecordingScene*>(scene));
        return mScene.get();
    }
    // Frame 131072 is 2 << 16, frame 0 of atlas 2, whose 100 x 100 size equals the hit area. The
    // extra text goes into the element as it is, so it must be complete attributes.
    static std::string Box(const char* id, int x, int y, const char* extra = "", bool touchable = true)
    {
        return std::string("<object type='HitBox' h='") + (touchable ? "1" : "0") + "' f='131072' str_id='" + id +
               "' p='" + std::to_string(x) + "," + std::to_string(y) + "' " + extra + "/>";
    }

    TestServices mServices;
    std::unique_ptr<RecordingScene> mScene;
};
} // namespace

TEST_F(SceneTest, LoadTakesTheRootTypeAndRefusesWhatIsNotAScene)
{
    FWSceneContext context = mServices.Context();
    std::unique_ptr<FWScene> plain(LoadSceneText("plain.sxm", "<scene str_id='plain'/>", context));
    ASSERT_NE(plain, nullptr);
    EXPECT_STREQ(plain->GetClassName(), "FWScene");
    EXPECT_STREQ(plain->mStrId.CStr(), "plain");
    EXPECT_EQ(plain->mTextures, &mServices.mTextures);
    // A scene is its own scene.
    EXPECT_EQ(plain->mScene, plain.get());

    // A root type has no fallback, unlike the type of an ordinary object. A class that is
    // registered but is not a scene is refused as well, and so are unclosed XML and a missing
    // file.
    EXPECT_EQ(LoadSceneText("unknown.sxm", "<scene type='NoSuchScene'/>", context), nullptr);
    EXPECT_EQ(LoadSceneText("image.sxm", "<scene type='FWImageObject'/>", context), nullptr);
    EXPECT_EQ(LoadSceneText("broken.sxm", "<scene><objects>", context), nullptr);
    EXPECT_EQ(FWLoadScene("test-framework/missing.sxm", &context), nullptr);
}

TEST_F(SceneTest, DrawsInStableAscendingZOrderIgnoringParentZ)
{
    // In tree order the z values are p 2, c 1, a 1, b 1, front 5 and back -1. The child c sorts by
    // its own z, so it is drawn before its parent p, and it precedes a and b because it comes
    // earlier in the tree.
    Load("<object str_id='p' type='FWImageObject' f='131072' z='2'><objects>"
         "<object str_id='c' type='FWImageObject' f='131073' z='1'/></objects></object>" +
         Box("a", 0, 0, "z='1'") + Box("b", 0, 0, "z='1'") + Box("front", 0, 0, "z='5'") + Box("back", 0, 0, "z='-1'"));
    ClearGLCalls();
    RecordedQuads().clear();
    mScene->Draw();
    std::vector<std::string> order;
    for (FWSceneObject* object : mScene->mRenderList)
        order.push_back(object->mStrId.CStr());
    EXPECT_EQ(order, (std::vector<std::string>{"back", "c", "a", "b", "p", "front"}));
    EXPECT_EQ(RecordedQuads().size(), 6u);
}

// The render order the scene always had: a stable insertion sort by z where a NaN stops the move.
static void ReferenceZOrder(std::vector<FWSceneObject*>& list)
{
    for (size_t i = 1; i < list.size(); ++i)
    {
        FWSceneObject* object = list[i];
        size_t j = i;
        while (j > 0 && list[j - 1]->mZ > object->mZ)
        {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = object;
    }
}

TEST_F(SceneTest, ZSortKeepsTheInsertionOrderForEqualZAtEverySize)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        int count;
        std::vector<float> zs; // cycled through
    } cases[] = {
        {0, {1}},
        {1, {1}},
        {17, {3, 1, 2}},
        {100, {2, 2, 1, 0, -0.0f, 5, 2, 1}},
        {1000, {7, 3, 3, 9, 1, -inf, 3, inf, 0.5f, 3, 7}},
        {1000, {5, 4, 3, 2, 1}},
        {333, {4, nan, 1, 2, 1, 3, 3, 2, 0}},
        {200, {1, 1, 1, 1}},
    };
    // Shared by all the cases, so a small list also runs with whatever a bigger one left behind.
    IGVector<FWSceneObject*> scratch;
    for (const Case& c : cases)
    {
        std::vector<std::unique_ptr<FWSceneObject>> objects;
        std::vector<FWSceneObject*> list;
        // The drift touches only an i divisible by 13 and adds i / 50 in whole steps: 0 for 13, 1
        // for 52, 2 for 104. Lists up to 50 long therefore keep their plain cycle.
        for (int i = 0; i < c.count; ++i)
        {
            objects.emplace_back(new FWSceneObject());
            // The cycle and a slow drift give long runs, short runs and many ties.
            objects.back()->mZ = c.zs[(size_t)i % c.zs.size()] + (float)((i * 7) % 13 == 0 ? i / 50 : 0);
            list.push_back(objects.back().get());
        }
        std::vector<FWSceneObject*> expected = list;
        ReferenceZOrder(expected);
        // The result has to match the simple insertion sort object by object, since comparing z
        // alone would miss ties that changed places.
        FWScene::SortByZ(list.data(), (int)list.size(), scratch);
        EXPECT_TRUE(list == expected) << c.count << " objects";
    }

    // Through a scene: equal z keep the tree order, whatever order the z values come in.
    std::string objects;
    for (int i = 0; i < 60; ++i)
        objects +=
            Box(std::to_string(i).c_str(), 0, 0, (std::string("z='") + std::to_string((60 - i) % 4) + "'").c_str());
    Load(objects);
    mScene->Draw();
    std::vector<std::string> order;
    for (FWSceneObject* object : mScene->mRenderList)
        order.push_back(object->mStrId.CStr());
    // Builds the order bucket by bucket. Box i has z = (60 - i) % 4, so z 0 holds 0, 4, 8 and so
    // on, and z 1 holds 3, 7, 11 and so on.
    std::vector<std::string> expected;
    for (int z = 0; z < 4; ++z)
        for (int i = 0; i < 60; ++i)
            if ((60 - i) % 4 == z)
                expected.push_back(std::to_string(i));
    EXPECT_EQ(order, expected);
}

TEST_F(SceneTest, MissingFramesAreNotDrawn)
{
    // Atlas 9 is not loaded, frame 5 of atlas 2 does not exist, and a negative id names no atlas.
    Load("<object type='FWImageObject' f='589824'/><object type='FWImageObject' f='131077'/>"
         "<object type='FWImageObject' f='-65536'/><object type='FWImageObject' f='131073'/>");
    // The recorded quads outlive a single draw, so they are emptied first to make the count cover
    // this draw alone.
    RecordedQuads().clear();
    mScene->Draw();
    EXPECT_EQ(RecordedQuads().size(), 1u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mScene->mChildren[i]->mQuad.mImage, nullptr) << i;
}

TEST_F(SceneTest, TouchesGoToTheFrontmostTouchableObject)
{
    // Two decoys lie in front at z 9: a hidden box over B and B2, and an untouchable one over A.
    // Neither may take the touch or block the boxes behind it.
    Load(Box("A", 0, 0) + Box("B", 200, 0) + Box("B2", 200, 0) + Box("hidden", 200, 0, "v='0' z='9'") +
         Box("inert", 0, 0, "z='9'", false));
    EXPECT_FALSE(mScene->OnTouchBegan(50, 50, 0)) << "no Draw yet, nothing to touch";
    mScene->Draw();

    // Slide from A to B2 (the later of two equal z) and end there.
    EXPECT_TRUE(mScene->OnTouchBegan(50.7f, 50.2f, 0));
    mScene->OnTouchMoved(60, 50, 0);
    mScene->OnTouchMoved(250, 50, 0);
    // B2 was entered during the slide and not pressed, yet it gets the release. A second end
    // returns false because the first one cleared the current object.
    EXPECT_TRUE(mScene->OnTouchEnded(250, 50, 0));
    EXPECT_EQ(mScene->mEvents,
              (std::vector<std::string>{"pressed A", "moved A", "leave A", "enter B2", "released B2"}));
    EXPECT_FALSE(mScene->OnTouchEnded(250, 50, 0));

    // Moving off everything forgets the object; a touch that began on nothing picks one up.
    mScene->mEvents.clear();
    mScene->Draw();
    EXPECT_FALSE(mScene->OnTouchBegan(500, 500, 0));
    // Sliding onto an object reports "enter" and no "pressed", since the touch began elsewhere.
    mScene->OnTouchMoved(10, 10, 0);
    mScene->OnTouchMoved(500, 500, 0);
    EXPECT_FALSE(mScene->OnTouchEnded(500, 500, 0));
    EXPECT_EQ(mScene->mEvents, (std::vector<std::string>{"enter A", "leave A"}));

    // The touch position is truncated toward zero: 99.9 is still inside.
    mScene->Draw();
    EXPECT_TRUE(mScene->OnTouchBegan(99.9f, 0, 0));
    mScene->OnTouchEnded(0, 0, 0);
}

TEST_F(SceneTest, ASceneWithoutTouchableObjectsAnswersFalseAndOrientationSwaps)
{
    Load(Box("inert", 0, 0, "", false));
    mScene->Draw();
    EXPECT_FALSE(mScene->OnTouchBegan(10, 10, 0));
    EXPECT_FALSE(mScene->OnTouchEnded(10, 10, 0));
    mScene->SetOrientation(90, 0);
    // The two arguments are stored crosswise: the first given, 90, lands in the second field.
    EXPECT_FLOAT_EQ(mScene->mOrientationFirst, 0);
    EXPECT_FLOAT_EQ(mScene->mOrientationSecond, 90);
}

TEST_F(SceneTest, ImageRangeAndFrames)
{
    // Frame 1 is 100 wide and is set to start at x = 10 with its pivot at 50. This happens before
    // the load, so the image object meets the final values.
    IGTexture* wide = AddTestTexture(mServices.mTextures, 4, 256, 64, {{10, 10}, {100, 20}});
    wide->mFrames[1].mX = 10;
    wide->mFrames[1].mPivotX = 50;
    Load("<object type='FWImageObject' f='262145'/><object type='FWImageObject'/>");
    FWImageObject* image = dynamic_cast<FWImageObject*>(mScene->mChildren[0]);
    ASSERT_NE(image, nullptr);
    // Limits outside 0 to 1 are clamped.
    image->SetRange(-0.5f, 1.5f);
    EXPECT_FLOAT_EQ(image->mRangeFrom, 0);
    EXPECT_FLOAT_EQ(image->mRangeTo, 1);
    // The left half of the frame covers texture x from 10 to 10 + 50 = 60, out of 256. The corners
    // run from 0 - 50 = -50 to 50 - 50 = 0 around the pivot.
    image->SetRange(0, 0.5f);
    EXPECT_FLOAT_EQ(image->mQuad.mTexCoords[0], 10.0f / 256);
    EXPECT_FLOAT_EQ(image->mQuad.mTexCoords[4], 10.0f / 256);
    EXPECT_FLOAT_EQ(image->mQuad.mTexCoords[2], 60.0f / 256);
    EXPECT_FLOAT_EQ(image->mQuad.mCorners[0], -50);
    EXPECT_FLOAT_EQ(image->mQuad.mCorners[2], 0);
    // Setting the frame already set does not reapply the range.
    image->mQuad.mCorners[2] = 123;
    image->SetFrame(262145);
    EXPECT_FLOAT_EQ(image->mQuad.mCorners[2], 123);

    FWImageObject* empty = dynamic_cast<FWImageObject*>(mScene->mChildren[1]);
    ASSERT_EQ(empty->mFrameId, -1);
    // An image given directly also moves the frame id from -1 to 0, and the object is gathered for
    // drawing from then on.
    empty->SetImage(&wide->mFrames[0]);
    EXPECT_EQ(empty->mFrameId, 0);
    IGVector<FWSceneObject*> list;
    mScene->GatherRenderables(list);
    EXPECT_EQ(list.Count(), 2);
}

// The id splits into a signed high half and a low half: -65535 is 0xFFFF0001, atlas -1 and frame
// 1. -65534 asks for frame 2, which the two-frame page lacks, and -2 * 65536 names atlas -2, which
// is not loaded. Of the two textures under atlas -1, frame 0 comes from the one added first.
TEST_F(SceneTest, NegativeFrameIdsNameAtlasMinusOne)
{
    AddTestTexture(mServices.mTextures, 3, 64, 64, {{8, 8}});
    IGTexture* page = AddTestTexture(mServices.mTextures, -1, 64, 64, {{4, 4}, {5, 5}});
    AddTestTexture(mServices.mTextures, -1, 64, 64, {{6, 6}});
    struct Case
    {
        int frameId;
        IGImage* frame;
    } cases[] = {
        {-65536, &page->mFrames[0]}, // atlas -1, frame 0: the first atlas -1 texture
        {-65535, &page->mFrames[1]},
        {-65534, nullptr},
        {(3 << 16) | 0, FWFindAtlasFrame(3 << 16, &mServices.mTextures)},
        {-2 * 65536, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FWFindAtlasFrame(c.frameId, &mServices.mTextures), c.frame) << c.frameId;
    // The atlas 3 row compares the lookup with its own result, so this check is what shows that a
    // frame was found.
    EXPECT_NE(cases[3].frame, nullptr);
    EXPECT_EQ(mServices.mTextures.FindAtlasFrame(0xFFFF0000u), &page->mFrames[0]);
    EXPECT_EQ(mServices.mTextures.FindAtlasFrame(0xFFFF0001u), &page->mFrames[1]);

    Load("<object type='FWImageObject' f='-65535'/>");
    FWImageObject* image = dynamic_cast<FWImageObject*>(mScene->mChildren[0]);
    ASSERT_NE(image, nullptr);
    // The corner distance is the frame's width, and only the second frame is 5 wide.
    EXPECT_FLOAT_EQ(image->mQuad.mCorners[2] - image->mQuad.mCorners[0], 5) << "the page's second frame";
}
