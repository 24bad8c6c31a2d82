// Test fixture: one real GLUT window on the test display, driven through the
// program's own handlers and read back pixel by pixel with glReadPixels.
#ifndef STROKVA_TESTS_CANVAS_H
#define STROKVA_TESTS_CANVAS_H

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

// What the window shows, rows top-down so that (x, y) are window coordinates.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    bool Ink(int x, int y) const;
    bool Canvas(int x, int y) const;
    int InkCount() const;
    std::vector<int> InkColumnsInRow(int y) const;
    std::vector<int> InkRowsInColumn(int x) const;
    bool operator==(const Frame& other) const;
};

// Keeps a failed frame comparison short: size and amount of ink, not every byte.
void PrintTo(const Frame& f, std::ostream* os);

// The consecutive integers from `first` up to, not including, `end`.
std::vector<int> Span(int first, int end);

// Ink of a vertical 1 px stroke at window x: Mesa lights column x - 1, the one
// pixel of tolerance this platform needs; returns that column's ink rows.
std::vector<int> VerticalInk(const Frame& f, int x);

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
