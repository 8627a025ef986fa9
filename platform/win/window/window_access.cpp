#include "platform/win/window/internal/window_access.h"

#include "platform/win/window/internal/visual_window.h"
#include "platform/win/window/internal/window_widget.h"

namespace window_internal {

QWidget *WidgetOfWindow(HWND window)
{
    TVisualWindow *w = TVisualWindow::From(window);
    return w != nullptr ? w->Widget() : nullptr;
}

QWidget *DialogParentOf(HWND window)
{
    QWidget *widget = WidgetOfWindow(window);
    return widget != nullptr ? widget->window() : nullptr;
}

QImage WindowBackBuffer(HWND window)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr) {
        return QImage();
    }
    w->EnsureBackBuffer();
    return w->BackBufferImage().copy();
}

QImage LayeredWindowImage(HWND window)
{
    TVisualWindow *w = TVisualWindow::From(window);
    return w != nullptr && w->PerPixelAlpha ? w->LayeredImage : QImage();
}

} // namespace window_internal
