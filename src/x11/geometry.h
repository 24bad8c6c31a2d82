// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The window's size and place from GLUT's -geometry option, and the corner
// that its offsets count from.
#ifndef STROKVA_X11_GEOMETRY_H
#define STROKVA_X11_GEOMETRY_H

// Called after glutInit: requests the size that geometry gives where it is
// usable, else the default size, at the position it gives, if any, and
// anchors the window at the corner that the offsets' signs name.
void RequestGeometry(const char* geometry);
// That corner as an X gravity, for the window manager: NorthWest unless
// -geometry's offsets count from another.
int WindowGravity();

#endif
