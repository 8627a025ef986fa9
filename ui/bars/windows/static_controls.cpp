/*
 * Sizes and paints static labels and progress items. Sizes are worked out along the text and
 * across it, and only CalcWidth and CalcHeight turn them into width and height, swapped in a
 * rotated bar. Painting starts in DrawContent, which fills the parameter object, hands it to the
 * painter and then calls DrawInterior; the progress control overrides that step to keep the
 * caption off the bar and to draw the bar. The bar's place is derived anew from the item rectangle
 * each time, while the filled length last drawn can be kept so that a new position repaints just
 * the difference.
 */
#include "ui/bars/windows/static_controls.h"

#include "platform/win/arithmetic.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/static_items.h"
#include "ui/bars/windows/bar_control.h"

#include <algorithm>

// --- static ---

TqxBarStatic *TqxBarStaticControl::StaticItem() const
{
    return dynamic_cast<TqxBarStatic *>(GetItem());
}

TqxBarStaticLikeControlDrawParams *TqxBarStaticControl::MakeParams() const
{
    return new TqxBarStaticLikeControlDrawParams;
}

// Created on first use and not in the constructor, where the virtual MakeParams would not yet
// reach a derived class. StaticParams dereferences the same pointer, so this must have run before
// it.
TqxBarStaticLikeControlDrawParams &TqxBarStaticControl::EnsureParams()
{
    if (FParams == nullptr) {
        FParams.reset(MakeParams());
    }
    return *FParams;
}

TAlignment TqxBarStaticControl::GetAlignment() const
{
    return StaticItem() != nullptr ? StaticItem()->Alignment() : taCenter;
}

TRect TqxBarStaticControl::GetBorderSize() const
{
    TqxBarStatic *item = StaticItem();
    if (Painter() == nullptr || item == nullptr) {
        return TRect{};
    }
    return Painter()->GetStaticBorderSize(BarControl(), item->BorderStyle());
}

bool TqxBarStaticControl::IsRotatedWindow() const
{
    return BarControl() != nullptr && BarControl()->IsRotated();
}

bool TqxBarStaticControl::ShowsIcon() const
{
    return GetItem() != nullptr && GetItem()->HasImage();
}

bool TqxBarStaticControl::ShowsText() const
{
    TqxBarItem *item = GetItem();
    if (item == nullptr) {
        return false;
    }
    // A menu always shows the caption; elsewhere a static without an image shows it too.
    return item->ShowCaption() || GetPaintType() == ptMenu || !item->HasImage();
}

Integer TqxBarStaticControl::GetCaptionWidth() const
{
    TCanvas *canvas = GetCanvas();
    // The & that marks an access key takes no room on screen, so it is left out of the measure.
    return canvas != nullptr ? canvas->TextWidth(GetCaption().remove(u'&')) : 0;
}

// Room across the text, without the border. With a button size of 22 and a text size of 17, a
// caption alone gives 14, a caption with an image max(22, 14) = 22, and a submenu 17 whatever is
// shown.
Integer TqxBarStaticControl::CalcContentAcross(Integer ALength) const
{
    const Integer textSize = GetTextSize();
    if (BarControl() != nullptr && BarControl()->GetBarControlKind() == bckSubMenu) {
        return textSize;
    }
    if (ShowsText()) {
        return ShowsIcon() ? std::max(ALength, textSize - 3) : textSize - 3;
    }
    if (!ShowsIcon() && ReservesContentSpace()) {
        return textSize - 3;
    }
    return ALength;
}

// Room along the text, without indents and border. With a caption of 60, a text size of 13 and a
// button size of 23, a caption alone takes 60 + 6 = 66 and an image with caption 23 + 60 + 4 = 87;
// in a menu the painter's text indent replaces the 23.
Integer TqxBarStaticControl::CalcContentAlong(Integer ALength) const
{
    const bool text = ShowsText();
    const bool icon = ShowsIcon();
    if (text && !icon) {
        return GetCaptionWidth() + GetTextSize() / 2;
    }
    if (icon && text) {
        if (GetPaintType() == ptMenu && Painter() != nullptr) {
            return Painter()->GetMenuItemTextIndent(Painter()->GetGlyphAreaWidth(BarControl()))
                   + GetCaptionWidth() + 4;
        }
        return ALength + GetCaptionWidth() + 4;
    }
    if (icon) {
        return ALength;
    }
    return ReservesContentSpace() ? 0 : ALength;
}

