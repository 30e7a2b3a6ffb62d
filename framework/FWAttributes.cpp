/*
 * Reads numbers, points, lists and colours from attribute text without reporting errors. The
 * attribute readers fetch their text through FWGetAttribute, which folds missing and empty into
 * null, and hand it to FWParseInt or FWParseFloat. Those two stop at the first character that does
 * not fit, so callers can pass a pointer into the middle of a comma list without cutting the piece
 * out.
 */
#include "framework/FWAttributes.h"

#include <limits.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "engine/core/OSXMLElement.h"

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsListSeparator(char c)
{
    return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Start and end of the n-th comma piece; false when there are fewer pieces.
bool FindPiece(const char* text, int n, const char** start, const char** end)
{
    if (!text || n < 0)
        return false;
    const char* p = text;
    for (int i = 0; i < n; ++i)
    {
        p = strchr(p, ',');
        if (!p)
            return false;
        ++p;
    }
    // The last piece has no comma after it and runs to the terminator.
    const char* comma = strchr(p, ',');
    *start = p;
    *end = comma ? comma : p + strlen(p);
    return true;
}

// Calls visit(start, end) for each comma piece in order until the first empty one or visit says stop.
template <class Visit>
void ForEachPiece(const char* text, Visit visit)
{
    if (!text)
        return;
    const char* p = text;
    for (;;)
    {
        const char* comma = strchr(p, ',');
        const char* end = comma ? comma : p + strlen(p);
        // An empty piece ends the walk, so "1,,3" visits only "1", and the trailing comma in
        // "1,2," adds nothing.
        if (end == p || !visit(p, end))
            return;
        if (!comma)
            return;
        p = comma + 1;
    }
}

// The text must not be null; callers test that first.
int CountCommas(const char* text)
{
    int count = 0;
    for (const char* p = text; *p; ++p)
        if (*p == ',')
            ++count;
    return count;
}

// Reads four numbers separated by commas; each starts after the previous comma.
void ReadFour(const char* text, float values[4])
{
    const char* p = text;
    for (int i = 0; i < 4; ++i)
    {
        values[i] = FWParseFloat(p);
        const char* comma = strchr(p, ',');
        // Once the commas run out, p rests on the terminator and the remaining values read as 0.
        p = comma ? comma + 1 : p + strlen(p);
    }
}
} // namespace

const char* FWGetAttribute(OSXMLElement* element, const char* name)
{
    if (!element || !name)
        return nullptr;
    const char* value = element->GetAttribute(name);
    if (!value || !*value)
        return nullptr;
    return value;
}

