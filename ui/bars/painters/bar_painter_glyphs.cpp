// Glyph drawing: where an item's image goes in its button or menu column, what is behind it, and
// the check sign that stands in for a missing image of a checked menu item.

#include "platform/fw/graphics/image_list.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/system_tables.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/image_options.h"
#include "ui/bars/painters/item_glyph.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/canvas.h"

#include <cmath>

namespace {

/// The image an item shows at a size kind: a bitmap, or an image list and index.
struct TGlyphSource
{
    TBitmap *Bitmap = nullptr;
    TCustomImageList *Images = nullptr;
    // With these defaults a fresh value means no image. GetImageInfo returns such a value on
    // failure, so half-filled results from the control never get out.
    Integer Index = -1;

    // A bitmap is enough by itself, while a list also needs an index that is not negative. The
    // upper end of the index is not checked here.
    bool Exists() const { return Bitmap != nullptr || (Images != nullptr && Index >= 0); }
};

// The draw parameters win over the control's own state when they exist, so the image follows the
// state the item is being painted with.
bool IsControlEnabled(TqxBarItemControl *AControl)
{
    if (AControl->DrawParams() != nullptr) {
        return AControl->DrawParams()->IsEnabled;
    }
    return AControl->GetEnabled();
}

/// A disabled item shows the image of the manager's disabled list when it has one, as it is.
void TakeDisabledList(TGlyphSource &ASource, TCustomImageList *ADisabled, bool AEnabled)
{
    // The disabled list may be shorter than the normal one. Index 12 with a disabled list of 10
    // images keeps the normal list, and IsImageDrawnAsIs then answers false, so the image is drawn
    // with the disabled effect instead.
    if (!AEnabled && ADisabled != nullptr && ASource.Index >= 0
        && ASource.Index < ADisabled->Count()) {
        ASource.Images = ADisabled;
    }
}

// Asks the control for its image, then swaps in the matching disabled list for a disabled item. A
// null control, a missing manager or a refusal by the control all give an empty source.
TGlyphSource GetImageInfo(TqxBarItemControl *AControl, Integer ASizeKind, bool AHot = false)
{
    TGlyphSource source;
    TqxBarManager *manager = AControl != nullptr ? AControl->GetBarManager() : nullptr;
    if (AControl == nullptr || manager == nullptr
        || !AControl->GetImageInfo(ASizeKind, AHot, source.Index, source.Images, source.Bitmap)) {
        return TGlyphSource{};
    }
    const bool enabled = IsControlEnabled(AControl);
    // The list is recognised by comparing pointers: the manager's large list pairs with the large
    // disabled list, the control's small list with the small one. An image from another list keeps
    // its source.
    if (source.Images != nullptr && source.Images == manager->GetLargeImages()) {
        TakeDisabledList(source, manager->ImageOptions()->DisabledLargeImages(), enabled);
    } else if (source.Images != nullptr && source.Images == AControl->GetSmallImages()) {
        TakeDisabledList(source, manager->ImageOptions()->DisabledImages(), enabled);
    }
    return source;
}

/// The manager's glyph size: the square an item without an image keeps for its check sign.
TSize ManagerGlyphSize(TqxBarItemControl *AControl)
{
    TqxBarManager *manager = AControl != nullptr ? AControl->GetBarManager() : nullptr;
    const Integer size = manager != nullptr ? manager->GetGlyphSize() : 16;
    return TSize{size, size};
}

/// Whether the image needs no disabled effect: the item is enabled, or the image is one of the
/// manager's disabled lists.
bool IsImageDrawnAsIs(TqxBarItemControl *AControl, TBitmap *ABitmap, TCustomImageList *AImages)
{
    TqxBarManager *manager = AControl != nullptr ? AControl->GetBarManager() : nullptr;
    // Without a manager there are no disabled lists to compare with, so the image counts as ready
    // to draw even when the item is disabled.
    if (manager == nullptr || IsControlEnabled(AControl)) {
        return true;
    }
    const TqxBarImageOptions *options = manager->ImageOptions();
    // A bitmap never comes from a list, so a disabled item with its own bitmap always gets the
    // effect.
    return ABitmap == nullptr && AImages != nullptr
           && (AImages == options->DisabledImages() || AImages == options->DisabledLargeImages());
}

bool IsNonRecent(TqxBarItemControl *AControl)
{
    // An item without draw parameters counts as recent.
    return AControl != nullptr && AControl->DrawParams() != nullptr
           && AControl->DrawParams()->IsNonRecent;
}

/// Where the control's image goes in ARect and which image it is; AState.NoImage becomes set
/// when the control has none at the size kind.
TGlyphSource CalcGlyphRect(const TqxBarPainter &APainter,
                           TqxBarItemControl *AControl,
                           const TRect &ARect,
                           Integer APaintKind,
                           Byte AContentParts,
                           Integer AImageSizeKind,
                           TqxGlyphState &AState,
                           TRect &AImageRect)
{
    // The image's own size: the small-image placement doubles it for large icons, so it must
    // not be the manager's glyph size, which large icons have doubled already.
    const TSize size = AControl != nullptr ? AControl->GetGlyphSize(AImageSizeKind, AState.Selected)
                                           : TSize{16, 16};
    // A hot item may have a picture of its own for the hot look.
    const TGlyphSource source = GetImageInfo(AControl, AImageSizeKind, AState.Selected);
    // The flag is only ever set here, never cleared. A caller that passes it in already set keeps
    // it, and DrawGlyphImage then leaves the image out.
    if (!source.Exists()) {
        AState.NoImage = true;
    }
    // Only size kind 2 outside paint kind 1 follows the item's glyph layout. The other cases use
    // the small placement, which also applies the down and pressed shifts.
    if (AImageSizeKind == 2 && APaintKind != 1) {
        const TqxBarGlyphLayout layout = AControl != nullptr && AControl->GetItem() != nullptr
                                             ? AControl->GetItem()->GlyphLayout()
                                             : glTop;
        AImageRect
            = APainter.CalcLargeGlyphRect(AControl, size, ARect, APaintKind, AContentParts, layout);
    } else {
        AImageRect = APainter.CalcSmallGlyphRect(AControl, size, ARect, APaintKind, AState);
    }
    return source;
}

/// The background behind the image: left alone under a theme, and behind an image unless the
/// look repaints it.
void FillGlyphBackground(const TqxBarPainter &APainter,
                         TqxBarItemControl *AControl,
                         HDC DC,
                         HBRUSH ABrush,
                         const TRect &ARect,
                         const TqxGlyphState &AState)
{
    // When an image is present and the look does not repaint, filling here would be double work:
    // DrawGlyphImage hands the brush to DrawItemGlyph, which lays it under the image.
    if (APainter.UsesThemeBackground()
        || (!AState.NoImage && !APainter.RepaintsGlyphBackground(AControl))) {
        return;
    }
    APainter.FillItemBackground(
        AControl, DC, APainter.FillsGlyphBackgroundWithBrush(AControl, AState), ABrush, ARect);
}

} // namespace

