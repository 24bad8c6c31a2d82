// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Drives the real strokva executable as a user would: a child process whose
// window is found by its title, fed XTest input and read back with XGetImage.
// This file and program.cpp: the process and its window; input.cpp: input
// and its confirmation; record.h: which input reached the program;
// drawing.h: how often it drew.
#ifndef STROKVA_TESTS_E2E_PROGRAM_H
#define STROKVA_TESTS_E2E_PROGRAM_H

#include <X11/Xlib.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "drawing.h"
#include "frame.h"
#include "poll.h"
#include "record.h"

using Path = std::vector<std::pair<int, int>>;

constexpr unsigned kLeft = 1;
constexpr unsigned kMiddle = 2;
constexpr unsigned kRight = 3;
constexpr unsigned kWheelUp = 4;
constexpr unsigned kWheelDown = 5;

// A window manager may hold a window at a least size of its own, below which
// it does not follow a resize (measured: labwc 104 x 60, kwin 6 2 x 37). No
// window manager's is larger than this, in pixels on either side.
constexpr int kLeastManagedSide = 128;

// Where a test called the harness, so that a failure in the harness names
// the test's own file and line. As a default argument it is filled in at the
// call: `app->Drag(path)` reports at the line of that call.
struct Caller {
    // Not explicit: a default argument of `{}` makes one.
    Caller(const char* file = __builtin_FILE(), int line = __builtin_LINE()) : file(file), line(line) {}
    const char* file;
    int line;
};

// The command that starts the Linux build.
std::vector<std::string> LinuxBuild();

// The key code that types `keysym` without Shift in the first keyboard
// group of `display`'s keymap, or 0: for tests that type in other groups.
unsigned CodeInFirstGroup(Display* display, unsigned long keysym);
// Locks keyboard group `group` (0 the first) and Caps Lock on or off, for
// every client of `display`, as a layout switch and the Caps Lock key do.
void LockGroup(Display* display, unsigned group, bool capsLock);

