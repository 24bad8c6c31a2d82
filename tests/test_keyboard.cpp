// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Keys restyle the whole drawing (widths 1 to 9, dashes), clear it, quit, or
// do nothing at all.
#include <GL/glut.h>

#include <string>

#include "canvas.h"
#include "keyboard.h"
#include "strokes.h"

namespace {

class WidthTest : public CanvasTest, public ::testing::WithParamInterface<int> {};

TEST_P(WidthTest, DigitSetsTheWidthOfEveryStroke)
{
    const int width = GetParam();
    Drag({{20, 100}, {380, 100}});
    Keys(std::to_string(width).c_str());
    Drag({{20, 300}, {380, 300}});
    Frame f = Draw();
    EXPECT_EQ(Thickness(f, 100, 100), width);
    EXPECT_EQ(Thickness(f, 300, 300), width);

    // Width 1 goes to 9 here, since pressing 1 again would change nothing; the other widths go to
    // 1. The stroke measured was already drawn, so the key must restyle it.
    Keys(width == 1 ? "9" : "1");
    f = Draw();
    EXPECT_EQ(Thickness(f, 100, 100), width == 1 ? 9 : 1);
}

// Range leaves out its end, so this gives widths 1 to 9.
INSTANTIATE_TEST_SUITE_P(Digits, WidthTest, ::testing::Range(1, 10));

TEST_F(CanvasTest, DashesToggleForTheWholeDrawingAndRestartPerStroke)
{
    Drag({{20, 50}, {380, 50}});
    Keys("s");
    // Starts 17 px right of the first stroke, one more than the 16 px period, so a pattern not
    // restarted at x = 37 would show shifted dashes.
    Drag({{37, 150}, {371, 150}});
    const Frame dashed = Draw();
    EXPECT_EQ(dashed.InkColumnsInRow(50), Dashed(20, 380));
    EXPECT_EQ(dashed.InkColumnsInRow(150), Dashed(37, 371));

    Keys("s");
    const Frame solid = Draw();
    EXPECT_EQ(solid.InkColumnsInRow(50), Span(20, 380));
    EXPECT_EQ(solid.InkColumnsInRow(150), Span(37, 371));

    Keys("s");
    EXPECT_EQ(Draw(), dashed);
}

TEST_F(CanvasTest, ClearEmptiesTheDrawingAndKeepsTheStyle)
{
    Keys("5s");
    Drag({{20, 50}, {380, 50}, {380, 380}});
    Keys("c");
    EXPECT_EQ(Draw().InkCount(), 0);

    Drag({{20, 200}, {380, 200}});
    const Frame f = Draw();
    EXPECT_EQ(Thickness(f, FirstDash(20), 200), 5);
    EXPECT_EQ(f.InkRowsInColumn(GapAfterFirstDash(20)).size(), 0U);
    // 360 columns hold 22 whole periods of 6 ink columns, then 8 more with 4: 136 columns, 680
    // pixels at width 5. Any leftover ink from the cleared stroke would raise the count.
    EXPECT_EQ(f.InkCount(), 5 * static_cast<int>(Dashed(20, 380).size()));
}

class InertKeyTest : public CanvasTest, public ::testing::WithParamInterface<int> {};

TEST_P(InertKeyTest, ChangesNothingButStillRedraws)
{
    Keys("3s");
    Drag({{20, 50}, {380, 50}, {40, 390}});
    const Frame before = Draw();
    // The count is dropped so that the next one covers the key alone.
    RedisplaysAfterEvents();
    Keyboard(static_cast<unsigned char>(GetParam()), 200, 200);
    EXPECT_EQ(RedisplaysAfterEvents(), 1);
    EXPECT_EQ(Draw(), before);
}

// 26 and 28 are the neighbours of Escape, 27, which would end the process.
INSTANTIATE_TEST_SUITE_P(Keys, InertKeyTest,
                         ::testing::Values('0', 'C', 'S', 'a', 'x', ' ', '\r', '\b', 0, 26, 28, 127, 128, 255));

TEST_F(CanvasTest, EscapeEndsTheProcessWithStatusZeroAndNoOutput)
{
    // In the threadsafe style the child runs this test from its start, so it draws the stroke too
    // before the key.
    Drag({{20, 50}, {380, 50}});
    EXPECT_EXIT(Keyboard(27, 0, 0), ::testing::ExitedWithCode(0), "^$");
}

} // namespace