// Looks for the normal image only, so a picture that exists just for the hot look does not count.
bool HasControlImage(TqxBarItemControl *AControl, Integer ASizeKind)
{
    return GetImageInfo(AControl, ASizeKind).Exists();
}

void TqxBarPainter::DrawGlyphFrame(
    TqxBarItemControl *, HDC, HBRUSH, bool, const TRect &, Integer, const TqxGlyphState &) const
{}

void TqxBarPainter::DrawCheckSign(TqxBarItemControl *, HDC, Integer, Integer, Integer) const {}

void TqxBarPainter::DrawGlyphAreaCheck(
    TqxBarItemControl *AControl, HDC DC, const TRect &ARect, Integer APaintKind, bool ADown) const
{
    // The sign appears only for a pressed-down item of paint kind 1; other items without an image
    // keep an empty area.
    if (APaintKind != 1 || !ADown) {
        return;
    }
    // The sign is centred as a box of 9 by 7, doubled to 18 by 14 from font size 16 on. In an area
    // of 0,0,24,24 that puts it at 7,8 for kind 1 and at 3,5 for kind 2.
    Integer kind = 1;
    if (AControl != nullptr && AControl->BarControl() != nullptr
        && AControl->BarControl()->Font()->Size() >= 16) {
        kind = 2;
    }
    DrawCheckSign(AControl,
                  DC,
                  (ARect.Left + ARect.Right - 9 * kind) / 2,
                  (ARect.Top + ARect.Bottom - 7 * kind) / 2,
                  kind);
}

