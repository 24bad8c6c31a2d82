// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// A million random events of every kind go to the real handlers and to a
// small reference model of the drawing; the two must agree after every event.
#include <GL/glut.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <random>
#include <sstream>
#include <string>

#include "canvas.h"
#include "keyboard.h"
#include "render.h"
#include "strokes.h"
#include "view.h"

namespace {

// The drawing as a user understands it. A drag appends a stroke at its press;
// motion while the left button is down extends the newest stroke, or starts
// one when `c` has cleared the drawing in mid-drag; `a` is one past the
// finished strokes.
struct Model {
    std::vector<Path> strokes;
    bool drawing = false;
    bool extending = false; // the newest stroke belongs to the drag in progress
    Style style;

    int Current() const
    {
        return static_cast<int>(strokes.size()) - (extending ? 1 : 0);
    }
    void Mouse(int button, int state)
    {
        if (button != GLUT_LEFT_BUTTON)
            return;
        if (state == GLUT_DOWN) {
            strokes.emplace_back();
            drawing = extending = true;
        } else {
            drawing = extending = false;
        }
    }
    void Move(int x, int y)
    {
        if (!drawing)
            return;
        if (!extending)
            strokes.emplace_back();
        extending = true;
        strokes.back().emplace_back(x, y);
    }
    void Key(unsigned char k)
    {
        if (k >= '1' && k <= '9') {
            style.width = k - '0';
        } else if (k == 'c') {
            strokes.clear();
            extending = false;
        } else if (k == 's') {
            style.dashed = !style.dashed;
        }
    }
};

enum class Kind { Mouse, Motion, Key, Reshape, Redraw };

struct Event {
    Kind kind;
    int p;
    int q;
};

std::string Describe(const Event& e)
{
    std::ostringstream s;
    switch (e.kind) {
    case Kind::Mouse:
        s << "MouseFunction(" << e.p << ", " << e.q << ", 0, 0)";
        break;
    case Kind::Motion:
        s << "Motion(" << e.p << ", " << e.q << ")";
        break;
    case Kind::Key:
        s << "Keyboard(" << e.p << ", 0, 0)";
        break;
    case Kind::Reshape:
        s << "reshape(" << e.p << ", " << e.q << ")";
        break;
    case Kind::Redraw:
        s << "ReDraw()";
        break;
    }
    return s.str();
}

// Where positions come from: the window and a screen's width around it, as a
// pointer gives them, or also the ends of int. The second is for the stroke
// store alone: how GL draws lines to such far positions is the GL stack's
// affair, and Mesa 25 and later spend time in proportion to a dashed line's
// length, clipped part included.
enum class Reach { Screen, Int };

const char* Name(Reach r)
{
    return r == Reach::Int ? "Int" : "Screen";
}

class EventSource {
public:
    EventSource(std::uint32_t seed, Reach reach) : rng_(seed), reach_(reach) {}

    Event Next()
    {
        const int roll = Uniform(0, 99);
        if (roll < 30)
            return {Kind::Mouse, Uniform(0, 2), Uniform(0, 1)};
        if (roll < 80)
            return Move();
        if (roll < 97) {
            int key = Uniform(0, 254);
            return {Kind::Key, key >= 27 ? key + 1 : key, 0}; // never Escape
        }
        if (roll < 99 || reach_ == Reach::Int)
            return {Kind::Reshape, Extent(), Extent()};
        return {Kind::Redraw, 0, 0};
    }

private:
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // As a hand moves a mouse: mostly a few pixels on from the last position,
    // now and then a jump anywhere in reach.
    Event Move()
    {
        if (Uniform(0, 49) == 0) {
            x_ = Coordinate();
            y_ = Coordinate();
        } else {
            x_ = Step(x_);
            y_ = Step(y_);
        }
        return {Kind::Motion, x_, y_};
    }
    int Step(int c)
    {
        const long long next = static_cast<long long>(c) + Uniform(-8, 8);
        return static_cast<int>(std::clamp<long long>(next, INT_MIN, INT_MAX));
    }
    // Mostly inside the window, often beyond it, and with the reach of int
    // now and then at its ends.
    int Coordinate()
    {
        const int roll = Uniform(0, 9);
        if (roll < 6)
            return Uniform(0, 399);
        if (roll < 9 || reach_ == Reach::Screen)
            return Uniform(-1000, 1400);
        return Uniform(0, 1) == 0 ? Uniform(INT_MIN, INT_MIN + 2) : Uniform(INT_MAX - 2, INT_MAX);
    }
    int Extent() { return Uniform(0, 3) == 0 ? Uniform(0, 1) : Uniform(1, 1200); }

