// Drawing of skin images and elements: a picture frame in nine parts around its margins
// (corners at their own size, edges and centre stretched or tiled), or a gradient where there is
// no picture; an element adds its background, its border bands and its glyph.

#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "ui/common/gdiplus/gdiplus_binding.h"
#include "ui/common/gdiplus/gdiplus_classes.h"
#include "ui/common/graphics/office11_drawing.h"
#include "ui/navbar/skins/skin_elements.h"

#include <algorithm>

namespace {

// Parts are numbered column by column, column * 3 + row, so the centre is column 1, row 1: 1 * 3 +
// 1 = 4.
constexpr Integer CentrePart = 4;
// At this bound a margin times twice an excess stays far inside Int64, so the products in ShrinkBy
// cannot overflow.
constexpr Integer MaxMargin = 1 << 20;

/// AMargin * AExcess / ATotal, halves away from zero (all are positive).
Int64 ShrinkBy(Int64 AMargin, Int64 AExcess, Int64 ATotal)
{
    // Adding ATotal before dividing by twice ATotal rounds to the nearest whole number. Margins of
    // 5 and 5 in a width of 5 give an excess of 5 and a total of 10: (5 * 5 * 2 + 10) / 20 = 3, so
    // each margin shrinks to 2 and one pixel is left for the centre.
    return (AMargin * AExcess * 2 + ATotal) / (ATotal * 2);
}

/// Samples by nearest neighbour while it lives, then gives the graphics object its mode back:
/// parts drawn at their own size and tiles stay pixel-exact however the caller set the object.
class TNearestNeighbourScope
{
public:
    // Reads the current mode before replacing it. If the read delivers nothing, FPrevious keeps
    // its invalid starting value and the destructor restores nothing.
    explicit TNearestNeighbourScope(GpGraphics *AGraphics)
        : FGraphics(AGraphics)
    {
        GdipGetInterpolationMode(FGraphics, &FPrevious);
        GdipSetInterpolationMode(FGraphics, InterpolationModeNearestNeighbor);
    }
    ~TNearestNeighbourScope()
    {
        if (FPrevious != InterpolationModeInvalid) {
            GdipSetInterpolationMode(FGraphics, FPrevious);
        }
    }
    // A copy would restore the mode a second time, possibly after the caller has set another one,
    // so copying is ruled out.
    TNearestNeighbourScope(const TNearestNeighbourScope &) = delete;
    TNearestNeighbourScope &operator=(const TNearestNeighbourScope &) = delete;

private:
    GpGraphics *FGraphics;
    InterpolationMode FPrevious = InterpolationModeInvalid;
};

// With the column-first numbering, 0 is top left, 2 bottom left, 6 top right and 8 bottom right.
bool IsCorner(Integer APart)
{
    return APart == 0 || APart == 2 || APart == 6 || APart == 8;
}

void FillRectByColor(HDC DC, const TRect &R, TColor AColor)
{
    HBRUSH brush = CreateSolidBrush(COLORREF(ColorToRGB(AColor)));
    FillRect(DC, &R, brush);
    // The brush belongs to this function; without the delete each fill would leak a GDI object.
    DeleteObject(brush);
}

// Falls back to a plain fill when the second colour is equal, clNone or clDefault, as there is
// nothing to blend towards. Diagonal modes go through GDI+, because GradientFillRect takes just a
// flag for horizontal or not.
void FillGradientRect(
    HDC DC, const TRect &R, TColor AColor1, TqxSkinGradientMode AMode, TColor AColor2)
{
    if (AColor1 == AColor2 || AColor2 == clNone || AColor2 == clDefault) {
        FillRectByColor(DC, R, AColor1);
    } else if (AMode == gmForwardDiagonal || AMode == gmBackwardDiagonal) {
        TqxGPGraphics graphics(DC);
        FillGradientRectGp(graphics.Handle(),
                           R,
                           ColorToGpColor(AColor1),
                           ColorToGpColor(AColor2),
                           AMode == gmForwardDiagonal ? LinearGradientModeForwardDiagonal
                                                      : LinearGradientModeBackwardDiagonal);
    } else {
        GradientFillRect(DC, R, AColor1, AColor2, AMode == gmHorizontal);
    }
}

} // namespace

