/*
 * Keeps a growable byte array with one position shared by reads and writes. The position stays
 * between 0 and mSize, and mSize never exceeds mCapacity.
 */
#include "engine/render/IGBufferStream.h"

#include <stdlib.h>
#include <string.h>

IGBufferStream::IGBufferStream() : mData(nullptr), mSize(0), mCapacity(0), mPosition(0) {}

IGBufferStream::IGBufferStream(const void* data, int size) : IGBufferStream()
{
    if (data && size > 0)
    {
        mData = (u8*)malloc((size_t)size);
        if (mData)
        {
            memcpy(mData, data, (size_t)size);
            mSize = mCapacity = size;
        }
    }
}

IGBufferStream::~IGBufferStream()
{
    free(mData);
}

// The bytes stay readable after Close; the destructor frees them.
void IGBufferStream::Close() {}

int IGBufferStream::Read(void* buffer, int size)
{
    if (size <= 0 || mPosition >= mSize)
        return 0;
    int n = mSize - mPosition < size ? mSize - mPosition : size;
    memcpy(buffer, mData + mPosition, (size_t)n);
    mPosition += n;
    return n;
}

int IGBufferStream::Write(const void* buffer, int size)
{
    if (size <= 0)
        return 0;
    // Added in 64 bits, because the sum of two ints could overflow before the test.
    if ((s64)mPosition + size > 0x7FFFFFFF)
        return 0;
    int end = mPosition + size;
    if (end > mCapacity)
    {
        // Doubling keeps repeated small writes cheap: a first write of 300 bytes goes from 256 to
        // 512.
        s64 capacity = mCapacity < 256 ? 256 : (s64)mCapacity * 2;
        while (capacity < end)
            capacity *= 2;
        if (capacity > 0x7FFFFFFF)
            capacity = 0x7FFFFFFF;
        u8* grown = (u8*)realloc(mData, (size_t)capacity);
        // A failed realloc leaves the old block valid, so contents and position are unchanged.
        if (!grown)
            return 0;
        mData = grown;
        mCapacity = (int)capacity;
    }
    memcpy(mData + mPosition, buffer, (size_t)size);
    mPosition = end;
    if (end > mSize)
        mSize = end;
    return size;
}

int IGBufferStream::Tell()
{
    return mPosition;
}

void IGBufferStream::Seek(int position)
{
    // Stopping at mSize means a later Write cannot leave a gap of unset bytes.
    mPosition = position < 0 ? 0 : (position > mSize ? mSize : position);
}

int IGBufferStream::Size()
{
    return mSize;
}
