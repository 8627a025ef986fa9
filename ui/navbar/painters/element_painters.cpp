/*
 * Draws the parts of a navigation bar as separate steps, and supplies the default painters that
 * carry them out. The element painter takes bounds, state and style values from the view info,
 * asks its Get...Painter methods for a painter and passes those values on. A painter's public call
 * forwards to a virtual Do... method, so a view changes the look by overriding that method or by
 * returning another painter. Backgrounds, caption buttons, hints and, where GDI+ is available, the
 * drop mark over a group all end in the same background routine. Without GDI+, gradients become
 * grids of flat cells.
 */
#include "ui/navbar/painters/element_painters.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/win/arithmetic.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdiplus.h"
#include "ui/common/core/core_services.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/drawing.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/painters/graphics_helpers.h"
#include "ui/navbar/viewinfo/view_info.h"

#include <algorithm>
#include <memory>

// --- gradients ---

Integer GradientChannel(Integer A, Integer B, Integer I, Integer N)
{
    // One cell across has no second colour to reach; MulDiv would divide by zero.
    if (N <= 1) {
        return A;
    }
    // Dividing by N - 1 makes cell 0 give exactly A and cell N - 1 exactly B. From 10 to 20 over 5
    // cells, cell 2 gives 10 + 2 * 10 / 4 = 15.
    return A + MulDiv(I, B - A, N - 1);
}

void FillCellGradient(TqcCanvas *ACanvas,
                      const TRect &R,
                      TColor AColor1,
                      TColor AColor2,
                      TqxBarStyleGradientMode AMode)
{
    // System colours must be resolved to real RGB first, because the channels are cut out below by
    // shifting.
    const TColor c1 = ColorToRGB(AColor1);
    const TColor c2 = ColorToRGB(AColor2);
    if (c1 == c2) {
        ACanvas->FillRectWithColor(R, c1);
        return;
    }
    const Integer width = R.Width();
    const Integer height = R.Height();
    if (width <= 0 || height <= 0) {
        return;
    }
    // A side shorter than 256 pixels gets one cell per pixel, while a longer one gets 256 cells
    // that are stretched to cover it.
    const Integer columns = std::min(width, 256);
    const Integer rows = std::min(height, 256);
    // Works out one colour channel of one cell; the shift of 0, 8 or 16 selects the channel in
    // both end colours.
    auto channel = [&](Integer Shift, Integer C, Integer Row) {
        const Integer a = (c1 >> Shift) & 0xFF;
        const Integer b = (c2 >> Shift) & 0xFF;
        switch (AMode) {
        case gmHorizontal:
            return GradientChannel(a, b, C, columns);
        case gmVertical:
            return GradientChannel(a, b, Row, rows);
        case gmForwardDiagonal:
            // The diagonal is the average of the horizontal and the vertical progress. With a = 0
            // and b = 200 the top left cell gives 0, the top right (200 + 0) / 2 = 100 and the
            // bottom right (200 + 200) / 2 = 200.
            return a
                   + (GradientChannel(0, b - a, C, columns) + GradientChannel(0, b - a, Row, rows))
                         / 2;
        case gmBackwardDiagonal:
            // Same average with the columns counted from the right, so the first colour sits at
            // the top right and the second at the bottom left.
            return a
                   + (GradientChannel(0, b - a, columns - 1 - C, columns)
                      + GradientChannel(0, b - a, Row, rows))
                         / 2;
        }
        // Reached only for a mode outside the four cases, which then paints the first colour flat.
        return a;
    };
    Integer top = R.Top;
    for (Integer row = 0; row < rows && top < R.Bottom; ++row) {
        // Each edge is computed from the top of the rectangle, not added up from cell heights, so
        // rounding errors don't accumulate. For a height of 300 in 256 rows the first edges fall
        // at 1, 2 and 4, and the last one exactly at 300, leaving neither gaps nor overlaps.
        const Integer bottom = R.Top + MulDiv(row + 1, height, rows);
        Integer left = R.Left;
        for (Integer c = 0; c < columns && left < R.Right; ++c) {
            const Integer right = R.Left + MulDiv(c + 1, width, columns);
            if (right > left && bottom > top) {
                const TColor color = TColor(channel(0, c, row) | (channel(8, c, row) << 8)
                                            | (channel(16, c, row) << 16));
                ACanvas->FillRectWithColor({left, top, right, bottom}, color);
            }
            left = right;
        }
        top = bottom;
    }
}

