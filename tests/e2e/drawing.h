// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Counts the program's drawing from outside: the X Damage reports for its
// window, and how often its main thread has blocked (/proc), which tells
// when it has handled what it was sent.
#ifndef STROKVA_TESTS_E2E_DRAWING_H
#define STROKVA_TESTS_E2E_DRAWING_H

#include <X11/Xlib.h>
#include <sys/types.h>

class DrawingCounter {
public:
    // Starts counting the Damage reports for `window`, one per rectangle
    // drawn, as events on `display`, whose event queue is the counter's
    // from then on; false where the server has no Damage extension.
    bool Start(Display* display, Window window);
    bool Counting() const { return damageEvent_ >= 0; }
    // The reports that came since the last call.
    int Drawn();

    // How often the main thread of process `pid` has blocked so far: in the
    // event loop's wait, and while GL finishes a frame; -1 if unknown.
    static long MainThreadWaits(pid_t pid);

private:
    Display* display_ = nullptr;
    int damageEvent_ = -1;
};

#endif
