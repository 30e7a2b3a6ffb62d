/*
 * Maps class names from particle files to functions that create the objects.
 * PRRegisterParticleClasses fills two separate tables, one for systems and one for emitters, and
 * must run before the first effect loads, or the names in it are unknown. Creation looks the name
 * up linearly and calls the stored function; the new object belongs to the caller.
 */
#include "particles/PRRegistry.h"

#include "engine/core/IGVector.h"
#include "particles/PRCustomParticles.h"
#include "particles/PRPointEmitter.h"
#include "particles/PRRectEmitter.h"

namespace
{
// A static inside a function is built on first use, so the table exists however early a
// registration comes.
IGVector<__SPairParticlesFectory>& Systems()
{
    static IGVector<__SPairParticlesFectory> sSystems;
    return sSystems;
}

IGVector<__SPair>& Emitters()
{
    static IGVector<__SPair> sEmitters;
    return sEmitters;
}

template <class Entry>
int Find(IGVector<Entry>& table, const IGString& name)
{
    for (int i = 0; i < table.mCount; ++i)
        if (table.mElements[i].name == name)
            return i;
    return -1;
}

PRSystem* CreateCustomParticles()
{
    return new PRCustomParticles();
}

PRBaseEmitter* CreatePointEmitter()
{
    return new PRPointEmitter();
}

PRBaseEmitter* CreateRectEmitter()
{
    return new PRRectEmitter();
}
} // namespace

bool PRRegisterParticleSystem(const IGString& name, PRCreateSystemFunction create)
{
    // The first registration of a name wins.
    if (Find(Systems(), name) >= 0)
        return false;
    __SPairParticlesFectory entry;
    entry.name = name;
    entry.create = create;
    // PushBack gives null when the entry could not be added, which is reported as false.
    return Systems().PushBack(entry) != nullptr;
}

bool PRRegisterEmitter(const IGString& name, PRCreateEmitterFunction create)
{
    if (Find(Emitters(), name) >= 0)
        return false;
    __SPair entry;
    entry.name = name;
    entry.create = create;
    return Emitters().PushBack(entry) != nullptr;
}

PRSystem* PRCreateParticleSystem(const IGString& name)
{
    int index = Find(Systems(), name);
    // An entry registered with a null function counts as unknown.
    if (index < 0 || !Systems()[index].create)
        return nullptr;
    return Systems()[index].create();
}

PRBaseEmitter* PRCreateEmitter(const IGString& name)
{
    int index = Find(Emitters(), name);
    if (index < 0 || !Emitters()[index].create)
        return nullptr;
    return Emitters()[index].create();
}

void PRRegisterParticleClasses()
{
    PRRegisterParticleSystem("PRCustomParticles", CreateCustomParticles);
    PRRegisterEmitter("PRPointEmitter", CreatePointEmitter);
    PRRegisterEmitter("PRRectEmitter", CreateRectEmitter);
}
