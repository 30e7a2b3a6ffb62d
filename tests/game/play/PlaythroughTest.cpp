// Whole levels of the generated packs, played through the real window with taps aimed from each
// level's manifest: every number can be hit, a level can be won and lost, the result is stored and
// shown, and "continue" opens the next level.
#include <cjson/cJSON.h>
#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "framework/FWTextObject.h"
#include "game/play/GSearchObject.h"
#include "game/play/GSearchScene.h"
#include "game/shell/GButton.h"
#include "game/shell/GSceneHelpers.h"
#include "game/shell/GWindow.h"

namespace
{
// One entry of a level's manifest. The box only bounds the number; which pixels count as a hit is
// decided by the mask.
struct Number
{
    int number;
    float box[4]; // picture pixels: x, y, w, h
};

// What a test needs to play a level: the path of its scene file and its numbers in manifest order.
struct Manifest
{
    std::string scene;
    std::vector<Number> numbers;
};

// Returns false for a file that is absent, does not parse or lists no numbers. The test over all
// levels takes this as "not generated" and skips the level, while the others fail on it.
bool ReadManifest(const std::string& path, Manifest* manifest)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::string text;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), file)) > 0)
        text.append(buffer, n);
    fclose(file);
    cJSON* root = cJSON_ParseWithLength(text.data(), text.size());
    if (!root)
        return false;
    cJSON* scene = cJSON_GetObjectItem(root, "scene");
    // A missing or non-text entry leaves an empty path instead of reading a null string.
    manifest->scene = cJSON_IsString(scene) ? scene->valuestring : "";
    cJSON* numbers = cJSON_GetObjectItem(root, "numbers");
    cJSON* item = nullptr;
    cJSON_ArrayForEach(item, numbers)
    {
        // Zeroed first, so an entry without a box keeps an empty one at (0, 0).
        Number number = {};
        number.number = cJSON_GetObjectItem(item, "number")->valueint;
        cJSON* box = cJSON_GetObjectItem(item, "box");
        for (int i = 0; i < 4 && box; ++i)
            number.box[i] = (float)cJSON_GetArrayItem(box, i)->valuedouble;
        manifest->numbers.push_back(number);
    }
    // The path and the numbers were copied out above, so nothing points into the tree any more.
    cJSON_Delete(root);
    return !manifest->numbers.empty();
}

std::string ManifestPath(int pack, int level)
{
    // The path is relative, so the tests must run in the folder that holds "generated".
    return "generated/levels/pack" + std::to_string(pack) + "_level" + std::to_string(level) + ".json";
}

// The first hit in list order wins. An overlap with a later number does not show here, which is
// why the test over all levels counts the hits itself.
GSearchObject* HitNumber(GSearchScene* scene, int x, int y)
{
    for (int i = 0; i < scene->mSearchObjects.Count(); ++i)
        if (scene->mSearchObjects[i]->HitTest(x, y))
            return scene->mSearchObjects[i];
    return nullptr;
}

// A whole screen point inside the number's painted shape (by its own mask), found in its manifest
// box mapped through the picture's current placement; false when there is none.
bool AimAt(GSearchScene* scene, const Number& number, int* outX, int* outY)
{
    // Manifest boxes are measured from the corner of "picture_top". Without that object the
    // navigator's own origin is used.
    FWSceneObject* top = FindChildByStrId(scene->mNavigator, IGString("picture_top"), 1);
    float originX = top ? top->mQuad.mX : 0.0f;
    float originY = top ? top->mQuad.mY : 0.0f;
    // The horizontal scale serves both axes, so the picture must be scaled evenly. With the
    // navigator at x = 512, scale 0.5, an origin of -500 and a box at 100, the left edge is 512 +
    // 0.5 x (-400) = 312.
    float scale = scene->mNavigator->mQuad.mScaleX;
    float left = scene->mNavigator->mQuad.mX + scale * (originX + number.box[0]);
    float upper = scene->mNavigator->mQuad.mY + scale * (originY + number.box[1]);
    float cx = left + scale * number.box[2] / 2.0f, cy = upper + scale * number.box[3] / 2.0f;
    // The point nearest the middle of the box is wanted, away from the edge of the paint. The
    // middle itself will not always do: in a 0 it is a hole.
    float best = 1e9f;
    bool found = false;
    // The bounds are cut to whole pixels, so one more row and column are searched to reach the far
    // edge.
    for (int y = (int)upper; y <= (int)(upper + scale * number.box[3]) + 1; ++y)
        for (int x = (int)left; x <= (int)(left + scale * number.box[2]) + 1; ++x)
        {
            GSearchObject* hit = HitNumber(scene, x, y);
            // A pixel where another number answers first is passed over, as a real tap there would
            // find that one.
            if (!hit || atoi(hit->mStrId.CStr()) != number.number)
                continue;
            // Squared distances order the points just as well, so no root is taken.
            float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d < best)
            {
                best = d;
                *outX = x;
                *outY = y;
                found = true;
            }
        }
    return found;
}
} // namespace

