// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Counts the input that the X server delivers to one client, watched through
// the RECORD extension on a connection of its own: key and button presses
// and releases, and motions, core and X Input 2 alike.
#ifndef STROKVA_TESTS_E2E_RECORD_H
#define STROKVA_TESTS_E2E_RECORD_H

#include <X11/Xlib.h>
#include <X11/extensions/record.h>

class Deliveries {
public:
    Deliveries() = default;
    ~Deliveries();
    Deliveries(const Deliveries&) = delete;
    Deliveries& operator=(const Deliveries&) = delete;

    // Starts counting what is delivered to the client that owns `window`,
    // through `display`; false where the server cannot record.
    bool Start(Display* display, Window window);
    bool Started() const { return recording_ != 0; }
    // Stops counting; call it before `display` closes.
    void Stop();
    // Takes in what the server has recorded so far. The server writes out a
    // delivery before it reads the next request of ours: after a round trip
    // on `display`, every earlier one is counted.
    void Read();

    int KeyPresses(unsigned code) const { return counts_[KeyPress][code & 0xff]; }
    int KeyReleases(unsigned code) const { return counts_[KeyRelease][code & 0xff]; }
    // The state of the last core key press: modifiers, and the keyboard
    // group in bits 13 and 14.
    unsigned LastKeyState() const { return lastKeyState_; }
    int Presses(unsigned button) const { return counts_[ButtonPress][button & 0xff]; }
    int Releases(unsigned button) const { return counts_[ButtonRelease][button & 0xff]; }
    int Motions() const { return motions_; }

private:
    static void Count(XPointer self, XRecordInterceptData* data);

    Display* display_ = nullptr;
    Display* recorder_ = nullptr;
    XRecordContext recording_ = 0;
    int xiOpcode_ = -1;
    // By core event type, then key code or button.
    int counts_[ButtonRelease + 1][256] = {};
    int motions_ = 0;
    unsigned lastKeyState_ = 0;
};

#endif