bool TqxBarPainter::AreDisabledImagesFaded(TCustomqxBarControl *ABarWindow) const
{
    TqxBarManager *manager = ABarWindow != nullptr ? ABarWindow->GetBarManager() : nullptr;
    return manager != nullptr && manager->ImageOptions()->MakeDisabledImagesFaded();
}

// Centres the image, then moves it along one axis towards an edge if the item also shows text. In
// 0,0,60,50 a 32 by 32 image is centred at 14,9; glTop with text makes that 14,2. An image larger
// than the area sticks out on both sides, as nothing limits it.
TRect TqxBarPainter::CalcLargeGlyphRect(TqxBarItemControl *AControl,
                                        TSize ASize,
                                        const TRect &ARect,
                                        Integer APaintKind,
                                        Byte AContentParts,
                                        TqxBarGlyphLayout AGlyphLayout) const
{
    Q_UNUSED(AControl)
    Integer left = ARect.Left + (ARect.Width() - ASize.cx) / 2;
    Integer top = ARect.Top + (ARect.Height() - ASize.cy) / 2;
    if ((AContentParts & qxContentText) != 0 && APaintKind != 1) {
        // For paint kind 2 the layout turns a quarter clockwise: left becomes the top edge, top
        // the right edge, right the bottom edge and bottom the left edge. In the 60 by 50 example
        // glTop then gives 26,9, because 60 - 32 - 2 is 26.
        const bool vertical = APaintKind == 2;
        switch (AGlyphLayout) {
        case glLeft:
            (vertical ? top : left) = vertical ? ARect.Top + 4 : ARect.Left + 4;
            break;
        case glRight:
            if (vertical) {
                top = ARect.Bottom - ASize.cy - 4;
            } else {
                left = ARect.Right - ASize.cx - 4;
            }
            break;
        case glTop:
            if (vertical) {
                left = ARect.Right - ASize.cx - 2;
            } else {
                top = ARect.Top + 2;
            }
            break;
        case glBottom:
            if (vertical) {
                left = ARect.Left + 2;
            } else {
                top = ARect.Bottom - ASize.cy - 2;
            }
            break;
        }
    }
    return TRect{left, top, left + ASize.cx, top + ASize.cy};
}

// Either fills with the given brush or lets the window paint its own background in the rectangle.
// On the second path ABrush matters only if there is no control or no window.
void TqxBarPainter::FillItemBackground(
    TqxBarItemControl *AControl, HDC DC, bool AUseBrush, HBRUSH ABrush, const TRect &ARect) const
{
    if (AUseBrush) {
        // A null brush means that nothing is painted, and there is no fallback to the window
        // background.
        if (ABrush != nullptr) {
            FillRect(DC, &ARect, ABrush);
        }
        return;
    }
    TCustomqxBarControl *window = AControl != nullptr ? AControl->BarControl() : nullptr;
    if (AControl == nullptr) {
        DrawWindowBackground(window, DC, ARect, ABrush);
        return;
    }
    // A menu paints the band for hidden links under a non-recent entry.
    AControl->SaveNonRecent();
    // The guard undoes SaveNonRecent on every way out, so the mark lasts just for the background
    // call below and cannot leak into later painting.
    const TFinallyScope reset([AControl] { AControl->ResetNonRecent(); });
    DrawWindowBackground(
        window, DC, ARect, window != nullptr ? WindowBackgroundBrush(window) : ABrush);
}

// Paints a border one pixel wide, either with the brush or with the item's background.
void TqxBarPainter::FrameItemRect(
    TqxBarItemControl *AControl, HDC DC, bool AUseBrush, HBRUSH ABrush, const TRect &ARect) const
{
    if (AUseBrush) {
        FrameRect(DC, &ARect, ABrush);
        return;
    }
    HRGN region = nullptr;
    bool existed = false;
    // The caller's clip region has to be saved before the inside is cut out and put back
    // afterwards, or later drawing inside the item would be clipped away.
    StoreDCClipRegion(DC, region, existed);
    // Leaves only the outer ring open to painting. For 0,0,20,10 the part 1,1,19,9 is excluded, so
    // a full background fill changes just the border and keeps the pattern aligned with the rest.
    ExcludeClipRect(DC, ARect.Left + 1, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1);
    FillItemBackground(AControl, DC, false, ABrush, ARect);
    RestoreDCClipRegion(DC, region, existed);
}

