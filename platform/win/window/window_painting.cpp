/*
 * Tracks what part of each window needs painting and hands out device contexts that draw into the
 * window's back buffer. Invalidation goes to the window object; painting starts in BeginPaint,
 * which turns the pending region into the clip of a context and empties it, and ends in ReleaseDC,
 * which deletes the context and schedules a repaint of the widget. A shared map ties contexts to
 * windows between those two steps. Messages sent on the way can destroy the window, so the code
 * looks the handle up again after them. Layered windows instead get a ready picture, repainted at
 * once after a bounded wait for exposure.
 */
#include "platform/win/window/window_painting.h"

#include "platform/win/clock.h"
#include "platform/win/errors.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/internal/dc_object.h"
#include "platform/win/gdi/internal/object_store.h"
#include "platform/win/internal/thread_queue.h"
#include "platform/win/timers.h"
#include "platform/win/window/internal/visual_window.h"
#include "platform/win/window/internal/window_widget.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"

#include <QEventLoop>
#include <QPointer>
#include <QWindow>

#include <unordered_map>

using window_internal::TVisualWindow;

namespace window_internal {

namespace {

// An entry can outlive its window, because only UnregisterWindowDc and ReleaseDC remove it here. A
// reader must check the handle before using it, as WindowFromDC does.
std::unordered_map<HDC, HWND> &WindowDcs()
{
    static std::unordered_map<HDC, HWND> dcs;
    return dcs;
}

} // namespace

// Registering a context a second time replaces its window. Null is ignored, so a failed creation
// leaves no entry behind.
void RegisterWindowDc(HDC dc, HWND window)
{
    if (dc != nullptr) {
        WindowDcs()[dc] = window;
    }
}

void UnregisterWindowDc(HDC dc)
{
    WindowDcs().erase(dc);
}

// Both origin and area are in window coordinates, the frame included, since the back buffer covers
// more than the client area. The buffer has to be ensured before the context is made on it. The
// caller ends the context with ReleaseDC, which also drops the map entry.
HDC MakeWindowDc(TVisualWindow *window, TPoint origin, const QRegion &area)
{
    window->EnsureBackBuffer();
    HDC dc = gdi_internal::CreateWindowDC(window->BackBuffer, origin, area);
    RegisterWindowDc(dc, window);
    return dc;
}

} // namespace window_internal

