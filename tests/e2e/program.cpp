// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The program as a process and a window: starting it, finding, placing,
// closing and reading back its window, and ending it.
#include "program.h"
#include "child.h"
#include "save_png.h"
#include "wine.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string TempFile(const char* tag)
{
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir != nullptr ? dir : "/tmp") + "/strokva-" + tag + "-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd >= 0)
        close(fd);
    return path;
}

// The process that started process `pid`, or whose orphan it became; 0
// where unknown.
pid_t Parent(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // pid (comm) state ppid ...: the name may hold spaces and brackets.
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    return parent;
}

// Whether process `pid` is `ancestor` or one that it started, or they
// started: a program that starts another, as wine's start does.
bool Descends(pid_t pid, pid_t ancestor)
{
    for (int depth = 0; pid > 1 && depth < 16; ++depth, pid = Parent(pid))
        if (pid == ancestor)
            return true;
    return false;
}

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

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

int Shift(unsigned long mask)
{
    int s = 0;
    while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1;
        ++s;
    }
    return s;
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

std::vector<long> Cardinals(Display* display, Window w, const char* property)
{
    Atom type = 0;
    int format = 0;
    unsigned long n = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, w, XInternAtom(display, property, False), 0, 1024, False, AnyPropertyType,
                           &type, &format, &n, &after, &data) == Success &&
        data != nullptr) {
        if (format == 32)
            values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + n);
        XFree(data);
    }
    return values;
}

Window CheckWindow(Display* display, Window w)
{
    const std::vector<long> check = Cardinals(display, w, "_NET_SUPPORTING_WM_CHECK");
    return check.size() == 1 ? static_cast<Window>(check[0]) : 0;
}

Window WindowManagerCheck(Display* display)
{
    const Window named = CheckWindow(display, DefaultRootWindow(display));
    return named != 0 && CheckWindow(display, named) == named ? named : 0;
}

std::vector<std::string> LinuxBuild()
{
    return {STROKVA_PATH};
}