int FWParseInt(const char* text)
{
    if (!text)
        return 0;
    const char* p = text;
    while (IsBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long value = 0;
    while (IsDigit(*p))
    {
        // Digits stop being added once the value passes INT_MAX + 1, which keeps the 64-bit sum
        // from overflowing while the rest are still skipped. The extra 1 lets "-2147483648" come
        // through exactly.
        if (value <= (long long)INT_MAX + 1)
            value = value * 10 + (*p - '0');
        ++p;
    }
    if (negative)
        value = -value;
    // Clamping follows the sign, as the negative range reaches one further than the positive:
    // "9999999999" gives INT_MAX.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return (int)value;
}

float FWParseFloat(const char* text)
{
    if (!text)
        return 0.0f;
    const char* p = text;
    while (IsBlank(*p))
        ++p;
    const char* start = p;
    if (*p == '+' || *p == '-')
        ++p;
    bool digits = false;
    while (IsDigit(*p))
    {
        ++p;
        digits = true;
    }
    if (*p == '.')
    {
        ++p;
        while (IsDigit(*p))
        {
            ++p;
            digits = true;
        }
    }
    // A lone sign or point, as in "-" or ".", is not a number; ".5" and "5." are.
    if (!digits)
        return 0.0f;
    if (*p == 'e' || *p == 'E')
    {
        const char* q = p + 1;
        if (*q == '+' || *q == '-')
            ++q;
        // The exponent counts only if a digit follows, so "2e" and "2e+" both read as 2.
        if (IsDigit(*q))
        {
            while (IsDigit(*q))
                ++q;
            p = q;
        }
    }
    // Only the scanned span reaches strtod, so forms it knows beyond plain decimals ("0x", "inf") never do.
    IGString span(start, (int)(p - start));
    double value = strtod(span.CStr(), nullptr);
    // Keeps the result finite and within float range: "1e999" overflows to infinity in strtod and
    // comes back as 3.0e38.
    if (!isfinite(value) || value > 3.0e38 || value < -3.0e38)
        return value < 0 ? -3.0e38f : 3.0e38f;
    return (float)value;
}

IGString FWGetToken(const char* text, int n)
{
    const char* start;
    const char* end;
    if (!FindPiece(text, n, &start, &end))
        return IGString();
    return IGString(start, (int)(end - start));
}

void FWParsePointList(const char* text, IGVector<IGVec2f>& points)
{
    // Holds the x of a pair until its y arrives. A last x without a y is dropped, so "1,2,3" gives
    // just (1, 2).
    bool haveX = false;
    float x = 0.0f;
    ForEachPiece(text,
                 [&](const char* start, const char*)
                 {
                     float value = FWParseFloat(start);
                     if (!haveX)
                     {
                         x = value;
                         haveX = true;
                         return true;
                     }
                     IGVec2f point = {x, value};
                     points.PushBack(point);
                     haveX = false;
                     return true;
                 });
}

void FWParseIntList(const char* text, IGVector<s32>& values)
{
    ForEachPiece(text,
                 [&](const char* start, const char*)
                 {
                     values.PushBack(FWParseInt(start));
                     return true;
                 });
}

void FWParseFloatList(const char* text, IGVector<float>& values)
{
    ForEachPiece(text,
                 [&](const char* start, const char*)
                 {
                     values.PushBack(FWParseFloat(start));
                     return true;
                 });
}

// Unlike the comma lists, a run of separators counts as one here, so "1, ,2" gives 1 and 2. Values
// already in the vector count towards maxCount.
void FWParseNumberList(const char* text, IGVector<float>& values, int maxCount)
{
    if (!text)
        return;
    const char* p = text;
    while (*p && values.mCount < maxCount)
    {
        while (*p && IsListSeparator(*p))
            ++p;
        if (!*p)
            return;
        values.PushBack(FWParseFloat(p));
        // Skips whatever the number parser left of this word: "5px" gives one value, 5, and a word
        // without a number gives 0.
        while (*p && !IsListSeparator(*p))
            ++p;
    }
}

int FWGetIntAttribute(OSXMLElement* element, const char* name, int defaultValue)
{
    const char* value = FWGetAttribute(element, name);
    return value ? FWParseInt(value) : defaultValue;
}

float FWGetFloatAttribute(OSXMLElement* element, const char* name, float defaultValue)
{
    const char* value = FWGetAttribute(element, name);
    return value ? FWParseFloat(value) : defaultValue;
}

bool FWParsePointAttribute(OSXMLElement* element, const char* name, IGVec2f* point)
{
    const char* value = FWGetAttribute(element, name);
    if (!value)
        return false;
    const char* comma = strchr(value, ',');
    if (!comma)
        return false;
    // The point is written only after both checks, so on false the caller's values stay as they
    // were.
    point->x = FWParseFloat(value);
    point->y = FWParseFloat(comma + 1);
    return true;
}

IGVec2f FWGetPointAttribute(OSXMLElement* element, const char* name, float defaultX, float defaultY)
{
    IGVec2f point = {defaultX, defaultY};
    // Parsed apart from the defaults, which are therefore replaced as a pair or not at all.
    IGVec2f parsed;
    if (FWParsePointAttribute(element, name, &parsed))
        point = parsed;
    return point;
}

void FWGetRectAttribute(OSXMLElement* element, const float defaultValue[4], float result[4])
{
    const char* value = FWGetAttribute(element, "rect");
    // Three commas mean four fields; a shorter list takes the whole default rather than a mix.
    if (!value || CountCommas(value) < 3)
    {
        memcpy(result, defaultValue, sizeof(float) * 4);
        return;
    }
    float written[4];
    ReadFour(value, written);
    // The middle two change places: "10,20,30,40" gives 10, 30, 20, 40.
    result[0] = written[0];
    result[1] = written[2];
    result[2] = written[1];
    result[3] = written[3];
}

void FWGetValueAttribute(OSXMLElement* element, const float defaultValue[4], float result[4])
{
    const char* value = FWGetAttribute(element, "value");
    if (!value || CountCommas(value) < 3)
    {
        memcpy(result, defaultValue, sizeof(float) * 4);
        return;
    }
    // Each field may be blank and then reads as 0, since only the commas were counted.
    ReadFour(value, result);
}

FWColor FWGetColorAttribute(OSXMLElement* element, FWColor defaultColor)
{
    const char* value = FWGetAttribute(element, "c");
    if (!value || CountCommas(value) < 3)
        return defaultColor;
    int parts[4];
    const char* p = value;
    for (int i = 0; i < 4; ++i)
    {
        parts[i] = FWParseInt(p);
        const char* comma = strchr(p, ',');
        p = comma ? comma + 1 : p + strlen(p);
    }
    FWColor color;
    // Alpha comes first in the text but last in the struct. The cast wraps rather than clamps:
    // "255,10,20,300" gives alpha 255, red 10, green 20 and blue 44.
    color.a = (u8)parts[0];
    color.r = (u8)parts[1];
    color.g = (u8)parts[2];
    color.b = (u8)parts[3];
    return color;
}

const char* FWFindChar(const char* text, char c)
{
    if (!text)
        return nullptr;
    return strchr(text, c);
}
