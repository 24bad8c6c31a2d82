// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Every stroke of two or more points shows whatever strokes come before and
// after it: clicks, one-point flicks, short and long strokes in every order.
#include <sstream>
#include <string>

#include "canvas.h"

namespace {

// The stroke a drag of `n` motions leaves in band `slot`: a zig-zag whose
// corners alternate between the band's top and bottom. Bands do not overlap,
// so each stroke keeps the pixels it has when drawn alone.
Path Zigzag(int slot, int n)
{
    Path p;
    const int top = 15 + 95 * slot;
    for (int k = 0; k < n; ++k)
        p.emplace_back(30 + 80 * k, top + (k % 2 == 0 ? 10 : 70));
    return p;
}

class NeighboursTest : public CanvasTest, public ::testing::WithParamInterface<Style> {};

TEST_P(NeighboursTest, EveryLongEnoughStrokeShowsWhateverItsNeighbours)
{
    const Style style = GetParam();
    Keys(std::to_string(style.width).c_str());
    if (style.dashed)
        Keys("s");
    constexpr int kSizes[] = {0, 1, 2, 3, 5};
    constexpr int kChoices = static_cast<int>(std::size(kSizes));
    for (int length = 1, count = kChoices; length <= 4; ++length, count *= kChoices) {
        for (int code = 0; code < count; ++code) {
            Keys("c");
            std::vector<Path> strokes;
            std::ostringstream sizes;
            for (int slot = 0, rest = code; slot < length; ++slot, rest /= kChoices) {
                strokes.push_back(Zigzag(slot, kSizes[rest % kChoices]));
                Drag(strokes.back());
                sizes << strokes.back().size() << " ";
            }
            ASSERT_EQ(InkDifference(Draw(), Reference(strokes, style)), "") << "strokes of " << sizes.str() << "points";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, NeighboursTest,
                         ::testing::Values(Style{1, false, 400, 400}, Style{5, true, 400, 400}),
                         [](const auto& info) { return info.param.dashed ? "Dashed5" : "Solid1"; });

} // namespace
