// Launching, finding, feeding and reading back the real program.
#include "program.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XI2.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/record.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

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

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

template <typename Done>
bool Poll(Done done, std::chrono::microseconds interval = std::chrono::milliseconds(5))
{
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(interval);
    }
    return true;
}

// How long the pointer may take to get where it was sent before it is sent
// there again: a compositor's pointer passes motion on within milliseconds.
constexpr std::chrono::milliseconds kResend{100};

// How long a managed window must stay in one place before we take it as
// placed: far longer than the moves measured, short beside a test.
constexpr std::chrono::milliseconds kSettle{100};

bool AllCanvas(const Frame& f)
{
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (!f.Canvas(x, y))
                return false;
    return f.width > 0;
}

// Whether `entry` ("NAME=VALUE") sets a name that `environment` sets too.
bool Overridden(const char* entry, const std::vector<std::string>& environment)
{
    const std::string name(entry, std::strcspn(entry, "="));
    for (const std::string& e : environment)
        if (e.compare(0, name.size() + 1, name + "=") == 0)
            return true;
    return false;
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

// The pixel to the left of (x, y), or to its right at the window's left
// edge: a real move away from (x, y) that stays in the window.
std::pair<int, int> Beside(int x, int y)
{
    return {x > 0 ? x - 1 : x + 1, y};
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

const char* ButtonName(unsigned button)
{
    static const char* const names[] = {"button 0", "the left button", "the middle button", "the right button",
                                        "the wheel up", "the wheel down"};
    return button <= kWheelDown ? names[button] : "a button";
}

std::string Place(std::pair<int, int> window, std::pair<int, int> screen)
{
    std::ostringstream s;
    s << "(" << window.first << ", " << window.second << ") in the window, (" << screen.first << ", "
      << screen.second << ") on the screen";
    return s.str();
}

std::string ToHex(unsigned long n)
{
    std::ostringstream s;
    s << std::hex << n;
    return s.str();
}

// Xvfb 21 now and then resets a connection made just after another client
// has left (measured: 3 in 100 when one client connects and leaves in a
// loop, none with 20 ms between), and tests start right after the last one
// left. So a connection is tried again, and a round trip lets the server
// finish with those who left before the program connects in its turn.
Display* OpenDisplay()
{
    Display* display = nullptr;
    Poll([&] { return (display = XOpenDisplay(nullptr)) != nullptr; }, std::chrono::milliseconds(20));
    if (display != nullptr)
        XSync(display, False);
    return display;
}

} // namespace

Program::Program(const std::vector<std::string>& args, const std::vector<std::string>& environment)
    : outPath_(TempFile("out")), errPath_(TempFile("err"))
{
    display_ = OpenDisplay();
    if (display_ == nullptr) {
        problem_ = "the test could not connect to the X server";
        return;
    }
    XSetErrorHandler(KeepGoing);

    std::vector<char*> argv{const_cast<char*>(STROKVA_PATH)};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e != nullptr; ++e)
        if (!Overridden(*e, environment))
            envp.push_back(*e);
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // The program ends with the test process, also one killed at a time
        // limit, so that none is left on the display for later tests.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        const int out = open(outPath_.c_str(), O_WRONLY | O_TRUNC);
        const int err = open(errPath_.c_str(), O_WRONLY | O_TRUNC);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(127);
        execve(STROKVA_PATH, argv.data(), envp.data());
        _exit(127);
    }
    if (pid_ < 0) {
        problem_ = "fork failed";
        return;
    }

    Window found = 0;
    if (!Poll([&] { return (found = FindWindow(DefaultRootWindow(display_))) != 0 || !Running(); }) || found == 0) {
        problem_ = Running() ? "no window titled Strokva within 30 s" : "the program ended without a window";
        return;
    }
    window_ = found;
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
        problem_ = "the window was neither shown nor iconified within 30 s";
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
void Program::Restore()
{
    SendMessage(DefaultRootWindow(display_), SubstructureRedirectMask | SubstructureNotifyMask, "_NET_ACTIVE_WINDOW", 2,
                CurrentTime);
    if (!Poll([&] { return !Iconic(); })) {
        Fail("the window stayed iconified for 30 s after it was activated, " + Desktop());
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
        problem_ = extents ? "the window was not shown with its frame's extents within 30 s"
                           : "the window was not shown within 30 s";
        window_ = 0;
        return;
    }
    // kwin may still move the window a few milliseconds after it has shown
    // it framed (measured: 1 to 5 ms, in 1 of 20 starts), so its place is
    // read once it has stayed put for a while.
    origin_ = Origin();
    managed_ = Managed();
    if (managed_) {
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
            problem_ = "the window kept moving for 30 s";
            window_ = 0;
            return;
        }
    }
    int errorBase = 0;
    if (XDamageQueryExtension(display_, &damageEvent_, &errorBase) != 0)
        XDamageCreate(display_, window_, XDamageReportRawRectangles);
    RecordInput();
    if (recording_ == 0) {
        problem_ = "the X server's RECORD extension is missing, so input cannot be confirmed";
        window_ = 0;
        return;
    }
    screenPointer_ = ScreenPointer();
    XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
    Sync();
    Frame f;
    if (!Poll([&] {
            f = Grab();
            return AllCanvas(f);
        })) {
        problem_ = "the window did not show a white canvas within 30 s";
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
        if (recording_ != 0) {
            XRecordDisableContext(display_, recording_);
            XRecordFreeContext(display_, recording_);
        }
        XCloseDisplay(display_);
    }
    if (recorder_ != nullptr)
        XCloseDisplay(recorder_);
    unlink(outPath_.c_str());
    unlink(errPath_.c_str());
}

