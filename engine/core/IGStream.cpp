/*
 * Supplies the do-nothing stream defaults and derives the read limits from Size and Tell.
 */
#include "engine/core/IGStream.h"

IGStream::~IGStream() {}

void IGStream::Close() {}

int IGStream::Read(void* buffer, int n)
{
    (void)buffer;
    (void)n;
    return 0;
}

int IGStream::Write(const void* buffer, int n)
{
    (void)buffer;
    (void)n;
    return 0;
}

int IGStream::Tell()
{
    return 0;
}

void IGStream::Seek(int position)
{
    (void)position;
}

int IGStream::Size()
{
    return 0;
}

int IGStream::BytesLeft()
{
    // A size of 0 counts as unknown and gives -1; a position past the end gives 0.
    int size = Size();
    if (size <= 0)
        return -1;
    int position = Tell();
    return size > position ? size - position : 0;
}

int IGStream::ReadLimit()
{
    int left = BytesLeft();
    return left >= 0 ? left : kUnknownSizeLimit;
}