Program::Program(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                 const std::vector<std::string>& command)
    : outPath_(TempFile("out")), errPath_(TempFile("err"))
{
    display_ = OpenDisplay();
    if (display_ == nullptr) {
        problem_ = "the test could not connect to the X server";
        return;
    }
    XSetErrorHandler(KeepGoing);
    XSetIOErrorHandler(ConnectionLost);
    separator_ = XInternAtom(display_, "STROKVA_TEST_SEPARATOR", False);

    // The program ends with the test process, also one killed at a time
    // limit, so that none is left on the display for later tests.
    Child program;
    const bool windows = UnderWine() && command != LinuxBuild();
    program.argv = !command.empty() ? command
                   : windows        ? WineCommand(WindowsBuild() + "/strokva.exe")
                                    : LinuxBuild();
    program.argv.insert(program.argv.end(), args.begin(), args.end());
    if (windows)
        program.environment = WineEnvironment();
    program.environment.insert(program.environment.end(), environment.begin(), environment.end());
    program.out = outPath_;
    program.err = errPath_;
    // A launcher, such as wine's start, may end once it has started the
    // program: the program is then the test's child, and its process ours.
    launched_ = !command.empty() && command != LinuxBuild();
    if (launched_)
        prctl(PR_SET_CHILD_SUBREAPER, 1);
    pid_ = StartChild(program);
    if (pid_ < 0) {
        problem_ = "fork failed";
        return;
    }

    Window found = 0;
    std::string unclaimed;
    auto since = std::chrono::steady_clock::now();
    Poll([&] {
        if ((found = FindWindow(DefaultRootWindow(display_))) != 0 || (!Running() && !(launched_ && status_ == 0)))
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
    if (launched_ && !Running())
        Adopt(static_cast<pid_t>(Cardinals(found, "_NET_WM_PID").front()));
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

bool Program::Viewable() const
{
    XWindowAttributes wa;
    return XGetWindowAttributes(display_, window_, &wa) != 0 && wa.map_state == IsViewable;
}

// A window manager sets WM_STATE to Iconic when it iconifies a window.
bool Program::Iconic() const
{
    const std::vector<long> state = Cardinals(window_, "WM_STATE");
    return !state.empty() && state[0] == IconicState;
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
    drawing_.Start(display_, window_);
    if (!deliveries_.Start(display_, window_)) {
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
}

Program::~Program()
{
    if (Running()) {
        kill(pid_, SIGKILL);
        WaitForExit();
    }
    if (display_ != nullptr) {
        // A test that failed in mid-drag leaves its button held in the
        // server; the next test must start with none.
        const unsigned held = QueryPointer().held;
        for (unsigned button = kLeft; button <= kWheelDown; ++button)
            if ((held & (Button1Mask << (button - 1))) != 0)
                XTestFakeButtonEvent(display_, button, False, CurrentTime);
        deliveries_.Stop();
        XCloseDisplay(display_);
    }
    unlink(outPath_.c_str());
    unlink(errPath_.c_str());
}

// Whether `w` is titled "Strokva" and belongs to our child: another program
// on the display may be titled so too.
bool Program::Titled(Window w) const
{
    char* name = nullptr;
    if (XFetchName(display_, w, &name) == 0 || name == nullptr)
        return false;
    const bool titled = std::string(name) == "Strokva";
    XFree(name);
    return titled;
}

bool Program::Ours(Window w) const
{
    if (!Titled(w))
        return false;
    const std::vector<long> pid = Cardinals(w, "_NET_WM_PID");
    if (pid.size() != 1)
        return false;
    const auto owner = static_cast<pid_t>(pid[0]);
    return Descends(owner, pid_) || (launched_ && status_ == 0 && Parent(owner) == getpid());
}

void Program::Adopt(pid_t launched)
{
    pid_ = launched;
    status_ = -1;
}

// A shown window under `top` titled "Strokva" that names no process, as
// our program's window would be if GLUT's XSetWMProperties did not reach the
// program's own: what it lacks, for a message; "" where there is none.
std::string Program::Unclaimed(Window top) const
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, top, &root, &parent, &children, &count) == 0)
        return "";
    std::string found;
    for (unsigned i = 0; i < count && found.empty(); ++i) {
        const Window w = children[i];
        XWindowAttributes wa;
        if (Titled(w) && Cardinals(w, "_NET_WM_PID").empty() && XGetWindowAttributes(display_, w, &wa) != 0 &&
            wa.map_state == IsViewable) {
            XClassHint hint{};
            const bool classed = XGetClassHint(display_, w, &hint) != 0;
            if (classed) {
                XFree(hint.res_name);
                XFree(hint.res_class);
            }
            std::ostringstream s;
            s << "a window titled Strokva (0x" << std::hex << w << ") shows without _NET_WM_PID"
              << (classed ? "" : " and without WM_CLASS")
              << ": GLUT's call to XSetWMProperties did not reach Strokva's (src/x11/wm_properties.cpp; see "
                 "src/x11/xlib.h)";
            found = s.str();
        } else {
            found = Unclaimed(w);
        }
    }
    XFree(children);
    return found;
}

// Our window anywhere under `top`: a window manager puts it in a frame of
// its own, so it is not always the root's child.
Window Program::FindWindow(Window top) const
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, top, &root, &parent, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i)
        found = Ours(children[i]) ? children[i] : FindWindow(children[i]);
    XFree(children);
    return found;
}

std::vector<long> Program::Cardinals(Window w, const char* property) const
{
    return ::Cardinals(display_, w, property);
}

bool Program::Managed() const
{
    return WindowManagerCheck(display_) != 0;
}

// Whether a window manager runs that sets _NET_FRAME_EXTENTS: it lists the
// atom among those it supports.
bool Program::FrameExtentsTold() const
{
    if (!Managed())
        return false;
    const std::vector<long> supported = Cardinals(DefaultRootWindow(display_), "_NET_SUPPORTED");
    const long atom = static_cast<long>(XInternAtom(display_, "_NET_FRAME_EXTENTS", False));
    return std::find(supported.begin(), supported.end(), atom) != supported.end();
}

// _NET_FRAME_EXTENTS lists left, right, top, bottom.
Program::Sides Program::Extents() const
{
    const std::vector<long> e = Cardinals(window_, "_NET_FRAME_EXTENTS");
    if (e.size() != 4)
        return {0, 0, 0, 0};
    return {static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]), static_cast<int>(e[3])};
}

