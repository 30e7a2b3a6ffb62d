#pragma once

#include "engine/core/IGTypes.h"

class IGString;

// Little-endian byte buffer through which player files and the player-list record are built and parsed.
// The stream owns its buffer. Misuse is logged and remembered in Failed(); a read past the end moves no
// byte and a typed read then yields 0.
class GMemoryStream
{
public:
    enum
    {
        kModeNone = 0,
        kModeRead = 1,
        kModeWrite = 2
    };
    static const int kWriteSize = 0x80000;

    GMemoryStream();
    ~GMemoryStream();
    GMemoryStream(const GMemoryStream&) = delete;
    GMemoryStream& operator=(const GMemoryStream&) = delete;

    // Copies size bytes; the stream's size is exactly what was given.
    bool InitRead(const void* data, int size);
    bool InitWrite(int size = kWriteSize);
    void Free();

    bool Read(void* dst, int n);
    bool Write(const void* src, int n);

    s32 ReadInt();
    u32 ReadUInt();
    float ReadFloat();
    u8 ReadByte();
    bool ReadString(IGString& out);

    bool WriteInt(s32 value);
    bool WriteUInt(u32 value);
    bool WriteFloat(float value);
    bool WriteByte(u8 value);
    bool WriteString(const IGString& s);

    int BytesLeft() const { return mBuffSize > mPos ? mBuffSize - mPos : 0; }
    bool AtEnd() const { return mPos == mBuffSize; }
    bool Failed() const { return mFailed; }

    u8* mBuffer;
    s32 mPos;
    s32 mBuffSize;
    s32 mMode;
    bool mFailed;

private:
    bool Check(int mode, s64 n);
};