void TqxBarPainter::FillDisabledShadow(TqxBarItemControl *AControl,
                                       HDC DC,
                                       const TRect &ARect) const
{
    // The brush belongs to the system, so it is not deleted here.
    Q_UNUSED(AControl)
    FillRect(DC, &ARect, GetSysColorBrush(COLOR_BTNSHADOW));
}

void TqxBarPainter::FillPlaceFormBackground(TCustomqxBarControl *ABarWindow,
                                            TCanvas *ACanvas,
                                            HBRUSH ABrush,
                                            const TRect &ARect) const
{
    DrawWindowBackground(ABarWindow, ACanvas->Handle(), ARect, ABrush);
}

// Places the image first and then paints it, since the painting needs both the rectangle and the
// NoImage flag that the placement sets. AImageRect and AState carry those results back to the
// caller.
void TqxBarPainter::DrawGlyph(TqxBarItemControl *AControl,
                              HDC DC,
                              const TRect &AContentRect,
                              const TRect &ABackgroundRect,
                              TRect &AImageRect,
                              Integer APaintKind,
                              Byte AContentParts,
                              Integer AImageSizeKind,
                              TqxGlyphState &AState) const
{
    const TGlyphSource source = CalcGlyphRect(*this,
                                              AControl,
                                              AContentRect,
                                              APaintKind,
                                              AContentParts,
                                              AImageSizeKind,
                                              AState,
                                              AImageRect);
    if (AControl != nullptr) {
        // The bounds are stored even when the item has no image; they then describe the place that
        // an image would take.
        AControl->ViewInfo()->ImageBounds = AImageRect;
    }
    // An empty background rectangle means that the content rectangle serves for both.
    const TRect area = ABackgroundRect.IsEmpty() ? AContentRect : ABackgroundRect;
    DrawGlyphImage(AControl,
                   DC,
                   area,
                   AImageRect,
                   APaintKind,
                   source.Bitmap,
                   source.Images,
                   source.Index,
                   AState);
}

