// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Starting where a window manager was killed: it leaves the root's
// _NET_SUPPORTING_WM_CHECK naming its check window, which is gone. The
// program starts, draws and ends as with no window manager, and a window
// manager started afterwards manages it as usual. Needs a display where no
// window manager runs, and openbox to play the one that is killed.
#include "session.h"
#include "openbox.h"

#include <X11/keysym.h>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(Leftovers, AKilledWindowManagersCheckWindowNeitherStopsStrokvaNorTheNextWindowManager)
{
    ONLY_ON_X11("a dead X window manager's leftovers");
    // This connection keeps the server up between the clients below, as a
    // desktop's other programs do.
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    // Asking a dead check window for its property fails with BadWindow,
    // which would end the test process before a program sets the harness's
    // handler.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    if (WindowManagerCheck(d) != 0) {
        XCloseDisplay(d);
        GTEST_SKIP() << "a window manager runs on this display";
    }
    // The program cleans the display it opens: the one -display names, not
    // $DISPLAY's, which then names no server; and $DISPLAY's where -display
    // is only -geometry's value, as GLUT reads options, left to right.
    struct Start {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> environment;
    };
    const Start starts[] = {
        {"strokva", {}, {}},
        {"strokva -display", {"-display", DisplayString(d)}, {"DISPLAY=:65000"}},
        {"strokva -geometry -display", {"-geometry", "-display", ":65000"}, {}},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        Openbox first;
        if (!first.Up(d)) {
            XCloseDisplay(d);
            GTEST_SKIP() << "openbox did not start here: " << first.State();
        }
        const Window dead = WindowManagerCheck(d);
        first.Kill();
        ASSERT_EQ(CheckWindow(d, DefaultRootWindow(d)), dead) << "openbox tidied up after all";
        Program app(start.args, start.environment);
        ASSERT_TRUE(app.Ok()) << app.Problem() << "; exit status " << (app.Running() ? -1 : app.WaitForExit())
                              << ", stderr: " << app.Stderr();
        EXPECT_FALSE(app.Managed());
        DrawsAndEnds(app);
    }

    Openbox next;
    ASSERT_TRUE(next.Up(d)) << "openbox did not start after the program; " << next.State();
    const Window live = WindowManagerCheck(d);
    {
        Program app;
        ASSERT_TRUE(app.Ok()) << app.Problem() << "; " << next.State();
        EXPECT_EQ(app.WindowManager(), "Openbox");
        EXPECT_GT(app.Extents().top, 0) << "openbox did not frame the window";
        EXPECT_EQ(WindowManagerCheck(d), live) << "a live window manager's check window was changed";
        DrawsAndEnds(app);
    }
    next.Kill();
    XCloseDisplay(d);
}

} // namespace
