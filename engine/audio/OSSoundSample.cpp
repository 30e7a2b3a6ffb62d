/*
 * Loads one effect file into the sound library's memory and gives it back on Release, with mFailed
 * telling whether there is a library sample to unload.
 */
#include "engine/audio/OSSoundSample.h"

#include "engine/audio/SoundLib.h"

OSSoundSample::OSSoundSample(const IGString& fileName, void* engineKey)
    : mSample(kFailedSample), mFileName(fileName), mFailed(1), mEngineKey(engineKey)
{
    if (mFileName.IsEmpty())
        return;
    int sample = SoundLibSampleLoadFile(mFileName.CStr(), 1);
    if (sample > 0)
    {
        mSample = sample;
        mFailed = 0;
    }
}

void OSSoundSample::Release()
{
    if (!mFailed)
        SoundLibSampleUnload(mSample);
    // Marked failed after the unload, so a second call skips the library.
    mFailed = 1;
    mSample = kFailedSample;
    mFileName = IGString();
}
