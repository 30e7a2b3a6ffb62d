#pragma once

#include "engine/core/OSXMLElement.h"

class TiXmlElement;
class OSXMLNodeTable;

// OSXMLElement over a TinyXML element. Views of a document belong to the document; the root view
// of a clone owns its element tree and the views below it, and is deleted by the caller. Deleting
// any other view takes its element and subtree out of the tree, with the views below it.
class OSTiXmlElement : public OSXMLElement
{
public:
    TiXmlElement* mElement;
    OSXMLNodeTable* mTable;
    bool mOwnsTree;

    OSTiXmlElement(TiXmlElement* element, OSXMLNodeTable* table, bool ownsTree);
    ~OSTiXmlElement() override;

    const char* GetName() override;
    void SetName(const char* name) override;
    const char* GetAttribute(const char* name) override;
    void SetAttribute(const char* name, const char* value) override;
    const char* GetText() override;
    OSXMLElement* FirstChildElement(const char* name) override;
    OSXMLElement* NextSiblingElement(const char* name) override;
    OSXMLElement* Clone() override;

private:
    OSTiXmlElement(const OSTiXmlElement&) = delete;
    OSTiXmlElement& operator=(const OSTiXmlElement&) = delete;
};