// Whether `w` is titled "Strokva" and belongs to our child, where the window
// says whose it is.
bool Program::Ours(Window w) const
{
    char* name = nullptr;
    if (XFetchName(display_, w, &name) == 0 || name == nullptr)
        return false;
    const bool titled = std::string(name) == "Strokva";
    XFree(name);
    if (!titled)
        return false;
    const std::vector<long> pid = Cardinals(w, "_NET_WM_PID");
    return pid.empty() || (pid.size() == 1 && static_cast<pid_t>(pid[0]) == pid_);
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

// A CARDINAL[], WINDOW[] or ATOM[] property of `w`, up to 1024 values;
// empty where it is not set.
std::vector<long> Program::Cardinals(Window w, const char* property) const
{
    Atom type = 0;
    int format = 0;
    unsigned long n = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display_, w, XInternAtom(display_, property, False), 0, 1024, False, AnyPropertyType,
                           &type, &format, &n, &after, &data) == Success &&
        data != nullptr) {
        if (format == 32)
            values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + n);
        XFree(data);
    }
    return values;
}

bool Program::Managed() const
{
    return !Cardinals(DefaultRootWindow(display_), "_NET_SUPPORTING_WM_CHECK").empty();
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

// A mouse pushed past the screen's edge leaves the pointer at the edge, and
// so does a motion sent here. An X server keeps XTest's pointer on the screen
// itself, but Xwayland under kwin 6.7 passes XTest motion on to kwin through
// libei as it is, and a motion to a place on no screen never arrives (5 of 5
// drags to below the screen lost it, and the pointer stayed where it was).
void Program::QueueMotion(int x, int y)
{
    const auto [screenX, screenY] = OnScreen(x, y);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), screenX, screenY, CurrentTime);
}

