#include "platform/win/framework_bridge.h"

#include "platform/win/gdi/internal/dib_format.h"
#include "platform/win/gdi/internal/icon_images.h"
#include "platform/win/gdi/internal/object_store.h"
#include "platform/win/gdi/internal/qt_bridge.h"
#include "platform/win/window/internal/visual_window.h"
#include "platform/win/window/internal/window_widget.h"

#include <QGuiApplication>
#include <QIcon>
#include <QWidget>

namespace framework_bridge {

QWidget *WidgetOfWindow(HWND window)
{
    window_internal::TVisualWindow *w = window_internal::TVisualWindow::From(window);
    return w != nullptr ? w->Widget() : nullptr;
}

QWidget *DialogParentOf(HWND window)
{
    QWidget *widget = WidgetOfWindow(window);
    return widget != nullptr ? widget->window() : nullptr;
}

void StackToolkitDialog(QWidget &dialog)
{
    if (window_internal::TopmostWindowShows(nullptr)) {
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
}

void SetApplicationWindowIcon(HICON icon)
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    QIcon images;
    gdi_internal::AddIconImages(images, icon);
    QGuiApplication::setWindowIcon(images);
}

QImage WindowBackBuffer(HWND window)
{
    window_internal::TVisualWindow *w = window_internal::TVisualWindow::From(window);
    if (w == nullptr) {
        return QImage();
    }
    w->EnsureBackBuffer();
    return w->BackBufferImage().copy();
}

QImage LayeredWindowImage(HWND window)
{
    window_internal::TVisualWindow *w = window_internal::TVisualWindow::From(window);
    return w != nullptr && w->PerPixelAlpha ? w->LayeredImage : QImage();
}

QImage BitmapToImage(HBITMAP bitmap)
{
    return gdi_internal::BitmapToImage(bitmap);
}

TPixelBuffer *BitmapPixels(HBITMAP bitmap)
{
    gdi_internal::TBitmapObject *object = gdi_internal::AsBitmap(bitmap);
    return object != nullptr ? &object->Pixels : nullptr;
}

bool IsDibSection(HBITMAP bitmap)
{
    const gdi_internal::TBitmapObject *object = gdi_internal::AsBitmap(bitmap);
    return object != nullptr && object->IsDibSection;
}

DWORD ConvertNative(const TPixelBuffer &src, DWORD value, const TPixelBuffer &dst)
{
    return gdi_internal::ConvertNative(src, value, dst);
}

HBITMAP DuplicateBitmap(HBITMAP source)
{
    return gdi_internal::DuplicateBitmap(source);
}

void DeleteObjectWhenUnused(HGDIOBJ handle)
{
    gdi_internal::DeleteObjectWhenUnused(handle);
}

} // namespace framework_bridge
