// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

// Input to the program and its confirmation. One rule: every input a test
// sends is sent through XTest, as a real mouse and keyboard send theirs, and
// waited for until the program has been delivered it (record.h), or the test
// fails naming it. Input that the program must not get is sent inside
// Unconfirmed. Where a compositor routes input otherwise than an X server,
// the rule is bent in the one place below, "Routing rules", with what was
// measured.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "input.h"
#include "wine.h"

namespace {

const char* ButtonName(unsigned button)
{
    static const char* const names[] = {"button 0", "the left button", "the middle button", "the right button",
                                        "the wheel up", "the wheel down"};
    return button <= kWheelDown ? names[button] : "a button";
}

std::string Place(std::pair<int, int> window, std::pair<int, int> screen)
{
    std::ostringstream s;
    s << "(" << window.first << ", " << window.second << ") in the window, (" << screen.first << ", "
      << screen.second << ") on the screen";
    return s.str();
}

std::string ToHex(unsigned long n)
{
    std::ostringstream s;
    s << std::hex << n;
    return s.str();
}

bool Holding(unsigned mask)
{
    return (mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask)) != 0;
}

// ---- Routing rules: where input through a compositor's Xwayland goes
// otherwise than on an X server, as measured.

// A compositor's pointer passes on no motion to where it already is (kwin
// 6.7, and mutter 48 through its remote desktop API): a motion to where the
// server has the pointer is not waited for. A mouse pushed past the screen's
// edge stays there, and so does a motion sent (OnScreen), so that is such a
// motion too.
bool NoMotion(std::pair<int, int> pointer, std::pair<int, int> target)
{
    return pointer == target;
}

// With no button held, Xwayland routes pointer input to the root while its
// compositor's own pointer is on no X window, and the pointer does not always
// get where it was sent: for a moment after a resize under mutter 48; at
// times under mutter 50, for a reason not found; under kwin 6.7 just after
// the window grew, where sending it to the same place again is no motion.
// So such a motion that has not arrived is sent again, a pixel aside and
// back, every kResend; in a drag that would draw, so there it is only waited
// for. A first press waits until the server routes the pointer into the
// window (PointerAt): before that wait, the random-input test lost a press
// after a resize 6 times in 200 s under mutter 48.
constexpr std::chrono::milliseconds kResend{100};

// A turn of the wheel is one step, not a press and a hold: Xwayland under
// kwin 6.7 passes XTest's wheel buttons on as a scroll only when they are
// released, and the program gets the press and the release together then.
// So a wheel button's press is confirmed with its release.
bool Wheel(unsigned button)
{
    return button == kWheelUp || button == kWheelDown;
}

// The pixel to the left of (x, y), or to its right at the window's left
// edge: a real move away from (x, y) that stays in the window.
std::pair<int, int> Beside(int x, int y)
{
    return {x > 0 ? x - 1 : x + 1, y};
}

} // namespace

// An X server keeps XTest's pointer on the screen itself, but Xwayland under
// kwin 6.7 passes XTest motion on through libei as it is, and a motion to a
// place on no screen never arrives (5 of 5 drags to below the screen lost
// it). So motion goes to the point on the screen nearest, as a mouse stops
// at the edge (labwc's headless screen is only 720 pixels high).
std::pair<int, int> ProgramInput::OnScreen(int x, int y) const
{
    Screen* screen = DefaultScreenOfDisplay(display_);
    return {std::clamp(origin_.first + x, 0, WidthOfScreen(screen) - 1),
            std::clamp(origin_.second + y, 0, HeightOfScreen(screen) - 1)};
}

// Where the last MoveTo sent the pointer, for messages.
std::string ProgramInput::AtPointer() const
{
    return Place(pointer_, OnScreen(pointer_.first, pointer_.second));
}

