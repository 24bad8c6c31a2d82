// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Xlib's own definition of a function that Strokva defines too, to hand on
// to: GLUT offers no hook where Strokva has to step in, so Strokva defines
// the Xlib call that GLUT makes there, and the dynamic linker binds GLUT's
// call to the program's definition first (ELF symbol interposition).
//
// That holds only while the executable exports the three by name (the
// build's --export-dynamic-symbol). Where GLUT's calls reach Xlib's instead
// (a version script or -Bsymbolic that keeps them local, a GLUT that binds
// them inside itself), nothing fails to build or start, but:
// - XSetWMProperties (wm_properties.cpp): the window has no WM_CLASS, so
//   window managers' rules by class and docks' match to strokva.desktop
//   miss it; no _NET_WM_PID; no gravity from -geometry's negative offsets;
//   and with -iconic under a window manager the program hangs, deaf to a
//   close, until the window is restored.
// - XLookupString (lookup.cpp): Ctrl+3 and Ctrl+[ quit and Alt+s toggles
//   dashes; with Caps Lock on, or a Russian, Greek or Hebrew layout in use,
//   s and c do nothing.
// - XNextEvent (next_event.cpp): a held key repeats (s held toggles dashes
//   on and off); a window destroyed by another program leaves the program
//   running with no window.
// tests/test_xlib.cpp checks each through the real GLUT, and the exports
// test the executable's exports.
#ifndef STROKVA_X11_XLIB_H
#define STROKVA_X11_XLIB_H

// Xlib's `name`; says so on stderr and ends the program where it is missing.
void* XlibsOwn(const char* name);

#endif