Integer TqxBarStaticControl::GetSizeAcross()
{
    TqxBarStatic *item = StaticItem();
    // A set Height is the whole size, with no border added; 0 means that the size is measured.
    if (item != nullptr && item->Height() != 0) {
        return item->Height();
    }
    const TSize button = DrawParams()->ButtonSize;
    const TRect border = GetBorderSize();
    return CalcContentAcross(IsRotatedWindow() ? button.cx : button.cy) + border.Top
           + border.Bottom;
}

Integer TqxBarStaticControl::GetSizeAlong()
{
    TqxBarStatic *item = StaticItem();
    if (item != nullptr && item->GetWidth() != 0) {
        return item->GetWidth();
    }
    const TSize button = DrawParams()->ButtonSize;
    const TRect border = GetBorderSize();
    const Integer indents = item != nullptr ? item->LeftIndent() + item->RightIndent() : 0;
    // The border's sides follow the text, so Left and Right count here in a rotated bar too.
    // Content of 87, indents of 4 and 4 and borders of 1 and 1 give 97.
    return CalcContentAlong(IsRotatedWindow() ? button.cy : button.cx) + indents + border.Left
           + border.Right;
}

Integer TqxBarStaticControl::CalcWidth()
{
    return IsRotatedWindow() ? GetSizeAcross() : GetSizeAlong();
}

Integer TqxBarStaticControl::CalcHeight()
{
    return IsRotatedWindow() ? GetSizeAlong() : GetSizeAcross();
}

void TqxBarStaticControl::ControlChanged()
{
    TqxBarStatic *item = StaticItem();
    // With a set width a new caption cannot change the length, so painting again is enough.
    if (item != nullptr && item->GetWidth() != 0) {
        Repaint();
    } else {
        TqxBarCustomStaticControl::ControlChanged();
    }
}

bool TqxBarStaticControl::IsClickable() const
{
    return StaticItem() != nullptr && StaticItem()->AllowClick();
}

void TqxBarStaticControl::FillStaticParams()
{
    TqxBarStaticLikeControlDrawParams &p = EnsureParams();
    p.Alignment = GetAlignment();
    p.UseWholeRect = true;
    p.BorderWidths = GetBorderSize();
    p.BorderStyle = StaticItem() != nullptr ? StaticItem()->BorderStyle() : sbsNone;
    // The value 1 stands for the image and 2 for the text, so 3 means both.
    DrawParams()->ContentParts = Byte((ShowsIcon() ? 1 : 0) | (ShowsText() ? 2 : 0));
}

void TqxBarStaticControl::DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind)
{
    TqxBarPainter *painter = Painter();
    if (painter == nullptr) {
        return;
    }
    TqxBarItemControlDrawParams *params = DrawParams();
    params->TargetCanvas = ACanvas;
    params->PaintKind = APaintKind;
    FillStaticParams();
    TqxBarStatic *item = StaticItem();
    const Integer left = item != nullptr ? item->LeftIndent() : 0;
    const Integer right = item != nullptr ? item->RightIndent() : 0;
    TRect rect = ARect;
    // FillStaticParams must come before this, as it creates FParams. The indents are given for
    // both directions: 4 and 6 become {4, 4, 6, 6}, the left one also at the top and the right one
    // also at the bottom.
    painter->DrawStaticItemWithParts(*params, *FParams, rect, TRect{left, left, right, right});
    DrawInterior(ACanvas, rect);
    params->TargetCanvas = nullptr;
}

void TqxBarStaticControl::DrawInterior(TCanvas *ACanvas, const TRect &ARect)
{
    Q_UNUSED(ACanvas)
    if (Painter() != nullptr && FParams != nullptr) {
        Painter()->DrawStaticItem(*DrawParams(), *FParams, ARect);
    }
}

// --- progress ---

TqxBarProgressItem *TqxBarProgressControl::ProgressItem() const
{
    return dynamic_cast<TqxBarProgressItem *>(GetItem());
}