// A window manager may still move the window after we took its place (labwc
// centres one larger than the screen, at times that late: a drag then missed
// the window in 1 of 6 runs), so a move reads its place anew.
//
// A motion reaches the program where it goes somewhere new, either in the
// window with no button held or anywhere while the window's own press holds
// the pointer. Xwayland routes pointer input to the root while its
// compositor's own pointer is on no X window, and with no button held the
// pointer does not always get where it was sent: for a moment after a resize
// under mutter 48; at times under mutter 50, for a reason not found; and
// under kwin 6.7, through whose own pointer XTest input goes, a motion sent
// just after the window grew left the pointer where it was, on no window, and
// so did sending it to the same place again, which is no motion for a
// compositor. So with no button held a motion that has not arrived is sent
// again, a pixel aside and back, now and then; in a drag that would draw,
// so there it is only waited for.
void Program::MoveTo(int x, int y)
{
    origin_ = Origin();
    pointer_ = {x, y};
    const auto target = OnScreen(x, y);
    const bool expected = target != screenPointer_ && (grabbed_ || (held_ == 0 && InWindow(target)));
    screenPointer_ = target;
    ReadDeliveries();
    const int before = motions_;
    QueueMotion(x, y);
    Sync();
    if (!expected)
        return;
    // The program has the motion once it has been delivered a motion and the
    // server has the pointer there: the server delivers a motion as it moves
    // the pointer, so an earlier motion counted late cannot pass for it.
    auto sent = std::chrono::steady_clock::now();
    Confirm("motion to " + Place(pointer_, target), [&] {
        if (motions_ > before && (held_ == 0 ? PointerAt(x, y) : ScreenPointer() == target))
            return true;
        if (held_ == 0 && std::chrono::steady_clock::now() - sent >= kResend) {
            const auto [besideX, besideY] = Beside(x, y);
            QueueMotion(besideX, besideY);
            QueueMotion(x, y);
            Sync();
            sent = std::chrono::steady_clock::now();
        }
        return false;
    });
}

// A click-to-focus window manager takes a first press in the window for
// itself and then hands it on; motion sent before then would be lost. So a
// press waits, as a hand does, until the server has delivered it to the
// program. The server records deliveries on a connection of their own and
// writes them out before it reads our next request: after a round trip,
// every earlier one has been counted. A press with no button held first
// waits until the server routes the pointer into the window: the motion
// that took it there may have been no motion at all, to where it was.
void Program::Press(unsigned button)
{
    const bool expected = InWindow(screenPointer_) && (held_ == 0 || grabbed_);
    const std::string input = std::string("press of ") + ButtonName(button) + " at " + Place(pointer_, screenPointer_);
    if (expected && held_ == 0 && !failed_ && !Poll([&] { return PointerAt(pointer_.first, pointer_.second); }))
        Fail(input + ": the server did not route the pointer into the window within 30 s; " + PointerSeen() + ", " +
             Desktop());
    ReadDeliveries();
    const int before = delivered_[ButtonPress][button];
    const int errors = xErrors;
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    Sync();
    Check(input, errors);
    if (held_ == 0)
        grabbed_ = expected;
    held_ |= 1U << button;
    pressesBefore_[button] = before;
    if (expected && !Wheel(button))
        Confirm(input, [&] { return delivered_[ButtonPress][button] > before; });
}

// Whether the server has the pointer where a move to (x, y) in our window
// puts it, and routes pointer events into the window. XQueryPointer names, on
// each window, the child that holds the window the pointer is in, as the
// server has found it.
bool Program::PointerAt(int x, int y) const
{
    const auto [screenX, screenY] = OnScreen(x, y);
    for (Window w = DefaultRootWindow(display_);;) {
        Window root = 0;
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        int windowX = 0;
        int windowY = 0;
        unsigned held = 0;
        XQueryPointer(display_, w, &root, &child, &rootX, &rootY, &windowX, &windowY, &held);
        if (w == window_)
            return rootX == screenX && rootY == screenY;
        if (child == 0)
            return false;
        w = child;
    }
}

// Where the server has the pointer on the screen, the top-level window it
// is in and the buttons held.
Program::Pointer Program::QueryPointer() const
{
    Window root = 0;
    Pointer p;
    int windowX = 0;
    int windowY = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &p.child, &p.screen.first, &p.screen.second, &windowX,
                  &windowY, &p.held);
    return p;
}

std::pair<int, int> Program::ScreenPointer() const
{
    return QueryPointer().screen;
}

