// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The keyboard handler: single keys restyle the whole drawing, clear it or
// quit.
#ifndef STROKVA_KEYBOARD_H
#define STROKVA_KEYBOARD_H

extern bool szaggatott; // dashed lines on

void Keyboard(unsigned char key, int x, int y);

#endif
