// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Start-up: GLUT started with the command line, and the window created as
// GLUT's options and the platform ask.
#include "window.h"

#include <GL/glut.h>

#include "config.h"
#include "options.h"
#include "placement.h"
#include "platform.h"
#include "view.h"

void OpenWindow(int* argc, char** argv)
{
    glutInitWindowSize(wW, wH);
    glutInitWindowPosition(kWindowX, kWindowY);
    PrepareProcess(*argc, argv);
    // Found before glutInit, which takes it out of the command line.
    const char* geometry = GeometryOption(*argc, argv);
    glutInit(argc, argv);
    if (geometry != nullptr) {
        const Geometry given = ReadGeometry(geometry);
        RequestGeometry(given);
        AnchorWindow(given);
    }
    // The view is set for the size the window is created with.
    wW = glutGet(GLUT_INIT_WINDOW_WIDTH);
    wH = glutGet(GLUT_INIT_WINDOW_HEIGHT);
    glutInitDisplayMode(GLUT_SINGLE | GLUT_RGB);
    glutCreateWindow(kWindowTitle);
    TakeWindow();
    Init();
}
