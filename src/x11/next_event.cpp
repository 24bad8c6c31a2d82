// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// A key held down acts once, and every press acts, however close together
// presses come; a window destroyed by another program ends Strokva.
//
// By default an X server repeats a held key as a release and a press, which
// nothing tells apart from a release and a second press: not their time
// stamps, which bunched presses share too (a remote desktop's, a script's,
// or XSendEvent's, whose time is 0). With XKB's detectable auto-repeat the
// server sends a repeat as a press alone, so a press of a key that has had
// no release since its last press is a repeat. GLUT offers no hook there, so
// Strokva defines the Xlib call with which GLUT takes each event (see
// xlib.h), keeps which keys are down, and hands GLUT a repeat's press as a
// release, which GLUT does nothing with.
//
// GLUT goes on with no window when another program destroys it (its
// DestroyNotify is ignored), and at exit destroys it again, an X error. So
// that DestroyNotify ends Strokva here, as a close does. Every event is
// given to GLUT as Xlib gives it, but for a repeat's press.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdlib>

#include "x11/next_event.h"
#include "x11/state.h"
#include "x11/xlib.h"

namespace {

using NextEvent = int (*)(Display*, XEvent*);

// A request on our window that fails because the window is gone: another
// program destroyed it while GL was drawing into it, and the DestroyNotify
// that says so has not been read yet. Strokva ends as that event ends it.
int WindowGone(Display* display, XErrorEvent* error)
{
    if (error->resourceid == layer.watched && (error->error_code == BadWindow || error->error_code == BadDrawable))
        _exit(EXIT_SUCCESS);
    return layer.before != nullptr ? layer.before(display, error) : 0;
}

// A key's release goes where the keyboard's focus is, or the pointer with
// no window focused: one released meanwhile was never seen to come up. When
// events come to the window again, the server follows its EnterNotify or
// FocusIn with the keys down at that moment (KeymapNotify); a key up then
// is up. A query when the event is read would be too late: a key pressed
// again by then would count as still held, and its press as a repeat.
void ForgetKeysUpIn(const XKeymapEvent& keymap)
{
    // The event carries no state for key codes 0 to 7, which X never uses.
    for (int code = 8; code < kKeyCodes; ++code)
        if ((static_cast<unsigned char>(keymap.key_vector[code / 8]) & (1U << (code % 8))) == 0)
            layer.down.reset(static_cast<std::size_t>(code));
}

} // namespace

void WatchWindow(Display* display, Window window)
{
    layer.watched = window;
    layer.before = XSetErrorHandler(WindowGone);
    Bool supported = False;
    XkbSetDetectableAutoRepeat(display, True, &supported);
    // GLUT asks for no keyboard state. A window that asks gets it after
    // each EnterNotify and FocusIn, also with focus events not selected.
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) != 0)
        XSelectInput(display, window, attributes.your_event_mask | KeymapStateMask);
}

extern "C" __attribute__((visibility("default"))) int XNextEvent(Display* display, XEvent* event)
{
    static const auto xlib = reinterpret_cast<NextEvent>(XlibsOwn("XNextEvent"));
    const int status = xlib(display, event);
    switch (event->type) {
    case KeyPress:
        if (layer.down.test(event->xkey.keycode % kKeyCodes))
            event->type = KeyRelease;
        layer.down.set(event->xkey.keycode % kKeyCodes);
        break;
    case KeyRelease:
        layer.down.reset(event->xkey.keycode % kKeyCodes);
        break;
    case KeymapNotify:
        ForgetKeysUpIn(event->xkeymap);
        break;
    case DestroyNotify:
        // Our window, destroyed by another program (xdotool windowclose,
        // say): GLUT would go on with no window, and at exit destroy it
        // again, an X error. Nothing is left to save or tidy.
        if (event->xdestroywindow.window == event->xdestroywindow.event)
            _exit(EXIT_SUCCESS);
        break;
    default:
        break;
    }
    return status;
}
