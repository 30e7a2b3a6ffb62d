/*
 * Builds the request addresses of the score service and owns the commands that wait for replies.
 * SendScore and GetTops work out the player identifier, build an address and pass a new command to
 * Post, which opens its connection, sends and lists it. A command leaves the list when it detaches
 * itself on a reply, or when it is removed or cancelled here. Whoever takes it off the list must
 * see to its deletion.
 */
#include "engine/online/IGTolGlobalTop.h"

#include "engine/core/IGMD5.h"
#include "engine/core/OSFiles.h"
#include "engine/core/OSLog.h"
#include "engine/online/IGHTTP.h"
#include "engine/online/IGTolGTRequestTopsCommand.h"
#include "engine/online/IGTolGlobalTopCommand.h"
#include "engine/online/OSHTTP.h"

IGTolGlobalTop::IGTolGlobalTop(const IGString& baseAddress, const IGString& gameId, const IGString& sharedKey)
    : mBaseAddress(baseAddress), mSharedKey(sharedKey), mGameId(gameId)
{
}

IGTolGlobalTop::~IGTolGlobalTop()
{
    while (mPendingCommands.mCount > 0)
    {
        // Unlisted before it is deleted, so the list never holds a dead pointer; deleting the
        // command deletes its connection too.
        IGTolGlobalTopCommand* command = mPendingCommands.mElements[mPendingCommands.mCount - 1];
        mPendingCommands.Remove(mPendingCommands.mCount - 1);
        delete command;
    }
}

IGString IGTolGlobalTop::PlayerIdentifier(const IGString& name, const IGString& playerId)
{
    return playerId.IsEmpty() ? MD5Hex(name) : playerId;
}

u32 IGTolGlobalTop::FNV1(const char* bytes, int length)
{
    // Multiply first, then xor: the order makes this FNV-1 and not FNV-1a. No bytes give
    // 0x811C9DC5; the single byte 0x61 gives 0x050C5D7E.
    u32 hash = 0x811C9DC5u;
    for (int i = 0; i < length; i++)
    {
        hash *= 0x01000193u;
        // Without the u8 cast, a negative char would sign-extend and flip the upper 24 bits of the
        // hash.
        hash ^= static_cast<u8>(bytes[i]);
    }
    return hash;
}

IGString IGTolGlobalTop::Signature(const IGString& key, const IGString& device, const IGString& id,
                                   const IGString& name, const IGString& score, const IGString& pack)
{
    IGString text = key + device + id + name + score + pack;
    // The hash is printed as signed, so values from 0x80000000 up come out negative: 0x811C9DC5
    // becomes -2128831035.
    return IGString::FromInt(static_cast<s32>(FNV1(text.mText, text.mLength)));
}

void IGTolGlobalTop::SendScore(IGNetConnectionHandler* handler, const IGString& pack, const IGString& name, long score,
                               const IGString& playerId)
{
    // The handler is not called on this path, so a caller must not wait for an answer.
    if (mBaseAddress.IsEmpty())
    {
        OSLog("IGTolGlobalTop: no score service configured; score not sent");
        return;
    }
    IGString id = PlayerIdentifier(name, playerId);
    IGString device = OSEmptyString();
    IGString scoreText = IGString::FromLong(score);
    // Signs the same id, device and score strings that go into the address below. The name is
    // signed raw but sent URL-encoded, so encoding it earlier would change the signature.
    IGString signature = Signature(mSharedKey, device, id, name, scoreText, pack);
    IGString slash("/");
    IGString address = mBaseAddress + IGString("send-score/") + mGameId + slash + pack + slash + device + id + slash +
                       URLEncode(name) + slash + scoreText + slash + signature;
    Post(new IGTolGlobalTopCommand(this, handler, address));
}

void IGTolGlobalTop::GetTops(IGNetConnectionHandler* handler, const IGString& pack, const IGString& name,
                             const IGString& playerId)
{
    if (mBaseAddress.IsEmpty())
    {
        OSLog("IGTolGlobalTop: no score service configured; tops not requested");
        return;
    }
    // The name serves only to derive the identifier when playerId is empty; it does not appear in
    // this address, which carries no signature.
    IGString id = PlayerIdentifier(name, playerId);
    IGString device = OSEmptyString();
    IGString slash("/");
    IGString address = mBaseAddress + IGString("get-tops/") + mGameId + slash + pack + slash + device + id + slash +
                       IGString::FromInt(25) + slash + IGString::FromInt(1);
    Post(new IGTolGTRequestTopsCommand(this, handler, address));
}

void IGTolGlobalTop::Post(IGTolGlobalTopCommand* command)
{
    command->mConnection = OSHTTP::Create();
    command->mConnection->Open(command->mAddress.CStr(), 30.0f);
    // The handler is set before Send so that the connection knows whom to answer.
    command->mConnection->SetHandler(command);
    command->mConnection->Send("");
    // A command the list refuses would have no owner, so it is deleted here along with its
    // connection.
    if (!mPendingCommands.PushBack(command))
        delete command;
}

void IGTolGlobalTop::RemoveCommand(IGTolGlobalTopCommand* command)
{
    if (DetachCommand(command))
        delete command;
}

bool IGTolGlobalTop::DetachCommand(IGTolGlobalTopCommand* command)
{
    for (int i = mPendingCommands.mCount - 1; i >= 0; i--)
    {
        if (mPendingCommands.mElements[i] == command)
        {
            mPendingCommands.Remove(i);
            return true;
        }
    }
    return false;
}

void IGTolGlobalTop::CancelCommands(IGNetConnectionHandler* handler)
{
    // Runs from the last index down, so a removal does not disturb the indices still to visit.
    for (int i = mPendingCommands.mCount - 1; i >= 0; i--)
    {
        IGTolGlobalTopCommand* command = mPendingCommands.mElements[i];
        if (command->mResultHandler == handler)
        {
            mPendingCommands.Remove(i);
            delete command;
        }
    }
}
