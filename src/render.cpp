// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The display handler: white canvas, every stroke its own black line strip.
#include "render.h"

#include <GL/gl.h>

#include "strokes.h"

void ReDraw()
{
    glClearColor(1.0F, 1.0F, 1.0F, 0.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    for (const stroke& s : lines) {
        // A click or a one-point flick draws nothing, and must not issue an
        // empty begin/end either: after a two-vertex strip, Mesa (22.3 at
        // least) then drops every longer strip of the frame until the next
        // two-vertex one, so later strokes would vanish.
        if (s.size() < 2)
            continue;
        // Each stroke is its own strip, so strokes never join and the dash
        // pattern starts afresh on each.
        glBegin(GL_LINE_STRIP);
        for (const point& p : s) {
            // Signed bytes, which GL maps to (2c + 1) / 255: red and blue
            // 0 become 1/255, and green -1 clamps to 0, so the ink is
            // #010001, black to the eye.
            glColor3b(0, -1, 0);
            glVertex2f(static_cast<GLfloat>(p.x), static_cast<GLfloat>(p.y));
        }
        glEnd();
    }
    // Single-buffered: a flush, not a swap, puts the picture on screen.
    glFlush();
}
