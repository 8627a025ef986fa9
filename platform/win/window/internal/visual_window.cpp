#include "platform/win/window/internal/visual_window.h"

#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/internal/object_store.h"
#include "platform/win/gdi/internal/qt_bridge.h"
#include "platform/win/window/internal/window_widget.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_hooks.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>

namespace window_internal {

namespace {

QRect ToQRect(const TRect &r)
{
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

bool IsLive(TVisualWindow *window)
{
    return TVisualWindow::From(window) == window;
}

/// The buttons the window manager puts on a frame it draws: exactly those the styles name (left
/// to itself the window manager offers minimize and maximize on every window, dialogs included).
Qt::WindowFlags FrameButtonHints(DWORD style)
{
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if ((style & WS_SYSMENU) != 0) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if ((style & WS_MINIMIZEBOX) != 0) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        if ((style & WS_MAXIMIZEBOX) != 0) {
            flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    return flags;
}

} // namespace

TWindowState &State()
{
    static TWindowState state;
    return state;
}

TVisualWindow::TVisualWindow(const CREATESTRUCT &params, const WNDCLASS &windowClass)
    : Style(params.style & ~WS_VISIBLE)
    , ExStyle(params.dwExStyle)
    , Class(windowClass)
    , Text(params.lpszName)
    , Rect(Bounds(params.x, params.y, std::max(params.cx, 0), std::max(params.cy, 0)))
{}

TVisualWindow::~TVisualWindow()
{
    TWindowState &state = State();
    if (Parent != nullptr) {
        std::erase(Parent->Children, this);
    }
    for (TVisualWindow *child : Children) {
        child->Parent = nullptr; // only when freed without DestroyWindow (thread end)
    }
    RemoveTopLevel(this);
    for (HWND *slot : {&state.Focus, &state.Active, &state.Capture, &state.MouseWindow}) {
        if (*slot == this) {
            *slot = nullptr;
        }
    }
    if (BackBuffer != nullptr) {
        gdi_internal::DeleteObjectWhenUnused(BackBuffer);
    }
    if (TWindowWidget *widget = FWidget.data()) {
        widget->Detach();
        if (QCoreApplication::instance() != nullptr) {
            widget->hide();
            // A widget may be inside one of its own events (a click handler destroying its
            // window); Qt still touches it when the handler returns.
            if (state.EventDepth > 0) {
                widget->deleteLater();
            } else {
                delete widget;
            }
        }
    }
}

TVisualWindow *TVisualWindow::From(HWND window)
{
    if (!IsWindow(window)) {
        return nullptr;
    }
    return dynamic_cast<TVisualWindow *>(window);
}

TWindowWidget *TVisualWindow::Widget() const
{
    return FWidget.data();
}

TVisualWindow *TVisualWindow::Root()
{
    TVisualWindow *w = this;
    while (w->Parent != nullptr) {
        w = w->Parent;
    }
    return w;
}

TRect TVisualWindow::ClientRect() const
{
    const TRect area = ClientArea();
    return TRect{0, 0, area.Width(), area.Height()};
}

TRect TVisualWindow::ClientArea() const
{
    const Integer right = std::max(Insets.Left, Width() - Insets.Right);
    const Integer bottom = std::max(Insets.Top, Height() - Insets.Bottom);
    return TRect{Insets.Left, Insets.Top, right, bottom};
}

TPoint TVisualWindow::ScreenOrigin() const
{
    if (Parent == nullptr) {
        return Rect.TopLeft();
    }
    const TPoint origin = Parent->ClientScreenOrigin();
    return TPoint{origin.X + Rect.Left, origin.Y + Rect.Top};
}

TPoint TVisualWindow::ClientScreenOrigin() const
{
    const TPoint origin = ScreenOrigin();
    return TPoint{origin.X + Insets.Left, origin.Y + Insets.Top};
}

bool TVisualWindow::UsesSystemFrame() const
{
    return Parent == nullptr && (Style & WS_CAPTION) == WS_CAPTION;
}

bool TVisualWindow::HasFixedSystemFrame() const
{
    return UsesSystemFrame() && (Style & (WS_THICKFRAME | WS_MAXIMIZEBOX)) == 0;
}

bool TVisualWindow::InTopmostBand() const
{
    if ((ExStyle & WS_EX_TOPMOST) != 0 || (Modal && ModalOverTopmost)) {
        return true;
    }
    TVisualWindow *owner = From(Owner);
    return owner != nullptr && owner != this && owner->Root()->InTopmostBand();
}

bool TVisualWindow::Showing() const
{
    for (const TVisualWindow *w = this; w != nullptr; w = w->Parent) {
        if (!w->Visible()) {
            return false;
        }
    }
    return true;
}

bool TVisualWindow::ContainsScreenPoint(TPoint point) const
{
    const TPoint origin = ScreenOrigin();
    const QPoint local(point.X - origin.X, point.Y - origin.Y);
    if (local.x() < 0 || local.y() < 0 || local.x() >= Width() || local.y() >= Height()) {
        return false;
    }
    return !HasRegion || WindowRegion.contains(local);
}

QRegion TVisualWindow::WindowArea() const
{
    QRegion area(0, 0, Width(), Height());
    if (HasRegion) {
        area &= WindowRegion;
    }
    return area;
}

void TVisualWindow::CreateWidget()
{
    QWidget *parentWidget = nullptr;
    Qt::WindowFlags flags = Qt::Widget;
    if (Parent != nullptr) {
        parentWidget = Parent->Widget();
    } else {
        if (TVisualWindow *owner = From(Owner); owner != nullptr && owner->Widget() != nullptr) {
            parentWidget = owner->Widget()->window();
        }
        flags = Qt::Window;
    }
    FWidget = new TWindowWidget(this, parentWidget, flags); // deleted by the destructor
    if (!Visible()) {
        // Hidden until it is shown itself: Qt would show a child made before its parent was
        // shown along with the parent.
        FWidget->hide();
    }
    if (Parent == nullptr) {
        // The name the window was made with is its title until WM_SETTEXT changes it.
        FWidget->setWindowTitle(Text);
    }
    SyncWidgetFlags();
    SyncWidgetGeometry();
}

Qt::WindowType TopLevelWindowType(DWORD style, DWORD exStyle, bool owned, bool systemFrame)
{
    if ((exStyle & WS_EX_APPWINDOW) != 0
        || ((exStyle & WS_EX_TOOLWINDOW) == 0 && (style & (WS_POPUP | WS_CHILD)) == 0 && !owned)) {
        return Qt::Window;
    }
    return (exStyle & WS_EX_TOOLWINDOW) == 0 && systemFrame ? Qt::Dialog : Qt::Tool;
}

void TVisualWindow::SyncWidgetFlags()
{
    TWindowWidget *widget = Widget();
    if (widget == nullptr || Parent != nullptr) {
        return;
    }
    // (Qt raises tool windows as it shows them, which the display-less platform refuses.)
    Qt::WindowFlags flags
        = OffscreenPlatform()
              ? Qt::Window
              : TopLevelWindowType(Style, ExStyle, From(Owner) != nullptr, UsesSystemFrame());
    if (!UsesSystemFrame()) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= FrameButtonHints(Style);
    }
    if (InTopmostBand()) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    if ((ExStyle & WS_EX_NOACTIVATE) != 0) {
        flags |= Qt::WindowDoesNotAcceptFocus;
    }
    if ((ExStyle & WS_EX_TRANSPARENT) != 0) {
        flags |= Qt::WindowTransparentForInput;
    }
    // Per-pixel alpha needs a translucent window and a compositing window manager; without
    // one the window is opaque and its picture is blended over the screen beneath it.
    const bool translucent
        = (ExStyle & WS_EX_LAYERED) != 0 && PerPixelAlpha && LayeredWindowsComposed();
    if (widget->testAttribute(Qt::WA_TranslucentBackground) != translucent) {
        widget->setAttribute(Qt::WA_TranslucentBackground, translucent);
    }
    if (widget->isVisible()
        && (widget->minimumSize() == widget->maximumSize()) != HasFixedSystemFrame()) {
        // A sizing border or a maximize box came or went.
        SyncSizeLimits();
        if (!IsLive(this) || Widget() != widget) {
            return;
        }
    }
    if (widget->windowFlags() == flags) {
        return;
    }
    // Changing the flags of a shown window hides it (Qt re-creates the native window).
    const bool shown = widget->isVisible();
    widget->setWindowFlags(flags);
    widget->setAttribute(Qt::WA_ShowWithoutActivating, (ExStyle & WS_EX_NOACTIVATE) != 0);
    if (shown) {
        SyncWidgetGeometry();
        SyncWidgetVisibility(false);
    }
}

void TVisualWindow::SyncWidgetGeometry()
{
    TWindowWidget *widget = Widget();
    if (widget == nullptr) {
        return;
    }
    QRect geometry = ToQRect(Rect);
    if (Parent != nullptr) {
        geometry.translate(Parent->Insets.Left, Parent->Insets.Top);
    }
    if (widget->geometry() != geometry) {
        if (HasFixedSystemFrame() && widget->size() != geometry.size()) {
            // The limits that keep the window manager from resizing it would keep the new size
            // from the widget as well: they follow the size the program gives.
            widget->setMinimumSize(0, 0);
            widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            widget->setGeometry(geometry);
            widget->setFixedSize(geometry.size());
        } else {
            widget->setGeometry(geometry);
        }
    }
    if (Parent == nullptr && OffscreenPlatform()) {
        return; // no window masks there; hit testing and drawing follow the region anyway
    }
    if (HasRegion) {
        widget->setMask(WindowRegion);
    } else if (!widget->mask().isEmpty()) {
        widget->clearMask();
    }
}

void TVisualWindow::SyncWidgetVisibility(bool activate)
{
    TWindowWidget *widget = Widget();
    if (widget == nullptr) {
        return;
    }
    if (!Visible()) {
        if (widget->isVisibleTo(widget->parentWidget()) || widget->isVisible()) {
            widget->hide();
            RefreshBlendedAbove(this);
        }
        return;
    }
    if (Parent == nullptr) {
        SyncSizeLimits();
        if (!IsLive(this)) {
            return;
        }
        // (Qt raises a window it shows with activation, which the display-less platform
        // refuses; activation is asked for below in any case.)
        widget->setAttribute(Qt::WA_ShowWithoutActivating,
                             !activate || (ExStyle & WS_EX_NOACTIVATE) != 0 || OffscreenPlatform());
        if (!widget->isVisible()) {
            ExposureWaitSpent = false;
            const bool blendsItself
                = (ExStyle & WS_EX_LAYERED) != 0 && PerPixelAlpha && !LayeredWindowsComposed();
            ScreenBeneath = QImage();
            if (blendsItself) {
                ScreenBeneath = GrabScreenPixels(ToQRect(Rect));
                if (ScreenBeneath.isNull()) {
                    ScreenBeneath = QImage(Width(), Height(), QImage::Format_RGB32);
                    ScreenBeneath.fill(Qt::black); // what a bare screen shows
                }
            }
        }
        if (Minimized) {
            widget->showMinimized();
        } else {
            widget->show();
        }
        if (!OffscreenPlatform()) {
            UseScreenColormap(widget);
        }
        if (activate && (ExStyle & WS_EX_NOACTIVATE) == 0) {
            RequestActivation(this);
            widget->activateWindow();
        }
    } else {
        widget->show();
    }
}

void TVisualWindow::SyncSizeLimits()
{
    TWindowWidget *widget = Widget();
    if (widget == nullptr || Parent != nullptr || !UsesSystemFrame()) {
        return;
    }
    if (HasFixedSystemFrame()) {
        // Without a sizing border the user cannot resize the window, nor maximize it without a
        // maximize box. Window managers that pass over the frame's function hints still take a
        // minimum size equal to the maximum: openbox then offers neither resizing nor
        // maximizing and leaves out the resize handles (it keeps drawing the minimize and
        // maximize buttons on a dialog's frame, whatever the hints say).
        widget->setFixedSize(Width(), Height());
        return;
    }
    // Unless the window says otherwise, any size goes.
    MINMAXINFO info;
    info.ptMinTrackSize = TPoint{0, 0};
    info.ptMaxTrackSize = TPoint{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    info.ptMaxSize = info.ptMaxTrackSize;
    Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    if (!IsLive(this) || Widget() != widget) {
        return;
    }
    const auto limit = [](Integer value) { return std::clamp(value, 0, QWIDGETSIZE_MAX); };
    widget->setMinimumSize(limit(info.ptMinTrackSize.X), limit(info.ptMinTrackSize.Y));
    widget->setMaximumSize(std::max(limit(info.ptMaxTrackSize.X), widget->minimumWidth()),
                           std::max(limit(info.ptMaxTrackSize.Y), widget->minimumHeight()));
}

void TVisualWindow::EnsureBackBuffer()
{
    const Integer width = std::max(Width(), 1);
    const Integer height = std::max(Height(), 1);
    if (BackBuffer != nullptr) {
        const gdi_internal::TBitmapObject *bitmap = gdi_internal::AsBitmap(BackBuffer);
        if (bitmap != nullptr && bitmap->Pixels.Width() == width
            && bitmap->Pixels.Height() == height) {
            return;
        }
        // Contexts still drawing on the old buffer keep it until they are released.
        gdi_internal::DeleteObjectWhenUnused(BackBuffer);
        BackBuffer = nullptr;
    }
    BackBuffer = gdi_internal::CreateBackBuffer(width, height);
    FrameDirty = true;
    UpdateRegion = QRegion(ToQRect(ClientRect()));
    EraseNeeded = true;
}

void TVisualWindow::Invalidate(const QRegion &region, bool erase)
{
    const QRegion added = region & QRegion(ToQRect(ClientRect()));
    if (added.isEmpty()) {
        return;
    }
    UpdateRegion |= added;
    EraseNeeded = EraseNeeded || erase;
    ScheduleRepaint();
}

void TVisualWindow::InvalidateAll(bool erase)
{
    FrameDirty = true;
    UpdateRegion = QRegion(ToQRect(ClientRect()));
    EraseNeeded = EraseNeeded || erase;
    ScheduleRepaint();
}

void TVisualWindow::ScheduleRepaint()
{
    if (TWindowWidget *widget = Widget(); widget != nullptr && !RedrawOff && widget->isVisible()) {
        widget->update();
    }
}

void TVisualWindow::RepaintNow()
{
    if (TWindowWidget *widget = Widget(); widget != nullptr && !RedrawOff && widget->isVisible()) {
        widget->repaint();
    }
}

bool TVisualWindow::PaintNow()
{
    if (FPainting || RedrawOff) {
        return true;
    }
    FPainting = true;
    struct TGuard
    {
        TVisualWindow *Window;
        ~TGuard()
        {
            if (IsLive(Window)) {
                Window->FPainting = false;
            }
        }
    } guard{this};
    EnsureBackBuffer();
    if (FrameDirty) {
        FrameDirty = false;
        Send(WM_NCPAINT, 1, 0);
        if (!IsLive(this)) {
            return false;
        }
    }
    if (UpdateRegion.isEmpty()) {
        return true;
    }
    if (EraseNeeded) {
        EraseNeeded = false;
        HDC dc = MakeWindowDc(this,
                              ClientArea().TopLeft(),
                              UpdateRegion.translated(Insets.Left, Insets.Top) & WindowArea());
        EraseFailed = Send(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
        UnregisterWindowDc(dc);
        DeleteDC(dc);
        if (!IsLive(this)) {
            return false;
        }
    }
    const Integer paintedWidth = Width();
    const Integer paintedHeight = Height();
    Send(WM_PAINT, 0, 0);
    if (!IsLive(this)) {
        return false;
    }
    if (Width() != paintedWidth || Height() != paintedHeight) {
        // The window took a new size while painting (a control that settles its width when it
        // paints): what it drew went to the old buffer, so the new one is painted once more.
        InvalidateAll(true);
        return true;
    }
    // Whatever the handler left invalid is validated, so that a window ignoring WM_PAINT is
    // not asked again and again.
    UpdateRegion = QRegion();
    EraseFailed = false;
    return true;
}

QImage TVisualWindow::BackBufferImage() const
{
    gdi_internal::TBitmapObject *bitmap = gdi_internal::AsBitmap(BackBuffer);
    if (bitmap == nullptr || !bitmap->Pixels.IsRaw32() || !bitmap->Pixels.TopDown()) {
        return QImage();
    }
    TPixelBuffer &p = bitmap->Pixels;
    // Blue-green-red-alpha bytes are Qt's 32-bit layout on little-endian machines.
    return QImage(p.Bits(), p.Width(), p.Height(), p.Stride(), QImage::Format_RGB32);
}

void TVisualWindow::RecalcInsets(const TRect &newRect)
{
    NCCALCSIZE_PARAMS params;
    params.rgrc[0] = newRect;
    params.rgrc[1] = Rect;
    params.rgrc[2] = TRect{Rect.Left + Insets.Left,
                           Rect.Top + Insets.Top,
                           Rect.Right - Insets.Right,
                           Rect.Bottom - Insets.Bottom};
    Send(WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&params));
    if (!IsLive(this)) {
        return;
    }
    const TRect client = params.rgrc[0];
    const TRect insets{std::max(client.Left - newRect.Left, 0),
                       std::max(client.Top - newRect.Top, 0),
                       std::max(newRect.Right - client.Right, 0),
                       std::max(newRect.Bottom - client.Bottom, 0)};
    if (insets == Insets) {
        return;
    }
    Insets = insets;
    for (TVisualWindow *child : Children) {
        child->SyncWidgetGeometry();
    }
}

LRESULT TVisualWindow::Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    TMessage m{message, wParam, lParam, 0};
    Perform(m);
    return m.Result;
}

void TVisualWindow::Dispatch(TMessage &message)
{
    if (message.Msg == WM_DESTROY && Destroying()) {
        PrepareDestroy();
    }
    {
        CWPSTRUCT call{message.LParam, message.WParam, message.Msg, this};
        CallHookChain(WH_CALLWNDPROC, HC_ACTION, 1, reinterpret_cast<LPARAM>(&call));
    }
    if (IsWindow(this)) {
        TWindow::Dispatch(message);
    }
    if (message.Msg == WM_DESTROY && Destroying() && IsWindow(this)) {
        DestroyChildren();
    }
}

void TVisualWindow::PrepareDestroy()
{
    TWindowState &state = State();
    // The windows this one owns go first, then it disappears from the screen.
    std::vector<TVisualWindow *> owned;
    for (TVisualWindow *w : state.TopLevel) {
        if (w->Owner == this) {
            owned.push_back(w);
        }
    }
    for (TVisualWindow *w : owned) {
        if (IsLive(w)) {
            DestroyWindow(w);
        }
    }
    Style &= ~WS_VISIBLE;
    SyncWidgetVisibility(false);
    if (state.Capture == this) {
        // The window system's grab goes too: the widget lives on until it is deleted later,
        // and would take every click meanwhile.
        state.Capture = nullptr;
        if (TWindowWidget *widget = FWidget.data();
            widget != nullptr && QWidget::mouseGrabber() == widget) {
            widget->releaseMouse();
        }
    }
    for (HWND focus = state.Focus; focus != nullptr;) {
        if (focus == this) {
            state.Focus = nullptr;
            break;
        }
        TVisualWindow *w = From(focus);
        focus = w != nullptr && w->Parent != nullptr ? w->Parent : nullptr;
    }
    if (state.Active == this) {
        state.Active = nullptr;
    }
}

void TVisualWindow::DestroyChildren()
{
    const std::vector<TVisualWindow *> children = Children;
    for (TVisualWindow *child : children) {
        if (IsLive(child)) {
            DestroyWindow(child);
        }
    }
}

namespace {

bool OwnedBy(const TVisualWindow *window, const TVisualWindow *owner)
{
    for (const TVisualWindow *w = TVisualWindow::From(window->Owner); w != nullptr;
         w = TVisualWindow::From(w->Owner)) {
        if (w == owner) {
            return true;
        }
        if (w == window) {
            return false; // an ownership loop
        }
    }
    return false;
}

} // namespace

void PlaceTopLevel(TVisualWindow *window, HWND insertAfter)
{
    auto &list = State().TopLevel;
    std::erase(list, window);
    const bool topmost = window->InTopmostBand();
    // The band of the window: topmost windows come first.
    auto bandBegin = list.begin();
    if (!topmost) {
        bandBegin = std::find_if(
            list.begin(), list.end(), [](TVisualWindow *w) { return !w->InTopmostBand(); });
    }
    auto bandEnd = std::find_if(
        bandBegin, list.end(), [&](TVisualWindow *w) { return w->InTopmostBand() != topmost; });
    auto position = bandBegin;
    if (insertAfter == HWND_BOTTOM) {
        position = bandEnd;
    } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST
               && insertAfter != HWND_NOTOPMOST) {
        auto it = std::find(bandBegin, bandEnd, insertAfter);
        if (it != bandEnd) {
            position = it + 1;
        }
    }
    position = list.insert(position, window);
    // The windows it owns that fell below it go back above it, in their order.
    std::vector<TVisualWindow *> owned;
    for (auto it = position + 1; it != list.end(); ++it) {
        if (OwnedBy(*it, window)) {
            owned.push_back(*it);
        }
    }
    if (!owned.empty()) {
        std::erase_if(list, [&](TVisualWindow *w) { return std::ranges::count(owned, w) != 0; });
        list.insert(std::find(list.begin(), list.end(), window), owned.begin(), owned.end());
    }
    // A window modal over topmost ones stays above them all, with the windows it owns.
    std::vector<TVisualWindow *> modal;
    const auto overTopmost = [](const TVisualWindow *w) { return w->Modal && w->ModalOverTopmost; };
    for (TVisualWindow *w : list) {
        if (overTopmost(w) || std::ranges::any_of(list, [&](TVisualWindow *m) {
                return overTopmost(m) && OwnedBy(w, m);
            })) {
            modal.push_back(w);
        }
    }
    if (!modal.empty()) {
        std::erase_if(list, [&](TVisualWindow *w) { return std::ranges::count(modal, w) != 0; });
        list.insert(list.begin(), modal.begin(), modal.end());
    }
}

bool TopmostWindowShows(const TVisualWindow *except)
{
    return std::ranges::any_of(State().TopLevel, [except](const TVisualWindow *w) {
        return w != except && w->Visible() && (w->ExStyle & WS_EX_NOACTIVATE) == 0
               && w->InTopmostBand();
    });
}

void RaiseWindowsAbove(TVisualWindow *window, bool ownedOnly)
{
    if (OffscreenPlatform()) {
        return;
    }
    const std::vector<TVisualWindow *> order = State().TopLevel;
    std::vector<QWidget *> raised;
    if (window->Widget() != nullptr) {
        raised.push_back(window->Widget());
    }
    auto above = std::find(order.begin(), order.end(), window);
    while (above != order.begin()) {
        --above;
        if ((*above)->Visible() && (*above)->Widget() != nullptr
            && (!ownedOnly || OwnedBy(*above, window))) {
            (*above)->Widget()->raise();
            raised.push_back((*above)->Widget());
        }
    }
    // Dialogs of the window system parented to one of these (file and message boxes) stay above
    // their parent too.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        QWidget *parent = top->parentWidget();
        if (top->isVisible() && parent != nullptr
            && std::ranges::count(raised, parent->window()) != 0
            && dynamic_cast<TWindowWidget *>(top) == nullptr && top->windowType() != Qt::Popup) {
            top->raise();
        }
    }
}

void RemoveTopLevel(TVisualWindow *window)
{
    std::erase(State().TopLevel, window);
}

namespace {

HWND SearchWindows(const std::vector<TVisualWindow *> &windows, TPoint point, HWND skip)
{
    for (TVisualWindow *w : windows) {
        if (w == skip || !w->Visible() || !w->ContainsScreenPoint(point)) {
            continue;
        }
        if (w->IsChildWindow() && !w->Enabled()) {
            continue;
        }
        if (w->Enabled()) {
            const std::vector<TVisualWindow *> children = w->Children;
            if (HWND child = SearchWindows(children, point, skip)) {
                return child;
            }
        }
        const LRESULT hit = w->Send(WM_NCHITTEST, 0, MAKELPARAM(Word(point.X), Word(point.Y)));
        if (!IsLive(w) || hit == HTTRANSPARENT) {
            continue;
        }
        return w;
    }
    return nullptr;
}

} // namespace

HWND FindWindowAt(TPoint point, HWND skip)
{
    const std::vector<TVisualWindow *> topLevel = State().TopLevel;
    return SearchWindows(topLevel, point, skip);
}

} // namespace window_internal
