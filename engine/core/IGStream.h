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
    int BytesLeft();
    // The most bytes a loader may ask for in one length-prefixed field: the bytes left, or
    // kUnknownSizeLimit when the stream cannot tell. Lengths read from files are checked against it.
    int ReadLimit();
    static const int kUnknownSizeLimit = 1 << 24;
};