    std::mt19937 rng_;
    Reach reach_;
    int x_ = 200;
    int y_ = 200;
};

void Apply(const Event& e, Model& m)
{
    switch (e.kind) {
    case Kind::Mouse:
        MouseFunction(e.p, e.q, 0, 0);
        m.Mouse(e.p, e.q);
        break;
    case Kind::Motion:
        Motion(e.p, e.q);
        m.Move(e.p, e.q);
        break;
    case Kind::Key:
        Keyboard(static_cast<unsigned char>(e.p), 0, 0);
        m.Key(static_cast<unsigned char>(e.p));
        break;
    case Kind::Reshape:
        reshape(e.p, e.q);
        m.style.w = e.p;
        m.style.h = e.q;
        break;
    case Kind::Redraw:
        ReDraw();
        break;
    }
}

// What one event can change: compared after every event.
std::string Diverges(const Model& m)
{
    if (pushed != m.drawing)
        return "pushed";
    if (a != m.Current())
        return "a";
    if (lines.size() != m.strokes.size())
        return "number of strokes";
    if (!lines.empty()) {
        const stroke& s = lines.back();
        const auto& t = m.strokes.back();
        if (s.size() != t.size() || (!s.empty() && (s.back().x != t.back().first || s.back().y != t.back().second)))
            return "newest stroke";
    }
    if (szaggatott != m.style.dashed)
        return "szaggatott";
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    if (width != static_cast<GLfloat>(m.style.width))
        return "line width";
    if ((glIsEnabled(GL_LINE_STIPPLE) == GL_TRUE) != m.style.dashed)
        return "stipple enabled";
    if (wW != m.style.w || wH != m.style.h)
        return "wW, wH";
    return "";
}

// Everything, compared now and then.
bool SameDrawing(const Model& m)
{
    if (lines.size() != m.strokes.size())
        return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() != m.strokes[i].size())
            return false;
        for (std::size_t j = 0; j < lines[i].size(); ++j)
            if (lines[i][j].x != m.strokes[i][j].first || lines[i][j].y != m.strokes[i][j].second)
                return false;
    }
    GLint pattern = 0;
    glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
    return !m.style.dashed || pattern == kRequiredDashes;
}

// Events between two comparisons of the whole store, and between two of the
// picture with the reference drawing.
constexpr long kStoreEvery = 500;
constexpr long kPictureEvery = 1000;

// Where a dashed line is clipped at the view's edge, GL leaves the phase of
// the pattern on the visible part to the implementation, and Mesa's
// immediate mode and vertex arrays differ there. So a dashed picture is
// compared only while every stored position lies inside the view.
bool Comparable(const Model& m)
{
    if (!m.style.dashed)
        return true;
    for (const Path& s : m.strokes)
        for (const auto& [x, y] : s)
            if (x < 0 || y < 0 || x > m.style.w || y > m.style.h)
                return false;
    return true;
}

// Redraws; when `compare`, and where the reference can match, compares the
// picture with the reference drawing and returns how they differ.
std::string Redraw(const Model& m, bool compare)
{
    if (!compare || !Comparable(m)) {
        ReDraw();
        return "";
    }
    const std::string pixels = InkDifference(CanvasTest::Draw(), CanvasTest::Reference(m.strokes, m.style));
    return pixels.empty() ? "" : "the picture (" + pixels + ")";
}

// Runs `count` events from `seed`; on the first divergence returns the seed,
// the length of the shortest prefix that shows it and that prefix's tail. A
// drawing that reaches the ends of int is not drawn.
std::string Check(std::uint32_t seed, Reach reach, long count)
{
    Model m;
    EventSource source(seed, reach);
    std::deque<Event> tail;
    for (long i = 1; i <= count; ++i) {
        const Event e = source.Next();
        tail.push_back(e);
        if (tail.size() > 40)
            tail.pop_front();
        Apply(e, m);
        std::string what = Diverges(m);
        if (what.empty() && i % kStoreEvery == 0) {
            if (!SameDrawing(m))
                what = "stored drawing";
            else if (reach == Reach::Screen)
                what = Redraw(m, i % kPictureEvery == 0);
        }
        if (!what.empty()) {
            std::ostringstream s;
            s << what << " differs after event " << i << " of seed " << seed << "; replay Check(" << seed << ", "
              << "Reach::" << Name(reach) << ", " << i << "). Its last events:\n";
            for (const Event& t : tail)
                s << "  " << Describe(t) << ";\n";
            return s.str();
        }
    }
    return "";
}

struct Run {
    std::uint32_t seed;
    Reach reach;
};

void PrintTo(const Run& r, std::ostream* os)
{
    *os << Name(r.reach) << " seed " << r.seed;
}

class ModelTest : public CanvasTest, public ::testing::WithParamInterface<Run> {};

TEST_P(ModelTest, HandlersAgreeWithTheModelForAQuarterMillionEvents)
{
    const std::string divergence = Check(GetParam().seed, GetParam().reach, 250000);
    EXPECT_TRUE(divergence.empty()) << divergence;
}

// Positions around the window with the picture compared, and positions at the
// ends of int with the store alone.
INSTANTIATE_TEST_SUITE_P(Seeds, ModelTest,
                         ::testing::Values(Run{1, Reach::Screen}, Run{2, Reach::Screen}, Run{3, Reach::Screen},
                                           Run{20261215, Reach::Screen}, Run{4, Reach::Int}, Run{5, Reach::Int}),
                         [](const auto& info) { return Name(info.param.reach) + std::to_string(info.param.seed); });

} // namespace
