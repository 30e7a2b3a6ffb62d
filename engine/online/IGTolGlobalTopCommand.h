#pragma once

#include "engine/core/IGString.h"
#include "engine/online/IGHTTPHandler.h"

class IGHTTP;
class IGNetConnectionHandler;
class IGTolGlobalTop;

// One pending request of the score client. A reply takes the command out of its owner's
// pending list before the listener hears of it (so the listener may cancel or request
// freely) and deletes the command last: nothing of it is used after a reply handler.
class IGTolGlobalTopCommand : public IGHTTPHandler
{
public:
    IGTolGlobalTopCommand(IGTolGlobalTop* owner, IGNetConnectionHandler* handler, const IGString& address);
    ~IGTolGlobalTopCommand() override;

    void OnError(int code) override;
    // A score reply: the reply text as the string value of a node with an empty key.
    void OnComplete(int unused) override;

    // The reply bytes as text (its size counted, no terminator relied on); "" when none.
    IGString ReplyText() const;
    // Detaches this command from its owner; false when it is no longer pending.
    bool Finish();

    IGHTTP* mConnection; // owned
    IGTolGlobalTop* mOwner;
    IGNetConnectionHandler* mResultHandler; // not owned; may be null
    IGString mAddress;

private:
    IGTolGlobalTopCommand(const IGTolGlobalTopCommand&) = delete;
    IGTolGlobalTopCommand& operator=(const IGTolGlobalTopCommand&) = delete;
};