TqxBarStaticLikeControlDrawParams *TqxBarProgressControl::MakeParams() const
{
    return new TqxBarProgressControlDrawParams;
}

void TqxBarProgressControl::FillStaticParams()
{
    TqxBarStaticControl::FillStaticParams();
    // The cast holds because the base call has just made sure of the object through the overridden
    // MakeParams; a further override must also return a type derived from the progress parameters.
    auto &p = static_cast<TqxBarProgressControlDrawParams &>(StaticParams());
    p.UseWholeRect = false;
    if (TqxBarProgressItem *item = ProgressItem()) {
        p.Smooth = item->Smooth();
        p.Position = item->Position();
        p.Min = item->Min();
        p.Max = item->Max();
    }
}

// Without a set width the bar is 150 long, unless the item is client-aligned. Otherwise the
// caption's room and a gap come off the length: a width of 200 with 66 for the caption leaves 200
// - 66 - 2 = 132. In a submenu or for a client-aligned item the length starts from the laid-out
// rectangle, not from the set width.
Integer TqxBarProgressControl::GetBarLength()
{
    TqxBarProgressItem *item = ProgressItem();
    if (item == nullptr) {
        return 0;
    }
    const bool client = GetAlign() == iaClient;
    if (item->GetWidth() == 0 && !client) {
        return 150;
    }
    const TRect rect = GetItemRect();
    Integer length = IsRotatedWindow() ? rect.Height() : rect.Width();
    const bool inMenu = BarControl() != nullptr && BarControl()->GetBarControlKind() == bckSubMenu;
    if (!inMenu && !client) {
        length = item->GetWidth();
    }
    const TSize button = DrawParams()->ButtonSize;
    length -= CalcContentAlong(IsRotatedWindow() ? button.cy : button.cx);
    length -= ShowsText() ? 2 : 4;
    return std::max(length, 0);
}

Integer TqxBarProgressControl::GetBarThickness()
{
    const TRect rect = GetItemRect();
    const TRect border = GetBorderSize();
    const Integer size = IsRotatedWindow() ? rect.Width() : rect.Height();
    // Two thirds of the size inside the border, rounded: 22 with borders of 1 and 1 gives 13,
    // which the parity step raises to 14, leaving 4 on either side.
    const Integer thickness = std::max(MulDiv(size - border.Top - border.Bottom, 2, 3), 0);
    // Same parity as the item, so that the bar centres exactly.
    return (thickness - size) % 2 != 0 ? thickness + 1 : thickness;
}

TRect TqxBarProgressControl::GetBarRect()
{
    const TRect rect = GetItemRect();
    const Integer length = GetBarLength();
    const Integer thickness = GetBarThickness();
    const Integer right = ProgressItem() != nullptr ? ProgressItem()->RightIndent() : 0;
    // Measured back from the trailing end: with the item ending at 300, a border of 1, a length of
    // 150 and no right indent, the gap is 153 and the bar runs from 147 to 297.
    const Integer gap = GetBorderSize().Right + length + right + 2;
    if (IsRotatedWindow()) {
        const Integer left = (rect.Left + rect.Right - thickness) / 2;
        const Integer top = rect.Bottom - gap;
        return TRect{left, top, left + thickness, top + length};
    }
    const Integer left = rect.Right - gap;
    const Integer top = (rect.Top + rect.Bottom - thickness) / 2;
    return TRect{left, top, left + length, top + thickness};
}

Integer TqxBarProgressControl::GetFilledLength(const TRect &ABarRect) const
{
    TqxBarProgressItem *item = ProgressItem();
    if (item == nullptr) {
        return 0;
    }
    const Integer extent = GetPaintType() == ptVert ? ABarRect.Height() : ABarRect.Width();
    return ProgressFilledLength(extent, item->Position(), item->Min(), item->Max());
}

TqxBarItemViewLevels TqxBarProgressControl::GetPossibleViewLevels() const
{
    return TqxBarStaticControl::GetPossibleViewLevels() + TqxBarItemViewLevels{ivlControlOnly};
}