// Builds on GameFixture rather than PlayFixture because these tests need the generated packs and
// the game's own rules. SetUp provides a current player to store results for and selects pack 0;
// OpenLevel and TapNumber then do what a player would.
class Playthrough : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        if (HasFatalFailure())
            return;
        Advance(2.6f); // the preload
        GLocalScore& store = mWindow->mLocalScore;
        store.AddUser(IGString("ANNA"));
        store.SelectUser(IGString("ANNA"));
        ASSERT_TRUE(mWindow->GetLevelPacksData().SetCurrentPack(0)) << "pack 0 is generated";
    }

    // Goes through the level loader as the game does and waits up to six seconds for the level.
    // Returns null if it does not come.
    GSearchScene* OpenLevel(int level)
    {
        mWindow->GetLevelPacksData().GetCurrentPack()->currentLevel = level;
        mWindow->ShowLevelLoader();
        if (!RunUntilScene("search", 6.0f))
            return nullptr;
        // The first update only starts the level, so one frame passes before any tap.
        Step();
        return dynamic_cast<GSearchScene*>(FindScene("search"));
    }

    void TapNumber(GSearchScene* scene, const Number& number)
    {
        int x = 0, y = 0;
        // The ASSERT leaves only this helper. The test itself runs on after a failed aim and
        // reports further mismatches.
        ASSERT_TRUE(AimAt(scene, number, &x, &y)) << "number " << number.number;
        Tap((float)x, (float)y);
    }
};

TEST_F(Playthrough, FindingAllFortyWinsTheLevelWithItsExactResult)
{
    Manifest manifest;
    ASSERT_TRUE(ReadManifest(ManifestPath(0, 0), &manifest));
    ASSERT_EQ(manifest.numbers.size(), 40u);
    GSearchScene* scene = OpenLevel(0);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->mSearchObjects.Count(), 40);

    // Manifest order counts: the score below expects one unbroken sequence from 1 to 40.
    for (const Number& number : manifest.numbers)
        TapNumber(scene, number);
    ASSERT_TRUE(scene->mFinished);
    EXPECT_EQ(scene->mResult.misses, 0);
    // Copied now, because the level's scene makes way for the result screen and must not be read
    // after that.
    float timeLeft = scene->mTimeLeft;
    ASSERT_TRUE(RunUntilScene("result", 4.0f)) << "the banner, then the result screen";

    const GGameConfig& config = mWindow->GetGameConfig();
    const SLevelResult* stored = mWindow->mLocalScore.GetCurrentUser()->FindLevelScore(0, 0);
    ASSERT_NE(stored, nullptr);
    int digits = 0;
    // The nth find is worth the base plus n - 1 additions. With a base of 10 and an addition of 5,
    // forty finds would give 400 + 780 x 5 = 4300.
    for (int n = 1; n <= 40; ++n)
        digits += config.scoreForDigit[0] + (n - 1) * config.nextAddition;
    // Every find comes about 0.22 s after the one before: all but the first earn a growing bonus.
    int speed = config.fastBonusTime >= 1 ? config.fastBonusPersent * (39 * 40 / 2) : 0;
    EXPECT_EQ(stored->digitsFound, 40);
    // Whole seconds are stored: 12.9 left counts as 12.
    EXPECT_EQ(stored->secondsLeft, (int)timeLeft);
    // Digits count double only if at least one whole second is left, so a finish with 0.7 seconds
    // to go earns no doubling.
    EXPECT_EQ(stored->digitScore, stored->secondsLeft > 0 ? 2 * digits : digits);
    // The second find earns one share, the third two and the fortieth 39, together 780 times the
    // configured percentage.
    EXPECT_EQ(stored->speedBonus, speed);
    EXPECT_EQ(stored->timeBonus, stored->secondsLeft * config.bonusForRestSecond);
    EXPECT_EQ(stored->levelScore, stored->digitScore + stored->speedBonus + stored->timeBonus);
    EXPECT_EQ(stored->longestSequence, 40) << "found in order 1 to 40";

    // The store on disk holds it too.
    GLocalScore reloaded;
    // A second store is pointed at the same preferences and folder before Load, so what it returns
    // comes from disk and not from the window's memory.
    reloaded.SetPrefs(&mWindow->mPrefs);
    reloaded.SetFileFolder(GameDataFolder().c_str());
    ASSERT_TRUE(reloaded.Load());
    ASSERT_NE(reloaded.GetCurrentUser(), nullptr);
    const SLevelResult* saved = reloaded.GetCurrentUser()->FindLevelScore(0, 0);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->levelScore, stored->levelScore);

    GGameScene* result = FindScene("result");
    FWTextObject* found = dynamic_cast<FWTextObject*>(FindChildByStrId(result, IGString("digits_numbers"), 2));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->mText.Length(), 5) << "\"40/40\"";

    GButton* next = dynamic_cast<GButton*>(FindChildByStrId(result, IGString("continue"), 2));
    ASSERT_NE(next, nullptr);
    // Elements 12 and 13 are the translation of the button's matrix, its place on screen. Its own
    // position would not do for a tap, as it is relative to the parent.
    float x = next->mQuad.mMatrix[12], y = next->mQuad.mMatrix[13];
    Tap(x, y);
    ASSERT_TRUE(RunUntilScene("level_loader", 1.0f)) << "continue loads the next level";
    ASSERT_TRUE(RunUntilScene("search", 6.0f));
    EXPECT_EQ(FindScene("result"), nullptr);
    EXPECT_EQ(mWindow->GetLevelPacksData().GetCurrentPack()->currentLevel, 1);
}

