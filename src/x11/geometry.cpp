// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// -geometry read as GLUT reads it, with only a usable size kept and negative
// positions kept too.
#include "x11/geometry.h"

// freeglut's own header: GLUT with freeglut's extensions, for
// GLUT_ALLOW_NEGATIVE_WINDOW_POSITION.
#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "config.h"

namespace {

// The corner that -geometry's offsets count from; NorthWest without them.
int gravity = NorthWestGravity;

int GravityOf(int given)
{
    const bool right = (given & XNegative) != 0;
    const bool bottom = (given & YNegative) != 0;
    if (right)
        return bottom ? SouthEastGravity : NorthEastGravity;
    return bottom ? SouthWestGravity : NorthWestGravity;
}

} // namespace

int WindowGravity()
{
    return gravity;
}

// GLUT copies a width and height that the option does not give from
// uninitialised memory, and passes on zero or huge ones that the X server or
// GL then refuse, ending the program. So the option is read again here, with
// the same parser, and only a usable size is kept.
void RequestGeometry(const char* geometry)
{
    if (geometry == nullptr)
        return;
    int x = kWindowX;
    int y = kWindowY;
    unsigned w = 0;
    unsigned h = 0;
    const int given = XParseGeometry(geometry, &x, &y, &w, &h);
    const unsigned most = kMaxWindowSide;
    const bool usable = (given & WidthValue) != 0 && (given & HeightValue) != 0 && w >= 1 && h >= 1 &&
                        w <= most && h <= most;
    const int width = usable ? static_cast<int>(w) : kWindowWidth;
    const int height = usable ? static_cast<int>(h) : kWindowHeight;
    glutInitWindowSize(width, height);
    // The syntax has no y offset without an x one; an x offset alone keeps
    // the default y. Negative offsets place the right and bottom edges, as
    // GLUT does, for the size the window really gets; the gravity tells a
    // window manager to keep its frame's far edges there too. A corner that
    // falls left of or above the screen stays there, as X programs place it
    // (XWMGeometry); GLUT drops such a position unless told not to.
    if ((given & XValue) != 0) {
        gravity = GravityOf(given);
        if ((given & XNegative) != 0)
            x += glutGet(GLUT_SCREEN_WIDTH) - width;
        if ((given & YNegative) != 0)
            y += glutGet(GLUT_SCREEN_HEIGHT) - height;
        glutSetOption(GLUT_ALLOW_NEGATIVE_WINDOW_POSITION, 1);
        glutInitWindowPosition(x, y);
    }
}
