/*
 * Tests how a window limits its orientation angle, using a window without drawing or renderer. A
 * table drives ClampAngle directly; the other tests reach the same rule through SetOrientation and
 * Init and look at the stored angles and at what the listeners hear.
 */
#include <gtest/gtest.h>

#include "engine/platform/IGOrientationListener.h"
#include "engine/platform/IGWindow.h"

namespace
{
class BareWindow : public IGWindow
{
public:
    void Draw() override {}
    void Update(u32) override {}
    // Having no renderer is a legal state: Init below must still succeed with it.
    IGGraphics2D* CreateGraphics() override { return nullptr; }
};

class AngleListener : public IGOrientationListener
{
public:
    void OnOrientationChange(float angle) override { mAngles.push_back(angle); }
    std::vector<float> mAngles;
};

struct ClampCase
{
    int mode;
    // The angle in force before the request; it is written to the window first because the result
    // may depend on it.
    float allowed;
    float request;
    float expected;
};

class ClampAngleTest : public ::testing::TestWithParam<ClampCase>
{
};

TEST_P(ClampAngleTest, KeepsTheRequestWithinTheMode)
{
    const ClampCase& c = GetParam();
    BareWindow window;
    window.mOrientationMode = c.mode;
    window.mAllowedAngle = c.allowed;
    EXPECT_EQ(c.expected, window.ClampAngle(c.request));
}

// In landscape 90 and 270 pass unchanged, while a request of 0 becomes 270 and 180 becomes 90. In
// portrait 0 and 180 are the valid results, so 270 becomes 0 and 90 becomes 180. The comparison is
// exact, since each result is one of these whole angles or the request itself.
INSTANTIATE_TEST_SUITE_P(Table, ClampAngleTest,
                         ::testing::Values(
                             // landscape from the construction state
                             ClampCase{1, 0, 90, 90}, ClampCase{1, 0, 0, 270}, ClampCase{1, 0, 180, 90},
                             // landscape already in force
                             ClampCase{1, 90, 180, 90}, ClampCase{1, 90, 270, 270}, ClampCase{1, 270, 0, 270},
                             // portrait
                             ClampCase{0, 0, 270, 0}, ClampCase{0, 0, 180, 180}, ClampCase{0, 90, 90, 180},
                             ClampCase{0, 90, 270, 0}, ClampCase{0, 180, 90, 180},
                             // any angle allowed
                             ClampCase{2, 0, 90, 90}, ClampCase{5, 90, 0, 0},
                             // an odd angle is never changed
                             ClampCase{0, 0, 45, 45}, ClampCase{1, 0, 45, 45}, ClampCase{2, 0, 45, 45}));

TEST(IGWindowTest, SetOrientationStoresBothAnglesAndTellsTheListeners)
{
    BareWindow window;
    window.mOrientationMode = IG_ORIENTATION_LANDSCAPE;
    AngleListener first, third;
    window.mFirstListener = &first;
    window.mThirdListener = &third;

    // Landscape turns 0 into 270. The raw request and the clamped angle are kept apart, and each
    // listener is told once, with the clamped one.
    window.SetOrientation(0.0f);

    EXPECT_EQ(0.0f, window.mRequestedAngle);
    EXPECT_EQ(270.0f, window.mAllowedAngle);
    EXPECT_EQ(std::vector<float>{270.0f}, first.mAngles);
    EXPECT_EQ(std::vector<float>{270.0f}, third.mAngles);
}

TEST(IGWindowTest, InitWithoutRendererClampsAndSetsTheOrientation)
{
    BareWindow window;
    window.mOrientationMode = IG_ORIENTATION_LANDSCAPE;
    int screenInfo[6] = {1024, 768, 0, 0, 1024, 768};
    // 90 is already a landscape angle, so clamping leaves it as it is.
    EXPECT_TRUE(window.Init(1024.0f, 768.0f, 90.0f, screenInfo));
    EXPECT_EQ(nullptr, window.GetGraphics());
    EXPECT_EQ(90.0f, window.mAllowedAngle);
    EXPECT_FALSE(window.OnKeyDown(13));
}
} // namespace
