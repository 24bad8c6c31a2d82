// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Letter keys in any keyboard group and with Caps Lock on, and a key held
// past the repeat delay. The test sets the display's layouts (setxkbmap),
// locks the group and Caps Lock itself, and sends key codes: Key looks a
// keysym up in the group in use, and xdotool switches to a group that has
// it. A compositor's Xwayland may keep the keymap, group and repeat to
// itself; there, and only there, the test skips, naming it.
#include "session.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>

namespace {

enum class Effect { kDashes, kClear, kNothing };

struct Row {
    const char* layouts; // as setxkbmap -layout takes them
    unsigned group;      // locked while the key is typed, 0 for the first
    unsigned long key;   // the key, by what it types in a US layout
    bool shift;
    bool capsLock;
    Effect effect;
};

// The keys by what they type in a US layout; ru, gr and il type Cyrillic,
// Greek and Hebrew letters there.
const Row kRows[] = {
    {"us", 0, XK_s, false, true, Effect::kDashes},
    {"us", 0, XK_c, false, true, Effect::kClear},
    {"us", 0, XK_s, true, true, Effect::kNothing},
    {"us,ru,gr,il", 1, XK_s, false, false, Effect::kDashes},
    {"us,ru,gr,il", 1, XK_c, false, false, Effect::kClear},
    {"us,ru,gr,il", 1, XK_s, true, false, Effect::kNothing},
    {"us,ru,gr,il", 1, XK_s, false, true, Effect::kDashes},
    {"us,ru,gr,il", 1, XK_s, true, true, Effect::kNothing},
    {"us,ru,gr,il", 2, XK_s, false, false, Effect::kDashes},
    {"us,ru,gr,il", 2, XK_c, false, true, Effect::kClear},
    {"us,ru,gr,il", 3, XK_s, false, false, Effect::kDashes},
    {"us,ru,gr,il", 3, XK_c, false, true, Effect::kClear},
    {"us,ru,gr,il", 3, XK_s, true, false, Effect::kNothing},
    // The first Latin group need not be the first group.
    {"ru,us", 0, XK_s, false, false, Effect::kDashes},
    {"ru,us", 0, XK_c, false, false, Effect::kClear},
    // Georgian types Unicode keysyms, not keysyms of a block of its own.
    {"us,ge", 1, XK_s, false, false, Effect::kDashes},
    {"us,ge", 1, XK_c, false, true, Effect::kClear},
    // No Latin group at all: as Xlib gives it, no letter s or c.
    {"ru", 0, XK_s, false, false, Effect::kNothing},
    {"ru", 0, XK_c, false, false, Effect::kNothing},
};

// What `command` prints.
std::string Output(const std::string& command)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr)
        return out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p) != nullptr)
        out += buffer;
    pclose(p);
    return out;
}

// One field of `setxkbmap -query`.
std::string Field(const std::string& query, const std::string& name)
{
    const std::string key = name + ":";
    const std::size_t at = query.find(key);
    if (at == std::string::npos)
        return "";
    const std::size_t start = query.find_first_not_of(' ', at + key.size());
    return query.substr(start, query.find('\n', start) - start);
}

class Layouts : public Session {
protected:
    void SetUp() override
    {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        xwayland = XQueryExtension(display, "XWAYLAND", &ignored, &ignored, &ignored) != 0;
        saved = Output(Setxkbmap() + " -query");
        ASSERT_TRUE(SetLayouts("us"));
        Session::SetUp();
    }
    void TearDown() override
    {
        if (display == nullptr)
            return;
        LockGroup(display, 0, false);
        const std::string variant = Field(saved, "variant");
        const std::string options = Field(saved, "options");
        EXPECT_EQ(std::system((Setxkbmap() + " -layout '" + Field(saved, "layout") + "' -variant '" + variant +
                               "' -option ''" + (options.empty() ? "" : " -option '" + options + "'"))
                                  .c_str()),
                  0)
            << "the display's keymap was not set back";
        Session::TearDown();
        XCloseDisplay(display);
    }

    std::string Setxkbmap() const { return std::string("setxkbmap -display '") + DisplayString(display) + "'"; }
    bool SetLayouts(const std::string& layouts)
    {
        return std::system((Setxkbmap() + " -variant '' -option '' -layout " + layouts).c_str()) == 0 &&
               Field(Output(Setxkbmap() + " -query"), "layout") == layouts;
    }
    Display* display = nullptr;
    bool xwayland = false;
    int ignored = 0;
    std::string saved;
};