void ProgramInput::QueueMotion(int x, int y)
{
    const auto [screenX, screenY] = OnScreen(x, y);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), screenX, screenY, CurrentTime);
    // wine's X11 driver drops a MotionNotify that another follows in its
    // queue, before Windows sees it; a PropertyNotify between them, which it
    // ignores, keeps both. Motions that the program reads in one go would
    // otherwise be one, however they were paced.
    if (UnderWine() && window_ != 0)
        XChangeProperty(display_, window_, separator_, XA_INTEGER, 32, PropModeReplace, nullptr, 0);
}

// A window manager may still move the window after we took its place (labwc
// centres one larger than the screen, at times that late: a drag then missed
// the window in 1 of 6 runs), so a move reads its place anew. The program
// has the motion once it has been delivered a motion and the server has the
// pointer there: the server delivers a motion as it moves the pointer, so an
// earlier motion counted late cannot pass for it.
void ProgramInput::MoveTo(int x, int y, Caller at)
{
    const Called called(this, at);
    origin_ = Origin();
    pointer_ = {x, y};
    const auto target = OnScreen(x, y);
    const Pointer before = QueryPointer();
    const bool holding = Holding(before.held);
    deliveries_.Read();
    const int motions = deliveries_.Motions();
    const long drawn = DrawnSoFar();
    QueueMotion(x, y);
    Sync();
    if (!confirming_ || NoMotion(before.screen, target))
        return;
    auto sent = std::chrono::steady_clock::now();
    const std::string input = "motion to " + Place(pointer_, target);
    Confirm(input, [&] {
        if (deliveries_.Motions() > motions && (holding ? QueryPointer().screen == target : PointerAt(x, y)))
            return true;
        if (!holding && std::chrono::steady_clock::now() - sent >= kResend) {
            const auto [besideX, besideY] = Beside(x, y);
            QueueMotion(besideX, besideY);
            QueueMotion(x, y);
            Sync();
            sent = std::chrono::steady_clock::now();
        }
        return false;
    });
    if (holding)
        ConfirmHandled(input, drawn);
}

// A click-to-focus window manager takes a first press in the window for
// itself and then hands it on; motion sent before then would be lost. So a
// press waits, as a hand does, until the program has it.
void ProgramInput::Press(unsigned button, Caller at)
{
    const Called called(this, at);
    const std::string input = std::string("press of ") + ButtonName(button) + " at " + AtPointer();
    const bool first = !Holding(QueryPointer().held);
    if (confirming_ && first && !GaveUp())
        if (const std::string why = Await([&] { return PointerAt(pointer_.first, pointer_.second); }); !why.empty())
            Fail(input + ": the server did not route the pointer into the window " + why + "; " + PointerSeen() +
                 ", " + Desktop());
    deliveries_.Read();
    const int before = deliveries_.Presses(button);
    const long drawn = DrawnSoFar();
    Send(input, [&] { XTestFakeButtonEvent(display_, button, True, CurrentTime); });
    if (confirming_ && !Wheel(button)) {
        Confirm(input, [&] { return deliveries_.Presses(button) > before; });
        ConfirmHandled(input, drawn);
    }
}

// A release goes where its press went: to the program, for every press a
// test sends outside Unconfirmed. A wheel's turn comes as a press and a
// release together.
void ProgramInput::Release(unsigned button, Caller at)
{
    const Called called(this, at);
    const std::string input = std::string("release of ") + ButtonName(button) + " at " + AtPointer();
    deliveries_.Read();
    const int before = deliveries_.Releases(button);
    Send(input, [&] { XTestFakeButtonEvent(display_, button, False, CurrentTime); });
    if (!confirming_)
        return;
    if (Wheel(button))
        Confirm(std::string("turn of ") + ButtonName(button), [&] {
            return deliveries_.Releases(button) > before && deliveries_.Presses(button) >= deliveries_.Releases(button);
        });
    else
        Confirm(input, [&] { return deliveries_.Releases(button) > before; });
}

void ProgramInput::Click(unsigned button, Caller at)
{
    const Called called(this, at);
    Press(button);
    Release(button);
}

