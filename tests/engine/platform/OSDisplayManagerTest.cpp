/*
 * Checks the display manager against a scripted host: modes are listed as the host reports them,
 * duplicates included, a search compares all four values, and the desktop mode stays apart from
 * the current one through a successful and a failed change.
 */
#include <gtest/gtest.h>

#include "engine/platform/OSDisplayManager.h"
#include "engine/platform/host/OSScriptedHost.h"

namespace
{
TEST(DisplayManagerTest, KeepsEveryRawModeAndMatchesAllFourValues)
{
    OSScriptedHost host;
    OSSetHost(&host);
    host.SetScreenSize(1280, 1024);
    const OSDisplayMode small60 = {800, 600, 32, 60};
    const OSDisplayMode small75 = {800, 600, 32, 75};
    const OSDisplayMode small16 = {800, 600, 16, 60};
    host.AddDisplayMode(small60);
    host.AddDisplayMode(small75);
    host.AddDisplayMode(small60);

    OSDisplayManager manager;
    manager.EnumerateModes();
    EXPECT_EQ(3, manager.mModes.Count());
    EXPECT_EQ(1280, manager.mDesktop.mWidth);
    EXPECT_EQ(1024, manager.mCurrent.mHeight);
    EXPECT_EQ(0, manager.FindMode(small60));
    EXPECT_EQ(1, manager.FindMode(small75));
    EXPECT_FALSE(manager.HasMode(small16));
    // A search that finds nothing gives the number of modes, here 3, not -1.
    EXPECT_EQ(3, manager.FindMode(small16));

    // The mode in force is read back after a change and kept when a change fails.
    EXPECT_TRUE(manager.ChangeMode(small75));
    EXPECT_EQ(75, manager.mCurrent.mFrequency);
    host.SetChangeModeResult(false);
    EXPECT_FALSE(manager.ChangeMode(small16));
    EXPECT_EQ(32, manager.mCurrent.mBitsPerPixel);
    EXPECT_EQ(1280, manager.mDesktop.mWidth);
    // The global pointer is cleared because host is a local of this test.
    OSSetHost(nullptr);
}
} // namespace
