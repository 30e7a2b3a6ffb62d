/*
 * Creates the reporter and gives both event calls empty bodies; the key and value lists stay
 * untouched.
 */
#include "engine/online/OSFlurryAPI.h"

IGFlurryAPI* OSFlurryAPI::Create()
{
    return new OSFlurryAPI();
}

void OSFlurryAPI::LogEvent(const IGString& event)
{
    (void)event;
}

void OSFlurryAPI::LogEvent(const IGString& event, IGVector<IGString>& keys, IGVector<IGString>& values)
{
    (void)event;
    (void)keys;
    (void)values;
}