// Works out the area to centre in, then the drawn size, then the shifts. The size may grow for
// stretched glyphs or large icons, but the area does not, so a large image can reach outside it.
TRect TqxBarPainter::CalcSmallGlyphRect(TqxBarItemControl *AControl,
                                        TSize ASize,
                                        const TRect &ARect,
                                        Integer APaintKind,
                                        const TqxGlyphState &AState) const
{
    const TqxBarItemControlDrawParams *params
        = AControl != nullptr ? AControl->DrawParams() : nullptr;
    TqxBarManager *manager = AControl != nullptr ? AControl->GetBarManager() : nullptr;
    Integer areaWidth = ARect.Width();
    Integer areaHeight = ARect.Height();
    // The image is centred in the button part at the start of the item, not in the whole item,
    // unless UseWholeRect is set. With ARect 0,0,80,22, a button width of 23 and a 16 by 16 image,
    // the left edge is (23 - 16) / 2 = 3 rather than 32.
    if (!AState.UseWholeRect && params != nullptr) {
        if (APaintKind == 0) {
            areaWidth = params->ButtonSize.cx;
        } else if (APaintKind == 2) {
            areaHeight = params->ButtonSize.cy;
        }
    }
    TSize size = ASize;
    if (manager != nullptr) {
        TqxBarImageOptions *options = manager->ImageOptions();
        if (APaintKind == 1) {
            // AControl needs no check here, because a manager was found through it.
            const double ratio
                = AControl->BarControl() != nullptr ? AControl->BarControl()->Ratio() : 1.0;
            // Glyphs are only ever enlarged by the ratio; 1.0 or less keeps the original size.
            if (options->StretchGlyphs && ratio > 1.0) {
                const TSize stretched{Integer(std::lround(size.cx * ratio)),
                                      Integer(std::lround(size.cy * ratio))};
                // An image that grew centres on whole pixels only when the space around it is
                // even on both axes.
                if ((stretched.cx > size.cx || stretched.cy > size.cy)
                    && (areaWidth - stretched.cx) % 2 != 0
                    && (areaHeight - stretched.cy) % 2 != 0) {
                    // At ratio 1.25 a 16 by 16 image becomes 20 by 20. In an area of 25 by 25 that
                    // leaves 5 pixels on both axes, so the image shrinks to 19 by 19 and gets
                    // exactly 3 on each side.
                    size = TSize{stretched.cx - 1, stretched.cy - 1};
                } else {
                    size = stretched;
                }
            }
        } else if (options->LargeIcons() && SupportsLargeIcons()) {
            TBitmap *large = AControl->GetLargeGlyph();
            // A large glyph that exists but is empty counts as missing.
            const bool hasLargeGlyph = large != nullptr && !large->Empty();
            // Large icons end in one of three sizes: that of the manager's large list, the
            // unchanged ASize for an item with its own large glyph, or ASize doubled. Both of the
            // first two need UseLargeImagesForLargeIcons; without it a 16 by 16 image becomes 32
            // by 32.
            if (options->UseLargeImagesForLargeIcons() && manager->GetLargeImages() != nullptr) {
                size = TSize{manager->GetLargeImages()->Width(),
                             manager->GetLargeImages()->Height()};
            } else if (!(options->UseLargeImagesForLargeIcons() && hasLargeGlyph)) {
                size = TSize{size.cx * 2, size.cy * 2};
            }
        }
    }
    TRect image;
    image.Left = ARect.Left + (areaWidth - size.cx) / 2;
    image.Top = ARect.Top + (areaHeight - size.cy) / 2;
    image.Right = image.Left + size.cx;
    image.Bottom = image.Top + size.cy;
    // The two shifts add up for an item that is both down and pressed. The pressed shift is told
    // about the down state, so a look can take the first shift into account.
    if (AState.Down) {
        const Integer shift = GetDownGlyphShift(AControl);
        image = RectOffsetXY(image, shift, shift);
    }
    if (AState.Pressed) {
        const Integer shift = GetPressedGlyphShift(AControl, AState.Down);
        image = RectOffsetXY(image, shift, shift);
    }
    return image;
}

// Paints one glyph area in layers: background, then image or check sign, with the frame before or
// after them depending on the theme. The order matters because each layer may cover the one
// before.
void TqxBarPainter::DrawGlyphImage(TqxBarItemControl *AControl,
                                   HDC DC,
                                   const TRect &ABackgroundRect,
                                   const TRect &AImageRect,
                                   Integer APaintKind,
                                   TBitmap *ABitmap,
                                   TCustomImageList *AImageList,
                                   Integer AImageIndex,
                                   const TqxGlyphState &AState) const
{
    HBRUSH brush = GetGlyphBackgroundBrush(AControl, APaintKind, AState);
    TSize image{AImageRect.Width(), AImageRect.Height()};
    // Without an image the rectangle from the placement says nothing about what is drawn, so the
    // manager's square decides whether a margin fits.
    if (AState.NoImage) {
        image = ManagerGlyphSize(AControl);
    }
    // A margin needs one spare pixel on each side in both directions. A 16 by 16 image has one in
    // an area of 18 by 18 but not in 18 by 17.
    const bool hasMargin
        = ABackgroundRect.Width() >= image.cx + 2 && ABackgroundRect.Height() >= image.cy + 2;
    // Under a theme the frame goes under the image, else over it.
    const auto drawFrame = [&] {
        DrawGlyphFrame(AControl, DC, brush, hasMargin, ABackgroundRect, APaintKind, AState);
    };
    if (UsesThemeBackground()) {
        drawFrame();
    }
    TRect back = ABackgroundRect;
    // Keeps the outer ring free for the frame, so that neither the background nor the image
    // touches it.
    if (hasMargin) {
        back = TRect{back.Left + 1, back.Top + 1, back.Right - 1, back.Bottom - 1};
    }
    FillGlyphBackground(*this, AControl, DC, brush, back, AState);
    if (AState.NoImage) {
        DrawGlyphAreaCheck(AControl, DC, back, APaintKind, AState.Down);
    } else {
        TqxBarManager *manager = AControl != nullptr ? AControl->GetBarManager() : nullptr;
        // Without a manager the options stay null, and the image is drawn with no list background
        // colour, no smoothing and no transparent corner pixel.
        const TqxBarImageOptions *options = manager != nullptr ? manager->ImageOptions() : nullptr;
        // The glyph brush lies under the image, unless the look repainted the area already (then
        // the image is composed over what is there).
        DrawItemGlyph(
            AControl,
            DC,
            RepaintsGlyphBackground(AControl) ? nullptr : brush,
            back,
            AImageRect,
            ABitmap,
            AImageList,
            AImageIndex,
            options != nullptr ? options->ImageListBkColor() : clNone,
            {.DrawnAsIs = IsImageDrawnAsIs(AControl, ABitmap, AImageList),
             .GrayScaled = AState.GrayScaled,
             .HotRaised = DrawsHotGlyphRaised(),
             .Selected = AState.Selected,
             .Down = AState.Down,
             .Pressed = AState.Pressed,
             .Shadow = DrawsGlyphShadow(),
             .Faded = AControl != nullptr && AreDisabledImagesFaded(AControl->BarControl()),
             .Smooth = options != nullptr && options->SmoothGlyphs,
             .LeftBottomTransparent
             = options != nullptr && options->UseLeftBottomPixelAsTransparent()});
    }
    if (!UsesThemeBackground()) {
        drawFrame();
    }
}

