/*
 * Reads the sound list from JSON, then plays its entries by id and hands out a handle for each
 * playing sound. mSounds owns the list entries and their samples, mPlaying owns the live sounds,
 * and mFades points at sounds in mPlaying, so a sound's fades must go before the sound. Update has
 * to be called regularly, since it drives the fades and removes ended sounds. The public calls
 * take the recursive mLock, which lets them call one another while holding it.
 */
#include "engine/audio/OSSoundManager.h"

#include <cJSON.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "engine/audio/OSSound.h"
#include "engine/audio/OSSoundInfo.h"
#include "engine/audio/OSSoundSample.h"
#include "engine/audio/OSSoundStream.h"
#include "engine/audio/SoundLib.h"
#include "engine/core/IGString.h"
#include "engine/core/OSFiles.h"
#include "engine/core/OSLog.h"
#include "engine/core/OSMessageBox.h"

namespace
{
const char* kSoundListPath = "assets/audio/audio.json";
const char* kAlert = "Alert";
// Counted in the same unit as the elapsed time given to Update.
const int kCleanupPeriod = 1000;

typedef std::lock_guard<std::recursive_mutex> Guard;

void Alert(const char* text)
{
    OSMessageBox(text, kAlert, OS_MB_OK);
}

// The leading decimal digits with an optional sign; 0 without digits.
int ParseSoundId(const char* name)
{
    if (!name)
        return 0;
    long value = strtol(name, nullptr, 10);
    // Where long has 64 bits the number may not fit an int, so 3000000000 becomes 2147483647.
    // Where it has 32 bits, strtol has already limited it.
    if (value > 0x7FFFFFFFL)
        return 0x7FFFFFFF;
    if (value < -0x7FFFFFFFL - 1)
        return -0x7FFFFFFF - 1;
    return (int)value;
}
} // namespace

IGSoundManager* OSSoundManager::Create()
{
    return new OSSoundManager();
}

OSSoundManager::OSSoundManager() : mNextHandle(0), mCleanupClock(0), mEngineKey(nullptr)
{
    Guard guard(mLock);
    mCategoryVolumes[kSoundCategoryMusic] = 1.0f;
    mCategoryVolumes[kSoundCategorySounds] = 1.0f;
    LoadJSON();
    // The byte is allocated for its address, which serves as this manager's key to the sound
    // library. If Init fails the key goes back to null, and a null mEngineKey is how playSound
    // knows there is no engine.
    mEngineKey = new u8(0);
    if (SoundLibInit(mEngineKey) < 0)
    {
        delete mEngineKey;
        mEngineKey = nullptr;
        Alert("Sound card is disabled or not available");
    }
}

OSSoundManager::~OSSoundManager()
{
    {
        Guard guard(mLock);
        // Sounds go first: their destructors still use the engine key and channels that play the
        // samples released below.
        for (int i = 0; i < mPlaying.Count(); i++)
            delete mPlaying[i];
        mPlaying.Clear();
        mFades.Clear();
        // Samples loaded while there was no engine are released too.
        for (int i = 0; i < mSounds.Count(); i++)
        {
            OSSoundInfo* info = mSounds[i];
            // Reference counts are ignored here, as no sound that could hold a reference is left.
            if (info->mSample)
            {
                info->mSample->Release();
                delete info->mSample;
            }
            delete info;
        }
        mSounds.Clear();
        if (mEngineKey)
        {
            SoundLibFree(mEngineKey);
            delete mEngineKey;
            mEngineKey = nullptr;
        }
    }
    // The lock itself goes with the object, after it has been released above.
}

