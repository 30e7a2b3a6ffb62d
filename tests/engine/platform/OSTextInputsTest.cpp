/*
 * Feeds window messages straight to the application and checks how its text fields react: ids, the
 * length limit, UTF-8 editing, colours and moving. The fields are created through the inputs
 * object of an application that SetUp has already started. Typed characters go to the focused
 * field, so FocusField comes before the typing, and results are read back with GetText or from the
 * field itself.
 */
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"

#include "engine/platform/OSTextFieldWrapper.h"
#include "engine/platform/OSTextInputs.h"

namespace
{
class TextInputsTest : public ApplicationTest
{
protected:
    void SetUp() override
    {
        ApplicationTest::SetUp();
        // The control id counter is shared by all instances, so without this reset the expected
        // 300 would depend on the tests run before.
        OSTextInputs::ResetControlIds();
        ASSERT_TRUE(Start());
        mInputs = static_cast<OSTextInputs*>(mApp->mTextInputs);
    }

    // Sends one character message per byte, which suits ASCII only: a UTF-8 sequence would arrive
    // as separate characters. The cast keeps a byte above 127 from being sign-extended.
    void Type(const char* text)
    {
        for (const char* c = text; *c; c++)
            Send(OS_WM_CHAR, static_cast<unsigned char>(*c));
    }

    OSTextInputs* mInputs = nullptr;
};

TEST_F(TextInputsTest, FieldsGetIdsFromOneAndControlIdsFrom300InStepsOf4)
{
    int first = mInputs->CreateField(10, 20, 200, 30, 18, 0, 1, 0, 0);
    int second = mInputs->CreateField(10, 60, 200, 30, 18, 0, 2, 0, 0);
    EXPECT_EQ(1, first);
    EXPECT_EQ(2, second);
    EXPECT_EQ(300, mInputs->FieldOf(first)->mControlId);
    EXPECT_EQ(304, mInputs->FieldOf(second)->mControlId);
    EXPECT_GE(mHost.CountCalls("SetClassBackground 232 206 143"), 1);

    EXPECT_EQ(0, mInputs->IndexOfField(first));
    EXPECT_EQ(1, mInputs->IndexOfField(second));
    // An unknown id gives the number of fields: 2 here, and 1 below once a field is gone.
    EXPECT_EQ(2, mInputs->IndexOfField(99));
    mInputs->RemoveField(first);
    EXPECT_EQ(0, mInputs->IndexOfField(second));
    EXPECT_EQ(1, mInputs->IndexOfField(first));
    EXPECT_EQ(nullptr, mInputs->GetText(first));
}

TEST_F(TextInputsTest, TheMaximumLengthDropsFurtherCharactersButNotBackspace)
{
    int id = mInputs->CreateField(0, 0, 300, 40, 24, 0, 0, 0, 0);
    mInputs->SetMaxLength(id, 12);
    mInputs->FocusField(id);
    EXPECT_TRUE(mHost.mTextInput);

    Type("abcdefghijkl");
    Type("m");
    EXPECT_STREQ("abcdefghijkl", mInputs->GetText(id));
    // Backspace works at the limit and frees one place, which "z" then fills.
    Send(OS_WM_CHAR, OS_VK_BACK);
    EXPECT_STREQ("abcdefghijk", mInputs->GetText(id));
    Type("z");
    EXPECT_STREQ("abcdefghijkz", mInputs->GetText(id));
}

TEST_F(TextInputsTest, TextIsKeptAsUTF8AndBackspaceErasesWholeCharacters)
{
    int id = mInputs->CreateField(0, 0, 300, 40, 24, 0, 0, 0, 0);
    mInputs->SetText(id, IGString("Z"));
    mInputs->FocusField(id);
    Send(OS_WM_CHAR, 0xE9);   // e acute, two bytes
    Send(OS_WM_CHAR, 0x20AC); // euro sign, three bytes
    EXPECT_STREQ("Z\xC3\xA9\xE2\x82\xAC", mInputs->GetText(id));
    Send(OS_WM_CHAR, OS_VK_BACK);
    EXPECT_STREQ("Z\xC3\xA9", mInputs->GetText(id));
    Send(OS_WM_CHAR, OS_VK_RETURN); // control characters are not text
    EXPECT_STREQ("Z\xC3\xA9", mInputs->GetText(id));
}

TEST_F(TextInputsTest, CharactersWithoutAFocusedFieldGoToTheDefault)
{
    mInputs->CreateField(0, 0, 300, 40, 24, 0, 0, 0, 0);
    mHost.ClearCalls();
    Send(OS_WM_CHAR, 'a');
    EXPECT_EQ(1, mHost.CountCalls("DefWindowProc 0x102"));
}

TEST_F(TextInputsTest, ColourRequestsOfFieldsGetTheirBrushOthersTheDefault)
{
    int id = mInputs->CreateField(0, 0, 300, 40, 24, 0, 0, 0, 0);
    mInputs->SetBackgroundColor(id, 1.0f, 0.5f, 0.0f);
    mInputs->SetTextColor(id, 0.0f, 0.0f, 1.0f);
    OSTextFieldWrapper* field = mInputs->FieldOf(id);
    EXPECT_EQ(255, field->mBackgroundColor[0]);
    // 0.5 * 255 is 127.5, and the fraction is cut off.
    EXPECT_EQ(127, field->mBackgroundColor[1]);
    EXPECT_EQ(255, field->mTextColor[2]);

    EXPECT_EQ(field->Brush(), Send(OS_WM_CTLCOLOREDIT, 0, OSTextInputs::ControlOf(field)));
    mHost.ClearCalls();
    // 12345 is not the control of a field here, so the message falls through to the default
    // procedure.
    Send(OS_WM_CTLCOLORSTATIC, 0, 12345);
    EXPECT_EQ(1, mHost.CountCalls("DefWindowProc 0x138"));
}

TEST_F(TextInputsTest, MoveFieldKeepsTheSize)
{
    int id = mInputs->CreateField(5, 6, 300, 40, 24, 0, 0, 0, 0);
    // Positions are cut to whole pixels, not rounded: 50.9 becomes 50.
    mInputs->MoveField(id, 50.9f, 60.2f);
    OSTextFieldWrapper* field = mInputs->FieldOf(id);
    EXPECT_EQ(50, field->mX);
    EXPECT_EQ(60, field->mY);
    EXPECT_EQ(300, field->mWidth);
    EXPECT_EQ(40, field->mHeight);
}
} // namespace
