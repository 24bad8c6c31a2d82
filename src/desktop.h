// Where Strokva meets the X desktop: the window's place and size from GLUT's
// -geometry option, and what the window manager reads when the window first
// shows: the class that ties it to its desktop entry, and the gravity that
// -geometry's offsets ask for.
#ifndef STROKVA_DESKTOP_H
#define STROKVA_DESKTOP_H

// The value of the last -geometry on the command line, the one GLUT obeys, or
// null. Call it before glutInit, which takes the option out of argv.
const char* GeometryOption(int argc, char** argv);
// Called after glutInit: requests the size that geometry gives where it is
// usable, else the default size, at the position it gives, if any, and
// anchors the window at the corner that the offsets' signs name.
void RequestGeometry(const char* geometry);

#endif