// Splits ARect into nine rectangles by the margins. It also rewrites FStretchParts, which belongs
// to the image and not to AParts, so PartStretched answers for the latest call. A rectangle from 0
// to 100 with margins 10 and 20 gets the column borders 0, 10, 80 and 100.
void TqxSkinImage::CalculateParts(const TRect &ARect, TqxSkinImageParts &AParts, bool AForTarget)
{
    // Starts afresh on each call, since an earlier small target may have marked the corners as
    // stretched.
    for (Integer part = 0; part < 9; ++part) {
        FStretchParts[std::size_t(part)] = !IsCorner(part);
    }
    // Margins come from skin data: they are bounded (negative ones count as 0) so that no
    // value a stream holds can overflow the sums and products below.
    Int64 left = std::clamp(FMargins.Left, 0, MaxMargin);
    Int64 top = std::clamp(FMargins.Top, 0, MaxMargin);
    Int64 right = std::clamp(FMargins.Right, 0, MaxMargin);
    Int64 bottom = std::clamp(FMargins.Bottom, 0, MaxMargin);
    if (AForTarget) {
        // Margins that do not fit shrink in proportion, and their corners stretch.
        const Int64 horizontal = left + right;
        if (horizontal > ARect.Width()) {
            const Int64 excess = horizontal - ARect.Width();
            // Too narrow a target affects the left and right columns. The edges in them are
            // stretched already, so what changes is the four corners; the loop for the height
            // below does the same with the top and bottom rows.
            for (Integer part : {0, 1, 2, 6, 7, 8}) {
                FStretchParts[std::size_t(part)] = true;
            }
            left -= ShrinkBy(left, excess, horizontal);
            right -= ShrinkBy(right, excess, horizontal);
        }
        const Int64 vertical = top + bottom;
        if (vertical > ARect.Height()) {
            const Int64 excess = vertical - ARect.Height();
            for (Integer part : {0, 3, 6, 2, 5, 8}) {
                FStretchParts[std::size_t(part)] = true;
            }
            top -= ShrinkBy(top, excess, vertical);
            bottom -= ShrinkBy(bottom, excess, vertical);
        }
    }
    // The inner borders are kept ordered and inside ARect even when the margins were not shrunk,
    // as for a source frame. A frame 10 wide with margins 8 and 8 gives inner.Left = 8 and
    // inner.Right = clamp(2, 8, 10) = 8, so its centre column is empty.
    TRect inner;
    inner.Left = Integer(std::min<Int64>(ARect.Left + left, ARect.Right));
    inner.Right = Integer(std::clamp<Int64>(ARect.Right - right, inner.Left, ARect.Right));
    inner.Top = Integer(std::min<Int64>(ARect.Top + top, ARect.Bottom));
    inner.Bottom = Integer(std::clamp<Int64>(ARect.Bottom - bottom, inner.Top, ARect.Bottom));
    const Integer columns[4] = {ARect.Left, inner.Left, inner.Right, ARect.Right};
    const Integer rows[4] = {ARect.Top, inner.Top, inner.Bottom, ARect.Bottom};
    for (Integer column = 0; column < 3; ++column) {
        for (Integer row = 0; row < 3; ++row) {
            const auto part = std::size_t(column * 3 + row);
            AParts.Rects[part]
                = TRect{columns[column], rows[row], columns[column + 1], rows[row + 1]};
            // A part the caller has switched off stays off, and one without area is switched off
            // here, which spares the drawing loops a zero-sized source.
            AParts.Enabled[part] = AParts.Enabled[part] && AParts.Rects[part].Width() > 0
                                   && AParts.Rects[part].Height() > 0;
        }
    }
}

bool TqxSkinImage::PartStretched(Integer APart) const
{
    return FStretchParts[std::size_t(APart)];
}

