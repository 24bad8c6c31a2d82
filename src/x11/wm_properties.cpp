// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// What a window manager reads when the window first asks to be shown: the
// class that ties it to its desktop entry, the gravity that -geometry's
// offsets ask for, the process the window belongs to, and, for -iconic, the
// MapNotify that GLUT waits for.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include "config.h"
#include "x11/state.h"
#include "x11/xlib.h"

namespace {

// Whether a window manager decides when our top-level window shows: it has
// asked the server for the map requests of the root's children.
bool MapsRedirected(Display* display)
{
    XWindowAttributes root;
    return XGetWindowAttributes(display, DefaultRootWindow(display), &root) != 0 &&
           (root.all_event_masks & SubstructureRedirectMask) != 0;
}

bool Iconic(const XWMHints* hints)
{
    return hints != nullptr && (hints->flags & StateHint) != 0 && hints->initial_state == IconicState;
}

using SetWMProperties = void (*)(Display*, Window, XTextProperty*, XTextProperty*, char**, int, XSizeHints*,
                                 XWMHints*, XClassHint*);

} // namespace

// A window manager reads a window's class and size hints once, when the
// window asks to be shown, and applies its rules then (openbox's rules by
// class, for one). GLUT sets them in one call just before it shows the
// window, with no class and no gravity, and offers no hook. So Strokva
// defines that Xlib call itself (see xlib.h). It adds the class, which docks
// and task bars also match to strokva.desktop, where the caller gives none,
// and the gravity to the size hints it is given, and hands on to Xlib's own.
// It also names the process the window belongs to (_NET_WM_PID, beside the
// WM_CLIENT_MACHINE that Xlib sets), by which a desktop ends a program that
// no longer answers, and tells one program's window from another's.
//
// GLUT then maps the window and waits until it is mapped. A window asked
// to start iconic (-iconic) stays unmapped under a window manager until the
// user restores it, and the program would wait until then, deaf to a close
// among others. So where a window manager decides, the MapNotify that GLUT
// waits for is queued here, as GLUT itself queues a first ConfigureNotify;
// GLUT does nothing else with a MapNotify, and draws once the window is
// exposed.
extern "C" __attribute__((visibility("default"))) void
XSetWMProperties(Display* display, Window window, XTextProperty* windowName, XTextProperty* iconName,
                 // Xlib's own signature, const or not.
                 // cppcheck-suppress [constParameter, constParameterPointer]
                 char** argv, int argc, XSizeHints* normalHints, XWMHints* wmHints, XClassHint* classHint)
{
    static const auto xlib = reinterpret_cast<SetWMProperties>(XlibsOwn("XSetWMProperties"));
    // Xlib's fields are not const, but it only reads them.
    XClassHint ours{const_cast<char*>(kWindowResName), const_cast<char*>(kWindowResClass)};
    XSizeHints sizeHints{};
    if (normalHints != nullptr) {
        sizeHints = *normalHints;
        if ((sizeHints.flags & PWinGravity) == 0) {
            sizeHints.flags |= PWinGravity;
            sizeHints.win_gravity = layer.gravity;
        }
    }
    xlib(display, window, windowName, iconName, argv, argc, normalHints != nullptr ? &sizeHints : nullptr, wmHints,
         classHint != nullptr ? classHint : &ours);
    const long pid = getpid();
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    if (Iconic(wmHints) && MapsRedirected(display)) {
        XEvent mapped{};
        mapped.xmap.type = MapNotify;
        mapped.xmap.display = display;
        mapped.xmap.event = window;
        mapped.xmap.window = window;
        XPutBackEvent(display, &mapped);
    }
}
