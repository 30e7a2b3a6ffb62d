/*
 * Keeps one view per parser element, recorded both in mViews and in the element's user-data
 * pointer, so asking twice gives the same object. Clear and Forget undo both records together, and
 * both read the element through the view, so they must run while the parser tree still exists.
 */
#include "engine/core/OSXMLNodeTable.h"

#include <tinyxml.h>

#include "engine/core/OSTiXmlElement.h"

OSXMLNodeTable::OSXMLNodeTable() {}

OSXMLNodeTable::~OSXMLNodeTable()
{
    Clear();
}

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
        OSTiXmlElement* view = mViews.mElements[i];
        // Both links are cut before the delete, so the view's destructor finds no element and the
        // element keeps no dangling view.
        view->mElement->SetUserData(nullptr);
        view->mElement = nullptr;
        delete view;
    }
    mViews.Clear();
}

void OSXMLNodeTable::Forget(TiXmlElement* element, OSTiXmlElement* keep)
{
    for (int i = 0; i < mViews.mCount;)
    {
        OSTiXmlElement* view = mViews.mElements[i];
        bool inside = false;
        for (TiXmlNode* node = view->mElement; node; node = node->Parent())
            if (node == element)
            {
                inside = true;
                break;
            }
        if (!inside)
        {
            i++;
            continue;
        }
        view->mElement->SetUserData(nullptr);
        // The index stays put, so the view that moves into this slot is tested too.
        mViews.Remove(i);
        if (view != keep)
        {
            view->mElement = nullptr;
            delete view;
        }
    }
}
