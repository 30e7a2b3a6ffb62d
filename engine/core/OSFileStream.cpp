/*
 * Puts the stream interface over a stdio handle, so Read and Write return the bytes actually
 * moved, which can be fewer than asked. Open must succeed before any transfer or positioning:
 * those calls assert a handle and, with asserts compiled out, return 0 or do nothing.
 */
#include "engine/core/OSFileStream.h"

#include <cassert>

// Indexed by OSFileMode, so the order must match the enum. Modes 0 and 2 empty an existing file; 1
// and 3 fail without one.
static const char* const kModeStrings[] = {"wb+", "rb", "wb", "rb+"};

OSFileStream::OSFileStream() : mFile(nullptr) {}

OSFileStream::~OSFileStream()
{
    Close();
}

bool OSFileStream::Open(const char* path, int mode)
{
    Close();
    if (!path || mode < 0 || mode > 3)
        return false;
    mFile = fopen(path, kModeStrings[mode]);
    return mFile != nullptr;
}

void OSFileStream::Close()
{
    if (mFile)
    {
        fclose(mFile);
        mFile = nullptr;
    }
}

int OSFileStream::Read(void* buffer, int n)
{
    assert(mFile);
    if (!mFile || n <= 0)
        return 0;
    return static_cast<int>(fread(buffer, 1, static_cast<size_t>(n), mFile));
}

int OSFileStream::Write(const void* buffer, int n)
{
    assert(mFile);
    if (!mFile || n <= 0)
        return 0;
    return static_cast<int>(fwrite(buffer, 1, static_cast<size_t>(n), mFile));
}

int OSFileStream::Tell()
{
    assert(mFile);
    return mFile ? static_cast<int>(ftell(mFile)) : 0;
}

void OSFileStream::Seek(int position)
{
    assert(mFile);
    if (mFile)
        fseek(mFile, position, SEEK_SET);
}

int OSFileStream::Size()
{
    assert(mFile);
    if (!mFile)
        return 0;
    long position = ftell(mFile);
    fseek(mFile, 0, SEEK_END);
    long size = ftell(mFile);
    fseek(mFile, position, SEEK_SET);
    return static_cast<int>(size);
}
