// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The RECORD decoder: which input the server delivered to the program.
#include "record.h"

#include <X11/Xproto.h>

#include <cstdint>
#include <cstring>

Deliveries::~Deliveries()
{
    Stop();
}

void Deliveries::Stop()
{
    if (recording_ != 0) {
        XRecordDisableContext(display_, recording_);
        XRecordFreeContext(display_, recording_);
        XSync(display_, False);
        recording_ = 0;
    }
    if (recorder_ != nullptr) {
        XCloseDisplay(recorder_);
        recorder_ = nullptr;
    }
}

// freeglut asks for the X Input extension's pointer events, which the server
// then sends instead of core ones; both are counted.
bool Deliveries::Start(Display* display, Window window)
{
    display_ = display;
    int major = 0;
    int minor = 0;
    int event = 0;
    int error = 0;
    if (XRecordQueryVersion(display_, &major, &minor) == 0 ||
        (recorder_ = XOpenDisplay(DisplayString(display_))) == nullptr)
        return false;
    // Left dead with the server when a test kills it, as the program's own
    // connection is (program.cpp).
    XSetIOErrorExitHandler(
        recorder_, [](Display*, void*) {}, nullptr);
    XQueryExtension(display_, "XInputExtension", &xiOpcode_, &event, &error);
    // One range from the core key press to the extension events: this
    // server records nothing at all when given the two as ranges of their
    // own.
    XRecordRange* range = XRecordAllocRange();
    if (range != nullptr) {
        range->delivered_events = {KeyPress, GenericEvent};
        XRecordClientSpec program = window;
        recording_ = XRecordCreateContext(display_, 0, &program, 1, &range, 1);
        XFree(range);
    }
    XSync(display_, False);
    if (recording_ != 0 &&
        XRecordEnableContextAsync(recorder_, recording_, Count, reinterpret_cast<XPointer>(this)) == 0) {
        XRecordFreeContext(display_, recording_);
        recording_ = 0;
    }
    return recording_ != 0;
}

void Deliveries::Read()
{
    if (recorder_ != nullptr)
        XRecordProcessReplies(recorder_);
}

// A core input event has its key code or button in byte 1, and its state
// in bytes 28 and 29. An X Input 2
// event carries its extension's opcode in byte 1, its own type (numbered as
// the core ones) at byte 8 and the key or button at byte 16; the server
// records only its first 32 bytes, which leave out where the pointer was.
void Deliveries::Count(XPointer self, XRecordInterceptData* data)
{
    auto* deliveries = reinterpret_cast<Deliveries*>(self);
    const unsigned char* d = data->data;
    int type = 0;
    std::uint32_t detail = 0;
    if (data->category == XRecordFromServer && data->data_len >= 8) {
        if (d[0] != GenericEvent) {
            type = d[0] & 0x7f;
            detail = d[1];
            if (type == KeyPress) {
                std::uint16_t state = 0;
                std::memcpy(&state, d + 28, sizeof state);
                deliveries->lastKeyState_ = state;
            }
        } else if (d[1] == deliveries->xiOpcode_) {
            std::uint16_t xiType = 0;
            std::memcpy(&xiType, d + 8, sizeof xiType);
            std::memcpy(&detail, d + 16, sizeof detail);
            type = xiType;
        }
    }
    if (type == MotionNotify)
        ++deliveries->motions_;
    else if (type >= KeyPress && type <= ButtonRelease && detail < 256)
        ++deliveries->counts_[type][detail];
    XRecordFreeData(data);
}