void ProgramInput::PressBeside(int x, int y, unsigned button, Caller at)
{
    const Called called(this, at);
    const auto [besideX, besideY] = Beside(x, y);
    MoveTo(besideX, besideY);
    Press(button);
    MoveTo(x, y);
}

void ProgramInput::Drag(const Path& path, unsigned button, Caller at)
{
    const Called called(this, at);
    PressBeside(path.front().first, path.front().second, button);
    for (auto p = path.begin() + 1; p != path.end(); ++p)
        MoveTo(p->first, p->second);
    Release(button);
}

// The key code, and Shift or AltGr where needed, that types `keysym` in the
// display's own keymap, in the keyboard group in use, as xdotool finds them:
// the test display's layout may be any (AZERTY's digit keys type "&", "é",
// ... without Shift, and "[" only with AltGr). Code 0 where no key of the
// group types it.
ProgramInput::Typing ProgramInput::KeyFor(unsigned long keysym) const
{
    XkbStateRec state{};
    XkbGetState(display_, XkbUseCoreKbd, &state);
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display_, &first, &last);
    // Levels 1 and 3 take Shift, 2 and 3 AltGr (ISO_Level3_Shift).
    for (unsigned level = 0; level < 4; ++level)
        for (int code = first; code <= last; ++code) {
            if (XkbKeycodeToKeysym(display_, static_cast<KeyCode>(code), state.group, level) != keysym)
                continue;
            Typing typing{static_cast<KeyCode>(code), {}};
            if (level >= 2)
                typing.held.push_back(XKeysymToKeycode(display_, XK_ISO_Level3_Shift));
            if (level % 2 == 1)
                typing.held.push_back(XKeysymToKeycode(display_, XK_Shift_L));
            return typing;
        }
    return {0, {}};
}

unsigned CodeInFirstGroup(Display* display, unsigned long keysym)
{
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display, &first, &last);
    for (int code = first; code <= last; ++code)
        if (XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), 0, 0) == keysym)
            return static_cast<unsigned>(code);
    return 0;
}

void LockGroup(Display* display, unsigned group, bool capsLock)
{
    XkbLockGroup(display, XkbUseCoreKbd, group);
    XkbLockModifiers(display, XkbUseCoreKbd, LockMask, capsLock ? LockMask : 0);
    XSync(display, False);
}

// The program acts on a key's press; after Escape there may be no window
// left to take the release.
void ProgramInput::Key(unsigned long keysym, unsigned long held, Caller at)
{
    const Called called(this, at);
    const auto name = [](unsigned long k) {
        const char* n = XKeysymToString(k);
        return std::string(n != nullptr ? n : "?");
    };
    const std::string input = "key " + (held != NoSymbol ? name(held) + "+" : "") + name(keysym);
    Typing typing = KeyFor(keysym);
    if (typing.code == 0) {
        Fail(input + " is typed by no key of the display's keymap, " + Desktop());
        return;
    }
    if (held != NoSymbol)
        typing.held.insert(typing.held.begin(), XKeysymToKeycode(display_, held));
    TypeKey(input, typing);
}

void ProgramInput::TypeCode(unsigned code, bool shift, Caller at)
{
    const Called called(this, at);
    Typing typing{static_cast<KeyCode>(code), {}};
    if (shift)
        typing.held.push_back(XKeysymToKeycode(display_, XK_Shift_L));
    TypeKey("key code " + std::to_string(code) + (shift ? " with Shift" : ""), typing);
}

void ProgramInput::TypeKey(const std::string& input, const Typing& typing)
{
    if (std::find(typing.held.begin(), typing.held.end(), 0) != typing.held.end()) {
        Fail(input + ": no key of the display's keymap gives a modifier it needs, " + Desktop());
        return;
    }
    deliveries_.Read();
    const int before = deliveries_.KeyPresses(typing.code);
    Send(input, [&] {
        for (const KeyCode held : typing.held)
            XTestFakeKeyEvent(display_, held, True, CurrentTime);
        XTestFakeKeyEvent(display_, typing.code, True, CurrentTime);
        XTestFakeKeyEvent(display_, typing.code, False, CurrentTime);
        for (auto held = typing.held.rbegin(); held != typing.held.rend(); ++held)
            XTestFakeKeyEvent(display_, *held, False, CurrentTime);
    });
    if (confirming_)
        Confirm(input, [&] { return deliveries_.KeyPresses(typing.code) > before; });
}

