#pragma once

#include <string>
#include <vector>

// Builds an indented XML document element by element; attributes keep the order they were given in.
//   XmlWriter xml;  xml.Open("scene");  xml.Attr("name", "x");  xml.Open("child");  xml.Close();  xml.Close();
class XmlWriter
{
public:
    XmlWriter();

    void Open(const char* name);
    void Attr(const char* key, const std::string& value);
    void Attr(const char* key, const char* value) { Attr(key, std::string(value)); }
    void Attr(const char* key, int value);
    // Shortest round form ("%.6g"): 0.5, 12, -3.25.
    void Attr(const char* key, double value);
    void Text(const std::string& text);
    // Closes the innermost open element (as <name/> when it has no content).
    void Close();

    // The whole document; every element must be closed.
    const std::string& Result() const;

    static std::string Escape(const std::string& text);
    static std::string FormatNumber(double value);

private:
    void EndStartTag();

    std::string mText;
    std::vector<std::string> mOpen;
    bool mStartTagOpen;
    bool mHasChildren;
};
