// The base scene's texture lists and the window's scene loading, through the real texture manager
// and the generated texture lists.
#include <gtest/gtest.h>

#include <stdio.h>

#include <fstream>
#include <string>

#include "GameFixture.h"
#include "engine/core/OSLog.h"
#include "engine/render/IGTexture.h"
#include "framework/FWClassRegistry.h"
#include "game/shell/GGameScene.h"
#include "game/shell/GWindow.h"

namespace
{
// Loads small scene files, written into the test's data folder, through the window and checks what
// each scene holds and gives back. SceneWith builds the XML, Write stores it and returns the path
// for LoadScene, and Count reads a list's reference count from the window's texture manager. The
// tests take counts before loading and compare against them afterwards, so references held since
// start-up do not matter. This counter serves the last test, which needs to see whether a rejected
// root object was deleted.
int gLiveProbes = 0;

// A plain framework scene that counts its live instances.
class ProbeScene : public FWScene
{
public:
    ProbeScene() { ++gLiveProbes; }
    ~ProbeScene() override { --gLiveProbes; }
    const char* GetClassName() const override { return "TestProbeScene"; }
};

FWBaseClass* CreateProbe()
{
    return new ProbeScene();
}

class GameSceneTest : public GameFixture
{
protected:
    // The stream is a temporary, so the file is flushed and closed before the path is returned and
    // LoadScene can read it at once.
    std::string Write(const std::string& name, const std::string& xml)
    {
        std::string path = DataHome() + "/" + name;
        std::ofstream(path) << xml;
        return path;
    }

    // The reference count of the registered list of that path, or 0 when it is not registered.
    int Count(const char* path)
    {
        // FindByName reports the position through index, which is used only after it returned
        // true.
        int index = -1;
        if (!mWindow->GetTextureManager().FindByName(path, index))
            return 0;
        return mWindow->GetTextureManager().mTextures[index]->mRefCount;
    }

    std::string SceneWith(const std::string& resources)
    {
        // The single object gives tests a way to see that reading went on past the resources:
        // mChildren must then hold exactly 1.
        return "<scene type=\"GGameScene\" str_id=\"probe\"><scene_resource>" + resources +
               "</scene_resource><objects><object type=\"FWImageObject\" str_id=\"thing\"/></objects></scene>";
    }
};

const char* const kKit = "assets/resource_win/1024_ui_kit.rxm";
const char* const kDigits = "assets/resource_win/480_digits0.rxm";
} // namespace

TEST_F(GameSceneTest, AListSharedByTwoScenesSurvivesTheDeletionOfTheFirst)
{
    std::string path = Write("shared.sxm", SceneWith("<resources id=\"1024_ui_kit.rxm\"/>"));
    // Taken before both loads, so the expected sequence is before, +2, +1 and before again,
    // whatever the starting count is.
    int before = Count(kKit);
    GGameScene* first = mWindow->LoadScene(path.c_str());
    GGameScene* second = mWindow->LoadScene(path.c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Count(kKit), before + 2) << "one reference per load";
    // The caller owns what LoadScene returns. These scenes are not pushed on the window's stack,
    // so the test deletes them itself.
    delete first;
    EXPECT_EQ(Count(kKit), before + 1) << "the second scene still draws it";
    delete second;
    EXPECT_EQ(Count(kKit), before);
}

// The scene keeps its lists in mLoadedTextures in the order of the resources elements, and
// deletion releases one reference for each. Comparing with the counts taken before the load
// catches both a forgotten release and a double one.
TEST_F(GameSceneTest, ThreeListsLoadInDocumentOrderAndAreGivenBackOnce)
{
    std::string path =
        Write("three.sxm", SceneWith("<resources id=\"1024_ui_kit.rxm\"/><resources id=\"480_digits0.rxm\"/>"
                                     "<resources id=\"1024_loader.rxm\"/>"));
    int kit = Count(kKit), digits = Count(kDigits);
    GGameScene* scene = mWindow->LoadScene(path.c_str());
    ASSERT_NE(scene, nullptr);
    // Fatal, because entries 0 and 1 are read next.
    ASSERT_EQ(scene->mLoadedTextures.Count(), 3);
    EXPECT_STREQ(scene->mLoadedTextures[0]->mName.CStr(), kKit);
    EXPECT_STREQ(scene->mLoadedTextures[1]->mName.CStr(), kDigits);
    EXPECT_EQ(scene->mChildren.Count(), 1);
    delete scene;
    EXPECT_EQ(Count(kKit), kit);
    EXPECT_EQ(Count(kDigits), digits);
}

TEST_F(GameSceneTest, AListThatGivesNoTextureIsLoggedAndSkipped)
{
    std::string path =
        Write("missing.sxm", SceneWith("<resources id=\"no_such_list.rxm\"/><resources id=\"1024_ui_kit.rxm\"/>"));
    GGameScene* scene = mWindow->LoadScene(path.c_str());
    ASSERT_NE(scene, nullptr);
    // Two lists are named but only the one that loads is kept: the failed one leaves no null
    // entry, and the list after it is still tried.
    EXPECT_EQ(scene->mLoadedTextures.Count(), 1);
    EXPECT_EQ(scene->mChildren.Count(), 1) << "the objects are still read";
    delete scene;
}

TEST_F(GameSceneTest, AFileWithoutResourcesLoadsNoListsAndStillReadsItsObjects)
{
    // Two different shapes are covered: a file with no scene_resource element, and one whose
    // scene_resource element is empty.
    std::string none =
        Write("none.sxm", "<scene type=\"GGameScene\"><objects><object str_id=\"a\"/></objects></scene>");
    std::string empty = Write("empty.sxm", SceneWith(""));
    for (const std::string& path : {none, empty})
    {
        GGameScene* scene = mWindow->LoadScene(path.c_str());
        ASSERT_NE(scene, nullptr) << path;
        EXPECT_EQ(scene->mLoadedTextures.Count(), 0);
        EXPECT_EQ(scene->mChildren.Count(), 1);
        // The window is set on the scene even when there are no texture lists to load.
        EXPECT_EQ(scene->GetMainWindow(), mWindow);
        delete scene;
    }
}

// A root that is not a GGameScene makes LoadScene return null, so the caller has nothing to delete
// and the object already created must be freed inside. A leaked ProbeScene would leave gLiveProbes
// at 1.
TEST_F(GameSceneTest, LoadSceneOfARootThatIsNoGameSceneDeletesWhatItLoaded)
{
    FWRegisterClass("TestProbeScene", CreateProbe);
    std::string path = Write("probe.sxm", "<scene type=\"TestProbeScene\"><objects><object/></objects></scene>");
    gLiveProbes = 0;
    EXPECT_EQ(mWindow->LoadScene(path.c_str()), nullptr);
    EXPECT_EQ(gLiveProbes, 0);
    // A file that cannot be opened gives the same null result as a root of the wrong class.
    EXPECT_EQ(mWindow->LoadScene((DataHome() + "/absent.sxm").c_str()), nullptr);
}
