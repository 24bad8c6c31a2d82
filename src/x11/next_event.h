// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Key presses as GLUT gets them: each press once, however long the key is
// held or however close the presses come, and a window destroyed by another
// program ends Strokva.
#ifndef STROKVA_X11_NEXT_EVENT_H
#define STROKVA_X11_NEXT_EVENT_H

#include <X11/Xlib.h>

// Called once the window exists, with GLUT's connection and window: asks the
// server to send a held key's repeats as presses alone, and which keys are
// down whenever the window gets the pointer or the keyboard's focus; and
// ends Strokva, quietly, when another program destroys the window.
void WatchWindow(Display* display, Window window);

#endif
