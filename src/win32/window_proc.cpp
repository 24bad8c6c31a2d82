// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Keys, buttons and pointer moves on Windows, as Strokva meets them on X11.
// freeglut offers no hook for these, so Strokva subclasses GLUT's window and
// hands freeglut's window procedure each message as it should read it:
// - A key typed with Ctrl, Alt or the Windows key held gives no character
//   (freeglut passes WM_SYSCHAR on, and Ctrl+[ as Escape). AltGr, which
//   Windows reports as Ctrl and Alt held, keeps its meaning.
// - A held key acts once: its repeats give no character.
// - A letter key gives its letter as with Caps Lock off, as shortcuts do;
//   and where the layout in use types a character of another script with
//   it (Russian, Greek, ...), it gives the Latin letter of its virtual key,
//   as Windows programs' shortcuts work in those layouts. freeglut's window
//   is an ANSI one, so such a character reaches it as '?' besides.
// - The primary button is the left one for freeglut whatever the mouse's
//   settings: Windows already swaps the buttons' messages for a left-handed
//   user, and freeglut swaps them back.
// - Pointer moves that Windows merged while Strokva was busy drawing are
//   taken back from the cursor's history, in order and once each, so a fast
//   drag keeps its corners as on X11, where every motion arrives.
// Every other message reaches freeglut as it came.
#include "win32/window_proc.h"

#include <windowsx.h>

#include <array>
#include <climits>

namespace {

// freeglut's window procedure, which every message goes on to.
WNDPROC freeglut = nullptr;

LRESULT Freeglut(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(freeglut, window, message, wParam, lParam);
}

bool Held(int key)
{
    return GetKeyState(key) < 0;
}

// ---- Keys ----

// The virtual key that each key, by scan code (with its extended bit), last
// went down as: a character message carries only the scan code.
std::array<WPARAM, 0x200> keyOfScan{};

unsigned ScanCode(LPARAM lParam)
{
    return static_cast<unsigned>(lParam >> 16) & 0x1FFU;
}

// A letter of the Latin script: Basic Latin, Latin-1, Latin Extended-A and
// -B, and Latin Extended Additional.
bool LatinLetter(wchar_t c)
{
    return IsCharAlphaW(c) && (c < 0x250 || (c >= 0x1E00 && c <= 0x1EFF));
}

wchar_t WithCase(wchar_t c, bool upper)
{
    wchar_t text[] = {c, 0};
    if (upper)
        CharUpperBuffW(text, 1);
    else
        CharLowerBuffW(text, 1);
    return text[0];
}

// The character that Strokva takes a key's WM_CHAR to be, or 0 for none.
wchar_t AsStrokvaReads(wchar_t typed, LPARAM lParam)
{
    if ((HIWORD(lParam) & KF_REPEAT) != 0)
        return 0;
    const bool control = Held(VK_CONTROL);
    const bool alt = Held(VK_MENU);
    const bool altGr = control && alt;
    if ((control && !altGr) || Held(VK_LWIN) || Held(VK_RWIN))
        return 0;
    const bool shift = Held(VK_SHIFT);
    const WPARAM key = keyOfScan[ScanCode(lParam)];
    if (!altGr && key >= 'A' && key <= 'Z' && !LatinLetter(typed))
        return WithCase(static_cast<wchar_t>(key), shift);
    if ((GetKeyState(VK_CAPITAL) & 1) != 0 && IsCharAlphaW(typed))
        return WithCase(typed, shift);
    return typed;
}

// ---- Buttons ----

// The message for the other button of a pair: left and right swapped.
UINT OtherButton(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        return WM_RBUTTONDOWN;
    case WM_LBUTTONUP:
        return WM_RBUTTONUP;
    case WM_RBUTTONDOWN:
        return WM_LBUTTONDOWN;
    case WM_RBUTTONUP:
        return WM_LBUTTONUP;
    default:
        return message;
    }
}

// ---- Pointer moves ----

constexpr int kHistory = 64; // positions that GetMouseMovePointsEx keeps

// The last position freeglut was handed during a drag, or the press's, as
// the cursor's history holds it: on the screen, with the time of its move.
MOUSEMOVEPOINT last{};

bool SamePlace(const MOUSEMOVEPOINT& a, const MOUSEMOVEPOINT& b)
{
    return a.x == b.x && a.y == b.y;
}

bool SameMove(const MOUSEMOVEPOINT& a, const MOUSEMOVEPOINT& b)
{
    return SamePlace(a, b) && a.time == b.time;
}

// Whether `point` came before `than`: times in milliseconds since start-up,
// which wrap round after 49 days.
bool Earlier(const MOUSEMOVEPOINT& point, const MOUSEMOVEPOINT& than)
{
    return static_cast<LONG>(point.time - than.time) < 0;
}

