/*
 * Loads small scenes from XML text and checks the node tree that results: attribute defaults,
 * alpha inheritance, moving subtrees between scenes, world matrices and the search and gathering
 * walks. The fixture wraps the given objects in a scene element and owns the loaded scene, so the
 * node pointers a test takes belong to that scene. Loading again destroys the previous scene and
 * its nodes, and pointers must then be fetched anew.
 */
#include <gtest/gtest.h>
#include <memory>

#include "FrameworkTestSupport.h"
#include "engine/render/RecordingGL.h"
#include "framework/FWImageObject.h"
#include "framework/FWScene.h"

namespace
{
class SceneObjectTest : public ::testing::Test
{
protected:
    SceneObjectTest() : mServices(RecordingGL()) {}

    FWScene* Load(const std::string& objects)
    {
        mScene.reset(
            LoadSceneText("objects.sxm", "<scene><objects>" + objects + "</objects></scene>", mServices.Context()));
        return mScene.get();
    }
    FWSceneObject* Child(int index) { return mScene->mChildren[index]; }

    // Declared before the scene so that it is destroyed after it; the scene is loaded with a
    // context taken from these services.
    TestServices mServices;
    std::unique_ptr<FWScene> mScene;
};

// Alpha is the top byte of a packed corner colour. The low 24 bits hold the colour itself, which
// the alpha test expects to stay white.
u8 CornerAlpha(FWSceneObject* object, int corner = 3)
{
    return (u8)(object->mQuad.mColors[corner] >> 24);
}
} // namespace

TEST_F(SceneObjectTest, UnknownOrMissingTypesBecomePlainNodesThatReadEverything)
{
    // The first object names an unregistered type and the second names none. Giving the first one
    // a value for many attributes and a nested child shows that the fallback node still reads its
    // whole element.
    Load("<object type='NoSuchClass' id='4' str_id='odd' v='0' h='1' p='3,4' z='2.5' r='45' t='9' b='2'>"
         "<objects><object id='5'/></objects></object><object/>");
    ASSERT_EQ(mScene->mChildren.Count(), 2);
    FWSceneObject* odd = Child(0);
    EXPECT_STREQ(odd->GetClassName(), "FWSceneObject");
    EXPECT_EQ(odd->mId, 4);
    EXPECT_STREQ(odd->mStrId.CStr(), "odd");
    EXPECT_FALSE(odd->mVisible);
    EXPECT_TRUE(odd->mTouchable);
    EXPECT_FLOAT_EQ(odd->mQuad.mX, 3);
    EXPECT_FLOAT_EQ(odd->mQuad.mY, 4);
    EXPECT_FLOAT_EQ(odd->mZ, 2.5f);
    EXPECT_FLOAT_EQ(odd->mQuad.mRotationZ, 45);
    EXPECT_EQ(odd->mTag, 9);
    EXPECT_EQ(odd->mQuad.mBlendMode, 2);
    ASSERT_EQ(odd->mChildren.Count(), 1);
    EXPECT_EQ(odd->mChildren[0]->mScene, mScene.get());
    EXPECT_EQ(mScene->FindById(5), odd->mChildren[0]);
    EXPECT_STREQ(Child(1)->GetClassName(), "FWSceneObject");
}