TEST_F(Playthrough, ATimeOutRevealsTheMissedNumbersInOrder)
{
    Manifest manifest;
    ASSERT_TRUE(ReadManifest(ManifestPath(0, 1), &manifest));
    GSearchScene* scene = OpenLevel(1);
    ASSERT_NE(scene, nullptr);
    for (int i = 0; i < 3; ++i)
        TapNumber(scene, manifest.numbers[i]);
    Tap(1.0f, 1.0f); // a miss in a corner of the sky
    // The clock is shortened by hand instead of playing the level out; the 0.6 seconds that follow
    // run past its end.
    scene->mTimeLeft = 0.5f;
    Advance(0.6f);
    ASSERT_TRUE(scene->mFinished);
    Advance(2.3f); // the banner
    ASSERT_GT(scene->mRevealDelay, 0.0f);
    EXPECT_NE(scene->mSearchObjects[3]->mEffect, nullptr) << "the first missed number is number 4";
    // The index already names the next number to show: after entry 3, which is number 4, it stands
    // at 4.
    EXPECT_EQ(scene->mRevealIndex, 4);
    // Enough time for one more number to be revealed but not for two.
    Advance(2.0f);
    EXPECT_NE(scene->mSearchObjects[4]->mEffect, nullptr);
    EXPECT_EQ(scene->mRevealIndex, 5);
    Tap(500.0f, 300.0f); // skips the rest
    ASSERT_TRUE(RunUntilScene("result", 1.0f));
    const SLevelResult* stored = mWindow->mLocalScore.GetCurrentUser()->FindLevelScore(0, 1);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->digitsFound, 3);
    EXPECT_GE(stored->misses, 1);
    EXPECT_EQ(stored->secondsLeft, 0);
    EXPECT_EQ(stored->timeBonus, 0);
}

