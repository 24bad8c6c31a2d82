// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// A dead window manager's _NET_SUPPORTING_WM_CHECK, deleted before GLUT
// starts.
#include "x11/leftovers.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Errors are expected, and answered by a request's status, only while
// Exists asks.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

bool Exists(Display* display, Window window)
{
    const XErrorHandler previous = XSetErrorHandler(IgnoreError);
    XWindowAttributes attributes;
    const bool exists = XGetWindowAttributes(display, window, &attributes) != 0;
    XSync(display, False);
    XSetErrorHandler(previous);
    return exists;
}

} // namespace

// GLUT's start-up reads the window that _NET_SUPPORTING_WM_CHECK on the root
// names, with no error handling: a window manager that was killed leaves the
// property naming a window that no longer exists (for as long as another
// client keeps the server up), and GLUT then ends the program with an X
// error. A check window that does not exist means that no window manager
// runs (EWMH), so the property says nothing that anyone can use; it is
// deleted, as that window manager would have on its way out, and only then.
// A live window manager's check, and every other property, is left alone;
// one that starts later sets its own. The server is grabbed while we look,
// so that no window manager can set a new check between our look and the
// delete.
void ForgetDeadWindowManager(Display* display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return;
    const Window root = DefaultRootWindow(display);
    XGrabServer(display);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // GLUT follows the property only where it holds one WINDOW.
    if (XGetWindowProperty(display, root, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
        Window named = 0;
        if (type == XA_WINDOW && format == 32 && count == 1 && after == 0)
            named = *reinterpret_cast<Window*>(data);
        XFree(data);
        if (named != 0 && !Exists(display, named))
            XDeleteProperty(display, root, check);
    }
    XUngrabServer(display);
    XSync(display, False);
}
