// Where a floating toolbar puts the small buttons of its caption band and how they look: the
// close button takes the band's right end, and the bar's caption buttons line up before it,
// clear of the mark wherever the look puts it. A docked
// toolbar has no caption, so its caption buttons are not shown (their bounds stay empty, and
// nothing can hit them).

#include "platform/win/messages.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/toolbars/bar_borders.h"
#include "ui/bars/toolbars/caption_buttons.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/drawing.h"

#include <algorithm>
#include <utility>

namespace {

/// The button size centred in a square cell of the band, along each side where it is smaller.
TRect CentreInCell(TRect ACell, const TSize &ASize)
{
    if (ASize.cx > 0 && ASize.cx < ACell.Width()) {
        ACell.Left += (ACell.Width() - ASize.cx) / 2;
        ACell.Right = ACell.Left + ASize.cx;
    }
    if (ASize.cy > 0 && ASize.cy < ACell.Height()) {
        ACell.Top += (ACell.Height() - ASize.cy) / 2;
        ACell.Bottom = ACell.Top + ASize.cy;
    }
    return ACell;
}

/// The painter draws a caption button's background as normal (0), hot (1) or pressed (2).
Integer BackgroundState(Integer AButtonState)
{
    switch (AButtonState) {
    case cbsHot:
        return 1;
    case cbsPressed:
        return 2;
    default:
        return 0;
    }
}

/// The button at an index; null while it is still being made (the collection announces an
/// item before the item's own part exists).
TqxBarCaptionButton *ButtonAt(const TqxBarCaptionButtons *AButtons, Integer AIndex)
{
    return dynamic_cast<TqxBarCaptionButton *>(AButtons->Items(AIndex));
}

} // namespace

TRect TqxBarControl::GetCaptionRect() const
{
    TqxBarPainter *painter = GetPainter();
    if (IsDocked() || painter == nullptr) {
        return TRect{};
    }
    // The painter places the band inside the window's frame; it is there only when the top
    // margin leaves it room (a window that hides its caption has none).
    const TRect band = painter->GetFloatingCaptionRect(TRect{0, 0, Width(), Height()});
    return band.IsEmpty() || band.Bottom > GetNonClientMargins().Top ? TRect{} : band;
}

TRect TqxBarControl::GetCloseButtonWindowRect() const
{
    TqxBarPainter *painter = GetPainter();
    if (!HasCloseButton() || painter == nullptr) {
        return TRect{};
    }
    const TRect band = GetCaptionRect();
    if (band.IsEmpty()) {
        return TRect{};
    }
    const Integer side = painter->GetSmallCaptionHeight();
    return CentreInCell(TRect{band.Right - side, band.Top, band.Right, band.Bottom},
                        painter->GetCaptionButtonSize());
}

void TqxBarControl::CalcCaptionButtonRects()
{
    if (FBar == nullptr || FBar->CaptionButtons() == nullptr) {
        return;
    }
    TqxBarCaptionButtons *buttons = FBar->CaptionButtons();
    TqxBarPainter *painter = GetPainter();
    const TRect band = GetCaptionRect();
    const Integer side = band.Height();
    const auto [left, right] = CaptionButtonsSpan();
    // The leading buttons of the collection keep their place when the band is short: the
    // ones that would run past the room's left end are not shown.
    Integer shown = 0;
    if (painter != nullptr && side > 0 && right > left) {
        shown = std::min(buttons->Count(), (right - left) / side);
    }
    const TSize size = painter != nullptr ? painter->GetCaptionButtonSize() : TSize{};
    for (Integer i = 0; i < buttons->Count(); ++i) {
        TqxBarCaptionButton *button = ButtonAt(buttons, i);
        if (button == nullptr) {
            continue;
        }
        if (i >= shown) {
            button->SetBounds(TRect{});
            continue;
        }
        const Integer at = right - (shown - i) * side;
        button->SetBounds(CentreInCell(TRect{at, band.Top, at + side, band.Bottom}, size));
    }
}

