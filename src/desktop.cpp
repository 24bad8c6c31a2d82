// Where Strokva meets the X desktop.
#include "desktop.h"

#include <GL/glut.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <cstring>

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
    // GLUT does, for the size the window really gets; the gravity tells a
    // window manager to keep its frame's far edges there too.
    if ((given & XValue) != 0) {
        gravity = GravityOf(given);
        if ((given & XNegative) != 0)
            x += glutGet(GLUT_SCREEN_WIDTH) - width;
        if ((given & YNegative) != 0)
            y += glutGet(GLUT_SCREEN_HEIGHT) - height;
        glutInitWindowPosition(x, y);
    }
}

// A window manager reads a window's class and size hints once, when the
// window asks to be shown, and applies its rules then (openbox's rules by
// class, for one). GLUT sets them in one call just before it shows the
// window, with no class and no gravity, and offers no hook. So Strokva
// defines that Xlib call itself: the dynamic linker binds GLUT's call to
// the program's definition before Xlib's (ELF symbol interposition), which
// adds the class, which docks and task bars also match to strokva.desktop,
// and the gravity, and hands on to Xlib's own.
void XSetWMProperties(Display* display, Window window, XTextProperty* windowName, XTextProperty* iconName,
                      // Xlib's own signature, const or not.
                      // cppcheck-suppress [constParameter, constParameterPointer]
                      char** argv, int argc, XSizeHints* normalHints, XWMHints* wmHints, XClassHint*)
{
    // Xlib's fields are not const, but it only reads them.
    XClassHint classHint{const_cast<char*>(kWindowResName), const_cast<char*>(kWindowResClass)};
    XSizeHints sizeHints{};
    if (normalHints != nullptr)
        sizeHints = *normalHints;
    sizeHints.flags |= PWinGravity;
    sizeHints.win_gravity = gravity;
    using Xlib = void (*)(Display*, Window, XTextProperty*, XTextProperty*, char**, int, XSizeHints*, XWMHints*,
                          XClassHint*);
    static const auto xlib = reinterpret_cast<Xlib>(dlsym(RTLD_NEXT, "XSetWMProperties"));
    xlib(display, window, windowName, iconName, argv, argc, &sizeHints, wmHints, &classHint);
}
