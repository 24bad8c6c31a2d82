// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// A large drawing made quickly: the left button pressed, N moves to and fro
// across a box through Windows' own input (SendInput), unpaced, a row lower
// each time, and the button released.
//
//   send_moves.exe N X Y W H   (screen pixels)
//
// Under wine every move sent this way comes back a second time, late, as X
// echoes wine's warp of its pointer, so the drawing's lines are not exactly
// the moves sent: what matters is its size. Exits 0 once all is sent.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// An absolute position in SendInput's units, aimed at the pixel's centre.
LONG Normalised(int pixel, int side)
{
    return static_cast<LONG>((2LL * pixel + 1) * 65536 / (2LL * side));
}

void Send(DWORD flags, int x, int y)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input.mi.dx = Normalised(x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = Normalised(y, GetSystemMetrics(SM_CYSCREEN));
    SendInput(1, &input, sizeof input);
}

// N moves to and fro across the box, a row lower each time.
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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6 || std::atoi(argv[1]) < 2 || std::atoi(argv[4]) < 1 || std::atoi(argv[5]) < 1) {
        std::fprintf(stderr, "usage: send_moves N X Y W H\n");
        return 2;
    }
    const std::vector<POINT> path =
        Scribble(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    Send(0, path[0].x, path[0].y);
    Sleep(50);
    Send(MOUSEEVENTF_LEFTDOWN, path[0].x, path[0].y);
    for (std::size_t i = 1; i < path.size(); ++i)
        Send(0, path[i].x, path[i].y);
    Sleep(50);
    Send(MOUSEEVENTF_LEFTUP, path.back().x, path.back().y);
    return 0;
}
