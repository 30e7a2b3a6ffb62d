#pragma once

#include "engine/core/IGTypes.h"

class IGHTTPHandler;

// One HTTP request. Callers go: create, Open (address, 30.0), SetHandler, Send (""), keep the
// request until its handler is called, read GetData with GetDataSize, delete it afterwards.
// The reply bytes carry no terminator: always read them with their size.
class IGHTTP
{
public:
    virtual ~IGHTTP() {}
    virtual void Open(const char* url, float timeoutSeconds) = 0;
    virtual void Reserved2(int a, int b, int c, int d)
    {
        (void)a;
        (void)b;
        (void)c;
        (void)d;
    }
    virtual void Reserved3(int a, int b, int c, int d)
    {
        (void)a;
        (void)b;
        (void)c;
        (void)d;
    }
    virtual void Send(const char* body) = 0;
    virtual int GetStatus() = 0;
    virtual const u8* GetData() = 0;
    virtual int GetDataSize() = 0;
    // Not owned.
    virtual void SetHandler(IGHTTPHandler* handler) = 0;
};
