// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The Windows layer's mouse rules against a model of Windows, and of wine's
// re-entries at the buttons (win32_model.h): every move of a drag that Windows merged is handed to
// freeglut once and in order, whatever the tick, the monitor or the wrap of
// the clock; and the buttons for a left-handed user.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "win32/mouse.h"
#include "win32_model.h"

std::ostream& operator<<(std::ostream& out, const Place& place)
{
    return out << '(' << place.x << ',' << place.y << ')';
}

void PrintTo(const System& system, std::ostream* out)
{
    *out << system.name;
}

namespace {

// Input made step by step, as a hand makes it, placed on the screen from a
// window whose client area begins at `origin`.
class Hand {
public:
    explicit Hand(Place origin) : origin_(origin) {}

    Hand& Wait(double ms)
    {
        at_ += ms;
        return *this;
    }
    Hand& Move(int x, int y, double after = 1)
    {
        return Add(Input::move, x, y, after);
    }
    Hand& Press(int x, int y, double after = 1, double pressAfter = 0.5)
    {
        Move(x, y, after);
        return Add(Input::press, x, y, pressAfter);
    }
    Hand& Release(double after = 1)
    {
        const Input& last = inputs_.back();
        return Add(Input::release, last.x - origin_.x, last.y - origin_.y, after);
    }
    // The next inputs stamped by their sender (MOUSEINPUT.time).
    Hand& Stamped(std::uint32_t stamp)
    {
        stamp_ = stamp;
        return *this;
    }
    const std::vector<Input>& Inputs() const { return inputs_; }

private:
    Hand& Add(Input::Kind kind, int x, int y, double after)
    {
        at_ += after;
        Input input;
        input.kind = kind;
        input.at = at_;
        input.x = origin_.x + x;
        input.y = origin_.y + y;
        input.stamp = stamp_;
        stamp_.reset();
        inputs_.push_back(input);
        return *this;
    }

