#pragma once

#include "engine/core/IGString.h"
#include "engine/core/IGTypes.h"

// RFC 1321 digest; a length of 0 or less digests the empty message.
void MD5(const u8* data, int length, u8 digest[16]);
// 32 lower-case hexadecimal digits of the digest of the text's bytes.
IGString MD5Hex(const IGString& text);
// Two lower-case digits, high nibble first.
IGString ByteToHex(u8 byte);
// Keeps 0-9 A-Z a-z ~ ! * ( ) '; every other byte becomes '%' and two lower-case digits.
IGString URLEncode(const IGString& text);
