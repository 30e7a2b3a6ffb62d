#pragma once
#include "engine/core/IGString.h"
#include "engine/core/IGTypes.h"
#include "engine/core/IGVector.h"
#include "framework/IGVec2f.h"

class OSXMLElement;

// A colour of four bytes in memory order red, green, blue, alpha.
struct FWColor
{
    u8 r, g, b, a;
};

// The lenient scene-file readers shared by the framework, the particle system and the game.
// A missing or empty attribute takes the default; numbers come from the leading number of the text;
// a null element reads like a missing attribute.

// The attribute's text, or null when it is missing or empty.
const char* FWGetAttribute(OSXMLElement* element, const char* name);

// Leading decimal integer (blanks, sign, digits), clamped to 32 bits; 0 without digits.
int FWParseInt(const char* text);
// Leading decimal number with optional fraction and exponent; 0 without a number.
float FWParseFloat(const char* text);

// The n-th comma-separated piece (from 0), or empty when the text has fewer pieces.
IGString FWGetToken(const char* text, int n);
// Pieces taken in pairs as points up to the first pair with an empty piece.
void FWParsePointList(const char* text, IGVector<IGVec2f>& points);
// Pieces up to the first empty one.
void FWParseIntList(const char* text, IGVector<s32>& values);
void FWParseFloatList(const char* text, IGVector<float>& values);
// Numbers separated by any of comma, blank, tab, carriage return and line feed; at most maxCount.
void FWParseNumberList(const char* text, IGVector<float>& values, int maxCount);

int FWGetIntAttribute(OSXMLElement* element, const char* name, int defaultValue);
float FWGetFloatAttribute(OSXMLElement* element, const char* name, float defaultValue);
// False when the attribute is missing or has no comma; "5," gives (5, 0).
bool FWParsePointAttribute(OSXMLElement* element, const char* name, IGVec2f* point);
IGVec2f FWGetPointAttribute(OSXMLElement* element, const char* name, float defaultX, float defaultY);
// "rect" written a,b,c,d (at least three commas) gives a,c,b,d; otherwise the default.
void FWGetRectAttribute(OSXMLElement* element, const float defaultValue[4], float result[4]);
// "value" read like "rect", kept in the written order.
void FWGetValueAttribute(OSXMLElement* element, const float defaultValue[4], float result[4]);
// "c" holds alpha, red, green, blue (at least three commas); low 8 bits of each.
FWColor FWGetColorAttribute(OSXMLElement* element, FWColor defaultColor);
// First occurrence of c; for c == 0 the terminator; null when absent.
const char* FWFindChar(const char* text, char c);
