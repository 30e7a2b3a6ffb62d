#pragma once

class IGJSONData;

// Listener of online requests and service answers. The node belongs to the caller and is
// valid only during the call. Unoverridden notices are ignored.
class IGNetConnectionHandler
{
public:
    virtual ~IGNetConnectionHandler() {}
    virtual void OnError(IGJSONData& info) { (void)info; }
    virtual void OnComplete(IGJSONData& result) { (void)result; }
    virtual void OnResult() {}
};
