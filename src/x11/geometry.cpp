// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// -geometry read as GLUT reads it on X11, and the corner its offsets count
// from.
#include "x11/geometry.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "placement.h"

namespace {

// The corner that -geometry's offsets count from; NorthWest without them.
int gravity = NorthWestGravity;

int GravityOf(int given)
{
    const bool right = (given & XNegative) != 0;
    const bool bottom = (given & YNegative) != 0;
    if (right)
        return bottom ? SouthEastGravity : NorthEastGravity;
    return bottom ? SouthWestGravity : NorthWestGravity;
}

} // namespace

int WindowGravity()
{
    return gravity;
}

void ReadGeometry(const char* option)
{
    if (option == nullptr)
        return;
    Geometry geometry;
    const int given = XParseGeometry(option, &geometry.left, &geometry.top, &geometry.w, &geometry.h);
    geometry.givesWidth = (given & WidthValue) != 0;
    geometry.givesHeight = (given & HeightValue) != 0;
    geometry.givesX = (given & XValue) != 0;
    geometry.givesY = (given & YValue) != 0;
    geometry.fromRight = (given & XNegative) != 0;
    geometry.fromBottom = (given & YNegative) != 0;
    // The gravity tells a window manager to keep the frame's far edges
    // where negative offsets place the window's.
    if (geometry.givesX)
        gravity = GravityOf(given);
    RequestGeometry(geometry);
}
