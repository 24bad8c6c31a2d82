// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The window's viewport and projection, set once and on every resize.
#include "view.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "config.h"

int wW = kWindowWidth;
int wH = kWindowHeight;

namespace {

// Bottom is wH and top is 0 so that y grows downwards, as GLUT reports the
// pointer: stored pointer positions are then drawing coordinates unchanged.
void SetProjection(int w, int h)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, w, h, 0);
}

} // namespace

void Init()
{
    glViewport(0, 0, wW, wH);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    SetProjection(wW, wH);
}

void reshape(int w, int h)
{
    glViewport(0, 0, w, h);
    SetProjection(w, h);
    wW = w;
    wH = h;
}