TColor TqxBarProgressControl::GetBarColor() const
{
    TqxBarProgressItem *item = ProgressItem();
    // clDefault leaves the colour to the painter.
    if (item != nullptr && item->Color() != clDefault) {
        return ColorToRGB(item->Color());
    }
    return Painter() != nullptr ? Painter()->GetProgressBarColor() : clHighlight;
}

Integer TqxBarProgressControl::GetSizeAcross()
{
    const TRect border = GetBorderSize();
    const Integer bar = Painter() != nullptr ? Painter()->GetProgressBarHeight() : 0;
    // The bar sets a lower limit even under a set Height: a Height of 10 with a bar of 16 and
    // borders of 1 and 1 still gives 20.
    return std::max(TqxBarStaticControl::GetSizeAcross(), bar + border.Top + border.Bottom + 2);
}

Integer TqxBarProgressControl::GetSizeAlong()
{
    Integer size = TqxBarStaticControl::GetSizeAlong();
    if (ProgressItem() != nullptr && ProgressItem()->GetWidth() == 0) {
        // This is the 150 that GetBarLength returns without a set width, plus the 2 or 4 it uses
        // as a gap; the two methods must change together.
        size += ShowsText() ? 152 : 154;
    }
    if (Painter() != nullptr) {
        size += Painter()->GetProgressExtraWidth(*DrawParams());
    }
    return size;
}

void TqxBarProgressControl::DrawInterior(TCanvas *ACanvas, const TRect &ARect)
{
    TqxBarPainter *painter = Painter();
    if (painter == nullptr) {
        return;
    }
    const TRect bar = GetBarRect();
    HDC dc = ACanvas->Handle();
    // Saving the state lets RestoreDC lift the exclusion again; otherwise the bar drawn afterwards
    // would be clipped away.
    SaveDC(dc);
    // The caption never paints over the bar.
    ExcludeClipRect(dc, bar.Left, bar.Top, bar.Right, bar.Bottom);
    TRect rest = ARect;
    const Integer extra = painter->GetProgressExtraWidth(*DrawParams());
    if (extra != 0) {
        const TRect strip{rest.Left, rest.Top, rest.Left + extra, rest.Bottom};
        painter->FillItemBackground(this, dc, false, nullptr, strip);
        rest.Left += extra;
    }
    TqxBarStaticControl::DrawInterior(ACanvas, rest);
    RestoreDC(dc, -1);
    if (!bar.IsEmpty()) {
        painter->DrawProgressBar(*DrawParams(),
                                 static_cast<TqxBarProgressControlDrawParams &>(StaticParams()),
                                 bar,
                                 GetBarColor());
    }
    if (painter->HasProgressFrame()) {
        PrevFilledLength = GetFilledLength(bar);
    }
}

void TqxBarProgressControl::InvalidateBarRect(const TRect &ARect)
{
    TCustomqxBarControl *window = BarControl();
    // The handle test also keeps a null window from InvalidateRect, which would then repaint all
    // windows.
    if (window != nullptr && window->HandleAllocated() && !ARect.IsEmpty()) {
        InvalidateRect(window->Handle(), &ARect, 0);
    }
}

void TqxBarProgressControl::InvalidateBar()
{
    InvalidateBarRect(GetBarRect());
}

// Compares with the length last painted, not the one last requested. Going from 50 to 70 or from
// 70 to 50 repaints the strip 50..70, counted from the bar's start. If the length goes to 70 and
// back to 50 before a paint, the early return loses nothing, as that strip is already invalid.
void TqxBarProgressControl::UpdatePosition()
{
    if (Painter() == nullptr || !Painter()->HasProgressFrame()) {
        InvalidateBar();
        return;
    }
    const TRect bar = GetBarRect();
    const Integer filled = GetFilledLength(bar);
    if (filled == PrevFilledLength) {
        return;
    }
    const Integer from = std::min(filled, PrevFilledLength);
    const Integer to = std::max(filled, PrevFilledLength);
    TRect strip = bar;
    if (GetPaintType() == ptVert) {
        strip.Top = bar.Top + from;
        strip.Bottom = bar.Top + to;
    } else {
        strip.Left = bar.Left + from;
        strip.Right = bar.Left + to;
    }
    InvalidateBarRect(strip);
}
