// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The X display's ways of ending Strokva before its time, each with one line
// on stderr and status 1: a display or screen that cannot draw, and a
// connection that is lost.
#ifndef STROKVA_X11_DISPLAY_H
#define STROKVA_X11_DISPLAY_H

#include <X11/Xlib.h>

// Called before glutInit, on a connection to the display that GLUT opens:
// ends Strokva where the display has no GLX, through which OpenGL draws on
// X (an `ssh -X` forwarding that the client does not trust hides it).
void RequireGlx(Display* display);
// Likewise: ends Strokva where the screen has no visual for RGB colours,
// and so no RGB OpenGL visual.
void RequireRgbVisual(Display* display);
// Says that Strokva cannot draw on `display`, and why, and ends it.
[[noreturn]] void EndCannotDraw(Display* display, const char* why);
// From now on a lost connection to the display, whichever connection finds
// it, ends Strokva at once.
void EndWhenDisplayLost();

#endif
