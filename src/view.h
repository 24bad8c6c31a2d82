// The drawing window and its 2D view: one drawing unit per pixel, origin
// top-left, y down.
#ifndef STROKVA_VIEW_H
#define STROKVA_VIEW_H

extern int wW; // width the view was last set for, pixels
extern int wH; // height the view was last set for, pixels

// Initialises GLUT with the command line, creates the window at its size,
// place and display mode, and sets the view with Init.
void OpenWindow(int* argc, char** argv);
void Init();
void reshape(int w, int h);

#endif
