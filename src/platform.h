// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// What Strokva asks of its platform beside GLUT, named by what each does, as
// freeglut's fgPlatform* functions are: each platform's layer (src/x11/ for
// X11 on Linux, src/win32/ for Windows) defines these, and the rest of src/
// knows only GLUT and OpenGL. Start-up (window.cpp) calls them in the order
// they are declared here; each layer says beside its state which of its
// functions GLUT's own calls reach meanwhile.
#ifndef STROKVA_PLATFORM_H
#define STROKVA_PLATFORM_H

#include "placement.h"

// Before GLUT starts, with the command line as given (GLUT then takes its
// own options out of it): readies the process, and the display where the
// platform has one to look at first.
void PrepareProcess(int argc, char** argv);

// -geometry's value as the platform's GLUT reads it, so that the size and
// place Strokva asks for are those GLUT would take.
Geometry ReadGeometry(const char* value);

// Once GLUT has started, before it makes the window: keeps the window at the
// corner that `given`'s offsets count from, where the platform's GLUT does
// not.
void AnchorWindow(const Geometry& given);

// Once GLUT has made the window, where its GL context cannot draw: tells the
// user so, with `why`, as the platform tells of a program that cannot run,
// and ends Strokva with status 1.
[[noreturn]] void CannotDraw(const char* why);

// Once GLUT has made the window, and its GL context is current and can
// draw: takes over what GLUT leaves undone with the window.
void TakeWindow();

#endif