void OSSoundManager::LoadJSON()
{
    OSLog("OSSoundManager::LoadJSON");
    OSLog("%s", kSoundListPath);
    char* text = OSReadTextFile(kSoundListPath);
    if (!text)
    {
        OSLog("cannot load json file [%s]", kSoundListPath);
        Alert("Cannot load sound json file");
        return;
    }
    cJSON* root = cJSON_Parse(text);
    delete[] text;
    if (!root)
    {
        OSLog("root NOT found");
        Alert("Cannot parse sound json file");
        return;
    }
    char message[1024];
    // The root holds the groups "music" and "sounds", each mapping an id to a file name; other
    // groups are skipped. A member "12" with the value "click.wav" under "sounds" becomes entry 12
    // of type kTypeSample.
    for (cJSON* group = root->child; group; group = group->next)
    {
        if (!group->string)
            continue;
        const bool music = strcmp(group->string, "music") == 0;
        if (!music && strcmp(group->string, "sounds") != 0)
            continue;
        for (cJSON* member = group->child; member; member = member->next)
        {
            // A bad element is reported and skipped, and the rest of the list still loads.
            if (!cJSON_IsString(member) || !member->valuestring)
            {
                char* printed = cJSON_PrintUnformatted(member);
                const char* shown = printed ? printed : "";
                OSLog("%s", shown);
                snprintf(message, sizeof(message), "Error: invalid json element [%s]", shown);
                Alert(message);
                // The printed text was allocated by cJSON and must go back through its own free
                // function.
                if (printed)
                    cJSON_free(printed);
                continue;
            }
            OSSoundInfo* info = new OSSoundInfo();
            info->mSoundId = ParseSoundId(member->string);
            info->mFileName = IGString(member->valuestring);
            info->mCategory = music ? kSoundCategoryMusic : kSoundCategorySounds;
            info->mType = OSSoundInfo::kTypeInvalid;
            IGVector<IGString, 16> pieces = info->mFileName.Split('.');
            if (pieces.Count() >= 2)
            {
                // Only the last piece decides: "door.open.wav" is checked as "wav". A name without
                // a dot gives a single piece and keeps kTypeInvalid.
                const IGString& extension = pieces[pieces.Count() - 1];
                if (music)
                {
                    if (extension == IGString("mp3"))
                        info->mType = OSSoundInfo::kTypeStream;
                    else
                    {
                        snprintf(message, sizeof(message),
                                 "Error: invalid music file [%s] extension %s \n(Valid value is mp3)",
                                 info->mFileName.CStr(), extension.CStr());
                        Alert(message);
                    }
                }
                else
                {
                    if (extension == IGString("wav") || extension == IGString("ogg"))
                        info->mType = OSSoundInfo::kTypeSample;
                    else
                    {
                        snprintf(message, sizeof(message),
                                 "Error: invalid sound file [%s] extension %s \n (Valid value is wav and ogg)",
                                 info->mFileName.CStr(), extension.CStr());
                        Alert(message);
                    }
                }
            }
            // Entries of invalid type are listed as well, so they count in GetSoundCount, but
            // playSound answers -1 for them.
            mSounds.PushBack(info);
        }
    }
    cJSON_Delete(root);
}

OSSoundInfo* OSSoundManager::FindInfo(int id)
{
    // With duplicate ids the entry listed first wins.
    for (int i = 0; i < mSounds.Count(); i++)
        if (mSounds[i]->mSoundId == id)
            return mSounds[i];
    return nullptr;
}

IGSound* OSSoundManager::FindSound(int handle)
{
    for (int i = 0; i < mPlaying.Count(); i++)
        if (mPlaying[i]->GetHandle() == handle)
            return mPlaying[i];
    return nullptr;
}

void OSSoundManager::LoadSound(int id)
{
    Guard guard(mLock);
    OSSoundInfo* info = FindInfo(id);
    if (!info || info->mType != OSSoundInfo::kTypeSample)
        return;
    // The first load creates the sample with one reference and later loads only add to the count,
    // so each LoadSound needs its own UnloadSound. Streams never get this far; they are opened
    // from their file name when played.
    if (!info->mSample)
    {
        info->mSample = new OSSoundSample(info->mFileName, mEngineKey);
        info->mRefCount = 1;
    }
    else
        info->mRefCount++;
}

