// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// What a window manager that was killed leaves on the root window, and that
// GLUT cannot start with.
#ifndef STROKVA_X11_LEFTOVERS_H
#define STROKVA_X11_LEFTOVERS_H

#include <X11/Xlib.h>

// Called before glutInit, on a connection to the display that GLUT opens:
// deletes the root's _NET_SUPPORTING_WM_CHECK where it names a window that
// no longer exists.
void ForgetDeadWindowManager(Display* display);

#endif