// The two branches differ in how they treat alpha: GDI+ receives both values, whereas the cell
// grid can't blend.
void FillNavBarGradient(TqcCanvas *ACanvas, const TRect &R, const TqxNavBarStyleValues &AValues)
{
    if (IsNavBarGdiPlusAvailable()) {
        FillAlphaGradient(ACanvas->GetHandle(),
                          R,
                          AValues.Color,
                          AValues.Color2,
                          AValues.Alpha,
                          AValues.Alpha2,
                          AValues.GradientMode);
        return;
    }
    // Here alpha only decides whether to paint at all. One value above 0 gives an opaque gradient
    // that hides what lies below; with both at 0 the background stays as it is.
    if (AValues.Alpha > 0 || AValues.Alpha2 > 0) {
        FillCellGradient(ACanvas, R, AValues.Color, AValues.Color2, AValues.GradientMode);
    }
}

// --- background ---

const TqxNavBarCustomBackgroundPainter &TqxNavBarCustomBackgroundPainter::Instance()
{
    static const TqxNavBarCustomBackgroundPainter instance;
    return instance;
}

// This entry point is not virtual; a derived painter changes the result through DoDrawBackground.
void TqxNavBarCustomBackgroundPainter::DrawBackground(TqcCanvas *ACanvas,
                                                      const TRect &R,
                                                      bool AEraseBackground,
                                                      TColor AEraseColor,
                                                      const TqxNavBarStyleValues &AValues) const
{
    DoDrawBackground(ACanvas, R, AEraseBackground, AEraseColor, AValues);
}

void TqxNavBarCustomBackgroundPainter::TilePicture(TqcCanvas *ACanvas,
                                                   const TRect &R,
                                                   TGraphic *APicture)
{
    const Integer width = APicture->Width();
    const Integer height = APicture->Height();
    // Besides having nothing to copy, a picture of zero width or height would keep the tiling
    // loops below from ever advancing.
    if (width <= 0 || height <= 0 || R.IsEmpty()) {
        return;
    }
    // The tiles are copied opaque: a bitmap as it is (transparent or not), any other picture
    // first drawn onto a bitmap of its own, so what lay under the rectangle never shows through.
    auto *bitmap = dynamic_cast<TBitmap *>(APicture);
    // Owns the temporary bitmap until the method returns. It has to outlive the loops, since the
    // source handle belongs to its canvas.
    std::unique_ptr<TBitmap> drawn;
    if (bitmap == nullptr) {
        drawn = std::make_unique<TBitmap>(width, height, pf24bit);
        drawn->Canvas()->Draw(0, 0, APicture);
        bitmap = drawn.get();
    }
    HDC source = bitmap->Canvas()->Handle();
    HDC target = ACanvas->GetHandle();
    // Tiles from the top left corner, the last row and column cut at the rectangle's edges.
    for (Integer y = R.Top; y < R.Bottom; y += height) {
        // With a picture 32 wide and a rectangle 70 wide, the tiles in a row are 32, 32 and 6
        // pixels wide.
        for (Integer x = R.Left; x < R.Right; x += width) {
            BitBlt(target,
                   x,
                   y,
                   std::min(width, R.Right - x),
                   std::min(height, R.Bottom - y),
                   source,
                   0,
                   0,
                   SRCCOPY);
        }
    }
}

void TqxNavBarCustomBackgroundPainter::DoDrawBackground(TqcCanvas *ACanvas,
                                                        const TRect &R,
                                                        bool AEraseBackground,
                                                        TColor AEraseColor,
                                                        const TqxNavBarStyleValues &AValues) const
{
    // A missing image and an empty graphic are treated alike: both fall through to the erase
    // colour, if erasing was asked for. A picture replaces the erase step, as its opaque tiles
    // cover the whole rectangle.
    TGraphic *picture = AValues.Image != nullptr ? AValues.Image->Graphic() : nullptr;
    if (picture != nullptr && !picture->Empty()) {
        TilePicture(ACanvas, R, picture);
    } else if (AEraseBackground) {
        ACanvas->FillRectWithColor(R, AEraseColor);
    }
    // Order matters, because the colours go on top of the picture or erase colour. An opaque
    // single colour hides the picture entirely, so a style that wants its picture seen needs lower
    // alphas.
    if (AValues.Color == AValues.Color2 && AValues.Alpha == 255 && AValues.Alpha2 == 255) {
        ACanvas->FillRectWithColor(R, AValues.Color);
    } else {
        FillNavBarGradient(ACanvas, R, AValues);
    }
}

