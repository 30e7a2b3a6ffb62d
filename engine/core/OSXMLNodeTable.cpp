#include "engine/core/OSXMLNodeTable.h"

#include <tinyxml.h>

#include "engine/core/OSTiXmlElement.h"

OSXMLNodeTable::OSXMLNodeTable() {}

OSXMLNodeTable::~OSXMLNodeTable() { Clear(); }

OSXMLElement* OSXMLNodeTable::View(TiXmlElement* element)
{
    if (!element)
        return nullptr;
    if (element->GetUserData())
        return static_cast<OSTiXmlElement*>(element->GetUserData());
    OSTiXmlElement* view = new OSTiXmlElement(element, this, false);
    if (!mViews.PushBack(view))
    {
        delete view;
        return nullptr;
    }
    element->SetUserData(view);
    return view;
}

void OSXMLNodeTable::Clear()
{
    for (int i = 0; i < mViews.mCount; i++)
    {
        mViews.mElements[i]->mElement->SetUserData(nullptr);
        delete mViews.mElements[i];
    }
    mViews.Clear();
}