    Place origin_;
    double at_ = 0;
    std::optional<std::uint32_t> stamp_;
    std::vector<Input> inputs_;
};

std::function<double()> Taking(double ms)
{
    return [ms] { return ms; };
}

// Windows' ticks and wine, each with its client area on the primary monitor
// and on one left of and above it, and with the tick count wrapping in
// mid-drag or not.
const Place kOrigins[] = {{100, 100}, {-1700, -1000}};
constexpr std::uint32_t kStarts[] = {5000000, 0xFFFFFFFFU - 60};

class MouseRules : public ::testing::TestWithParam<System> {
protected:
    // Runs `check` for each origin and tick count at the start.
    template <typename Check>
    void Everywhere(Check check)
    {
        for (const Place& origin : kOrigins)
            for (const std::uint32_t start : kStarts) {
                System system = GetParam();
                system.start = start;
                SCOPED_TRACE(::testing::Message() << system.name << ", client area at " << origin
                                                  << ", tick count from " << start);
                check(system, origin);
            }
    }
};

// Where two strokes part: the first move that differs, with a few before
// and after it.
std::string Parting(const Stroke& handed, const Stroke& made)
{
    std::size_t at = 0;
    while (at < handed.size() && at < made.size() && handed[at] == made[at])
        ++at;
    const std::size_t from = at < 3 ? 0 : at - 3;
    const auto near = [from](const Stroke& stroke) {
        std::string text;
        for (std::size_t i = from; i < stroke.size() && i < from + 8; ++i)
            text += ::testing::PrintToString(stroke[i]) + ' ';
        return text;
    };
    return std::to_string(handed.size()) + " moves handed for " + std::to_string(made.size()) +
           ", the first that differs at " + std::to_string(at) + ":\n  handed from " + std::to_string(from) +
           ": " + near(handed) + "\n  made from   " + std::to_string(from) + ": " + near(made);
}

// Drags handed as `made`, each move once and in order.
void ExpectDrags(const std::vector<Stroke>& handed, const std::vector<Stroke>& made)
{
    ASSERT_EQ(handed.size(), made.size()) << "drags";
    int differ = 0;
    for (std::size_t i = 0; i < made.size(); ++i)
        if (handed[i] != made[i]) {
            ++differ;
            ADD_FAILURE() << "drag " << i << ": " << Parting(handed[i], made[i]);
        }
    EXPECT_EQ(differ, 0) << "of " << made.size() << " drags differ";
}

// The checks above, their failures traced to the test's own line.
#define EXPECT_DRAGS(handed, made)              \
    do {                                        \
        SCOPED_TRACE("the drags checked here"); \
        ExpectDrags((handed), (made));          \
    } while (false)
#define EXPECT_EVERY_MOVE(inputs, outcome) EXPECT_DRAGS((outcome).handed, Drags(inputs))

TEST_P(MouseRules, ATremorAt1000HzKeepsEveryMoveOnceInOrder)
{
    Everywhere([](const System& system, Place origin) {
        Hand hand(origin);
        hand.Press(18, 10);
        // Drifting right with a 1-pixel tremor: 20,19,20,19,21,20,21,20,22...
        for (int k = 0; k < 45; ++k)
            hand.Move(20 + k / 4 - k % 2, 10);
        hand.Release();
        const Outcome outcome = RunLayer(hand.Inputs(), system, Taking(30));
        EXPECT_EVERY_MOVE(hand.Inputs(), outcome);
    });
}

TEST_P(MouseRules, ATremorBackToThePressWithinItsTickKeepsTheMovesBetween)
{
    Everywhere([](const System& system, Place origin) {
        // The history holds nothing before the press's arrival (as after
        // sign-in, or where 63 moves followed it before the press was
        // read), and the cursor comes back to the press's place within the
        // tick: the drag's one taken entry agrees with both visits, and the
        // arrival is the first.
        Hand hand(origin);
        hand.Press(50, 50);
        hand.Move(51, 50, 0.2).Move(52, 51, 0.2).Move(51, 50, 0.2).Move(50, 50, 0.2).Move(49, 49, 0.2);
        hand.Move(60, 60, 20).Release();
        EXPECT_EVERY_MOVE(hand.Inputs(), RunLayer(hand.Inputs(), system, Taking(20)));
    });
}

TEST_P(MouseRules, HatchingAt1000HzOverSlowRedrawsKeepsEveryDragWhole)
{
    Everywhere([](const System& system, Place origin) {
        Hand hand(origin);
        for (int drag = 0; drag < 50; ++drag) {
            const int y = 20 + 4 * drag;
            hand.Press(10, y);
            // To and fro over the same pixels, as a hand hatches.
            for (int pass = 0; pass < 3; ++pass)
                for (int step = 1; step <= 30; ++step)
                    hand.Move(pass % 2 == 0 ? 10 + step : 40 - step, y);
            hand.Release().Wait(100);
        }
        std::mt19937 random(7);
        std::uniform_real_distribution<double> slow(30, 50);
        const Outcome outcome = RunLayer(hand.Inputs(), system, [&] { return slow(random); });
        EXPECT_EVERY_MOVE(hand.Inputs(), outcome);
    });
}

TEST_P(MouseRules, AZigZagAt125HzWithJitterOverRedrawsKeepsEveryCorner)
{
    Everywhere([](const System& system, Place origin) {
        Hand hand(origin);
        hand.Press(20, 100);
        // A mouse's moves come 7 to 9 ms apart; each one a corner.
        for (int k = 1; k <= 50; ++k)
            hand.Move(20 + 5 * k, k % 2 == 0 ? 100 : 240, k % 2 == 0 ? 9 : 7);
        hand.Release();
        for (const double redraw : {12.0, 40.0, 150.0}) {
            SCOPED_TRACE(::testing::Message() << "redraws of " << redraw << " ms");
            EXPECT_EVERY_MOVE(hand.Inputs(), RunLayer(hand.Inputs(), system, Taking(redraw)));
        }
    });
}

TEST_P(MouseRules, DragsOverTheSamePlacesInQuickMovesKeepTheirEnds)
{
    Everywhere([](const System& system, Place origin) {
        // As a test sends them: beside the start, then to the start and the
        // end within one millisecond, released a while later, three times
        // over: each drag comes to the places of the one before, and keeps
        // its own ends.
        Hand hand(origin);
        for (int drag = 0; drag < 3; ++drag) {
            hand.Press(19, 40);
            hand.Move(20, 40, 0.1).Move(380, 40, 0.1).Release(30).Wait(300);
        }
        EXPECT_EVERY_MOVE(hand.Inputs(), RunLayer(hand.Inputs(), system, Taking(20)));
    });
}

TEST_P(MouseRules, APressJustAfterAReleaseStartsThereNotAtAnEarlierVisit)
{
    Everywhere([](const System& system, Place origin) {
        // Strokes from the same place, each pressed in the millisecond of
        // the release before, as a test sends them: wine stamps its entering
        // the cursor's place again at the release 1 ms late, later than the
        // press.
        Hand hand(origin);
        hand.Press(10, 100);
        for (int drag = 0; drag < 3; ++drag) {
            hand.Move(60, 100 + 10 * drag, 20).Move(110, 100 + 10 * drag, 20).Release(0.05);
            if (drag < 2)
                hand.Press(10, 100, 0.05, 0.1);
        }
        EXPECT_EVERY_MOVE(hand.Inputs(), RunLayer(hand.Inputs(), system, Taking(20)));
    });
}

// Strokva, busy drawing, reads a drag's last move only once the cursor has
// come back to its place in the next drag: the history is asked for that
// move's own entry, by its place and time, as Microsoft documents, not for
// the newest visit to the place, which would give this drag the next one's
// moves.
TEST_P(MouseRules, ADragsLastMoveReadAfterTheCursorCameBackThereKeepsToItsDrag)
{
    Everywhere([](const System& system, Place origin) {
        Hand hand(origin);
        hand.Press(10, 100).Move(40, 100, 4).Move(70, 100, 4).Release(4);
        hand.Press(70, 150, 4).Move(70, 120, 4).Move(70, 100, 4).Move(70, 80, 4).Release(4);
        EXPECT_EVERY_MOVE(hand.Inputs(), RunLayer(hand.Inputs(), system, Taking(36), 60));
    });
}

TEST_P(MouseRules, ALoopBackThroughThePressDuringALongRedrawKeepsEveryMove)
{
    Everywhere([](const System& system, Place origin) {
        Hand hand(origin);
        hand.Press(200, 200);
        // A circle at 125 Hz from the press and through it again at the
        // 20th move, all while a 300 ms redraw (10^6 points) goes on.
        constexpr double kPi = 3.14159265358979323846;
        for (int k = 1; k <= 35; ++k) {
            const double angle = 2 * kPi * k / 20;
            hand.Move(200 + static_cast<int>(std::lround(30 * std::sin(angle))),
                      200 + static_cast<int>(std::lround(30 - 30 * std::cos(angle))), 8);
        }
        hand.Release();
        const Outcome outcome = RunLayer(hand.Inputs(), system, Taking(300), 300);
        EXPECT_EVERY_MOVE(hand.Inputs(), outcome);
    });
}

TEST_P(MouseRules, APressReadLateStartsWhereTheCursorLastCameToIt)
{
    Everywhere([](const System& system, Place origin) {
        Hand hand(origin);
        // At P, at Q, at P again, pressed there; all in one tick, and read
        // only once the moves after it have come.
        hand.Move(50, 50).Move(51, 50).Press(50, 50);
        for (int k = 1; k <= 10; ++k)
            hand.Move(50 + k, 50 + k);
        hand.Release();
        const Outcome outcome = RunLayer(hand.Inputs(), system, Taking(20), 20);
        EXPECT_EVERY_MOVE(hand.Inputs(), outcome);
    });
}

TEST_P(MouseRules, ADragBackThroughAClicksPlaceAtOnceKeepsIt)
{
    Everywhere([](const System& system, Place origin) {
        // A click at P, then at once a drag from beside it back through P
        // (as the right button held and a left drag): wine entered P again
        // at the click's press and release, and the drag comes back there
        // within 2 ms of them.
        Hand hand(origin);
        hand.Move(60, 60).Wait(10).Press(60, 60).Release(0.1);
        hand.Move(59, 60, 0.1).Press(59, 60);
        hand.Move(60, 60, 0.1).Move(200, 60, 0.3).Release(0.3);
        EXPECT_EVERY_MOVE(hand.Inputs(), RunLayer(hand.Inputs(), system, Taking(1)));
    });
}

TEST_P(MouseRules, MovesStampedBySenderAreKeptWhateverTheirTimes)
{
    Everywhere([](const System& system, Place origin) {
        // A remote desktop's or a tablet driver's own clock, behind the
        // system's and going back within the drag.
        for (const double redraw : {1.0, 20.0}) {
            SCOPED_TRACE(::testing::Message() << "redraws of " << redraw << " ms");
            const std::uint32_t sender = system.start - 500;
            Hand hand(origin);
            hand.Stamped(sender).Press(30, 30);
            hand.Stamped(sender + 40).Move(40, 30, 8).Stamped(sender + 20).Move(50, 30, 8);
            hand.Stamped(sender + 30).Move(60, 30, 8).Release();
            EXPECT_EVERY_MOVE(hand.Inputs(), RunLayer(hand.Inputs(), system, Taking(redraw)));
        }
    });
}

TEST_P(MouseRules, MoreMergedMovesThanTheHistoryHoldsGiveTheNewestInOrder)
{
    Everywhere([](const System& system, Place origin) {
        Hand hand(origin);
        hand.Press(10, 300);
        for (int k = 1; k <= 300; ++k)
            hand.Move(10 + k, 300);
        hand.Release();
        // The press read at once, and read only once the history has lost
        // it: the drag then goes on from the entries stamped since, at
        // 70 ms those of the press's own tick among them where that is
        // 15.625 ms.
        for (const double busy : {0.0, 70.0, 100.0}) {
            SCOPED_TRACE(::testing::Message() << "the press read after " << busy << " ms");
            const Outcome outcome = RunLayer(hand.Inputs(), system, Taking(100), busy);
            // Some moves left the history before the program looked: a case
            // of what it says.
            ASSERT_EQ(outcome.shown.size(), 1U);
            ASSERT_LT(outcome.shown[0].size(), 300U);
            EXPECT_DRAGS(outcome.handed, outcome.shown);
        }
    });
}

std::string SystemName(const ::testing::TestParamInfo<System>& info)
{
    const char* const names[] = {"WindowsFineTick", "WindowsTimerTick", "Wine"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Systems, MouseRules,
                         ::testing::Values(System{"Windows with a 1 ms tick", 1, false, 0},
                                           System{"Windows with the 15.625 ms timer", 15.625, false, 0},
                                           System{"wine, moves from X", 1, true, 0}),
                         SystemName);

TEST(ButtonRules, FreeglutIsToldOfTheButtonItSwapsBack)
{
    struct Row {
        Button pressed;
        bool swapped;
        bool wine;
        Button told;
    };
    const Row rows[] = {
        {Button::left, false, false, Button::left},     {Button::right, false, false, Button::right},
        {Button::middle, false, false, Button::middle}, {Button::left, true, false, Button::right},
        {Button::right, true, false, Button::left},     {Button::middle, true, false, Button::middle},
        {Button::left, true, true, Button::left},       {Button::right, true, true, Button::right},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ForFreeglut(row.pressed, row.swapped, row.wine), row.told)
            << "button " << static_cast<int>(row.pressed) << (row.swapped ? ", swapped" : "")
            << (row.wine ? ", wine" : "");
}

} // namespace
