#include "platform/fw/stdctrls/internal/focus_frame.h"

namespace stdctrls_internal {

void PaintFocusFrame(QWidget &Widget, const QRect &Frame)
{
    if (Frame.width() < 1 || Frame.height() < 1) {
        return;
    }
    QPainter painter(&Widget);
    // White painted by difference inverts each colour and keeps the picture opaque.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.setPen(QPen(Qt::white, 1));
    const auto dot = [&](int X, int Y) {
        if ((X - Frame.left() + Y - Frame.top()) % 2 == 0) {
            painter.drawPoint(X, Y);
        }
    };
    for (int x = Frame.left(); x <= Frame.right(); ++x) {
        dot(x, Frame.top());
        if (Frame.bottom() != Frame.top()) {
            dot(x, Frame.bottom());
        }
    }
    for (int y = Frame.top() + 1; y < Frame.bottom(); ++y) {
        dot(Frame.left(), y);
        if (Frame.right() != Frame.left()) {
            dot(Frame.right(), y);
        }
    }
}

} // namespace stdctrls_internal
