#include "engine/core/OSXMLDocument.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <tinyxml.h>

#include "engine/core/OSFiles.h"
#include "engine/core/OSLog.h"
#include "engine/core/OSXMLNodeTable.h"

namespace
{
bool StartsWith(const char* p, const char* end, const char* prefix)
{
    size_t n = strlen(prefix);
    return static_cast<size_t>(end - p) >= n && memcmp(p, prefix, n) == 0;
}

// Just after the terminator, or the end of the text.
const char* SkipPast(const char* p, const char* end, const char* terminator)
{
    size_t n = strlen(terminator);
    for (; static_cast<size_t>(end - p) >= n; p++)
        if (memcmp(p, terminator, n) == 0)
            return p + n;
    return end;
}

// Whether the parser takes the markup at p for an element: '<' then a letter, '_' or a byte from 127 up.
bool OpensElement(const char* p, const char* end)
{
    if (end - p < 2)
        return false;
    unsigned char c = static_cast<unsigned char>(p[1]);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 127;
}

// The deepest element nesting of the text, counted before the parser recurses into it.
// Over-counts malformed markup, never under-counts.
int NestingDepth(const char* text)
{
    const char* end = text + strlen(text);
    int depth = 0;
    int deepest = 0;
    const char* p = text;
    while (p < end)
    {
        p = static_cast<const char*>(memchr(p, '<', static_cast<size_t>(end - p)));
        if (!p)
            break;
        if (StartsWith(p, end, "<!--"))
            p = SkipPast(p + 4, end, "-->");
        else if (StartsWith(p, end, "<![CDATA["))
            p = SkipPast(p + 9, end, "]]>");
        else if (StartsWith(p, end, "</"))
        {
            if (depth > 0)
                depth--;
            p = SkipPast(p + 2, end, ">");
        }
        else if (!OpensElement(p, end))
        {
            // The parser reads a declaration, a DTD or any other markup up to its first '>',
            // quotes or not; ending later here would hide the elements after it.
            p = SkipPast(p + 1, end, ">");
        }
        else
        {
            // Start tag: find its end outside quoted attribute values.
            const char* q = p + 1;
            char quote = 0;
            while (q < end && (quote || *q != '>'))
            {
                if (quote)
                {
                    if (*q == quote)
                        quote = 0;
                }
                else if (*q == '"' || *q == '\'')
                    quote = *q;
                q++;
            }
            bool selfClosing = q < end && q > p + 1 && q[-1] == '/';
            if (!selfClosing)
            {
                depth++;
                if (depth > deepest)
                    deepest = depth;
            }
            p = q < end ? q + 1 : end;
        }
    }
    return deepest;
}
} // namespace

OSXMLDocument::OSXMLDocument() : mDocument(new TiXmlDocument()), mNodes(new OSXMLNodeTable()) {}

OSXMLDocument::~OSXMLDocument()
{
    delete mNodes;
    delete mDocument;
}

bool OSXMLDocument::Parse(const char* text)
{
    if (!mDocument || !text)
        return false;
    mNodes->Clear();
    mDocument->Clear();
    mDocument->ClearError();
    if (NestingDepth(text) > kMaxDepth)
    {
        OSLog("OSXMLDocument: refused a document nested deeper than %d levels", kMaxDepth);
        return false;
    }
    // The parser steps over a whole UTF-8 sequence from its lead byte, even past the terminator
    // of a text that ends inside one: it reads a copy followed by enough zero bytes.
    const size_t kPadding = 8;
    size_t length = strlen(text);
    char* padded = new (std::nothrow) char[length + kPadding];
    if (!padded)
        return false;
    memcpy(padded, text, length);
    memset(padded + length, 0, kPadding);
    mDocument->Parse(padded, nullptr, TIXML_DEFAULT_ENCODING);
    delete[] padded;
    return !mDocument->Error();
}

bool OSXMLDocument::LoadFile(const char* path)
{
    if (!mDocument || !path)
        return false;
    char* text = OSReadTextFile(path);
    if (!text)
    {
        mNodes->Clear();
        mDocument->Clear();
        return false;
    }
    // Line ends become "\n", as the parser's own file loader does.
    char* out = text;
    for (const char* in = text; *in; in++)
    {
        if (*in == '\r')
        {
            *out++ = '\n';
            if (in[1] == '\n')
                in++;
        }
        else
            *out++ = *in;
    }
    *out = 0;
    bool ok = Parse(text);
    delete[] text;
    return ok;
}

OSXMLElement* OSXMLDocument::GetRootElement()
{
    if (!mDocument)
        return nullptr;
    return mNodes->View(mDocument->FirstChildElement());
}