// The default button is just a background: border colour and state are ignored, so hot and pressed
// buttons differ only if the values passed in do. The erase colour has no effect, because erasing
// is off.
void TqxNavBarCustomButtonPainter::DoDrawButton(TqcCanvas *ACanvas,
                                                const TRect &R,
                                                const TqxNavBarStyleValues &AValues,
                                                TColor,
                                                TqxNavBarObjectStates) const
{
    TqxNavBarCustomBackgroundPainter::Instance().DrawBackground(
        ACanvas, R, false, clBtnFace, AValues);
}

// --- selection and frames ---

void DrawTwoLevelFrame(TqcCanvas *ACanvas,
                       const TRect &R,
                       TColor AOuterLeftTop,
                       TColor AOuterRightBottom,
                       TColor AInnerLeftTop,
                       TColor AInnerRightBottom)
{
    // GetFrameSides reports which sides have a colour to draw; a result of 0 means that this level
    // is skipped altogether.
    auto frame = [ACanvas](const TRect &AR, TColor ALeftTop, TColor ARightBottom) {
        const Integer sides = GetFrameSides(ALeftTop, ARightBottom);
        if (sides != 0) {
            ACanvas->DrawTwoColorFrame(AR, ALeftTop, ARightBottom, sides, 1);
        }
    };
    frame(R, AOuterLeftTop, AOuterRightBottom);
    frame({R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1}, AInnerLeftTop, AInnerRightBottom);
}

// Fixes when and in what order a selection is drawn, while GetSelectionColors decides the colours.
// Derived painters normally need to override only the latter.
void TqxNavBarCustomSelectionPainter::DrawSelection(TqcCanvas *ACanvas,
                                                    const TRect &R,
                                                    TColor ABackColor,
                                                    TqxNavBarObjectStates AState) const
{
    // Other states, such as disabled or focused, don't produce a selection on their own.
    if ((AState & (sHot | sPressed | sSelected)) == 0) {
        return;
    }
    const TColors colors = GetSelectionColors(AState, ABackColor);
    DrawTwoLevelFrame(ACanvas,
                      R,
                      colors.OuterLeftTop,
                      colors.OuterRightBottom,
                      colors.InnerLeftTop,
                      colors.InnerRightBottom);
    if (colors.Fill != clNone) {
        ACanvas->FillRectWithColor({R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1}, colors.Fill);
    }
}

// The default has every colour at clNone, so the base painter draws neither frame nor fill
// whatever the state.
TqxNavBarCustomSelectionPainter::TColors
TqxNavBarCustomSelectionPainter::GetSelectionColors(TqxNavBarObjectStates, TColor) const
{
    return {};
}

// --- hints and drop marks ---

const TqxNavBarCustomHintPainter &TqxNavBarCustomHintPainter::Instance()
{
    static const TqxNavBarCustomHintPainter instance;
    return instance;
}

void TqxNavBarCustomHintPainter::DoDrawHint(TqcCanvas *ACanvas,
                                            const TRect &R,
                                            const QString &AText,
                                            const TqxNavBarStyleValues &AValues,
                                            TFont *AFont) const
{
    // Leaves before the background is painted, so an empty hint doesn't show up as a blank box.
    if (AText.isEmpty()) {
        return;
    }
    TqxNavBarCustomBackgroundPainter::Instance().DrawBackground(
        ACanvas, R, true, clInfoBk, AValues);
    // DrawEdge takes a pointer to a rectangle it may change, so it gets a copy of R.
    TRect edge = R;
    DrawEdge(ACanvas->GetHandle(), &edge, BDR_RAISEDOUTER, BF_RECT);
    // The text keeps 1 pixel clear for the edge on each side, plus a margin of 2 at the left and
    // top. A hint of 0, 0, 100, 20 puts its text in 3, 3, 99, 19.
    TRect text{R.Left + 1 + 2, R.Top + 1 + 2, R.Right - 1, R.Bottom - 1};
    TCanvas *canvas = ACanvas->Canvas();
    canvas->Font()->Assign(AFont);
    // The clear brush keeps the background just drawn visible behind the letters, and DT_NOPREFIX
    // shows an ampersand as typed instead of underlining the next letter.
    DrawTextWithBrushStyle(canvas, AText, text, bsClear, -1, DT_WORDBREAK | DT_NOPREFIX);
}

