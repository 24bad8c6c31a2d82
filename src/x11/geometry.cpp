// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// -geometry read as GLUT reads it on X11, with Xlib's parser, and the corner
// its offsets count from kept for the window manager.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform.h"
#include "x11/state.h"

Geometry ReadGeometry(const char* value)
{
    Geometry geometry;
    const int given = XParseGeometry(value, &geometry.left, &geometry.top, &geometry.w, &geometry.h);
    geometry.givesWidth = (given & WidthValue) != 0;
    geometry.givesHeight = (given & HeightValue) != 0;
    geometry.givesX = (given & XValue) != 0;
    geometry.givesY = (given & YValue) != 0;
    geometry.fromRight = (given & XNegative) != 0;
    geometry.fromBottom = (given & YNegative) != 0;
    return geometry;
}

// The gravity tells a window manager to keep the frame's far edges where
// negative offsets place the window's (XSetWMProperties, wm_properties.cpp).
void AnchorWindow(const Geometry& given)
{
    if (!given.givesX)
        return;
    if (given.fromRight)
        layer.gravity = given.fromBottom ? SouthEastGravity : NorthEastGravity;
    else
        layer.gravity = given.fromBottom ? SouthWestGravity : NorthWestGravity;
}
