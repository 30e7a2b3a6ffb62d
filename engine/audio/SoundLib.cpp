/*
 * Passes plain function calls on to one current IGSoundLibrary object. Each call asks Current for
 * it, which fetches the default library on first use and remembers it. SoundLibSetLibrary swaps
 * the object, and the next call already goes to the new one.
 */
#include "engine/audio/SoundLib.h"

#include "engine/audio/OSSoundLibrary.h"

namespace
{
// Null until the first call or SoundLibSetLibrary; not owned, as nothing here deletes it.
IGSoundLibrary* gLibrary = nullptr;

IGSoundLibrary* Current()
{
    if (!gLibrary)
        gLibrary = OSSoundLibrary::GetDefault();
    return gLibrary;
}
} // namespace

int SoundLibInit(void* engine)
{
    return Current()->Init(engine);
}
void SoundLibFree(void* engine)
{
    Current()->Free(engine);
}
int SoundLibSampleLoadFile(const char* path, int inMemory)
{
    return Current()->SampleLoadFile(path, inMemory);
}
void SoundLibSampleUnload(int sample)
{
    Current()->SampleUnload(sample);
}
int SoundLibSampleStart(void* engine, int sample, int loop)
{
    return Current()->SampleStart(engine, sample, loop);
}
void SoundLibChannelPlay(int channel, void* engine)
{
    Current()->ChannelPlay(channel, engine);
}
void SoundLibChannelPause(int channel, void* engine, int pause)
{
    Current()->ChannelPause(channel, engine, pause);
}
void SoundLibChannelStop(int channel, void* engine)
{
    Current()->ChannelStop(channel, engine);
}
int SoundLibChannelGetStatus(int channel, void* engine)
{
    return Current()->ChannelGetStatus(channel, engine);
}
void SoundLibChannelSetVolume(int channel, void* engine, int volume)
{
    Current()->ChannelSetVolume(channel, engine, volume);
}
void SoundLibSampleStopChannels(void* engine, int sample)
{
    Current()->SampleStopChannels(engine, sample);
}

void SoundLibSetLibrary(IGSoundLibrary* library)
{
    // Only the pointer changes. Samples and channels obtained from the earlier library are not
    // carried over, so their numbers mean nothing to the new one.
    gLibrary = library;
}
IGSoundLibrary* SoundLibGetLibrary()
{
    return Current();
}
