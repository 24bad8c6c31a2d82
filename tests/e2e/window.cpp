// SPDX-FileCopyrightText: 2026 The Strokva developers
// SPDX-License-Identifier: MIT

#include "window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <sstream>

namespace {

// One colour channel of a pixel, in 8 bits whatever its width on the
// screen: 5 or 6 bits at depth 16, 10 at depth 30.
class Channel {
public:
    explicit Channel(unsigned long mask) : mask_(mask)
    {
        while (mask != 0 && (mask & 1UL) == 0) {
            mask >>= 1;
            ++shift_;
        }
        most_ = mask;
    }
    unsigned char Of(unsigned long pixel) const
    {
        const unsigned long value = (pixel & mask_) >> shift_;
        if (most_ == 255 || most_ == 0)
            return static_cast<unsigned char>(value);
        return static_cast<unsigned char>(value * 255 / most_);
    }

private:
    unsigned long mask_;
    int shift_ = 0;
    unsigned long most_ = 0;
};

} // namespace

std::vector<long> Cardinals(Display* display, Window w, const char* property)
{
    Atom type = 0;
    int format = 0;
    unsigned long n = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, w, XInternAtom(display, property, False), 0, 1024, False, AnyPropertyType,
                           &type, &format, &n, &after, &data) == Success &&
        data != nullptr) {
        if (format == 32)
            values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + n);
        XFree(data);
    }
    return values;
}

Window CheckWindow(Display* display, Window w)
{
    const std::vector<long> check = Cardinals(display, w, "_NET_SUPPORTING_WM_CHECK");
    return check.size() == 1 ? static_cast<Window>(check[0]) : 0;
}

Window WindowManagerCheck(Display* display)
{
    const Window named = CheckWindow(display, DefaultRootWindow(display));
    return named != 0 && CheckWindow(display, named) == named ? named : 0;
}

bool ProgramWindow::Viewable() const
{
    XWindowAttributes wa;
    return XGetWindowAttributes(display_, window_, &wa) != 0 && wa.map_state == IsViewable;
}

// A window manager sets WM_STATE to Iconic when it iconifies a window.
bool ProgramWindow::Iconic() const
{
    const std::vector<long> state = Cardinals(window_, "WM_STATE");
    return !state.empty() && state[0] == IconicState;
}

// The size the window asked for is in its size hints (USSize or PSize,
// with the fields that ICCCM keeps for old window managers).
bool ProgramWindow::SizedByWindowManager() const
{
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(display_, window_, &hints, &supplied) == 0 || (hints.flags & (USSize | PSize)) == 0)
        return false;
    return firstSize_ != std::make_pair(hints.width, hints.height);
}

// Whether `w` is titled "Strokva" and belongs to our child: another program
// on the display may be titled so too.
bool ProgramWindow::Titled(Window w) const
{
    char* name = nullptr;
    if (XFetchName(display_, w, &name) == 0 || name == nullptr)
        return false;
    const bool titled = std::string(name) == "Strokva";
    XFree(name);
    return titled;
}

// A shown window under `top` titled "Strokva" that names no process, as
// our program's window would be if GLUT's XSetWMProperties did not reach the
// program's own: what it lacks, for a message; "" where there is none.
std::string ProgramWindow::Unclaimed(Window top) const
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, top, &root, &parent, &children, &count) == 0)
        return "";
    std::string found;
    for (unsigned i = 0; i < count && found.empty(); ++i) {
        const Window w = children[i];
        XWindowAttributes wa;
        if (Titled(w) && Cardinals(w, "_NET_WM_PID").empty() && XGetWindowAttributes(display_, w, &wa) != 0 &&
            wa.map_state == IsViewable) {
            XClassHint hint{};
            const bool classed = XGetClassHint(display_, w, &hint) != 0;
            if (classed) {
                XFree(hint.res_name);
                XFree(hint.res_class);
            }
            std::ostringstream s;
            s << "a window titled Strokva (0x" << std::hex << w << ") shows without _NET_WM_PID"
              << (classed ? "" : " and without WM_CLASS")
              << ": GLUT's call to XSetWMProperties did not reach Strokva's (src/x11/wm_properties.cpp; see "
                 "src/x11/xlib.h)";
            found = s.str();
        } else {
            found = Unclaimed(w);
        }
    }
    XFree(children);
    return found;
}

// Our window anywhere under `top`: a window manager puts it in a frame of
// its own, so it is not always the root's child.
Window ProgramWindow::FindWindow(Window top, const std::function<bool(Window)>& ours) const
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, top, &root, &parent, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i)
        found = ours(children[i]) ? children[i] : FindWindow(children[i], ours);
    XFree(children);
    return found;
}

std::vector<long> ProgramWindow::Cardinals(Window w, const char* property) const
{
    return ::Cardinals(display_, w, property);
}

bool ProgramWindow::Managed() const
{
    return WindowManagerCheck(display_) != 0;
}

