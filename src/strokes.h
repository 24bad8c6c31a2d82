// The drawing held in memory, and the mouse and keyboard handlers that change it.
#ifndef STROKVA_STROKES_H
#define STROKVA_STROKES_H

#include <vector>

// One pointer position in window pixels, origin top-left, y growing downwards.
struct point {
    int x;
    int y;
    point(int x_be, int y_be) : x(x_be), y(y_be) {}
};

using stroke = std::vector<point>;

extern std::vector<stroke> lines; // every stroke since start or the last clear, oldest first
extern stroke points;             // the empty stroke each new drag starts from
extern int a;                     // index of the stroke that motion extends
extern bool pushed;               // true while the left button is held
extern bool szaggatott;           // dashed lines on

void MouseFunction(int button, int state, int x, int y);
void Motion(int x, int y);
void Keyboard(unsigned char key, int x, int y);

#endif
