/*
 * Creates a request whose Open and Send ignore their arguments, so status, data and size keep
 * their constructor values.
 */
#include "engine/online/OSHTTP.h"

#include <cstdlib>

IGHTTP* OSHTTP::Create()
{
    return new OSHTTP();
}

OSHTTP::OSHTTP() : mHandler(nullptr), mStatus(0), mData(nullptr), mDataSize(0) {}

OSHTTP::~OSHTTP()
{
    free(mData);
}

void OSHTTP::Open(const char* url, float timeoutSeconds)
{
    (void)url;
    (void)timeoutSeconds;
}

void OSHTTP::Send(const char* body)
{
    (void)body;
}
