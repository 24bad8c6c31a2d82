// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The program as the tests drive it: started, its window found and shown,
// restored, resized and closed; waits, and what a failure says and keeps.
#include "program.h"
#include "save_png.h"
#include "wine.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// How long a managed window must stay in one place before we take it as
// placed: far longer than the moves measured, short beside a test.
constexpr std::chrono::milliseconds kSettle{100};

// How long a window of our title must show without naming its process
// before we take it as one that never will: the program names it before it
// asks to show it, so any time at all is more than enough.
constexpr std::chrono::seconds kUnclaimed{1};

// How long a program that has lost its window may take to end, for a
// message that says which happened.
constexpr std::chrono::seconds kEnding{1};

// How long a window manager asked to close our window may take before the
// test sends WM_DELETE_WINDOW as the window manager would (see Close):
// window managers that act on the ask do so within milliseconds.
constexpr std::chrono::seconds kCloseGrace{5};

bool AllCanvas(const Frame& f)
{
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (!f.Canvas(x, y))
                return false;
    return f.width > 0;
}

// X errors end a process by default. A read-back of a window that is partly
// off the screen fails with one, and that must fail the test, not end the
// whole test run: the failed request returns nothing instead. Input
// requests are checked for errors of their own: XErrors counts them.
int xErrors = 0;

int KeepGoing(Display*, XErrorEvent*)
{
    ++xErrors;
    return 0;
}

// A test may kill the program's X server. Xlib's default ends the process
// that loses a connection, which would end the test with the program: the
// harness's connections are left dead instead, their calls doing nothing.
int ConnectionLost(Display*)
{
    return 0;
}

void LeaveDead(Display*, void*) {}

// Xvfb 21 now and then resets a connection made just after another client
// has left (measured: 3 in 100 when one client connects and leaves in a
// loop, none with 20 ms between), and tests start right after the last one
// left. So a connection is tried again, and a round trip lets the server
// finish with those who left before the program connects in its turn.
Display* OpenDisplay()
{
    Display* display = nullptr;
    Poll([&] { return (display = XOpenDisplay(nullptr)) != nullptr; }, std::chrono::milliseconds(20));
    if (display != nullptr) {
        XSetIOErrorExitHandler(display, LeaveDead, nullptr);
        XSync(display, False);
    }
    return display;
}

} // namespace

int XErrors()
{
    return xErrors;
}

std::vector<std::string> LinuxBuild()
{
    return {STROKVA_PATH};
}

Program::Program(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                 const std::vector<std::string>& command)
{
    display_ = OpenDisplay();
    if (display_ == nullptr) {
        problem_ = "the test could not connect to the X server";
        return;
    }
    XSetErrorHandler(KeepGoing);
    XSetIOErrorHandler(ConnectionLost);

    const bool windows = UnderWine() && command != LinuxBuild();
    std::vector<std::string> argv = !command.empty() ? command
                                    : windows        ? WineCommand(WindowsBuild() + "/strokva.exe")
                                                     : LinuxBuild();
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = windows ? WineEnvironment() : std::vector<std::string>{};
    env.insert(env.end(), environment.begin(), environment.end());
    // A launcher, such as wine's start, may end once it has started the
    // program.
    process_ = std::make_unique<Process>(argv, env, !command.empty() && command != LinuxBuild());
    if (!process_->Started()) {
        problem_ = "fork failed";
        return;
    }

    Window found = 0;
    std::string unclaimed;
    auto since = std::chrono::steady_clock::now();
    Poll([&] {
        found = FindWindow(DefaultRootWindow(display_), [this](Window w) { return Ours(w); });
        if (found != 0 || (!Running() && !process_->Launched()))
            return true;
        // The program names its process on its window before it shows it:
        // a window of its title that shows without one will not get it.
        const std::string now = Unclaimed(DefaultRootWindow(display_));
        if (now != unclaimed) {
            unclaimed = now;
            since = std::chrono::steady_clock::now();
        }
        return !unclaimed.empty() && std::chrono::steady_clock::now() - since >= kUnclaimed;
    });
    if (found == 0) {
        problem_ = !unclaimed.empty() ? unclaimed
                   : Running()       ? "no window titled Strokva " + WithinDeadline()
                                     : "the program ended without a window";
        return;
    }
    window_ = found;
    if (process_->ThroughLauncher() && !Running())
        process_->Adopt(static_cast<pid_t>(Cardinals(found, "_NET_WM_PID").front()));
    if (std::find(args.begin(), args.end(), "-iconic") == args.end()) {
        Show();
        return;
    }
    // A window asked to start iconified is shown where no window manager
    // runs. A window manager says in WM_STATE whether it keeps it iconified:
    // openbox and kwin then leave it unmapped, mutter 50 keeps it mapped.
    // Its answer is taken once it has stood for a while.
    const bool managed = Managed();
    std::pair<bool, std::vector<long>> seen;
    auto still = std::chrono::steady_clock::now();
    const bool settled = Poll([&] {
        const std::pair<bool, std::vector<long>> now{Viewable(), Cardinals(window_, "WM_STATE")};
        if (now != seen) {
            seen = now;
            still = std::chrono::steady_clock::now();
        }
        const bool answered = managed ? !seen.second.empty() : seen.first;
        return answered && std::chrono::steady_clock::now() - still >= kSettle;
    });
    if (!settled) {
        problem_ = "the window was neither shown nor iconified " + WithinDeadline();
        window_ = 0;
        return;
    }
    if (!Iconic())
        Show();
}

