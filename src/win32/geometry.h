// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// -geometry read in X's syntax, as freeglut reads it on Windows.
#ifndef STROKVA_WIN32_GEOMETRY_H
#define STROKVA_WIN32_GEOMETRY_H

#include "placement.h"

// -geometry's value as freeglut's own parser reads it on Windows, where
// Xlib's is not: nothing of a value that does not follow the syntax.
Geometry ParseGeometry(const char* option);
// Called after glutInit with -geometry's value, or null: requests the
// window's size and place (see placement.h).
void ReadGeometry(const char* option);

#endif
