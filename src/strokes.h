// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The drawing held in memory, and the mouse handlers that record it.
#ifndef STROKVA_STROKES_H
#define STROKVA_STROKES_H

#include <vector>

// One pointer position in window pixels, origin top-left, y growing downwards.
struct point {
    int x;
    int y;
    point(int x_be, int y_be) : x(x_be), y(y_be) {}
};

using stroke = std::vector<point>;

extern std::vector<stroke> lines; // every stroke since start or the last clear, oldest first
extern stroke points;             // the empty stroke each new drag starts from
extern int a;                     // index of the stroke that motion extends
extern bool pushed;               // true while the left button is held

void MouseFunction(int button, int state, int x, int y);
void Motion(int x, int y);

#endif
