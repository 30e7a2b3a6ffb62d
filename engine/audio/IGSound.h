#pragma once

// One started sound, created, driven and deleted only by the sound manager under its lock.
class IGSound
{
public:
    virtual ~IGSound() {}

    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Pause(bool pause) = 0;
    virtual bool IsPaused() = 0;
    virtual bool IsLooped() = 0;
    virtual bool IsPlaying() = 0;
    // volume 0.0 .. 1.0; the library gets (int)(volume * category volume * 100).
    virtual void SetVolume(float volume) = 0;
    virtual float GetVolume() = 0;
    virtual int GetCategory() = 0;
    virtual void SetCategoryVolume(float volume) = 0;
    virtual int GetHandle() = 0;
    virtual int GetSoundId() = 0;
};