void OSSoundManager::UnloadSound(int id)
{
    Guard guard(mLock);
    OSSoundInfo* info = FindInfo(id);
    if (!info || info->mType != OSSoundInfo::kTypeSample)
        return;
    // After two loads the first unload takes the count from 2 to 1 and keeps the sample; the
    // second releases it. An unload with nothing loaded falls through and leaves the count at 0.
    if (info->mRefCount > 1)
    {
        info->mRefCount--;
        return;
    }
    if (info->mSample)
    {
        info->mSample->Release();
        delete info->mSample;
        info->mSample = nullptr;
    }
    info->mRefCount = 0;
}

int OSSoundManager::GetSoundCount()
{
    Guard guard(mLock);
    return mSounds.Count();
}

int OSSoundManager::GetSoundIdAt(int index)
{
    Guard guard(mLock);
    assert(index >= 0 && index < mSounds.Count());
    return mSounds[index]->mSoundId;
}

int OSSoundManager::playSound(int id, bool loop, int fade)
{
    Guard guard(mLock);
    // Takes the reference that the new sound will hold; RemoveAt gives it back when the sound
    // goes. For streams and unknown ids this does nothing.
    LoadSound(id);
    OSSoundInfo* info = FindInfo(id);
    if (!info)
        return -1;
    IGSound* sound = nullptr;
    if (info->mType == OSSoundInfo::kTypeSample)
    {
        if (!mEngineKey)
        {
            // Nothing will hold the reference just taken.
            UnloadSound(id);
            return -1;
        }
        // A sample that failed to load still yields a sound and a handle. That sound reports that
        // it is not playing, so the next cleanup in Update removes it.
        sound = new OSSound(loop, mEngineKey, mNextHandle, id, info->mSample, info->mCategory);
    }
    else if (info->mType == OSSoundInfo::kTypeStream)
    {
        if (!mEngineKey)
            return -1;
        sound = new OSSoundStream(info->mCategory, mNextHandle, mEngineKey, id, info->mFileName, loop);
        // A new stream ends those already playing, so music replaces music. The new one is not in
        // mPlaying yet and cannot be caught by this loop.
        for (int i = mPlaying.Count() - 1; i >= 0; i--)
        {
            if (dynamic_cast<OSSoundStream*>(mPlaying[i]) && mPlaying[i]->IsPlaying())
                RemoveAt(i);
        }
    }
    else
        return -1;

    mPlaying.PushBack(sound);
    // Volumes go to the channel before it is heard, so a muted category never sounds.
    int category = info->mCategory == kSoundCategoryMusic ? kSoundCategoryMusic : kSoundCategorySounds;
    sound->SetCategoryVolume(mCategoryVolumes[category]);
    if (fade > 0)
    {
        // The target volume is read before the sound is silenced below; in the other order the
        // fade would rise to 0.
        FadeSoundInfo fadeIn = {0, fade, sound, sound->GetVolume(), 0, mNextHandle};
        mFades.PushBack(fadeIn);
        sound->SetVolume(0.0f);
    }
    sound->Play();
    // The handle is used up only here, so calls that returned -1 leave no gap in the numbering.
    return mNextHandle++;
}

void OSSoundManager::DropFades(int handle)
{
    for (int i = mFades.Count() - 1; i >= 0; i--)
        if (mFades[i].mHandle == handle)
            mFades.Remove(i);
}

void OSSoundManager::RemoveAt(int index)
{
    IGSound* sound = mPlaying[index];
    // The id is read while the sound exists. The sound is deleted before UnloadSound, because
    // dropping the last reference releases the sample its channel plays.
    int id = sound->GetSoundId();
    DropFades(sound->GetHandle());
    mPlaying.Remove(index);
    delete sound;
    UnloadSound(id);
}

void OSSoundManager::StopAndRemove(int handle)
{
    DropFades(handle);
    for (int i = 0; i < mPlaying.Count(); i++)
    {
        // The handle is turned into an index because RemoveAt works by position; an unknown handle
        // removes nothing.
        if (mPlaying[i]->GetHandle() == handle)
        {
            RemoveAt(i);
            return;
        }
    }
}