void ProgramInput::KeyDown(unsigned code, Caller at)
{
    const Called called(this, at);
    SendKeyEvent(code, true);
}

void ProgramInput::KeyUp(unsigned code, Caller at)
{
    const Called called(this, at);
    SendKeyEvent(code, false);
}

void ProgramInput::SendKeyEvent(unsigned code, bool press)
{
    const std::string input = std::string(press ? "press" : "release") + " of key code " + std::to_string(code);
    const auto delivered = [&] {
        deliveries_.Read();
        return press ? deliveries_.KeyPresses(code) : deliveries_.KeyReleases(code);
    };
    const int before = delivered();
    Send(input, [&] { XTestFakeKeyEvent(display_, code, press ? True : False, CurrentTime); });
    if (confirming_)
        Confirm(input, [&] { return delivered() > before; });
}

void ProgramInput::Presses(unsigned code, int times, bool sent, Caller at)
{
    const Called called(this, at);
    const std::string input = std::to_string(times) + " presses of key code " + std::to_string(code) +
                              (sent ? " sent to the window" : " with no pause");
    deliveries_.Read();
    const int before = deliveries_.KeyPresses(code);
    XEvent key{};
    key.xkey.display = display_;
    key.xkey.window = window_;
    key.xkey.root = DefaultRootWindow(display_);
    key.xkey.time = CurrentTime;
    key.xkey.same_screen = True;
    key.xkey.keycode = code;
    Send(input, [&] {
        for (int i = 0; i < times; ++i) {
            if (!sent) {
                XTestFakeKeyEvent(display_, code, True, CurrentTime);
                XTestFakeKeyEvent(display_, code, False, CurrentTime);
                continue;
            }
            key.type = KeyPress;
            XSendEvent(display_, window_, True, KeyPressMask, &key);
            key.type = KeyRelease;
            XSendEvent(display_, window_, True, KeyReleaseMask, &key);
        }
    });
    if (confirming_)
        Confirm(input, [&] { return deliveries_.KeyPresses(code) >= before + times; });
}

int ProgramInput::KeyPresses(unsigned code)
{
    deliveries_.Read();
    return deliveries_.KeyPresses(code);
}

int ProgramInput::KeyReleases(unsigned code)
{
    deliveries_.Read();
    return deliveries_.KeyReleases(code);
}

unsigned ProgramInput::LastKeyState()
{
    deliveries_.Read();
    return deliveries_.LastKeyState();
}

void ProgramInput::Type(const char* keys, Caller at)
{
    const Called called(this, at);
    for (const char* k = keys; *k != '\0'; ++k)
        Key(static_cast<unsigned char>(*k));
}

void ProgramInput::Unconfirmed(const std::function<void()>& send, Caller at)
{
    const Called called(this, at);
    confirming_ = false;
    send();
    confirming_ = true;
}

// Whether the server has the pointer where a move to (x, y) in our window
// puts it, and routes pointer events into the window. XQueryPointer names, on
// each window, the child that holds the window the pointer is in, as the
// server has found it.
bool ProgramInput::PointerAt(int x, int y) const
{
    const auto [screenX, screenY] = OnScreen(x, y);
    for (Window w = DefaultRootWindow(display_);;) {
        Window root = 0;
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        int windowX = 0;
        int windowY = 0;
        unsigned held = 0;
        XQueryPointer(display_, w, &root, &child, &rootX, &rootY, &windowX, &windowY, &held);
        if (w == window_)
            return rootX == screenX && rootY == screenY;
        if (child == 0)
            return false;
        w = child;
    }
}

