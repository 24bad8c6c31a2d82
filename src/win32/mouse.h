// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The mouse on Windows, as Strokva meets it on X11: which button freeglut is
// told of, and the moves that Windows merged into one WM_MOUSEMOVE, taken
// back from the cursor's history. Plain rules, with no Win32 call:
// window_proc.cpp makes the calls, and tests/test_win32_mouse.cpp runs the
// rules against a model of Windows as Microsoft documents it.
#ifndef STROKVA_WIN32_MOUSE_H
#define STROKVA_WIN32_MOUSE_H

#include <cstdint>
#include <functional>
#include <vector>

enum class Button { left, middle, right };

// The button to tell freeglut of, for a message of `button`, where the
// system's buttons are `swapped` for a left-handed user. freeglut then swaps
// left and right itself. Windows has already swapped the messages, so a
// swap here first undoes freeglut's; wine has not (8.0 only reports the
// setting), so there freeglut's swap is the one needed.
Button ForFreeglut(Button button, bool swapped, bool wine);

// A place of the cursor on the screen (in display pixels, negative left of
// and above the primary monitor) and the time it came there, in
// milliseconds since start-up, wrapping after 49 days: MOUSEMOVEPOINT's x,
// y and time.
struct CursorEntry {
    int x = 0;
    int y = 0;
    std::uint32_t time = 0;
};

// The cursor's history, as GetMouseMovePointsEx gives it with display
// points: into `newestFirst`, the entry at `asked`'s place (and time, unless
// that is 0), the newest such, then the entries before it, newest first, at
// most `room`; the count, or -1 where no entry is at that place. Its places
// are 16 bits wide, as Windows keeps them.
using CursorHistory = std::function<int(const CursorEntry& asked, CursorEntry* newestFirst, int room)>;

// How many entries Windows keeps in the cursor's history.
constexpr int kCursorHistory = 64;

// A drag as far as it has been handed over.
struct Drag {
    // The entries of the cursor's history up to the last one taken, oldest
    // first, the newest kCursorHistory of them: what a later look at the
    // history is lined up with.
    std::vector<CursorEntry> taken;
    // The last place handed over, or the press's.
    int x = 0;
    int y = 0;
    // The press's time.
    std::uint32_t pressed = 0;
};

// A button went down at `press` (place and message time): the drag starts
// there, at the history's entry of the cursor's coming to that place, the
// newest no later than the press, or where the history holds none, at the
// press's time. The press is no point of the stroke.
void Pressed(Drag& drag, const CursorEntry& press, const CursorHistory& history);

// A WM_MOUSEMOVE with a button held, at `now` (place and message time): the
// moves to hand freeglut, oldest first, each once: the history's entries
// after the last one taken, or stamped since the press where the drag has
// no entry to start from, but those at the place last handed over (no
// move). Where the history does not hold this move (another program set
// the cursor, say), this move alone.
std::vector<CursorEntry> Moved(Drag& drag, const CursorEntry& now, const CursorHistory& history);

#endif