// Where the server has the pointer, and the top-level window it is in.
std::string Program::PointerSeen() const
{
    const auto [screen, child, held] = QueryPointer();
    const auto [rootX, rootY] = screen;
    std::ostringstream s;
    s << "the server has the pointer at (" << rootX << ", " << rootY << ") on the screen, in "
      << (child == 0 ? std::string("no window") : "window 0x" + ToHex(child)) << " (ours is 0x" << ToHex(window_)
      << "), buttons held:";
    for (unsigned button = kLeft; button <= kWheelDown; ++button)
        if ((held & (Button1Mask << (button - 1))) != 0)
            s << " " << button;
    if ((held & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask)) == 0)
        s << " none";
    return s.str();
}

// The server keeps the pointer on the screen, so a move past its edge stops
// there (labwc's headless screen is only 720 pixels high).
std::pair<int, int> Program::OnScreen(int x, int y) const
{
    Screen* screen = DefaultScreenOfDisplay(display_);
    return {std::clamp(origin_.first + x, 0, WidthOfScreen(screen) - 1),
            std::clamp(origin_.second + y, 0, HeightOfScreen(screen) - 1)};
}

bool Program::InWindow(std::pair<int, int> screen) const
{
    const auto [w, h] = Size();
    return screen.first >= origin_.first && screen.second >= origin_.second && screen.first < origin_.first + w &&
           screen.second < origin_.second + h;
}

// A turn of the wheel is one step, not a press and a hold: Xwayland passes
// XTest's wheel buttons on to its compositor as a scroll only when they are
// released, and the program gets the press and the release together then.
// So a wheel button's press is confirmed with its release.
bool Program::Wheel(unsigned button)
{
    return button == kWheelUp || button == kWheelDown;
}

// A release goes where its press went. A press outside the window goes to
// the desktop or the window manager, which on a bare server is no one: the
// release then goes to the window under the pointer.
void Program::Release(unsigned button)
{
    const unsigned bit = 1U << button;
    const bool expected = (held_ & bit) != 0 && (grabbed_ || (!managed_ && InWindow(screenPointer_)));
    const std::string input =
        std::string("release of ") + ButtonName(button) + " at " + Place(pointer_, screenPointer_);
    ReadDeliveries();
    const int before = delivered_[ButtonRelease][button];
    const int errors = xErrors;
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    Sync();
    Check(input, errors);
    held_ &= ~bit;
    if (held_ == 0)
        grabbed_ = false;
    const int pressesBefore = pressesBefore_[button];
    if (expected && Wheel(button))
        Confirm(std::string("turn of ") + ButtonName(button) + " at " + Place(pointer_, screenPointer_), [&] {
            return delivered_[ButtonPress][button] > pressesBefore && delivered_[ButtonRelease][button] > before;
        });
    else if (expected)
        Confirm(input, [&] { return delivered_[ButtonRelease][button] > before; });
}

void Program::Click(unsigned button)
{
    Press(button);
    Release(button);
}

void Program::PressBeside(int x, int y, unsigned button)
{
    const auto [besideX, besideY] = Beside(x, y);
    MoveTo(besideX, besideY);
    Press(button);
    MoveTo(x, y);
}

void Program::Drag(const Path& path, unsigned button)
{
    PressBeside(path.front().first, path.front().second, button);
    for (auto p = path.begin() + 1; p != path.end(); ++p)
        MoveTo(p->first, p->second);
    Release(button);
}

// The key code, and whether Shift goes with it, that types `keysym` in the
// display's own keymap, in the keyboard group in use, as xdotool finds them:
// the test display's layout may be any (AZERTY's digit keys type "&", "é",
// ... without Shift). {0, false} where no key of the group types it.
std::pair<KeyCode, bool> Program::KeyFor(unsigned long keysym) const
{
    XkbStateRec state{};
    XkbGetState(display_, XkbUseCoreKbd, &state);
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display_, &first, &last);
    for (unsigned level = 0; level < 2; ++level)
        for (int code = first; code <= last; ++code)
            if (XkbKeycodeToKeysym(display_, static_cast<KeyCode>(code), state.group, level) == keysym)
                return {static_cast<KeyCode>(code), level == 1};
    return {0, false};
}

