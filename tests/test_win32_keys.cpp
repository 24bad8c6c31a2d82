// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// The Windows layer's key rules on the messages that Windows sends for what
// a user types (WM_KEYDOWN, WM_DEADCHAR, WM_CHAR, as TranslateMessage makes
// them): Strokva reads what the same keys give on X11.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/keys.h"

namespace {

// Messages are built by position in brace lists, so the order of these fields matters. Which
// fields count depends on `kind`: Read takes `key` and `scan` from a key-down, `typed` alone from
// a dead character, and everything but `key` from a character.
struct Message {
    enum Kind { keyDown, deadChar, character };
    Kind kind;
    // Zero in character and dead-character messages, which are tied to their key by scan code
    // alone.
    unsigned key; // the virtual key of a key-down
    unsigned scan;
    char16_t typed; // the character of WM_DEADCHAR or WM_CHAR
    bool repeat;
    // Read passes this on for characters only; on a key-down it has no effect.
    HeldKeys held;
};
using Messages = std::vector<Message>;

// Virtual keys and scan codes of the keys used here.
constexpr unsigned kS = 'S', kScanS = 0x1F;
constexpr unsigned kC = 'C', kScanC = 0x2E;
constexpr unsigned kQ = 'Q', kScanQ = 0x10;
constexpr unsigned k7 = '7', kScan7 = 0x08;
constexpr unsigned k5 = '5', kScan5 = 0x06;
constexpr unsigned kBracket = 0xDB, kScanBracket = 0x1A; // VK_OEM_4, US [
constexpr unsigned kQuote = 0xDE, kScanQuote = 0x28;     // VK_OEM_7, US-International's dead '
// Shares scan code 0x1A with kBracket: one physical key, given a different virtual key by each
// layout.
constexpr unsigned kCaret = 0xDD, kScanCaret = 0x1A;     // VK_OEM_6, French's dead ^
constexpr unsigned kGermanCaret = 0xDC, kScanGermanCaret = 0x29; // VK_OEM_5, German's dead ^
constexpr unsigned kSpace = 0x20, kScanSpace = 0x39;
constexpr unsigned kEscape = 0x1B, kScanEscape = 0x01;

HeldKeys With(bool control, bool alt, bool shift = false, bool windows = false, bool capsLock = false)
{
    HeldKeys held;
    held.control = control;
    held.alt = alt;
    held.shift = shift;
    held.windows = windows;
    held.capsLock = capsLock;
    return held;
}
// Left without an initializer, which for a const object compiles only while HeldKeys gives its own
// members their starting values.
const HeldKeys kNothing;
const HeldKeys kShift = With(false, false, true);
const HeldKeys kCtrl = With(true, false);
// Windows reports AltGr as Control and Alt held together, so only the pair tells it from a Ctrl
// shortcut.
const HeldKeys kAltGr = With(true, true);
const HeldKeys kWindows = With(false, false, false, true);
const HeldKeys kCapsLock = With(false, false, false, false, true);
const HeldKeys kCapsLockShift = With(false, false, true, false, true);

// A key typed once: its key-down and the characters TranslateMessage gives.
Messages Key(unsigned key, unsigned scan, std::u16string typed, HeldKeys held = kNothing)
{
    Messages messages{{Message::keyDown, key, scan, 0, false, held}};
    // One key-down can bring several characters, all with its scan code: u"'s" after a dead key
    // gives a key-down, then ' and s. An empty string would give the key-down alone.
    for (const char16_t c : typed)
        messages.push_back({Message::character, 0, scan, c, false, held});
    return messages;
}

// A key held down: its first character, then `repeats` more with the
// repeat bit.
Messages HeldDown(unsigned key, unsigned scan, char16_t typed, int repeats)
{
    // The braces make a string of one character. With 5 repeats the result is 12 messages: the
    // first key-down and character, then five more pairs with the repeat bit set.
    Messages messages = Key(key, scan, {typed});
    for (int i = 0; i < repeats; ++i) {
        messages.push_back({Message::keyDown, key, scan, 0, true, kNothing});
        messages.push_back({Message::character, 0, scan, typed, true, kNothing});
    }
    return messages;
}

// A dead key: its key-down and WM_DEADCHAR, no character.
Messages Dead(unsigned key, unsigned scan, char16_t accent)
{
    return {{Message::keyDown, key, scan, 0, false, kNothing}, {Message::deadChar, 0, scan, accent, false, kNothing}};
}

// Takes the left side by value, so sequences can be chained with + in a table row while the
// operands stay as they were.
Messages operator+(Messages a, const Messages& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Plays the messages in order through one KeyMemory, so that a key-down or a dead key can affect
// the characters after it. The memory is new at each call, so no row of the table influences the
// next.
std::u16string Read(const Messages& messages)
{
    KeyMemory keys;
    std::u16string read;
    for (const Message& message : messages)
        switch (message.kind) {
        case Message::keyDown:
            KeyWentDown(keys, message.key, message.scan);
            break;
        case Message::deadChar:
            DeadKeyTyped(keys, message.typed);
            break;
        case Message::character:
            // A zero result means that the character is dropped, so it adds nothing to the text.
            if (const char16_t c = AsStrokvaReads(keys, message.typed, message.scan, message.repeat, message.held))
                read += c;
            break;
        }
    return read;
}

std::string Printable(const std::u16string& text)
{
    std::string out;
    for (const char16_t c : text)
        out += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : "U+" + std::to_string(c);
    return '"' + out + '"';
}

struct Row {
    const char* what;
    Messages messages;
    std::u16string read;
};

TEST(KeyRules, StrokvaReadsWhatTheKeysGiveOnX11)
{
    // Several rows differ in one respect only. The character \x1b is kept from the Escape key but
    // dropped from Ctrl+[, so the character alone cannot decide. In the last row the © must come
    // through as it is: had the accent still been remembered, AltGr+c could be taken for a
    // composed character and read as c.
    const Row rows[] = {
        {"s", Key(kS, kScanS, u"s"), u"s"},
        {"Escape", Key(kEscape, kScanEscape, u"\x1b"), u"\x1b"},
        {"5", Key(k5, kScan5, u"5"), u"5"},
        {"s pressed quickly three times", Key(kS, kScanS, u"s") + Key(kS, kScanS, u"s") + Key(kS, kScanS, u"s"),
         u"sss"},
        {"s held: its repeats", HeldDown(kS, kScanS, u's', 5), u"s"},
        {"Ctrl+[ (Escape's character)", Key(kBracket, kScanBracket, u"\x1b", kCtrl), u""},
        {"Ctrl+s", Key(kS, kScanS, u"\x13", kCtrl), u""},
        {"Windows+s", Key(kS, kScanS, u"s", kWindows), u""},
        {"AltGr+q on German: @", Key(kQ, kScanQ, u"@", kAltGr), u"@"},
        {"AltGr+7 on German: {", Key(k7, kScan7, u"{", kAltGr), u"{"},
        {"AltGr+s on Polish: a Latin letter of the S key", Key(kS, kScanS, u"\u015B", kAltGr), u"\u015B"},
        {"Caps Lock, s", Key(kS, kScanS, u"S", kCapsLock), u"s"},
        {"Caps Lock, Shift+s", Key(kS, kScanS, u"s", kCapsLockShift), u"S"},
        {"Russian: the S and C keys", Key(kS, kScanS, u"\u044B") + Key(kC, kScanC, u"\u0441"), u"sc"},
        {"Russian: Shift+S", Key(kS, kScanS, u"\u042B", kShift), u"S"},
        {"Russian with Caps Lock: the S key", Key(kS, kScanS, u"\u042B", kCapsLock), u"s"},
        {"US-International: ' then s", Dead(kQuote, kScanQuote, u'\'') + Key(kS, kScanS, u"'s"), u"s"},
        {"US-International: ' then c, composed", Dead(kQuote, kScanQuote, u'\'') + Key(kC, kScanC, u"\u00E7"), u"c"},
        {"US-International: ' then Shift+c, composed",
         Dead(kQuote, kScanQuote, u'\'') + Key(kC, kScanC, u"\u00C7", kShift), u"C"},
        {"French: ^ then s", Dead(kCaret, kScanCaret, u'^') + Key(kS, kScanS, u"^s"), u"s"},
        {"German: ^ then s", Dead(kGermanCaret, kScanGermanCaret, u'^') + Key(kS, kScanS, u"^s"), u"s"},
        {"French: ^ then space, then s",
         Dead(kCaret, kScanCaret, u'^') + Key(kSpace, kScanSpace, u"^") + Key(kS, kScanS, u"s"), u"s"},
        {"US-International: ' then 5", Dead(kQuote, kScanQuote, u'\'') + Key(k5, kScan5, u"'5"), u"5"},
        {"US-International: ' then s, then AltGr+c: the accent is forgotten",
         Dead(kQuote, kScanQuote, u'\'') + Key(kS, kScanS, u"'s") + Key(kC, kScanC, u"\u00A9", kAltGr), u"s\u00A9"},
    };
    // EXPECT_EQ rather than ASSERT_EQ lets the remaining rows run after a failure, and `what`
    // names each one that failed.
    for (const Row& row : rows)
        EXPECT_EQ(Printable(Read(row.messages)), Printable(row.read)) << row.what;
}

} // namespace
