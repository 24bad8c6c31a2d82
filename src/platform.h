// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// What start-up asks of the platform beside GLUT, where GLUT offers no hook:
// each platform's layer (src/x11/ for X11 on Linux) defines these, and the
// rest of src/ knows only GLUT and OpenGL.
#ifndef STROKVA_PLATFORM_H
#define STROKVA_PLATFORM_H

// Before GLUT starts, with the command line as given (GLUT then takes its
// own options out of it): what must be read or set up first.
void BeforeGlut(int argc, char** argv);

// Once GLUT has started, before the window is made.
void AfterGlut();

// Once GLUT has made the window, and its GL context is current.
void WindowMade();

#endif
