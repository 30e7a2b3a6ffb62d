#pragma once

// Byte stream interface. The defaults do nothing, so an implementation overrides what it supports.
class IGStream
{
public:
    virtual ~IGStream();
    virtual void Close();
    // Returns the number of bytes read.
    virtual int Read(void* buffer, int n);
    // Returns the number of bytes written.
    virtual int Write(const void* buffer, int n);
    virtual int Tell();
    // Position counted from the start.
    virtual void Seek(int position);
    virtual int Size();

    // Bytes left after the position, or -1 when the stream cannot tell its size.
    // Loaders refuse lengths read from a file that pass its end.
    int BytesLeft();
};
