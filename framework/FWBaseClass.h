#pragma once

class IGStream;

// Root of every class that scene files can name; created through the class registry.
class FWBaseClass
{
public:
    // The name the class is registered under.
    virtual const char* GetClassName() const;
    virtual ~FWBaseClass();
    virtual bool Save(IGStream* stream) = 0;
    virtual bool Load(IGStream* stream) = 0;
};
