// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Start-up: GLUT started with the command line, and the window created as
// GLUT's options and the platform ask.
#include "window.h"

#include <GL/glut.h>

#include <initializer_list>

#include "config.h"
#include "options.h"
#include "placement.h"
#include "platform.h"
#include "view.h"

namespace {

// A context that names no version or renderer draws nothing: Mesa's
// indirect GLX gives one (empty strings), and where the platform found no
// pixel format GLUT goes on with none (no strings). Its window would stay
// black and take every drag without a word.
bool CanDraw()
{
    for (const GLenum name : {GL_VERSION, GL_RENDERER}) {
        const GLubyte* text = glGetString(name);
        if (text == nullptr || *text == '\0')
            return false;
    }
    return true;
}

} // namespace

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
    if (!CanDraw())
        CannotDraw("its OpenGL names no version or renderer");
    TakeWindow();
    Init();
}