// With GDI+ the style values are blended over the caption. The cell gradient used without it is
// opaque and would cover the caption text, so that case gets a frame 2 pixels thick instead.
void TqxNavBarCustomDropTargetGroupPainter::DoDrawMark(TqcCanvas *ACanvas,
                                                       const TRect &R,
                                                       const TqxNavBarStyleValues &AValues) const
{
    if (IsNavBarGdiPlusAvailable()) {
        TqxNavBarCustomBackgroundPainter::Instance().DrawBackground(
            ACanvas, R, false, clNone, AValues);
    } else {
        ACanvas->DrawTwoColorFrame(R, AValues.Color, AValues.Color, qcBordersAll, 2);
    }
}

// Finds the line p to q along which the link would be inserted, checks that it is visible, and
// then adds arrowheads in list view. APoints is written only when the result is true.
bool CalcDropTargetLinkMark(const TqxNavBarGroupViewInfo *AGroup,
                            const TqxNavBarLinkViewInfo *ABefore,
                            const TqxNavBarLinkViewInfo *AAfter,
                            TqxNavBarDropMarkPoints &APoints)
{
    if (ABefore == nullptr && AAfter == nullptr) {
        return false;
    }
    // In icon view links follow each other sideways, so the mark is a vertical line; in list view
    // it is horizontal.
    const bool icons = AGroup->OwnerInfo()->AllowsIconView() && AGroup->Group()->ShowAsIconView();
    TPoint p;
    TPoint q;
    // The link before wins when both neighbours exist: the mark lies on its bottom edge, or its
    // right edge in icon view. Only at the start of a group is the top or left edge of the link
    // after used.
    if (ABefore != nullptr) {
        const TRect &r = ABefore->Bounds;
        p = icons ? TPoint{r.Right, r.Top} : TPoint{r.Left, r.Bottom};
        q = {r.Right, r.Bottom};
    } else {
        const TRect &r = AAfter->Bounds;
        p = {r.Left, r.Top};
        q = icons ? TPoint{r.Left, r.Bottom} : TPoint{r.Right, r.Top};
    }
    // Right and bottom are exclusive in the test below. A mark on the bottom edge of a last link
    // that ends at 200, together with the items area, has Y = 200 and would fail without the extra
    // pixel. Links scrolled out of the area still fail.
    const TRect area{AGroup->ItemsBounds.Left - 1,
                     AGroup->ItemsBounds.Top - 1,
                     AGroup->ItemsBounds.Right + 1,
                     AGroup->ItemsBounds.Bottom + 1};
    auto inside = [&area](TPoint P) {
        return P.X >= area.Left && P.X < area.Right && P.Y >= area.Top && P.Y < area.Bottom;
    };
    if (!inside(p) || !inside(q)) {
        return false;
    }
    // All left points start at p and all right points at q. Icon view leaves them there, so its
    // polygon collapses into a plain line.
    TPoint l1 = p, l2 = p, l3 = p, r1 = q, r2 = q, r3 = q;
    if (!icons) {
        constexpr Integer w = 6;
        constexpr Integer h = 8;
        const Integer g = AGroup->Bounds.Width();
        // The left arrowhead has its tip 6 pixels inward and its base at p.X. The upper half is
        // opened only if there is a link before and the lower half only if there is one after, so
        // at either end of a group the arrowhead is cut in half.
        l1.X = p.X + w;
        if (ABefore != nullptr) {
            l2.Y = p.Y - h / 2;
        }
        if (AAfter != nullptr) {
            l3.Y = p.Y + h / 2;
        }
        // Mirrors the left arrowhead at the far side of the group's width. With p = (10, 50), a
        // width of 150 and both neighbours, the left points are (16, 50), (10, 46), (10, 54) and
        // the right ones (153, 50), (159, 46), (159, 54).
        r1.X = g + l1.X - 2 * w - 1;
        r2 = {g + l2.X - 1, l2.Y};
        r3 = {g + l3.X - 1, l3.Y};
    }
    // L1 and R1 appear twice to close each triangle, and the step from L1 to R1 draws the line
    // that joins the two tips.
    APoints = {l1, l2, l3, l1, r1, r2, r3, r1};
    return true;
}

void TqxNavBarCustomDropTargetLinkPainter::DoDrawMark(TqcCanvas *ACanvas,
                                                      const TqxNavBarDropMarkPoints &APoints,
                                                      TColor AColor) const
{
    TCanvas *canvas = ACanvas->Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(AColor);
    // The pen matters as much as the brush: the joining line and the whole icon-view mark enclose
    // no area, so filling alone would not show them.
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetColor(AColor);
    ACanvas->DrawPolygon({APoints.begin(), APoints.end()});
}