namespace {

// Null or a handle that is not a region gives an empty region, so callers cannot tell that from a
// region that really is empty.
QRegion RegionOf(HRGN region)
{
    const gdi_internal::TRegionObject *object = gdi_internal::AsRegion(region);
    return object != nullptr ? object->Region : QRegion();
}

Integer RegionKind(const QRegion &region)
{
    if (region.isEmpty()) {
        return NULLREGION;
    }
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The target must be an existing region object, whose content is replaced. Any other handle gives
// RGN_ERROR and stores nothing.
Integer StoreRegion(HRGN target, const QRegion &region)
{
    gdi_internal::TRegionObject *object = gdi_internal::AsRegion(target);
    if (object == nullptr) {
        return RGN_ERROR;
    }
    object->Region = region;
    return RegionKind(region);
}

QRect ToQRect(const TRect &r)
{
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// The right and bottom edges are exclusive, while QRect::right() is the last column inside. They
// are therefore built from the size: left 10 and width 20 give 30, where right() would give 29.
TRect FromQRect(const QRect &r)
{
    return r.isEmpty() ? TRect{}
                       : TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The rectangle wins over the region, and with neither the whole client area is meant. A handle
// that is not null but no region selects nothing rather than everything.
QRegion ClientRegion(TVisualWindow *w, const TRect *rect, HRGN region)
{
    if (rect != nullptr) {
        return QRegion(ToQRect(*rect));
    }
    if (region != nullptr) {
        return RegionOf(region);
    }
    return QRegion(ToQRect(w->ClientRect()));
}

// Region is in w's client coordinates. Invalidation wins when both RDW_INVALIDATE and RDW_VALIDATE
// are set. The same flags go down to the children before w itself is updated, so with
// RDW_UPDATENOW a descendant's UpdateWindow runs before its parent's.
void Redraw(TVisualWindow *w, const QRegion &region, UINT flags)
{
    if ((flags & RDW_INVALIDATE) != 0) {
        if ((flags & RDW_FRAME) != 0) {
            w->FrameDirty = true;
            w->ScheduleRepaint();
        }
        w->Invalidate(region, (flags & RDW_ERASE) != 0);
    } else if ((flags & RDW_VALIDATE) != 0) {
        w->UpdateRegion -= region;
        if ((flags & RDW_NOFRAME) != 0) {
            w->FrameDirty = false;
        }
    }
    if ((flags & RDW_ALLCHILDREN) != 0) {
        // A copy, because updating a child runs window procedures that may create, destroy or
        // reorder children and so change the list during the loop.
        const std::vector<TVisualWindow *> children = w->Children;
        for (TVisualWindow *child : children) {
            // An earlier sibling's painting may have destroyed this child; the pointer is only
            // compared until the lookup confirms it.
            if (TVisualWindow::From(child) != child) {
                continue;
            }
            // The part of the region over the child, in the child's client coordinates.
            const QRegion childRegion = (region & QRegion(ToQRect(child->Rect)))
                                            .translated(-child->Rect.Left - child->Insets.Left,
                                                        -child->Rect.Top - child->Insets.Top);
            // With a child at Left 50 and a left inset of 2, x 60 in the parent's client area
            // arrives here as 8. A child outside the region gets an empty one, but the recursion
            // still visits it.
            Redraw(child, childRegion, flags);
        }
    }
    // RDW_ERASENOW is served by a full update as well. The lookup is repeated since painting the
    // children may have destroyed w.
    if ((flags & (RDW_UPDATENOW | RDW_ERASENOW)) != 0 && TVisualWindow::From(w) == w) {
        UpdateWindow(w);
    }
}

// Does nothing when the window is gone by the time its context is released.
void FinishDrawing(HWND window)
{
    if (TVisualWindow *w = TVisualWindow::From(window)) {
        w->ScheduleRepaint();
    }
}

} // namespace

// The order matters: frame, then the update region, then the context clipped to it, then the
// background, which needs that context. The caller must hand the result to EndPaint to free it.
HDC BeginPaint(HWND window, PAINTSTRUCT *paint)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr || paint == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    w->EnsureBackBuffer();
    if (w->FrameDirty) {
        // Cleared before the message, so that a frame marked dirty again during WM_NCPAINT stays
        // marked.
        w->FrameDirty = false;
        w->Send(WM_NCPAINT, 1, 0);
        if (TVisualWindow::From(window) != w) {
            return nullptr;
        }
    }
    // Read after WM_NCPAINT, so that what its handler invalidates is painted in this round too.
    // The region is in client coordinates; with insets of 4 and 24 its point (0, 0) becomes (4,
    // 24) in the clip.
    const QRegion update = w->UpdateRegion;
    HDC dc = window_internal::MakeWindowDc(w,
                                           w->ClientArea().TopLeft(),
                                           update.translated(w->Insets.Left, w->Insets.Top)
                                               & w->WindowArea());
    if (w->EraseNeeded) {
        w->EraseNeeded = false;
        // An answer of 0 means that the background was not erased; this reaches the painter as
        // fErase.
        w->EraseFailed = w->Send(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
        if (TVisualWindow::From(window) != w) {
            // The window is gone but the context still exists, so it is passed on for EndPaint to
            // release.
            paint->hdc = dc;
            return dc;
        }
    }
    paint->hdc = dc;
    paint->fErase = w->EraseFailed;
    paint->rcPaint = FromQRect(update.boundingRect());
    w->EraseFailed = false;
    // From here on GetUpdateRect finds nothing pending, so a paint handler has to take its area
    // from rcPaint.
    w->UpdateRegion = QRegion();
    return dc;
}

// Leaves the update region alone, as BeginPaint has already emptied it; what was invalidated
// during painting stays pending.
BOOL EndPaint(HWND window, const PAINTSTRUCT *paint)
{
    if (paint == nullptr || paint->hdc == nullptr) {
        return false;
    }
    ReleaseDC(window, paint->hdc);
    return true;
}

BOOL InvalidateRect(HWND window, const TRect *rect, BOOL erase)
{
    // A null window means every top-level window with all its descendants; the rectangle is then
    // ignored.
    if (window == nullptr) {
        EnumWindows([&](HWND w) {
            RedrawWindow(
                w, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | (erase ? RDW_ERASE : 0));
            return true;
        });
        return true;
    }
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    w->Invalidate(ClientRegion(w, rect, nullptr), erase != 0);
    return true;
}

BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    w->Invalidate(ClientRegion(w, nullptr, region), erase != 0);
    return true;
}

BOOL ValidateRect(HWND window, const TRect *rect)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr) {
        return false;
    }
    w->UpdateRegion -= ClientRegion(w, rect, nullptr);
    // A pending erase is dropped only when nothing is left to paint; after a partial validation
    // the rest still needs its background.
    if (w->UpdateRegion.isEmpty()) {
        w->EraseNeeded = false;
    }
    return true;
}

