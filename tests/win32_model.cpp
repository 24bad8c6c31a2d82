// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

#include "win32_model.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "win32/mouse.h"

namespace {

// An entry of the cursor's history, with when it came and which input's
// move it is (-1: a re-entry).
struct Entry {
    double arrival = 0;
    CursorEntry point;
    int move = -1;
    bool looked = false; // given by a look at the history
};

// An input as the program's queue holds it.
struct Event {
    double at = 0;
    Input::Kind kind = Input::move;
    CursorEntry point;
};

// Rounds down to the last whole tick, then to whole ms: with a tick of 15.625, an input at 40 ms
// falls in tick 2, at 31.25, and is stamped start + 31. The sum is unsigned, so a start near the
// top of the range wraps to small values.
std::uint32_t Tick(const System& system, double at)
{
    return system.start + static_cast<std::uint32_t>(std::floor(std::floor(at / system.tick) * system.tick));
}

// The mask makes negative places large: x = -5 is kept as 65531. Queued events keep the signed
// place, so a lookup must ask with masked values to match.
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
    // Set at the press and at each kept move, so a move is compared with the drag's previous
    // place. A drag without such moves still gets its own, empty, list.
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
    // Both are filled for the whole run beforehand, in input order; the lookup's binary search by
    // arrival relies on that order.
    std::vector<Entry> history;
    std::vector<Event> queue;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const Input& input = inputs[i];
        const std::uint32_t time = input.stamp ? *input.stamp : Tick(system, input.at);
        queue.push_back({input.at, input.kind, {input.x, input.y, time}});
        if (input.kind == Input::move)
            history.push_back({input.at, InHistory(input.x, input.y, time), static_cast<int>(i)});
        else if (system.wine)
            history.push_back({input.at, InHistory(input.x, input.y, time + 1), -1});
    }
    const auto byArrival = [](const Entry& a, const Entry& b) { return a.arrival < b.arrival; };

    // The lookup captures this by reference, so each look sees the history as it stands at the
    // current read.
    double now = busy;
    // GetMouseMovePointsEx, at the time the program reads its queue.
    const CursorHistory lookup = [&](const CursorEntry& asked, CursorEntry* newestFirst, int room) {
        // Entries arriving exactly at now count as arrived. With 100 arrived and a history of 64,
        // oldest is 36 and only entries 36 to 99 can be found.
        const auto arrived = static_cast<std::size_t>(
            std::upper_bound(history.begin(), history.end(), Entry{now, {}, -1}, byArrival) - history.begin());
        const std::size_t oldest = arrived > static_cast<std::size_t>(kCursorHistory) ? arrived - kCursorHistory : 0;
        for (std::size_t k = arrived; k-- > oldest;) {
            const CursorEntry& entry = history[k].point;
            if (entry.x != asked.x || entry.y != asked.y || (asked.time != 0 && entry.time != asked.time))
                continue;
            int given = 0;
            // Starts with the match itself and goes back until the room or the kept history runs
            // out.
            for (std::size_t j = k + 1; j-- > oldest && given < room;) {
                newestFirst[given++] = history[j].point;
                history[j].looked = true;
            }
            return given;
        }
        return -1;
    };

    Outcome outcome;
    Drag drag;
    Stroke stroke;
    bool held = false;
    std::size_t next = 0;
    while (next < queue.size()) {
        // An idle program jumps ahead to the next event, so each batch holds at least one. Busy
        // until 30 with events at 0, 10 and 40, it reads the first two together; a redraw of 20 ms
        // then brings now to 50, and the third waits until then.
        now = std::max(now, queue[next].at);
        std::vector<Event> batch;
        for (; next < queue.size() && queue[next].at <= now; ++next)
            batch.push_back(queue[next]);
        bool redisplay = false;
        for (std::size_t k = 0; k < batch.size(); ++k) {
            const Event& event = batch[k];
            held = event.kind == Input::press || (held && event.kind != Input::release);
            if (event.kind == Input::press) {
                Pressed(drag, event.point, lookup);
                stroke.clear();
                redisplay = true;
            } else if (event.kind == Input::release) {
                outcome.handed.push_back(stroke);
                // Of move, move, release in one batch, only the second move calls Moved; the first
                // can reach the stroke only through the history. Moves in different batches are
                // never merged.
                redisplay = true;
            } else if (held && !(k + 1 < batch.size() && batch[k + 1].kind == Input::move)) {
                // The last of the moves waiting one after another.
                for (const CursorEntry& move : Moved(drag, event.point, lookup))
                    stroke.push_back({move.x, move.y});
                redisplay = true;
            }
        }
        // One redraw serves the whole batch, and the time it takes decides how many inputs pile up
        // for the next.
        if (redisplay)
            now += redraw();
    }

    // Each move that the program saw, in the history's order.
    std::vector<int> shown;
    // Re-entries have no input index and are left out, even when a look returned them.
    for (const Entry& entry : history)
        if (entry.looked && entry.move >= 0)
            shown.push_back(entry.move);
    for (const std::vector<int>& moves : DragMoves(inputs)) {
        outcome.shown.emplace_back();
        Stroke& stroke = outcome.shown.back();
        for (const int i : shown) {
            const Input& move = inputs[static_cast<std::size_t>(i)];
            if (std::find(moves.begin(), moves.end(), i) != moves.end())
                stroke.push_back({move.x, move.y});
        }
    }
    return outcome;
}