// A message's position on the screen, at its time.
MOUSEMOVEPOINT Point(HWND window, LPARAM lParam)
{
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(window, &at);
    MOUSEMOVEPOINT point{};
    point.x = at.x;
    point.y = at.y;
    point.time = static_cast<DWORD>(GetMessageTime());
    return point;
}

// The cursor's history back from its newest move to `at`'s place, newest
// first, or none (the move came from SetCursorPos, say).
using History = std::array<MOUSEMOVEPOINT, kHistory>;
int HistoryTo(const MOUSEMOVEPOINT& at, History& history)
{
    MOUSEMOVEPOINT asked = at;
    // In the history's 16-bit coordinates, and whatever its time.
    asked.x &= 0xFFFF;
    asked.y &= 0xFFFF;
    asked.time = 0;
    const int kept = GetMouseMovePointsEx(sizeof asked, &asked, history.data(), kHistory, GMMP_USE_DISPLAY_POINTS);
    // Display points left of or above the primary monitor come back as
    // 16-bit two's complement.
    for (int i = 0; i < kept; ++i) {
        MOUSEMOVEPOINT& point = history[static_cast<std::size_t>(i)];
        if (point.x > SHRT_MAX)
            point.x -= USHRT_MAX + 1;
        if (point.y > SHRT_MAX)
            point.y -= USHRT_MAX + 1;
    }
    return kept;
}

// The press's place, at the time the cursor came there: under wine, the
// history holds a resting cursor's place again and again, at later times,
// and a move that X sent before the latest of them comes after it with an
// older time (measured: 1 ms older, and dropped as an echo of the past, so
// that nothing was drawn for it).
void Pressed(HWND window, LPARAM lParam)
{
    last = Point(window, lParam);
    History history{};
    const int kept = HistoryTo(last, history);
    if (kept <= 0)
        return;
    int arrival = 0;
    while (arrival + 1 < kept && SamePlace(history[static_cast<std::size_t>(arrival) + 1], history[0]))
        ++arrival;
    last = history[static_cast<std::size_t>(arrival)];
}

void HandOver(HWND window, WPARAM wParam, const MOUSEMOVEPOINT& point)
{
    POINT at{point.x, point.y};
    ScreenToClient(window, &at);
    Freeglut(window, WM_MOUSEMOVE, wParam, MAKELPARAM(static_cast<short>(at.x), static_cast<short>(at.y)));
    last = point;
}

// Hands freeglut the moves that Windows merged into this one, oldest first,
// then this one: the entries of the cursor's history after the last
// position handed over (or the press, which is no point of the stroke). An
// entry at the place just handed over is no move. Where the history does
// not hold this move (another program set the cursor, say), this move
// alone.
//
// Under wine, input comes back through the X pointer a second time, about a
// millisecond later, sometimes after the next move and with its original's
// time: the last position handed over is looked for as its first entry in
// the history, not the last, and a move older than the last handed over is
// such a repeat.
void Moved(HWND window, WPARAM wParam, LPARAM lParam)
{
    const MOUSEMOVEPOINT now = Point(window, lParam);
    History history{};
    const int kept = HistoryTo(now, history);
    if (kept <= 0) {
        if (!SamePlace(now, last))
            HandOver(window, wParam, now);
        return;
    }
    int since = kept;
    for (int i = 0; i < kept; ++i)
        if (SameMove(history[static_cast<std::size_t>(i)], last))
            since = i;
    for (int i = since - 1; i >= 0; --i) {
        const MOUSEMOVEPOINT& point = history[static_cast<std::size_t>(i)];
        if (!Earlier(point, last) && !SamePlace(point, last))
            HandOver(window, wParam, point);
    }
}

constexpr WPARAM kButtons = MK_LBUTTON | MK_MBUTTON | MK_RBUTTON;

LRESULT CALLBACK StrokvasWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        keyOfScan[ScanCode(lParam)] = wParam;
        break;
    case WM_SYSCHAR:
        return 0;
    case WM_CHAR: {
        const wchar_t c = AsStrokvaReads(static_cast<wchar_t>(wParam), lParam);
        return c == 0 ? 0 : Freeglut(window, message, c, lParam);
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        Pressed(window, lParam);
        if (GetSystemMetrics(SM_SWAPBUTTON) != 0)
            message = OtherButton(message);
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (GetSystemMetrics(SM_SWAPBUTTON) != 0)
            message = OtherButton(message);
        break;
    case WM_MOUSEMOVE:
        if ((wParam & kButtons) != 0) {
            Moved(window, wParam, lParam);
            return 0;
        }
        break;
    default:
        break;
    }
    return Freeglut(window, message, wParam, lParam);
}

} // namespace

void TakeOverMessages(HWND window)
{
    // Windows hands window procedures over as integers.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    freeglut = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StrokvasWindowProc)));
}
