// Strokva: free-hand drawing in one GLUT window.
#include <GL/glut.h>

#include "config.h"
#include "render.h"
#include "strokes.h"
#include "view.h"

int main(int argc, char** argv)
{
    KeepRedrawMemory();
    glutInitWindowSize(wW, wH);
    glutInitWindowPosition(kWindowX, kWindowY);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_SINGLE | GLUT_RGB);
    glutCreateWindow(kWindowTitle);
    Init();

    glutKeyboardFunc(Keyboard);
    glutDisplayFunc(ReDraw);
    glutMouseFunc(MouseFunction);
    glutMotionFunc(Motion);
    glutReshapeFunc(reshape);

    glutMainLoop();
    return 0;
}
