// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Left-button drags record strokes under the pointer; other buttons draw
// nothing; out-of-order button events never break the drawing.
#include <GL/glut.h>

#include <functional>

#include "canvas.h"
#include "strokes.h"

namespace {

TEST_F(CanvasTest, DragDrawsAPolylineUnderThePointer)
{
    Drag({{40, 60}, {200, 60}, {200, 300}, {60, 300}});
    const Frame f = Draw();
    EXPECT_EQ(f.InkColumnsInRow(60), Span(40, 200));
    EXPECT_EQ(VerticalInk(f, 200), Span(60, 301));
    EXPECT_EQ(f.InkColumnsInRow(300), Span(60, 200));
    // The upright inks 241 rows, 60 to 300, in the column where both horizontals end (x 199), so
    // two corner pixels are shared: 160 + 241 + 140 - 2 = 539, the same as this sum.
    EXPECT_EQ(f.InkCount(), 160 + 240 + 140 - 1);
}

struct Gesture {
    const char* name;
    // Stored when the suite is registered but run inside the test body, once the fixture is set
    // up.
    std::function<void()> events;
};

class NoMarkTest : public CanvasTest, public ::testing::WithParamInterface<Gesture> {};

// A click and a drag of one motion both fall short of the two points a segment needs. The right
// and middle drags follow long paths, so ink would show if their button were taken for the left
// one.
TEST_P(NoMarkTest, LeavesTheCanvasWhite)
{
    GetParam().events();
    EXPECT_EQ(Draw().InkCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, NoMarkTest,
    ::testing::Values(
        Gesture{"ClickWithoutMovement",
                [] {
                    MouseFunction(GLUT_LEFT_BUTTON, GLUT_DOWN, 50, 50);
                    MouseFunction(GLUT_LEFT_BUTTON, GLUT_UP, 50, 50);
                }},
        Gesture{"OnePointStroke", [] { CanvasTest::Drag({{50, 50}}); }},
        Gesture{"RightDrag", [] { CanvasTest::Drag({{50, 50}, {300, 50}, {300, 300}}, GLUT_RIGHT_BUTTON); }},
        Gesture{"MiddleDrag", [] { CanvasTest::Drag({{50, 50}, {300, 50}, {300, 300}}, GLUT_MIDDLE_BUTTON); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(CanvasTest, StrokesAreNeverJoined)
{
    Drag({{20, 30}, {380, 30}});
    Drag({{20, 370}, {380, 370}});
    const Frame f = Draw();
    EXPECT_EQ(f.InkColumnsInRow(30), Span(20, 380));
    EXPECT_EQ(f.InkColumnsInRow(370), Span(20, 380));
    // A segment joining the strokes would run from (380, 30) to (20, 370) and could pass both row
    // checks; the total of 720 pixels rules it out.
    EXPECT_EQ(f.InkCount(), 2 * 360);
}

TEST_F(CanvasTest, LeftDragDrawsWhileTheRightButtonIsHeld)
{
    MouseFunction(GLUT_RIGHT_BUTTON, GLUT_DOWN, 10, 10);
    Drag({{50, 200}, {350, 200}});
    // The drag's release has ended the stroke though the right button is still down, so these
    // motions must leave nothing: the 300 pixels are row 200 alone.
    Motion(50, 100);
    Motion(350, 100);
    MouseFunction(GLUT_RIGHT_BUTTON, GLUT_UP, 350, 100);
    const Frame f = Draw();
    EXPECT_EQ(f.InkColumnsInRow(200), Span(50, 350));
    EXPECT_EQ(f.InkCount(), 300);
}

struct Beyond {
    const char* name;
    Path path;
    int row;                // the row to look at, or -1 for a vertical stroke at x
    int x;                  // the vertical stroke's window x
    std::vector<int> ink;   // the ink along that row or column
};

class BeyondTest : public CanvasTest, public ::testing::WithParamInterface<Beyond> {};

TEST_P(BeyondTest, PositionsBeyondTheWindowAreKeptAndClipped)
{
    const Beyond& c = GetParam();
    Drag(c.path);
    const Frame f = Draw();
    // A negative row selects the column check; otherwise x is ignored. DownAndBack leaves the
    // window at y 400 and returns to 350 over its own pixels, so its ink is still 300 to 399.
    EXPECT_EQ(c.row < 0 ? VerticalInk(f, c.x) : f.InkColumnsInRow(c.row), c.ink);
}

// Stored as reported, not clamped: aimed at (-200, 400) the diagonal leaves
// through the left edge halfway down, where a clamped one would reach the
// bottom-left corner.
INSTANTIATE_TEST_SUITE_P(
    Positions, BeyondTest,
    ::testing::Values(Beyond{"Left", {{200, 150}, {-50, 150}}, 150, 0, Span(0, 200)},
                      Beyond{"FarRight", {{200, 250}, {kPointerReach, 250}}, 250, 0, Span(200, 400)},
                      Beyond{"FarUp", {{100, 100}, {100, -kPointerReach}}, -1, 100, Span(0, 100)},
                      Beyond{"DownAndBack", {{300, 300}, {300, 5000}, {300, 350}}, -1, 300, Span(300, 400)},
                      Beyond{"DiagonalUnclamped", {{200, 200}, {-200, 400}}, -1, 1, {299}}),
    [](const auto& info) { return info.param.name; });

// Button events that a real pointer can deliver out of order; each ends in a
// horizontal line from x 10 to 110 on the rows listed.
struct Fault {
    const char* name;
    std::function<void()> events;
    // Rows the events alone leave inked. Row 50 must not be listed, since the test adds it and
    // counts 100 pixels for each entry.
    std::vector<int> rows;
};

class FaultTest : public CanvasTest, public ::testing::WithParamInterface<Fault> {};

// Sends motions without a press, so whether it draws depends on the button events before it.
void Line(int y)
{
    Motion(10, y);
    Motion(110, y);
}

TEST_P(FaultTest, DrawingGoesOnInStep)
{
    GetParam().events();
    // Checked before the next drag, whose own press could hide a state left out of step.
    EXPECT_FALSE(pushed);
    EXPECT_EQ(a, static_cast<int>(lines.size()));

    CanvasTest::Drag({{10, 50}, {110, 50}});
    std::vector<int> rows = GetParam().rows;
    rows.push_back(50);
    const Frame f = Draw();
    for (int y : rows)
        EXPECT_EQ(f.InkColumnsInRow(y), Span(10, 110)) << "row " << y;
    // Leaves no room for joining segments or for a line from the press at (0, 0).
    // SecondPressWithoutRelease, for example, has rows 80, 120 and 50, so exactly 300 pixels.
    EXPECT_EQ(f.InkCount(), 100 * static_cast<int>(rows.size()));
}

INSTANTIATE_TEST_SUITE_P(
    OutOfOrder, FaultTest,
    ::testing::Values(
        Fault{"ReleaseWithoutPress",
              [] {
                  MouseFunction(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
                  MouseFunction(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
                  Line(300);
              },
              {}},
        Fault{"ReleaseWithoutPressAfterAStroke",
              [] {
                  CanvasTest::Drag({{10, 80}, {110, 80}});
                  MouseFunction(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
              },
              {80}},
        Fault{"SecondPressWithoutRelease",
              [] {
                  MouseFunction(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
                  Line(80);
                  // Has to start a new stroke: going on with the first would draw from (110, 80)
                  // to (10, 120).
                  MouseFunction(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
                  Line(120);
                  MouseFunction(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
              },
              {80, 120}},
        Fault{"ClearInMidDragGoesOnAsANewStroke",
              [] {
                  MouseFunction(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
                  Line(80);
                  CanvasTest::Keys("c");
                  // No new press comes first: the button is still held, so these motions must open
                  // a stroke in the emptied list.
                  Line(120);
                  MouseFunction(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
              },
              {120}},
        Fault{"ClearTwiceInMidDrag",
              [] {
                  MouseFunction(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
                  CanvasTest::Keys("cc");
                  Line(120);
                  // Removes row 120 again, so the release arrives with nothing drawn since the
                  // clear.
                  CanvasTest::Keys("c");
                  MouseFunction(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
              },
              {}}),
    [](const auto& info) { return info.param.name; });

} // namespace
