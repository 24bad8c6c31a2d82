// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Window managers that give the window a size of their own as they show it:
// a user's rule that maximises it (openbox's, by class), and a tiling one,
// whose tile a second window shrinks. The window shows its white canvas in
// every pixel at once (Program waits for that, with no input), and draws
// under the pointer across the whole of it.
#include "session.h"
#include "openbox.h"


#include <algorithm>
#include <string>
#include <vector>

namespace {

// A drag across row `y` from x = 20 to 20 px before the window's right edge
// shows as that row of ink, and no other.
void DrawsAcrossTheWindow(Program& app, int y, Caller at = {})
{
    const int end = app.Size().first - 20;
    app.Drag({{20, y}, {end, y}}, kLeft, at);
    const Frame f = app.WaitFor("row " + std::to_string(y) + " drawn from 20 to " + std::to_string(end),
                                [&](const Frame& g) { return g.InkCount() == end - 20; }, at);
    EXPECT_EQ(f.InkColumnsInRow(y), Span(20, end)) << "at " << at.file << ":" << at.line;
}

TEST(MaximisedAtItsMap, ByAnOpenboxRuleItFillsTheScreenWithItsCanvasAndDraws)
{
    ONLY_ON_X11("an X window manager's rule by class");
    if (!Openbox::Installed())
        GTEST_SKIP() << "openbox is not installed here";
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    if (WindowManagerCheck(d) != 0) {
        XCloseDisplay(d);
        GTEST_SKIP() << "a window manager runs on this display";
    }
    Openbox openbox(R"(<application class="Strokva"><maximized>yes</maximized></application>)");
    ASSERT_TRUE(openbox.Up(d)) << "openbox did not start: " << openbox.State();
    {
        Program app;
        ASSERT_TRUE(app.Ok()) << app.Problem() << "; " << openbox.State();
        ReportFailures(app);
        const std::vector<long> state = Cardinals(d, app.window(), "_NET_WM_STATE");
        for (const char* maximised : {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"})
            EXPECT_NE(std::find(state.begin(), state.end(), static_cast<long>(XInternAtom(d, maximised, False))),
                      state.end())
                << "the rule did not maximise the window: no " << maximised;
        const auto [w, h] = app.Size();
        EXPECT_GT(w, 1000);
        EXPECT_GT(h, 800);
        EXPECT_EQ(std::make_pair(app.first().width, app.first().height), app.Size());
        DrawsAcrossTheWindow(app, h - 50);
        app.Type("c");
        DrawsAndEnds(app);
    }
    XCloseDisplay(d);
}

// A second window shares the tile with Strokva's (i3 puts it beside), and
// goes again.
TEST_F(Session, ATileShrunkByASecondWindowKeepsItsStrokesAndDrawsUnderThePointer)
{
    ONLY_ON_X11("an X window manager's tiles");
    if (!app->SizedByWindowManager())
        GTEST_SKIP() << "the window manager showed the window at the size it asked for: it does not tile";
    Display* d = app->display();
    const auto whole = app->Size();
    app->Drag({{20, 100}, {300, 100}});
    app->WaitFor("280 ink pixels", [](const Frame& g) { return g.InkCount() == 280; });

    const Window second = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 200, 200, 0, 0, 0);
    XStoreName(d, second, "Second window");
    XMapWindow(d, second);
    XSync(d, False);
    ASSERT_TRUE(Poll([&] { return app->Size() != whole; })) << "the tile did not change for a second window";
    const int w = app->Size().first;
    const int h = app->Size().second;
    EXPECT_LT(w * h, whole.first * whole.second) << "the tile did not shrink";
    // The window shows its canvas and its stroke at the tile's new size.
    app->WaitFor("the stroke on row 100 alone, at " + std::to_string(w) + " x " + std::to_string(h),
                 [&](const Frame& g) {
                     return g.width == w && g.height == h && g.InkCount() == 280 &&
                            g.InkColumnsInRow(100) == Span(20, 300);
                 });
    XSetInputFocus(d, app->window(), RevertToPointerRoot, CurrentTime);
    app->Type("c");
    DrawsAcrossTheWindow(*app, h - 50);

    XDestroyWindow(d, second);
    XSync(d, False);
    ASSERT_TRUE(Poll([&] { return app->Size() == whole; })) << "the tile did not grow back";
    XSetInputFocus(d, app->window(), RevertToPointerRoot, CurrentTime);
    app->Type("c");
    DrawsAcrossTheWindow(*app, whole.second - 50);
}

} // namespace
