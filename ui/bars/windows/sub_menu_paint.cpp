// Painting of the drop-down menu window: the background, the entries with the light background
// of the links that were hidden until the menu expanded, the scroll and expand buttons, the side
// bar and the border.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/popup_menu_links.h"
#include "ui/bars/windows/bar_view_info.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/menu_animation.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/office11_drawing.h"

#include <algorithm>

// --- the light background ---

Integer TqxBarSubMenuControl::ScreenBitsPerPixel() const
{
    HDC screen = GetDC(nullptr);
    const Integer bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return bits;
}

void TqxBarSubMenuControl::CreateNonRecentBrush()
{
    DestroyNonRecentBrush();
    // A little lighter than the button face, so the rarely used entries stand apart.
    const TColor face = ColorToRGB(clBtnFace);
    const COLORREF light = RGB(Byte(std::min(GetRValue(face) + 20, 255)),
                               Byte(std::min(GetGValue(face) + 20, 255)),
                               Byte(std::min(GetBValue(face) + 20, 255)));
    TqxBarManager *manager = GetBarManager();
    if (manager != nullptr && manager->ShowsRecentItemsFirst() && ScreenBitsPerPixel() <= 8) {
        // On a screen of few colours the light colour exists only through a palette of its own.
        PALETTEENTRY entry;
        entry.peRed = GetRValue(light);
        entry.peGreen = GetGValue(light);
        entry.peBlue = GetBValue(light);
        FNonRecentPalette = CreatePalette(&entry, 1);
    }
    FNonRecentBrush = CreateSolidBrush(light);
}

void TqxBarSubMenuControl::DestroyNonRecentBrush()
{
    if (FNonRecentBrush != nullptr) {
        DeleteObject(FNonRecentBrush);
        FNonRecentBrush = nullptr;
    }
    if (FNonRecentPalette != nullptr) {
        DeleteObject(FNonRecentPalette);
        FNonRecentPalette = nullptr;
    }
}

void TqxBarSubMenuControl::SelectNonRecentPalette(HDC DC) const
{
    if (FNonRecentPalette != nullptr) {
        SelectPalette(DC, FNonRecentPalette, false);
        RealizePalette(DC);
    }
}

void TqxBarSubMenuControl::RestoreDefaultPalette(HDC DC) const
{
    if (FNonRecentPalette != nullptr) {
        SelectPalette(DC, HPALETTE(GetStockObject(DEFAULT_PALETTE)), false);
    }
}

// --- painting ---

namespace {

bool HasPicture(const TBitmap *ABitmap)
{
    return ABitmap != nullptr && !ABitmap->Empty();
}

} // namespace

TBitmap *TqxBarSubMenuControl::GetBackgroundBitmap() const
{
    TqxBarItemLinks *links = ItemLinks();
    auto *popup = links != nullptr ? dynamic_cast<TqxBarPopupMenu *>(links->LinksOwner()) : nullptr;
    if (popup != nullptr && HasPicture(popup->BackgroundBitmap())) {
        return popup->BackgroundBitmap();
    }
    TqxBarManager *manager = GetBarManager();
    TBitmap *shared = manager != nullptr ? manager->Backgrounds()->SubMenu() : nullptr;
    return HasPicture(shared) ? shared : nullptr;
}

bool TqxBarSubMenuControl::HasOwnBackground() const
{
    TqxBarPainter *painter = GetPainter();
    return GetBackgroundBitmap() != nullptr
           || (painter != nullptr && painter->PaintsNonClientArea());
}

HBRUSH TqxBarSubMenuControl::GetMenuBackgroundBrush() const
{
    TqxBarPainter *painter = GetPainter();
    return painter != nullptr ? painter->GetSubMenuBrush(MakePaintInfo()) : nullptr;
}

void TqxBarSubMenuControl::DrawBackground(TCanvas *ACanvas,
                                          const TRect &ARect,
                                          TColor AColor,
                                          HBRUSH ABrush)
{
    DrawBackgroundClipped(ACanvas, ARect, AColor, ABrush);
}

