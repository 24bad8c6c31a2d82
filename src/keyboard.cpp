// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Single keys: 1 to 9 set the line width, s toggles dashes, c clears, Escape
// quits.
#include "keyboard.h"

#include <cstdlib>
#include <vector>

#include <GL/gl.h>
#include <GL/glut.h>

#include "config.h"
#include "strokes.h"

bool szaggatott = false;

namespace {

void ToggleDashes()
{
    szaggatott = !szaggatott;
    if (szaggatott) {
        glLineStipple(kDashFactor, kDashPattern);
        glEnable(GL_LINE_STIPPLE);
    } else {
        glDisable(GL_LINE_STIPPLE);
    }
}

} // namespace

// The style lives in the GL context, not with the strokes, so a key restyles
// the whole drawing from the next redraw on.
void Keyboard(unsigned char key, int, int)
{
    if (key == kKeyQuit)
        std::exit(0);
    if (key >= '0' + kMinLineWidth && key <= '0' + kMaxLineWidth) {
        glLineWidth(static_cast<GLfloat>(key - '0'));
    } else if (key == kKeyClear) {
        // Swapped with an empty list, not just emptied, so that the list's
        // own array is freed with the strokes. Freed memory goes back to the
        // system only from a stroke of 32 MiB (4 million points) or more;
        // the rest stays with the process for the next drawing, up to
        // 256 MiB of it (see src/x11/heap.cpp). Measured: after clearing 100
        // strokes of 200,000 points the process was as large as before.
        std::vector<stroke>().swap(lines);
        a = 0;
    } else if (key == kKeyDashes) {
        ToggleDashes();
    }
    glutPostRedisplay();
}
