/*
 * Turns the reply to a tops request into a tree of records and hands it to the listener.
 * OnComplete reads the reply text, ParseTops checks and parses it, and ReadPlayers copies the
 * players of one list into the shared result. Only then is the command detached, the listener told
 * and the command deleted.
 */
#include "engine/online/IGTolGTRequestTopsCommand.h"

#include <cstring>

#include "engine/core/IGJSONData.h"
#include "engine/core/IGNetConnectionHandler.h"
#include "engine/core/OSLog.h"
#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"
#include "engine/online/IGLogText.h"
#include "engine/online/IGTolGlobalTop.h"

IGTolGTRequestTopsCommand::IGTolGTRequestTopsCommand(IGTolGlobalTop* owner, IGNetConnectionHandler* handler,
                                                     const IGString& address)
    : IGTolGlobalTopCommand(owner, handler, address)
{
}

void IGTolGTRequestTopsCommand::ReadPlayers(OSXMLElement* list, const char* key, IGJSONData& result)
{
    // A reply without this list is not an error: it adds no records, and the parse still counts as
    // kParsed.
    if (!list)
        return;
    for (OSXMLElement* player = list->FirstChildElement("player"); player;
         player = player->NextSiblingElement("player"))
    {
        const char* place = player->GetAttribute("place");
        const char* name = player->GetAttribute("name");
        const char* me = player->GetAttribute("me");
        const char* score = player->GetText();
        // A player lacking an attribute or its score text is skipped whole, so a record in the
        // result has its four children.
        if (!place || !name || !me || !score)
            continue;
        IGJSONData* record = new IGJSONData(key);
        record->AddChild(new IGJSONData("place", place));
        record->AddChild(new IGJSONData("name", name));
        record->AddChild(new IGJSONData("me", me));
        record->AddChild(new IGJSONData("score", score));
        result.AddChild(record);
    }
}

IGTolGTRequestTopsCommand::ParseResult IGTolGTRequestTopsCommand::ParseTops(const IGString& text, IGJSONData& result)
{
    // A zero byte would end the parse early and hide the rest of the reply.
    if (text.IsEmpty() || memchr(text.mText, 0, static_cast<size_t>(text.mLength)))
        return kNotXML;
    OSXMLDocument document;
    if (!document.Parse(text.CStr()))
        return kNotXML;
    OSXMLElement* root = document.GetRootElement();
    if (!root)
        return kNoRoot;
    // Both lists go into the same result, global first; the record key is what tells them apart.
    ReadPlayers(root->FirstChildElement("global-tops"), "global-tops", result);
    ReadPlayers(root->FirstChildElement("personal-tops"), "personal-tops", result);
    return kParsed;
}

void IGTolGTRequestTopsCommand::OnComplete(int unused)
{
    (void)unused;
    IGString text = ReplyText();
    IGJSONData result(nullptr);
    ParseResult parsed = ParseTops(text, result);
    if (parsed == kNotXML)
        OSLog("aResult %s", IGLogText(text).CStr());
    else if (parsed == kNoRoot)
        OSLog("IGTolGTRequestTopsCommand::OnComplete not found root xml");
    // No longer pending means the command is not this method's to report or delete, so it leaves
    // both alone.
    if (!Finish())
        return;
    if (mResultHandler)
    {
        // The tree is a local, so the listener may use the reference only during the call. Both
        // failure kinds reach it as OnError.
        if (parsed == kParsed)
            mResultHandler->OnComplete(result);
        else
        {
            IGJSONData info(nullptr);
            mResultHandler->OnError(info);
        }
    }
    delete this;
}
