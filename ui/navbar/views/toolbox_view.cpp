/*
 * Lays out, hints and paints a flat bar whose scroll buttons sit beside the group captions and
 * whose links can show their full caption in a tip. During layout the base class decides which
 * scroll buttons exist, and their rectangles are then moved next to the captions. For a tip, the
 * controller chooses the text and measures a rectangle in the bar's client coordinates, and the
 * painter redraws the link for the tip's bounds, shifted to the tip window's own origin. Both look
 * the link up in the current layout and fall back to the ordinary hint when it is not there.
 */
#include "ui/navbar/views/toolbox_view.h"

#include "platform/fw/forms/hint_info.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/text.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/drawing.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/painters/nav_bar_painter.h"
#include "ui/navbar/views/shared_element_painter.h"

// --- layout model ---

void TqxNavBarVSToolBoxViewInfo::UpdateScrollBar()
{
    // Has to run first: it sets the two rectangles that are tested for emptiness below. A hidden
    // button keeps its empty rectangle.
    TqxNavBarBaseViewInfo::UpdateScrollBar();
    // The base decides whether a button is shown; this view only decides where.
    if (!ScrollUpBounds.IsEmpty()) {
        ScrollUpBounds = GetTopScrollButtonRect();
    }
    if (!ScrollDownBounds.IsEmpty()) {
        ScrollDownBounds = GetBottomScrollButtonRect();
    }
}

namespace {

/// The square right of a caption that the layout shortened by its height + 2.
TRect CaptionButtonSquare(const TRect &ACaption)
{
    // Fills the width the layout took off: a caption ending at x = 80 and reaching from y = 10 to
    // 28 gets a square from x = 82 to 100, after a gap of 2.
    const Integer size = ACaption.Height();
    return {ACaption.Right + 2, ACaption.Top, ACaption.Right + 2 + size, ACaption.Bottom};
}

} // namespace

// Without an active group the result is empty, and UpdateScrollBar stores it as it is, so the
// button is then not shown.
TRect TqxNavBarVSToolBoxViewInfo::GetTopScrollButtonRect() const
{
    TqxNavBarGroupViewInfo *active = GetActiveGroupViewInfo();
    if (GetGroupViewInfoCount() == 0 || active == nullptr) {
        return {};
    }
    return CaptionButtonSquare(active->CaptionBounds);
}

TRect TqxNavBarVSToolBoxViewInfo::GetBottomScrollButtonRect() const
{
    TqxNavBarGroupViewInfo *active = GetActiveGroupViewInfo();
    if (GetGroupViewInfoCount() == 0 || active == nullptr) {
        return {};
    }
    // With three groups and the second one active, next is 2 and the third caption takes the
    // button. With the third active, next is 3, which equals the count, and the fallback below
    // applies.
    const Integer next = IndexOfGroupViewInfo(active) + 1;
    if (next < GetGroupViewInfoCount()) {
        return CaptionButtonSquare(GetGroupViewInfo(next)->CaptionBounds);
    }
    // Moves the square beside the active caption down by the height of the items: from y = 10 to
    // 28 with items 200 high it lands at 210 to 228. That is the bottom edge of the items when
    // they start right under the caption.
    return RectOffsetXY(
        CaptionButtonSquare(active->CaptionBounds), 0, active->ItemsBounds.Height());
}

void TqxNavBarVSToolBoxViewInfo::AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle)
{
    AssignSideBarStyle(AStyle, {clBtnFace, clBtnFace, clBtnFace, clBtnText, false});
}

TRect TqxNavBarVSToolBoxLinkViewInfo::GetSelectionRect() const
{
    return RectInflated(Bounds, -1, -1);
}

// --- caption tips ---

QString TqxNavBarVSToolBoxController::GetLinkHintText(TqxNavBarItemLink *ALink) const
{
    // A hint from the base class wins. The caption stands in only when that hint is empty and the
    // link has an item to take it from.
    const QString hint = TqxNavBarNavigationBarController::GetLinkHintText(ALink);
    if (!hint.isEmpty() || ALink == nullptr || ALink->Item() == nullptr) {
        return hint;
    }
    return ALink->Item()->Caption();
}

TRect TqxNavBarVSToolBoxController::GetLinkHintRect(TqxNavBarItemLink *ALink) const
{
    TqxNavBarViewInfo *info = NavBar()->ViewInfo();
    TqxNavBarLinkViewInfo *linkInfo
        = info != nullptr ? info->GetLinkViewInfoByLink(ALink) : nullptr;
    if (linkInfo == nullptr) {
        return TqxNavBarNavigationBarController::GetLinkHintRect(ALink);
    }
    TRect rect = linkInfo->GetSelectionRect();
    TFont font;
    TqxNavBarViewInfo::ResolveFont(
        info->BarCustomStyle(nbcsHint), info->DefaultStyle(nbsHint), &font);
    // Works on a copy, because measuring overwrites the rectangle and the laid out width is still
    // needed for the comparison below.
    TRect measured = linkInfo->CaptionBounds;
    TqcScreenCanvas *canvas = GetScreenCanvas();
    canvas->SetFont(&font);
    // DT_CALCRECT makes this call measure only: it draws nothing and sets the rectangle to the
    // size of the text. The link's own text flags are kept so that the text is broken as it is in
    // the bar.
    DrawTextOnDC(canvas->Canvas()->DrawingHandle(),
                 GetLinkHintText(ALink),
                 measured,
                 linkInfo->GetDrawTextFlags() | DT_CALCRECT);
    canvas->ReleaseHandle();
    // Only a text wider than its caption area moves the right edge. With the caption at x = 30,
    // 100 wide, and a text of 140, the edge goes to 30 + 140 + 4 = 174; a text of 90 leaves the
    // selection rectangle unchanged.
    if (measured.Width() > linkInfo->CaptionBounds.Width()) {
        rect.Right = linkInfo->CaptionBounds.Left + measured.Width() + 4;
    }
    return rect;
}

