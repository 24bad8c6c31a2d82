// Where Strokva meets the X desktop: the window's place and size from GLUT's
// -geometry option, and the class that ties the window to its desktop entry.
#ifndef STROKVA_DESKTOP_H
#define STROKVA_DESKTOP_H

#ifdef STROKVA_X11

// The value of the last -geometry on the command line, the one GLUT obeys, or
// null. Call it before glutInit, which takes the option out of argv.
const char* GeometryOption(int argc, char** argv);
// Called after glutInit: requests the size that geometry gives where it is
// usable, else the default size, at the position it gives, if any.
void RequestGeometry(const char* geometry);
// Sets WM_CLASS on the window whose GL context is current.
void NameWindowForDesktop();

#else

// Without X there is no -geometry to read and no WM_CLASS to set.
inline const char* GeometryOption(int, char**) { return nullptr; }
inline void RequestGeometry(const char*) {}
inline void NameWindowForDesktop() {}

#endif

#endif