// This brush reaches the frame, the background fill and DrawItemGlyph, so a change here alters all
// three. A null control gets the brush for no window.
HBRUSH TqxBarPainter::GetGlyphBackgroundBrush(TqxBarItemControl *AControl,
                                              Integer,
                                              const TqxGlyphState &) const
{
    return AControl != nullptr ? AControl->GetBackgroundBrush() : WindowBackgroundBrush(nullptr);
}

Integer TqxBarPainter::GetDownGlyphShift(TqxBarItemControl *) const
{
    // Zero keeps the image where CalcSmallGlyphRect centred it; another value moves it right and
    // down by the same amount.
    return 0;
}

Integer TqxBarPainter::GetPressedGlyphShift(TqxBarItemControl *, bool) const
{
    return 0;
}

// False sends FillItemBackground to the window's background instead of the glyph brush.
bool TqxBarPainter::FillsGlyphBackgroundWithBrush(TqxBarItemControl *AControl,
                                                  const TqxGlyphState &AState) const
{
    // While pressed, the control's own background brush is not asked about. An item that is
    // pressed but not selected, not down, recent and with an image gets the window background.
    if (AState.Pressed) {
        return IsNonRecent(AControl) || AState.Selected || AState.NoImage || AState.Down;
    }
    return IsNonRecent(AControl) || (AControl != nullptr && AControl->HasBackgroundBrush());
}

// FillGlyphBackground and DrawGlyphImage both ask this and must get the same answer. On true the
// image is drawn with a null brush over what is already there; on false the brush travels with the
// image. A non-recent item counts as true only under a theme.
bool TqxBarPainter::RepaintsGlyphBackground(TqxBarItemControl *AControl) const
{
    // Over a background of the window's own the glyph area must be filled again, or the
    // picture behind would show through a glyph drawn on the plain fill.
    return UsesThemeBackground()
           || (AControl != nullptr && !IsNonRecent(AControl) && AControl->BarControl() != nullptr
               && AControl->BarControl()->HasOwnBackground());
}

void TqxBarPainter::DrawControlGlyph(TqxBarItemControl *AControl,
                                     HDC DC,
                                     const TRect &AContentRect,
                                     const TRect &ABackgroundRect,
                                     Integer APaintKind,
                                     const TqxGlyphState &AState) const
{
    // The control and its draw parameters must both exist, as neither is checked before use.
    const TqxBarItemControlDrawParams *params = AControl->DrawParams();
    TRect image;
    // DrawGlyph may set NoImage, so it works on a copy and the caller's state stays as it was. The
    // image rectangle is dropped too, but it remains available as ImageBounds in the control's
    // view info.
    TqxGlyphState state = AState;
    // A glyph drawn through here is never grey-scaled, whatever the caller asked for.
    state.GrayScaled = false;
    DrawGlyph(AControl,
              DC,
              AContentRect,
              ABackgroundRect,
              image,
              APaintKind,
              params->ContentParts,
              AControl->GetImageSizeKind(),
              state);
}