void Program::Sync() const
{
    XSync(display_, False);
}

std::pair<int, int> Program::Origin() const
{
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y};
}

std::pair<int, int> Program::Size() const
{
    XWindowAttributes wa;
    XGetWindowAttributes(display_, window_, &wa);
    return {wa.width, wa.height};
}

bool Program::Resize(int w, int h)
{
    XResizeWindow(display_, window_, static_cast<unsigned>(w), static_cast<unsigned>(h));
    Sync();
    return Await([&] { return Size() == std::make_pair(w, h) && Framed(); }).empty();
}

// Whether every window that holds ours, up to the root, is large enough to
// show all of it: a window manager may resize the window before its frame,
// and a press where the frame does not reach yet goes to the desktop.
bool Program::Framed() const
{
    const auto [w, h] = Size();
    int x = 0;
    int y = 0;
    for (Window inner = window_;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, inner, &root, &parent, &children, &count) == 0)
            return false;
        if (children != nullptr)
            XFree(children);
        if (parent == root)
            return true;
        XWindowAttributes in;
        XWindowAttributes out;
        if (XGetWindowAttributes(display_, inner, &in) == 0 || XGetWindowAttributes(display_, parent, &out) == 0)
            return false;
        x += in.x + in.border_width;
        y += in.y + in.border_width;
        if (x < 0 || y < 0 || x + w > out.width || y + h > out.height)
            return false;
        inner = parent;
    }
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

// Sends `to` a client message about our window, of `type`, with `first` and
// `second` as its first two values, as a window manager or task bar does.
void Program::SendMessage(Window to, long mask, const char* type, long first, long second)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window_;
    e.xclient.message_type = XInternAtom(display_, type, False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = first;
    e.xclient.data.l[1] = second;
    XSendEvent(display_, to, False, mask, &e);
    Sync();
}

// The window's pixels in the rectangle at (x, y), w x h, as a frame whose
// (0, 0) is the rectangle's top-left corner.
Frame Program::Read(int x, int y, int w, int h) const
{
    Frame f;
    XImage* image = XGetImage(display_, window_, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                              AllPlanes, ZPixmap);
    if (image == nullptr)
        return f;
    f.width = w;
    f.height = h;
    f.rgb.resize(3 * static_cast<std::size_t>(w) * h);
    const int rs = Shift(image->red_mask);
    const int gs = Shift(image->green_mask);
    const int bs = Shift(image->blue_mask);
    std::size_t i = 0;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const unsigned long p = XGetPixel(image, col, row);
            f.rgb[i++] = static_cast<unsigned char>((p & image->red_mask) >> rs);
            f.rgb[i++] = static_cast<unsigned char>((p & image->green_mask) >> gs);
            f.rgb[i++] = static_cast<unsigned char>((p & image->blue_mask) >> bs);
        }
    }
    XDestroyImage(image);
    return f;
}

// X can read back only what is on the screen, so a window that reaches past
// one of the screen's edges is read up to that edge.
Frame Program::Grab() const
{
    const auto [w, h] = Size();
    Screen* screen = DefaultScreenOfDisplay(display_);
    const int left = std::max(0, -origin_.first);
    const int top = std::max(0, -origin_.second);
    return Read(left, top, std::min(w, WidthOfScreen(screen) - origin_.first) - left,
                std::min(h, HeightOfScreen(screen) - origin_.second) - top);
}

bool Program::InkAt(int x, int y) const
{
    const Frame f = Read(x, y, 1, 1);
    return f.width == 1 && f.Ink(0, 0);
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
    const long waits = DrawingCounter::MainThreadWaits(pid_);
    MoveTo(x, y);
    return Poll([&] { return DrawingCounter::MainThreadWaits(pid_) > waits; }, std::chrono::microseconds(100));
}

Program::Called::Called(Program* program, const Caller& at) : program_(program), outermost_(!program->caller_)
{
    if (outermost_)
        program_->caller_ = at;
}

Program::Called::~Called()
{
    if (outermost_)
        program_->caller_.reset();
}