// Where the server has the pointer on the screen, the top-level window it
// is in and the buttons held.
ProgramInput::Pointer ProgramInput::QueryPointer() const
{
    Window root = 0;
    Pointer p;
    int windowX = 0;
    int windowY = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &p.child, &p.screen.first, &p.screen.second, &windowX,
                  &windowY, &p.held);
    return p;
}

// Where the server has the pointer, the top-level window it is in and the
// buttons held, for messages.
std::string ProgramInput::PointerSeen() const
{
    const auto [screen, child, held] = QueryPointer();
    std::ostringstream s;
    s << "the server has the pointer at (" << screen.first << ", " << screen.second << ") on the screen, in "
      << (child == 0 ? std::string("no window") : "window 0x" + ToHex(child)) << " (ours is 0x" << ToHex(window_)
      << "), buttons held:";
    for (unsigned button = kLeft; button <= kWheelDown; ++button)
        if ((held & (Button1Mask << (button - 1))) != 0)
            s << " " << button;
    if (!Holding(held))
        s << " none";
    return s.str();
}

// Waits until `arrived` holds, reading deliveries meanwhile; reports `input`
// as lost when it does not by the deadline, or at once when it cannot any
// more. After one failure nothing is waited for: the test has failed, and
// later input would only add waits.
void ProgramInput::Confirm(const std::string& input, const std::function<bool()>& arrived)
{
    if (GaveUp())
        return;
    if (!deliveries_.Started()) {
        Fail(input + " cannot be confirmed: the window never showed, " + Desktop());
        return;
    }
    // Input through a compositor arrives within a millisecond or two, so
    // the wait looks often: the random-input test confirms 20,000 inputs.
    const std::string why = Await(
        [&] {
            deliveries_.Read();
            return arrived();
        },
        std::chrono::microseconds(500));
    if (!why.empty())
        Fail(input + " did not reach the program " + why + "; " + PointerSeen() + ", " + Desktop());
}

// Under wine, a motion that the program has been delivered may still be
// merged with the next one: wine's X11 driver drops a motion that another
// follows in its queue, before Windows sees it. The program redraws for
// every press and every motion with a button held, so such input is handled
// once the window has been drawn into since it was sent.
void ProgramInput::ConfirmHandled(const std::string& input, long drawnBefore)
{
    if (!UnderWine() || !confirming_ || GaveUp())
        return;
    const std::string why = Await([&] { return DrawnSoFar() > drawnBefore; }, std::chrono::microseconds(500));
    if (!why.empty())
        Fail(input + " reached the program, which did not draw for it " + why + "; " + Desktop());
}

// Sends input through `send` and reports an X error that the server sent
// for it.
void ProgramInput::Send(const std::string& input, const std::function<void()>& send)
{
    const int errors = XErrors();
    send();
    Sync();
    if (XErrors() != errors)
        Fail(input + ": the X server refused it with an error, " + Desktop());
}

long ProgramInput::DrawnSoFar()
{
    const int reports = drawing_.Drawn();
    drawnTotal_ += reports;
    drawnForTest_ += reports;
    return drawnTotal_;
}

bool ProgramInput::CountDrawing()
{
    DrawnSoFar();
    drawnForTest_ = 0;
    return drawing_.Counting();
}

int ProgramInput::Drawn()
{
    DrawnSoFar();
    return std::exchange(drawnForTest_, 0);
}

bool ProgramInput::WatchInput()
{
    separator_ = XInternAtom(display_, "STROKVA_TEST_SEPARATOR", False);
    drawing_.Start(display_, window_);
    return deliveries_.Start(display_, window_);
}

// A test that failed in mid-drag leaves its button held in the server; the
// next test must start with none.
void ProgramInput::StopInput()
{
    const unsigned held = QueryPointer().held;
    for (unsigned button = kLeft; button <= kWheelDown; ++button)
        if ((held & (Button1Mask << (button - 1))) != 0)
            XTestFakeButtonEvent(display_, button, False, CurrentTime);
    deliveries_.Stop();
}
