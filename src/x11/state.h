// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Everything the X11 layer keeps from one call to the next, in one place.
// Start-up (window.cpp) and GLUT reach the layer in this order:
//
// | Call                                       | The layer's function                        | State                                   |
// |--------------------------------------------|---------------------------------------------|-----------------------------------------|
// | PrepareProcess, before glutInit            | platform.cpp, display.cpp                   | opens `look`                            |
// | glutInit                                   | none: GLUT opens its display                |                                         |
// | ReadGeometry, AnchorWindow                 | geometry.cpp                                | sets `gravity`                          |
// | glutCreateWindow, through XSetWMProperties | XSetWMProperties, wm_properties.cpp         | reads `gravity`                         |
// | CannotDraw, where GL cannot draw           | platform.cpp, display.cpp                   | reads `look`                            |
// | TakeWindow, the window made                | platform.cpp, WatchWindow in next_event.cpp | closes `look`; sets `watched`, `before` |
// | glutMainLoop, each event: XNextEvent       | XNextEvent, next_event.cpp                  | keeps `down`                            |
// | glutMainLoop, each key: XLookupString      | XLookupString, lookup.cpp                   | none                                    |
// | an X error                                 | WindowGone, next_event.cpp                  | reads `watched`, `before`               |
//
// Xlib calls that GLUT makes reach the layer's definitions of them (see
// xlib.h); the others, start-up's.
#ifndef STROKVA_X11_STATE_H
#define STROKVA_X11_STATE_H

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bitset>

constexpr int kKeyCodes = 256;

struct X11Layer {
    // Our own look at the display, before GLUT's and until GLUT has its
    // window: a server with no client left resets, and drops a client that
    // connects meanwhile (Xvfb, or X started without a desktop).
    Display* look = nullptr;
    // The corner that -geometry's offsets count from, as an X gravity for
    // the window manager; NorthWest without offsets.
    int gravity = NorthWestGravity;
    // GLUT's window, and the X error handler before ours.
    Window watched = 0;
    XErrorHandler before = nullptr;
    // Keys whose press GLUT has been handed and whose release not yet.
    std::bitset<kKeyCodes> down;
};

extern X11Layer layer;

#endif
