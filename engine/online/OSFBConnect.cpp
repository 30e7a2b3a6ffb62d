/*
 * Creates the connector and gives its session and request calls empty bodies. Request leaves its
 * handler uncalled, so callers must not wait for a reply.
 */
#include "engine/online/OSFBConnect.h"

IGFBConnect* OSFBConnect::Create()
{
    return new OSFBConnect();
}

OSFBConnect::OSFBConnect() : mState(0) {}

void OSFBConnect::OpenSession(const char* applicationId, IGVector<IGString>& permissions, IGFBSessionHandler* handler)
{
    (void)applicationId;
    (void)permissions;
    (void)handler;
}

void OSFBConnect::Request(const char* method, IGJSONData& params, IGNetConnectionHandler* handler)
{
    (void)method;
    (void)params;
    (void)handler;
}
