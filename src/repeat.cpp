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
    if (event->type != KeyRelease)
        return status;
    // The server makes a repeat's release and press in one go, but they may
    // arrive apart (1 run in 6 under AddressSanitizer, the press came after
    // the release was taken): after a round trip, a press made with the
    // release has arrived.
    if (XEventsQueued(display, QueuedAfterReading) == 0)
        XSync(display, False);
    if (XEventsQueued(display, QueuedAlready) > 0) {
        XEvent next;
        XPeekEvent(display, &next);
        if (RepeatOf(event->xkey, next))
            xlib(display, &next);
    }
    return status;
}
