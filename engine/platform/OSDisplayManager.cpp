/*
 * Keeps a list of display modes filled through the installed host and answers lookups in it.
 * EnumerateModes has to run before the lookups can find anything, and a host must be installed
 * before it or ChangeMode is called.
 */
#include "engine/platform/OSDisplayManager.h"

#include "engine/platform/host/OSHost.h"

bool operator==(const OSDisplayMode& a, const OSDisplayMode& b)
{
    // The refresh rate counts too: 1920x1080 at 60 Hz and at 59 Hz are different modes.
    return a.mWidth == b.mWidth && a.mHeight == b.mHeight && a.mBitsPerPixel == b.mBitsPerPixel &&
           a.mFrequency == b.mFrequency;
}

OSDisplayManager::OSDisplayManager() : mDesktop(), mCurrent() {}

OSDisplayManager::~OSDisplayManager() {}

void OSDisplayManager::EnumerateModes()
{
    OSHost* host = OSGetHost();
    if (host->GetCurrentDisplayMode(&mCurrent))
        mDesktop = mCurrent;
    OSDisplayMode mode;
    for (int i = 0; host->EnumDisplayMode(i, &mode); i++)
        mModes.PushBack(mode);
}

bool OSDisplayManager::ChangeMode(OSDisplayMode mode)
{
    OSHost* host = OSGetHost();
    OSDisplayMode wanted = mCurrent;
    wanted.mWidth = mode.mWidth;
    wanted.mHeight = mode.mHeight;
    wanted.mBitsPerPixel = mode.mBitsPerPixel;
    wanted.mFrequency = mode.mFrequency;
    if (!host->ChangeDisplayMode(wanted))
        return false;
    // Read back from the host, so mCurrent holds what the host reports, not the request.
    host->GetCurrentDisplayMode(&mCurrent);
    return true;
}

bool OSDisplayManager::HasMode(OSDisplayMode mode)
{
    return FindMode(mode) < mModes.Count();
}

int OSDisplayManager::FindMode(OSDisplayMode mode)
{
    for (int i = 0; i < mModes.Count(); i++)
        if (mModes[i] == mode)
            return i;
    return mModes.Count();
}
