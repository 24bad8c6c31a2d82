// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// A picture of the window read back from the screen, and what tests ask of it.
#ifndef STROKVA_TESTS_FRAME_H
#define STROKVA_TESTS_FRAME_H

#include <ostream>
#include <string>
#include <vector>

// What the window shows, rows top-down so that (x, y) are window coordinates.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // The red, green and blue bytes of the pixel at (x, y).
    const unsigned char* At(int x, int y) const;
    bool Ink(int x, int y) const;
    bool Canvas(int x, int y) const;
    int InkCount() const;
    std::vector<int> InkColumnsInRow(int y) const;
    std::vector<int> InkRowsInColumn(int x) const;
    bool operator==(const Frame& other) const;
};

// Where `got` and `want` first disagree on what is ink, what is canvas and
// what is neither, as "ink at (x, y) where canvas is expected"; empty when
// they agree on every pixel.
std::string InkDifference(const Frame& got, const Frame& want);

// Keeps a failed frame comparison short: size, amount of ink and the box
// around it, not every byte.
void PrintTo(const Frame& f, std::ostream* os);

// Row y's runs of ink, as first-last columns ("20-25, 36-41"), the first
// dozen of them; "none" where it has none.
std::string InkRuns(const Frame& f, int y);

// The consecutive integers from `first` up to, not including, `end`.
std::vector<int> Span(int first, int end);

// Ink of a vertical 1 px stroke at window x: Mesa lights column x - 1, the one
// pixel of tolerance this platform needs; returns that column's ink rows.
std::vector<int> VerticalInk(const Frame& f, int x);

// Rows covered at column x by the horizontal stroke on row y, or -1 where they
// are not one solid run through that row. Only rows within 9 of y count, so
// that a stroke nearby is not taken for this one's ink: 19 at most.
int Thickness(const Frame& f, int x, int y);

// The dashes a user must see, as the tests require them, written here and
// not taken from the program: bit 0 at the stroke's start, a set bit ink,
// kRequiredDashFactor pixels a bit. From the start: a gap of 4 px, a dash
// of 6, a gap of 6, and so on every 16 px. Their other forms (Dashed, the
// columns below, the reference drawing's stipple) are derived from these
// two.
constexpr unsigned short kRequiredDashes = 0x03F0;
constexpr int kRequiredDashFactor = 1;
// A GL line stipple's length, in bits.
constexpr int kStippleBits = 16;

// The ink columns of a dashed horizontal stroke from x0 up to x1, as
// kRequiredDashes lays them out from x0.
std::vector<int> Dashed(int x0, int x1);
// The first ink column of a dashed horizontal stroke from x0, and the first
// column of the gap after that dash.
int FirstDash(int x0);
int GapAfterFirstDash(int x0);

#endif
