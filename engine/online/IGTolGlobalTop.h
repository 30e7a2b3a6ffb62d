#pragma once

#include "engine/core/IGString.h"
#include "engine/core/IGVector.h"
#include "engine/online/IGNetConnection.h"

class IGNetConnectionHandler;
class IGTolGlobalTopCommand;

// Client of the global top-25 score service. Requests stay pending until answered, cancelled
// or the client goes; replies reach the requester's listener as value trees. With an empty
// base address (no score host configured) nothing is built or sent.
class IGTolGlobalTop : public IGNetConnection
{
public:
    IGTolGlobalTop(const IGString& baseAddress, const IGString& gameId, const IGString& sharedKey);
    ~IGTolGlobalTop() override;

    // pack: the pack number as decimal text; playerId empty: MD5Hex of the name is sent.
    void SendScore(IGNetConnectionHandler* handler, const IGString& pack, const IGString& name, long score,
                   const IGString& playerId);
    void GetTops(IGNetConnectionHandler* handler, const IGString& pack, const IGString& name, const IGString& playerId);
    // Deletes the command when pending; anything else is left alone.
    void RemoveCommand(IGTolGlobalTopCommand* command);
    // Takes the command out of the pending list without deleting it; false when it was not there.
    bool DetachCommand(IGTolGlobalTopCommand* command);
    // Withdraws every pending request of handler, so no reply reaches it.
    void CancelCommands(IGNetConnectionHandler* handler);

    // The identifier sent for a player: playerId, or MD5Hex (name) when it is empty.
    static IGString PlayerIdentifier(const IGString& name, const IGString& playerId);
    // FNV-1, 32 bits, over the bytes.
    static u32 FNV1(const char* bytes, int length);
    // "%d" of the FNV-1 of key + device + id + name + score + pack (unencoded name).
    static IGString Signature(const IGString& key, const IGString& device, const IGString& id, const IGString& name,
                              const IGString& score, const IGString& pack);

    IGString mBaseAddress;
    IGString mSharedKey; // never logged, never sent
    IGString mGameId;
    IGVector<IGTolGlobalTopCommand*, 16> mPendingCommands; // owned

private:
    void Post(IGTolGlobalTopCommand* command);

    IGTolGlobalTop(const IGTolGlobalTop&) = delete;
    IGTolGlobalTop& operator=(const IGTolGlobalTop&) = delete;
};
