// The toolbar window's frame: a docked bar's border or status-bar margin and grip, a floating
// bar's border and caption.

#include "platform/fw/graphics/canvas.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_frame_state.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/popup_menu_links.h"
#include "ui/bars/toolbars/bar_borders.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"

namespace {

/// Fills the ring between the outer and the inner rectangle with the bar's background.
void FillRingBackground(TqxBarPainter *APainter,
                        TqxBarControl *AControl,
                        TCanvas *ACanvas,
                        const TRect &AOuter,
                        const TRect &AInner)
{
    // The top and bottom strips take the full width and the side strips only the height between
    // them, so no pixel is filled twice. With an outer rectangle 0,0,100,30 and an inner one
    // 3,3,97,27, the left strip is 0,3,3,27 and the right one 97,3,100,27.
    const TRect strips[] = {TRect{AOuter.Left, AOuter.Top, AOuter.Right, AInner.Top},
                            TRect{AOuter.Left, AInner.Bottom, AOuter.Right, AOuter.Bottom},
                            TRect{AOuter.Left, AInner.Top, AInner.Left, AInner.Bottom},
                            TRect{AInner.Right, AInner.Top, AOuter.Right, AInner.Bottom}};
    for (const TRect &strip : strips) {
        // A side without a margin gives a strip of zero width or height, which is skipped.
        if (!strip.IsEmpty()) {
            APainter->DrawBarBackground(AControl, ACanvas, strip, clNone, AControl->GetBarBrush());
        }
    }
}

/// What the painter needs to draw a floating window's caption: its text and font, the close
/// button and the mark.
TqxToolbarFrameInfo FloatingFrameInfo(TqxBarControl *AControl, Integer ACloseButtonState)
{
    TqxToolbarFrameInfo info = MakeToolbarFrameInfo(AControl);
    TqxBarManager *manager = AControl->GetBarManager();
    info.Caption = AControl->Bar() != nullptr ? AControl->Bar()->Caption() : QString();
    info.Font = AControl->Font();
    // Without a manager the caption uses the system font and counts as inactive.
    info.UseSystemFont = manager == nullptr || manager->UseSystemFont();
    info.Active = manager != nullptr && manager->MainFormActive();
    info.CaptionRect = AControl->GetCaptionRect();
    info.HasCloseButton = AControl->HasCloseButton();
    info.CloseButtonRect = AControl->GetCloseButtonWindowRect();
    info.CloseButtonState = ACloseButtonState;
    info.MarkVisible = AControl->IsMarkVisible();
    info.MarkState = AControl->GetMarkState();
    // The mark's rectangle is asked for only while the mark is visible; otherwise the painter gets
    // an empty one.
    info.MarkWindowRect = info.MarkVisible ? AControl->GetMarkWindowRect() : TRect{};
    return info;
}

} // namespace

HBRUSH TqxBarControl::GetBarBrush() const
{
    TqxBarPainter *painter = GetPainter();
    return painter != nullptr ? painter->GetToolbarBrush(const_cast<TqxBarControl *>(this))
                              : nullptr;
}

// Paints in layers, later steps covering earlier ones. Once GetFrameDC has returned a DC, each way
// out must pass through ReleaseFrameDC, which frees it and, for a buffered frame, first copies the
// picture to the window.
void TqxBarControl::DrawNonClient()
{
    if (!HandleAllocated() || IsBarDestroying()) {
        return;
    }
    TqxBarPainter *painter = GetPainter();
    if (painter == nullptr) {
        return;
    }
    HDC dc = GetFrameDC(FNcPaintRgn);
    if (dc == nullptr) {
        return;
    }
    // A painter that handles the non-client area itself replaces all the steps below, the
    // background fill included.
    if (painter->PaintsNonClientArea()) {
        painter->DrawNonClientArea(this, dc);
        ReleaseFrameDC(dc);
        return;
    }
    TCanvas canvas;
    canvas.SetHandle(dc);
    const TRect window{0, 0, Width(), Height()};
    const TRect m = GetNonClientMargins();
    const TRect client{m.Left, m.Top, Width() - m.Right, Height() - m.Bottom};
    // The whole frame first takes the bar's background; the border and caption go on top.
    FillRingBackground(painter, this, &canvas, window, client);
    HBRUSH brush = GetBarBrush();
    // The border style is tested first, so a docked bar with a border gets no status-bar margin or
    // grip. A docked bar that matches neither branch keeps the plain background.
    if (IsDocked() && FBar != nullptr && FBar->BorderStyle() != bbsNone) {
        // The window's whole record: its mark ends the frame, and the frame blends into the
        // dock site's background where the window lies.
        painter->DrawDockedBorder(MakeToolbarFrameInfo(this), canvas.Handle(), nullptr, window);
    } else if (IsDocked() && FBar != nullptr && FBar->IsStatusBarLike()) {
        painter->FillBottomBarTopMargin(this, dc, brush, window);
        if (FBar->HasSizeGrip()) {
            painter->DrawBottomBarSizeGrip(this, dc, brush, window);
        }
    } else if (!IsDocked()) {
        // Must stay ahead of FloatingFrameInfo, which reads the caption and close button
        // rectangles.
        CalcCaptionButtonRects();
        const TqxToolbarFrameInfo info = FloatingFrameInfo(this, FCloseButtonState);
        TRect inner = client;
        painter->DrawFloatingBorder(info, dc, brush, inner, window);
        if (HasFloatingCaption()) {
            // Between the border and the client lie the caption band's margins.
            inner = TRect{inner.Left - painter->GetFloatingBorderWidth(),
                          inner.Top - painter->GetFloatingBorderTop(),
                          inner.Right + painter->GetFloatingBorderWidth(),
                          inner.Bottom + painter->GetFloatingBorderBottom()};
            // This fill comes before the caption, which would otherwise be painted over.
            FillRingBackground(painter, this, &canvas, inner, client);
            if (!info.CaptionRect.IsEmpty()) {
                painter->DrawFloatingCaption(info, dc, brush, window, info.CaptionRect);
            }
        }
        // The buttons come last so that the caption band does not cover them.
        DrawCaptionButtons(&canvas);
    }
    // The canvas lets go of the DC before ReleaseFrameDC ends its life.
    canvas.SetHandle(nullptr);
    ReleaseFrameDC(dc);
}

