// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Start-up: a look at the display before GLUT's, GLUT started with the
// command line, and the window created as -geometry asks.
#include "window.h"

#include <GL/glut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include "config.h"
#include "view.h"
#include "x11/display.h"
#include "x11/geometry.h"
#include "x11/leftovers.h"
#include "x11/next_event.h"
#include "x11/options.h"

void OpenWindow(int* argc, char** argv)
{
    EndWhenDisplayLost();
    glutInitWindowSize(wW, wH);
    glutInitWindowPosition(kWindowX, kWindowY);
    const char* geometry = GeometryOption(*argc, argv);
    // A look at the display before GLUT's, which it could not start with.
    // It stays open until GLUT has its own: a server with no client left
    // resets, and drops a client that connects meanwhile (Xvfb, or X started
    // without a desktop). Where it cannot be opened, GLUT says why.
    Display* display = XOpenDisplay(DisplayOption(*argc, argv));
    if (display != nullptr) {
        ForgetDeadWindowManager(display);
        RequireRgbVisual(display);
    }
    glutInit(argc, argv);
    if (display != nullptr)
        XCloseDisplay(display);
    RequestGeometry(geometry);
    // The view is set for the size the window is created with.
    wW = glutGet(GLUT_INIT_WINDOW_WIDTH);
    wH = glutGet(GLUT_INIT_WINDOW_HEIGHT);
    glutInitDisplayMode(GLUT_SINGLE | GLUT_RGB);
    glutCreateWindow(kWindowTitle);
    // GLUT's window is the drawable of the context it made current.
    WatchWindow(glXGetCurrentDisplay(), glXGetCurrentDrawable());
    Init();
}
