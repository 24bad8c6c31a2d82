// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Makes the README's picture from a real session: starts strokva, sketches a
// few strokes through XTest and saves the window as a PNG.
#include <X11/keysym.h>

#include <cmath>
#include <cstdio>

#include "display.h"
#include "program.h"
#include "save_png.h"

namespace {

// Samples (fx(t), fy(t)) at n + 1 evenly spaced values of t from 0 to 1, both ends included, and
// rounds each to the nearest pixel. n must be above 0, as t is divided by it.
Path Curve(int n, double (*fx)(double), double (*fy)(double))
{
    Path p;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        p.emplace_back(static_cast<int>(std::lround(fx(t))), static_cast<int>(std::lround(fy(t))));
    }
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    if (const std::string problem = UseTestDisplay(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    Program app;
    if (!app.Ok()) {
        std::fprintf(stderr, "%s\n", app.Problem().c_str());
        return 1;
    }
    app.Type("3");
    // A spiral of three turns about (200, 150): its radius grows with t to 110, so it ends at
    // (310, 150).
    app.Drag(Curve(
        120, [](double t) { return 200 + 110 * t * std::cos(6 * M_PI * t); },
        [](double t) { return 150 + 110 * t * std::sin(6 * M_PI * t); }));
    // Two full waves, 30 px either side of row 330, from x = 40 to 360.
    app.Drag(Curve(
        90, [](double t) { return 40 + 320 * t; }, [](double t) { return 330 + 30 * std::sin(4 * M_PI * t); }));
    app.Drag({{60, 60}, {110, 40}, {90, 95}, {60, 60}});
    const Frame f = app.WaitFor("over 3000 ink pixels", [](const Frame& g) { return g.InkCount() > 3000; });
    // Escape follows even a failed save, but the exit is then not waited for.
    const bool saved = SavePng(f, argv[1]);
    app.Key(XK_Escape);
    if (app.Failed())
        return 1;
    if (!saved || app.WaitForExit() != 0) {
        std::fprintf(stderr, "could not save %s\n", argv[1]);
        return 1;
    }
    return 0;
}
