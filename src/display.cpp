// A screen that cannot draw, and a lost display: one line each, status 1.
#include "display.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Xlib's own handler prints a line and calls exit(), and exit's handlers
// then use the dead connection: GLUT's closes the display, and Mesa's hook
// on that detaches shared memory from it, which printed a second line
// (`extension "MIT-SHM" missing`) and once hung. So nothing runs after ours:
// there is nothing to save, and the server has gone with the window.
[[noreturn]] int DisplayLost(Display* display)
{
    std::fprintf(stderr, "strokva: lost the connection to X display %s\n", DisplayString(display));
    _exit(EXIT_FAILURE);
}

} // namespace

// GLUT would say only "Internal error <FBConfig with necessary capabilities
// not found>", as on an 8-bit screen. These are the capabilities that its
// single-buffered RGB window needs.
void RequireRgbVisual(Display* display)
{
    int errorBase = 0;
    int eventBase = 0;
    if (glXQueryExtension(display, &errorBase, &eventBase) == False)
        return;
    static const int rgbWindow[] = {GLX_X_RENDERABLE, True,         GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT,
                                    GLX_RENDER_TYPE,  GLX_RGBA_BIT, GLX_RED_SIZE,      1,
                                    GLX_GREEN_SIZE,   1,            GLX_BLUE_SIZE,     1,
                                    None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), rgbWindow, &count);
    if (configs != nullptr)
        XFree(configs);
    if (count > 0)
        return;
    std::fprintf(stderr, "strokva: screen %d of X display %s has no RGB OpenGL visual\n", DefaultScreen(display),
                 DisplayString(display));
    std::exit(EXIT_FAILURE);
}

void EndWhenDisplayLost()
{
    XSetIOErrorHandler(DisplayLost);
}
