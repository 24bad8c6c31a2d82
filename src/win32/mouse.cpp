// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// How the cursor's history is lined up with what a drag has taken: no one
// entry says where the history stands. Windows stamps entries with its tick
// (10 to 16 ms), so several can share place and time (a tremor going back
// and forth within one tick), and wine enters most moves twice. The run of
// entries taken so far does: the history is lined up where its entries
// agree with that run's newest ones, over all that both hold.
#include "win32/mouse.h"

#include <algorithm>
#include <array>
#include <cstddef>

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

// The history up to the newest entry at (x, y), oldest first, in screen
// coordinates; empty where it has no entry there.
std::vector<CursorEntry> HistoryTo(const CursorHistory& history, int x, int y)
{
    CursorEntry asked;
    asked.x = x & 0xFFFF;
    asked.y = y & 0xFFFF;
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
// one where they share the most wins, and of equals the one that hands over
// less, as a move given twice draws a spike where a move left out cuts a
// corner.
std::size_t FirstNew(const std::vector<CursorEntry>& taken, const std::vector<CursorEntry>& history)
{
    const long m = static_cast<long>(taken.size());
    const long n = static_cast<long>(history.size());
    long best = -1;
    long bestShared = 0;
    for (long shift = n + m - 2; shift >= 0; --shift) {
        // Pairs (history[shift - i], taken[m - 1 - i]) for each i both hold.
        const long first = std::max(0L, shift - (n - 1));
        const long last = std::min(shift, m - 1);
        bool agree = true;
        for (long i = first; i <= last && agree; ++i)
            agree = SameEntry(history[static_cast<std::size_t>(shift - i)], taken[static_cast<std::size_t>(m - 1 - i)]);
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

void HandOver(Drag& drag, const CursorEntry& move, std::vector<CursorEntry>& moves)
{
    moves.push_back(move);
    drag.x = move.x;
    drag.y = move.y;
}

bool Echo(const Drag& drag, const CursorEntry& entry)
{
    return drag.echoes && std::any_of(drag.taken.begin(), drag.taken.end(),
                                      [&entry](const CursorEntry& t) { return SameEntry(t, entry); });
}

} // namespace

Button ForFreeglut(Button button, bool swapped)
{
    if (!swapped || button == Button::middle)
        return button;
    return button == Button::left ? Button::right : Button::left;
}

void Pressed(Drag& drag, const CursorEntry& press, const CursorHistory& history)
{
    drag.x = press.x;
    drag.y = press.y;
    drag.pressed = press.time;
    drag.taken = HistoryTo(history, press.x, press.y);
    // A press read late finds the cursor's later visits to its place in the
    // history too; one stamped later than the press is not where it was.
    const auto arrival = std::find_if(drag.taken.rbegin(), drag.taken.rend(), [&press](const CursorEntry& entry) {
        return SamePlace(entry, press.x, press.y) && !Later(entry.time, press.time);
    });
    drag.taken.erase(arrival.base(), drag.taken.end());
}

std::vector<CursorEntry> Moved(Drag& drag, const CursorEntry& now, const CursorHistory& history)
{
    std::vector<CursorEntry> moves;
    const std::vector<CursorEntry> entries = HistoryTo(history, now.x, now.y);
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
        const CursorEntry& entry = entries[i];
        const bool handed = !Echo(drag, entry) && !SamePlace(entry, drag.x, drag.y);
        Take(drag, entry);
        if (handed)
            HandOver(drag, entry, moves);
    }
    if (drag.taken.empty())
        drag.taken = entries;
    return moves;
}