// An empty attribute counts as absent. A position without a comma, as in p='10', leaves both
// coordinates at 0, while s='2,' has its comma and so gives scale 2 and 0 rather than the default
// 1. Blend mode is 1 unless a number is given, and b='0' is a real 0.
TEST_F(SceneObjectTest, LenientDefaultsOfTheCommonAttributes)
{
    struct Case
    {
        const char* attributes;
        bool visible;
        float x, y, scaleX, scaleY;
        int blend;
    } cases[] = {
        {"", true, 0, 0, 1, 1, 1},
        {"v='' p='10' s='2,'", true, 0, 0, 2, 0, 1},
        {"v='0' p='5,6' b='3'", false, 5, 6, 1, 1, 1},
        {"b='0' s='0.5,0.25'", true, 0, 0, 0.5f, 0.25f, 0},
        {"b='' p=''", true, 0, 0, 1, 1, 1},
    };
    for (const Case& c : cases)
    {
        Load(std::string("<object ") + c.attributes + "/>");
        FWSceneObject* o = Child(0);
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(o->mVisible, c.visible);
        EXPECT_FLOAT_EQ(o->mQuad.mX, c.x);
        EXPECT_FLOAT_EQ(o->mQuad.mY, c.y);
        EXPECT_FLOAT_EQ(o->mQuad.mScaleX, c.scaleX);
        EXPECT_FLOAT_EQ(o->mQuad.mScaleY, c.scaleY);
        EXPECT_EQ(o->mQuad.mBlendMode, c.blend);
        // Without the attribute both ids are -1, which keeps 0 usable as a real id.
        EXPECT_EQ(o->mId, -1);
        EXPECT_EQ(o->mFrameId, -1);
    }
}

TEST_F(SceneObjectTest, AlphaIsInheritedFromTheParentsOwnAlphaOnly)
{
    // The child is loaded before the parent's own "a" is applied.
    Load("<object a='128'><objects><object a='255'/></objects></object>");
    FWSceneObject* parent = Child(0);
    FWSceneObject* child = parent->mChildren[0];
    EXPECT_EQ(CornerAlpha(child), 128);
    // Own alpha is scaled by the parent's: 128 * 128 / 255 is 64.25, stored as 64 in the corners
    // checked.
    child->SetAlpha(128);
    EXPECT_EQ(CornerAlpha(child, 0), 64);
    EXPECT_EQ(CornerAlpha(child, 3), 64);
    EXPECT_EQ(child->mQuad.mColors[1] & 0xFFFFFF, 0xFFFFFFu);

    // This load frees the earlier tree, so parent and child above must not be used from here on.
    Load("<object><objects><object><objects><object/></objects></object></objects></object>");
    FWSceneObject* grandparent = Child(0);
    FWSceneObject* grandchild = grandparent->mChildren[0]->mChildren[0];
    grandparent->SetAlpha(128);
    EXPECT_EQ(CornerAlpha(grandchild), 128);
    // Setting the grandparent's alpha reached down two levels, but setting the grandchild's own
    // looks only at the node directly above it. That one still has 255 of its own, so 254 comes
    // out unreduced.
    grandchild->SetAlpha(254);
    EXPECT_EQ(CornerAlpha(grandchild), 254);
}

// The moved node starts as the middle of three siblings, 10, 11 and 13. Taking it out must close
// the gap and keep the order of the other two.
TEST_F(SceneObjectTest, AddChildMovesASubtreeAndGivesItTheNewScene)
{
    Load("<object id='1'><objects><object id='10'/><object id='11'><objects><object id='12'/></objects>"
         "</object><object id='13'/></objects></object>");
    FWSceneObject* oldParent = Child(0);
    FWSceneObject* moved = mScene->FindById(11);
    FWSceneObject* grandchild = mScene->FindById(12);

    FWScene other;
    FWSceneContext context = mServices.Context();
    other.SetContext(&context);
    FWSceneObject* holder = new FWSceneObject();
    FWSceneObject::AddChild(&other, holder);
    FWSceneObject::AddChild(holder, moved);

    ASSERT_EQ(oldParent->mChildren.Count(), 2);
    EXPECT_EQ(oldParent->mChildren[0]->mId, 10);
    EXPECT_EQ(oldParent->mChildren[1]->mId, 13);
    EXPECT_EQ(moved->mParent, holder);
    EXPECT_EQ(moved->mScene, &other);
    EXPECT_EQ(grandchild->mScene, &other);
    EXPECT_TRUE(moved->mDirty);
    EXPECT_TRUE(grandchild->mDirty);

    // A null parent detaches the node: it leaves its old parent's list, and the whole subtree
    // loses its scene pointer.
    FWSceneObject::AddChild(nullptr, moved);
    EXPECT_EQ(holder->mChildren.Count(), 0);
    EXPECT_EQ(moved->mParent, nullptr);
    EXPECT_EQ(moved->mScene, nullptr);
    EXPECT_EQ(grandchild->mScene, nullptr);
    // Once detached, the node belongs to no parent, so the test has to free it.
    delete moved;
}