void TqxNavBarVSToolBoxController::CalcLinkHintInfo(THintInfo &AHintInfo,
                                                    TqxNavBarLinkViewInfo *ALinkInfo)
{
    TqxNavBarNavigationBarController::CalcLinkHintInfo(AHintInfo, ALinkInfo);
    // The tip's rectangle is in client coordinates: placed from the client origin it covers
    // the link.
    AHintInfo.HintPos = NavBar()->ClientOrigin();
}

// --- element painters ---

TqxNavBarCustomSelectionPainter::TColors
TqxNavBarVSToolBoxSelectionPainter::GetSelectionColors(TqxNavBarObjectStates AState,
                                                       TColor ABackColor) const
{
    TColors colors;
    // Pressed puts the dark line at the left and top and the light one at the right and bottom,
    // which looks sunken. The other case reverses this and adds an inner light line, which looks
    // raised.
    if (IsPressedState(AState)) {
        colors.OuterLeftTop = MixWithBlack(ABackColor, 70);
        colors.OuterRightBottom = MixWithWhite(ABackColor, 70);
    } else {
        colors.OuterLeftTop = MixWithWhite(ABackColor, 20);
        colors.OuterRightBottom = MixWithBlack(ABackColor, 20);
        colors.InnerLeftTop = MixWithWhite(ABackColor, 70);
    }
    return colors;
}

TqxNavBarFramedButtonPainter::TFrame
TqxNavBarVSToolBoxButtonPainter::GetFrame(TColor c, TqxNavBarObjectStates AState) const
{
    // Same light logic as the link selection: the dark and light edges change places while the
    // button is held down.
    if ((AState & sPressed) != 0) {
        return {MixWithBlack(c, 20), MixWithWhite(c, 20), MixWithBlack(c, 70), clNone};
    }
    return {MixWithWhite(c, 20), MixWithBlack(c, 20), MixWithWhite(c, 70), clNone};
}

// --- painter ---

const TqxNavBarCustomButtonPainter &TqxNavBarVSToolBoxPainter::GetButtonPainter() const
{
    return SharedElementPainter<TqxNavBarVSToolBoxButtonPainter>();
}

const TqxNavBarCustomSelectionPainter &TqxNavBarVSToolBoxPainter::GetSelectionPainter() const
{
    return SharedElementPainter<TqxNavBarVSToolBoxSelectionPainter>();
}

void TqxNavBarVSToolBoxPainter::DrawLinkHintWindow(TqcCanvas *ACanvas, const TRect &R)
{
    TqxNavBarViewInfo *info = ViewInfo();
    // The hint may belong to something other than a laid out link, in which case there is nothing
    // to copy and the ordinary hint is drawn.
    if (info->GetLinkViewInfoByLink(info->HintLink) == nullptr) {
        DoDrawHint(ACanvas, R);
        return;
    }
    DrawLinkTip(ACanvas, info->HintLink, info->HintBounds);
}

void TqxNavBarVSToolBoxPainter::DrawLinkTip(TqcCanvas *ACanvas,
                                            TqxNavBarItemLink *ALink,
                                            const TRect &ATipRect)
{
    TqxNavBarViewInfo *info = ViewInfo();
    TqxNavBarLinkViewInfo *linkInfo
        = info != nullptr ? info->GetLinkViewInfoByLink(ALink) : nullptr;
    if (linkInfo == nullptr || ALink->Item() == nullptr) {
        return;
    }
    // The tip's canvas starts at the tip's corner; shifting by it lines the copy up with the link.
    auto shifted
        = [&ATipRect](const TRect &R) { return RectOffsetXY(R, -ATipRect.Left, -ATipRect.Top); };
    // The tip's own rectangle goes to the origin: bounds from (5, 40) to (174, 60) become (0, 0)
    // to (169, 20), and the image and caption below move by the same amount.
    const TRect tip = shifted(ATipRect);
    // The group's colours only: its picture is tiled from the group's corner and would not line
    // up with the link under the tip.
    const TqxNavBarStyleValues background
        = linkInfo->GroupInfo()->GetBackgroundValues().WithoutPicture();
    // Painted from back to front: the background covers the whole tip, then come the frame, the
    // image and the text. An earlier step moved later would cover the ones before it.
    GetBackgroundPainter().DrawBackground(ACanvas, tip, false, clNone, background);
    GetSelectionPainter().DrawSelection(ACanvas, tip, background.Color, sHot);
    DrawNavBarImage(ACanvas,
                    linkInfo->GetImageList(),
                    linkInfo->GetImageIndex(),
                    shifted(linkInfo->ImageBounds),
                    (linkInfo->GetState() & sDisabled) == 0);
    TCanvas *canvas = ACanvas->Canvas();
    canvas->Font()->Assign(linkInfo->GetCaptionFont());
    const TColor color = linkInfo->GetCaptionFontColor();
    canvas->Font()->SetColor(color);
    HDC dc = canvas->DrawingHandle();
    SetBkMode(dc, TRANSPARENT);
    // SetTextColor takes a plain RGB value, so a system colour constant has to be resolved first.
    SetTextColor(dc, ColorToRGB(color));
    TRect caption = shifted(linkInfo->CaptionBounds);
    // The copied caption still has the width that cut the text off. Extending it to the tip's edge
    // gives the text the room added by GetLinkHintRect.
    caption.Right = tip.Right;
    DrawTextOnDC(dc, ALink->Item()->Caption(), caption, linkInfo->GetDrawTextFlags());
}
