#pragma once
#include "engine/core/IGString.h"

class PRBaseEmitter;
class PRSystem;

typedef PRSystem* (*PRCreateSystemFunction)();
typedef PRBaseEmitter* (*PRCreateEmitterFunction)();

struct __SPairParticlesFectory
{
    IGString name;
    PRCreateSystemFunction create;
};

struct __SPair
{
    IGString name;
    PRCreateEmitterFunction create;
};

// False (nothing added) when the name is already registered.
bool PRRegisterParticleSystem(const IGString& name, PRCreateSystemFunction create);
bool PRRegisterEmitter(const IGString& name, PRCreateEmitterFunction create);
// A new object of that class, or null for an unknown name.
PRSystem* PRCreateParticleSystem(const IGString& name);
PRBaseEmitter* PRCreateEmitter(const IGString& name);

// "PRCustomParticles"; "PRPointEmitter", "PRRectEmitter". Called by FWRegisterFrameworkClasses.
void PRRegisterParticleClasses();
