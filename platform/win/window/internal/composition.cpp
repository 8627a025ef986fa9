// Whether the window system blends per-pixel alpha of translucent windows with what lies below.
// On X11 this is the compositing manager's job: without one, a translucent window's pixels reach
// the screen as they are, so a shadow fading from 60 to 15 alpha shows as a solid black strip.
// A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.

#include "platform/win/window/window_painting.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <xcb/xcb.h>

namespace {

/// The screen number of the DISPLAY name (":0.1" is screen 1; none given is screen 0).
int DisplayScreenNumber()
{
    const char *display = std::getenv("DISPLAY");
    if (display == nullptr) {
        return 0;
    }
    const char *colon = std::strrchr(display, ':');
    const char *dot = colon != nullptr ? std::strchr(colon, '.') : nullptr;
    return dot != nullptr ? std::atoi(dot + 1) : 0;
}

bool X11CompositingManagerRuns(xcb_connection_t *connection)
{
    const std::string name = "_NET_WM_CM_S" + std::to_string(DisplayScreenNumber());
    const xcb_intern_atom_cookie_t atomCookie
        = xcb_intern_atom(connection, 0, uint16_t(name.size()), name.c_str());
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, atomCookie, nullptr), &std::free);
    if (atom == nullptr) {
        return false;
    }
    const xcb_get_selection_owner_cookie_t ownerCookie
        = xcb_get_selection_owner(connection, atom->atom);
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, ownerCookie, nullptr), &std::free);
    return owner != nullptr && owner->owner != XCB_NONE;
}

std::optional<bool> g_composedAnswer;

} // namespace

void SetLayeredWindowsComposed(std::optional<bool> composed)
{
    g_composedAnswer = composed;
}

bool LayeredWindowsComposed()
{
    if (g_composedAnswer.has_value()) {
        return *g_composedAnswer;
    }
    // Asked once, like the capabilities a program binds at start.
    static const bool composed = [] {
        auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
        if (app == nullptr) {
            return false;
        }
        if (auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>()) {
            return x11->connection() != nullptr && X11CompositingManagerRuns(x11->connection());
        }
        // The other window systems this runs on compose themselves (Wayland), or are our own
        // back buffers (the offscreen platform), which keep the alpha a reader asks for.
        return true;
    }();
    return composed;
}
