// Strokva's XLookupString receives every call in the process, not only
// GLUT's: compared with Xlib's own over every key, modifier state and group
// of a few keymaps, it changes only what would give a letter key no
// character or Caps Lock's, and gives a Latin letter then.
// gtest first: Xlib defines None, a name gtest uses.
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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

bool LatinLetter(const std::string& text)
{
    if (text.size() != 1)
        return false;
    const auto c = static_cast<unsigned char>(text[0]);
    return ((c | 0x20U) >= 'a' && (c | 0x20U) <= 'z') || (c >= 0xc0 && c != 0xd7 && c != 0xf7);
}

struct Keymap {
    const char* layouts;
    bool changed; // whether any result is changed: not where no group is Latin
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

TEST_P(LookupTest, ChangesOnlyWhatWouldGiveALetterKeyNoCharacterOrCapsLocks)
{
    const auto xlib = reinterpret_cast<LookupString>(dlsym(RTLD_NEXT, "XLookupString"));
    ASSERT_NE(xlib, nullptr);
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    int changed = 0;
    for (int code = first; code <= last; ++code) {
        for (const unsigned modifiers : {0U, unsigned{ShiftMask}, unsigned{LockMask}, unsigned{ShiftMask | LockMask}}) {
            for (unsigned group = 0; group < XkbNumKbdGroups; ++group) {
                XKeyEvent event{};
                event.type = KeyPress;
                event.display = display;
                event.window = window;
                event.keycode = static_cast<unsigned>(code);
                event.state = modifiers | (group << 13);
                const Typed theirs = Look(xlib, event);
                const Typed ours = Look(XLookupString, event);
                if (ours == theirs)
                    continue;
                ++changed;
                SCOPED_TRACE("key code " + std::to_string(code) + ", state 0x" + std::to_string(event.state));
                EXPECT_TRUE(theirs.text.empty() || (modifiers & LockMask) != 0) << theirs.text;
                EXPECT_TRUE(LatinLetter(ours.text)) << ours.text;
            }
        }
    }
    EXPECT_EQ(changed > 0, GetParam().changed) << changed << " results changed";
}

INSTANTIATE_TEST_SUITE_P(, LookupTest,
                         ::testing::Values(Keymap{"us", true}, Keymap{"fr", true}, Keymap{"us,ru", true},
                                           Keymap{"ru", false}, Keymap{"us,il", true}, Keymap{"gr,de", true}),
                         [](const auto& info) {
                             std::string name = info.param.layouts;
                             for (char& c : name)
                                 if (c == ',')
                                     c = '_';
                             return name;
                         });

} // namespace
