// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// End-to-end latency through the X server: how long until the pixel of one
// more motion shows over a large drawing, beside one full redraw; how far
// the screen falls behind a 1000 Hz mouse, with no motion event lost; and how
// much the program's process grows with a large drawing drawn as a user
// draws it.
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "display.h"
#include "program.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Milliseconds from `since` until the pixel turns to ink or back, or -1.
// Polls every millisecond, leaving the CPU to the program and the server.
double Until(Program& app, Clock::time_point since, int x, int y, bool ink)
{
    const auto deadline = since + std::chrono::seconds(60);
    while (app.InkAt(x, y) != ink) {
        if (Clock::now() > deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Ms(Clock::now() - since);
}

// Sends `count` motions in 3 px steps along rows that snake down the 400 x 400
// top-left area, then a line down the right edge, and waits until it shows:
// by then every motion before it has been handled.
bool Scribble(Program& app, long count)
{
    for (long i = 0; i < count; ++i) {
        const long col = i % 126;
        const long row = (i / 126) % 380;
        app.QueueMotion(static_cast<int>(10 + 3 * (row % 2 == 0 ? col : 125 - col)), static_cast<int>(10 + row));
        if (i % 1000 == 999)
            XSync(app.display(), False);
    }
    app.QueueMotion(395, 5);
    app.QueueMotion(395, 300);
    XSync(app.display(), False);
    return Until(app, Clock::now(), 394, 150, true) >= 0;
}

struct Latency {
    long points = 0;
    double motion_ms = -1;
    double redraw_ms = -1;
};

// One more motion over `points` stored points, and one full redraw (width 3
// back to 1, so that it costs what a width 1 redraw costs), each timed until
// the screen shows it.
Latency MotionLatency(long points)
{
    Latency r;
    r.points = points;
    Program app;
    if (!app.Ok())
        return r;
    app.MoveTo(10, 10);
    app.Press(kLeft);
    if (Scribble(app, points)) {
        const auto moved = Clock::now();
        app.QueueMotion(395, 390);
        XSync(app.display(), False);
        r.motion_ms = Until(app, moved, 394, 350, true);
        app.Type("3");
        if (Until(app, Clock::now(), 395, 150, true) >= 0) {
            const auto typed = Clock::now();
            app.Type("1");
            r.redraw_ms = Until(app, typed, 395, 150, false);
        }
    }
    app.Release(kLeft);
    app.Key(XK_Escape);
    app.WaitForExit();
    return r;
}

struct Growth {
    long points = 0;
    long stroke = 0;
    double bytes_per_point = -1;
};

// The process's resident memory, from /proc; -1 where it cannot be read.
long ResidentBytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return 1024 * std::stol(line.substr(6));
    return -1;
}

// How much the process grows per point, from its first stroke shown (GL has
// then made what it makes once) until `points` points in strokes of `stroke`
// points each, sent as drags through the X server, all show.
Growth DrawnGrowth(long points, long stroke)
{
    Growth r;
    r.points = points;
    r.stroke = stroke;
    Program app;
    if (!app.Ok())
        return r;
    app.Drag({{395, 300}, {395, 390}});
    if (Until(app, Clock::now(), 394, 350, true) < 0)
        return r;
    const long before = ResidentBytes(app.pid());
    Display* d = app.display();
    for (long i = 0; i < points; ++i) {
        const long col = i % 126;
        const long row = (i / 126) % 380;
        if (i % stroke == 0)
            XTestFakeButtonEvent(d, kLeft, True, CurrentTime);
        app.QueueMotion(static_cast<int>(10 + 3 * (row % 2 == 0 ? col : 125 - col)), static_cast<int>(10 + row));
        if (i % stroke == stroke - 1 || i == points - 1)
            XTestFakeButtonEvent(d, kLeft, False, CurrentTime);
        if (i % 1000 == 999)
            XSync(d, False);
    }
    app.MoveTo(395, 5);
    app.Drag({{395, 5}, {395, 300}});
    XSync(d, False);
    if (Until(app, Clock::now(), 394, 150, true) >= 0 && before > 0)
        r.bytes_per_point = static_cast<double>(ResidentBytes(app.pid()) - before) / static_cast<double>(points);
    app.Key(XK_Escape);
    app.WaitForExit();
    return r;
}

struct Burst {
    long stored = 0;
    long events = 0;
    double seconds = 0;
    double last_event_ms = -1;
    long corners_missing = -1;
};

// With `stored` points drawn, drags a zig-zag at 1000 motion events a second
// for `seconds`: every event is a corner, so a lost event loses its tip.
Burst GamingMouse(long stored, double seconds)
{
    Burst r;
    r.stored = stored;
    r.seconds = seconds;
    Program app;
    if (!app.Ok() || !app.Resize(1000, 900))
        return r;
    app.MoveTo(10, 10);
    app.Press(kLeft);
    const bool drawn = Scribble(app, stored);
    app.Release(kLeft);
    if (!drawn)
        return r;

    constexpr int kLane = 320; // corners per lane, 3 px apart
    r.events = static_cast<long>(seconds * 1000);
    auto corner = [](long i) {
        const long lane = i / kLane;
        const long j = lane % 2 == 0 ? i % kLane : kLane - 1 - i % kLane;
        const int top = static_cast<int>(460 + 20 * lane);
        return std::make_pair(static_cast<int>(20 + 3 * j), i % 2 == 0 ? top : top + 12);
    };
    auto event = [&](long i) {
        if (i < r.events - 1)
            return corner(i);
        const auto [x, y] = corner(i - 1);
        return std::make_pair(x + 6, y);
    };
    app.MoveTo(corner(0).first, corner(0).second);
    app.Press(kLeft);
    const auto start = Clock::now();
    for (long i = 0; i < r.events; ++i) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(1000 * i));
        app.QueueMotion(event(i).first, event(i).second);
        XFlush(app.display());
    }
    const auto last = Clock::now();
    // The last event ends a short horizontal leg, so its pixel is exact.
    const auto [lx, ly] = event(r.events - 1);
    r.last_event_ms = Until(app, last, lx - 1, ly, true);
    app.Release(kLeft);

    const Frame f = app.Grab();
    r.corners_missing = 0;
    for (long i = 1; i + 1 < r.events; ++i) {
        const auto [x, y] = corner(i);
        const int row = (i % 2 == 0) ? y : y - 1;
        bool tip = false;
        for (int dx = -2; dx <= 1; ++dx)
            tip = tip || (x + dx >= 0 && f.Ink(x + dx, row));
        r.corners_missing += tip ? 0 : 1;
    }
    app.Key(XK_Escape);
    app.WaitForExit();
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    bool quick = false;
    const char* out = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = argv[++i];
    }
    if (const std::string problem = UseTestDisplay(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    const Latency big = MotionLatency(quick ? 10000 : 1000000);
    std::printf("stored points %ld: one motion shows after %.1f ms; one full redraw shows after %.1f ms\n",
                big.points, big.motion_ms, big.redraw_ms);
    const Burst burst = GamingMouse(quick ? 1000 : 100000, quick ? 0.3 : 5.0);
    std::printf("stored points %ld, %ld motion events at 1000 Hz: last shows %.1f ms after it was sent; "
                "%ld corners missing\n",
                burst.stored, burst.events, burst.last_event_ms, burst.corners_missing);
    const long drawn = quick ? 10000 : 1000000;
    const Growth strokes = DrawnGrowth(drawn, 100);
    const Growth single = DrawnGrowth(drawn, drawn);
    std::printf("%ld points drawn in strokes of 100: the process grew by %.1f bytes a point; in one stroke: %.1f\n",
                drawn, strokes.bytes_per_point, single.bytes_per_point);
    if (out != nullptr) {
        std::ofstream json(out);
        json << "{\n  \"motion_latency\": {\"points\": " << big.points << ", \"motion_ms\": " << big.motion_ms
             << ", \"redraw_ms\": " << big.redraw_ms << "},\n  \"gaming_mouse\": {\"stored_points\": "
             << burst.stored << ", \"events\": " << burst.events << ", \"seconds\": " << burst.seconds
             << ", \"last_event_ms\": " << burst.last_event_ms << ", \"corners_missing\": " << burst.corners_missing
             << "},\n  \"process_growth\": [";
        for (const Growth* g : {&strokes, &single})
            json << (g == &single ? ", " : "") << "{\"points\": " << g->points << ", \"stroke\": " << g->stroke
                 << ", \"bytes_per_point\": " << g->bytes_per_point << "}";
        json << "]\n}\n";
    }
    const bool measured = big.motion_ms >= 0 && big.redraw_ms >= 0 && burst.last_event_ms >= 0 &&
                          strokes.bytes_per_point >= 0 && single.bytes_per_point >= 0;
    return measured && burst.corners_missing == 0 ? 0 : 1;
}
