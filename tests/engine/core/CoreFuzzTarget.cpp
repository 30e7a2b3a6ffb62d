/*
 * Runs one fuzzer input through the engine's parsers in turn: the preferences loader, the narrow
 * and wide string loaders, the conversion between the two, and the XML document. Each stage reads
 * the bytes afresh from the start through its own stream or copy, so one stage's progress does not
 * affect the next. Results are ignored; the run is about crashes and endless loops.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/IGPrefsDB.h"
#include "engine/core/IGStream.h"
#include "engine/core/IGString.h"
#include "engine/core/IGWString.h"
#include "engine/core/OSLog.h"
#include "engine/core/OSXMLDocument.h"
#include "engine/core/OSXMLElement.h"

namespace
{
// Read-only stream over the fuzz input; reads never pass its end.
class InputStream : public IGStream
{
public:
    InputStream(const uint8_t* data, size_t size) : mData(data), mSize(static_cast<int>(size)), mPosition(0) {}
    int Read(void* buffer, int n) override
    {
        int left = mSize - mPosition;
        if (n > left)
            n = left;
        // Covers both the end of the data and a negative request.
        if (n <= 0)
            return 0;
        for (int i = 0; i < n; i++)
            static_cast<uint8_t*>(buffer)[i] = mData[mPosition + i];
        mPosition += n;
        return n;
    }
    int Tell() override { return mPosition; }
    void Seek(int position) override { mPosition = position < 0 ? 0 : (position > mSize ? mSize : position); }
    int Size() override { return mSize; }

private:
    const uint8_t* mData;
    int mSize;
    int mPosition;
};

void QuietSink(const char*, const char*) {}

void Walk(OSXMLElement* element, int depth)
{
    // The depth limit bounds the recursion, as nested input could otherwise use up the stack.
    for (OSXMLElement* child = element ? element->FirstChildElement(nullptr) : nullptr; child && depth < 300;
         child = child->NextSiblingElement(nullptr))
    {
        child->GetText();
        child->GetAttribute("id");
        Walk(child, depth + 1);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Inputs over 1 MiB are skipped, which also keeps the casts of size to int in range.
    if (size > (1u << 20))
        return 0;
    OSSetLogSink(QuietSink);

    InputStream prefs(data, size);
    IGPrefsDB db(kPrefsStoragePath, "/nonexistent/fuzz.dat");
    db.LoadFrom(&prefs);
    for (int i = 0; i < db.mUsers.mCount; i++)
        db.mUsers[i]->FindData("version");

    InputStream strings(data, size);
    IGString narrow;
    // The position check ends the loop once the input is used up, even if Load still reports
    // success there.
    while (narrow.Load(&strings) && strings.Tell() < static_cast<int>(size))
    {
    }
    InputStream wide(data, size);
    IGWString units;
    while (units.Load(&wide) && wide.Tell() < static_cast<int>(size))
    {
    }

    IGWString converted;
    converted = IGString(reinterpret_cast<const char*>(data), static_cast<int>(size));

    // The raw input has no terminating zero; the string adds one for Parse. A zero inside the data
    // ends the text early.
    std::string text(reinterpret_cast<const char*>(data), size);
    OSXMLDocument doc;
    if (doc.Parse(text.c_str()))
    {
        OSXMLElement* root = doc.GetRootElement();
        Walk(root, 0);
        if (root)
        {
            // The clone belongs to the caller and is separate from the document.
            delete root->Clone();
            // Deleting a view takes its element out; the document is deleted after it.
            delete root->FirstChildElement(nullptr);
            Walk(root, 0);
        }
    }

    OSSetLogSink(nullptr);
    return 0;
}
