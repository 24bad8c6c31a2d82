// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

#include "win32/keys.h"

namespace {

// Windows' virtual keys of the letter keys: their capital letters.
bool LetterKey(unsigned key)
{
    return key >= 'A' && key <= 'Z';
}

bool BasicLatinLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A letter of the Latin script: Basic Latin, Latin-1's letters, Latin
// Extended-A and -B, and Latin Extended Additional.
bool LatinLetter(char16_t c)
{
    return BasicLatinLetter(c) || c == u'\u00AA' || c == u'\u00BA' ||
           (c >= u'\u00C0' && c <= u'\u024F' && c != u'\u00D7' && c != u'\u00F7') ||
           (c >= u'\u1E00' && c <= u'\u1EFF');
}

char16_t WithCase(char16_t letter, bool upper)
{
    const char16_t lower = letter >= u'A' && letter <= u'Z' ? static_cast<char16_t>(letter - u'A' + u'a') : letter;
    return upper ? static_cast<char16_t>(lower - u'a' + u'A') : lower;
}

} // namespace

void KeyWentDown(KeyMemory& keys, unsigned virtualKey, unsigned scan)
{
    keys.keyOfScan[scan & 0x1FFU] = virtualKey;
}

void DeadKeyTyped(KeyMemory& keys, char16_t accent)
{
    keys.dead = accent;
}

char16_t AsStrokvaReads(KeyMemory& keys, char16_t typed, unsigned scan, bool repeat, const HeldKeys& held)
{
    // After a dead key, a letter that does not take its accent comes as two
    // characters, the accent and the letter, and one that does as the two
    // made one (' then c: ç). X without an input method composes nothing,
    // and the dead key itself types nothing.
    const char16_t dead = keys.dead;
    keys.dead = 0;
    if (dead != 0 && typed == dead)
        return 0;
    const bool composed = dead != 0;

    if (repeat)
        return 0;
    const bool altGr = held.control && held.alt;
    if ((held.control && !altGr) || held.windows)
        return 0;
    const unsigned key = keys.keyOfScan[scan & 0x1FFU];
    if (LetterKey(key) && ((!altGr && !LatinLetter(typed)) || composed))
        return WithCase(static_cast<char16_t>(key), held.shift);
    if (held.capsLock && BasicLatinLetter(typed))
        return WithCase(typed, held.shift);
    return typed;
}
