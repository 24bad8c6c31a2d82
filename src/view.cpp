// The drawing window, and its viewport and projection, set once and on every
// resize.
#include "view.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glx.h>
#include <GL/glut.h>
#include <X11/Xlib.h>

#include "config.h"
#include "display.h"
#include "geometry.h"
#include "leftovers.h"
#include "options.h"
#include "presses.h"

int wW = kWindowWidth;
int wH = kWindowHeight;

namespace {

// Bottom is wH and top is 0 so that y grows downwards, as GLUT reports the
// pointer: stored pointer positions are then drawing coordinates unchanged.
void SetProjection(int w, int h)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, w, h, 0);
}

} // namespace

void OpenWindow(int* argc, char** argv)
{
    EndWhenDisplayLost();
    glutInitWindowSize(wW, wH);
    glutInitWindowPosition(kWindowX, kWindowY);
    const char* geometry = GeometryOption(*argc, argv);
    // A look at the display before GLUT's, which it could not start with.
    // It stays open until GLUT has its own: a server with no client left
    // resets, and drops a client that connects meanwhile (Xvfb, or X started
    // without a desktop). Where it cannot be opened, GLUT says why.
    Display* display = XOpenDisplay(DisplayOption(*argc, argv));
    if (display != nullptr) {
        ForgetDeadWindowManager(display);
        RequireRgbVisual(display);
    }
    glutInit(argc, argv);
    if (display != nullptr)
        XCloseDisplay(display);
    RequestGeometry(geometry);
    // The view is set for the size the window is created with.
    wW = glutGet(GLUT_INIT_WINDOW_WIDTH);
    wH = glutGet(GLUT_INIT_WINDOW_HEIGHT);
    glutInitDisplayMode(GLUT_SINGLE | GLUT_RGB);
    glutCreateWindow(kWindowTitle);
    // GLUT's window is the drawable of the context it made current.
    TellRepeatsApart(glXGetCurrentDisplay(), glXGetCurrentDrawable());
    Init();
}

void Init()
{
    glViewport(0, 0, wW, wH);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    SetProjection(wW, wH);
}

void reshape(int w, int h)
{
    glViewport(0, 0, w, h);
    SetProjection(w, h);
    wW = w;
    wH = h;
}
