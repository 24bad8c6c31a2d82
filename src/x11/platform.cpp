// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Start-up on X11: the heap tuned for redraws, the display looked at before
// GLUT's, -geometry read as GLUT reads it, and the window watched once made.
#include "platform.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include "x11/display.h"
#include "x11/geometry.h"
#include "x11/heap.h"
#include "x11/leftovers.h"
#include "x11/next_event.h"
#include "options.h"

namespace {

// -geometry's argument, read before GLUT takes it out of the command line.
const char* geometry = nullptr;

// Our own look at the display, open while GLUT starts.
Display* look = nullptr;

} // namespace

void BeforeGlut(int argc, char** argv)
{
    KeepRedrawMemory();
    EndWhenDisplayLost();
    geometry = GeometryOption(argc, argv);
    // A look at the display before GLUT's, which it could not start with.
    // It stays open until GLUT has its own: a server with no client left
    // resets, and drops a client that connects meanwhile (Xvfb, or X started
    // without a desktop). Where it cannot be opened, GLUT says why.
    look = XOpenDisplay(DisplayOption(argc, argv));
    if (look != nullptr) {
        ForgetDeadWindowManager(look);
        RequireRgbVisual(look);
    }
}

void AfterGlut()
{
    if (look != nullptr) {
        XCloseDisplay(look);
        look = nullptr;
    }
    ReadGeometry(geometry);
}

void WindowMade()
{
    // GLUT's window is the drawable of the context it made current.
    WatchWindow(glXGetCurrentDisplay(), glXGetCurrentDrawable());
}
