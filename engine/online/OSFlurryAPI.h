#pragma once

#include "engine/online/IGFlurryAPI.h"

// The inert reporter of this platform: it records and sends nothing.
class OSFlurryAPI : public IGFlurryAPI
{
public:
    // A new reporter; the caller owns it.
    static IGFlurryAPI* Create();

    void LogEvent(const IGString& event) override;
    void LogEvent(const IGString& event, IGVector<IGString>& keys, IGVector<IGString>& values) override;
};