void OSSoundManager::StopSound(int handle, int fade)
{
    Guard guard(mLock);
    if (fade <= 0)
    {
        StopAndRemove(handle);
        return;
    }
    IGSound* sound = FindSound(handle);
    if (!sound)
        return;
    // A running fade is replaced, and the fade-out starts from the volume reached so far. Stopping
    // a fade-in at 0.5 fades from 0.5 to 0, without a jump to full volume. Until it ends, the
    // sound stays listed and its handle works.
    DropFades(handle);
    FadeSoundInfo fadeOut = {0, fade, sound, sound->GetVolume(), 1, handle};
    mFades.PushBack(fadeOut);
}

void OSSoundManager::SetVolume(int handle, float volume)
{
    Guard guard(mLock);
    IGSound* sound = FindSound(handle);
    if (sound)
        sound->SetVolume(volume);
}

bool OSSoundManager::IsPlaying(int handle)
{
    Guard guard(mLock);
    IGSound* sound = FindSound(handle);
    return sound && sound->IsPlaying();
}

void OSSoundManager::Pause(int handle, bool pause)
{
    Guard guard(mLock);
    IGSound* sound = FindSound(handle);
    if (sound)
        sound->Pause(pause);
}

bool OSSoundManager::IsPaused(int handle)
{
    Guard guard(mLock);
    IGSound* sound = FindSound(handle);
    return sound && sound->IsPaused();
}

bool OSSoundManager::Exists(int handle)
{
    Guard guard(mLock);
    return FindSound(handle) != nullptr;
}

void OSSoundManager::Update(int elapsed)
{
    Guard guard(mLock);
    mCleanupClock += elapsed;
    if (mCleanupClock >= kCleanupPeriod)
    {
        mCleanupClock = 0;
        // Cleanup runs before the fades and RemoveAt drops the fades of each removed sound, so the
        // loop below meets no pointer to a deleted one.
        for (int i = mPlaying.Count() - 1; i >= 0; i--)
        {
            if (!mPlaying[i]->IsPlaying())
                RemoveAt(i);
        }
    }
    for (int i = mFades.Count() - 1; i >= 0; i--)
    {
        // Ending a fade-out drops every fade of that handle, so the list may have shrunk by more
        // than one entry since the last pass.
        if (i >= mFades.Count())
            continue;
        FadeSoundInfo& fade = mFades[i];
        fade.mElapsed += elapsed;
        if (fade.mElapsed >= fade.mDuration)
        {
            // Both branches take this entry out of mFades, so the reference must not be used
            // afterwards; hence the continue.
            if (fade.mFadeOut)
                StopAndRemove(fade.mHandle);
            else
            {
                fade.mSound->SetVolume(fade.mTargetVolume);
                mFades.Remove(i);
            }
            continue;
        }
        // With a duration of 400 and 100 elapsed, t is 0.25: a fade-in to 0.8 is then at 0.2, and
        // a fade-out from 0.8 at 0.6.
        float t = (float)fade.mElapsed / (float)fade.mDuration;
        if (t < 0.0f)
            t = 0.0f;
        if (t > 1.0f)
            t = 1.0f;
        if (fade.mFadeOut)
            t = 1.0f - t;
        fade.mSound->SetVolume(fade.mTargetVolume * t);
    }
}

void OSSoundManager::SetCategoryVolume(int category, float volume)
{
    Guard guard(mLock);
    // The category is used as an array index, so only the two known values may pass.
    if (category != kSoundCategoryMusic && category != kSoundCategorySounds)
        return;
    // Stored for sounds started later, then applied to those already playing.
    mCategoryVolumes[category] = volume;
    for (int i = 0; i < mPlaying.Count(); i++)
        if (mPlaying[i]->GetCategory() == category)
            mPlaying[i]->SetCategoryVolume(volume);
}

float OSSoundManager::GetCategoryVolume(int category)
{
    Guard guard(mLock);
    if (category != kSoundCategoryMusic && category != kSoundCategorySounds)
        return 0.0f;
    return mCategoryVolumes[category];
}