class Program {
public:
    // Starts the program with `args` and the environment changed by
    // `environment` ("NAME=VALUE" each), waits for its window to show a white
    // canvas, gives it keyboard focus. `Ok()` tells whether all of that
    // happened, or whether the window came up iconified instead.
    // `command` starts a program other than the build under test (see
    // wine.h), or the build under test by another way, such as its
    // shortcut; its window may then be a process's that the command starts.
    explicit Program(const std::vector<std::string>& args = {}, const std::vector<std::string>& environment = {},
                     const std::vector<std::string>& command = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Ok() const { return window_ != 0; }
    // Why the window did not come up, when it did not.
    const std::string& Problem() const { return problem_; }
    // What the harness does when something goes wrong: an input the program
    // should get never reaches it, or a wait runs out (at once where the
    // program has ended or its window is gone, else at the deadline).
    struct Failures {
        // Called with the test's place (the outermost harness call's Caller)
        // and a message naming what went wrong; unset, the message goes to
        // stderr.
        std::function<void(const Caller&, const std::string&)> report;
        // Whether the test has failed otherwise (another Program's report
        // among them). Once anything has been reported, or this holds,
        // nothing is waited for: input is sent without confirmation and a
        // wait looks once, so that a failing test pays for one deadline,
        // not one a wait.
        std::function<bool()> failedAlready;
        // Where the first failure of a test that had not failed keeps what
        // the window last showed (frame.png), the program's stdout and
        // stderr and the message with the display's server and window
        // manager (failure.txt); the message names the folder. "" keeps
        // nothing.
        std::string keepIn;
        // Whether a failed wait throws WaitFailed, so that the test stops
        // there: a check after it would read a frame not waited for.
        bool stopAtFailedWait = false;
    };
    void OnFailure(Failures failures) { failures_ = std::move(failures); }
    // Whether anything has been reported so far.
    bool Failed() const { return failed_; }
    Display* display() const { return display_; }
    pid_t pid() const { return pid_; }
    Window window() const { return window_; }
    const Frame& first() const { return first_; }

    // Input, in window coordinates (input.cpp). Every call waits until the
    // program has been delivered what it sent, and fails the test where it
    // is not: tests send the program nothing it must not get, but inside
    // Unconfirmed. The one exception is a motion to where the pointer
    // already is, which is no motion (see input.cpp). QueueMotion sends a
    // motion and waits for nothing.
    void QueueMotion(int x, int y);
    void MoveTo(int x, int y, Caller at = {});
    void Press(unsigned button, Caller at = {});
    void Release(unsigned button, Caller at = {});
    void Click(unsigned button, Caller at = {});
    // Presses `button` one pixel beside (x, y), then moves to (x, y), as a
    // hand does: the first motion after a press is a real move. A
    // compositor's pointer passes on no motion to where it already is, so a
    // press at (x, y) followed by a "move" there would lose that position.
    void PressBeside(int x, int y, unsigned button = kLeft, Caller at = {});
    // Presses beside the first position, moves through every position (the
    // first is where the stroke starts), releases.
    void Drag(const Path& path, unsigned button = kLeft, Caller at = {});
    // Types `keysym` with the key, and Shift or AltGr where needed, that
    // gives it in the display's keymap, with the key that gives `held` (a
    // modifier, such as XK_Control_L) held around it; fails where no key
    // does.
    void Key(unsigned long keysym, unsigned long held = NoSymbol, Caller at = {});
    void Type(const char* keys, Caller at = {});
    // Types the key with code `code`, with Shift where `shift`: whatever the
    // keymap gives there in the group in use (Key looks a keysym up in that
    // group, so tests of other groups send codes).
    void TypeCode(unsigned code, bool shift = false, Caller at = {});
    // Presses or releases the key with code `code`, and waits until the
    // program has the event.
    void KeyDown(unsigned code, Caller at = {});
    void KeyUp(unsigned code, Caller at = {});
    // Presses and releases the key with code `code` `times` times with no
    // pause, through XTest, or, where `sent`, as events sent to the window
    // (XSendEvent, time stamp 0, as tools that type into one window send
    // them); waits until the program has every press.
    void Presses(unsigned code, int times, bool sent, Caller at = {});
    // How many presses and releases of the key with code `code` the program
    // has been delivered: a held key's repeats come as presses too.
    int KeyPresses(unsigned code);
    int KeyReleases(unsigned code);
    // The state (modifiers, and the keyboard group in bits 13 and 14) of the
    // last key press delivered to the program.
    unsigned LastKeyState();
    // Runs `send`, whose input the program must not get, or may get as the
    // desktop routes it (a press outside the window goes to the desktop or
    // the window manager): it is sent as above, and not waited for.
    void Unconfirmed(const std::function<void()>& send, Caller at = {});

    // The window's size, and its client area's top-left corner on the screen.
    std::pair<int, int> Size() const;
    std::pair<int, int> Origin() const;
    // How far a window manager's frame reaches past the client area on each
    // side; all 0 on a display without one.
    struct Sides {
        int left;
        int top;
        int right;
        int bottom;
    };
    Sides Extents() const;
    // Whether a window manager runs on the display (WindowManagerCheck), and
    // its name ("" for none, "?" for one that gives none).
    bool Managed() const;
    std::string WindowManager() const;
    // Whether a window manager keeps the window iconified; Restore shows it
    // as a task bar does and goes on as the constructor does once a window
    // shows.
    bool Iconic() const;
    void Restore(Caller at = {});
    // Resizes as a window manager would and waits for the new size, frame
    // included.
    bool Resize(int w, int h);
    // Closes the window as a user does: through the window manager, as task
    // bars do, or, with none, with the WM_DELETE_WINDOW it would send. Fails
    // where the window does not take WM_DELETE_WINDOW.
    void Close(Caller at = {});

    // The window as it shows on the screen, from its top-left corner, or
    // from the screen's edge where that corner is off the screen.
    Frame Grab() const;
    // Whether the pixel at (x, y) is ink, read on its own.
    bool InkAt(int x, int y) const;
    // Grabs until `done` holds or the deadline passes; returns the last grab.
    // A deadline passed is reported as "the window did not show `what`",
    // with what the last grab showed.
    Frame WaitFor(const std::string& what, const std::function<bool(const Frame&)>& done, Caller at = {});

    // Moves the pointer and waits until the program's main thread has gone
    // back to waiting: it has then handled the motion, and drawn if the
    // motion made it draw.
    bool Hover(int x, int y, Caller at = {});
    // Counts the program's drawing into its window from now on: one X Damage
    // report per rectangle drawn. `Drawn` returns the reports that came since
    // the last call.
    bool CountDrawing();
    int Drawn();

    // Stops or resumes the program's process, as a program busy for a while:
    // what the server sends it meanwhile waits unread.
    void Pause(bool paused);
    bool Running();
    // The exit status, 128 + the signal for a killed process, -1 if it is
    // still running at the deadline.
    int WaitForExit();
    std::string Stdout() const;
    std::string Stderr() const;

private:
    // Holds the test's place while a harness call runs: the outermost
    // call's, as the harness's calls to itself come from its own files.
    class Called {
    public:
        Called(Program* program, const Caller& at);
        ~Called();
        Called(const Called&) = delete;
        Called& operator=(const Called&) = delete;

    private:
        Program* program_;
        bool outermost_;
    };

    // The process and its window (program.cpp).
    void Show();
    // Why no wait for the program can succeed any more: it has ended, or its
    // window is gone; "" while it runs with its window.
    std::string Hopeless();
    // Polls `done` as Poll does, and gives up at once where Hopeless says
    // why, which it then returns; "" when `done` held, and a message about
    // the deadline when that passed.
    std::string Await(const std::function<bool()>& done,
                      std::chrono::microseconds interval = std::chrono::milliseconds(5));
    bool Viewable() const;
    bool Titled(Window w) const;
    bool Ours(Window w) const;
    // Takes `launched`, the launcher's orphan, for the program's process.
    void Adopt(pid_t launched);
    bool FrameExtentsTold() const;
    Window FindWindow(Window top) const;
    std::string Unclaimed(Window top) const;
    std::vector<long> Cardinals(Window w, const char* property) const;
    void SendMessage(Window to, long mask, const char* type, long first, long second);
    std::string Desktop() const;
    bool Framed() const;
    Frame Read(int x, int y, int w, int h) const;
    void Sync() const;
    // Reports `what`, keeping `last` (or, with none, what the window shows
    // now) where Failures::keepIn says.
    void Fail(const std::string& what, const Frame* last = nullptr);
    bool TestFailedAlready() const { return failures_.failedAlready && failures_.failedAlready(); }
    // Whether waits are over: see Failures.
    bool GaveUp() const { return failed_ || TestFailedAlready(); }
    // Keeps the failure's artefacts in Failures::keepIn; says where, or why
    // they could not be kept.
    std::string Keep(const std::string& what, const Frame* last);

    // Input (input.cpp).
    struct Pointer {
        std::pair<int, int> screen;
        Window child = 0;
        unsigned held = 0;
    };
    Pointer QueryPointer() const;
    bool PointerAt(int x, int y) const;
    std::pair<int, int> OnScreen(int x, int y) const;
    struct Typing {
        KeyCode code;
        std::vector<KeyCode> held; // pressed before the key, released after
    };
    Typing KeyFor(unsigned long keysym) const;
    void TypeKey(const std::string& input, const Typing& typing);
    void SendKeyEvent(unsigned code, bool press);
    void Confirm(const std::string& input, const std::function<bool()>& arrived);
    void ConfirmHandled(const std::string& input, long drawnBefore);
    // The Damage reports for the window so far, all told; Drawn's count is
    // kept apart.
    long DrawnSoFar();
    void Send(const std::string& input, const std::function<void()>& send);
    std::string AtPointer() const;
    std::string PointerSeen() const;

    Display* display_ = nullptr;
    Window window_ = 0;
    // The property that QueueMotion changes between motions under wine.
    Atom separator_ = None;
    pid_t pid_ = -1;
    int status_ = -1;
    bool launched_ = false;
    std::string outPath_;
    std::string errPath_;
    Frame first_;
    std::pair<int, int> origin_;
    std::pair<int, int> pointer_; // where the last MoveTo sent the pointer, in the window
    bool confirming_ = true;      // false inside Unconfirmed
    Deliveries deliveries_;
    DrawingCounter drawing_;
    long drawnTotal_ = 0;
    int drawnForTest_ = 0;
    std::string problem_;
    Failures failures_;
    std::optional<Caller> caller_;
    bool failed_ = false;
};

// What a failed wait throws where Failures::stopAtFailedWait asks it to.
class WaitFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// X errors end a process by default; the harness counts them instead (see
// program.cpp), so that an input request refused with one fails its test.
int XErrors();

// A CARDINAL[], WINDOW[] or ATOM[] property of `w`, up to 1024 values;
// empty where it is not set, or `w` is gone.
std::vector<long> Cardinals(Display* display, Window w, const char* property);

// The window that `w`'s _NET_SUPPORTING_WM_CHECK names, or 0.
Window CheckWindow(Display* display, Window w);

// The check window of the window manager that runs on `display`: the window
// that the root's _NET_SUPPORTING_WM_CHECK names, where it names itself
// there too, as EWMH asks. 0 where none runs, also where a killed one left
// the root naming its window, which is gone.
Window WindowManagerCheck(Display* display);

#endif
