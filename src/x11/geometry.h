// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// -geometry read with Xlib's parser, as GLUT reads it on X11, and the
// corner that its offsets count from.
#ifndef STROKVA_X11_GEOMETRY_H
#define STROKVA_X11_GEOMETRY_H

// Called after glutInit with -geometry's value, or null: requests the window's
// size and place (see placement.h) and anchors the window at the corner
// that the offsets' signs name.
void ReadGeometry(const char* option);
// That corner as an X gravity, for the window manager: NorthWest unless
// -geometry's offsets count from another.
int WindowGravity();

#endif
