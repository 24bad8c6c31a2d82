// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Left-button drags record strokes.
#include "strokes.h"

#include <cstddef>
#include <vector>

#include <GL/glut.h>

std::vector<stroke> lines;
stroke points;
int a = 0;
bool pushed = false;

namespace {

int StrokeCount()
{
    return static_cast<int>(lines.size());
}

} // namespace

// A release can arrive without its press (the press happened outside the
// window) and a press without the previous release, so `a` is set from the
// list itself rather than stepped: it always names the last stroke during a
// drag and one past it otherwise.
void MouseFunction(int button, int state, int, int)
{
    if (button == GLUT_LEFT_BUTTON && state == GLUT_DOWN) {
        lines.push_back(points);
        a = StrokeCount() - 1;
        pushed = true;
    }
    if (button == GLUT_LEFT_BUTTON && state == GLUT_UP) {
        pushed = false;
        a = StrokeCount();
    }
    glutPostRedisplay();
}

void Motion(int x, int y)
{
    if (pushed) {
        // Cleared in mid-drag: the button is still down, so the drag goes on
        // as a new stroke.
        if (a == StrokeCount())
            lines.push_back(points);
        const point newPoint(x, y);
        lines[static_cast<std::size_t>(a)].push_back(newPoint);
    }
    glutPostRedisplay();
}