BOOL ValidateRgn(HWND window, HRGN region)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr) {
        return false;
    }
    w->UpdateRegion -= ClientRegion(w, nullptr, region);
    if (w->UpdateRegion.isEmpty()) {
        w->EraseNeeded = false;
    }
    return true;
}

// Paints directly instead of waiting for the event loop. A window that is not showing keeps its
// region pending, and that still counts as success.
BOOL UpdateWindow(HWND window)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr) {
        return false;
    }
    if (!w->Showing() || (w->UpdateRegion.isEmpty() && !w->FrameDirty)) {
        return true;
    }
    if (w->PaintNow()) {
        w->ScheduleRepaint();
    }
    return true;
}

BOOL RedrawWindow(HWND window, const TRect *rect, HRGN region, UINT flags)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr) {
        return false;
    }
    Redraw(w, ClientRegion(w, rect, region), flags);
    return true;
}

// The erase argument is ignored: the query sends no WM_ERASEBKGND and leaves the region pending.
// The result tells whether anything needs painting, even when rect is null.
BOOL GetUpdateRect(HWND window, TRect *rect, BOOL)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr) {
        return false;
    }
    if (rect != nullptr) {
        *rect = FromQRect(w->UpdateRegion.boundingRect());
    }
    return !w->UpdateRegion.isEmpty();
}

Integer GetUpdateRgn(HWND window, HRGN region, BOOL)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr) {
        return RGN_ERROR;
    }
    return StoreRegion(region, w->UpdateRegion);
}

HDC GetDC(HWND window)
{
    return GetDCEx(window, nullptr, 0);
}

HDC GetWindowDC(HWND window)
{
    return GetDCEx(window, nullptr, DCX_WINDOW);
}

// DCX_WINDOW puts the origin at the window's corner and lets the frame be drawn; otherwise the
// origin and the clip are those of the client area. A null window gives a screen context, which
// gets no map entry here.
HDC GetDCEx(HWND window, HRGN clip, DWORD flags)
{
    if (window == nullptr) {
        return gdi_internal::CreateScreenDC();
    }
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    const bool whole = (flags & DCX_WINDOW) != 0;
    const TPoint origin = whole ? TPoint{} : w->ClientArea().TopLeft();
    QRegion area = w->WindowArea();
    if (!whole) {
        area &= QRegion(ToQRect(w->ClientArea()));
    }
    if (clip != nullptr && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)) != 0) {
        // The clip counts from the context's origin, so with a client area at (4, 24) its point
        // (0, 0) moves to (4, 24). It is used only with one of the two flags, and intersection
        // wins if both are set.
        const QRegion extra = RegionOf(clip).translated(origin.X, origin.Y);
        area = (flags & DCX_INTERSECTRGN) != 0 ? area & extra : area - extra;
    }
    // What the context draws shows with the next paint of the widget.
    w->ScheduleRepaint();
    return window_internal::MakeWindowDc(w, origin, area);
}

Integer ReleaseDC(HWND window, HDC dc)
{
    if (dc == nullptr) {
        return 0;
    }
    auto &dcs = window_internal::WindowDcs();
    auto it = dcs.find(dc);
    // The window recorded at creation outranks the argument, which serves only for contexts
    // without an entry.
    HWND owner = it != dcs.end() ? it->second : nullptr;
    if (it != dcs.end()) {
        // Removed before the context is deleted, so that a later context with the same handle
        // value is not taken for this window's.
        dcs.erase(it);
    }
    DeleteDC(dc);
    FinishDrawing(owner != nullptr ? owner : window);
    return 1;
}

HWND WindowFromDC(HDC dc)
{
    auto &dcs = window_internal::WindowDcs();
    auto it = dcs.find(dc);
    return it != dcs.end() && IsWindow(it->second) ? it->second : nullptr;
}

Integer SetWindowRgn(HWND window, HRGN region, BOOL redraw)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // The window owns the region from here on.
    w->HasRegion = region != nullptr && gdi_internal::AsRegion(region) != nullptr;
    // The region is copied before its handle is deleted below; the caller must not use the handle
    // afterwards.
    w->WindowRegion = w->HasRegion ? RegionOf(region) : QRegion();
    if (region != nullptr) {
        DeleteObject(region);
    }
    w->SyncWidgetGeometry();
    if (redraw) {
        w->InvalidateAll(true);
    }
    return 1;
}

// RGN_ERROR stands both for an invalid window and for one without a region of its own.
Integer GetWindowRgn(HWND window, HRGN region)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr || !w->HasRegion) {
        return RGN_ERROR;
    }
    return StoreRegion(region, w->WindowRegion);
}