// Only the top left corner of R is used, so the image is neither scaled nor centred here.
void DrawNavBarImage(
    TqcCanvas *ACanvas, TCustomImageList *AImages, Integer AIndex, const TRect &R, bool AEnabled)
{
    if (!IsImageIndexValid(AImages, AIndex)) {
        return;
    }
    // PushDC and PopDC must stay paired, which is why the index is checked before the push.
    ACanvas->PushDC();
    AImages->Draw(ACanvas->Canvas(), R.Left, R.Top, AIndex, AEnabled);
    ACanvas->PopDC();
}

// --- the element painter ---

const TqxNavBarCustomBackgroundPainter &TqxNavBarElementPainter::GetBackgroundPainter() const
{
    return TqxNavBarCustomBackgroundPainter::Instance();
}

// The function-local static is built on first use and lives until the program ends, so callers may
// keep the reference. An override must also return an object that outlives the call.
const TqxNavBarCustomButtonPainter &TqxNavBarElementPainter::GetButtonPainter() const
{
    static const TqxNavBarCustomButtonPainter instance;
    return instance;
}

// This default yields no colours, so a view that wants visible link selection has to override this
// method or use a derived painter.
const TqxNavBarCustomSelectionPainter &TqxNavBarElementPainter::GetSelectionPainter() const
{
    static const TqxNavBarCustomSelectionPainter instance;
    return instance;
}

// The default painter's DoDrawButton is empty, so scroll buttons stay invisible until a view
// supplies its own.
const TqxNavBarCustomScrollButtonsPainter &TqxNavBarElementPainter::GetScrollButtonsPainter() const
{
    static const TqxNavBarCustomScrollButtonsPainter instance;
    return instance;
}

const TqxNavBarCustomDropTargetGroupPainter &
TqxNavBarElementPainter::GetDropTargetGroupPainter() const
{
    static const TqxNavBarCustomDropTargetGroupPainter instance;
    return instance;
}

const TqxNavBarCustomDropTargetLinkPainter &
TqxNavBarElementPainter::GetDropTargetLinkPainter() const
{
    static const TqxNavBarCustomDropTargetLinkPainter instance;
    return instance;
}

// CalcDropTargetLinkMark does the geometry and may refuse, in which case no style is looked up and
// nothing is drawn.
void TqxNavBarElementPainter::DrawDropTargetLinkMark(TqxNavBarGroupViewInfo *AGroupInfo,
                                                     TqxNavBarLinkViewInfo *ABefore,
                                                     TqxNavBarLinkViewInfo *AAfter)
{
    TqxNavBarDropMarkPoints points;
    if (!CalcDropTargetLinkMark(AGroupInfo, ABefore, AAfter, points)) {
        return;
    }
    TqxNavBarViewInfo *info = ViewInfo();
    // The bar's custom style is resolved against the default one, and only its first colour is
    // used.
    const TColor color = TqxNavBarViewInfo::ResolveStyle(info->BarCustomStyle(nbcsDropTargetLink),
                                                         info->DefaultStyle(nbsDropTargetLink))
                             .Color;
    GetDropTargetLinkPainter().DrawMark(GetqcCanvas(), points, color);
}

void TqxNavBarElementPainter::DoDrawHint(TqcCanvas *ACanvas, const TRect &R)
{
    TqxNavBarViewInfo *info = ViewInfo();
    TqxNavBarStyleItem *custom = info->BarCustomStyle(nbcsHint);
    TqxNavBarBaseStyle *style = info->DefaultStyle(nbsHint);
    TFont font;
    // Font and style values are resolved from the same pair of styles, so the text and its
    // background match. The local font has to live until DrawHint returns.
    TqxNavBarViewInfo::ResolveFont(custom, style, &font);
    TqxNavBarCustomHintPainter::Instance().DrawHint(
        ACanvas, R, info->ShownHintText, TqxNavBarViewInfo::ResolveStyle(custom, style), &font);
}

// The only background step here that erases: it fills the whole client area, with the bar's own
// colour as the base. It therefore has to come before the group and link steps, or it would wipe
// them out.
void TqxNavBarElementPainter::DrawBackground()
{
    TqxNavBarBase *bar = NavBar();
    GetBackgroundPainter().DrawBackground(
        GetqcCanvas(), bar->ClientRect(), true, bar->Color(), ViewInfo()->GetBackgroundValues());
}

