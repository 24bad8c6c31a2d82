// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Strokva: free-hand drawing in one GLUT window.
#include <GL/glut.h>

#include "keyboard.h"
#include "render.h"
#include "strokes.h"
#include "view.h"
#include "window.h"

int main(int argc, char** argv)
{
    OpenWindow(&argc, argv);

    glutKeyboardFunc(Keyboard);
    glutDisplayFunc(ReDraw);
    glutMouseFunc(MouseFunction);
    glutMotionFunc(Motion);
    glutReshapeFunc(reshape);

    glutMainLoop();
    return 0;
}
