#pragma once

#include <cstdio>

#include "engine/core/IGStream.h"

enum OSFileMode
{
    kFileModeReadWriteCreate = 0, // "wb+"
    kFileModeRead = 1,            // "rb"
    kFileModeWrite = 2,           // "wb"
    kFileModeReadWrite = 3        // "rb+"
};

// IGStream over a buffered file handle; the destructor closes a file still open.
// Read/Write/Tell/Seek/Size need an open file: check Open first.
class OSFileStream : public IGStream
{
public:
    FILE* mFile;

    OSFileStream();
    ~OSFileStream() override;

    // Closes an open file first; a mode outside 0..3 opens nothing. True when a file is open.
    bool Open(const char* path, int mode);
    bool IsOpen() const { return mFile != nullptr; }

    void Close() override;
    int Read(void* buffer, int n) override;
    int Write(const void* buffer, int n) override;
    int Tell() override;
    void Seek(int position) override;
    // Leaves the position where it was.
    int Size() override;

private:
    OSFileStream(const OSFileStream&) = delete;
    OSFileStream& operator=(const OSFileStream&) = delete;
};