// Whether a window manager runs that sets _NET_FRAME_EXTENTS: it lists the
// atom among those it supports.
bool ProgramWindow::FrameExtentsTold() const
{
    if (!Managed())
        return false;
    const std::vector<long> supported = Cardinals(DefaultRootWindow(display_), "_NET_SUPPORTED");
    const long atom = static_cast<long>(XInternAtom(display_, "_NET_FRAME_EXTENTS", False));
    return std::find(supported.begin(), supported.end(), atom) != supported.end();
}

// _NET_FRAME_EXTENTS lists left, right, top, bottom.
ProgramWindow::Sides ProgramWindow::Extents() const
{
    const std::vector<long> e = Cardinals(window_, "_NET_FRAME_EXTENTS");
    if (e.size() != 4)
        return {0, 0, 0, 0};
    return {static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]), static_cast<int>(e[3])};
}

void ProgramWindow::Sync() const
{
    XSync(display_, False);
}

std::pair<int, int> ProgramWindow::Origin() const
{
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y};
}

std::pair<int, int> ProgramWindow::Size() const
{
    XWindowAttributes wa;
    XGetWindowAttributes(display_, window_, &wa);
    return {wa.width, wa.height};
}

// Whether every window that holds ours, up to the root, is large enough to
// show all of it: a window manager may resize the window before its frame,
// and a press where the frame does not reach yet goes to the desktop.
bool ProgramWindow::Framed() const
{
    const auto [w, h] = Size();
    int x = 0;
    int y = 0;
    for (Window inner = window_;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, inner, &root, &parent, &children, &count) == 0)
            return false;
        if (children != nullptr)
            XFree(children);
        if (parent == root)
            return true;
        XWindowAttributes in;
        XWindowAttributes out;
        if (XGetWindowAttributes(display_, inner, &in) == 0 || XGetWindowAttributes(display_, parent, &out) == 0)
            return false;
        x += in.x + in.border_width;
        y += in.y + in.border_width;
        if (x < 0 || y < 0 || x + w > out.width || y + h > out.height)
            return false;
        inner = parent;
    }
}

// Sends `to` a client message about our window, of `type`, with `first` and
// `second` as its first two values, as a window manager or task bar does.
void ProgramWindow::SendMessage(Window to, long mask, const char* type, long first, long second)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window_;
    e.xclient.message_type = XInternAtom(display_, type, False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = first;
    e.xclient.data.l[1] = second;
    XSendEvent(display_, to, False, mask, &e);
    Sync();
}

// The window's pixels in the rectangle at (x, y), w x h, as a frame whose
// (0, 0) is the rectangle's top-left corner.
Frame ProgramWindow::Read(int x, int y, int w, int h) const
{
    Frame f;
    XImage* image = XGetImage(display_, window_, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                              AllPlanes, ZPixmap);
    if (image == nullptr)
        return f;
    f.width = w;
    f.height = h;
    f.rgb.resize(3 * static_cast<std::size_t>(w) * h);
    const Channel red(image->red_mask);
    const Channel green(image->green_mask);
    const Channel blue(image->blue_mask);
    std::size_t i = 0;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const unsigned long p = XGetPixel(image, col, row);
            f.rgb[i++] = red.Of(p);
            f.rgb[i++] = green.Of(p);
            f.rgb[i++] = blue.Of(p);
        }
    }
    XDestroyImage(image);
    return f;
}

// X can read back only what is on the screen, so a window that reaches past
// one of the screen's edges is read up to that edge.
Frame ProgramWindow::Grab() const
{
    const auto [w, h] = Size();
    Screen* screen = DefaultScreenOfDisplay(display_);
    const int left = std::max(0, -origin_.first);
    const int top = std::max(0, -origin_.second);
    return Read(left, top, std::min(w, WidthOfScreen(screen) - origin_.first) - left,
                std::min(h, HeightOfScreen(screen) - origin_.second) - top);
}

bool ProgramWindow::InkAt(int x, int y) const
{
    const Frame f = Read(x, y, 1, 1);
    return f.width == 1 && f.Ink(0, 0);
}

std::string ProgramWindow::WindowManager() const
{
    const Window check = WindowManagerCheck(display_);
    if (check == 0)
        return "";
    std::string manager;
    Atom type = 0;
    int format = 0;
    unsigned long n = 0;
    unsigned long after = 0;
    unsigned char* name = nullptr;
    if (XGetWindowProperty(display_, check, XInternAtom(display_, "_NET_WM_NAME", False), 0, 256, False,
                           AnyPropertyType, &type, &format, &n, &after, &name) == Success &&
        name != nullptr) {
        if (format == 8)
            manager.assign(reinterpret_cast<char*>(name), n);
        XFree(name);
    }
    return manager.empty() ? "?" : manager;
}

// The server, and the window manager or compositor on it, for messages.
std::string ProgramWindow::Desktop() const
{
    const std::string name = WindowManager();
    std::ostringstream s;
    s << "on display " << DisplayString(display_) << " (" << ServerVendor(display_) << " "
      << VendorRelease(display_) << ") with ";
    if (!name.empty())
        s << "window manager " << name << " running";
    else if (const Window stale = CheckWindow(display_, DefaultRootWindow(display_)); stale == 0)
        s << "no window manager running";
    else
        s << "no window manager running (the root still names check window 0x" << std::hex << stale
          << ", which is gone)";
    return s.str();
}
