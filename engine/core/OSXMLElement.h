#pragma once

// The element interface every loader uses. The defaults do nothing, so a class may implement part of it.
// Strings returned stay valid while the element's document (or clone) lives.
class OSXMLElement
{
public:
    virtual ~OSXMLElement() {}
    virtual const char* GetName() { return nullptr; }
    virtual void SetName(const char* name) { (void)name; }
    // Exact, case-sensitive; null when missing.
    virtual const char* GetAttribute(const char* name)
    {
        (void)name;
        return nullptr;
    }
    // Replaces an existing attribute only; no attribute is added.
    virtual void SetAttribute(const char* name, const char* value)
    {
        (void)name;
        (void)value;
    }
    // The first child's text when that child is a text node, else null.
    virtual const char* GetText() { return nullptr; }
    virtual OSXMLElement* FirstChildElement(const char* name)
    {
        (void)name;
        return nullptr;
    }
    virtual OSXMLElement* NextSiblingElement(const char* name)
    {
        (void)name;
        return nullptr;
    }
    // Deep copy belonging to no document; the caller deletes it.
    virtual OSXMLElement* Clone() { return nullptr; }
};
