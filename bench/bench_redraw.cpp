// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Redraw, motion and memory benchmarks of the real handlers in a real window:
// ReDraw beside the cheapest way this GL stack draws the same line strips,
// the cost of one motion event, and the bytes the store keeps per point.
#define GL_GLEXT_PROTOTYPES
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "config.h"
#include "display.h"
#include "keyboard.h"
#include "render.h"
#include "strokes.h"
#include "view.h"
#include "window.h"

namespace {

constexpr int kStrokeLength = 100; // points per stroke in the "strokes" shape

// A free-hand-like path: 3 px steps along rows that snake down the window.
point PathPoint(long i)
{
    const long col = i % 126;
    const long row = (i / 126) % 380;
    const long x = 10 + 3 * (row % 2 == 0 ? col : 125 - col);
    return {static_cast<int>(x), static_cast<int>(10 + row)};
}

// Fills the store through the handlers, as drags would: `points` points in
// strokes of kStrokeLength, or in one stroke when `single`.
void Fill(long count, bool single)
{
    Keyboard(kKeyClear, 0, 0);
    const long length = single ? count : kStrokeLength;
    for (long i = 0; i < count; ++i) {
        if (i % length == 0)
            MouseFunction(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
        const point p = PathPoint(i);
        Motion(p.x, p.y);
        if (i % length == length - 1 || i == count - 1)
            MouseFunction(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
    }
}

const char* ShapeName(bool single)
{
    return single ? "one stroke" : "strokes of 100";
}

void BM_ReDraw(benchmark::State& state)
{
    const bool single = state.range(1) != 0;
    Fill(state.range(0), single);
    for (auto _ : state) {
        ReDraw();
        glFinish();
    }
    state.SetLabel(ShapeName(single));
    state.counters["points"] = static_cast<double>(state.range(0));
}

// The same strips from one buffer object, one colour, one call.
void BM_Baseline(benchmark::State& state)
{
    const bool single = state.range(1) != 0;
    Fill(state.range(0), single);
    std::vector<GLfloat> xy;
    std::vector<GLint> first;
    std::vector<GLsizei> count;
    for (const stroke& s : lines) {
        first.push_back(static_cast<GLint>(xy.size() / 2));
        count.push_back(static_cast<GLsizei>(s.size()));
        for (const point& p : s) {
            xy.push_back(static_cast<GLfloat>(p.x));
            xy.push_back(static_cast<GLfloat>(p.y));
        }
    }
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(xy.size() * sizeof(GLfloat)), xy.data(), GL_STATIC_DRAW);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, nullptr);
    glColor3f(0.0F, 0.0F, 0.0F);
    for (auto _ : state) {
        glClearColor(1.0F, 1.0F, 1.0F, 0.0F);
        glClear(GL_COLOR_BUFFER_BIT);
        glMultiDrawArrays(GL_LINE_STRIP, first.data(), count.data(), static_cast<GLsizei>(first.size()));
        glFinish();
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &buffer);
    state.SetLabel(ShapeName(single));
    state.counters["points"] = static_cast<double>(state.range(0));
}

// One motion event of a drag: the append and the redisplay request, no redraw.
void BM_Motion(benchmark::State& state)
{
    Keyboard(kKeyClear, 0, 0);
    MouseFunction(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    long i = 0;
    for (auto _ : state) {
        const point p = PathPoint(i++);
        Motion(p.x, p.y);
    }
    MouseFunction(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
    Keyboard(kKeyClear, 0, 0);
}

long ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Bytes the store holds per point, from the containers' capacities; and the
// whole process's growth per point once the drawing has been drawn.
void BM_Memory(benchmark::State& state)
{
    const bool single = state.range(1) != 0;
    const long n = state.range(0);
    Keyboard(kKeyClear, 0, 0);
    ReDraw();
    glFinish();
    const long before = ResidentBytes();
    double store = 0;
    for (auto _ : state) {
        Fill(n, single);
        std::size_t bytes = lines.capacity() * sizeof(stroke);
        for (const stroke& s : lines)
            bytes += s.capacity() * sizeof(point);
        store = static_cast<double>(bytes) / static_cast<double>(n);
    }
    ReDraw();
    glFinish();
    state.SetLabel(ShapeName(single));
    state.counters["points"] = static_cast<double>(n);
    state.counters["store_bytes_per_point"] = store;
    state.counters["process_bytes_per_point"] = static_cast<double>(ResidentBytes() - before) / static_cast<double>(n);
    Keyboard(kKeyClear, 0, 0);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (long single : {0, 1})
        for (long n : {1000L, 10000L, 100000L, 1000000L})
            b->Args({n, single});
}

BENCHMARK(BM_ReDraw)->Apply(Sizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline)->Apply(Sizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Motion)->Iterations(1000000);
BENCHMARK(BM_Memory)->Apply(Sizes)->Iterations(1)->Unit(benchmark::kMillisecond);

// Prints ReDraw / baseline for every size and shape once both have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string name = r.benchmark_name();
            const bool timed = name.rfind("BM_Baseline/", 0) == 0 || name.rfind("BM_ReDraw/", 0) == 0;
            const bool spread = r.aggregate_name == "stddev" || r.aggregate_name == "cv";
            if (!timed || spread)
                continue;
            times_[name] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [name, time] : times_) {
            if (name.rfind("BM_ReDraw/", 0) != 0)
                continue;
            const auto base = times_.find("BM_Baseline/" + name.substr(10));
            if (base != times_.end())
                std::printf("ratio ReDraw/baseline %-28s %.3f\n", name.substr(10).c_str(), time / base->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (const std::string problem = UseTestDisplay(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    int glutArgc = 1;
    char name[] = "strokva-bench";
    char* glutArgv[] = {name, nullptr};
    OpenWindow(&glutArgc, glutArgv);
    glutDisplayFunc(ReDraw);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
