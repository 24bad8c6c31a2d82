// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Reading ink and canvas out of a window picture.
#include "frame.h"

#include <algorithm>

namespace {

// Sorts the pixels of an RGB picture into ink, canvas or other, and answers questions about drawn
// lines from that: which rows or columns hold ink, how thick a line is, how two pictures differ.
// At finds a pixel's bytes, Classify judges them, and the row and column scans build on both.
// Dashed and the two functions after it need no picture: they compute where a stippled line's
// pixels belong.
enum class Pixel { Ink, Canvas, Other };

// The ink is (1, 0, 1), not (0, 0, 0): OpenGL before 4.2 maps a signed
// integer colour c to (2c + 1)/255, so glColor3b's 0 is 1/255, and -1 clamps
// to 0. That is OpenGL's own rule, not a quirk of Mesa. Ink is every channel
// at most 8, canvas every channel at least 247.
Pixel Classify(const unsigned char* p)
{
    if (p[0] <= 8 && p[1] <= 8 && p[2] <= 8)
        return Pixel::Ink;
    return p[0] >= 247 && p[1] >= 247 && p[2] >= 247 ? Pixel::Canvas : Pixel::Other;
}

const char* Describe(Pixel p)
{
    switch (p) {
    case Pixel::Ink:
        return "ink";
    case Pixel::Canvas:
        return "canvas";
    case Pixel::Other:
        break;
    }
    return "a colour neither ink nor canvas";
}

} // namespace

// Pixels lie row by row, 3 bytes each: in a frame 10 wide, (2, 1) starts at byte 3 * (1 * 10 + 2)
// = 36. Both x and y must lie inside the frame.
const unsigned char* Frame::At(int x, int y) const
{
    return &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
}

bool Frame::Ink(int x, int y) const
{
    return Classify(At(x, y)) == Pixel::Ink;
}

bool Frame::Canvas(int x, int y) const
{
    return Classify(At(x, y)) == Pixel::Canvas;
}

int Frame::InkCount() const
{
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            n += Ink(x, y) ? 1 : 0;
    return n;
}

std::vector<int> Frame::InkColumnsInRow(int y) const
{
    std::vector<int> xs;
    for (int x = 0; x < width; ++x)
        if (Ink(x, y))
            xs.push_back(x);
    return xs;
}

std::vector<int> Frame::InkRowsInColumn(int x) const
{
    std::vector<int> ys;
    for (int y = 0; y < height; ++y)
        if (Ink(x, y))
            ys.push_back(y);
    return ys;
}

// Compares exact bytes, so two shades that both count as ink still make frames unequal;
// InkDifference lets them pass.
bool Frame::operator==(const Frame& other) const
{
    return width == other.width && height == other.height && rgb == other.rgb;
}

// Stops at the first pixel, row by row, whose class differs; an empty result means that none does.
std::string InkDifference(const Frame& got, const Frame& want)
{
    if (got.width != want.width || got.height != want.height)
        return "frames of different sizes";
    for (int y = 0; y < got.height; ++y) {
        for (int x = 0; x < got.width; ++x) {
            const Pixel g = Classify(got.At(x, y));
            const Pixel w = Classify(want.At(x, y));
            if (g != w)
                return std::string(Describe(g)) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                       ") where " + Describe(w) + " is expected";
        }
    }
    return "";
}

void PrintTo(const Frame& f, std::ostream* os)
{
    // These start values lie outside the frame on the far side, so the first ink pixel replaces
    // all four.
    int count = 0, left = f.width, top = f.height, right = -1, bottom = -1;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (f.Ink(x, y)) {
                ++count;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    *os << f.width << "x" << f.height << " frame with " << count << " ink pixels";
    if (count > 0)
        *os << " from (" << left << ", " << top << ") to (" << right << ", " << bottom << ")";
}

std::string InkRuns(const Frame& f, int y)
{
    if (y < 0 || y >= f.height)
        return "none (row " + std::to_string(y) + " is outside the frame)";
    constexpr int kShown = 12;
    const std::vector<int> xs = f.InkColumnsInRow(y);
    std::string runs;
    int count = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        // Each pass takes one run and leaves `i` on its last column: 3, 4, 5, 9 becomes "3-5, 9".
        const std::size_t first = i;
        while (i + 1 < xs.size() && xs[i + 1] == xs[i] + 1)
            ++i;
        // Runs past the twelfth are still counted, for the number in "more".
        if (count++ < kShown)
            runs += (runs.empty() ? "" : ", ") + std::to_string(xs[first]) +
                    (i > first ? "-" + std::to_string(xs[i]) : "");
    }
    if (count == 0)
        return "none";
    return count > kShown ? runs + " and " + std::to_string(count - kShown) + " more" : runs;
}

std::vector<int> Span(int first, int end)
{
    std::vector<int> v;
    for (int i = first; i < end; ++i)
        v.push_back(i);
    return v;
}

// Column x - 1 wins if it holds any ink at all; column x is read only when it has none.
std::vector<int> VerticalInk(const Frame& f, int x)
{
    std::vector<int> left = f.InkRowsInColumn(x - 1);
    return left.empty() ? f.InkRowsInColumn(x) : left;
}

// Only rows y - 9 to y + 9 count, so the result is at most 19. With y = 49, ink in rows 48 to 50
// gives 3, while rows 48 and 50 alone span 3 but number 2, which gives -1.
int Thickness(const Frame& f, int x, int y)
{
    std::vector<int> rows;
    for (int r : f.InkRowsInColumn(x))
        if (r > y - 10 && r < y + 10)
            rows.push_back(r);
    if (rows.empty() || rows.back() - rows.front() + 1 != static_cast<int>(rows.size()) ||
        y < rows.front() || y > rows.back())
        return -1;
    return static_cast<int>(rows.size());
}

// The pattern starts at x0 with its lowest bit, and each bit covers kRequiredDashFactor pixels: a
// factor of 3 would put x0 to x0 + 2 on bit 0 and x0 + 3 on bit 1. x1 itself is left out.
std::vector<int> Dashed(int x0, int x1)
{
    std::vector<int> xs;
    for (int x = x0; x < x1; ++x)
        if ((kRequiredDashes >> ((x - x0) / kRequiredDashFactor % kStippleBits) & 1U) != 0)
            xs.push_back(x);
    return xs;
}

int FirstDash(int x0)
{
    // One full period holds every bit once, so its first entry is the first dash; the pattern
    // needs at least one set bit for that.
    return Dashed(x0, x0 + kStippleBits * kRequiredDashFactor).front();
}

int GapAfterFirstDash(int x0)
{
    const std::vector<int> period = Dashed(x0, x0 + kStippleBits * kRequiredDashFactor);
    int x = period.front();
    while (std::find(period.begin(), period.end(), x) != period.end())
        ++x;
    return x;
}
