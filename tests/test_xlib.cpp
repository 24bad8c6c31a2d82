// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// GLUT's own calls reach the Xlib calls that Strokva defines (src/x11/xlib.h),
// seen through the real GLUT and its real window: a build or a GLUT that
// binds them to Xlib's instead (a linker's version script, -Bsymbolic, a
// GLUT linked otherwise) fails here, naming the call, and not only in the
// end-to-end tests. And Strokva's X error handler hands every error but the
// gone window's on to the one before it.
// gtest first: Xlib defines None, a name gtest uses.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "canvas.h"
#include "x11/next_event.h"

namespace {

std::string typed;

void RecordKey(unsigned char key, int, int)
{
    typed += static_cast<char>(key);
}

class GlutCallsTest : public CanvasTest {
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        display = glXGetCurrentDisplay();
        window = glXGetCurrentDrawable();
        ASSERT_NE(display, nullptr);
        typed.clear();
        glutKeyboardFunc(RecordKey);
    }
    void TearDown() override { glutKeyboardFunc(nullptr); }

    // Sends GLUT's window a key event, as the server sends one, for the key
    // that types `keysym` with modifiers `state`.
    void Send(int type, KeySym keysym, unsigned state) const
    {
        XEvent e{};
        e.xkey.type = type;
        e.xkey.display = display;
        e.xkey.window = window;
        e.xkey.root = DefaultRootWindow(display);
        e.xkey.time = CurrentTime;
        e.xkey.same_screen = True;
        e.xkey.keycode = XKeysymToKeycode(display, keysym);
        e.xkey.state = state;
        XSendEvent(display, window, False, NoEventMask, &e);
        XFlush(display);
    }
    // Lets GLUT handle events until its keyboard handler has been given
    // `count` characters, or ten seconds have passed; returns them.
    static std::string Typed(std::size_t count)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (typed.size() < count && std::chrono::steady_clock::now() < deadline) {
            glutMainLoopEvent();
            usleep(1000);
        }
        return typed;
    }

    Display* display = nullptr;
    GLXDrawable window = 0;
};

TEST_F(GlutCallsTest, CreatingTheWindowReachesStrokvasXSetWMProperties)
{
    XClassHint hint{};
    ASSERT_NE(XGetClassHint(display, window, &hint), 0)
        << "GLUT's window has no WM_CLASS: GLUT's call to XSetWMProperties does not reach Strokva's "
           "(src/x11/wm_properties.cpp)";
    const std::string names = std::string(hint.res_name) + " " + hint.res_class;
    XFree(hint.res_name);
    XFree(hint.res_class);
    EXPECT_EQ(names, "strokva Strokva");

    Atom type = 0;
    int format = 0;
    unsigned long n = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                                 AnyPropertyType, &type, &format, &n, &after, &data),
              Success);
    long pid = 0;
    if (data != nullptr && format == 32 && n == 1)
        pid = *reinterpret_cast<long*>(data);
    XFree(data);
    EXPECT_EQ(pid, getpid()) << "GLUT's window names no process: GLUT's call to XSetWMProperties does not reach "
                                "Strokva's (src/x11/wm_properties.cpp)";
}

// Xlib's XLookupString gives S for s with Caps Lock on; Strokva's, s.
TEST_F(GlutCallsTest, KeysReachStrokvasXLookupString)
{
    Send(KeyPress, XK_s, LockMask);
    Send(KeyRelease, XK_s, LockMask);
    EXPECT_EQ(Typed(1), "s") << "GLUT's call to XLookupString does not reach Strokva's (src/x11/lookup.cpp): "
                                "with Caps Lock on, s typed S";
}

// A press of a key that is still down is a repeat, which Strokva's
// XNextEvent hands GLUT as a release, and Xlib's as a second press.
TEST_F(GlutCallsTest, EventsReachStrokvasXNextEvent)
{
    Send(KeyPress, XK_s, 0);
    Send(KeyPress, XK_s, 0);
    Send(KeyRelease, XK_s, 0);
    Send(KeyPress, XK_c, 0);
    Send(KeyRelease, XK_c, 0);
    EXPECT_EQ(Typed(2), "sc") << "GLUT's call to XNextEvent does not reach Strokva's (src/x11/next_event.cpp): "
                                 "a held key's repeat was taken for a second press";
}

// The handler before Strokva's records what reaches it; in a child, which
// ends with 42 once the error has reached it, as every X error but the gone
// window's must, or with 1 where none came. A handler that took every
// error for the gone window's would end it quietly, with 0.
int errorCode = 0;
XID errorResource = 0;

int RecordError(Display*, XErrorEvent* error)
{
    errorCode = error->error_code;
    errorResource = error->resourceid;
    return 0;
}

TEST_F(GlutCallsTest, AnXErrorOtherThanTheGoneWindowsReachesTheHandlerBefore)
{
    EXPECT_EXIT(
        {
            XSetErrorHandler(RecordError);
            WatchWindow(display, window);
            const Window bad = window + 1000;
            XWindowAttributes attributes;
            XGetWindowAttributes(display, bad, &attributes);
            XSync(display, False);
            _exit(errorCode == BadWindow && errorResource == bad ? 42 : 1);
        },
        ::testing::ExitedWithCode(42), "");
}

} // namespace
