#pragma once

#include <string>

#include "GameFixture.h"
#include "ObjectsTestSupport.h"

class GSearchScene;

// A game past its preload with a small level of three numbers of its own: square 10 x 10 masks
// on a picture at (512, 384) drawn at half size, so number 1 sits at (412, 384), 2 at (512, 384)
// and 3 at (612, 384). The scene's sounds go to mSounds; the rules are set to small numbers.
class PlayFixture : public GameFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads and pushes the level; `extra` goes into the scene's "objects" (banners and so on),
    // `params` replaces the default parameters.
    GSearchScene* PushLevel(const std::string& extra = "", const std::string& params = "");
    // A current player "ANNA" and one pack (id 0) of `levels` levels, current level `current`.
    void AddPlayerAndPack(int levels = 10, int current = 0);
    // The mask list of the test's numbers.
    std::string MaskListPath() const { return mMaskList; }

    // When set, the picture holds these objects in place of the three numbers.
    const char* mPicture = nullptr;
    std::string mMaskList;
    FakeSoundManager mSounds;
    GSearchScene* mScene = nullptr;
};
