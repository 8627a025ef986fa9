// Per-pixel-alpha windows on a display without a compositing manager blend their picture
// themselves, over what they lie over: the copy of the screen taken as they showed, with the
// program's own windows beneath them drawn over it from their back buffers. The copy alone would
// keep showing the desktop where a window of the program came up beneath later (the splash's
// corners over the main window).

#include "platform/win/window/internal/visual_window.h"
#include "platform/win/window/internal/window_widget.h"

#include <QPainter>

#include <algorithm>

namespace window_internal {

namespace {

QRect ScreenRect(const TVisualWindow &window)
{
    const TPoint origin = window.ScreenOrigin();
    return QRect(origin.X, origin.Y, window.Width(), window.Height());
}

/// Draws the window's back buffer with its visible children's over it, the window's top left at
/// `origin`, inside the painter's clip.
void DrawWindowTree(QPainter &painter, TVisualWindow &window, QPoint origin)
{
    const QImage buffer = window.BackBufferImage();
    if (buffer.isNull()) {
        return;
    }
    painter.save();
    painter.setClipRegion(window.WindowArea().translated(origin), Qt::IntersectClip);
    painter.drawImage(origin, buffer);
    const TRect client = window.ClientArea();
    painter.setClipRect(
        QRect(origin.x() + client.Left, origin.y() + client.Top, client.Width(), client.Height()),
        Qt::IntersectClip);
    // Children are kept topmost first: the lowest is drawn first.
    for (auto it = window.Children.rbegin(); it != window.Children.rend(); ++it) {
        TVisualWindow *child = *it;
        if (child->Visible()) {
            DrawWindowTree(
                painter,
                *child,
                origin + QPoint(client.Left + child->Rect.Left, client.Top + child->Rect.Top));
        }
    }
    painter.restore();
}

/// Whether the window is drawn beneath a blending window from its back buffer.
bool DrawnBeneath(const TVisualWindow &window)
{
    return window.Visible() && !window.Minimized && window.Widget() != nullptr
           && (window.ExStyle & WS_EX_LAYERED) == 0;
}

} // namespace

QImage PictureBeneath(TVisualWindow *window)
{
    const QRect area = ScreenRect(*window);
    // Opaque, as the screen is (the back buffers' fourth bytes are no alpha).
    QImage picture(area.size(), QImage::Format_RGB32);
    picture.fill(Qt::black); // a bare screen where no copy was given
    QPainter painter(&picture);
    painter.drawImage(0, 0, window->ScreenBeneath);
    const std::vector<TVisualWindow *> &order = State().TopLevel;
    const auto self = std::find(order.begin(), order.end(), window);
    if (self == order.end()) {
        return picture;
    }
    // From the lowest window up to the one just under this one.
    for (auto it = order.rbegin(); it != std::make_reverse_iterator(self + 1); ++it) {
        TVisualWindow *beneath = *it;
        const QRect rect = ScreenRect(*beneath);
        if (DrawnBeneath(*beneath) && rect.intersects(area)) {
            painter.setClipRect(QRect(QPoint(0, 0), area.size()));
            DrawWindowTree(painter, *beneath, rect.topLeft() - area.topLeft());
        }
    }
    return picture;
}

void RefreshBlendedAbove(TVisualWindow *window)
{
    TVisualWindow *root = window->Root();
    const std::vector<TVisualWindow *> &order = State().TopLevel;
    const auto position = std::find(order.begin(), order.end(), root);
    if (position == order.end()) {
        return;
    }
    const QRect area = ScreenRect(*root);
    for (auto it = order.begin(); it != position; ++it) {
        TVisualWindow *above = *it;
        if (!above->ScreenBeneath.isNull() && above->Visible() && above->Widget() != nullptr
            && ScreenRect(*above).intersects(area)) {
            above->Widget()->update();
        }
    }
}

} // namespace window_internal
