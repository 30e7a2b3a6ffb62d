#pragma once

#include "engine/online/IGTolGlobalTopCommand.h"

class IGJSONData;
class OSXMLElement;

// A top-25 request: its reply is XML with "global-tops" and "personal-tops" lists of "player".
class IGTolGTRequestTopsCommand : public IGTolGlobalTopCommand
{
public:
    IGTolGTRequestTopsCommand(IGTolGlobalTop* owner, IGNetConnectionHandler* handler, const IGString& address);

    void OnComplete(int unused) override;

    enum ParseResult
    {
        kParsed,
        kNotXML, // does not parse, or holds a zero byte
        kNoRoot
    };
    // Appends the reply's records to result.
    static ParseResult ParseTops(const IGString& text, IGJSONData& result);

private:
    static void ReadPlayers(OSXMLElement* list, const char* key, IGJSONData& result);
};
