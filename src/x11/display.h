// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The X display's two ways of ending Strokva before its time, each with one
// line on stderr and status 1: a screen that cannot draw, and a connection
// that is lost.
#ifndef STROKVA_X11_DISPLAY_H
#define STROKVA_X11_DISPLAY_H

#include <X11/Xlib.h>

// Called before glutInit, on a connection to the display that GLUT opens:
// ends Strokva where the screen has no visual for RGB colours, and so no
// RGB OpenGL visual. A display without GLX is left to GLUT, which says so
// in one line of its own.
void RequireRgbVisual(Display* display);
// From now on a lost connection to the display, whichever connection finds
// it, ends Strokva at once.
void EndWhenDisplayLost();

#endif