bool TqxBarControl::HasOwnBackground() const
{
    const auto hasPicture
        = [](const TBitmap *ABitmap) { return ABitmap != nullptr && !ABitmap->Empty(); };
    const TqxBarManager *manager = GetBarManager();
    const TqxBarPainter *painter = GetPainter();
    // One source is enough: the bar's own colour or picture, the manager's picture for bars, the
    // dock control while docked, or a painter that draws the frame itself. A null or empty bitmap
    // does not count as a picture.
    return (FBar != nullptr && (FBar->Color() != clDefault || hasPicture(FBar->BackgroundBitmap())))
           || (manager != nullptr && hasPicture(manager->Backgrounds()->Bar()))
           || (IsDocked() && FDockControl != nullptr && FDockControl->HasOwnBackground())
           || (painter != nullptr && painter->PaintsNonClientArea());
}

// Normally returns the window's own DC and ignores the update region. While another manager is
// customizing, it returns a memory DC instead and keeps the window DC, bitmap and clip region in
// the FFrame fields until ReleaseFrameDC; the two calls must therefore be paired and not nested.
HDC TqxBarControl::GetFrameDC(HRGN AUpdateRgn)
{
    HDC windowDC = GetWindowDC(Handle());
    TqxBarManager *manager = GetBarManager();
    if (windowDC == nullptr || manager == nullptr || !manager->IsOtherManagerCustomizing()) {
        return windowDC;
    }
    // Only the frame's part of what needs painting is touched: the client paints itself.
    const TRect m = GetNonClientMargins();
    FFrameClip = CreateRectRgn(0, 0, Width(), Height());
    // Windows passes the value 1 in place of a region handle when the whole frame needs painting,
    // so it must not reach CombineRgn.
    if (AUpdateRgn != nullptr && AUpdateRgn != HRGN(1)) {
        TRect bounds;
        GetWindowRect(Handle(), &bounds);
        // CombineRgn needs an existing destination region, hence the empty one. Working on a copy
        // leaves the caller's region unmoved.
        HRGN update = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(update, AUpdateRgn, nullptr, RGN_COPY);
        // The update region is in screen coordinates and the clip in window coordinates. For a
        // window at 200,100 the screen point 210,105 becomes 10,5.
        OffsetRgn(update, -bounds.Left, -bounds.Top);
        CombineRgn(FFrameClip, FFrameClip, update, RGN_AND);
        DeleteObject(update);
    }
    HRGN client = CreateRectRgn(m.Left, m.Top, Width() - m.Right, Height() - m.Bottom);
    CombineRgn(FFrameClip, FFrameClip, client, RGN_DIFF);
    DeleteObject(client);
    FFrameWindowDC = windowDC;
    HDC dc = CreateCompatibleDC(windowDC);
    // Made from the window DC because a new memory DC holds a monochrome bitmap and would give a
    // monochrome one.
    FFrameBitmap = CreateCompatibleBitmap(windowDC, Width(), Height());
    FFrameOldBitmap = SelectObject(dc, FFrameBitmap);
    // The DC takes a copy of the region, so FFrameClip stays owned here and serves again for the
    // final copy to the window.
    SelectClipRgn(dc, FFrameClip);
    return dc;
}

void TqxBarControl::ReleaseFrameDC(HDC DC)
{
    // A null FFrameWindowDC means GetFrameDC handed out the plain window DC, so there is nothing
    // to copy or delete.
    if (FFrameWindowDC == nullptr) {
        ReleaseDC(Handle(), DC);
        return;
    }
    // The frame of a bar out of play looks as dimmed as its client.
    BlendRectWithBtnFace(DC, TRect{0, 0, Width(), Height()});
    // Without this clip the copy would also overwrite the client area with the buffer's unpainted
    // pixels.
    SelectClipRgn(FFrameWindowDC, FFrameClip);
    BitBlt(FFrameWindowDC, 0, 0, Width(), Height(), DC, 0, 0, SRCCOPY);
    SelectClipRgn(FFrameWindowDC, nullptr);
    // The old bitmap goes back first, since a bitmap still selected into a DC cannot be deleted.
    SelectObject(DC, FFrameOldBitmap);
    DeleteDC(DC);
    DeleteObject(FFrameBitmap);
    DeleteObject(FFrameClip);
    ReleaseDC(Handle(), FFrameWindowDC);
    // Clearing this field sends the next release down the plain path again.
    FFrameWindowDC = nullptr;
    FFrameBitmap = nullptr;
    FFrameOldBitmap = nullptr;
    FFrameClip = nullptr;
}
