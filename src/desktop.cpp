// Where Strokva meets the X desktop; built only where X11 is found.
#include "desktop.h"

#include <GL/glut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

#include "config.h"

const char* GeometryOption(int argc, char** argv)
{
    const char* geometry = nullptr;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-geometry") == 0)
            geometry = argv[++i];
    return geometry;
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
    // GLUT does, for the size the window really gets.
    if ((given & XValue) != 0) {
        if ((given & XNegative) != 0)
            x += glutGet(GLUT_SCREEN_WIDTH) - width;
        if ((given & YNegative) != 0)
            y += glutGet(GLUT_SCREEN_HEIGHT) - height;
        glutInitWindowPosition(x, y);
    }
}

// GLUT names no class, so without this docks and task bars cannot match the
// window to strokva.desktop. GLUT hides the X window, but GL knows it.
void NameWindowForDesktop()
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == 0)
        return;
    // Xlib's fields are not const, but it only reads them.
    XClassHint hint{const_cast<char*>(kWindowResName), const_cast<char*>(kWindowResClass)};
    XSetClassHint(display, window, &hint);
}
