// Strokva: free-hand drawing in one GLUT window.
#include <GL/glut.h>

#include "render.h"
#include "strokes.h"
#include "view.h"

int main(int argc, char** argv)
{
    KeepRedrawMemory();
    OpenWindow(&argc, argv);

    glutKeyboardFunc(Keyboard);
    // One action per key press: a key held past the repeat delay acts once.
    glutIgnoreKeyRepeat(1);
    glutDisplayFunc(ReDraw);
    glutMouseFunc(MouseFunction);
    glutMotionFunc(Motion);
    glutReshapeFunc(reshape);

    glutMainLoop();
    return 0;
}
