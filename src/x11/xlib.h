// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Xlib's own definition of a function that Strokva defines too, to hand on
// to: GLUT offers no hook where Strokva has to step in, so Strokva defines
// the Xlib call that GLUT makes there, and the dynamic linker binds GLUT's
// call to the program's definition first (ELF symbol interposition).
#ifndef STROKVA_X11_XLIB_H
#define STROKVA_X11_XLIB_H

// Xlib's `name`; says so on stderr and ends the program where it is missing.
void* XlibsOwn(const char* name);

#endif
