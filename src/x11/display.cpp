// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// A display or screen that cannot draw, and a lost display: one line each,
// status 1.
#include "x11/display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "config.h"

namespace {

// Xlib's own handler prints a line and calls exit(), and exit's handlers
// then use the dead connection: GLUT's closes the display, and Mesa's hook
// on that detaches shared memory from it, which printed a second line
// (`extension "MIT-SHM" missing`) and once hung. So nothing runs after ours:
// there is nothing to save, and the server has gone with the window.
[[noreturn]] int DisplayLost(Display* display)
{
    std::fprintf(stderr, "strokva: lost the connection to X display %s\n", DisplayString(display));
    _exit(EXIT_FAILURE);
}

} // namespace

void EndCannotDraw(Display* display, const char* why)
{
    std::fprintf(stderr, "strokva: cannot draw on X display %s: %s\n",
                 display != nullptr ? DisplayString(display) : XDisplayName(nullptr), why);
    std::exit(EXIT_FAILURE);
}

// GLUT would say so in a line of its own, "freeglut (PATH): OpenGL GLX
// extension not supported by display ...", unlike Strokva's others.
void RequireGlx(Display* display)
{
    int opcode = 0;
    int event = 0;
    int error = 0;
    if (XQueryExtension(display, "GLX", &opcode, &event, &error) == 0)
        EndCannotDraw(display, "it has no GLX extension, through which OpenGL draws");
}

// GLUT would say only "Internal error <FBConfig with necessary capabilities
// not found>", as on an 8-bit screen. Only TrueColor and DirectColor visuals
// of enough bits (an 8-bit screen has TrueColor visuals too) hold RGB
// colours for GL. The screen's visuals are asked of X, not of GLX: Mesa 26
// prints a line of its own where GLX finds none.
void RequireRgbVisual(Display* display)
{
    XVisualInfo wanted{};
    wanted.screen = DefaultScreen(display);
    int count = 0;
    XVisualInfo* visuals = XGetVisualInfo(display, VisualScreenMask, &wanted, &count);
    bool rgb = false;
    for (int i = 0; i < count; ++i)
        rgb = rgb || ((visuals[i].c_class == TrueColor || visuals[i].c_class == DirectColor) &&
                      visuals[i].depth >= kLeastRgbDepth);
    if (visuals != nullptr)
        XFree(visuals);
    if (rgb)
        return;
    std::fprintf(stderr, "strokva: screen %d of X display %s has no RGB OpenGL visual\n", DefaultScreen(display),
                 DisplayString(display));
    std::exit(EXIT_FAILURE);
}

// A write to a server that has just gone (killed in mid-drag, say) raises
// SIGPIPE, which would end the program silently with status 141 before
// Xlib sees the error (measured: 1 in 720 such losses). Ignored, the write
// fails and Xlib calls the handler above.
void EndWhenDisplayLost()
{
    std::signal(SIGPIPE, SIG_IGN);
    XSetIOErrorHandler(DisplayLost);
}