// The program acts on a key's press; after Escape there may be no window
// left to take the release.
void Program::Key(unsigned long keysym)
{
    const char* name = XKeysymToString(keysym);
    const std::string input = std::string("key ") + (name != nullptr ? name : "?");
    const auto [code, shift] = KeyFor(keysym);
    const KeyCode shiftCode = XKeysymToKeycode(display_, XK_Shift_L);
    if (code == 0 || (shift && shiftCode == 0)) {
        Fail(input + " is typed by no key of the display's keymap, " + Desktop());
        return;
    }
    ReadDeliveries();
    const int before = delivered_[KeyPress][code];
    const int errors = xErrors;
    if (shift)
        XTestFakeKeyEvent(display_, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (shift)
        XTestFakeKeyEvent(display_, shiftCode, False, CurrentTime);
    Sync();
    Check(input, errors);
    Confirm(input, [&] { return delivered_[KeyPress][code] > before; });
}

void Program::Type(const char* keys)
{
    for (const char* k = keys; *k != '\0'; ++k)
        Key(static_cast<unsigned char>(*k));
}

bool Program::Resize(int w, int h)
{
    XResizeWindow(display_, window_, static_cast<unsigned>(w), static_cast<unsigned>(h));
    Sync();
    return Poll([&] { return Size() == std::make_pair(w, h) && Framed(); });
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
void Program::Close()
{
    const std::vector<long> protocols = Cardinals(window_, "WM_PROTOCOLS");
    const long deleteWindow = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    if (std::find(protocols.begin(), protocols.end(), deleteWindow) == protocols.end())
        Fail("the window's WM_PROTOCOLS does not list WM_DELETE_WINDOW, so a window manager cannot close it, " +
             Desktop());
    if (Managed())
        SendMessage(DefaultRootWindow(display_), SubstructureRedirectMask | SubstructureNotifyMask,
                    "_NET_CLOSE_WINDOW", CurrentTime, 2);
    else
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

Frame Program::WaitFor(const std::function<bool(const Frame&)>& done)
{
    Frame f;
    if (!Poll([&] {
            f = Grab();
            return done(f);
        })) {
        std::ostringstream s;
        s << "the window did not show what the test waits for within 30 s; it last showed ";
        PrintTo(f, &s);
        Fail(s.str() + ", " + Desktop());
    }
    return f;
}

// The file `name` of the program's main thread in /proc.
std::string Program::MainThreadFile(const char* name) const
{
    return "/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/" + name;
}

// How often the main thread has blocked so far: in the event loop's wait,
// and while GL finishes a frame.
long Program::MainThreadWaits() const
{
    std::ifstream status(MainThreadFile("status"));
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            return std::stol(line.substr(line.find(':') + 1));
    return -1;
}

bool Program::Hover(int x, int y)
{
    const long waits = MainThreadWaits();
    MoveTo(x, y);
    return Poll([&] { return MainThreadWaits() > waits; }, std::chrono::microseconds(100));
}

// Counts, on a connection that does nothing else, the input the server
// delivers to the program. freeglut asks for the X Input extension's pointer
// events, which the server then sends instead of core ones; both are counted.
void Program::RecordInput()
{
    int major = 0;
    int minor = 0;
    int event = 0;
    int error = 0;
    if (XRecordQueryVersion(display_, &major, &minor) == 0 || (recorder_ = XOpenDisplay(nullptr)) == nullptr)
        return;
    XQueryExtension(display_, "XInputExtension", &xiOpcode_, &event, &error);
    // One range from the core key press to the extension events: this
    // server records nothing at all when given the two as ranges of their
    // own.
    XRecordRange* range = XRecordAllocRange();
    if (range != nullptr) {
        range->delivered_events = {KeyPress, GenericEvent};
        XRecordClientSpec program = window_;
        recording_ = XRecordCreateContext(display_, 0, &program, 1, &range, 1);
        XFree(range);
    }
    Sync();
    if (recording_ != 0 &&
        XRecordEnableContextAsync(recorder_, recording_, CountInput, reinterpret_cast<XPointer>(this)) == 0) {
        XRecordFreeContext(display_, recording_);
        recording_ = 0;
    }
}

// A core input event has its key code or button in byte 1. An X Input 2
// event carries its extension's opcode in byte 1, its own type (numbered as
// the core ones) at byte 8 and the key or button at byte 16; the server
// records only its first 32 bytes, which leave out where the pointer was.
void Program::CountInput(XPointer self, XRecordInterceptData* data)
{
    auto* program = reinterpret_cast<Program*>(self);
    const unsigned char* d = data->data;
    int type = 0;
    std::uint32_t detail = 0;
    if (data->category == XRecordFromServer && data->data_len >= 8) {
        if (d[0] != GenericEvent) {
            type = d[0] & 0x7f;
            detail = d[1];
        } else if (d[1] == program->xiOpcode_) {
            std::uint16_t xiType = 0;
            std::memcpy(&xiType, d + 8, sizeof xiType);
            std::memcpy(&detail, d + 16, sizeof detail);
            type = xiType;
        }
    }
    if (type == MotionNotify)
        ++program->motions_;
    else if (type >= KeyPress && type <= ButtonRelease && detail < 256)
        ++program->delivered_[type][detail];
    XRecordFreeData(data);
}

void Program::ReadDeliveries()
{
    if (recorder_ != nullptr)
        XRecordProcessReplies(recorder_);
}

// Waits until `arrived` holds, reading deliveries meanwhile; reports `input`
// as lost when it does not by the deadline. After one failure nothing is
// waited for: the test has failed, and later input would only add waits.
void Program::Confirm(const std::string& input, const std::function<bool()>& arrived)
{
    if (failed_)
        return;
    if (recording_ == 0) {
        Fail(input + " cannot be confirmed: the window never showed, " + Desktop());
        return;
    }
    // Input through a compositor arrives within a millisecond or two, so
    // the wait looks often: the random-input test confirms 20,000 inputs.
    if (Poll(
            [&] {
                ReadDeliveries();
                return arrived();
            },
            std::chrono::microseconds(500)))
        return;
    Fail(input + " did not reach the program within 30 s; " + PointerSeen() + ", " + Desktop());
}

// Reports an X error that the server sent for an input request.
void Program::Check(const std::string& input, int errorsBefore)
{
    if (xErrors != errorsBefore)
        Fail(input + ": the X server refused it with an error, " + Desktop());
}

void Program::Fail(const std::string& what)
{
    failed_ = true;
    if (report_)
        report_(what);
    else
        std::fprintf(stderr, "%s\n", what.c_str());
}

std::string Program::WindowManager() const
{
    const std::vector<long> check = Cardinals(DefaultRootWindow(display_), "_NET_SUPPORTING_WM_CHECK");
    if (check.empty())
        return "";
    std::string manager;
    Atom type = 0;
    int format = 0;
    unsigned long n = 0;
    unsigned long after = 0;
    unsigned char* name = nullptr;
    if (XGetWindowProperty(display_, static_cast<Window>(check[0]), XInternAtom(display_, "_NET_WM_NAME", False), 0,
                           256, False, AnyPropertyType, &type, &format, &n, &after, &name) == Success &&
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
    const std::string manager = name.empty() ? "no window manager" : "window manager " + name;
    std::ostringstream s;
    s << "on display " << DisplayString(display_) << " (" << ServerVendor(display_) << " "
      << VendorRelease(display_) << ") with " << manager;
    return s.str();
}

void Program::ReadDamage()
{
    Sync();
    while (XPending(display_) > 0) {
        XEvent e;
        XNextEvent(display_, &e);
        drawn_ += e.type == damageEvent_ + XDamageNotify ? 1 : 0;
    }
}

bool Program::CountDrawing()
{
    Drawn();
    return damageEvent_ >= 0;
}

int Program::Drawn()
{
    ReadDamage();
    const int reports = drawn_;
    drawn_ = 0;
    return reports;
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