// Frames of a level as a player sees it, kept in the build folder ("screenshots/") for a look by
// eye; each must show a picture, not a blank screen.
TEST_F(Playthrough, ScreenshotsOfALevelItsPauseAndItsResult)
{
    Manifest manifest;
    ASSERT_TRUE(ReadManifest(ManifestPath(0, 2), &manifest));
    GSearchScene* scene = OpenLevel(2);
    ASSERT_NE(scene, nullptr);
    for (int i = 0; i < 3; ++i)
        TapNumber(scene, manifest.numbers[i]);
    // On a later run the folder exists and the call fails harmlessly; the pictures are then
    // written over.
    mkdir("screenshots", 0755);
    // The lambda returns nothing because ASSERT needs a void function.
    auto shoot = [&](const char* name)
    {
        std::vector<unsigned char> frame = ReadFrame();
        ASSERT_EQ(frame.size(), 1024u * 768u * 4u);
        long sum = 0, sumSquares = 0;
        // Every 97th pixel is looked at, about 8100 of 786432. As 97 does not divide the width of
        // 1024, the samples wander over the columns instead of following a few of them.
        for (size_t i = 0; i < frame.size(); i += 4 * 97)
        {
            int l = (frame[i] + frame[i + 1] + frame[i + 2]) / 3;
            sum += l;
            sumSquares += l * l;
        }
        long n = (long)(frame.size() / (4 * 97));
        // The standard deviation of the brightness: the root of the mean square less the squared
        // mean. A frame of one colour has no spread and fails the limit of 10.
        double deviation = sqrt((double)sumSquares / n - ((double)sum / n) * ((double)sum / n));
        EXPECT_GT(deviation, 10.0) << name << " looks blank";
        WriteFramePng(std::string("screenshots/") + name + ".png", frame);
    };
    shoot("level_start");
    DoubleClick(300.0f, 200.0f);
    Advance(0.4f);
    shoot("level_zoomed");
    mWindow->ShowPause();
    Step();
    ASSERT_NE(FindScene("pause"), nullptr);
    shoot("level_pause");
    // The pause is taken off first, so that the level's clock can run down.
    delete mWindow->DeleteSceneByName("pause");
    scene->mTimeLeft = 0.1f;
    // Time runs out here. One second later the banner is up, and after another 1.5 the reveal has
    // begun.
    Advance(0.3f);
    Advance(1.0f);
    shoot("level_times_up");
    Advance(1.5f);
    shoot("level_reveal");
    Tap(500.0f, 300.0f);
    ASSERT_TRUE(RunUntilScene("result", 1.0f));
    Advance(0.5f);
    shoot("level_result");
}

// Every generated level of every pack in the build: its scene loads with forty masked numbers,
// each number has a point of its paint that hits it and no other, a click off the numbers is a
// miss, and clicking all forty wins the level.
TEST_F(Playthrough, EveryGeneratedLevelCanBeWon)
{
    int levels = 0;
    // Six packs of ten levels are the most that is looked for; those not generated are skipped and
    // not counted.
    for (int pack = 0; pack < 6; ++pack)
    {
        for (int level = 0; level < 10; ++level)
        {
            Manifest manifest;
            if (!ReadManifest(ManifestPath(pack, level), &manifest))
                continue;
            ++levels;
            SCOPED_TRACE(ManifestPath(pack, level));
            // The scene is loaded but not pushed, so the window neither updates it nor passes it
            // input. The test calls OnTap itself and deletes the scene at the end.
            GGameScene* loaded = mWindow->LoadScene(manifest.scene.c_str());
            GSearchScene* scene = dynamic_cast<GSearchScene*>(loaded);
            ASSERT_NE(scene, nullptr);
            ASSERT_EQ(scene->mSearchObjects.Count(), 40);

            std::vector<std::pair<int, int>> aims;
            for (const Number& number : manifest.numbers)
            {
                int x = 0, y = 0;
                ASSERT_TRUE(AimAt(scene, number, &x, &y)) << "number " << number.number << " cannot be hit";
                // Every number is asked, not just the first that answers, so an overlap shows as
                // 2.
                int hits = 0;
                for (int i = 0; i < scene->mSearchObjects.Count(); ++i)
                    hits += scene->mSearchObjects[i]->HitTest(x, y) ? 1 : 0;
                EXPECT_EQ(hits, 1) << "number " << number.number << " overlaps another";
                GRect rect = {scene->mSearchRect[0], scene->mSearchRect[1], scene->mSearchRect[2],
                              scene->mSearchRect[3]};
                // Painted pixels are not enough: the point must also lie in the area where the
                // level accepts taps.
                EXPECT_TRUE(PointInRect(rect, (float)x, (float)y)) << "number " << number.number << " out of reach";
                aims.push_back({x, y});
            }
            // A point of the picture off every number: a miss.
            bool missed = false;
            // A coarse grid of 7 pixels finds a free spot quickly, and the flag ends both loops so
            // that exactly one miss is made.
            for (int y = 20; y < 640 && !missed; y += 7)
                for (int x = 20; x < 1000 && !missed; x += 7)
                    if (!HitNumber(scene, x, y))
                    {
                        scene->OnTap((float)x, (float)y);
                        missed = true;
                    }
            EXPECT_EQ(scene->mResult.misses, 1);
            // The aims were taken before any tap and still hold, as the picture has not moved
            // since.
            for (const auto& aim : aims)
                scene->OnTap((float)aim.first, (float)aim.second);
            EXPECT_EQ(scene->mResult.digitsFound, 40);
            EXPECT_TRUE(scene->mFinished) << "all found ends the level";
            delete scene;
        }
    }
    // Guards against a run that finds no manifests and would pass without testing a level.
    EXPECT_GE(levels, 10) << "at least the first pack is generated";
}