TEST_F(Layouts, LetterKeysActInAnyGroupAndWithCapsLock)
{
    ONLY_ON_X11("keyboard groups switched while the program runs (wine reads the keymap at start: test_windows.cpp)");
    const std::map<unsigned long, unsigned> codes{{XK_s, CodeInFirstGroup(display, XK_s)},
                                                  {XK_c, CodeInFirstGroup(display, XK_c)}};
    ASSERT_NE(codes.at(XK_s), 0U);
    ASSERT_NE(codes.at(XK_c), 0U);
    std::string layouts = "us";
    bool dashed = false;
    bool drawn = false;
    int y = 60;
    for (const Row& row : kRows) {
        SCOPED_TRACE(std::string(row.layouts) + ", group " + std::to_string(row.group + 1) + ", key " +
                     XKeysymToString(row.key) + (row.shift ? ", Shift" : "") + (row.capsLock ? ", Caps Lock" : ""));
        if (row.layouts != layouts) {
            layouts = row.layouts;
            if (!SetLayouts(layouts)) {
                if (xwayland)
                    GTEST_SKIP() << "the keymap cannot be set under " << app->WindowManager() << "'s Xwayland";
                FAIL() << "setxkbmap did not set " << layouts;
            }
        }
        if (!drawn)
            app->Drag({{20, 40}, {380, 40}});
        drawn = true;
        LockGroup(display, row.group, row.capsLock);
        app->TypeCode(codes.at(row.key), row.shift);
        const unsigned state = app->LastKeyState();
        const bool asLocked = XkbGroupForCoreState(state) == row.group &&
                              ((state & LockMask) != 0) == row.capsLock;
        LockGroup(display, 0, false);
        if (!asLocked && xwayland)
            GTEST_SKIP() << app->WindowManager() << "'s Xwayland did not deliver the key in the group and "
                         << "Caps Lock state that a client locked (state 0x" << std::hex << state << ")";
        ASSERT_TRUE(asLocked) << "the key came with state 0x" << std::hex << state;

        Handled(y);
        const Frame f = app->Grab();
        y += 12;
        if (row.effect == Effect::kClear) {
            EXPECT_EQ(f.InkColumnsInRow(40), std::vector<int>{});
            drawn = false;
            continue;
        }
        if (row.effect == Effect::kDashes)
            dashed = !dashed;
        EXPECT_EQ(f.InkColumnsInRow(40), dashed ? Dashed(20, 380) : Span(20, 380));
    }
}

TEST_F(Layouts, AHeldKeyActsOnceAndTheNextPressAgain)
{
    unsigned delay = 0;
    unsigned interval = 0;
    XkbGetAutoRepeatRate(display, XkbUseCoreKbd, &delay, &interval);
    // A repeat every 100 ms, from 300 ms on.
    constexpr auto kRepeat = std::chrono::milliseconds(100);
    XkbSetAutoRepeatRate(display, XkbUseCoreKbd, 300, static_cast<unsigned>(kRepeat.count()));
    XAutoRepeatOn(display);
    XSync(display, False);
    const auto waitForDashes = [this](bool dashed, Caller at = {}) {
        app->WaitFor(dashed ? "row 40 dashed from 20 to 380" : "row 40 solid from 20 to 380",
                     [dashed](const Frame& f) {
                         return f.InkColumnsInRow(40) == (dashed ? Dashed(20, 380) : Span(20, 380));
                     },
                     at);
    };

    const unsigned s = CodeInFirstGroup(display, XK_s);
    app->Drag({{20, 40}, {380, 40}});
    waitForDashes(false);
    ASSERT_TRUE(app->CountDrawing());
    // What one action draws, once it shows and the program waits again.
    app->TypeCode(s);
    waitForDashes(true);
    ASSERT_TRUE(app->Hover(200, 200));
    const int oneAction = app->Drawn();
    ASSERT_GT(oneAction, 0);

    // Held until the third repeat is delivered: each action would draw, so
    // one that drew more than one action's worth acted on a repeat.
    // Held while the program is too busy to read its input (as while it
    // draws for long), and released as soon as the first repeat is
    // delivered: the program reads the repeat after the key came up, and
    // one more action would leave the dashes as they were.
    bool dashed = true;
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "held while the program was busy" : "held");
        const int repeats = busy ? 1 : 3;
        const int before = app->KeyPresses(s);
        app->KeyDown(s);
        app->Pause(busy);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (app->KeyPresses(s) < before + 1 + repeats && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const bool repeated = app->KeyPresses(s) >= before + 1 + repeats;
        app->KeyUp(s);
        app->Pause(false);
        if (!repeated) {
            XkbSetAutoRepeatRate(display, XkbUseCoreKbd, delay, interval);
            if (xwayland)
                GTEST_SKIP() << app->WindowManager() << "'s Xwayland does not repeat a held key";
            FAIL() << "the server did not repeat the held key " << repeats << " times in 10 s";
        }
        dashed = !dashed;
        waitForDashes(dashed);
        ASSERT_TRUE(app->Hover(busy ? 210 : 220, 200));
        if (!busy) {
            EXPECT_LE(app->Drawn(), oneAction) << "the held key acted more than once";
        }
    }
    XkbSetAutoRepeatRate(display, XkbUseCoreKbd, delay, interval);
    XSync(display, False);

    app->TypeCode(s);
    waitForDashes(!dashed);
}

} // namespace
