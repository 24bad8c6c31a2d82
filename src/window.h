// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The drawing window: GLUT started on the display, and the window created at
// its size, place and display mode.
#ifndef STROKVA_WINDOW_H
#define STROKVA_WINDOW_H

// Initialises GLUT with the command line, creates the window and sets the
// view with Init.
void OpenWindow(int* argc, char** argv);

#endif
