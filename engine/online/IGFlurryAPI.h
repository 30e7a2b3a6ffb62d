/*
 * An interface for reporting events by name; the longer overload pairs its vectors by index, so
 * they need equal lengths, and the reserved methods do nothing unless overridden.
 */
#pragma once

#include "engine/core/IGString.h"
#include "engine/core/IGVector.h"

// The analytics reporter: named events, optionally with parameters (keys[i] = values[i]).
class IGFlurryAPI
{
public:
    virtual ~IGFlurryAPI() {}
    virtual void LogEvent(const IGString& event) = 0;
    virtual void LogEvent(const IGString& event, IGVector<IGString>& keys, IGVector<IGString>& values) = 0;
    virtual void Reserved3() {}
    virtual void Reserved4() {}
    virtual void Reserved5() {}
    virtual void Reserved6() {}
    virtual void Reserved7() {}
    virtual void Reserved8() {}
    virtual void Reserved9() {}
};
