// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

#include "win32_model.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <set>

#include "win32/mouse.h"

namespace {

// An entry of the cursor's history, with when it came and which input's
// move it is, or its echo (-1: a re-entry).
struct Entry {
    double arrival = 0;
    CursorEntry point;
    int move = -1;
};

// An input as the program's queue holds it.
struct Event {
    double at = 0;
    Input::Kind kind = Input::move;
    CursorEntry point;
    bool held = false;
};

std::uint32_t Tick(const System& system, double at)
{
    return system.start + static_cast<std::uint32_t>(std::floor(std::floor(at / system.tick) * system.tick));
}

CursorEntry InHistory(int x, int y, std::uint32_t time)
{
    return {x & 0xFFFF, y & 0xFFFF, time};
}

// The input indices of each drag's moves, but those to where the pointer
// already is.
std::vector<std::vector<int>> DragMoves(const std::vector<Input>& inputs)
{
    std::vector<std::vector<int>> drags;
    bool held = false;
    Place last;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const Input& input = inputs[i];
        const Place place{input.x, input.y};
        if (input.kind == Input::press) {
            held = true;
            drags.emplace_back();
            last = place;
        } else if (input.kind == Input::release) {
            held = false;
        } else if (held && !(place == last)) {
            drags.back().push_back(static_cast<int>(i));
            last = place;
        }
    }
    return drags;
}

} // namespace

std::vector<Stroke> Drags(const std::vector<Input>& inputs)
{
    std::vector<Stroke> drags;
    for (const std::vector<int>& moves : DragMoves(inputs)) {
        drags.emplace_back();
        for (const int i : moves)
            drags.back().push_back({inputs[static_cast<std::size_t>(i)].x, inputs[static_cast<std::size_t>(i)].y});
    }
    return drags;
}

Outcome RunLayer(const std::vector<Input>& inputs, const System& system, const std::function<double()>& redraw,
                 double busy)
{
    std::vector<Entry> history;
    std::vector<Event> queue;
    std::mt19937 random(53);
    std::uniform_real_distribution<double> echoDelay(0.5, 1.5);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const Input& input = inputs[i];
        const std::uint32_t time = input.stamp ? *input.stamp : Tick(system, input.at);
        const CursorEntry point{input.x, input.y, time};
        queue.push_back({input.at, input.kind, point, false});
        if (input.kind == Input::move) {
            history.push_back({input.at, InHistory(input.x, input.y, time), static_cast<int>(i)});
            if (system.wine) {
                const double echo = input.at + echoDelay(random);
                history.push_back({echo, InHistory(input.x, input.y, time), static_cast<int>(i)});
                queue.push_back({echo, Input::move, point, false});
            }
        } else if (system.wine) {
            history.push_back({input.at, InHistory(input.x, input.y, time + 1), -1});
        }
    }
    const auto byArrival = [](const Entry& a, const Entry& b) { return a.arrival < b.arrival; };
    std::stable_sort(history.begin(), history.end(), byArrival);
    std::stable_sort(queue.begin(), queue.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
    bool held = false;
    for (Event& event : queue) {
        held = event.kind == Input::press || (held && event.kind != Input::release);
        event.held = held;
    }

    std::set<std::size_t> looked;
    double now = busy;
    // GetMouseMovePointsEx, at the time the program reads its queue.
    const CursorHistory lookup = [&](const CursorEntry& asked, CursorEntry* newestFirst, int room) {
        const auto arrived = static_cast<std::size_t>(
            std::upper_bound(history.begin(), history.end(), Entry{now, {}, -1}, byArrival) - history.begin());
        const std::size_t oldest = arrived > static_cast<std::size_t>(kCursorHistory) ? arrived - kCursorHistory : 0;
        for (std::size_t k = arrived; k-- > oldest;) {
            const CursorEntry& entry = history[k].point;
            if (entry.x != asked.x || entry.y != asked.y || (asked.time != 0 && entry.time != asked.time))
                continue;
            int given = 0;
            for (std::size_t j = k + 1; j-- > oldest && given < room;) {
                newestFirst[given++] = history[j].point;
                looked.insert(j);
            }
            return given;
        }
        return -1;
    };

    Outcome outcome;
    Drag drag;
    drag.echoes = system.wine;
    Stroke stroke;
    for (std::size_t next = 0; next < queue.size();) {
        now = std::max(now, queue[next].at);
        std::size_t end = next;
        while (end < queue.size() && queue[end].at <= now)
            ++end;
        bool redisplay = false;
        for (std::size_t k = next; k < end; ++k) {
            const Event& event = queue[k];
            if (event.kind == Input::press) {
                Pressed(drag, event.point, lookup);
                stroke.clear();
                redisplay = true;
            } else if (event.kind == Input::release) {
                outcome.handed.push_back(stroke);
                redisplay = true;
            } else if (event.held && !(k + 1 < end && queue[k + 1].kind == Input::move)) {
                // The last of the moves waiting one after another.
                for (const CursorEntry& move : Moved(drag, event.point, lookup))
                    stroke.push_back({move.x, move.y});
                redisplay = true;
            }
        }
        next = end;
        if (redisplay)
            now += redraw();
    }

    // Each move, where the program saw it, where it first saw it or its echo.
    std::vector<int> shown;
    for (const std::size_t k : looked)
        if (history[k].move >= 0 && std::find(shown.begin(), shown.end(), history[k].move) == shown.end())
            shown.push_back(history[k].move);
    for (const std::vector<int>& moves : DragMoves(inputs)) {
        outcome.shown.emplace_back();
        Stroke& stroke = outcome.shown.back();
        for (const int i : shown) {
            const Input& move = inputs[static_cast<std::size_t>(i)];
            // Where shown out of turn, a move can come to where the last is.
            if (std::find(moves.begin(), moves.end(), i) != moves.end() &&
                (stroke.empty() || !(stroke.back() == Place{move.x, move.y})))
                stroke.push_back({move.x, move.y});
        }
    }
    return outcome;
}
