/*
 * Checks the geometry and lookup helpers used on scene objects: a point-in-rectangle test, 3x3
 * matrix transform and inversion, and a depth-limited search for a child by string id. The
 * functions are called directly on small values and on a hand-built tree.
 */
#include <gtest/gtest.h>

#include <math.h>

#include "framework/FWSceneObject.h"
#include "game/shell/GSceneHelpers.h"

namespace
{
FWSceneObject* Child(FWSceneObject* parent, const char* strId)
{
    FWSceneObject* child = new FWSceneObject();
    child->mStrId = IGString(strId);
    FWSceneObject::AddChild(parent, child);
    return child;
}
} // namespace

TEST(PointInRect, EdgesAreInsideAndNaNIsOutside)
{
    // Position and size, not two corners: the rectangle reaches to x = 40 and y = 60.
    const GRect r = {10.0f, 20.0f, 30.0f, 40.0f};
    struct Case
    {
        float x, y;
        bool inside;
    };
    const Case cases[] = {{10, 20, true},      {40, 60, true},      {25, 30, true},   {9.99f, 30, false},
                          {40.01f, 30, false}, {25, 60.01f, false}, {NAN, 30, false}, {25, NAN, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(PointInRect(r, c.x, c.y), c.inside) << c.x << "," << c.y;
        // The overload taking a vector must agree with the one taking two floats.
        EXPECT_EQ(PointInRect(r, IGVec2f{c.x, c.y}), c.inside);
    }
}

TEST(Matrix3x3, InverseUndoesTheTransform)
{
    // Rotation by 30 degrees, scale (2, 0.5), translation (7, -3), in column order.
    const float c = cosf(0.5235988f), s = sinf(0.5235988f);
    float m[9] = {2 * c, 2 * s, 0, -0.5f * s, 0.5f * c, 0, 7, -3, 1};
    float p[3] = {4.0f, -9.0f, 1.0f};
    TransformPoint3x3(m, p);
    // Expected values written out by hand: first column times 4, second column times -9, plus the
    // translation.
    EXPECT_NEAR(p[0], 2 * c * 4 - 0.5f * s * -9 + 7, 1e-4);
    EXPECT_NEAR(p[1], 2 * s * 4 + 0.5f * c * -9 - 3, 1e-4);
    EXPECT_FLOAT_EQ(p[2], 1.0f);
    // Inverts in place, so the same matrix now takes the transformed point back to where it began.
    InvertMatrix3x3(m);
    TransformPoint3x3(m, p);
    EXPECT_NEAR(p[0], 4.0f, 1e-4);
    EXPECT_NEAR(p[1], -9.0f, 1e-4);
    EXPECT_NEAR(p[2], 1.0f, 1e-5);
}

TEST(FindChildByStrId, DepthLimitsTheSearchAndTheFirstMatchDepthFirstWins)
{
    FWSceneObject root;
    FWSceneObject* first = Child(&root, "first");
    FWSceneObject* nested = Child(first, "");
    FWSceneObject* deepTwin = Child(nested, "twin");
    FWSceneObject* grandchild = Child(first, "grand");
    FWSceneObject* directTwin = Child(&root, "twin");

    // Depth 0 looks at the direct children only; "grand" is one generation further down and needs
    // depth 1.
    EXPECT_EQ(FindChildByStrId(&root, IGString("grand"), 0), nullptr);
    EXPECT_EQ(FindChildByStrId(&root, IGString("grand"), 1), grandchild);
    // Depth 1 does not reach the great-grandchild: the later direct child is found.
    EXPECT_EQ(FindChildByStrId(&root, IGString("twin"), 1), directTwin);
    // The subtree of "first" is searched to its full depth before the next direct child is looked
    // at, so the deeper twin is found first.
    EXPECT_EQ(FindChildByStrId(&root, IGString("twin"), 2), deepTwin);
    // An empty name matches the first object without a string id.
    EXPECT_EQ(FindChildByStrId(&root, IGString(""), 3), nested);
    // Names have to match as a whole; a prefix of "twin" is not enough.
    EXPECT_EQ(FindChildByStrId(&root, IGString("twi"), 5), nullptr);
    EXPECT_EQ(FindChildByStrId(nullptr, IGString("twin"), 5), nullptr);
}
