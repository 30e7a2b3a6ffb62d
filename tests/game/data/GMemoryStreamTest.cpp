/*
 * Pins down the byte layout and the failure behaviour of GMemoryStream, using small buffers whose
 * contents are spelled out by hand. Streams are opened with InitWrite or InitRead, then checked
 * through returned values, mPos, Failed() and the log lines that the fixture records. Several
 * tests set mPos directly to reach a position without first moving that many bytes.
 */
#include <climits>

#include "engine/core/IGString.h"
#include "game/shell/GMemoryStream.h"
#include "tests/game/data/GameDataFixture.h"

class GMemoryStreamTest : public GameDataTest
{
};

TEST_F(GMemoryStreamTest, ValuesAreLittleEndianAndEmptyStringIsFourZeroBytes)
{
    GMemoryStream stream;
    ASSERT_TRUE(stream.InitWrite(64));
    stream.WriteInt(0x01020304);
    stream.WriteFloat(1.0f);
    stream.WriteByte(0xAB);
    stream.WriteString(IGString());
    stream.WriteString(IGString("hi"));
    // 1.0f has the bit pattern 0x3F800000, so it is stored as 00 00 80 3F. A string is a four-byte
    // count followed by its characters with no terminator: "hi" becomes 2, 0, 0, 0, 'h', 'i'.
    const Bytes expected = {0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F, 0xAB, 0, 0, 0, 0, 2, 0, 0, 0, 'h', 'i'};
    EXPECT_EQ(Bytes(stream.mBuffer, stream.mBuffer + stream.mPos), expected);
    EXPECT_FALSE(stream.Failed());
    EXPECT_TRUE(Log().empty());

    GMemoryStream read;
    ASSERT_TRUE(read.InitRead(expected.data(), static_cast<int>(expected.size())));
    EXPECT_EQ(read.mBuffSize, static_cast<int>(expected.size()));
    EXPECT_EQ(read.ReadInt(), 0x01020304);
    EXPECT_EQ(read.ReadFloat(), 1.0f);
    EXPECT_EQ(read.ReadByte(), 0xAB);
    // Starts non-empty so that the check below proves a zero count clears the old text.
    IGString s("junk");
    EXPECT_TRUE(read.ReadString(s));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(read.ReadString(s));
    EXPECT_EQ(s, IGString("hi"));
    EXPECT_TRUE(read.AtEnd());
    EXPECT_FALSE(read.Failed());
}

TEST_F(GMemoryStreamTest, StringStopsAtItsFirstZeroByteButConsumesItsCount)
{
    // The count of 4 covers 'a', 0, 'b' and 'c', so the next integer starts at offset 8. Reading 7
    // there shows that the bytes after the embedded zero were skipped too.
    const Bytes bytes = {4, 0, 0, 0, 'a', 0, 'b', 'c', 7, 0, 0, 0};
    GMemoryStream stream;
    stream.InitRead(bytes.data(), static_cast<int>(bytes.size()));
    IGString s;
    EXPECT_TRUE(stream.ReadString(s));
    EXPECT_EQ(s, IGString("a"));
    EXPECT_EQ(stream.ReadInt(), 7);
}

TEST_F(GMemoryStreamTest, OverlongStringIsEmptyLoggedAndStopsBeforeItsBytes)
{
    // The count claims 9 bytes but 2 remain. Reading it moves mPos to 4, and 4 + 9 = 13 exceeds
    // the size of 6, so the position stays just after the count.
    const Bytes bytes = {9, 0, 0, 0, 'a', 'b'};
    GMemoryStream stream;
    stream.InitRead(bytes.data(), static_cast<int>(bytes.size()));
    IGString s("old");
    EXPECT_FALSE(stream.ReadString(s));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(stream.mPos, 4);
    EXPECT_TRUE(stream.Failed());
    EXPECT_TRUE(Logged("GMemoryStream::Read:  mPos > mBuffSize!!!"));
}

TEST_F(GMemoryStreamTest, WrongModeIsLoggedAndTheBytesStillMove)
{
    GMemoryStream stream;
    stream.InitWrite(8);
    stream.WriteInt(42);
    // Rewinds over the integer just written; the stream is still in write mode, so the read logs
    // an error yet returns 42.
    stream.mPos = 0;
    EXPECT_EQ(stream.ReadInt(), 42);
    EXPECT_TRUE(Logged("GMemoryStream::Read:  Wrong Mode!!!"));

    const Bytes bytes = {0, 0, 0, 0};
    GMemoryStream read;
    read.InitRead(bytes.data(), 4);
    read.WriteInt(5);
    EXPECT_TRUE(Logged("GMemoryStream::Write:  Wrong Mode!!!"));
}

TEST_F(GMemoryStreamTest, BoundsRefuseOverrunsNegativeCountsAndHugePositions)
{
    struct Case
    {
        const char* what;
        int size;
        int pos;
        int n;
        bool ok;
    };
    // In the overflow row, 4 + INT_MAX does not fit in a 32-bit int, so a bounds test that adds
    // first could see a negative sum and accept it.
    const Case cases[] = {
        {"ends exactly at the size", 8, 4, 4, true}, {"one byte past the size", 8, 5, 4, false},
        {"negative count", 8, 0, -1, false},         {"sum overflows 32 bits", 8, 4, INT_MAX, false},
        {"zero bytes at the end", 8, 8, 0, true},
    };
    for (const Case& c : cases)
    {
        // The log is shared by all rows, so a refusal in an earlier row would otherwise spoil the
        // empty-log check.
        Log().clear();
        GMemoryStream w;
        w.InitWrite(c.size);
        w.mPos = c.pos;
        unsigned char data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        EXPECT_EQ(w.Write(data, c.n), c.ok) << c.what;
        EXPECT_EQ(w.mPos, c.ok ? c.pos + c.n : c.pos) << c.what;
        EXPECT_EQ(w.Failed(), !c.ok) << c.what;
        EXPECT_EQ(Log().empty(), c.ok) << c.what;

        GMemoryStream r;
        r.InitRead(data, c.size);
        r.mPos = c.pos;
        unsigned char out[8] = {9, 9, 9, 9, 9, 9, 9, 9};
        EXPECT_EQ(r.Read(out, c.n), c.ok) << c.what;
        EXPECT_EQ(r.mPos, c.ok ? c.pos + c.n : c.pos) << c.what;
    }
    GMemoryStream r;
    const unsigned char four[4] = {1, 2, 3, 4};
    r.InitRead(four, 4);
    // Two bytes remain and an integer needs four: the read yields 0 and leaves mPos alone.
    r.mPos = 2;
    EXPECT_EQ(r.ReadInt(), 0);
    EXPECT_EQ(r.mPos, 2);
    EXPECT_TRUE(Logged("GMemoryStream::Read:  mPos > mBuffSize!!!"));
}
