/*
 * Maps class names to creation functions, so scene files and streams can build objects by name.
 * Registration appends to one shared list, and lookup scans it from the front with an exact
 * compare. The stream form is a length, the name and then whatever the object's own Load reads.
 */
#include "framework/FWClassRegistry.h"

#include <string.h>

#include "engine/core/IGStream.h"
#include "engine/core/IGVector.h"
#include "framework/FWBaseClass.h"

namespace
{
// Built on first use so registrations may come in any order; released when the program exits.
IGVector<FWRegisterClassDef, 16>& Registry()
{
    static IGVector<FWRegisterClassDef, 16> sRegistry;
    return sRegistry;
}

// Longest class name the stream form accepts.
const int kMaxStreamName = 256;
} // namespace

bool FWRegisterClass(const char* name, FWCreateFunction create)
{
    // A null or repeated name is ignored but still reports true, so the list never holds two
    // entries with one name.
    if (!name || FWFindClassDef(name))
        return true;
    FWRegisterClassDef def = {name, create};
    Registry().PushBack(def);
    return true;
}

FWRegisterClassDef* FWFindClassDef(const char* name)
{
    IGVector<FWRegisterClassDef, 16>& registry = Registry();
    if (!name || registry.mCount == 0)
        return nullptr;
    for (int i = 0; i < registry.mCount; ++i)
        if (strcmp(registry.mElements[i].name, name) == 0)
            return &registry.mElements[i];
    return nullptr;
}

FWBaseClass* FWCreateObject(const char* name)
{
    FWRegisterClassDef* def = FWFindClassDef(name);
    if (!def || !def->create)
        return nullptr;
    return def->create();
}

FWBaseClass* FWCreateObjectFromStream(IGStream* stream)
{
    if (!stream)
        return nullptr;
    u8 bytes[4];
    if (stream->Read(bytes, 4) != 4)
        return nullptr;
    u32 length = (u32)bytes[0] | ((u32)bytes[1] << 8) | ((u32)bytes[2] << 16) | ((u32)bytes[3] << 24);
    // Checked before the name is read, as the length sizes a read into a fixed buffer. Bytes 44,
    // 1, 0, 0 mean 300 and are refused.
    if (length > (u32)kMaxStreamName)
        return nullptr;
    char name[kMaxStreamName + 1];
    if (stream->Read(name, (int)length) != (int)length)
        return nullptr;
    // The stream holds no terminator; the buffer has one spare byte for it, even at 256
    // characters.
    name[length] = 0;
    // An unknown name gives null, with the stream left just past the name.
    FWBaseClass* object = FWCreateObject(name);
    if (object)
        object->Load(stream);
    return object;
}

bool FWSaveClassName(IGStream* stream, const FWBaseClass* object)
{
    if (!stream || !object)
        return false;
    const char* name = object->GetClassName();
    u32 length = (u32)strlen(name);
    u8 bytes[4] = {(u8)length, (u8)(length >> 8), (u8)(length >> 16), (u8)(length >> 24)};
    // The name is written only if its length went out in full.
    return stream->Write(bytes, 4) == 4 && stream->Write(name, (int)length) == (int)length;
}

int FWGetClassCount()
{
    return Registry().mCount;
}

const FWRegisterClassDef* FWGetClassDef(int index)
{
    IGVector<FWRegisterClassDef, 16>& registry = Registry();
    if (index < 0 || index >= registry.mCount)
        return nullptr;
    return &registry.mElements[index];
}
