/*
 * Clears, stores and compares a level result as one raw block of bytes, which works because the
 * struct holds nothing but packed 32-bit integers.
 */
#include "game/shell/SLevelResult.h"

#include <cstring>

#include "game/shell/GMemoryStream.h"

SLevelResult::SLevelResult()
{
    Clear();
}

void SLevelResult::Clear()
{
    memset(this, 0, sizeof(*this));
}

bool SLevelResult::Write(GMemoryStream& stream) const
{
    return stream.Write(this, sizeof(*this));
}

bool SLevelResult::Read(GMemoryStream& stream)
{
    return stream.Read(this, sizeof(*this));
}

bool SLevelResult::operator==(const SLevelResult& other) const
{
    return memcmp(this, &other, sizeof(*this)) == 0;
}