// Elements 12 and 13 of a matrix are its translation. The offsets add up before any rotation: 100
// + 10 gives 110 for the child, and one more gives 111 for the grandchild. The grandchild's own
// scale does not move its origin.
TEST_F(SceneObjectTest, WorldMatricesFollowAParentThatMoves)
{
    Load("<object p='100,0'><objects><object p='10,5'><objects><object p='1,1' s='2,2'/></objects></object>"
         "</objects></object>");
    FWSceneObject* parent = Child(0);
    FWSceneObject* child = parent->mChildren[0];
    FWSceneObject* grandchild = child->mChildren[0];
    mScene->UpdateTransform();
    EXPECT_FLOAT_EQ(child->mQuad.mMatrix[12], 110);
    EXPECT_FLOAT_EQ(child->mQuad.mMatrix[13], 5);
    EXPECT_FLOAT_EQ(grandchild->mQuad.mMatrix[12], 111);

    parent->SetPosition(200, 50);
    // Moving a node marks its descendants too, two levels down here. The matrices stay stale until
    // UpdateTransform runs and clears the marks.
    EXPECT_TRUE(grandchild->mDirty);
    parent->SetRotation(90);
    mScene->UpdateTransform();
    // Rotated a quarter turn: the child's (10, 5) offset turns into (-5, 10) in y-down space.
    EXPECT_NEAR(child->mQuad.mMatrix[12], 195, 1e-3);
    EXPECT_NEAR(child->mQuad.mMatrix[13], 60, 1e-3);
    // The grandchild's (1, 1) turns into (-1, 1), so 195 - 1 and 60 + 1.
    EXPECT_NEAR(grandchild->mQuad.mMatrix[12], 194, 1e-3);
    EXPECT_NEAR(grandchild->mQuad.mMatrix[13], 61, 1e-3);
    EXPECT_FALSE(grandchild->mDirty);

    // Setting the same position marks nothing.
    parent->SetPosition(200, 50);
    EXPECT_FALSE(child->mDirty);
}

TEST_F(SceneObjectTest, FindByIdAndGatheringSkipWhatTheyShould)
{
    AddTestTexture(mServices.mTextures, 3, 64, 64, {{8, 8}});
    // A frame id carries the atlas in its high 16 bits and the frame index in the low 16, so this
    // is frame 0 of atlas 3.
    int frame = 3 << 16;
    Load("<object id='7' type='FWImageObject' f='" + std::to_string(frame) +
         "'><objects>"
         "<object id='8' type='FWImageObject' v='0' f='" +
         std::to_string(frame) +
         "'><objects>"
         "<object id='9' type='FWImageObject' f='" +
         std::to_string(frame) +
         "'/></objects></object>"
         "<object id='10' type='FWImageObject'/></objects></object>");
    FWSceneObject* top = Child(0);
    // The search covers descendants and leaves out the node it starts from. It does look below
    // hidden nodes, as id 9 under the hidden 8 shows.
    EXPECT_EQ(top->FindById(7), nullptr);
    EXPECT_EQ(mScene->FindById(7), top);
    EXPECT_EQ(mScene->FindById(9)->mId, 9);
    IGVector<FWSceneObject*> list;
    mScene->GatherRenderables(list);
    ASSERT_EQ(list.Count(), 1); // 8 is hidden (and so is 9 under it); 10 has no frame
    EXPECT_EQ(list[0], top);
}
