/*
 * Tests the byte string, the 16-bit string and the UTF-8 converter beneath it. Both string types
 * share the same rules: an empty string has a null buffer and length 0, a filled one has a zero
 * after its last character, and a failed load leaves the string empty. The stream tests write to a
 * MemoryStream, check its bytes, then seek back and load from it. Many checks read the fields
 * directly, because buffer reuse and the null form do not show in the text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "MemoryStream.h"
#include "engine/core/IGString.h"
#include "engine/core/IGUTF.h"
#include "engine/core/IGWString.h"

namespace
{
// Copies by length, so zero bytes inside the text survive; a null buffer works too, since CStr
// then gives "".
std::string Text(const IGString& s)
{
    return std::string(s.CStr(), static_cast<size_t>(s.mLength));
}

std::vector<u16> Units(const IGWString& s)
{
    return std::vector<u16>(s.mChars, s.mChars + s.mLength);
}

void ExpectEmpty(const IGString& s)
{
    EXPECT_EQ(nullptr, s.mText);
    EXPECT_EQ(0, s.mLength);
}
} // namespace

TEST(IGStringTest, EmptyFormsHaveNoBuffer)
{
    ExpectEmpty(IGString());
    ExpectEmpty(IGString(nullptr));
    ExpectEmpty(IGString(""));
    ExpectEmpty(IGString("abc", 0));
    ExpectEmpty(IGString(nullptr, 3));
    EXPECT_STREQ("", IGString().CStr());
    EXPECT_EQ(IGString(), IGString(""));
}

TEST(IGStringTest, BufferConstructorKeepsZeroBytes)
{
    IGString s("a\0b", 3);
    ASSERT_EQ(3, s.mLength);
    EXPECT_EQ(0, s.mText[1]);
    // One past the length: the closing zero is there but not counted in mLength.
    EXPECT_EQ(0, s.mText[3]);
    EXPECT_EQ(IGString("ab", 2), IGString("ab"));
    // Comparison must use the full length; one that stopped at the first zero byte would find both
    // equal to "a".
    EXPECT_NE(IGString("a\0b", 3), IGString("a"));
}

TEST(IGStringTest, AssignAppendAndCompare)
{
    IGString a("abc");
    IGString b("xyz");
    char* buffer = a.mText;
    a = b;
    EXPECT_EQ(buffer, a.mText) << "equal lengths reuse the buffer";
    EXPECT_EQ("xyz", Text(a));
    a = IGString();
    ExpectEmpty(a);
    IGString* self = &a;
    // The string is empty here, so this covers self-assignment with a null buffer, and the appends
    // below start from null.
    a = *self;
    a += IGString("hi");
    a += '!';
    a += IGString();
    EXPECT_EQ("hi!", Text(a));
    EXPECT_EQ("hi!xyz", Text(a + b));
    EXPECT_EQ("hi!", Text(a + IGString()));
    // A string that is the start of another sorts first; otherwise the first differing byte
    // decides, whatever the lengths, as with "b" and "abc" below.
    EXPECT_TRUE(IGString("ab") < IGString("abc"));
    EXPECT_TRUE(IGString("abc") < IGString("abd"));
    EXPECT_FALSE(IGString("b") < IGString("abc"));
}

// An empty piece is kept at the front or in the middle but dropped after a final separator: "a,"
// gives one piece, not two. The empty text still gives one empty piece.
TEST(IGStringTest, SplitTable)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a,,b", {"a", "", "b"}}, {",a", {"", "a"}}, {"a,", {"a"}}, {",", {""}}, {"", {""}}, {"abc", {"abc"}},
    };
    for (const Case& c : cases)
    {
        IGVector<IGString, 16> pieces = IGString(c.text).Split(',');
        std::vector<std::string> got;
        for (const IGString& piece : pieces)
            got.push_back(Text(piece));
        EXPECT_EQ(c.pieces, got) << "splitting '" << c.text << "'";
    }
}

TEST(IGStringTest, FormatAndIntegers)
{
    EXPECT_EQ("7-x", Text(IGString::Format("%d-%s", 7, "x")));
    EXPECT_EQ("-5", Text(IGString::FromLong(-5)));
    // Written as a subtraction because 2147483648 does not fit in a 32-bit int, so the lowest
    // value cannot be written as one negated int literal.
    EXPECT_EQ("-2147483648", Text(IGString::FromInt(-2147483647 - 1)));
    std::string wide(3000, 'q');
    IGString cut = IGString::Format("%s", wide.c_str());
    EXPECT_EQ(1023, cut.mLength) << "long results are cut at the shared buffer";
}

TEST(IGStringTest, StreamFormBytes)
{
    MemoryStream out;
    ASSERT_TRUE(IGString("abc").Save(&out));
    ASSERT_TRUE(IGString().Save(&out));
    // Four bytes of length and three of text, with no closing zero, then four zero bytes for the
    // empty string: 11 in all.
    EXPECT_EQ(Bytes("\x03\0\0\0abc\0\0\0\0", 11), out.mBytes);

    out.Seek(0);
    IGString s("zzz");
    char* buffer = s.mText;
    ASSERT_TRUE(s.Load(&out));
    EXPECT_EQ("abc", Text(s));
    EXPECT_EQ(buffer, s.mText) << "same length reuses the buffer";
    // Reads on from the first string and finds length 0, which must clear the "abc" already held.
    ASSERT_TRUE(s.Load(&out));
    ExpectEmpty(s);
}

TEST(IGStringTest, DamagedStreamsFail)
{
    // Some literals are split because a hex escape takes in every hex digit after it, and the
    // letters a and b are hex digits.
    struct Case
    {
        const char* name;
        std::vector<u8> bytes;
        // When true, Size gives 0, so the length cannot be checked against it and the load has to
        // fail in another way, such as on the short read.
        bool hideSize;
    } cases[] = {
        {"short length", Bytes("\x03\0", 2), false},
        {"short text", Bytes("\x05\0\0\0ab", 6), false},
        {"length beyond the end",
         Bytes("\xFF\xFF\xFF\x7F"
               "ab",
               6),
         false},
        {"huge length, size unknown",
         Bytes("\xFF\xFF\xFF\xFF"
               "ab",
               6),
         true},
        {"short text, size unknown", Bytes("\x05\0\0\0ab", 6), true},
    };
    for (const Case& c : cases)
    {
        MemoryStream in(c.bytes);
        in.mHideSize = c.hideSize;
        IGString s("old");
        EXPECT_FALSE(s.Load(&in)) << c.name;
        ExpectEmpty(s);
    }
}

// Conversion keeps what comes before the first bad, cut or zero byte. The bad rows hold an encoded
// surrogate (ED A0 80), an overlong zero (C0 80) and a value above U+10FFFF (F4 90 80 80). A
// source of exactly one byte is not decoded but widened with its sign: E9 is -23 as a signed char
// and becomes FFE9.
TEST(IGWStringTest, Utf8ConversionTable)
{
    struct Case
    {
        std::vector<u8> utf8;
        std::vector<u16> units;
    } cases[] = {
        {{0xC3, 0xA9}, {0x00E9}},
        {{0xF0, 0x9D, 0x84, 0x9E}, {0xD834, 0xDD1E}},
        {{'a', 0xC3}, {'a'}},
        {{'a', 0xED, 0xA0, 0x80}, {'a'}},
        {{'a', 0xC0, 0x80, 'b'}, {'a'}},
        {{'a', 0xF4, 0x90, 0x80, 0x80}, {'a'}},
        {{'a', 'b', 0, 'c'}, {'a', 'b'}},
        {{0x41}, {0x0041}},
        {{0xE9}, {0xFFE9}},
        {{'h', 0xE2, 0x82, 0xAC, '!'}, {'h', 0x20AC, '!'}},
        {{0xC3}, {0xFFC3}},
    };
    for (const Case& c : cases)
    {
        IGWString w;
        w = IGString(reinterpret_cast<const char*>(c.utf8.data()), static_cast<int>(c.utf8.size()));
        EXPECT_EQ(c.units, Units(w)) << "source of " << c.utf8.size() << " bytes, first 0x" << std::hex
                                     << int(c.utf8[0]) << " second 0x" << int(c.utf8.size() > 1 ? c.utf8[1] : 0);
        // An empty result may have no buffer to look into.
        if (w.mLength)
        {
            EXPECT_EQ(0, w.mChars[w.mLength]);
        }
    }
    IGWString w(IGString("xy"));
    w = IGString();
    EXPECT_EQ(nullptr, w.mChars);
    EXPECT_EQ(0, w.mLength);
}

TEST(IGWStringTest, ConverterResultsAndPointers)
{
    const u8 pair[] = {'a', 0xF0, 0x9D, 0x84, 0x9E};
    // Room for "a" and one more unit, while the four-byte character after it needs two.
    u16 room[2];
    const u8* source = pair;
    u16* target = room;
    EXPECT_EQ(targetExhausted, ConvertUTF8toUTF16(&source, pair + 5, &target, room + 2));
    EXPECT_EQ(pair + 1, source) << "stops before the pair that does not fit";
    EXPECT_EQ(room + 1, target);

    const u8 cut[] = {'a', 0xE2, 0x82};
    u16 big[8];
    source = cut;
    target = big;
    // E2 opens a sequence of three bytes and two are there, so this counts as running out, not as
    // illegal, and source stays on the E2.
    EXPECT_EQ(sourceExhausted, ConvertUTF8toUTF16(&source, cut + 3, &target, big + 8));
    EXPECT_EQ(cut + 1, source);

    const u8 bad[] = {0x80, 'a'};
    source = bad;
    target = big;
    // 80 can only continue a sequence, so nothing is consumed.
    EXPECT_EQ(sourceIllegal, ConvertUTF8toUTF16(&source, bad + 2, &target, big + 8));
    EXPECT_EQ(bad, source);

    const u8 lead5[] = {0xF8, 0x88, 0x80, 0x80, 0x80};
    EXPECT_FALSE(IsLegalUTF8(lead5, 5));
    // This is U+10FFFF, the highest code point there is.
    const u8 fine[] = {0xF4, 0x8F, 0xBF, 0xBF};
    EXPECT_TRUE(IsLegalUTF8(fine, 4));
    // Would decode to U+07C0, which fits in two bytes, so the three-byte form is overlong.
    const u8 over[] = {0xE0, 0x9F, 0x80};
    EXPECT_FALSE(IsLegalUTF8(over, 3));
}

TEST(IGWStringTest, ResizeLeftAppendNarrow)
{
    IGWString w;
    w.Resize(3);
    ASSERT_NE(nullptr, w.mChars);
    EXPECT_EQ(3, w.mLength);
    EXPECT_EQ(std::vector<u16>({0, 0, 0}), Units(w));
    w.Resize(0);
    EXPECT_EQ(nullptr, w.mChars);

    const u16 units[] = {0x0141, 'b', 'c'};
    IGWString s(units, 3);
    EXPECT_EQ(0, s.Left(0).mLength);
    EXPECT_EQ(nullptr, s.Left(0).mChars);
    EXPECT_EQ(std::vector<u16>({0x0141, 'b'}), Units(s.Left(2)));
    s += u16('d');
    s += IGWString(units, 1);
    EXPECT_EQ(std::vector<u16>({0x0141, 'b', 'c', 'd', 0x0141}), Units(s));

    char* narrow = s.ToNarrow();
    // ToNarrow keeps the low byte of each unit, so 0x0141 comes out as 0x41, "A". The caller owns
    // the result and releases it with free.
    EXPECT_STREQ("Abcd"
                 "A",
                 narrow);
    free(narrow);
    char* empty = IGWString().ToNarrow();
    // Even an empty string gives an allocated buffer holding the zero byte, so callers need no
    // null check for that case.
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0, empty[0]);
    free(empty);
}

TEST(IGWStringTest, StreamForm)
{
    const u16 units[] = {'a', 0x20AC, 0xD834};
    MemoryStream out;
    ASSERT_TRUE(IGWString(units, 3).Save(&out));
    // The length counts units, not bytes: 3, followed by 6 bytes, low byte first. The lone
    // surrogate D834 is stored as it is, since no conversion takes place.
    EXPECT_EQ(Bytes("\x03\0\0\0a\0\xAC\x20\x34\xD8", 10), out.mBytes);
    out.Seek(0);
    IGWString back;
    ASSERT_TRUE(back.Load(&out));
    EXPECT_EQ(IGWString(units, 3), back);
    EXPECT_EQ(0, back.mChars[3]);

    MemoryStream zero(Bytes("\0\0\0\0", 4));
    ASSERT_TRUE(back.Load(&zero));
    EXPECT_EQ(nullptr, back.mChars);

    // The first needs 4 bytes of text and has 3. The second claims 0x40000000 units, whose size in
    // bytes, 0x80000000, no longer fits in a signed 32-bit int. The third ends inside the length.
    std::vector<u8> damaged[] = {Bytes("\x02\0\0\0a\0b", 7), Bytes("\x00\x00\x00\x40", 4), Bytes("\x01\0", 2)};
    for (const std::vector<u8>& bytes : damaged)
    {
        MemoryStream in(bytes);
        IGWString s(units, 2);
        EXPECT_FALSE(s.Load(&in));
        EXPECT_EQ(0, s.mLength);
    }
}
