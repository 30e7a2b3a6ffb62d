#pragma once

class TiXmlDocument;
class OSXMLElement;
class OSXMLNodeTable;

// Owns one parsed document and the element views handed out for it.
// Documents nested deeper than kMaxDepth are refused with a log line.
class OSXMLDocument
{
public:
    static const int kMaxDepth = 256;

    TiXmlDocument* mDocument;

    OSXMLDocument();
    virtual ~OSXMLDocument();

    // False when the file is missing, does not parse or nests too deep.
    bool LoadFile(const char* path);
    bool Parse(const char* text);
    // The first element child of the document, or null.
    OSXMLElement* GetRootElement();

private:
    OSXMLNodeTable* mNodes;

    OSXMLDocument(const OSXMLDocument&) = delete;
    OSXMLDocument& operator=(const OSXMLDocument&) = delete;
};
