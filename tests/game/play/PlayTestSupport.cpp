/*
 * Prepares a running game for the play tests and feeds it a level made on the spot. SetUp takes
 * the game past its preload, empties the scene stack, sets the scoring rules and loads a small
 * mask atlas written to disk. PushLevel then composes a scene as XML, whose numbers name their
 * masks by frame id, so the atlas has to be loaded first. It loads that scene, redirects its
 * sounds and puts it on the window. TearDown takes the scene away again before the base fixture
 * closes the game.
 */
#include "PlayTestSupport.h"

#include <stdio.h>

#include "game/play/GSearchScene.h"
#include "game/shell/GGameTask.h"
#include "game/shell/GWindow.h"

namespace
{
// Used twice, in the texture list and in the frame ids of the level. Both must carry the same
// value or the numbers find no mask.
const int kMaskAtlas = 0x7101;

// The path comes back whether or not the file could be opened.
std::string WriteFile(const std::string& name, const std::string& text)
{
    std::string path = ObjectsTestPath(name);
    FILE* file = fopen(path.c_str(), "w");
    if (file)
    {
        fputs(text.c_str(), file);
        fclose(file);
    }
    return path;
}

// Files of one test: ctest runs the tests side by side in one working folder.
std::string TestFile(const char* name)
{
    // GoogleTest has a current test only while one is running, so this may be called from SetUp,
    // TearDown or a test body, but not from a static initialiser.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string("play_") + test->test_suite_name() + "_" + test->name() + "_" + name;
}

std::string Frame(int index)
{
    char text[32];
    // The atlas goes in the upper 16 bits and the frame index in the lower ones: index 2 gives
    // 0x71010002, which still fits a positive int.
    snprintf(text, sizeof(text), "%d", (kMaskAtlas << 16) | index);
    return text;
}
} // namespace

void PlayFixture::SetUp()
{
    GameFixture::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so it has to be asked for
    // here before the window is used.
    if (HasFatalFailure())
        return;
    // The preload reads the configuration; the tests then set small rules of their own.
    Advance(2.6f);
    // Only the small level of each test on the stack: the menu and the first name entry go.
    for (const std::string& name : SceneNames())
        delete mWindow->DeleteSceneByName(name.c_str());
    DropPendingTasks();
    GGameConfig& config = mWindow->GetGameConfig();
    config.levelTime = 60.0f;
    config.scoreForDigit[0] = 10;
    config.nextAddition = 5;
    config.fastBonusPersent = 3;
    config.fastBonusTime = 2;
    config.bonusForRestSecond = 7;

    // One alpha byte per pixel, 64 to a row. The squares start at x = 0, 20 and 40, so 10 clear
    // columns separate them.
    std::vector<unsigned char> alpha(64 * 16, 0);
    for (int square = 0; square < 3; ++square)
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                alpha[(size_t)y * 64 + square * 20 + x] = 255;
    std::string png = ObjectsTestPath(TestFile("masks.png"));
    ASSERT_TRUE(WriteAlphaPng(png, 64, 16, alpha));
    // The records must match the squares painted above, in the same order, because a number's
    // frame index picks its record.
    std::string list = WriteTextureList(TestFile("masks.xml"), png, kMaskAtlas, 64, 16, "type_load=\"m\"",
                                        {"0,0,10,10,5,5", "20,0,10,10,5,5", "40,0,10,10,5,5"});
    mMaskList = list;
    ASSERT_NE(mWindow->mTextureManager.LoadTextures(list.c_str(), nullptr, nullptr), nullptr);
}

void PlayFixture::TearDown()
{
    // The scene points at mSounds; it goes before the fixture's members do.
    if (mScene && mWindow && mWindow->GetSceneByName("search") == mScene)
        delete mWindow->DeleteSceneByName("search");
    mScene = nullptr;
    GameFixture::TearDown();
}

GSearchScene* PlayFixture::PushLevel(const std::string& extra, const std::string& params)
{
    std::string numbers;
    const int offsets[3] = {-200, 0, 200};
    for (int i = 0; i < 3; ++i)
    {
        char line[160];
        snprintf(line, sizeof(line), "<object type=\"GSearchObject\" str_id=\"%d\" h=\"1\" f=\"%s\" p=\"%d,0\"/>",
                 i + 1, Frame(i).c_str(), offsets[i]);
        numbers += line;
    }
    if (mPicture)
        numbers = mPicture;
    std::string markers;
    // The markers sit at x = 30, 60 and 90 on y = 740, below the default search rectangle, and
    // share their ids with the numbers.
    for (int i = 1; i <= 3; ++i)
        markers += "<object type=\"GImageObject\" str_id=\"" + std::to_string(i) + "\" p=\"" + std::to_string(i * 30) +
                   ",740\"/>";
    std::string timer =
        "<object type=\"GGameTimer\" str_id=\"timer\" p=\"900,40\"><frames><start f=\"100\"/></frames>"
        "<objects><object type=\"GImageObject\" str_id=\"m0\"/><object type=\"GImageObject\" str_id=\"m1\"/>"
        "<object type=\"GImageObject\" str_id=\"p\"/><object type=\"GImageObject\" str_id=\"s0\"/>"
        "<object type=\"GImageObject\" str_id=\"s1\"/></objects></object>";
    // Given parameters replace the whole block, so they must bring every element the test relies
    // on. The default minimum scale of 0.5 equals the navigator's own scale below: the level
    // starts fully zoomed out.
    std::string parameters = params.empty()
                                 ? "<params><scale min=\"0.5\" max=\"1.0\"/><scene_size value=\"1000,800\"/>"
                                   "<center_screen value=\"512,384\"/><search_rect value=\"0,0,1024,700\"/></params>"
                                 : params;
    std::string xml =
        "<scene type=\"GSearchScene\" str_id=\"search\"><find_effect f=\"-1\"/>" + parameters +
        "<objects><object type=\"GImageObject\" str_id=\"navigator\" p=\"512,384\" s=\"0.5,0.5\"><objects>" + numbers +
        "</objects></object><object type=\"FWSceneObject\" str_id=\"frame\"><objects>" + markers +
        "</objects></object>" + timer + extra + "</objects></scene>";
    std::string path = WriteFile(TestFile("level.sxm"), xml);
    GGameScene* scene = mWindow->LoadScene(path.c_str());
    mScene = dynamic_cast<GSearchScene*>(scene);
    // The cast gives null both for a failed load and for a scene of another class; the delete
    // covers both.
    if (!mScene)
    {
        delete scene;
        return nullptr;
    }
    // Set before the push and the first step, so sounds from the level's start are caught too.
    mScene->mSound = &mSounds;
    mWindow->PushModalScene(mScene);
    Step(); // the first update only starts the level
    return mScene;
}

void PlayFixture::AddPlayerAndPack(int levels, int current)
{
    GLocalScore& store = mWindow->mLocalScore;
    store.AddUser(IGString("ANNA"));
    store.SelectUser(IGString("ANNA"));
    GLevelPacksData& packs = mWindow->GetLevelPacksData();
    // Packs read by the preload are dropped, so pack 0 can only be the one built here.
    packs.mPacks.Clear();
    GLevelPackData pack;
    pack.packId = 0;
    pack.currentLevel = current;
    for (int i = 0; i < levels; ++i)
        pack.levels.PushBack(GLevelData());
    packs.mPacks.PushBack(pack);
    packs.SetCurrentPack(0);
}
