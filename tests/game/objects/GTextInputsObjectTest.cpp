/*
 * Checks a name entry field that is built from XML and fed with key codes. Loading binds the
 * second child as the cursor and the third as the text; StartEditing then lets keys change the
 * text and makes the cursor blink. OnKeyDown tells whether the entry took the key, which is not
 * the same as whether a character was added. Update counts milliseconds towards the next blink.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "GameFixture.h"
#include "engine/core/IGWString.h"
#include "engine/core/OSXMLDocument.h"
#include "framework/FWTextObject.h"
#include "game/shell/GTextInputsObject.h"

namespace
{
const int kCursorFrame = (5 << 16) | 2;
// The ASCII code for backspace.
const int kBackspace = 8;

// Builds the entry with the first 0 to 3 of its children; their order matters because it decides
// their roles. The cursorTime text is a whole attribute with its leading blank, or nothing to
// leave the attribute out.
std::string Entry(const std::string& cursorTime, int children)
{
    std::string xml = "<object type=\"GTextInputsObject\" str_id=\"name\"" + cursorTime + "><objects>";
    if (children > 0)
        xml += "<object type=\"FWImageObject\"/>";
    if (children > 1)
        xml += "<object type=\"FWImageObject\" f=\"" + std::to_string(kCursorFrame) + "\"/>";
    if (children > 2)
        xml += "<object type=\"FWTextObject\" p=\"200,50\" txt=\"\"/>";
    return xml + "</objects></object>";
}

class TextEntry : public ::testing::Test
{
protected:
    void Load(const std::string& xml)
    {
        // Registered before loading because the children are created from the class names in the
        // XML.
        RegisterGameTestClasses();
        ASSERT_TRUE(mDocument.Parse(xml.c_str()));
        EXPECT_TRUE(mEntry.LoadFromXML(mDocument.GetRootElement()));
    }
    std::string Text() const
    {
        // The narrow copy belongs to the caller and is released with free; a null result is read
        // as no text.
        char* narrow = mEntry.mText->mText.ToNarrow();
        std::string text = narrow ? narrow : "";
        free(narrow);
        return text;
    }
    void Keys(const std::string& keys)
    {
        // The cast keeps a character above 127 from turning into a negative key code. Each key
        // must be reported as taken, even one that adds nothing.
        for (char key : keys)
            EXPECT_TRUE(mEntry.OnKeyDown((unsigned char)key));
    }

    OSXMLDocument mDocument;
    GTextInputsObject mEntry;
};
} // namespace

TEST_F(TextEntry, KeysBeforeEditingStartsAreRefusedAndChangeNothing)
{
    Load(Entry("", 3));
    ASSERT_NE(mEntry.mText, nullptr);
    EXPECT_FALSE(mEntry.OnKeyDown('A'));
    EXPECT_FALSE(mEntry.OnKeyDown(kBackspace));
    EXPECT_EQ(Text(), "");
    // No blinking either before editing starts.
    mEntry.Update(5000.0f);
    // 5000 ms would be ten default periods of 500 ms, yet the cursor keeps its frame.
    EXPECT_EQ(mEntry.mCursor->GetFrame(), kCursorFrame);
}

TEST_F(TextEntry, TakesDigitsAndCapitalsUpToTwelveCharacters)
{
    Load(Entry("", 3));
    mEntry.StartEditing();
    // Lower-case codes, blanks and punctuation never enter; every key is still the entry's.
    Keys("AB a.-_[");
    EXPECT_EQ(Text(), "AB");
    Keys("0123456789Z");
    // Two letters and ten digits fill the twelve places, so the final Z is already dropped.
    EXPECT_EQ(Text(), "AB0123456789");
    EXPECT_TRUE(mEntry.OnKeyDown('Q')); // the 13th is refused
    EXPECT_EQ(Text(), "AB0123456789");
    // The cursor follows the text's end (no font: width 0, so two units right of the text's centre).
    EXPECT_FLOAT_EQ(mEntry.mCursor->mQuad.mX, 202.0f);
    EXPECT_FLOAT_EQ(mEntry.mCursor->mQuad.mY, 50.0f);
}

TEST_F(TextEntry, BackspaceRemovesTheLastCharacterAndStopsAtEmpty)
{
    Load(Entry("", 3));
    mEntry.StartEditing();
    Keys("K9");
    EXPECT_TRUE(mEntry.OnKeyDown(kBackspace));
    EXPECT_EQ(Text(), "K");
    EXPECT_TRUE(mEntry.OnKeyDown(kBackspace));
    // One backspace more than there are characters: it is still taken, and the text stays empty.
    EXPECT_TRUE(mEntry.OnKeyDown(kBackspace));
    EXPECT_EQ(Text(), "");
    Keys("X");
    EXPECT_EQ(Text(), "X");
}

TEST_F(TextEntry, CursorBlinksAtItsHalfPeriodOnceEditing)
{
    struct Case
    {
        const char* attribute;
        float period;
    };
    const Case cases[] = {{" cursor_time=\"250\"", 250.0f}, {" cursor_time=\"\"", 500.0f}, {"", 500.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attribute);
        // A fresh entry for each case, so neither the period nor the blink state carries over.
        GTextInputsObject entry;
        OSXMLDocument document;
        RegisterGameTestClasses();
        ASSERT_TRUE(document.Parse(Entry(c.attribute, 3).c_str()));
        entry.LoadFromXML(document.GetRootElement());
        EXPECT_EQ(entry.mCursorTime, c.period);
        entry.StartEditing();
        // For a period of 250 this stops at 240 ms with the cursor still shown. The next 10 ms
        // reach the period exactly and hide it with frame -1, and one more full period brings the
        // original frame back.
        entry.Update(c.period - 10.0f);
        EXPECT_EQ(entry.mCursor->GetFrame(), kCursorFrame);
        entry.Update(10.0f);
        EXPECT_EQ(entry.mCursor->GetFrame(), -1);
        entry.Update(c.period);
        EXPECT_EQ(entry.mCursor->GetFrame(), kCursorFrame);
    }
}

TEST_F(TextEntry, FewerThanThreeChildrenLeaveItUnbound)
{
    for (int children = 0; children < 3; ++children)
    {
        SCOPED_TRACE(children);
        GTextInputsObject entry;
        OSXMLDocument document;
        RegisterGameTestClasses();
        ASSERT_TRUE(document.Parse(Entry("", children).c_str()));
        // Loading still succeeds with too few children; the entry merely has no text or cursor to
        // work on.
        EXPECT_TRUE(entry.LoadFromXML(document.GetRootElement()));
        EXPECT_EQ(entry.mText, nullptr);
        EXPECT_EQ(entry.mCursor, nullptr);
        // Editing, keys and updates must all cope with the missing objects, and the key is refused
        // although editing was started.
        entry.StartEditing();
        EXPECT_FALSE(entry.OnKeyDown('A'));
        entry.Update(1000.0f);
    }
}
