// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Real mouse input through the X server: what draws, what does not, and that
// no motion event is lost on the way.
#include "session.h"

namespace {

TEST_F(Session, LeftDragDrawsUnderThePointer)
{
    app->Drag({{40, 60}, {200, 60}, {200, 300}, {60, 300}});
    const Frame f = app->WaitFor("at least 539 ink pixels", [](const Frame& g) { return g.InkCount() >= 539; });
    EXPECT_EQ(f.InkColumnsInRow(60), Span(40, 200));
    EXPECT_EQ(VerticalInk(f, 200), Span(60, 301));
    EXPECT_EQ(f.InkColumnsInRow(300), Span(60, 200));
    EXPECT_EQ(f.InkCount(), 160 + 240 + 140 - 1);
}

// Each motion must ask for a redraw of its own: once the first leg shows, the
// second can only appear through the motion events that make it.
TEST_F(Session, StrokeShowsWhileTheButtonIsHeld)
{
    app->PressBeside(50, 100);
    app->MoveTo(350, 100);
    const Frame first = app->WaitFor("300 ink pixels", [](const Frame& g) { return g.InkCount() == 300; });
    EXPECT_EQ(first.InkColumnsInRow(100), Span(50, 350));
    app->MoveTo(350, 300);
    const Frame second = app->WaitFor("300 + 200 - 1 ink pixels",
                                      [](const Frame& g) { return g.InkCount() == 300 + 200 - 1; });
    EXPECT_EQ(VerticalInk(second, 350), Span(100, 300));
    app->Release(kLeft);
}

TEST_F(Session, OnlyLeftDragsWithMovementDraw)
{
    app->MoveTo(50, 50);
    app->Click(kLeft);
    app->Drag({{50, 100}, {350, 100}, {350, 200}}, kRight);
    app->Drag({{50, 150}, {350, 150}, {350, 250}}, kMiddle);
    app->MoveTo(200, 200);
    app->Click(kWheelUp);
    app->Click(kWheelDown);
    EXPECT_EQ(Marker().InkCount(), kMarkerInk);
}

// A flick (two points), a click (no point) and a press with one motion (one
// point), then free-hand strokes: each of the later strokes must show.
TEST_F(Session, StrokesAfterAFlickAClickAndADotShow)
{
    app->Drag({{40, 40}, {120, 40}});
    app->MoveTo(200, 60);
    app->Click(kLeft);
    app->Drag({{250, 60}});
    app->Drag({{40, 150}, {200, 150}, {200, 250}, {340, 250}});
    app->Drag({{210, 330}, {360, 330}, {360, 380}});
    const Frame f = Marker();
    EXPECT_EQ(f.InkColumnsInRow(40), Span(40, 120));
    EXPECT_EQ(f.InkColumnsInRow(150), Span(40, 200));
    EXPECT_EQ(VerticalInk(f, 200), Span(150, 250));
    EXPECT_EQ(f.InkColumnsInRow(250), Span(200, 340));
    EXPECT_EQ(f.InkColumnsInRow(330), Span(210, 360));
    EXPECT_EQ(VerticalInk(f, 360), Span(330, 380));
    EXPECT_EQ(f.InkCount(), 80 + (160 + 100 + 140 - 1) + (150 + 50 - 1) + kMarkerInk);
}

// A fresh program must not take a drag with another button for a left drag.
class FirstDragTest : public Session, public ::testing::WithParamInterface<unsigned> {};

TEST_P(FirstDragTest, DrawsNothing)
{
    app->Drag({{50, 100}, {350, 100}, {350, 300}}, GetParam());
    EXPECT_EQ(Marker().InkCount(), kMarkerInk);
}

INSTANTIATE_TEST_SUITE_P(Buttons, FirstDragTest, ::testing::Values(kMiddle, kRight),
                         [](const auto& info) { return info.param == kMiddle ? "Middle" : "Right"; });

TEST_F(Session, TwoDragsStayTwoStrokes)
{
    app->Drag({{20, 30}, {380, 30}});
    app->Drag({{20, 370}, {380, 370}});
    const Frame f = app->WaitFor("at least 720 ink pixels", [](const Frame& g) { return g.InkCount() >= 720; });
    EXPECT_EQ(f.InkColumnsInRow(30), Span(20, 380));
    EXPECT_EQ(f.InkColumnsInRow(370), Span(20, 380));
    EXPECT_EQ(f.InkCount(), 720);
}

TEST_F(Session, LeftDragDrawsWhileTheRightButtonIsHeld)
{
    app->MoveTo(50, 200);
    app->Press(kRight);
    app->Drag({{50, 200}, {350, 200}});
    app->MoveTo(50, 100);
    app->MoveTo(350, 100);
    app->Release(kRight);
    const Frame f = Marker();
    EXPECT_EQ(f.InkColumnsInRow(200), Span(50, 350));
    EXPECT_EQ(f.InkCount(), 300 + kMarkerInk);
}

TEST_F(Session, WheelDoesNotBreakADrag)
{
    app->PressBeside(50, 200);
    app->MoveTo(200, 200);
    app->Click(kWheelUp);
    app->Click(kWheelDown);
    app->MoveTo(200, 350);
    app->Release(kLeft);
    const Frame f = Marker();
    EXPECT_EQ(f.InkColumnsInRow(200), Span(50, 200));
    EXPECT_EQ(VerticalInk(f, 200), Span(200, 350));
    EXPECT_EQ(f.InkCount(), 150 + 150 - 1 + kMarkerInk);
}

// Steep zig-zag between rows 40 and 360: a lost corner would cut its tip off.
TEST_F(Session, EveryCornerOfAZigZagShows)
{
    Path path;
    for (int i = 0; i < 60; ++i)
        path.emplace_back(20 + 6 * i, i % 2 == 0 ? 40 : 360);
    app->Drag(path);
    const Frame f = Marker();
    for (const auto& [x, y] : path) {
        const int row = y == 40 ? 40 : 359;
        bool tip = false;
        for (int dx = -2; dx <= 1; ++dx)
            tip = tip || f.Ink(x + dx, row);
        EXPECT_TRUE(tip) << "corner (" << x << ", " << y << ") is missing";
    }
}

// The window sits at (100, 100) on the screen, so screen position 0 is -100
// in the window: the pointer can go there while the button holds its grab.
TEST_F(Session, DragsBeyondTheWindowDrawUpToTheEdge)
{
    ONLY_SIZED_AS_ASKED("edges where the 400 x 400 window at (100, 100) has them, with room beyond");
    app->Drag({{200, 150}, {-90, 150}});
    app->Drag({{200, 350}, {700, 350}});
    app->Drag({{300, 120}, {300, -95}});
    app->Drag({{200, 200}, {-60, 330}});
    const Frame f = Marker();
    EXPECT_EQ(f.InkColumnsInRow(150), Span(0, 200));
    EXPECT_EQ(f.InkColumnsInRow(350), Span(200, 400));
    std::vector<int> upper;
    for (int y : VerticalInk(f, 300))
        if (y < 200)
            upper.push_back(y);
    EXPECT_EQ(upper, Span(0, 120));
    // Kept as reported, not clamped: the diagonal leaves at the left edge
    // (window x 0 at y 300), not at the clamped point (0, 330).
    EXPECT_EQ(f.InkRowsInColumn(0), (std::vector<int>{150, 299}));
}

} // namespace
