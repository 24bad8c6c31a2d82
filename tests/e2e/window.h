// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The program's window and its frames, as the X server shows them: its
// size, place and frame, the window manager around it, and its pixels read
// back with XGetImage. Nothing here waits or fails a test: Program does.
#ifndef STROKVA_TESTS_E2E_WINDOW_H
#define STROKVA_TESTS_E2E_WINDOW_H

#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frame.h"

class ProgramWindow {
public:
    Display* display() const { return display_; }
    Window window() const { return window_; }
    // What the window showed once it first showed its canvas.
    const Frame& first() const { return first_; }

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
    // Whether a window manager keeps the window iconified.
    bool Iconic() const;
    // Whether the window manager showed the window at a size other than the
    // one it asked for: a tiling one, or a rule that maximises it.
    bool SizedByWindowManager() const;

    // The window as it shows on the screen, from its top-left corner, or
    // from the screen's edge where that corner is off the screen.
    Frame Grab() const;
    // Whether the pixel at (x, y) is ink, read on its own.
    bool InkAt(int x, int y) const;

protected:
    ProgramWindow() = default;

    bool Viewable() const;
    bool Titled(Window w) const;
    // The window under `top` for which `ours` holds, or 0.
    Window FindWindow(Window top, const std::function<bool(Window)>& ours) const;
    std::string Unclaimed(Window top) const;
    std::vector<long> Cardinals(Window w, const char* property) const;
    bool FrameExtentsTold() const;
    bool Framed() const;
    void SendMessage(Window to, long mask, const char* type, long first, long second);
    // The server, and the window manager or compositor on it, for messages.
    std::string Desktop() const;
    Frame Read(int x, int y, int w, int h) const;
    void Sync() const;

    Display* display_ = nullptr;
    Window window_ = 0;
    Frame first_;
    // The window's size then, which first_ shows only the part on the
    // screen of.
    std::pair<int, int> firstSize_;
    // The client area's top-left corner on the screen, once it has settled.
    std::pair<int, int> origin_;
};

// X errors end a process by default; the harness counts those on its own
// connections instead (see program.cpp), so that an input request refused
// with one fails its test.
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
