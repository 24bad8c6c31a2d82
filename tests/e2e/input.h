// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Input to the program through XTest, as a mouse and keyboard send it, and
// its confirmation: which input the server delivered to the program
// (record.h), and how often the program drew (drawing.h).
#ifndef STROKVA_TESTS_E2E_INPUT_H
#define STROKVA_TESTS_E2E_INPUT_H

#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "drawing.h"
#include "failures.h"
#include "record.h"
#include "window.h"

using Path = std::vector<std::pair<int, int>>;

constexpr unsigned kLeft = 1;
constexpr unsigned kMiddle = 2;
constexpr unsigned kRight = 3;
constexpr unsigned kWheelUp = 4;
constexpr unsigned kWheelDown = 5;

// The key code that types `keysym` without Shift in the first keyboard
// group of `display`'s keymap, or 0: for tests that type in other groups.
unsigned CodeInFirstGroup(Display* display, unsigned long keysym);
// Locks keyboard group `group` (0 the first) and Caps Lock on or off, for
// every client of `display`, as a layout switch and the Caps Lock key do.
void LockGroup(Display* display, unsigned group, bool capsLock);

class ProgramInput : public ProgramWindow, public Reporter {
public:
    // Input, in window coordinates. Every call waits until the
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

    // Counts the program's drawing into its window from now on: one X Damage
    // report per rectangle drawn. `Drawn` returns the reports that came since
    // the last call.
    bool CountDrawing();
    int Drawn();

protected:
    ProgramInput() = default;
    // Starts watching what reaches the window and what it draws, once it
    // shows; false where the server has no RECORD extension.
    bool WatchInput();
    // Releases the buttons that a test left held, and stops watching.
    void StopInput();

private:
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

    // The property that QueueMotion changes between motions under wine.
    Atom separator_ = None;
    std::pair<int, int> pointer_; // where the last MoveTo sent the pointer, in the window
    bool confirming_ = true;      // false inside Unconfirmed
    Deliveries deliveries_;
    DrawingCounter drawing_;
    long drawnTotal_ = 0;
    int drawnForTest_ = 0;
};

#endif
