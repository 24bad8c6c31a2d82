// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Start-up: GLUT started with the command line, and the window created as
// GLUT's options and the platform ask.
#include "window.h"

#include <GL/glut.h>

#include "config.h"
#include "platform.h"
#include "view.h"

void OpenWindow(int* argc, char** argv)
{
    glutInitWindowSize(wW, wH);
    glutInitWindowPosition(kWindowX, kWindowY);
    BeforeGlut(*argc, argv);
    glutInit(argc, argv);
    AfterGlut();
    // The view is set for the size the window is created with.
    wW = glutGet(GLUT_INIT_WINDOW_WIDTH);
    wH = glutGet(GLUT_INIT_WINDOW_HEIGHT);
    glutInitDisplayMode(GLUT_SINGLE | GLUT_RGB);
    glutCreateWindow(kWindowTitle);
    WindowMade();
    Init();
}
