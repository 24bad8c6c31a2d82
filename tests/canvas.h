// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Test fixture: one real GLUT window on the test display, driven through the
// program's own handlers and read back pixel by pixel with glReadPixels.
#ifndef STROKVA_TESTS_CANVAS_H
#define STROKVA_TESTS_CANVAS_H

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "frame.h"

using Path = std::vector<std::pair<int, int>>;

// How far from the window a pointer's position gets in these tests. X reports
// positions as 16-bit numbers, and screens are narrower still. Farther out,
// llvmpipe (Mesa 25 and later) clips lines wrongly and slows down on dashed
// ones, so pictures are checked only up to here; the stroke store is checked
// out to the ends of int.
constexpr int kPointerReach = 30000;

// How a user expects the drawing to look: line width, dashes, and the window
// size the view is set for.
struct Style {
    int width = 1;
    bool dashed = false;
    int w = 400;
    int h = 400;
};

void PrintTo(const Style& s, std::ostream* os);

class CanvasTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
    void SetUp() override;

    // A press, one motion event per position, a release; with no position,
    // a click.
    static void Drag(const Path& path, int button = 0);
    static void Keys(const char* keys);
    // Resizes the real window, then calls the program's reshape.
    static void Resize(int w, int h);
    // Calls the display handler and reads back the whole window.
    static Frame Draw();
    // Display callbacks GLUT makes while its pending events are handled.
    static int RedisplaysAfterEvents();
    // What `strokes` must look like, drawn without ReDraw: each stroke of two
    // or more points its own line strip from a vertex array (glDrawArrays),
    // black on white, at `style`; read back like Draw. The GL state the
    // program set is restored afterwards.
    static Frame Reference(const std::vector<Path>& strokes, const Style& style);
};

#endif
