#pragma once

#include "engine/core/IGVector.h"

class TiXmlElement;
class OSXMLElement;
class OSTiXmlElement;

// The element views of one tree (a document or a clone), made on first use and owned here.
// A parser element finds its view through its user-data pointer.
class OSXMLNodeTable
{
public:
    IGVector<OSTiXmlElement*, 16> mViews;

    OSXMLNodeTable();
    ~OSXMLNodeTable();

    OSXMLElement* View(TiXmlElement* element);
    // Deletes every view and unhooks it from its element.
    void Clear();
    // Drops the views of the element and its subtree; deletes them all except `keep`.
    void Forget(TiXmlElement* element, OSTiXmlElement* keep);

private:
    OSXMLNodeTable(const OSXMLNodeTable&) = delete;
    OSXMLNodeTable& operator=(const OSXMLNodeTable&) = delete;
};
