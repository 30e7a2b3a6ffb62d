/*
 * Carries one request from its sending to its reply, then ends its own life. The connection calls
 * OnComplete or OnError, which detaches the command through Finish, tells the listener and deletes
 * the command.
 */
#include "engine/online/IGTolGlobalTopCommand.h"

#include "engine/core/IGJSONData.h"
#include "engine/core/IGNetConnectionHandler.h"
#include "engine/core/OSLog.h"
#include "engine/online/IGHTTP.h"
#include "engine/online/IGLogText.h"
#include "engine/online/IGTolGlobalTop.h"

IGTolGlobalTopCommand::IGTolGlobalTopCommand(IGTolGlobalTop* owner, IGNetConnectionHandler* handler,
                                             const IGString& address)
    : mConnection(nullptr), mOwner(owner), mResultHandler(handler), mAddress(address)
{
}

IGTolGlobalTopCommand::~IGTolGlobalTopCommand()
{
    // A reply handler's "delete this" ends here, so the connection must not touch its own members
    // once its handler has returned.
    delete mConnection;
}

IGString IGTolGlobalTopCommand::ReplyText() const
{
    if (!mConnection)
        return IGString();
    const u8* data = mConnection->GetData();
    int size = mConnection->GetDataSize();
    if (!data || size <= 0)
        return IGString();
    return IGString(reinterpret_cast<const char*>(data), size);
}

bool IGTolGlobalTopCommand::Finish()
{
    // Also false without an owner; the reply handlers then neither report nor delete.
    return mOwner && mOwner->DetachCommand(this);
}

void IGTolGlobalTopCommand::OnError(int code)
{
    (void)code;
    OSLog("IGTolGlobalTopCommand::OnError");
    if (!Finish())
        return;
    if (mResultHandler)
    {
        // The code is not passed on: the listener learns only that the request failed.
        IGJSONData info(nullptr);
        mResultHandler->OnError(info);
    }
    delete this;
}

void IGTolGlobalTopCommand::OnComplete(int unused)
{
    (void)unused;
    IGString text = ReplyText();
    OSLog("aResult %s", IGLogText(text).CStr());
    if (!Finish())
        return;
    if (mResultHandler)
    {
        IGJSONData result("");
        result.SetString(text.CStr());
        mResultHandler->OnComplete(result);
    }
    delete this;
}
