// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// X's geometry syntax, [=][<width>{xX}<height>][{+-}<x>[{+-}<y>]], read as
// freeglut's copy of XParseGeometry reads it on Windows, but for numbers
// too large for an int, which are kept as the largest instead of wrapping
// round: such a size is then too large, not some other size.
#include <climits>

#include "platform.h"

namespace {

// An optional sign, then digits: the number, and where it ends. A sign
// with no digits is 0, as freeglut reads it.
int ReadNumber(const char*& text)
{
    bool negative = false;
    if (*text == '+' || *text == '-') {
        negative = *text == '-';
        ++text;
    }
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10 + (*text - '0') > INT_MAX ? INT_MAX : value * 10 + (*text - '0');
    return static_cast<int>(negative ? -value : value);
}

// Reads the number at `text` into `value` where there is one.
bool Read(const char*& text, int& value)
{
    const char* start = text;
    value = ReadNumber(text);
    return text != start;
}

// An offset: its sign says which edge it counts from.
bool ReadOffset(const char*& text, int& value, bool& fromFarEdge)
{
    fromFarEdge = *text == '-';
    ++text;
    int magnitude = 0;
    if (!Read(text, magnitude))
        return false;
    value = fromFarEdge ? -magnitude : magnitude;
    return true;
}

} // namespace

Geometry ReadGeometry(const char* value)
{
    Geometry given;
    const char* text = value;
    if (*text == '=')
        ++text;
    int number = 0;
    if (*text != '\0' && *text != '+' && *text != '-' && *text != 'x') {
        if (!Read(text, number))
            return {};
        given.givesWidth = true;
        given.w = number < 0 ? 0U : static_cast<unsigned>(number);
    }
    if (*text == 'x' || *text == 'X') {
        ++text;
        if (!Read(text, number))
            return {};
        given.givesHeight = true;
        given.h = number < 0 ? 0U : static_cast<unsigned>(number);
    }
    if (*text == '+' || *text == '-') {
        if (!ReadOffset(text, given.left, given.fromRight))
            return {};
        given.givesX = true;
        if (*text == '+' || *text == '-') {
            if (!ReadOffset(text, given.top, given.fromBottom))
                return {};
            given.givesY = true;
        }
    }
    return *text == '\0' ? given : Geometry{};
}