std::string Program::Hopeless()
{
    XWindowAttributes wa;
    const bool gone = Running() && window_ != 0 && XGetWindowAttributes(display_, window_, &wa) == 0;
    // A program that ends loses its window as its connection closes, a
    // moment before its parent sees it end.
    if (gone)
        PollFor(kEnding, [&] { return !Running(); });
    if (!Running())
        return "the program has ended, with exit status " + std::to_string(status_);
    return gone ? "the program's window is gone" : "";
}

std::string Program::Await(const std::function<bool()>& done, std::chrono::microseconds interval)
{
    // A window's existence costs a round trip, so it is asked after now and
    // then, not at every look.
    constexpr std::chrono::milliseconds kHopeEvery{20};
    auto asked = std::chrono::steady_clock::now();
    std::string why;
    const bool held = Poll(
        [&] {
            if (done())
                return true;
            if (std::chrono::steady_clock::now() - asked < kHopeEvery)
                return false;
            asked = std::chrono::steady_clock::now();
            why = Hopeless();
            // What the server sent the program before it ended is counted
            // after a round trip: the last look then tells.
            if (!why.empty()) {
                Sync();
                return true;
            }
            return false;
        },
        interval);
    if (held && why.empty())
        return "";
    if (!why.empty())
        return done() ? "" : "and cannot now: " + why;
    return WithinDeadline();
}

void Program::Fail(const std::string& what, const Frame* last)
{
    const bool first = !failed_ && !TestFailedAlready();
    failed_ = true;
    const Caller at = caller_ ? *caller_ : Caller();
    const std::string message = first && !failures_.keepIn.empty() ? what + "; " + Keep(what, last) : what;
    if (failures_.report)
        failures_.report(at, message);
    else
        std::fprintf(stderr, "%s:%d: %s\n", at.file, at.line, message.c_str());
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

std::string Program::WindowManager() const
{
    const Window check = WindowManagerCheck(display_);
    if (check == 0)
        return "";
    std::string manager;
    Atom type = 0;
    int format = 0;
    unsigned long n = 0;
    unsigned long after = 0;
    unsigned char* name = nullptr;
    if (XGetWindowProperty(display_, check, XInternAtom(display_, "_NET_WM_NAME", False), 0, 256, False,
                           AnyPropertyType, &type, &format, &n, &after, &name) == Success &&
        name != nullptr) {
        if (format == 8)
            manager.assign(reinterpret_cast<char*>(name), n);
        XFree(name);
    }
    return manager.empty() ? "?" : manager;
}

// The server, and the window manager or compositor on it, for messages.
std::string Program::Desktop() const
{
    const std::string name = WindowManager();
    std::ostringstream s;
    s << "on display " << DisplayString(display_) << " (" << ServerVendor(display_) << " "
      << VendorRelease(display_) << ") with ";
    if (!name.empty())
        s << "window manager " << name << " running";
    else if (const Window stale = CheckWindow(display_, DefaultRootWindow(display_)); stale == 0)
        s << "no window manager running";
    else
        s << "no window manager running (the root still names check window 0x" << std::hex << stale
          << ", which is gone)";
    return s.str();
}

long Program::DrawnSoFar()
{
    const int reports = drawing_.Drawn();
    drawnTotal_ += reports;
    drawnForTest_ += reports;
    return drawnTotal_;
}

bool Program::CountDrawing()
{
    DrawnSoFar();
    drawnForTest_ = 0;
    return drawing_.Counting();
}

int Program::Drawn()
{
    DrawnSoFar();
    return std::exchange(drawnForTest_, 0);
}

void Program::Pause(bool paused)
{
    if (Running())
        kill(pid_, paused ? SIGSTOP : SIGCONT);
}

bool Program::Running()
{
    if (pid_ < 0 || status_ != -1)
        return false;
    int raw = 0;
    if (waitpid(pid_, &raw, WNOHANG) != pid_)
        return true;
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return false;
}

int Program::WaitForExit()
{
    Poll([&] { return !Running(); });
    return status_;
}

std::string Program::Stdout() const
{
    return Slurp(outPath_);
}

std::string Program::Stderr() const
{
    return Slurp(errPath_);
}
