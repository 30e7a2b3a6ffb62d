/*
 * Compares MD5 digests and two text encoders with known answers, mostly from tables that pair an
 * input with the hex or escaped text it must give.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/IGMD5.h"

TEST(IGMD5Test, Rfc1321Vectors)
{
    struct Case
    {
        const char* text;
        const char* hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.hex, MD5Hex(IGString(c.text)).CStr()) << "'" << c.text << "'";

    u8 empty[16];
    u8 negative[16];
    // Null with length 0 and a negative length both count as an empty message, so both must give
    // the digest of the first row above, which starts with d4.
    MD5(nullptr, 0, empty);
    MD5(reinterpret_cast<const u8*>("abc"), -3, negative);
    EXPECT_EQ(0, memcmp(empty, negative, 16));
    EXPECT_EQ(0xd4, empty[0]);
}

TEST(IGMD5Test, ByteToHexAndURLEncode)
{
    EXPECT_STREQ("0a", ByteToHex(0x0A).CStr());
    EXPECT_STREQ("ff", ByteToHex(0xFF).CStr());
    EXPECT_STREQ("00", ByteToHex(0).CStr());
    struct Case
    {
        // Held as IGString so that a length can go with the text: a, zero byte, b must become
        // a%00b, where a plain C string would end after the a.
        IGString text;
        const char* encoded;
    } cases[] = {
        {IGString("a b"), "a%20b"},       {IGString("x-y_z.w"), "x%2dy%5fz%2ew"},
        {IGString("\xC3\xA9"), "%c3%a9"}, {IGString("~!*()'"), "~!*()'"},
        {IGString("AZaz09"), "AZaz09"},   {IGString("/%\n"), "%2f%25%0a"},
        {IGString("a\0b", 3), "a%00b"},   {IGString(), ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.encoded, URLEncode(c.text).CStr());
}
