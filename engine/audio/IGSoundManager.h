#pragma once

// Sound categories; each has its own volume that scales every sound of it.
enum
{
    kSoundCategoryMusic = 0,
    kSoundCategorySounds = 1,
    kSoundCategoryCount = 2
};

// The game's only way to make sound: plays sounds of the sound list by id and controls them by handle.
// Handles grow from 0 and are never reused; -1 means no sound was started.
class IGSoundManager
{
public:
    virtual ~IGSoundManager() {}

    // Reference-counted loading of an effect's sample; music and unknown ids do nothing.
    virtual void LoadSound(int id) = 0;
    virtual void UnloadSound(int id) = 0;

    virtual int GetSoundCount() = 0;
    virtual int GetSoundIdAt(int index) = 0;

    // Starts the sound with that id; a new music stream ends the one playing. fade > 0 fades in over fade units.
    virtual int playSound(int id, bool loop, int fade) = 0;
    // fade <= 0 stops and removes at once; otherwise fades out over fade units, then removes.
    virtual void StopSound(int handle, int fade) = 0;
    virtual void SetVolume(int handle, float volume) = 0;
    virtual bool IsPlaying(int handle) = 0;
    virtual void Pause(int handle, bool pause) = 0;
    virtual bool IsPaused(int handle) = 0;
    virtual bool Exists(int handle) = 0;

    // elapsed in the same unit as fade durations; every 1000 units finished sounds are removed.
    virtual void Update(int elapsed) = 0;

    // category 0 music, 1 sounds; volume 0.0 .. 1.0.
    virtual void SetCategoryVolume(int category, float volume) = 0;
    virtual float GetCategoryVolume(int category) = 0;
};
