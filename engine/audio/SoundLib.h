#pragma once

#include "engine/audio/IGSoundLibrary.h"

// The sound library calls the sounds and the sound manager make; each goes to the current library.
int SoundLibInit(void* engine);
void SoundLibFree(void* engine);
int SoundLibSampleLoadFile(const char* path, int inMemory);
void SoundLibSampleUnload(int sample);
int SoundLibSampleStart(void* engine, int sample, int loop);
void SoundLibChannelPlay(int channel, void* engine);
void SoundLibChannelPause(int channel, void* engine, int pause);
void SoundLibChannelStop(int channel, void* engine);
int SoundLibChannelGetStatus(int channel, void* engine);
void SoundLibChannelSetVolume(int channel, void* engine, int volume);
void SoundLibSampleStopChannels(void* engine, int sample);

// The library the calls reach: by default one mixer over the SDL audio device. Null restores it.
void SoundLibSetLibrary(IGSoundLibrary* library);
IGSoundLibrary* SoundLibGetLibrary();
