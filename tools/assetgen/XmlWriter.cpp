/*
 * Appends markup to one string as elements are opened, filled and closed, with a stack of open
 * names supplying the indentation and the end tags. A start tag stays unfinished after Open so
 * that Attr can still add to it; the next Open, Text or Close completes it. Attributes therefore
 * have to be given before an element's text and children.
 */
#include "tools/assetgen/XmlWriter.h"

#include <assert.h>
#include <stdio.h>

XmlWriter::XmlWriter()
    : mText("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"), mStartTagOpen(false), mHasChildren(false)
{
}

std::string XmlWriter::Escape(const std::string& text)
{
    // One pass over the input, so the ampersand of an inserted entity is not escaped a second
    // time.
    std::string out;
    for (char c : text)
    {
        switch (c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string XmlWriter::FormatNumber(double value)
{
    char buffer[64];
    // Six significant digits: 1234567 comes out as 1.23457e+06.
    snprintf(buffer, sizeof(buffer), "%.6g", value);
    return buffer;
}

void XmlWriter::EndStartTag()
{
    if (mStartTagOpen)
    {
        mText += ">";
        mStartTagOpen = false;
    }
}

void XmlWriter::Open(const char* name)
{
    EndStartTag();
    // The XML declaration already ends its line, so the root element needs no break before it.
    if (!mOpen.empty())
        mText += "\n";
    mText += std::string(mOpen.size() * 2, ' ') + "<" + name;
    mOpen.push_back(name);
    mStartTagOpen = true;
    mHasChildren = false;
}

void XmlWriter::Attr(const char* key, const std::string& value)
{
    assert(mStartTagOpen);
    mText += std::string(" ") + key + "=\"" + Escape(value) + "\"";
}

void XmlWriter::Attr(const char* key, int value)
{
    Attr(key, std::to_string(value));
}

void XmlWriter::Attr(const char* key, double value)
{
    Attr(key, FormatNumber(value));
}

void XmlWriter::Text(const std::string& text)
{
    EndStartTag();
    mText += Escape(text);
}

void XmlWriter::Close()
{
    assert(!mOpen.empty());
    std::string name = mOpen.back();
    mOpen.pop_back();
    if (mStartTagOpen)
    {
        mText += "/>";
        mStartTagOpen = false;
    }
    else
    {
        // An element holding only text keeps its end tag on the same line, so no white space is
        // added to the text.
        if (mHasChildren)
            mText += "\n" + std::string(mOpen.size() * 2, ' ');
        mText += "</" + name + ">";
    }
    // The parent now has a child element, so its end tag goes on a line of its own.
    mHasChildren = true;
    if (mOpen.empty())
        mText += "\n";
}

const std::string& XmlWriter::Result() const
{
    assert(mOpen.empty());
    return mText;
}
