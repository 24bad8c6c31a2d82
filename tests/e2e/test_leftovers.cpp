// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Starting where a window manager was killed: it leaves the root's
// _NET_SUPPORTING_WM_CHECK naming its check window, which is gone. The
// program starts, draws and ends as with no window manager, and a window
// manager started afterwards manages it as usual. Needs a display where no
// window manager runs, and openbox to play the one that is killed.
#include "child.h"
#include "session.h"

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

// Whether the window manager answers a _NET_REQUEST_FRAME_EXTENTS for a
// window of ours that it does not manage, within a while: it does so from
// its event loop, once it has started.
bool Answers(Display* d)
{
    const Window asking = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = asking;
    e.xclient.message_type = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
    e.xclient.format = 32;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(d, False);
    bool answered = false;
    for (int i = 0; i < 20 && !answered; ++i) {
        answered = Cardinals(d, asking, "_NET_FRAME_EXTENTS").size() == 4;
        if (!answered)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    XDestroyWindow(d, asking);
    XSync(d, False);
    return answered;
}

// openbox on the test display, with a home of its own, until killed.
class Openbox {
public:
    Openbox() : home_(std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") +
                      "/strokva-openbox-XXXXXX")
    {
        if (mkdtemp(home_.data()) == nullptr)
            return;
        // It ends with the test process, also one interrupted.
        Child openbox;
        openbox.argv = {"openbox", "--sm-disable"};
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
            openbox.environment.push_back(std::string(name) + "=" + home_);
        openbox.out = openbox.err = home_ + "/log";
        pid_ = StartChild(openbox);
    }
    ~Openbox()
    {
        Kill();
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
    Openbox(const Openbox&) = delete;
    Openbox& operator=(const Openbox&) = delete;

    // Waits until openbox manages the display; false if it ended first or
    // never did. Its check window shows before it can manage windows: a
    // window mapped then is never managed (20 of 20 mapped the moment the
    // check window showed stayed unmapped, none of 20 mapped 50 ms later),
    // so it must also have answered a request from its event loop.
    bool Up(Display* d)
    {
        bool up = false;
        Poll([&] {
            if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_)
                pid_ = -1;
            up = pid_ > 0 && WindowManagerCheck(d) != 0 && Answers(d);
            return pid_ <= 0 || up;
        });
        return up;
    }
    // Whether it still runs, and what it printed, for a failure's message.
    std::string State()
    {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_)
            pid_ = -1;
        std::ifstream log(home_ + "/log");
        std::ostringstream printed;
        printed << log.rdbuf();
        // Where a running openbox waits, in the kernel's words.
        std::string waits;
        std::ifstream wchan("/proc/" + std::to_string(pid_) + "/wchan");
        std::getline(wchan, waits);
        std::ifstream syscall("/proc/" + std::to_string(pid_) + "/syscall");
        std::string call;
        std::getline(syscall, call);
        return std::string(pid_ > 0 ? "openbox runs, waiting in " + waits + " (system call " + call + ")"
                                    : "openbox has ended") +
               "; it printed: \"" + printed.str() + "\"";
    }
    // As a crash or `kill -9` ends it: no tidying up.
    void Kill()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    std::string home_;
    pid_t pid_ = -1;
};

// Draws a stroke and ends with Escape, silently and with status 0.
void DrawsAndEnds(Program& app)
{
    ReportFailures(app);
    app.Drag({{20, 200}, {380, 200}});
    const Frame f = app.WaitFor("360 ink pixels", [](const Frame& g) { return g.InkCount() == 360; });
    EXPECT_EQ(f.InkColumnsInRow(200), Span(20, 380));
    app.Key(XK_Escape);
    EXPECT_EQ(app.WaitForExit(), 0);
    EXPECT_EQ(app.Stdout(), "");
    EXPECT_EQ(app.Stderr(), "");
}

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
