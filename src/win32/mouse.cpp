// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// How the cursor's history is lined up with what a drag has taken: no one
// entry says where the history stands. Windows stamps entries with its tick
// (10 to 16 ms), so several can share place and time (a tremor going back
// and forth within one tick). The run of entries taken so far does: the
// history is lined up where its entries agree with that run's newest ones,
// over all that both hold.
#include "win32/mouse.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

namespace {

bool SamePlace(const CursorEntry& a, int x, int y)
{
    return a.x == x && a.y == y;
}

bool SameEntry(const CursorEntry& a, const CursorEntry& b)
{
    return a.x == b.x && a.y == b.y && a.time == b.time;
}

// Whether `time` came after `than`, across the wrap.
bool Later(std::uint32_t time, std::uint32_t than)
{
    return static_cast<std::int32_t>(time - than) > 0;
}

// A 16-bit display coordinate as a screen one: left of or above the primary
// monitor, places come back as 32768 to 65535.
int FromDisplay(int coordinate)
{
    const int low = coordinate & 0xFFFF;
    return low > 0x7FFF ? low - 0x10000 : low;
}

// The history up to the newest entry at `at`'s place, and its time unless
// that is 0, oldest first, in screen coordinates; empty where it has no such
// entry.
std::vector<CursorEntry> HistoryTo(const CursorHistory& history, const CursorEntry& at)
{
    CursorEntry asked;
    asked.x = at.x & 0xFFFF;
    asked.y = at.y & 0xFFFF;
    asked.time = at.time;
    std::array<CursorEntry, kCursorHistory> got{};
    const int kept = std::min(history(asked, got.data(), kCursorHistory), kCursorHistory);
    std::vector<CursorEntry> entries;
    for (int i = kept - 1; i >= 0; --i) {
        const CursorEntry& entry = got[static_cast<std::size_t>(i)];
        entries.push_back({FromDisplay(entry.x), FromDisplay(entry.y), entry.time});
    }
    return entries;
}

// Where `history` goes on from `taken`: the index of its first entry that
// `taken` does not hold. Each way of laying the two side by side (`shift`:
// where `taken`'s newest entry falls in `history`, from before its first to
// past its last) is tried; of those where every entry both hold agrees, the
// one where they share the most wins. Equals come only where the history
// repeats what was taken, entry for entry (a tremor back to a place within
// one tick, when the drag has taken only the press's arrival): of those the
// one that hands over more, as the moves then given again retrace lines
// already drawn, where the other choice drops the moves in between.
std::size_t FirstNew(const std::vector<CursorEntry>& taken, const std::vector<CursorEntry>& history)
{
    const long m = static_cast<long>(taken.size());
    const long n = static_cast<long>(history.size());
    long best = -1;
    long bestShared = 0;
    for (long shift = 0; shift <= n + m - 2; ++shift) {
        // Pairs (history[shift - i], taken[m - 1 - i]) for each i both hold.
        const long first = std::max(0L, shift - (n - 1));
        const long last = std::min(shift, m - 1);
        bool agree = true;
        for (long i = first; i <= last && agree; ++i)
            agree = SameEntry(history[static_cast<std::size_t>(shift - i)],
                              taken[static_cast<std::size_t>(m - 1 - i)]);
        const long shared = last - first + 1;
        if (agree && shared > bestShared) {
            best = shift;
            bestShared = shared;
        }
    }
    return static_cast<std::size_t>(std::min(best + 1, n));
}

void Take(Drag& drag, const CursorEntry& entry)
{
    if (drag.taken.size() == static_cast<std::size_t>(kCursorHistory))
        drag.taken.erase(drag.taken.begin());
    drag.taken.push_back(entry);
}

// Whether `entries[i]` is a move: an entry at the place of the one before
// it is none (the resting cursor's place entered again, as wine does at a
// button's press or release, stamped 1 ms late).
bool IsMove(const std::vector<CursorEntry>& entries, std::size_t i)
{
    return i == 0 || !SamePlace(entries[i], entries[i - 1].x, entries[i - 1].y);
}

void HandOver(Drag& drag, const CursorEntry& move, std::vector<CursorEntry>& moves)
{
    moves.push_back(move);
    drag.x = move.x;
    drag.y = move.y;
}

} // namespace

Button ForFreeglut(Button button, bool swapped, bool wine)
{
    if (!swapped || wine || button == Button::middle)
        return button;
    return button == Button::left ? Button::right : Button::left;
}

void Pressed(Drag& drag, const CursorEntry& press, const CursorHistory& history)
{
    drag.x = press.x;
    drag.y = press.y;
    drag.pressed = press.time;
    // The cursor came to the press's place before the press, at a time of
    // its own: the newest visit to that place, whenever it was.
    std::vector<CursorEntry> entries = HistoryTo(history, {press.x, press.y, 0});
    // A press read late finds the cursor's later visits to its place in the
    // history too: the cursor came there before the first move stamped
    // later than the press, or where none is, at the newest visit no later.
    // wine's entry at a release is stamped 1 ms late, and a press can follow
    // within that millisecond.
    const auto atPress = [&press](const CursorEntry& entry) {
        return SamePlace(entry, press.x, press.y) && !Later(entry.time, press.time);
    };
    std::size_t first = 0;
    while (first < entries.size() && (!Later(entries[first].time, press.time) || !IsMove(entries, first)))
        ++first;
    const auto after = entries.begin() + static_cast<std::ptrdiff_t>(first);
    auto arrival = std::find_if(std::make_reverse_iterator(after), entries.rend(), atPress);
    if (arrival == entries.rend())
        arrival = std::find_if(entries.rbegin(), entries.rend(), atPress);
    entries.erase(arrival.base(), entries.end());
    drag.taken.assign(entries.begin(), entries.end());
}

std::vector<CursorEntry> Moved(Drag& drag, const CursorEntry& now, const CursorHistory& history)
{
    std::vector<CursorEntry> moves;
    // The move's own entry, by its place and time, as Microsoft documents:
    // the cursor may have come back to that place since.
    const std::vector<CursorEntry> entries = HistoryTo(history, now);
    if (entries.empty()) {
        if (!SamePlace(now, drag.x, drag.y))
            HandOver(drag, now, moves);
        return moves;
    }
    std::size_t first = entries.size();
    if (drag.taken.empty()) {
        // The press's entry was not in the history, or has left it (more
        // moves since the press than it holds): by their times, the
        // entries since the press.
        while (first > 0 && !Later(drag.pressed, entries[first - 1].time))
            --first;
    } else {
        first = FirstNew(drag.taken, entries);
    }
    for (std::size_t i = first; i < entries.size(); ++i) {
        // An entry at the place last handed over is no move: the resting
        // cursor's place entered again at a button's press, say.
        const CursorEntry& entry = entries[i];
        Take(drag, entry);
        if (!SamePlace(entry, drag.x, drag.y))
            HandOver(drag, entry, moves);
    }
    if (drag.taken.empty())
        drag.taken.assign(entries.begin(), entries.end());
    return moves;
}
