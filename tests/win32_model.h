// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// A model of how mouse input reaches a Windows program, for testing the
// Windows layer's rules on Linux, written from Microsoft's documentation and,
// for wine, from what was measured under wine 8.0 (docs/windows.md):
// - Every move enters the cursor's history, which keeps the newest 64
//   entries, places in 16 bits, stamped with the system's tick (or with the
//   sender's own time, MOUSEINPUT.time). GetMouseMovePointsEx finds the
//   newest entry at a place (and time, unless 0) and gives it and those
//   before it.
// - The program reads its queue only between redraws; moves that wait there
//   one after another reach it as one WM_MOUSEMOVE, at the last one's place
//   and time. Button messages are never merged.
// - Under wine, every move sent through SendInput comes back as a second
//   one at its place: X echoes wine's warp of its pointer 0.2 to 1.5 ms later
//   and stamps it then, but the program's thread reads that X event only
//   when it reads its queue, after a redraw, so the echoes come after the
//   moves they echo, and after later moves too. Beside busy programs X
//   gets to the warp later, by the next move at the latest, which wakes it,
//   and stamps it by a clock up to 1.5 ms behind wine's (measured: from
//   1 ms before the move to the next move's millisecond, 7 ms after it at
//   125 Hz). A button's press or release enters the cursor's place again,
//   stamped a millisecond later than its message.
// The layer's rules (src/win32/mouse.h) run on the messages as
// window_proc.cpp runs them; what they hand freeglut comes back per drag.
#ifndef STROKVA_TESTS_WIN32_MODEL_H
#define STROKVA_TESTS_WIN32_MODEL_H

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the mouse did, at `at` ms from the start: moved to, or pressed or
// released the left button at, a place on the screen.
struct Input {
    enum Kind { move, press, release };
    Kind kind = move;
    double at = 0;
    int x = 0;
    int y = 0;
    // The sender's own time stamp, where it gave one.
    std::optional<std::uint32_t> stamp;
};

struct System {
    std::string name;
    double tick = 1;          // the clock's resolution in ms
    bool wine = false;        // wine's re-entries, and its echoes of SendInput's moves
    std::uint32_t start = 0;  // the tick count at the model's start
    bool fromX = false;       // under wine, moves from X (a mouse, XTest): no echoes
    double echoLag = 0;       // under wine, how much later X can be with an echo (ms): beside busy programs
};

struct Place {
    int x = 0;
    int y = 0;
    bool operator==(const Place& other) const { return x == other.x && y == other.y; }
};
using Stroke = std::vector<Place>;

struct Outcome {
    // What freeglut was handed, a stroke per drag.
    std::vector<Stroke> handed;
    // The moves of each drag that some look at the history held, each
    // where the history first held it or its echo: all that the layer can
    // hand over, in the order it can tell.
    std::vector<Stroke> shown;
};

// Runs the layer over `inputs` (in time order) on `system`, each redraw
// taking `redraw()` ms, the program busy from the start for `busy` ms.
Outcome RunLayer(const std::vector<Input>& inputs, const System& system, const std::function<double()>& redraw,
                 double busy = 0);

// The moves of each drag in `inputs`: every position reported while the
// button is held, but a move to where the pointer already is.
std::vector<Stroke> Drags(const std::vector<Input>& inputs);

#endif
