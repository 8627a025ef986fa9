// Top-level windows on X11 draw through the screen's own colormap.
//
// The toolkit gives every native window a colormap of its own, even for the screen's default
// visual. On a TrueColor screen that colormap maps pixels exactly as the default one does, but
// nothing installs it when no window manager runs, and screen grabs that translate each window's
// pixels through its colormap (xwd does) show the windows that lie over another one as black
// boxes. A window on the default visual takes the default colormap instead, which is always
// installed.
//
// Without a compositing manager nothing blends a translucent window with what it covers either:
// such a window is shown opaque over a copy of the screen's pixels beneath it, taken here.

#include "platform/win/window/internal/visual_window.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace window_internal {

void UseScreenColormap(QWidget *topLevel)
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (app == nullptr || topLevel == nullptr || !topLevel->testAttribute(Qt::WA_WState_Created)) {
        return;
    }
    auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return;
    }
    const auto window = static_cast<xcb_window_t>(topLevel->winId());
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window), nullptr),
        &std::free);
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
        &std::free);
    if (attributes == nullptr || geometry == nullptr) {
        return;
    }
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem;
         xcb_screen_next(&it)) {
        const xcb_screen_t *screen = it.data;
        if (screen->root != geometry->root) {
            continue;
        }
        // Another visual (a translucent window's, say) needs the colormap made for it.
        if (attributes->visual == screen->root_visual
            && attributes->colormap != screen->default_colormap) {
            const uint32_t colormap = screen->default_colormap;
            xcb_change_window_attributes(connection, window, XCB_CW_COLORMAP, &colormap);
            xcb_flush(connection);
        }
        return;
    }
}

QImage GrabScreenPixels(const QRect &rect)
{
    QScreen *screen = QGuiApplication::screenAt(rect.center());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr || rect.isEmpty()) {
        return QImage();
    }
    // Window 0 is the whole screen: the root window, with the windows shown on it.
    const QRect geometry = screen->geometry();
    const QPixmap pixels = screen->grabWindow(
        0, rect.x() - geometry.x(), rect.y() - geometry.y(), rect.width(), rect.height());
    return pixels.isNull() ? QImage() : pixels.toImage();
}

} // namespace window_internal