// Paints without testing visibility. With no picture it fills the gradient; with one it draws the
// frame for the adjusted state, either centred at its own size or in nine parts.
void TqxSkinImage::DrawTo(HDC DC,
                          const TRect &ARect,
                          TqxSkinElementState AState,
                          Integer AImageIndex)
{
    if (Empty()) {
        if (FGradientBeginColor != clNone) {
            TqxSkinImageParts parts;
            // The margins count without a picture too: the gradient covers the centre part and
            // leaves the border area untouched.
            CalculateParts(ARect, parts, true);
            if (parts.Enabled[CentrePart]) {
                FillGradientRect(
                    DC, parts.Rects[CentrePart], FGradientBeginColor, FGradient, FGradientEndColor);
            }
        }
        return;
    }
    const TRect frame = GetFrameRect(AImageIndex, AdjustState(AState));
    TqxGPGraphics graphics(DC);
    if (graphics.Handle() == nullptr) {
        return;
    }
    // The frame is centred and not scaled. In a target 20 wide a frame of 16 starts 2 pixels in;
    // in one 10 wide it starts at -3 and sticks out on both sides, as nothing here clips it.
    if (FStretch == smNoResize) {
        const Integer left = ARect.Left + (ARect.Width() - frame.Width()) / 2;
        const Integer top = ARect.Top + (ARect.Height() - frame.Height()) / 2;
        const TNearestNeighbourScope nearest(graphics.Handle());
        FTexture->DrawPart(
            graphics.Handle(), TRect{left, top, left + frame.Width(), top + frame.Height()}, frame);
        return;
    }
    // The source must be calculated before the target: both calls write FStretchParts, and the
    // loop below needs the flags of the target, where shrunken margins make the corners stretch.
    TqxSkinImageParts sources;
    CalculateParts(frame, sources, false);
    TqxSkinImageParts targets;
    CalculateParts(ARect, targets, true);
    for (Integer part = 0; part < 9; ++part) {
        const auto index = std::size_t(part);
        if (!sources.Enabled[index] || !targets.Enabled[index]) {
            continue;
        }
        const TRect &source = sources.Rects[index];
        const TRect &target = targets.Rects[index];
        // A begin colour makes the gradient take the place of the picture's centre, while the
        // eight parts around it still come from the picture.
        if (part == CentrePart && FGradientBeginColor != clNone) {
            FillGradientRect(DC, target, FGradientBeginColor, FGradient, FGradientEndColor);
        } else if (!PartStretched(part)) {
            // Just corners get here, and just when the margins fitted the target in both
            // directions.
            const TNearestNeighbourScope nearest(graphics.Handle());
            FTexture->DrawPart(graphics.Handle(), target, source);
        } else if (FStretch != smTile) {
            // Scaling uses the interpolation mode the graphics object already has.
            FTexture->DrawPart(graphics.Handle(), target, source);
        } else {
            // Copies from the top-left corner; the last column and row are cut to the target.
            const TNearestNeighbourScope nearest(graphics.Handle());
            // The steps are above zero because disabled parts were skipped; a source without
            // height or width would never end these loops. A target 25 wide with a source of 10
            // gets tiles at 0, 10 and 20, the last one 5 wide.
            for (Integer y = target.Top; y < target.Bottom; y += source.Height()) {
                const Integer height = std::min(source.Height(), target.Bottom - y);
                for (Integer x = target.Left; x < target.Right; x += source.Width()) {
                    const Integer width = std::min(source.Width(), target.Right - x);
                    FTexture->DrawPart(
                        graphics.Handle(),
                        TRect{x, y, x + width, y + height},
                        TRect{source.Left, source.Top, source.Left + width, source.Top + height});
                }
            }
        }
    }
}

// An image without a picture has a frame size of zero and draws nothing through this method, not
// even its gradient; TqxSkinElement::Draw therefore calls DrawTo directly.
void TqxSkinImage::Draw(HDC DC, const TRect &ARect, TqxSkinElementState AState, Integer AImageIndex)
{
    const TSize frame = FrameSize();
    if (frame.cx <= 0 || frame.cy <= 0 || ARect.Width() <= 0 || ARect.Height() <= 0
        || !RectVisible(DC, &ARect)) {
        return;
    }
    DrawTo(DC, ARect, AState, AImageIndex);
}

