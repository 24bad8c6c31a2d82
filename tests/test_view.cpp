// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The view maps one drawing unit to one window pixel, origin top-left and y
// down, at the first size and after every resize; strokes keep their pixels.
#include "canvas.h"
#include "view.h"

namespace {

struct Size {
    int w;
    int h;
};

class ViewTest : public CanvasTest, public ::testing::WithParamInterface<Size> {};

// The strokes keep clear of each other, so their lengths simply add up: the upright stays between
// rows 30 and h - 30, away from rows 5 and h - 3. At 250 by 120 the total is 230 + 210 + 60 = 500.
TEST_P(ViewTest, StrokesLandUnderThePointer)
{
    const auto [w, h] = GetParam();
    Resize(w, h);
    Drag({{10, 5}, {w - 10, 5}});
    Drag({{20, h - 3}, {w - 20, h - 3}});
    Drag({{w - 7, 30}, {w - 7, h - 30}});
    const Frame f = Draw();
    ASSERT_EQ(f.width, w);
    ASSERT_EQ(f.height, h);
    EXPECT_EQ(wW, w);
    EXPECT_EQ(wH, h);
    EXPECT_EQ(f.InkColumnsInRow(5), Span(10, w - 10));
    EXPECT_EQ(f.InkColumnsInRow(h - 3), Span(20, w - 20));
    EXPECT_EQ(VerticalInk(f, w - 7), Span(30, h - 30));
    EXPECT_EQ(f.InkCount(), (w - 20) + (w - 40) + (h - 60));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ViewTest,
                         ::testing::Values(Size{400, 400}, Size{800, 600}, Size{250, 120}, Size{120, 330}));

TEST_F(CanvasTest, ReshapeToTheFirstSizeKeepsTheFirstView)
{
    Drag({{30, 40}, {370, 360}, {200, 15}});
    Init();
    // Drawn with the view Init() has just set, before reshape() is called.
    const Frame first = Draw();
    reshape(400, 400);
    EXPECT_EQ(Draw(), first);
    // Guards against two blank frames comparing equal: the two segments span 340 columns and 345
    // rows.
    EXPECT_GT(first.InkCount(), 600);
}

TEST_F(CanvasTest, ResizingHidesAndUncoversButNeverMovesStrokes)
{
    Drag({{300, 100}, {700, 100}});
    Drag({{100, 300}, {100, 550}});
    const Frame small = Draw();
    EXPECT_EQ(small.InkColumnsInRow(100), Span(300, 400));
    EXPECT_EQ(VerticalInk(small, 100), Span(300, 400));

    Resize(800, 600);
    const Frame large = Draw();
    EXPECT_EQ(large.InkColumnsInRow(100), Span(300, 700));
    EXPECT_EQ(VerticalInk(large, 100), Span(300, 550));

    // Both strokes now lie wholly outside, one from x 300 and the other from y 300.
    Resize(200, 200);
    EXPECT_EQ(Draw().InkCount(), 0);

    // Matching the earlier frame shows that shrinking the window hid the strokes without altering
    // them.
    Resize(800, 600);
    EXPECT_EQ(Draw(), large);
}

} // namespace
