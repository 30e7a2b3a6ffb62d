#pragma once
#include "engine/core/IGStream.h"
#include "engine/core/IGTypes.h"

// A byte stream over memory: reads are bounded by the bytes held, writes grow the buffer.
class IGBufferStream : public IGStream
{
public:
    IGBufferStream();
    // Reads from a copy of data.
    IGBufferStream(const void* data, int size);
    ~IGBufferStream() override;

    void Close() override;
    int Read(void* buffer, int size) override;
    int Write(const void* buffer, int size) override;
    int Tell() override;
    void Seek(int position) override;
    int Size() override;

    const u8* GetData() const { return mData; }

private:
    IGBufferStream(const IGBufferStream&);
    IGBufferStream& operator=(const IGBufferStream&);

    u8* mData;
    int mSize;
    int mCapacity;
    int mPosition;
};
