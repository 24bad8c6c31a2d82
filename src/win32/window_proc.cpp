// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Keys, buttons and pointer moves on Windows, as Strokva meets them on X11.
// freeglut offers no hook for these, so Strokva subclasses GLUT's window and
// hands freeglut's window procedure each message as it should read it:
// - A key typed with Ctrl, Alt or the Windows key held gives no character
//   (freeglut passes WM_SYSCHAR on, and Ctrl+[ as Escape). AltGr, which
//   Windows reports as Ctrl and Alt held, keeps its meaning. Alt+Space
//   opens the window menu, and Alt+F4 closes the window, as Windows has it.
// - A held key acts once: its repeats give no character.
// - A dead key types nothing, and the key after it acts as it does alone.
// - Input methods have no say: the window takes no text, and with one of
//   them on (Japanese, Chinese, Korean), keys would reach it only as
//   VK_PROCESSKEY until a composition is committed.
// - A letter key gives its letter as with Caps Lock off, as shortcuts do;
//   and where the layout in use types a character of another script with
//   it (Russian, Greek, ...), it gives the Latin letter of its virtual key,
//   as Windows programs' shortcuts work in those layouts. freeglut's window
//   is an ANSI one, so such a character reaches it as '?' besides.
// - The primary button is the left one for freeglut whatever the mouse's
//   settings: Windows already swaps the buttons' messages for a left-handed
//   user, and freeglut swaps them back. wine swaps no messages, and there
//   freeglut's swap alone is right.
// - Pointer moves that Windows merged while Strokva was busy drawing are
//   taken back from the cursor's history, in order and once each, so a fast
//   drag keeps its corners as on X11, where every motion arrives.
// Every other message reaches freeglut as it came. The rules themselves are
// in keys.cpp and mouse.cpp; this file makes the Win32 calls.
#include "win32/window_proc.h"

#include <windowsx.h>

#include <imm.h>

#include <algorithm>
#include <array>

#include "win32/keys.h"
#include "win32/mouse.h"

namespace {

// Everything the Windows layer keeps from one call to the next, in one
// place. Start-up (window.cpp) and freeglut reach the layer in this order:
//
// | Call                                     | The layer's function       | State                                        |
// |------------------------------------------|----------------------------|----------------------------------------------|
// | PrepareProcess, before glutInit          | platform.cpp, messages.cpp | none (the process holds the mutexes)         |
// | ReadGeometry, AnchorWindow               | geometry.cpp, platform.cpp | none                                         |
// | glutCreateWindow                         | none                       |                                              |
// | TakeWindow, the window made              | TakeOverMessages, here     | sets `freeglut`, `wine`                      |
// | glutMainLoop, each message to the window | StrokvasWindowProc, here   | keeps `keys`, `drag`; hands on to `freeglut` |
// | a fatal error of freeglut's              | messages.cpp               | none                                         |
struct Layer {
    // freeglut's window procedure, which every message goes on to.
    WNDPROC freeglut = nullptr;
    // Whether this is wine, which leaves the buttons' messages unswapped
    // for a left-handed user (mouse.h).
    bool wine = false;
    KeyMemory keys;
    Drag drag;
};

Layer layer;

LRESULT Freeglut(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(layer.freeglut, window, message, wParam, lParam);
}

bool Held(int key)
{
    return GetKeyState(key) < 0;
}

// ---- Keys ----

unsigned ScanCode(LPARAM lParam)
{
    return static_cast<unsigned>(lParam >> 16) & 0x1FFU;
}

char16_t Typed(WPARAM wParam, LPARAM lParam)
{
    HeldKeys held;
    held.control = Held(VK_CONTROL);
    held.alt = Held(VK_MENU);
    held.shift = Held(VK_SHIFT);
    held.windows = Held(VK_LWIN) || Held(VK_RWIN);
    held.capsLock = (GetKeyState(VK_CAPITAL) & 1) != 0;
    const bool repeat = (HIWORD(lParam) & KF_REPEAT) != 0;
    return AsStrokvaReads(layer.keys, static_cast<char16_t>(wParam), ScanCode(lParam), repeat, held);
}

// ---- Buttons ----

Button Of(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        return Button::left;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return Button::right;
    default:
        return Button::middle;
    }
}

