// Left-button drags record strokes; single keys restyle, clear or quit.
#include "strokes.h"

#include <cstddef>
#include <cstdlib>
#include <vector>

#include <GL/gl.h>
#include <GL/glut.h>

#include "config.h"

std::vector<stroke> lines;
stroke points;
int a = 0;
bool pushed = false;
bool szaggatott = false;

namespace {

int StrokeCount()
{
    return static_cast<int>(lines.size());
}

void ToggleDashes()
{
    szaggatott = !szaggatott;
    if (szaggatott) {
        glLineStipple(kDashFactor, kDashPattern);
        glEnable(GL_LINE_STIPPLE);
    } else {
        glDisable(GL_LINE_STIPPLE);
    }
}

} // namespace

// A release can arrive without its press (the press happened outside the
// window) and a press without the previous release, so `a` is set from the
// list itself rather than stepped: it always names the last stroke during a
// drag and one past it otherwise.
void MouseFunction(int button, int state, int, int)
{
    if (button == GLUT_LEFT_BUTTON && state == GLUT_DOWN) {
        lines.push_back(points);
        a = StrokeCount() - 1;
        pushed = true;
    }
    if (button == GLUT_LEFT_BUTTON && state == GLUT_UP) {
        pushed = false;
        a = StrokeCount();
    }
    glutPostRedisplay();
}

void Motion(int x, int y)
{
    if (pushed) {
        // Cleared in mid-drag: the button is still down, so the drag goes on
        // as a new stroke.
        if (a == StrokeCount())
            lines.push_back(points);
        const point newPoint(x, y);
        lines[static_cast<std::size_t>(a)].push_back(newPoint);
    }
    glutPostRedisplay();
}

// The style lives in the GL context, not with the strokes, so a key restyles
// the whole drawing from the next redraw on.
void Keyboard(unsigned char key, int, int)
{
    if (key == kKeyQuit)
        std::exit(0);
    if (key >= '0' + kMinLineWidth && key <= '0' + kMaxLineWidth) {
        glLineWidth(static_cast<GLfloat>(key - '0'));
    } else if (key == kKeyClear) {
        // Swapped with an empty list, not just emptied, so that the list's
        // own array is freed with the strokes. Freed memory goes back to the
        // system only from a stroke of 32 MiB (4 million points) or more;
        // the rest stays with the process for the next drawing, up to
        // 256 MiB of it (see KeepRedrawMemory). Measured: after clearing 100
        // strokes of 200,000 points the process was as large as before.
        std::vector<stroke>().swap(lines);
        a = 0;
    } else if (key == kKeyDashes) {
        ToggleDashes();
    }
    glutPostRedisplay();
}
