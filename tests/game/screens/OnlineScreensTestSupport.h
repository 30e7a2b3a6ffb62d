#pragma once

#include <string>
#include <vector>

#include "GameFixture.h"

class GGameScene;
class GWindow;

// The game started and its loading finished (fonts and sheets in place), with a catalogue of
// named packs put in by the test and players seeded with pack totals.
class OnlineScreenFixture : public GameFixture
{
protected:
    void SetUp() override;

    // Packs with these ids, named "Pack <id>"; the first becomes the current pack.
    void SetPacks(const std::vector<int>& ids);
    // A player with one level of that score in the pack (no entry for a score of 0).
    void AddPlayer(const char* name, int packId, int score);
    // A plain scene of that name pushed on the stack, standing in for a screen of another part.
    void PushStandIn(const char* name);
    // Saves a frame as test_screenshots/<name>.png in the working folder.
    void Screenshot(const char* name);
};

// The main menu alone on the stack (splash already seen), and the centre of one of its objects.
GGameScene* ShowMainMenuOnly(GameFixture& fixture, GWindow* window);
bool ObjectCentre(GGameScene* scene, const char* name, float* x, float* y);
