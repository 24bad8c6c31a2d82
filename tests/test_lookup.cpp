// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Strokva's XLookupString receives every call in the process, not only
// GLUT's: compared with Xlib's own over every key, modifier state and group
// of a few keymaps, it gives no character for a key typed with Ctrl, Alt or
// Super, and changes otherwise only what would give a letter key no
// character or Caps Lock's: to the letter that key types without Caps Lock,
// in its own group or else in the first Latin one.
// gtest first: Xlib defines None, a name gtest uses.
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using LookupString = int (*)(XKeyEvent*, char*, int, KeySym*, XComposeStatus*);

struct Typed {
    std::string text;
    KeySym keysym = NoSymbol;
    bool operator==(const Typed& other) const { return text == other.text && keysym == other.keysym; }
};

Typed Look(LookupString lookup, XKeyEvent event)
{
    char text[64];
    Typed typed;
    const int length = lookup(&event, text, sizeof text, &typed.keysym, nullptr);
    typed.text.assign(text, static_cast<std::size_t>(length));
    return typed;
}

// A Latin letter, as X knows one: a Latin-1 character with another case.
bool Letter(const Typed& typed)
{
    constexpr KeySym kLatin1End = 0x100;
    KeySym lower = NoSymbol;
    KeySym upper = NoSymbol;
    XConvertCase(typed.keysym, &lower, &upper);
    return !typed.text.empty() && typed.keysym < kLatin1End && lower != upper;
}

XKeyEvent InGroup(XKeyEvent event, unsigned group)
{
    event.state = (event.state & ~(3U << 13)) | (group << 13);
    return event;
}

struct Keymap {
    const char* layouts;
    int latin;  // the first group that types Latin letters; -1 for none
    bool other; // whether a group types letters of another script
};

class LookupTest : public ::testing::TestWithParam<Keymap> {
protected:
    void SetUp() override
    {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X display";
        // The display's keymap is kept whole, and set back afterwards.
        const std::string name = std::string("'") + DisplayString(display) + "'";
        saved = ::testing::TempDir() + "strokva-keymap-XXXXXX";
        const int fd = mkstemp(saved.data());
        ASSERT_GE(fd, 0) << "no temporary file";
        close(fd);
        restore = "xkbcomp -w 0 '" + saved + "' " + name;
        ASSERT_EQ(std::system(("xkbcomp -w 0 " + name + " '" + saved + "'").c_str()), 0) << "xkbcomp failed";
        // Set with xkbcomp, as restored: the layouts' names on the root
        // window (setxkbmap -query), which another test sets its keymap
        // back by, stay as they are.
        ASSERT_EQ(std::system(("setxkbmap -print -layout " + std::string(GetParam().layouts) + " | xkbcomp -w 0 - " +
                               name)
                                  .c_str()),
                  0)
            << "the keymap was not set";
        // A new connection reads the new keymap.
        XCloseDisplay(display);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    }
    void TearDown() override
    {
        if (display == nullptr)
            return;
        XDestroyWindow(display, window);
        XCloseDisplay(display);
        EXPECT_EQ(std::system(restore.c_str()), 0) << "the keymap was not set back";
        std::remove(saved.c_str());
    }

    Display* display = nullptr;
    Window window = 0;
    std::string saved;
    std::string restore;
};

TEST_P(LookupTest, GivesChordsNoCharacterAndLetterKeysTheirLatinLetter)
{
    const auto xlib = reinterpret_cast<LookupString>(dlsym(RTLD_NEXT, "XLookupString"));
    ASSERT_NE(xlib, nullptr);
    const int latin = GetParam().latin;
    constexpr unsigned kChords = ControlMask | Mod1Mask | Mod4Mask;
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int changed = 0;
    int filled = 0;
    for (int code = first; code <= last; ++code) {
        // Mod2 is Num Lock, Mod5 AltGr: neither makes a chord.
        for (const unsigned modifiers :
             {0U, unsigned{ShiftMask}, unsigned{LockMask}, unsigned{ShiftMask | LockMask}, unsigned{Mod2Mask},
              unsigned{Mod5Mask}, unsigned{ControlMask}, unsigned{Mod1Mask}, unsigned{Mod4Mask},
              unsigned{ControlMask | ShiftMask}, unsigned{Mod1Mask | LockMask}}) {
            for (unsigned group = 0; group < XkbNumKbdGroups; ++group) {
                XKeyEvent event{};
                event.type = KeyPress;
                event.display = display;
                event.window = window;
                event.keycode = static_cast<unsigned>(code);
                event.state = modifiers | (group << 13);
                const Typed theirs = Look(xlib, event);
                const Typed ours = Look(XLookupString, event);
                std::ostringstream where;
                where << "key code " << code << ", state 0x" << std::hex << event.state;
                SCOPED_TRACE(where.str());
                if ((modifiers & kChords) != 0) {
                    EXPECT_EQ(ours.text, "");
                    EXPECT_EQ(ours.keysym, theirs.keysym);
                    continue;
                }
                if (ours == theirs)
                    continue;
                // Changed: to the letter the key types without Caps Lock,
                // in its own group, or else in the first Latin one.
                XKeyEvent unlocked = event;
                unlocked.state &= ~static_cast<unsigned>(LockMask);
                Typed want = Look(xlib, unlocked);
                if (!Letter(want) && latin >= 0)
                    want = Look(xlib, InGroup(unlocked, static_cast<unsigned>(latin)));
                EXPECT_TRUE(Letter(want)) << "Xlib gives \"" << theirs.text << "\", Strokva \"" << ours.text << "\"";
                EXPECT_EQ(ours.text, want.text) << "Xlib gives \"" << theirs.text << "\"";
                EXPECT_EQ(ours.keysym, want.keysym);
                ++changed;
                filled += theirs.text.empty() ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(changed > 0, latin >= 0) << changed << " results changed";
    EXPECT_EQ(filled > 0, latin >= 0 && GetParam().other) << filled << " keys with no character given one";
}

INSTANTIATE_TEST_SUITE_P(, LookupTest,
                         ::testing::Values(Keymap{"us", 0, false}, Keymap{"fr", 0, false}, Keymap{"us,ru", 0, true},
                                           Keymap{"ru", -1, true}, Keymap{"us,il", 0, true}, Keymap{"gr,de", 1, true},
                                           Keymap{"us,ge", 0, true}),
                         [](const auto& info) {
                             std::string name = info.param.layouts;
                             for (char& c : name)
                                 if (c == ',')
                                     c = '_';
                             return name;
                         });

} // namespace
