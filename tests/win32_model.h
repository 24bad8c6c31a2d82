// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// A model of how mouse input reaches a Windows program, for testing the
// Windows layer's rules on Linux, written from Microsoft's documentation
// (docs/windows.md), and of the one thing wine does otherwise:
// - Every move enters the cursor's history, which keeps the newest 64
//   entries, places in 16 bits, stamped with the system's tick (or with the
//   sender's own time, MOUSEINPUT.time). GetMouseMovePointsEx finds the
//   newest entry at a place (and time, unless 0) and gives it and those
//   before it.
// - The program reads its queue only between redraws; moves that wait there
//   one after another reach it as one WM_MOUSEMOVE, at the last one's place
//   and time. Button messages are never merged.
// - Under wine, a button's press or release enters the cursor's place in
//   the history again, stamped a millisecond later than its message.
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
    bool wine = false;        // wine's re-entries at a button's press and release
    std::uint32_t start = 0;  // the tick count at the model's start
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
    // The moves of each drag that some look at the history held: all that
    // the layer can hand over.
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