void TqxSkinBorder::Draw(HDC DC, const TRect &ARect) const
{
    if (FColor == clNone) {
        return;
    }
    // Bounding the thickness first keeps the additions below from overflowing. It uses the longer
    // side, so the min and max in each case still cut the band to the rectangle. A bottom border
    // of 3 in a rectangle from 0 to 50 covers 47 to 50.
    const Integer thin = std::clamp(FThin, 0, std::max(ARect.Width(), ARect.Height()));
    TRect band = ARect;
    switch (FSide) {
    case bsLeftSide:
        band.Right = std::min(ARect.Right, ARect.Left + thin);
        break;
    case bsTopSide:
        band.Bottom = std::min(ARect.Bottom, ARect.Top + thin);
        break;
    case bsRightSide:
        band.Left = std::max(ARect.Left, ARect.Right - thin);
        break;
    default:
        band.Top = std::max(ARect.Top, ARect.Bottom - thin);
        break;
    }
    FillRectByColor(DC, band, FColor);
}

void TqxSkinBorders::Draw(HDC DC, const TRect &ARect) const
{
    // Bands that cross in a corner are painted in list order, so the later one ends up on top.
    for (const auto &border : FBorders) {
        border->Draw(DC, ARect);
    }
}

void TqxSkinEmptyElement::Draw(HDC DC, const TRect &ARect, TqxSkinElementState, Integer)
{
    if (ARect.Width() <= 0 || ARect.Height() <= 0) {
        return;
    }
    FillRectByColor(DC, ARect, clWhite);
    HBRUSH frame = CreateSolidBrush(COLORREF(ColorToRGB(clRed)));
    FrameRect(DC, &ARect, frame);
    DeleteObject(frame);
}

// Draw uses this answer to decide whether the background can show through the picture.
bool TqxSkinElement::IsAlphaUsed() const
{
    if (!FImage->Empty()) {
        return FImage->Texture()->GetIsAlphaUsed();
    }
    return FAlpha < 255 || FColor == clNone;
}

// The order of painting matters, as each layer covers the one before: background, picture,
// borders, glyph.
void TqxSkinElement::Draw(HDC DC,
                          const TRect &ARect,
                          TqxSkinElementState AState,
                          Integer AImageIndex)
{
    if (ARect.Width() <= 0 || ARect.Height() <= 0 || !RectVisible(DC, &ARect)) {
        return;
    }
    // The background is filled just where it can be seen: with no picture, around one drawn at its
    // own size, or through one with alpha. An opaque picture spread over the rectangle makes it
    // needless.
    if (IsColorAssigned()
        && (FImage->Empty() || FImage->Stretch() == smNoResize || IsAlphaUsed())) {
        if (FAlpha == 255) {
            FillRectByColor(DC, ARect, FColor);
        } else {
            // A GDI solid brush has no alpha, so a translucent colour needs a GDI+ brush.
            TqxGPGraphics graphics(DC);
            GpSolidFill *brush = nullptr;
            if (graphics.Handle() != nullptr
                && GdipCreateSolidFill(ColorToGpColor(FColor, FAlpha), &brush) == Ok) {
                GdipFillRectangleI(
                    graphics.Handle(), brush, ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
                GdipDeleteBrush(brush);
            }
        }
    }
    FImage->DrawTo(DC, ARect, AState, AImageIndex);
    FBorders->Draw(DC, ARect);
    // Offsets from skin data may be anything; the content rectangle is computed wide.
    const Int64 contentLeft = Int64(ARect.Left) + FContentOffset.Left;
    const Int64 contentTop = Int64(ARect.Top) + FContentOffset.Top;
    const Int64 contentRight = Int64(ARect.Right) - FContentOffset.Right;
    const Int64 contentBottom = Int64(ARect.Bottom) - FContentOffset.Bottom;
    // The glyph is left out when its rectangle is empty or leaves ARect, which also makes the
    // casts to Integer below lossless. In a width of 20, offsets 4 and 4 give 4 to 16, while 12
    // and 12 give 12 to 8 and no glyph; a negative offset drops it as well.
    if (contentLeft < contentRight && contentTop < contentBottom && contentLeft >= ARect.Left
        && contentTop >= ARect.Top && contentRight <= ARect.Right
        && contentBottom <= ARect.Bottom) {
        FGlyph->DrawTo(DC,
                       TRect{Integer(contentLeft),
                             Integer(contentTop),
                             Integer(contentRight),
                             Integer(contentBottom)},
                       AState,
                       AImageIndex);
    }
}
