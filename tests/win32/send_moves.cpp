// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// A drag sent through Windows' own input (SendInput), as a mouse sends it:
// the left button pressed at the first position, a move to each of the
// others at a steady rate, the button released at the last.
//
//   send_moves.exe HZ X0 Y0 X1 Y1 ...   (screen pixels)
//   send_moves.exe scribble N X Y W H     (N moves to and fro in the box, unpaced)
//
// Under wine, input sent this way reaches the cursor's history as a mouse's
// does; X input reaches it already merged. Exits 0 once all is sent.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// An absolute position in SendInput's units, aimed at the pixel's centre.
LONG Normalised(int pixel, int side)
{
    return static_cast<LONG>((2LL * pixel + 1) * 65536 / (2LL * side));
}

void Send(DWORD flags, int x = 0, int y = 0)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if ((flags & MOUSEEVENTF_ABSOLUTE) != 0) {
        input.mi.dx = Normalised(x, GetSystemMetrics(SM_CXSCREEN));
        input.mi.dy = Normalised(y, GetSystemMetrics(SM_CYSCREEN));
    }
    SendInput(1, &input, sizeof input);
}

// Waits until `when` on the high-resolution clock: Sleep for the most of
// it, then a short spin, as Sleep alone is only as fine as the timer.
void WaitUntil(LONGLONG when, LONGLONG perSecond)
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const LONGLONG left = (when - now.QuadPart) * 1000 / perSecond;
    if (left > 2)
        Sleep(static_cast<DWORD>(left - 2));
    do
        QueryPerformanceCounter(&now);
    while (now.QuadPart < when);
}

// N moves to and fro across the box, a row lower each time, with no pause:
// as many points as a drawing needs, as fast as they go.
std::vector<POINT> Scribble(int moves, int x, int y, int w, int h)
{
    std::vector<POINT> path;
    for (int i = 0; i < moves; ++i) {
        const int row = (i / w) % h;
        const int column = (row % 2 == 0) ? i % w : w - 1 - i % w;
        path.push_back({x + column, y + row});
    }
    return path;
}

// Presses at the path's first position, moves along it at `hz` moves a
// second (0: no pause), releases at its end.
int Drag(const std::vector<POINT>& path, int hz)
{
    timeBeginPeriod(1);
    LARGE_INTEGER perSecond;
    LARGE_INTEGER start;
    QueryPerformanceFrequency(&perSecond);
    const DWORD move = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    Send(move, path[0].x, path[0].y);
    Sleep(50);
    Send(MOUSEEVENTF_LEFTDOWN | move, path[0].x, path[0].y);
    QueryPerformanceCounter(&start);
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (hz > 0)
            WaitUntil(start.QuadPart + static_cast<LONGLONG>(i) * perSecond.QuadPart / hz, perSecond.QuadPart);
        Send(move, path[i].x, path[i].y);
    }
    Sleep(50);
    Send(MOUSEEVENTF_LEFTUP | move, path.back().x, path.back().y);
    timeEndPeriod(1);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 7 && std::string(argv[1]) == "scribble") {
        const std::vector<POINT> path =
            Scribble(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
        return Drag(path, 0);
    }
    if (argc < 6 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: send_moves HZ X0 Y0 X1 Y1 ...\n");
        return 2;
    }
    std::vector<POINT> path;
    for (int i = 2; i + 1 < argc; i += 2)
        path.push_back({std::atoi(argv[i]), std::atoi(argv[i + 1])});
    return Drag(path, std::atoi(argv[1]));
}

