// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The window's size and place from -geometry, as each platform's layer
// reads it with the parser that its GLUT uses.
#ifndef STROKVA_PLACEMENT_H
#define STROKVA_PLACEMENT_H

// What a -geometry value gives, in X's syntax
// [=][<width>x<height>][{+-}<x>[{+-}<y>]].
struct Geometry {
    bool givesWidth = false;  // a width is given
    bool givesHeight = false; // a height is given
    unsigned w = 0;
    unsigned h = 0;
    bool givesX = false;      // an x offset is given
    bool givesY = false;      // a y offset is given
    bool fromRight = false; // the x offset counts from the screen's right edge
    bool fromBottom = false; // the y offset counts from its bottom edge
    int left = 0;           // the offsets as given: negative for -0, -10, ...
    int top = 0;
};

// Called after glutInit: requests the size that `given` gives where it is
// usable, else the default size, at the position it gives, if any.
void RequestGeometry(const Geometry& given);

#endif
