// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Start-up on X11: the heap tuned for redraws, the display looked at before
// GLUT's, and the window watched once made. The layer's state, and when
// each part of it is set: state.h.
#include "platform.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include "x11/display.h"
#include "x11/heap.h"
#include "x11/leftovers.h"
#include "x11/next_event.h"
#include "x11/state.h"
#include "options.h"

X11Layer layer;

namespace {

// Mesa's software renderers (llvmpipe, softpipe) take the window's size
// when GLUT makes its context current, before the window is shown, and
// again only when they start drawing after a frame was flushed to the
// window. A window manager that sizes the window as it shows it (a tiling
// one, or a rule that maximises it) then had the first frame drawn at the
// size the window was made at, and the rest of the window black until the
// next redraw. One cleared frame flushed once the window is shown has GL
// take its size afresh when it draws the first frame of Strokva's own; the
// window shows nothing of its own before that frame anyway.
void TakeShownSize()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
}

} // namespace

void PrepareProcess(int argc, char** argv)
{
    KeepRedrawMemory();
    EndWhenDisplayLost();
    // A look at the display before GLUT's, which it could not start with.
    // Where it cannot be opened, GLUT says why.
    layer.look = XOpenDisplay(DisplayOption(argc, argv));
    if (layer.look != nullptr) {
        ForgetDeadWindowManager(layer.look);
        RequireGlx(layer.look);
        RequireRgbVisual(layer.look);
    }
}

void CannotDraw(const char* why)
{
    EndCannotDraw(layer.look != nullptr ? layer.look : glXGetCurrentDisplay(), why);
}

void TakeWindow()
{
    if (layer.look != nullptr) {
        XCloseDisplay(layer.look);
        layer.look = nullptr;
    }
    // GLUT's window is the drawable of the context it made current.
    WatchWindow(glXGetCurrentDisplay(), glXGetCurrentDrawable());
    TakeShownSize();
}
