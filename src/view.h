// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The 2D view: one drawing unit per pixel, origin top-left, y down.
#ifndef STROKVA_VIEW_H
#define STROKVA_VIEW_H

extern int wW; // width the view was last set for, pixels
extern int wH; // height the view was last set for, pixels

// Sets the view once, for wW x wH, when the window has been created.
void Init();
void reshape(int w, int h);

#endif
