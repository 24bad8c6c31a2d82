// A key held down acts once: its repeats never reach GLUT.
//
// An X server repeats a held key as a release and a press with the same
// time stamp. GLUT's own remedy (glutIgnoreKeyRepeat) asks the server, when
// a release arrives, whether the key is still down; a program busy drawing
// reads repeats late, after the key has come up, and each then acted (an
// arm64 build under emulation toggled the dashes twice for one hold). So
// Strokva defines the Xlib call with which GLUT takes each event (see
// xlib.h): a release followed at once by a press of the same key at the same
// time is a repeat, and its press is dropped. The release reaches GLUT,
// which does nothing with it; every other event is given as Xlib gives it.
#include <X11/Xlib.h>

#include "xlib.h"

namespace {

using NextEvent = int (*)(Display*, XEvent*);

bool RepeatOf(const XKeyEvent& release, const XEvent& next)
{
    return next.type == KeyPress && next.xkey.window == release.window && next.xkey.keycode == release.keycode &&
           next.xkey.time == release.time;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int XNextEvent(Display* display, XEvent* event)
{
    static const auto xlib = reinterpret_cast<NextEvent>(XlibsOwn("XNextEvent"));
    const int status = xlib(display, event);
    // The server sends a repeat's release and press together, so the press
    // is queued, or waiting to be read, when the release is taken.
    if (event->type == KeyRelease && XEventsQueued(display, QueuedAfterReading) > 0) {
        XEvent next;
        XPeekEvent(display, &next);
        if (RepeatOf(event->xkey, next))
            xlib(display, &next);
    }
    return status;
}
