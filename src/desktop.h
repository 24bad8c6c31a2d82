// Where Strokva meets the X desktop: what a dead window manager left on the
// root, the window's place and size from GLUT's -geometry option, and what
// the window manager reads when the window first shows: the class that ties
// it to its desktop entry, and the gravity that -geometry's offsets ask for.
#ifndef STROKVA_DESKTOP_H
#define STROKVA_DESKTOP_H

#include <X11/Xlib.h>

// The value of the last -geometry on the command line, the one GLUT obeys, or
// null. Call it before glutInit, which takes the option out of argv.
const char* GeometryOption(int argc, char** argv);
// The same for -display: the display GLUT opens, or null for $DISPLAY.
const char* DisplayOption(int argc, char** argv);
// Called before glutInit: deletes the root's _NET_SUPPORTING_WM_CHECK where
// it names a window that no longer exists, which GLUT cannot start with.
// Returns the connection it used, or null; close it once GLUT has opened its
// own, since a server with no client left resets, and drops a client that
// connects meanwhile (Xvfb, or X started without a desktop).
Display* ForgetDeadWindowManager(const char* displayName);
// Called after glutInit: requests the size that geometry gives where it is
// usable, else the default size, at the position it gives, if any, and
// anchors the window at the corner that the offsets' signs name.
void RequestGeometry(const char* geometry);

#endif
