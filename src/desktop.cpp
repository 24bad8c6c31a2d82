// Where Strokva meets the X desktop.
#include "desktop.h"

// freeglut's own header: GLUT with freeglut's extensions, for
// GLUT_ALLOW_NEGATIVE_WINDOW_POSITION.
#include <GL/freeglut.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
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

// The value of the last `option` on the command line, the one GLUT obeys,
// or null.
const char* OptionValue(int argc, char** argv, const char* option)
{
    const char* value = nullptr;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], option) == 0)
            value = argv[++i];
    return value;
}

// Errors are expected, and answered by a request's status, only while
// Exists asks.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

bool Exists(Display* display, Window window)
{
    const XErrorHandler previous = XSetErrorHandler(IgnoreError);
    XWindowAttributes attributes;
    const bool exists = XGetWindowAttributes(display, window, &attributes) != 0;
    XSync(display, False);
    XSetErrorHandler(previous);
    return exists;
}

// Whether a window manager decides when our top-level window shows: it has
// asked the server for the map requests of the root's children.
bool MapsRedirected(Display* display)
{
    XWindowAttributes root;
    return XGetWindowAttributes(display, DefaultRootWindow(display), &root) != 0 &&
           (root.all_event_masks & SubstructureRedirectMask) != 0;
}

bool Iconic(const XWMHints* hints)
{
    return hints != nullptr && (hints->flags & StateHint) != 0 && hints->initial_state == IconicState;
}

using SetWMProperties = void (*)(Display*, Window, XTextProperty*, XTextProperty*, char**, int, XSizeHints*,
                                 XWMHints*, XClassHint*);

// Xlib's own XSetWMProperties, the one that ours hands on to.
SetWMProperties XlibSetWMProperties()
{
    void* found = dlsym(RTLD_NEXT, "XSetWMProperties");
    if (found == nullptr) {
        const char* why = dlerror();
        std::fprintf(stderr, "strokva: Xlib's XSetWMProperties not found: %s\n",
                     why != nullptr ? why : "no such symbol");
        std::exit(EXIT_FAILURE);
    }
    return reinterpret_cast<SetWMProperties>(found);
}

} // namespace

const char* GeometryOption(int argc, char** argv)
{
    return OptionValue(argc, argv, "-geometry");
}

const char* DisplayOption(int argc, char** argv)
{
    return OptionValue(argc, argv, "-display");
}

// GLUT's start-up reads the window that _NET_SUPPORTING_WM_CHECK on the root
// names, with no error handling: a window manager that was killed leaves the
// property naming a window that no longer exists (for as long as another
// client keeps the server up), and GLUT then ends the program with an X
// error. A check window that does not exist means that no window manager
// runs (EWMH), so the property says nothing that anyone can use; it is
// deleted, as that window manager would have on its way out, and only then.
// A live window manager's check, and every other property, is left alone;
// one that starts later sets its own. The server is grabbed while we look,
// so that no window manager can set a new check between our look and the
// delete.
Display* ForgetDeadWindowManager(const char* displayName)
{
    Display* display = XOpenDisplay(displayName);
    if (display == nullptr)
        return nullptr; // GLUT says why when it tries
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check != None) {
        const Window root = DefaultRootWindow(display);
        XGrabServer(display);
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // GLUT follows the property only where it holds one WINDOW.
        if (XGetWindowProperty(display, root, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                               &data) == Success &&
            data != nullptr) {
            Window named = 0;
            if (type == XA_WINDOW && format == 32 && count == 1 && after == 0)
                named = *reinterpret_cast<Window*>(data);
            XFree(data);
            if (named != 0 && !Exists(display, named))
                XDeleteProperty(display, root, check);
        }
        XUngrabServer(display);
        XSync(display, False);
    }
    return display;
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

// A window manager reads a window's class and size hints once, when the
// window asks to be shown, and applies its rules then (openbox's rules by
// class, for one). GLUT sets them in one call just before it shows the
// window, with no class and no gravity, and offers no hook. So Strokva
// defines that Xlib call itself: the dynamic linker binds GLUT's call to
// the program's definition before Xlib's (ELF symbol interposition). It adds
// the class, which docks and task bars also match to strokva.desktop, where
// the caller gives none, and the gravity to the size hints it is given, and
// hands on to Xlib's own.
//
// GLUT then maps the window and waits until it is mapped. A window asked
// to start iconic (-iconic) stays unmapped under a window manager until the
// user restores it, and the program would wait until then, deaf to a close
// among others. So where a window manager decides, the MapNotify that GLUT
// waits for is queued here, as GLUT itself queues a first ConfigureNotify;
// GLUT does nothing else with a MapNotify, and draws once the window is
// exposed.
extern "C" __attribute__((visibility("default"))) void
XSetWMProperties(Display* display, Window window, XTextProperty* windowName, XTextProperty* iconName,
                 // Xlib's own signature, const or not.
                 // cppcheck-suppress [constParameter, constParameterPointer]
                 char** argv, int argc, XSizeHints* normalHints, XWMHints* wmHints, XClassHint* classHint)
{
    static const SetWMProperties xlib = XlibSetWMProperties();
    // Xlib's fields are not const, but it only reads them.
    XClassHint ours{const_cast<char*>(kWindowResName), const_cast<char*>(kWindowResClass)};
    XSizeHints sizeHints{};
    if (normalHints != nullptr) {
        sizeHints = *normalHints;
        if ((sizeHints.flags & PWinGravity) == 0) {
            sizeHints.flags |= PWinGravity;
            sizeHints.win_gravity = gravity;
        }
    }
    xlib(display, window, windowName, iconName, argv, argc, normalHints != nullptr ? &sizeHints : nullptr, wmHints,
         classHint != nullptr ? classHint : &ours);
    if (Iconic(wmHints) && MapsRedirected(display)) {
        XEvent mapped{};
        mapped.xmap.type = MapNotify;
        mapped.xmap.display = display;
        mapped.xmap.event = window;
        mapped.xmap.window = window;
        XPutBackEvent(display, &mapped);
    }
}
