// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// -geometry's size kept only where usable, and negative positions kept too.
#include "placement.h"

// freeglut's own header: GLUT with freeglut's extensions, for
// GLUT_ALLOW_NEGATIVE_WINDOW_POSITION.
#include <GL/freeglut.h>

#include "config.h"

// GLUT copies a width and height that the option does not give from
// uninitialised memory, and passes on zero or huge ones that the window
// system or GL then refuse, ending the program. So the option is read again
// by the platform, with GLUT's parser, and only a usable size is kept here.
void RequestGeometry(const Geometry& given)
{
    const unsigned most = kMaxWindowSide;
    const bool usable = given.givesWidth && given.givesHeight && given.w >= 1 && given.h >= 1 && given.w <= most &&
                        given.h <= most;
    const int width = usable ? static_cast<int>(given.w) : kWindowWidth;
    const int height = usable ? static_cast<int>(given.h) : kWindowHeight;
    glutInitWindowSize(width, height);
    // The syntax has no y offset without an x one; an x offset alone keeps
    // the default y. Negative offsets place the right and bottom edges, as
    // GLUT does, for the size the window really gets. A corner that falls
    // left of or above the screen stays there, as X programs place it
    // (XWMGeometry); GLUT drops such a position unless told not to.
    if (!given.givesX)
        return;
    int x = given.left;
    int y = given.givesY ? given.top : kWindowY;
    if (given.fromRight)
        x += glutGet(GLUT_SCREEN_WIDTH) - width;
    if (given.fromBottom)
        y += glutGet(GLUT_SCREEN_HEIGHT) - height;
    glutSetOption(GLUT_ALLOW_NEGATIVE_WINDOW_POSITION, 1);
    glutInitWindowPosition(x, y);
}
