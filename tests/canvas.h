// Test fixture: one real GLUT window on the test display, driven through the
// program's own handlers and read back pixel by pixel with glReadPixels.
#ifndef STROKVA_TESTS_CANVAS_H
#define STROKVA_TESTS_CANVAS_H

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "frame.h"

using Path = std::vector<std::pair<int, int>>;

class CanvasTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
    void SetUp() override;

    // A press, one motion event per position, a release.
    static void Drag(const Path& path, int button = 0);
    static void Keys(const char* keys);
    // Resizes the real window, then calls the program's reshape.
    static void Resize(int w, int h);
    // Calls the display handler and reads back the whole window.
    static Frame Draw();
    // Display callbacks GLUT makes while its pending events are handled.
    static int RedisplaysAfterEvents();
};

#endif
