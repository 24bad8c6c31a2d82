// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Start-up on X11: the heap tuned for redraws, the display looked at before
// GLUT's, and the window watched once made. The layer's state, and when
// each part of it is set: state.h.
#include "platform.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include "x11/display.h"
#include "x11/heap.h"
#include "x11/leftovers.h"
#include "x11/next_event.h"
#include "x11/state.h"
#include "options.h"

X11Layer layer;

void PrepareProcess(int argc, char** argv)
{
    KeepRedrawMemory();
    EndWhenDisplayLost();
    // A look at the display before GLUT's, which it could not start with.
    // Where it cannot be opened, GLUT says why.
    layer.look = XOpenDisplay(DisplayOption(argc, argv));
    if (layer.look != nullptr) {
        ForgetDeadWindowManager(layer.look);
        RequireRgbVisual(layer.look);
    }
}

void TakeWindow()
{
    if (layer.look != nullptr) {
        XCloseDisplay(layer.look);
        layer.look = nullptr;
    }
    // GLUT's window is the drawable of the context it made current.
    WatchWindow(glXGetCurrentDisplay(), glXGetCurrentDrawable());
}
