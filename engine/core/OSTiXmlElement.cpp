/*
 * Presents TinyXML elements as OSXMLElement views. Navigation asks the shared node table for the
 * view of an element, and each element's user data can point back to its view. A clone gets a
 * table of its own, so its views are separate from those of the source tree.
 */
#include "engine/core/OSTiXmlElement.h"

#include <tinyxml.h>

#include "engine/core/OSXMLNodeTable.h"

namespace
{
void ClearUserData(TiXmlNode* node)
{
    node->SetUserData(nullptr);
    for (TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
        ClearUserData(child);
}
} // namespace

OSTiXmlElement::OSTiXmlElement(TiXmlElement* element, OSXMLNodeTable* table, bool ownsTree)
    : mElement(element), mTable(table), mOwnsTree(ownsTree)
{
}

OSTiXmlElement::~OSTiXmlElement()
{
    if (!mElement)
        return; // the table let go of this view
    // The root of a clone releases its table before the elements that the table's views refer to.
    if (mOwnsTree)
    {
        delete mTable;
        delete mElement;
        return;
    }
    // A view deleted from outside takes its element and subtree out of the tree, with their views.
    mTable->Forget(mElement, this);
    // RemoveChild also deletes the element, so only one without a parent is deleted directly.
    TiXmlNode* parent = mElement->Parent();
    if (parent)
        parent->RemoveChild(mElement);
    else
        delete mElement;
}

const char* OSTiXmlElement::GetName()
{
    return mElement->Value();
}

void OSTiXmlElement::SetName(const char* name)
{
    if (name)
        mElement->SetValue(name);
}

const char* OSTiXmlElement::GetAttribute(const char* name)
{
    return name ? mElement->Attribute(name) : nullptr;
}

void OSTiXmlElement::SetAttribute(const char* name, const char* value)
{
    // Changes existing attributes only; an unknown name is ignored and not added.
    if (name && value && mElement->Attribute(name))
        mElement->SetAttribute(name, value);
}

const char* OSTiXmlElement::GetText()
{
    // Looks at the first child only: text that follows a comment or an element gives null.
    TiXmlNode* child = mElement->FirstChild();
    if (!child)
        return nullptr;
    TiXmlText* text = child->ToText();
    return text ? text->Value() : nullptr;
}

OSXMLElement* OSTiXmlElement::FirstChildElement(const char* name)
{
    return mTable->View(name ? mElement->FirstChildElement(name) : mElement->FirstChildElement());
}

OSXMLElement* OSTiXmlElement::NextSiblingElement(const char* name)
{
    return mTable->View(name ? mElement->NextSiblingElement(name) : mElement->NextSiblingElement());
}

OSXMLElement* OSTiXmlElement::Clone()
{
    TiXmlNode* copy = mElement->Clone();
    if (!copy)
        return nullptr;
    // TinyXML copies the user data with each node, so the copy still points at the source's views
    // until it is cleared.
    ClearUserData(copy);
    TiXmlElement* element = copy->ToElement();
    if (!element)
    {
        delete copy;
        return nullptr;
    }
    OSTiXmlElement* root = new OSTiXmlElement(element, new OSXMLNodeTable(), true);
    // Registers the root's view on its element, which the new table has not seen.
    element->SetUserData(root);
    return root;
}
