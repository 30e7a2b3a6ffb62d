#pragma once

class FWBaseClass;
class IGStream;

typedef FWBaseClass* (*FWCreateFunction)();

struct FWRegisterClassDef
{
    const char* name; // static text of the class; stored as given
    FWCreateFunction create;
};

// The first registration of a name wins; always true.
bool FWRegisterClass(const char* name, FWCreateFunction create);
// Exact, case-sensitive lookup; null for a null or unknown name.
FWRegisterClassDef* FWFindClassDef(const char* name);
// A new object of the named class, or null (silently) for a null or unknown name.
FWBaseClass* FWCreateObject(const char* name);
// Reads a u32 little-endian name length and the name, creates that class and lets it Load from the stream.
FWBaseClass* FWCreateObjectFromStream(IGStream* stream);
// Writes an object's class name in the form FWCreateObjectFromStream reads.
bool FWSaveClassName(IGStream* stream, const FWBaseClass* object);

// Entries in registration order (for tests and tools).
int FWGetClassCount();
const FWRegisterClassDef* FWGetClassDef(int index);

// Registers the framework's thirteen classes in table order, and the particle system's registries.
// Call at the first line of main (a static library's static initialisers are not linked in).
void FWRegisterFrameworkClasses();