void TqxBarSubMenuControl::DrawBackgroundClipped(TCanvas *ACanvas,
                                                 const TRect &ARect,
                                                 TColor AColor,
                                                 HBRUSH ABrush)
{
    // A part of the background is drawn whole (a picture from its origin), the rest clipped.
    HDC dc = ACanvas->Handle();
    SaveDC(dc);
    IntersectClipRect(dc, ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
    TFinallyScope restore([&] { RestoreDC(dc, -1); });
    DrawBackgroundPart(ACanvas, ARect, AColor, ABrush);
}

void TqxBarSubMenuControl::DrawBackgroundPart(TCanvas *ACanvas,
                                              const TRect &ARect,
                                              TColor AColor,
                                              HBRUSH ABrush)
{
    if (TqxBarPainter *painter = GetPainter()) {
        painter->FillSubMenuBackground(MakePaintInfo(), ACanvas, AColor, ABrush, ARect);
    }
}

void TqxBarSubMenuControl::Paint()
{
    if (IsBarDestroying() || GetPainter() == nullptr) {
        return;
    }
    // While the menu unfolds or slides, its frames show the picture painted before the show.
    if (IsAnimating()) {
        return;
    }
    TCanvas *canvas = Canvas();
    canvas->SetFont(Font());
    const TRect client = ClientRect();
    DrawBackground(canvas, client, clNone, GetMenuBackgroundBrush());
    // Inside the frame (drawn last, over the client area): the look's ring around the items.
    TqxBarPainter *painter = GetPainter();
    const TRect frame = GetFrameMargins(true);
    const TRect inner{client.Left + frame.Left,
                      client.Top + frame.Top,
                      client.Right - frame.Right,
                      client.Bottom - frame.Bottom};
    painter->DrawSubMenuClientBorder(
        MakePaintInfo(), canvas->Handle(), painter->GetBarBrush(this), inner);
    PaintMenu(canvas);
    DrawSideBar(canvas);
    PaintNonClientArea(canvas);
}

void TqxBarSubMenuControl::PaintNonClientArea(TCanvas *ACanvas)
{
    // The window has no non-client part: its frame is drawn over the edge of the client area,
    // after everything inside it.
    DrawFrame(ACanvas, TRect{0, 0, Width(), Height()});
}

void TqxBarSubMenuControl::PaintMenu(TCanvas *ACanvas)
{
    TqxBarItemLinks *links = ItemLinks();
    if (links == nullptr || IsUpdateLocked()) {
        return;
    }
    CalcLayout();
    const Integer last = std::min(GetLastVisibleIndex(), links->GetShownCount() - 1);
    for (Integer i = GetFirstVisibleIndex(); i <= last; ++i) {
        TqxBarItemLink *link = links->GetShownLink(i);
        if (link->Control() != nullptr) {
            DrawItemControlWithBrush(ACanvas, link->Control());
        }
    }
    DrawScrollButtonsAndMark(ACanvas);
}

void TqxBarSubMenuControl::DrawScrollButtonsAndMark(TCanvas *ACanvas)
{
    TqxBarPainter *painter = GetPainter();
    const TqxSubMenuPaintInfo info = MakePaintInfo();
    // The room below the last entry drawn whole is the menu's background (the bottom button
    // then goes over it).
    const TRect items = GetItemsRect();
    TRect below = items;
    if (TqxBarItemControl *last = GetLastVisibleItemControl()) {
        const TRect hit = last->GetItemRect();
        if (!hit.IsEmpty()) {
            below.Top = std::max(below.Top, hit.Bottom);
        }
    }
    if (!below.IsEmpty()) {
        DrawBackground(ACanvas, below, clNone, GetMenuBackgroundBrush());
    }
    if (IsTopScrollButtonVisible()) {
        painter->DrawScrollButton(info, ACanvas, false);
    }
    if (IsBottomScrollButtonVisible()) {
        painter->DrawScrollButton(info, ACanvas, true);
    }
    if (IsMarkVisible()) {
        painter->DrawExpandButton(info, ACanvas, GetMarkRect(), GetMarkState() == 1);
    }
}

void TqxBarSubMenuControl::DrawSideBar(TCanvas *ACanvas)
{
    if (GetBarSize() <= 0) {
        return;
    }
    TqxBarManager *manager = GetBarManager();
    if (manager != nullptr && manager->IsDesigning()) {
        // The designer shows where the strip is without running the owner's painting.
        GradientFillRect(ACanvas->Handle(), GetBarRect(), clBlack, TColor(0xFF0000), false);
        return;
    }
    if (IqxBarSubMenuOwner *menuOwner = GetSubMenuOwner()) {
        menuOwner->DrawBar(ACanvas, GetBarRect());
    }
}

void TqxBarSubMenuControl::DrawItemControl(TqxBarItemControl *AControl,
                                           TCanvas *ACanvas,
                                           const TRect &ARect)
{
    TqxBarPainter *painter = GetPainter();
    if (ARect.IsEmpty() || painter == nullptr) {
        return;
    }
    HDC dc = ACanvas->Handle();
    // An entry cut off above a scroll button's own band stays out of that band, also when it
    // is drawn again alone (hot or pressed) and the button is not.
    HRGN savedClip = nullptr;
    bool hadClip = false;
    const bool clipToRows = HasSeparateScrollButtons();
    if (clipToRows) {
        StoreDCClipRegion(dc, savedClip, hadClip);
        const TRect rows = VisibleItemsRect();
        IntersectClipRect(dc, rows.Left, rows.Top, rows.Right, rows.Bottom);
    }
    TFinallyScope restoreClip([&] {
        if (clipToRows) {
            RestoreDCClipRegion(dc, savedClip, hadClip);
        }
    });
    TqxSubMenuPaintInfo info = MakePaintInfo();
    const bool light
        = AControl->NonRecent && !painter->SuppressesNonRecentLook() && FNonRecentBrush != nullptr;
    if (light) {
        SelectNonRecentPalette(dc);
        info.BackgroundBrush = FNonRecentBrush;
        FillRect(dc, &ARect, FNonRecentBrush);
    } else {
        info.BackgroundBrush = painter->GetSubMenuBackBrush(info, GetBarBrush());
    }
    TFinallyScope palette([&] {
        if (light) {
            RestoreDefaultPalette(dc);
        }
    });
    // The entry, its group line and its frame fill with that brush; the light brush is freed
    // with the menu's palette, so the window's own brush serves again after.
    const HBRUSH previous = CurrentBackgroundBrush();
    SetCurrentBackgroundBrush(info.BackgroundBrush);
    TFinallyScope brush([&] { SetCurrentBackgroundBrush(previous); });
    Integer separator = -1;
    if (ViewInfo()->FindSeparatorOfControl(AControl, separator)) {
        painter->DrawBeginGroupSeparator(
            info, AControl, ViewInfo()->Separator(separator).Bounds, ACanvas);
    }
    const Integer index = AControl->Link() != nullptr ? AControl->Link()->GetShownIndex() : -1;
    painter->DrawMenuItemFrame(info, AControl, index, ARect, dc);
    AControl->DrawOnCanvas(ACanvas, ARect, GetPaintType());
    DrawDesignSelection(ACanvas, AControl, ARect);
}

// --- one entry at once ---

bool TqxBarSubMenuControl::PaintsItemsOnBackground() const
{
    TqxBarPainter *painter = GetPainter();
    return painter != nullptr && painter->UsesThemeBackground();
}

void TqxBarSubMenuControl::RepaintItemControl(TqxBarItemControl *AControl)
{
    // Only what the last layout recorded is drawn: an entry under a scroll button or scrolled
    // away waits for the next paint of the window, and so does everything while the menu
    // unfolds or slides.
    if (!HandleAllocated() || IsAnimating() || !CanDrawItemControl(AControl)
        || !ViewInfo()->HasItemControlViewInfo(AControl)) {
        return;
    }
    HWND window = Handle();
    HDC dc = GetDC(window);
    TFinallyScope release([&] { ReleaseDC(window, dc); });
    if (!PaintsItemsOnBackground()) {
        // The look fills the entry's rectangle itself: drawn where it stands.
        TCanvas canvas;
        canvas.SetHandle(dc);
        canvas.SetFont(Font());
        DrawItemControlWithBrush(&canvas, AControl);
        canvas.SetHandle(nullptr);
        return;
    }
    // The entry shows through to the background below it: the background and the entry (with
    // the group line above it) are composed off the screen and put on the window in one copy,
    // so the old highlight never shows through and nothing flickers.
    TRect area = GetItemControlBounds(AControl);
    Integer separator = -1;
    if (ViewInfo()->FindSeparatorOfControl(AControl, separator)) {
        area = RectUnionOf(area, ViewInfo()->Separator(separator).Bounds);
    }
    if (area.IsEmpty()) {
        return;
    }
    HDC buffer = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, area.Width(), area.Height());
    HGDIOBJ previous = SelectObject(buffer, bitmap);
    TFinallyScope freeBuffer([&] {
        SelectObject(buffer, previous);
        DeleteObject(bitmap);
        DeleteDC(buffer);
    });
    // The buffer takes the window's coordinates, so pictures and gradients line up.
    SetWindowOrgEx(buffer, area.Left, area.Top, nullptr);
    {
        TCanvas canvas;
        canvas.SetHandle(buffer);
        canvas.SetFont(Font());
        DrawBackground(&canvas, area, clNone, GetMenuBackgroundBrush());
        DrawItemControlWithBrush(&canvas, AControl);
        canvas.SetHandle(nullptr);
    }
    SetWindowOrgEx(buffer, 0, 0, nullptr);
    // An edit's own window sits over its entry and draws itself.
    if (auto *windowed = dynamic_cast<TqxBarWinControl *>(AControl)) {
        const TRect inner = windowed->GetWindowRectOrEmpty();
        if (!inner.IsEmpty()) {
            ExcludeClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
        }
    }
    BitBlt(dc, area.Left, area.Top, area.Width(), area.Height(), buffer, 0, 0, SRCCOPY);
}

void TqxBarSubMenuControl::DrawFrame(TCanvas *ACanvas, const TRect &ARect)
{
    if (TqxBarPainter *painter = GetPainter()) {
        painter->DrawSubMenuBorder(MakePaintInfo(), ACanvas->Handle(), ARect);
    }
}
