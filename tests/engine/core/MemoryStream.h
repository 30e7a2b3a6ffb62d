/*
 * Keeps a stream in memory for tests, with one position shared by reading, writing and seeking, so
 * a test must seek back to 0 before it reads what it wrote.
 */
#pragma once

#include <cstring>
#include <vector>

#include "engine/core/IGStream.h"
#include "engine/core/IGTypes.h"

// Test stream over a byte vector: reads stop at the end, writes append at the position.
class MemoryStream : public IGStream
{
public:
    std::vector<u8> mBytes;
    int mPosition = 0;
    // Makes Size unknown, as a stream that cannot tell its size.
    bool mHideSize = false;

    MemoryStream() {}
    explicit MemoryStream(const std::vector<u8>& bytes) : mBytes(bytes) {}
    MemoryStream(const void* data, int size) : mBytes(static_cast<const u8*>(data), static_cast<const u8*>(data) + size)
    {
    }

    int Read(void* buffer, int n) override
    {
        int left = static_cast<int>(mBytes.size()) - mPosition;
        if (n > left)
            n = left;
        // Also covers a position past the end: with 4 bytes and position 6, left is -2 and nothing
        // is copied.
        if (n <= 0)
            return 0;
        memcpy(buffer, mBytes.data() + mPosition, static_cast<size_t>(n));
        mPosition += n;
        return n;
    }
    int Write(const void* buffer, int n) override
    {
        if (n <= 0)
            return 0;
        // Grows just by what is missing: 2 bytes written at position 3 of 4 overwrite one and add
        // one.
        if (mBytes.size() < static_cast<size_t>(mPosition + n))
            mBytes.resize(static_cast<size_t>(mPosition + n));
        memcpy(mBytes.data() + mPosition, buffer, static_cast<size_t>(n));
        mPosition += n;
        return n;
    }
    int Tell() override { return mPosition; }
    void Seek(int position) override { mPosition = position; }
    int Size() override { return mHideSize ? 0 : static_cast<int>(mBytes.size()); }
};

// Takes a count because the text may hold zero bytes.
inline std::vector<u8> Bytes(const char* text, int n)
{
    return std::vector<u8>(text, text + n);
}
