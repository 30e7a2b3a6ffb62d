#pragma once

#include <string>
#include <vector>

#include "engine/audio/IGSoundManager.h"

class IGTexture;
class IGTextureManager;

// Files of the object tests: "test-objects/<suite>.<test>.<name>" in the working folder (the build folder).
std::string ObjectsTestPath(const std::string& name);

// An RGBA8888 PNG of width x height whose pixel (x, y) has alpha alphaAt[y * width + x] (colour grey).
bool WriteAlphaPng(const std::string& path, int width, int height, const std::vector<unsigned char>& alphaAt);

// A texture list naming one image; extra holds further attributes of its "texture" element
// (type_load, pixel_format, ...); frames are "x,y,w,h,px,py" each.
std::string WriteTextureList(const std::string& name, const std::string& image, int atlasId, int width, int height,
                             const std::string& extra, const std::vector<std::string>& frames);

// Records the ids it is asked to play; plays nothing.
class FakeSoundManager : public IGSoundManager
{
public:
    void LoadSound(int) override {}
    void UnloadSound(int) override {}
    int GetSoundCount() override { return 0; }
    int GetSoundIdAt(int) override { return -1; }
    int playSound(int id, bool, int) override
    {
        mPlayed.push_back(id);
        return (int)mPlayed.size() - 1;
    }
    void StopSound(int, int) override {}
    void SetVolume(int, float) override {}
    bool IsPlaying(int) override { return false; }
    void Pause(int, bool) override {}
    bool IsPaused(int) override { return false; }
    bool Exists(int) override { return false; }
    void Update(int) override {}
    void SetCategoryVolume(int, float) override {}
    float GetCategoryVolume(int) override { return 1.0f; }

    std::vector<int> mPlayed;
};