UINT Message(Button button, bool down)
{
    switch (button) {
    case Button::left:
        return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Button::right:
        return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case Button::middle:
        break;
    }
    return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
}

bool UnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

UINT AsFreeglutReads(UINT message, bool down)
{
    return Message(ForFreeglut(Of(message), GetSystemMetrics(SM_SWAPBUTTON) != 0, layer.wine), down);
}

// ---- Pointer moves ----

int ReadHistory(const CursorEntry& asked, CursorEntry* newestFirst, int room)
{
    MOUSEMOVEPOINT point{};
    point.x = asked.x;
    point.y = asked.y;
    point.time = asked.time;
    std::array<MOUSEMOVEPOINT, kCursorHistory> got{};
    const int kept = GetMouseMovePointsEx(sizeof point, &point, got.data(), std::min(room, kCursorHistory),
                                          GMMP_USE_DISPLAY_POINTS);
    for (int i = 0; i < kept; ++i) {
        const MOUSEMOVEPOINT& entry = got[static_cast<std::size_t>(i)];
        newestFirst[i] = {entry.x, entry.y, static_cast<std::uint32_t>(entry.time)};
    }
    return kept;
}

// A message's position on the screen, at its time.
CursorEntry OnScreen(HWND window, LPARAM lParam)
{
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(window, &at);
    return {at.x, at.y, static_cast<std::uint32_t>(GetMessageTime())};
}

void HandOver(HWND window, WPARAM wParam, const std::vector<CursorEntry>& moves)
{
    // A move that gives no point (back where the drag last was) still asks
    // for a redraw, as every move does.
    if (moves.empty())
        InvalidateRect(window, nullptr, FALSE);
    for (const CursorEntry& move : moves) {
        POINT at{move.x, move.y};
        ScreenToClient(window, &at);
        Freeglut(window, WM_MOUSEMOVE, wParam, MAKELPARAM(static_cast<short>(at.x), static_cast<short>(at.y)));
    }
}

constexpr WPARAM kButtons = MK_LBUTTON | MK_MBUTTON | MK_RBUTTON;

LRESULT CALLBACK StrokvasWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        KeyWentDown(layer.keys, static_cast<unsigned>(wParam), ScanCode(lParam));
        break;
    case WM_DEADCHAR:
        DeadKeyTyped(layer.keys, static_cast<char16_t>(wParam));
        break;
    case WM_SYSCHAR:
        // Alt+Space opens the window menu (Restore, Move, Size, ...,
        // Close), as in every Windows program: Windows' own handling,
        // which freeglut would hand the keyboard handler first. Any other
        // Alt chord types nothing.
        return wParam == ' ' ? DefWindowProcW(window, message, wParam, lParam) : 0;
    case WM_CHAR: {
        const char16_t c = Typed(wParam, lParam);
        return c == 0 ? 0 : Freeglut(window, message, c, lParam);
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        Pressed(layer.drag, OnScreen(window, lParam), ReadHistory);
        message = AsFreeglutReads(message, true);
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        message = AsFreeglutReads(message, false);
        break;
    case WM_MOUSEMOVE:
        if ((wParam & kButtons) != 0) {
            HandOver(window, wParam, Moved(layer.drag, OnScreen(window, lParam), ReadHistory));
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
    layer.wine = UnderWine();
    // Keys reach the window as typed, whatever input method is on.
    ImmAssociateContextEx(window, nullptr, 0);
    // Windows hands window procedures over as integers.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    layer.freeglut = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StrokvasWindowProc)));
}