// Restored as a task bar or pager does it (_NET_ACTIVE_WINDOW, source 2).
void Program::Restore(Caller at)
{
    const Called called(this, at);
    SendMessage(DefaultRootWindow(display_), SubstructureRedirectMask | SubstructureNotifyMask, "_NET_ACTIVE_WINDOW", 2,
                CurrentTime);
    if (const std::string why = Await([&] { return !Iconic(); }); !why.empty()) {
        Fail("the window stayed iconified after it was activated, " + why + ", " + Desktop());
        return;
    }
    Show();
    if (!Ok())
        Fail("after a restore, " + problem_ + ", " + Desktop());
}

void Program::Show()
{
    // A window manager frames the window before it shows it, and one that
    // tells frames' sizes (labwc does not) says how large the frame is once
    // it has placed it.
    const bool extents = FrameExtentsTold();
    if (!Poll([&] { return Viewable() && (!extents || !Cardinals(window_, "_NET_FRAME_EXTENTS").empty()); })) {
        const std::vector<long> state = Cardinals(window_, "WM_STATE");
        std::ostringstream s;
        s << (extents ? "the window was not shown with its frame's extents " : "the window was not shown ")
          << WithinDeadline()
          << " (" << (Viewable() ? "shown" : "not shown") << ", frame extents "
          << (Cardinals(window_, "_NET_FRAME_EXTENTS").empty() ? "not set" : "set") << ", WM_STATE "
          << (state.empty() ? std::string("not set") : std::to_string(state[0])) << "), " << Desktop();
        problem_ = s.str();
        window_ = 0;
        return;
    }
    // kwin may still move the window a few milliseconds after it has shown
    // it framed (measured: 1 to 5 ms, in 1 of 20 starts), so its place is
    // read once it has stayed put for a while.
    origin_ = Origin();
    if (Managed()) {
        auto still = std::chrono::steady_clock::now();
        const bool settled = Poll([&] {
            const auto place = Origin();
            const auto now = std::chrono::steady_clock::now();
            if (place != origin_) {
                origin_ = place;
                still = now;
            }
            return now - still >= kSettle;
        });
        if (!settled) {
            problem_ = "the window kept moving, and did not stop " + WithinDeadline();
            window_ = 0;
            return;
        }
    }
    if (!WatchInput()) {
        problem_ = "the X server's RECORD extension is missing, so input cannot be confirmed";
        window_ = 0;
        return;
    }
    XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
    Sync();
    Frame f;
    if (!Poll([&] {
            f = Grab();
            return AllCanvas(f);
        })) {
        problem_ = "the window did not show a white canvas " + WithinDeadline();
        window_ = 0;
        return;
    }
    first_ = f;
    firstSize_ = Size();
}

Program::~Program()
{
    process_.reset();
    if (display_ != nullptr) {
        StopInput();
        XCloseDisplay(display_);
    }
}

bool Program::Ours(Window w) const
{
    if (!Titled(w))
        return false;
    const std::vector<long> pid = Cardinals(w, "_NET_WM_PID");
    if (pid.size() != 1)
        return false;
    return process_->Owns(static_cast<pid_t>(pid[0]));
}

bool Program::Resize(int w, int h)
{
    XResizeWindow(display_, window_, static_cast<unsigned>(w), static_cast<unsigned>(h));
    Sync();
    return Await([&] { return Size() == std::make_pair(w, h) && Framed(); }).empty();
}

