// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Resizing, out-of-order buttons, and the ways the program ends.
#include "session.h"

#include <X11/keysym.h>

namespace {

TEST_F(Session, ResizeKeepsStrokesInPlaceAndDrawsUnderThePointer)
{
    ONLY_SIZED_AS_ASKED("resizes that the test asks for");
    app->Drag({{300, 100}, {399, 100}});
    app->Drag({{100, 300}, {100, 399}});
    app->WaitFor("198 ink pixels", [](const Frame& g) { return g.InkCount() == 198; });

    ASSERT_TRUE(app->Resize(800, 600));
    app->Drag({{450, 500}, {750, 500}, {750, 580}});
    const Frame large = app->WaitFor("198 + 300 + 80 - 1 ink pixels",
                                     [](const Frame& g) { return g.InkCount() == 198 + 300 + 80 - 1; });
    EXPECT_EQ(large.InkColumnsInRow(100), Span(300, 399));
    EXPECT_EQ(VerticalInk(large, 100), Span(300, 399));
    EXPECT_EQ(large.InkColumnsInRow(500), Span(450, 750));
    EXPECT_EQ(VerticalInk(large, 750), Span(500, 580));

    ASSERT_TRUE(app->Resize(200, 200));
    app->WaitFor("a window 200 px wide with no ink",
                 [](const Frame& g) { return g.width == 200 && g.InkCount() == 0; });
    ASSERT_TRUE(app->Resize(800, 600));
    app->WaitFor("the drawing as it was before the window shrank", [&](const Frame& g) { return g == large; });
}

TEST_F(Session, ReleaseWithoutPressLeavesDrawingWorking)
{
    app->Drag({{20, 100}, {380, 100}});
    // Pressed outside the window (screen 50, 50), released inside: the
    // press goes to the desktop or the window manager, and the release with
    // it, or, on a bare server, to the window under the pointer.
    app->Unconfirmed([&] {
        app->MoveTo(-50, -50);
        app->Press(kLeft);
        app->MoveTo(200, 200);
        app->Release(kLeft);
    });
    app->Drag({{20, 300}, {380, 300}});
    const Frame f = app->WaitFor("at least 720 ink pixels", [](const Frame& g) { return g.InkCount() >= 720; });
    EXPECT_EQ(f.InkColumnsInRow(100), Span(20, 380));
    EXPECT_EQ(f.InkColumnsInRow(300), Span(20, 380));
    EXPECT_EQ(f.InkCount(), 720);
}

TEST_F(Session, ClearInMidDragGoesOnAsANewStroke)
{
    app->PressBeside(20, 100);
    app->MoveTo(380, 100);
    app->Type("c");
    app->MoveTo(20, 200);
    app->MoveTo(380, 200);
    app->Release(kLeft);
    app->Drag({{20, 300}, {380, 300}});
    const Frame f = app->WaitFor("360 ink columns on row 300",
                                 [](const Frame& g) { return g.InkColumnsInRow(300).size() == 360; });
    EXPECT_EQ(f.InkColumnsInRow(200), Span(20, 380));
    EXPECT_EQ(f.InkColumnsInRow(300), Span(20, 380));
    EXPECT_EQ(f.InkCount(), 720);
}

TEST_F(Session, EscapeEndsWithStatusZero)
{
    app->Drag({{20, 100}, {380, 100}});
    app->Key(XK_Escape);
    EXPECT_EQ(app->WaitForExit(), 0);
}

TEST_F(Session, ClosingTheWindowEndsTheProgramQuietly)
{
    app->Drag({{20, 100}, {380, 100}});
    app->Close();
    EXPECT_EQ(app->WaitForExit(), 0);
}

class DestroyedTest : public Session, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ONLY_ON_X11("a window destroyed by another X client");
        Session::SetUp();
    }
};

// Once with the drawing still, once in the middle of a drag, while the
// program draws into the window as it goes.
TEST_P(DestroyedTest, AWindowDestroyedByAnotherProgramEndsItQuietly)
{
    app->Drag({{20, 100}, {380, 100}});
    app->WaitFor("360 ink pixels", [](const Frame& g) { return g.InkCount() == 360; });
    if (GetParam()) {
        app->PressBeside(20, 200);
        for (int x = 21; x < 380; ++x)
            app->QueueMotion(x, 200 + x % 50);
        XFlush(app->display());
    }
    // As `xdotool windowclose` does it.
    XDestroyWindow(app->display(), app->window());
    XSync(app->display(), False);
    EXPECT_EQ(app->WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(, DestroyedTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InMidDrag" : "Still"; });

} // namespace
