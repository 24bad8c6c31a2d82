// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Keys on Windows, as Strokva meets them on X11: the character that Strokva
// reads from each WM_CHAR, or none. Plain rules, with no Win32 call:
// window_proc.cpp feeds them the key messages and the keys held, and
// tests/test_win32_keys.cpp runs them on the messages that Windows sends.
#ifndef STROKVA_WIN32_KEYS_H
#define STROKVA_WIN32_KEYS_H

#include <array>

// What was held when a key's character came (GetKeyState).
struct HeldKeys {
    bool control = false;
    bool alt = false;
    bool shift = false;
    bool windows = false;
    bool capsLock = false; // on, not held
};

// What the filter remembers between messages.
struct KeyMemory {
    // The virtual key that each key, by scan code (with its extended bit),
    // last went down as: a character message carries only the scan code.
    std::array<unsigned, 0x200> keyOfScan{};
    // The accent of a dead key typed last, until the next character.
    char16_t dead = 0;
};

// WM_KEYDOWN or WM_SYSKEYDOWN of `virtualKey` with `scan` (lParam's bits
// 16 to 24).
void KeyWentDown(KeyMemory& keys, unsigned virtualKey, unsigned scan);

// WM_DEADCHAR: a dead key typed `accent`, which Windows puts before the
// next key's character.
void DeadKeyTyped(KeyMemory& keys, char16_t accent);

// The character Strokva takes a WM_CHAR of `typed` to be, or 0 for none:
// none for a key typed with Ctrl (but AltGr, which Windows reports as Ctrl
// and Alt) or a Windows key held, nor for a held key's repeats (`repeat`:
// lParam's bit 30); a letter key's letter as with Caps Lock off, and its
// Latin letter where the layout types another script's; after a dead key,
// the next key's character as that key gives it alone.
char16_t AsStrokvaReads(KeyMemory& keys, char16_t typed, unsigned scan, bool repeat, const HeldKeys& held);

#endif
