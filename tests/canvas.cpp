// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Window set-up and pixel read-back shared by the in-process tests.
#include "canvas.h"

#include <GL/freeglut.h>
#include <GL/glx.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "config.h"
#include "keyboard.h"
#include "render.h"
#include "strokes.h"
#include "view.h"
#include "window.h"

namespace {

int displayCalls = 0;

void CountingDisplay()
{
    ++displayCalls;
    ReDraw();
}

template <typename Done>
void PumpUntil(Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "window never settled";
        glutMainLoopEvent();
    }
}

// At exit GLUT destroys its window and then closes the display, and Mesa
// (25 and later) flushes a context that is still current only when the
// display closes, into a window that is gone by then: an X error ends the
// process. Releasing the context first, while the window exists, ends GL
// before its window on every Mesa.
void ReleaseContext()
{
    if (Display* display = glXGetCurrentDisplay(); display != nullptr)
        glXMakeCurrent(display, None, nullptr);
}

// The whole window, rows top-down, once GL has finished drawing.
Frame ReadBack()
{
    glFinish();
    Frame f;
    f.width = glutGet(GLUT_WINDOW_WIDTH);
    f.height = glutGet(GLUT_WINDOW_HEIGHT);
    std::vector<unsigned char> bottomUp(3 * static_cast<std::size_t>(f.width) * f.height);
    glReadBuffer(GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, f.width, f.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = 3 * static_cast<std::size_t>(f.width);
    f.rgb.resize(bottomUp.size());
    for (int y = 0; y < f.height; ++y)
        std::copy_n(&bottomUp[(f.height - 1 - y) * row], row, &f.rgb[y * row]);
    return f;
}

} // namespace

void PrintTo(const Style& s, std::ostream* os)
{
    *os << "width " << s.width << (s.dashed ? " dashed" : " solid") << " in a " << s.w << "x" << s.h << " view";
}

void CanvasTest::SetUpTestSuite()
{
    if (glutGetWindow() != 0)
        return;
    int argc = 1;
    char name[] = "strokva-test";
    char* argv[] = {name, nullptr};
    OpenWindow(&argc, argv);
    // Runs before GLUT's own clean-up, which was registered earlier.
    std::atexit(ReleaseContext);
    glutDisplayFunc(CountingDisplay);
    PumpUntil([] { return displayCalls > 0; });
}

// The state the program starts with, set here rather than through its
// handlers, so that a fault in one fails the tests of that handler only.
void CanvasTest::SetUp()
{
    Resize(kWindowWidth, kWindowHeight);
    lines.clear();
    a = 0;
    pushed = false;
    szaggatott = false;
    glLineWidth(1.0F);
    glDisable(GL_LINE_STIPPLE);
    ASSERT_EQ(Draw().InkCount(), 0);
}

void CanvasTest::Drag(const Path& path, int button)
{
    const auto [x0, y0] = path.empty() ? std::make_pair(0, 0) : path.front();
    const auto [x1, y1] = path.empty() ? std::make_pair(0, 0) : path.back();
    MouseFunction(button, GLUT_DOWN, x0, y0);
    for (const auto& [x, y] : path)
        Motion(x, y);
    MouseFunction(button, GLUT_UP, x1, y1);
}

void CanvasTest::Keys(const char* keys)
{
    for (const char* k = keys; *k != '\0'; ++k)
        Keyboard(static_cast<unsigned char>(*k), 0, 0);
}

void CanvasTest::Resize(int w, int h)
{
    if (glutGet(GLUT_WINDOW_WIDTH) != w || glutGet(GLUT_WINDOW_HEIGHT) != h) {
        // Until GLUT has drawn at the new size, as it does after a resize:
        // GL's picture of the window may lag behind the window till then.
        glutReshapeWindow(w, h);
        const int before = displayCalls;
        PumpUntil([w, h, before] {
            return glutGet(GLUT_WINDOW_WIDTH) == w && glutGet(GLUT_WINDOW_HEIGHT) == h && displayCalls > before;
        });
    }
    reshape(w, h);
}

Frame CanvasTest::Draw()
{
    ReDraw();
    return ReadBack();
}

Frame CanvasTest::Reference(const std::vector<Path>& strokes, const Style& style)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, style.w, style.h);
    glOrtho(0, style.w, style.h, 0, -1, 1);
    glLineWidth(static_cast<GLfloat>(style.width));
    glLineStipple(kRequiredDashFactor, kRequiredDashes);
    if (style.dashed)
        glEnable(GL_LINE_STIPPLE);
    else
        glDisable(GL_LINE_STIPPLE);
    glClearColor(1.0F, 1.0F, 1.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(0.0F, 0.0F, 0.0F);
    glEnableClientState(GL_VERTEX_ARRAY);
    for (const Path& s : strokes) {
        if (s.size() < 2)
            continue;
        std::vector<GLfloat> xy;
        for (const auto& [x, y] : s) {
            xy.push_back(static_cast<GLfloat>(x));
            xy.push_back(static_cast<GLfloat>(y));
        }
        glVertexPointer(2, GL_FLOAT, 0, xy.data());
        glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(s.size()));
    }
    const Frame f = ReadBack();
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    return f;
}

int CanvasTest::RedisplaysAfterEvents()
{
    const int before = displayCalls;
    glutMainLoopEvent();
    return displayCalls - before;
}