// Erasing is off, so whatever the bar background left there shows through where the group's style
// is translucent.
void TqxNavBarElementPainter::DrawGroupBackground(TqxNavBarGroupViewInfo *AGroupInfo)
{
    GetBackgroundPainter().DrawBackground(
        GetqcCanvas(), AGroupInfo->ItemsBounds, false, clNone, AGroupInfo->GetBackgroundValues());
}

// Draws on the canvas passed in, not on the view's own, so the rectangle must be in that canvas's
// coordinates.
void TqxNavBarElementPainter::DrawGroupControl(TqcCanvas *ACanvas,
                                               const TRect &R,
                                               TqxNavBarGroupViewInfo *AGroupInfo)
{
    GetBackgroundPainter().DrawBackground(
        ACanvas, R, false, clNone, AGroupInfo->GetControlValues());
}

// Border colour and state are passed on although the default button painter ignores them; derived
// painters can make use of both.
void TqxNavBarElementPainter::DrawGroupCaptionButton(TqxNavBarGroupViewInfo *AGroupInfo)
{
    GetButtonPainter().DrawButton(GetqcCanvas(),
                                  AGroupInfo->CaptionBounds,
                                  AGroupInfo->GetCaptionValues(),
                                  AGroupInfo->GetBorderColor(),
                                  AGroupInfo->GetState());
}

void TqxNavBarElementPainter::DrawLinkImage(TqxNavBarLinkViewInfo *ALinkInfo)
{
    DrawNavBarImage(GetqcCanvas(),
                    ALinkInfo->GetImageList(),
                    ALinkInfo->GetImageIndex(),
                    ALinkInfo->ImageBounds,
                    // A disabled-image list already shows the disabled look.
                    (ALinkInfo->GetState() & sDisabled) == 0 || ALinkInfo->UseDisabledImages());
    // An icon-view link has no caption to carry the focus frame, so its image does.
    if (ALinkInfo->CaptionBounds.IsEmpty() && (ALinkInfo->GetState() & sFocused) != 0) {
        // The focus frame runs one pixel outside the image, so it doesn't cover the image's border
        // pixels.
        const TRect &r = ALinkInfo->ImageBounds;
        DrawDottedFrame({r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1},
                        ALinkInfo->GetCaptionFontColor());
    }
}

void TqxNavBarElementPainter::DrawLinkSelection(TqxNavBarLinkViewInfo *ALinkInfo)
{
    // A link without an item, or with a disabled one, gets no selection even if its state says hot
    // or pressed.
    if (ALinkInfo->Item() == nullptr || !ALinkInfo->Item()->Enabled()) {
        return;
    }
    // The group's background colour goes along so that a derived painter can match its selection
    // colours to it; the default ignores it.
    GetSelectionPainter().DrawSelection(GetqcCanvas(),
                                        ALinkInfo->GetSelectionRect(),
                                        ALinkInfo->GroupInfo()->GetBackgroundValues().Color,
                                        ALinkInfo->GetState());
}

void TqxNavBarElementPainter::DrawTopScrollButton()
{
    TqxNavBarViewInfo *info = ViewInfo();
    // The button painter is handed over as well, so scroll buttons can share the look of the
    // view's caption buttons. Their picture is removed from the style values first.
    GetScrollButtonsPainter().DrawTopButton(GetqcCanvas(),
                                            info->ScrollUpBounds,
                                            GetButtonPainter(),
                                            info->GetScrollButtonValues(true).WithoutPicture(),
                                            info->GetBorderColor(),
                                            info->GetTopScrollButtonState());
    // Must follow the drawing: from here on the button's area is clipped out, so links and groups
    // painted later can't cover it. Excluding it earlier would clip away the button itself.
    GetqcCanvas()->ExcludeFromClip(info->ScrollUpBounds);
}

void TqxNavBarElementPainter::DrawBottomScrollButton()
{
    TqxNavBarViewInfo *info = ViewInfo();
    GetScrollButtonsPainter().DrawBottomButton(GetqcCanvas(),
                                               info->ScrollDownBounds,
                                               GetButtonPainter(),
                                               info->GetScrollButtonValues(false).WithoutPicture(),
                                               info->GetBorderColor(),
                                               info->GetBottomScrollButtonState());
    // As with the top button, the area is protected only once the button is on the canvas, so
    // scroll buttons need to be drawn before the content they overlap.
    GetqcCanvas()->ExcludeFromClip(info->ScrollDownBounds);
}
