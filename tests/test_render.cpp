// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Every input event asks for a redraw, and a redraw shows exactly the stroke
// list: black ink on a white canvas.
#include <GL/glut.h>

#include <functional>

#include "canvas.h"
#include "keyboard.h"
#include "strokes.h"

namespace {

TEST_F(CanvasTest, InkIsBlackOnWhite)
{
    Drag({{20, 50}, {380, 50}});
    const Frame f = Draw();
    for (int x = 0; x < f.width; ++x) {
        // The stroke covers x 20 to 379, its end column excluded. Requiring canvas in rows 49 and
        // 51 as well proves that the line is one pixel thick and lies on row 50.
        ASSERT_TRUE(x < 20 || x >= 380 ? f.Canvas(x, 50) : f.Ink(x, 50)) << "x " << x;
        ASSERT_TRUE(f.Canvas(x, 49) && f.Canvas(x, 51)) << "x " << x;
    }
}

struct Event {
    const char* name;
    // Sent once per test, after the redraw count has been brought to zero.
    std::function<void()> send;
};

class RedisplayTest : public CanvasTest, public ::testing::WithParamInterface<Event> {};

// Events that change no drawing, such as a motion with no button held, must ask for a redraw too.
TEST_P(RedisplayTest, AsksForExactlyOneRedraw)
{
    // Takes up the redraws left over from the setup; the second call then proves that nothing asks
    // for more by itself, so the final 1 belongs to the event.
    RedisplaysAfterEvents();
    EXPECT_EQ(RedisplaysAfterEvents(), 0);
    GetParam().send();
    EXPECT_EQ(RedisplaysAfterEvents(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Events, RedisplayTest,
    ::testing::Values(Event{"LeftPress", [] { MouseFunction(GLUT_LEFT_BUTTON, GLUT_DOWN, 5, 5); }},
                      Event{"LeftRelease", [] { MouseFunction(GLUT_LEFT_BUTTON, GLUT_UP, 5, 5); }},
                      Event{"RightPress", [] { MouseFunction(GLUT_RIGHT_BUTTON, GLUT_DOWN, 5, 5); }},
                      Event{"MiddleRelease", [] { MouseFunction(GLUT_MIDDLE_BUTTON, GLUT_UP, 5, 5); }},
                      Event{"MotionWhileIdle", [] { Motion(5, 5); }},
                      Event{"MotionWhileDrawing",
                            [] {
                                MouseFunction(GLUT_LEFT_BUTTON, GLUT_DOWN, 5, 5);
                                // The press asks for a redraw of its own, which is used up here so
                                // that only the motion's is counted.
                                CanvasTest::RedisplaysAfterEvents();
                                Motion(9, 9);
                            }},
                      Event{"Digit", [] { Keyboard('7', 5, 5); }},
                      Event{"Clear", [] { Keyboard('c', 5, 5); }},
                      Event{"Dashes", [] { Keyboard('s', 5, 5); }}),
    [](const auto& info) { return info.param.name; });

} // namespace
