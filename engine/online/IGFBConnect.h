/*
 * An abstract login session with requests made through it: OpenSession takes the wanted
 * permissions and a session handler, while Request takes a method name, JSON parameters and a
 * separate handler.
 */
#pragma once

#include "engine/core/IGString.h"
#include "engine/core/IGVector.h"

class IGFBSessionHandler;
class IGJSONData;
class IGNetConnectionHandler;

// The Facebook connector. State 1 is a logged-in session. Handlers are not owned.
class IGFBConnect
{
public:
    virtual ~IGFBConnect() {}
    virtual void OpenSession(const char* applicationId, IGVector<IGString>& permissions,
                             IGFBSessionHandler* handler) = 0;
    virtual void CloseSession() = 0;
    virtual int GetState() = 0;
    // Follows GetState, so an implementation need not override it; any state other than 1 counts
    // as logged out.
    virtual bool IsLoggedIn() { return GetState() == 1; }
    virtual const char* GetSessionText() = 0;
    virtual void Reserved6(int a, int b, int c, int d)
    {
        (void)a;
        (void)b;
        (void)c;
        (void)d;
    }
    virtual void Reserved7(int a, int b)
    {
        (void)a;
        (void)b;
    }
    virtual void Reserved8(int a, int b, int c, int d)
    {
        (void)a;
        (void)b;
        (void)c;
        (void)d;
    }
    virtual void Request(const char* method, IGJSONData& params, IGNetConnectionHandler* handler) = 0;
};