namespace {

// How long a window shown a moment ago may take to come on the screen before a picture is put on
// it regardless.
constexpr UINT ExposureLimitMs = 2000;

// The timer that ends the wait for an exposure does nothing itself: it only wakes the thread.
void ExposureTimeUp(HWND, UINT, UINT_PTR, DWORD) {}

/// Waits (within a limit) until a top-level window shown a moment ago is on the screen: until
/// the window system has mapped it, Qt draws nothing of it. Only the window system's events are
/// served meanwhile: our messages wait in the thread's queue, and input waits in Qt's. Answers
/// whether the window is on the screen (a display-less platform shows every window at once).
bool AwaitExposureOfWindowSystem(HWND window)
{
    TVisualWindow *w = TVisualWindow::From(window);
    window_internal::TWindowWidget *widget = w != nullptr ? w->Widget() : nullptr;
    if (widget == nullptr || window_internal::OffscreenPlatform()) {
        return true;
    }
    // Serving events can destroy the native window; the QPointer then turns null instead of
    // dangling.
    const QPointer<QWindow> native = widget->windowHandle();
    if (native == nullptr || native->isExposed()) {
        return true;
    }
    platform_internal::TThreadQueue &queue = platform_internal::TThreadQueue::Current();
    queue.BeginRetrieve();
    // The event loop below blocks until something arrives. Without this timer a silent window
    // system would keep it from ever reaching the deadline check.
    const UINT_PTR timer = SetTimer(nullptr, 0, ExposureLimitMs, &ExposureTimeUp);
    const Int64 deadline = Clock().TickCount64() + ExposureLimitMs;
    // Must run on every way out, exceptions included, to pair BeginRetrieve and stop the timer.
    const auto finish = [&] {
        KillTimer(nullptr, timer);
        queue.EndRetrieve();
    };
    try {
        while (TVisualWindow::From(w) == w && native != nullptr && !native->isExposed()
               && Clock().TickCount64() < deadline) {
            QEventLoop loop;
            loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    // Asked again, since the loop also ends on the deadline or when the window is destroyed.
    return native != nullptr && native->isExposed();
}

TExposureWait &ExposureWait()
{
    static TExposureWait wait;
    return wait;
}

/// Waits for a shown top-level window to come on the screen, once per showing: a window manager
/// that sits on the request to map it (one starting at the same moment as the program may hold
/// it until some other event reaches it) would otherwise cost the whole limit on every update,
/// and a fade of some thirty steps would hold the program for a minute. The picture still goes
/// to the window each time; it shows the latest one once it is mapped.
void AwaitExposure(TVisualWindow *w)
{
    const window_internal::TWindowWidget *widget = w->Widget();
    if (widget == nullptr || w->Parent != nullptr || !widget->isVisible() || w->ExposureWaitSpent) {
        return;
    }
    const TExposureWait &wait = ExposureWait();
    // A wait set through SetExposureWait replaces the built-in one entirely.
    const bool exposed = wait ? wait(w) : AwaitExposureOfWindowSystem(w);
    // The wait serves events, so w may be gone. After a failed wait, later updates skip it.
    if (TVisualWindow::From(w) == w) {
        w->ExposureWaitSpent = !exposed;
    }
}

/// The source pixels of a layered-window update as a premultiplied image.
QImage LayeredPicture(
    HDC sourceDc, TPoint from, TSize size, COLORREF key, const BLENDFUNCTION *blend, DWORD flags)
{
    TDeviceContext *dc = gdi_internal::AsDc(sourceDc);
    const TPixelBuffer *pixels = dc != nullptr ? dc->Pixels() : nullptr;
    if (pixels == nullptr || size.cx <= 0 || size.cy <= 0) {
        return QImage();
    }
    // The source's own alpha counts only when the flags, the blend function and a raw 32-bit
    // buffer all agree; otherwise each copied pixel starts opaque.
    const bool perPixel = (flags & ULW_ALPHA) != 0 && blend != nullptr
                          && (blend->AlphaFormat & AC_SRC_ALPHA) != 0 && pixels->IsRaw32();
    const Integer constant
        = (flags & ULW_ALPHA) != 0 && blend != nullptr ? blend->SourceConstantAlpha : 255;
    QImage image(size.cx, size.cy, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (Integer y = 0; y < size.cy; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (Integer x = 0; x < size.cx; ++x) {
            const Integer sx = from.X + x;
            const Integer sy = from.Y + y;
            // Pixels outside the source, like those matching the color key, keep the transparent
            // fill.
            if (!pixels->Contains(sx, sy)) {
                continue;
            }
            const DWORD native = pixels->GetNative(sx, sy);
            const COLORREF color = pixels->ColorFromNative(native);
            if ((flags & ULW_COLORKEY) != 0 && color == key) {
                continue;
            }
            Integer a = perPixel ? Integer(native >> 24) : 255;
            Integer r = GetRValue(color);
            Integer g = GetGValue(color);
            Integer b = GetBValue(color);
            if (!perPixel) {
                // Opaque source: nothing is premultiplied yet.
                r = r * a / 255;
                g = g * a / 255;
                b = b * a / 255;
            }
            // The constant alpha scales color and alpha alike to keep them premultiplied: alpha
            // 128 and red 100 with a constant of 128 become 64 and 50.
            a = a * constant / 255;
            r = r * constant / 255;
            g = g * constant / 255;
            b = b * constant / 255;
            // A premultiplied channel may not exceed its alpha. A source that breaks this, say red
            // 200 with alpha 64, is cut to 64.
            row[x] = qRgba(std::min(r, a), std::min(g, a), std::min(b, a), a);
        }
    }
    return image;
}

} // namespace

BOOL UpdateLayeredWindow(HWND window,
                         HDC,
                         const TPoint *position,
                         const TSize *size,
                         HDC sourceDc,
                         const TPoint *sourcePoint,
                         COLORREF colorKey,
                         const BLENDFUNCTION *blend,
                         DWORD flags)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr || (w->ExStyle & WS_EX_LAYERED) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (position != nullptr || size != nullptr) {
        // A missing position or size is filled in from the window, so either can change alone.
        const TPoint p = position != nullptr ? *position : w->Rect.TopLeft();
        const TSize s = size != nullptr ? *size : TSize{w->Width(), w->Height()};
        SetWindowPos(
            w, nullptr, p.X, p.Y, s.cx, s.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        // SetWindowPos sends messages, whose handlers may destroy the window.
        if (TVisualWindow::From(window) != w) {
            return false;
        }
    }
    if (sourceDc != nullptr) {
        const TPoint from = sourcePoint != nullptr ? *sourcePoint : TPoint{};
        // Uses the size after the move above, so the picture fits the resized window. Without a
        // source context the call only moves or resizes and the old picture stays.
        w->LayeredImage = LayeredPicture(
            sourceDc, from, TSize{w->Width(), w->Height()}, colorKey, blend, flags);
        // Also makes GetLayeredWindowAttributes fail until SetLayeredWindowAttributes switches
        // back.
        w->PerPixelAlpha = true;
        w->SyncWidgetFlags();
        // The platform shows a layered picture at once; callers such as a fade loop block the
        // thread between updates, so waiting for the event loop would show only the last frame,
        // and a window shown a moment ago shows nothing until it is on the screen.
        AwaitExposure(w);
        if (TVisualWindow::From(window) != w) {
            return false;
        }
        w->RepaintNow();
    }
    return true;
}

// An empty function brings back the wait for the window system.
void SetExposureWait(TExposureWait wait)
{
    ExposureWait() = std::move(wait);
}

// Leaves picture mode: the image from UpdateLayeredWindow is dropped and the window's normal
// content is shown with these attributes.
BOOL SetLayeredWindowAttributes(HWND window, COLORREF colorKey, Byte alpha, DWORD flags)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr || (w->ExStyle & WS_EX_LAYERED) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    w->PerPixelAlpha = false;
    w->LayeredImage = QImage();
    w->ColorKey = colorKey;
    // Without LWA_ALPHA the alpha argument is ignored and the window is opaque.
    w->ConstantAlpha = (flags & LWA_ALPHA) != 0 ? alpha : 255;
    w->LayeredFlags = flags;
    // Only a top-level widget has an opacity of its own; alpha 128 gives about 0.5.
    if (QWidget *widget = w->Widget(); widget != nullptr && w->Parent == nullptr) {
        widget->setWindowOpacity(w->ConstantAlpha / 255.0);
    }
    w->ScheduleRepaint();
    return true;
}

// Answers only for attributes, not for a window that shows a picture. Null output pointers are
// skipped.
BOOL GetLayeredWindowAttributes(HWND window, COLORREF *colorKey, Byte *alpha, DWORD *flags)
{
    TVisualWindow *w = TVisualWindow::From(window);
    if (w == nullptr || (w->ExStyle & WS_EX_LAYERED) == 0 || w->PerPixelAlpha) {
        return false;
    }
    if (colorKey != nullptr) {
        *colorKey = w->ColorKey;
    }
    if (alpha != nullptr) {
        *alpha = w->ConstantAlpha;
    }
    if (flags != nullptr) {
        *flags = w->LayeredFlags;
    }
    return true;
}
