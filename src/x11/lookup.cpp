// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Which character a key gives GLUT: letter keys act in any keyboard group
// and whatever Caps Lock's state, and a key typed with Ctrl, Alt or Super
// held gives none.
//
// GLUT turns a key press into a character with XLookupString and calls the
// keyboard handler only where that gives one, and lets a program see
// neither the key nor the keyboard group. So Strokva defines that Xlib call
// itself (see xlib.h), and changes what Xlib's gives in three cases only:
// - A key typed with Control, Alt (Mod1) or Super (Mod4) held gives no
//   character, as a single-key shortcut in other desktop programs does not
//   fire with those held: Xlib would give Ctrl+3 and Ctrl+[ as Escape, and
//   Alt+s as s. Shift, Caps Lock, Num Lock and AltGr keep their meaning.
// - A letter key is given as with Caps Lock off, as shortcuts in other
//   desktop programs ignore Caps Lock: Shift+s stays S with Caps Lock on.
// - A key whose group in use types a character of another script (Cyrillic,
//   Greek, Hebrew, ...), which has no Latin-1 character and so reaches no
//   handler, is taken as the same key, with the same modifiers, in the first
//   group of the keymap in which it types a Latin letter: `s` and `c` act
//   with a Russian, Greek or Hebrew layout in use beside a Latin one.
// The last two give a character where Xlib's gives none or Caps Lock's; every
// other key is given exactly as Xlib gives it.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "x11/xlib.h"

namespace {

using LookupString = int (*)(XKeyEvent*, char*, int, KeySym*, XComposeStatus*);

// The modifiers that make a key a chord, which is not the key alone.
constexpr unsigned kChordModifiers = ControlMask | Mod1Mask | Mod4Mask;

// Room for what XLookupString gives for one key: one character, or a
// keysym's rebound string.
constexpr int kMostBytes = 64;

struct Typed {
    char text[kMostBytes] = {};
    int length = 0;
    KeySym keysym = NoSymbol;
};

struct KeysymRange {
    KeySym first;
    KeySym last;
};

// Keysyms of characters of scripts other than Latin: their own blocks of
// keysyms, and Unicode keysyms (0x1000000 + the code point) from Greek,
// U+0370, on, but for Latin Extended Additional and the punctuation and
// symbols from U+2000 to U+2BFF.
constexpr KeysymRange kOtherScripts[] = {
    {0x04a1, 0x04df},       // Kana
    {0x05ac, 0x05f2},       // Arabic
    {0x06a1, 0x06ff},       // Cyrillic
    {0x07a1, 0x07f9},       // Greek
    {0x0cdf, 0x0cfa},       // Hebrew
    {0x0da1, 0x0df9},       // Thai
    {0x0ea1, 0x0efa},       // Korean
    {0x1000370, 0x1001dff}, // Greek to the phonetic extensions
    {0x1001f00, 0x1001fff}, // Greek Extended
    {0x1002c00, 0x110ffff}, // Glagolitic on
};

bool OtherScript(KeySym keysym)
{
    return std::any_of(std::begin(kOtherScripts), std::end(kOtherScripts),
                       [keysym](const KeysymRange& r) { return keysym >= r.first && keysym <= r.last; });
}

// One letter of Latin-1: A to Z, a to z, or À to ÿ but × and ÷.
bool LatinLetter(const Typed& typed)
{
    if (typed.length != 1)
        return false;
    const auto c = static_cast<unsigned char>(typed.text[0]);
    const unsigned lower = c | 0x20U;
    return (lower >= 'a' && lower <= 'z') || (c >= 0xc0 && c != 0xd7 && c != 0xf7);
}

Typed Lookup(LookupString xlib, XKeyEvent* event, XComposeStatus* status)
{
    Typed typed{};
    typed.length = xlib(event, typed.text, kMostBytes, &typed.keysym, status);
    return typed;
}

// What Xlib gives for `event`, but for a key that types a letter with Caps
// Lock off, what it types then: Caps Lock capitalises a Latin, Greek or
// Cyrillic letter, and with some layouts (Hebrew) types a Latin capital
// instead of a letter of their own.
Typed LookupWithoutCapsLock(LookupString xlib, const XKeyEvent& event, XComposeStatus* status)
{
    XKeyEvent key = event;
    const Typed typed = Lookup(xlib, &key, status);
    if ((event.state & LockMask) == 0)
        return typed;
    key.state &= ~static_cast<unsigned>(LockMask);
    const Typed unlocked = Lookup(xlib, &key, status);
    return LatinLetter(unlocked) || OtherScript(unlocked.keysym) ? unlocked : typed;
}

// The event's state with keyboard group `group`: X puts the group in bits
// 13 and 14 of an event's state, beside the modifiers and buttons.
unsigned WithGroup(unsigned state, unsigned group)
{
    constexpr unsigned kGroupBits = 3U << 13;
    return (state & ~kGroupBits) | ((group << 13) & kGroupBits);
}

// What Strokva takes `event` to type: see the top of this file.
Typed AsStrokvaReads(LookupString xlib, const XKeyEvent& event, XComposeStatus* status)
{
    const Typed typed = LookupWithoutCapsLock(xlib, event, status);
    if (typed.length != 0 || !OtherScript(typed.keysym))
        return typed;
    for (unsigned group = 0; group < XkbNumKbdGroups; ++group) {
        XKeyEvent other = event;
        other.state = WithGroup(event.state, group);
        const Typed latin = LookupWithoutCapsLock(xlib, other, status);
        if (LatinLetter(latin))
            return latin;
    }
    return typed;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int XLookupString(XKeyEvent* event, char* buffer, int bytes,
                                                                    KeySym* keysym, XComposeStatus* status)
{
    static const auto xlib = reinterpret_cast<LookupString>(XlibsOwn("XLookupString"));
    KeySym own = NoSymbol;
    const int length = xlib(event, buffer, bytes, &own, status);
    if (keysym != nullptr)
        *keysym = own;
    if ((event->state & kChordModifiers) != 0)
        return 0;
    if ((event->state & LockMask) == 0 && (length != 0 || !OtherScript(own)))
        return length;
    const Typed typed = AsStrokvaReads(xlib, *event, status);
    if (typed.keysym == own || typed.length == 0)
        return length;
    if (keysym != nullptr)
        *keysym = typed.keysym;
    const int copied = std::clamp(typed.length, 0, std::max(bytes, 0));
    if (buffer != nullptr)
        std::memcpy(buffer, typed.text, static_cast<std::size_t>(copied));
    return copied;
}