// A window manager closes a window only through WM_DELETE_WINDOW, and
// kills the client of one that does not list it; task bars and pagers ask the
// window manager (_NET_CLOSE_WINDOW, source 2). With no window manager, the
// message goes to the window as a window manager would send it.
void Program::Close(Caller at)
{
    const Called called(this, at);
    const std::vector<long> protocols = Cardinals(window_, "WM_PROTOCOLS");
    const long deleteWindow = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    if (std::find(protocols.begin(), protocols.end(), deleteWindow) == protocols.end())
        Fail("the window's WM_PROTOCOLS does not list WM_DELETE_WINDOW, so a window manager cannot close it, " +
             Desktop());
    if (Managed()) {
        SendMessage(DefaultRootWindow(display_), SubstructureRedirectMask | SubstructureNotifyMask,
                    "_NET_CLOSE_WINDOW", CurrentTime, 2);
        // labwc 0.8 (Debian 13) does not act on _NET_CLOSE_WINDOW for X
        // windows (measured: both close tests waited out 30 s there, and
        // passed under labwc 0.20); a user closes a window there with
        // labwc's own title bar or keys, and labwc then sends the
        // WM_DELETE_WINDOW below. So a program still running a while after
        // its window manager was asked gets it as from labwc. That hides no
        // fault of the program's: one that does not list WM_DELETE_WINDOW
        // fails above, and one that does not end on it fails its test.
        if (PollFor(kCloseGrace, [&] { return !Running(); }))
            return;
    }
    SendMessage(window_, NoEventMask, "WM_PROTOCOLS", deleteWindow, CurrentTime);
}

// After a failure a wait looks once: the test has failed, and what the
// window shows is all a wait can add.
Frame Program::WaitFor(const std::string& what, const std::function<bool(const Frame&)>& done, Caller at)
{
    const Called called(this, at);
    Frame f;
    const auto shows = [&] {
        f = Grab();
        return done(f);
    };
    const std::string why = GaveUp() ? (shows() ? "" : "(not waited for: the test had failed already)") : Await(shows);
    if (why.empty())
        return f;
    std::ostringstream s;
    s << "the window did not show " << what << " " << why << "; it last showed ";
    PrintTo(f, &s);
    // A wait for a row ("row 50 dashed from 20 to 380") shows that row.
    int row = 0;
    if (std::sscanf(what.c_str(), "row %d", &row) == 1)
        s << ", row " << row << "'s ink at " << InkRuns(f, row);
    Fail(s.str() + ", " + Desktop(), &f);
    if (failures_.stopAtFailedWait)
        throw WaitFailed("the test stopped at its failed wait for " + what + " (" +
                         std::filesystem::path(at.file).filename().string() + ":" + std::to_string(at.line) +
                         "): a check after it would read a frame not waited for");
    return f;
}

bool Program::Hover(int x, int y, Caller at)
{
    const Called called(this, at);
    const long waits = DrawingCounter::MainThreadWaits(pid());
    MoveTo(x, y);
    return Poll([&] { return DrawingCounter::MainThreadWaits(pid()) > waits; }, std::chrono::microseconds(100));
}

std::string Program::Hopeless()
{
    XWindowAttributes wa;
    const bool gone = Running() && window_ != 0 && XGetWindowAttributes(display_, window_, &wa) == 0;
    // A program that ends loses its window as its connection closes, a
    // moment before its parent sees it end.
    if (gone)
        PollFor(kEnding, [&] { return !Running(); });
    // What the server sent the program before it ended is counted after a
    // round trip: the last look then tells.
    if (gone || !Running())
        Sync();
    if (!Running())
        return "the program has ended, with exit status " + std::to_string(process_->status());
    return gone ? "the program's window is gone" : "";
}

std::string Program::Keep(const std::string& what, const Frame* last)
{
    const std::filesystem::path dir = failures_.keepIn;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error)
        return "nothing kept: " + dir.string() + ": " + error.message();
    std::ofstream(dir / "failure.txt") << what << "\n";
    std::ofstream(dir / "stdout.txt") << Stdout();
    std::ofstream(dir / "stderr.txt") << Stderr();
    const Frame shown = last != nullptr ? *last : (Running() && window_ != 0 ? Grab() : Frame());
    if (shown.width > 0 && SavePng(shown, dir / "frame.png"))
        return "what the window last showed is in " + (dir / "frame.png").string() +
               ", the program's output and this message beside it";
    return "the window showed nothing to keep; the program's output and this message are in " + dir.string();
}

void Program::Pause(bool paused)
{
    if (process_ != nullptr)
        process_->Pause(paused);
}

bool Program::Running()
{
    return process_ != nullptr && process_->Running();
}

int Program::WaitForExit()
{
    return process_ != nullptr ? process_->WaitForExit() : -1;
}

std::string Program::Stdout() const
{
    return process_ != nullptr ? process_->Stdout() : "";
}

std::string Program::Stderr() const
{
    return process_ != nullptr ? process_->Stderr() : "";
}
