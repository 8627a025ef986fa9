#include "platform/win/window/internal/window_widget.h"

#include "platform/win/shell/drop_files.h"
#include "platform/win/window/internal/visual_window.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QWindowStateChangeEvent>

namespace window_internal {

namespace {

/// The window that takes files dropped on a window: itself or its nearest ancestor that
/// accepts them.
TVisualWindow *DropTarget(TVisualWindow *window)
{
    for (TVisualWindow *w = window; w != nullptr; w = w->Parent) {
        if (AcceptsDroppedFiles(w)) {
            return w;
        }
    }
    return nullptr;
}

struct TEventDepth
{
    TEventDepth() { ++State().EventDepth; }
    ~TEventDepth() { --State().EventDepth; }
    TEventDepth(const TEventDepth &) = delete;
    TEventDepth &operator=(const TEventDepth &) = delete;
};

} // namespace

TWindowWidget::TWindowWidget(TVisualWindow *window, QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , FWindow(window)
{
    // The window paints every pixel itself, from its back buffer.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAcceptDrops(true);
}

TWindowWidget::~TWindowWidget() = default;

TVisualWindow *WindowOfWidget(QWidget *widget)
{
    for (QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto *ours = dynamic_cast<TWindowWidget *>(w)) {
            return ours->Window();
        }
    }
    return nullptr;
}

bool TWindowWidget::event(QEvent *event)
{
    if (FWindow == nullptr) {
        // The window is gone; the widget waits for its deletion.
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return QWidget::event(event);
    }
    TEventDepth depth;
    try {
        switch (event->type()) {
        case QEvent::Close:
            // The window decides whether it closes (WM_CLOSE's default handling destroys it).
            event->ignore();
            FWindow->Send(WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        case QEvent::Move:
        case QEvent::Resize:
            QWidget::event(event);
            SystemGeometryChanged();
            return true;
        case QEvent::WindowStateChange:
            if (isWindow() && FWindow->Parent == nullptr) {
                const bool minimized = windowState().testFlag(Qt::WindowMinimized);
                if (minimized != FWindow->Minimized) {
                    FWindow->Minimized = minimized;
                    const TRect client = FWindow->ClientRect();
                    FWindow->Send(WM_SIZE,
                                  minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                                  MAKELPARAM(Word(client.Width()), Word(client.Height())));
                }
            }
            return QWidget::event(event);
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            if (isWindow()) {
                ActivateFromSystem(FWindow, event->type() == QEvent::WindowActivate);
            }
            return true;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDropEvent *>(event);
            const bool accept = DropTarget(FWindow) != nullptr && drag->mimeData() != nullptr
                                && !LocalFilesOf(drag->mimeData()->urls()).isEmpty();
            if (accept) {
                drag->acceptProposedAction();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop:
            DropEvent(event);
            return true;
        default:
            return QWidget::event(event);
        }
    } catch (...) {
        HandleDispatchException(std::current_exception());
        return true;
    }
}

void TWindowWidget::paintEvent(QPaintEvent *event)
{
    if (FWindow == nullptr) {
        return;
    }
    TEventDepth depth;
    TVisualWindow *window = FWindow;
    try {
        if (!window->PaintNow() || FWindow == nullptr) {
            return;
        }
    } catch (...) {
        HandleDispatchException(std::current_exception());
        if (FWindow == nullptr) {
            return;
        }
    }
    QPainter painter(this);
    if (window->PerPixelAlpha && !window->LayeredImage.isNull()) {
        if (!window->ScreenBeneath.isNull()) {
            // Nothing composes the window with what it covers: the picture goes over a copy of
            // the screen, with the program's windows beneath it as they look now.
            painter.drawImage(0, 0, PictureBeneath(window));
            painter.drawImage(0, 0, window->LayeredImage);
            return;
        }
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(event->rect(), Qt::transparent);
        painter.drawImage(0, 0, window->LayeredImage);
        return;
    }
    const QImage image = window->BackBufferImage();
    if (!image.isNull()) {
        painter.drawImage(event->rect(), image, event->rect());
    }
    RefreshBlendedAbove(window);
}

void TWindowWidget::SystemGeometryChanged()
{
    // Only top-level windows are moved and sized by the window system; children follow Rect.
    if (!isWindow() || FWindow->Parent != nullptr) {
        return;
    }
    const QRect g = geometry();
    const TRect rect = Bounds(g.x(), g.y(), g.width(), g.height());
    if (rect == FWindow->Rect) {
        return;
    }
    TVisualWindow *window = FWindow;
    const bool moved = rect.TopLeft() != window->Rect.TopLeft();
    const bool sized = rect.Width() != window->Width() || rect.Height() != window->Height();
    if (sized) {
        window->RecalcInsets(rect);
        if (FWindow == nullptr) {
            return;
        }
    }
    window->Rect = rect;
    if (sized) {
        window->EnsureBackBuffer();
        window->InvalidateAll(true);
    }
    WINDOWPOS pos{
        window,
        nullptr,
        rect.Left,
        rect.Top,
        rect.Width(),
        rect.Height(),
        UINT(SWP_NOZORDER | SWP_NOACTIVATE | (moved ? 0 : SWP_NOMOVE) | (sized ? 0 : SWP_NOSIZE))};
    window->Send(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

void TWindowWidget::DropEvent(QEvent *event)
{
    auto *drop = static_cast<QDropEvent *>(event);
    TVisualWindow *target = DropTarget(FWindow);
    const QStringList files
        = drop->mimeData() != nullptr ? LocalFilesOf(drop->mimeData()->urls()) : QStringList();
    if (target == nullptr || files.isEmpty()) {
        drop->ignore();
        return;
    }
    drop->acceptProposedAction();
    const QPoint global = mapToGlobal(drop->position().toPoint());
    TPoint point{global.x(), global.y()};
    ScreenToClient(target, &point);
    const TRect client = target->ClientRect();
    const bool inClient
        = point.X >= 0 && point.Y >= 0 && point.X < client.Right && point.Y < client.Bottom;
    DeliverDroppedFiles(target, files, point, inClient);
}

} // namespace window_internal