std::pair<Integer, Integer> TqxBarControl::CaptionButtonsSpan() const
{
    const TRect band = GetCaptionRect();
    Integer left = band.Left;
    Integer right = band.Right;
    if (HasCloseButton()) {
        right -= band.Height();
    }
    // A floating toolbar's mark sits in the band too: at its right end before the close button
    // or at its left end, as the look places it.
    if (!band.IsEmpty() && IsMarkVisible()) {
        const TRect mark = GetMarkWindowRect();
        if (!mark.IsEmpty() && mark.Top < band.Bottom && mark.Bottom > band.Top) {
            if (mark.Left + mark.Right > band.Left + band.Right) {
                right = std::min(right, mark.Left);
            } else {
                left = std::max(left, mark.Right);
            }
        }
    }
    return {left, right};
}

Integer TqxBarControl::GetCaptionButtonsLeft() const
{
    Integer result = CaptionButtonsSpan().second;
    if (!HasCaptionButtons()) {
        return result;
    }
    TqxBarCaptionButtons *buttons = FBar->CaptionButtons();
    for (Integer i = 0; i < buttons->Count(); ++i) {
        TqxBarCaptionButton *button = ButtonAt(buttons, i);
        if (button != nullptr && !button->Bounds().IsEmpty()) {
            result = std::min(result, button->Bounds().Left);
        }
    }
    return result;
}

void TqxBarControl::CaptionButtonsChanged()
{
    CalcCaptionButtonRects();
    if (!IsDocked()) {
        DrawNonClient();
    }
}

void TqxBarControl::DrawCaptionButtons(TCanvas *ACanvas)
{
    TqxBarPainter *painter = GetPainter();
    if (!HasCaptionButtons() || IsDocked() || painter == nullptr) {
        return;
    }
    TqxToolbarFrameInfo info = MakeToolbarFrameInfo(FBar, FDockingStyle);
    info.BarWindow = this;
    TqxBarCaptionButtons *buttons = FBar->CaptionButtons();
    for (Integer i = 0; i < buttons->Count(); ++i) {
        TqxBarCaptionButton *button = ButtonAt(buttons, i);
        const TRect bounds = button != nullptr ? button->Bounds() : TRect{};
        if (bounds.IsEmpty()) {
            continue;
        }
        painter->DrawCaptionButtonBackground(
            info, ACanvas->Handle(), BackgroundState(button->State()), bounds);
        TBitmap *glyph = button->Glyph();
        if (!IsGlyphNonEmpty(glyph)) {
            continue;
        }
        // A glyph larger than the button keeps to the button.
        const TRect image = CentreInCell(bounds, TSize{glyph->Width(), glyph->Height()});
        DrawImageOrGlyph(ACanvas->Handle(),
                         image,
                         bounds,
                         true,
                         clDefault,
                         nullptr,
                         false,
                         button->Enabled() ? idmNormal : idmDisabled,
                         -1,
                         nullptr,
                         glyph);
    }
}

void TqxBarControl::TrackCaptionButtons(const TMessage &Message)
{
    if (!HasCaptionButtons() || IsDocked() || IsCustomizing() || !HandleAllocated()) {
        return;
    }
    // The frame's moves arrive as moves of the client area; the buttons live in window
    // coordinates. A pointer that left the window, or one held by another toolbar's open quick
    // bar, leaves every button normal.
    TPoint point{-1, -1};
    if (Message.Msg == WM_MOUSEMOVE && !IsLockedByQuickBar()) {
        const TPoint origin = GetFrameOrigin();
        point = TPoint{GET_X_LPARAM(Message.LParam) + origin.X,
                       GET_Y_LPARAM(Message.LParam) + origin.Y};
        if (!PointInRect(TRect{0, 0, Width(), Height()}, point)) {
            point = TPoint{-1, -1};
        }
    }
    // Each button shows or takes away its own hint as it turns hot or normal.
    UpdateCaptionButtonStates(point, false);
}
