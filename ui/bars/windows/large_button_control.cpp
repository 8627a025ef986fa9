// The large button: a large picture with its caption beside or below it, a hot picture of its
// own, gray while idle, and optionally a fixed size.

#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/button_items.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/button_controls.h"

Byte TqxBarLargeButtonControl::GetDefaultViewStructure()
{
    if (GetPaintType() == ptMenu) {
        return TqxBarButtonControl::GetDefaultViewStructure();
    }
    TqxBarItem *item = GetItem();
    return item != nullptr && item->ShowCaption() ? Byte(qxContentIcon | qxContentText)
                                                  : qxContentIcon;
}

Byte TqxBarLargeButtonControl::GetDefaultViewSize() const
{
    return GetPaintType() == ptMenu ? TqxBarButtonControl::GetDefaultViewSize() : 2;
}

bool TqxBarLargeButtonControl::IsGrayScaled() const
{
    TqxBarLargeButton *button = GetLargeButtonItem();
    return button != nullptr && button->AutoGrayScale() && !GetDrawSelected() && GetEnabled();
}

TBitmap *TqxBarLargeButtonControl::GetHotGlyph() const
{
    return GetLargeButtonItem() != nullptr ? GetLargeButtonItem()->HotGlyph() : nullptr;
}

TSize TqxBarLargeButtonControl::LargeGlyphSize() const
{
    TqxBarManager *manager = GetBarManager();
    if (GetItem() == nullptr) {
        return TSize{20, 20};
    }
    TBitmap *largeGlyph = GetLargeGlyph();
    if (largeGlyph != nullptr && !largeGlyph->Empty()) {
        return TSize{largeGlyph->Width(), largeGlyph->Height()};
    }
    TCustomImageList *large = manager != nullptr ? manager->GetLargeImages() : nullptr;
    if (large != nullptr && GetLargeImageIndex() >= 0 && GetLargeImageIndex() < large->Count()) {
        return TSize{large->Width(), large->Height()};
    }
    TBitmap *glyph = GetGlyph();
    if (glyph != nullptr && !glyph->Empty()) {
        return TSize{glyph->Width(), glyph->Height()};
    }
    TCustomImageList *images = GetImages();
    if (images != nullptr && GetImageIndex() >= 0 && GetImageIndex() < images->Count()) {
        return TSize{images->Width(), images->Height()};
    }
    return TSize{20, 20};
}

TSize TqxBarLargeButtonControl::LargeSize()
{
    const TSize glyph = LargeGlyphSize();
    TCanvas *canvas = GetCanvas();
    const bool text = (GetViewStructure() & qxContentText) != 0 && canvas != nullptr;
    if (!text) {
        return TSize{glyph.cx + 10, glyph.cy + 6};
    }
    const QString caption = GetCaption().remove(u'&');
    const Integer captionWidth = canvas->TextWidth(caption);
    const Integer textHeight
        = canvas->TextHeight(caption.isEmpty() ? QStringLiteral("Wg") : caption);
    const TqxBarGlyphLayout layout = GetItem() != nullptr ? GetItem()->GlyphLayout() : glTop;
    if (layout == glTop || layout == glBottom) {
        // The caption runs under (or over) the glyph.
        return TSize{std::max(glyph.cx, captionWidth + 6) + 10, glyph.cy + textHeight + 7};
    }
    return TSize{glyph.cx + captionWidth + 16, std::max(glyph.cy, textHeight) + 6};
}

Integer TqxBarLargeButtonControl::CalcWidth()
{
    if (GetPaintType() == ptMenu || GetImageSizeKind() != 2) {
        return TqxBarButtonControl::CalcWidth();
    }
    const bool rotated = IsRotated();
    TqxBarLargeButton *button = GetLargeButtonItem();
    const Integer fixedAlong = button != nullptr ? button->GetWidth() : 0;
    const Integer fixedAcross = button != nullptr ? button->Height() : 0;
    const TSize size = LargeSize();
    Integer width = rotated ? (fixedAcross > 0 ? fixedAcross : size.cy)
                            : (fixedAlong > 0 ? fixedAlong : size.cx);
    if (IsDropDown() && !rotated) {
        width += GetArrowWidth();
    }
    return width + LoweredExtra();
}

Integer TqxBarLargeButtonControl::CalcHeight()
{
    TqxBarLargeButton *button = GetLargeButtonItem();
    if (GetPaintType() == ptMenu || GetImageSizeKind() != 2) {
        return TqxBarButtonControl::CalcHeight();
    }
    const bool rotated = IsRotated();
    const Integer fixedAlong = button != nullptr ? button->GetWidth() : 0;
    const Integer fixedAcross = button != nullptr ? button->Height() : 0;
    const TSize size = LargeSize();
    return (rotated ? (fixedAlong > 0 ? fixedAlong : size.cx)
                    : (fixedAcross > 0 ? fixedAcross : size.cy))
           + LoweredExtra();
}

TqxBarLargeButton *TqxBarLargeButtonControl::GetLargeButtonItem() const
{
    return dynamic_cast<TqxBarLargeButton *>(GetItem());
}

bool TqxBarLargeButtonControl::HasFixedSize() const
{
    TqxBarLargeButton *button = GetLargeButtonItem();
    return button != nullptr && button->GetWidth() != 0 && button->Height() != 0;
}

bool TqxBarLargeButtonControl::IsRotated() const
{
    // Without its caption the button stays upright on a turned bar: only a picture shows.
    return GetPaintType() == ptVert && GetItem() != nullptr && GetItem()->ShowCaption();
}

void TqxBarLargeButtonControl::LargeGlyphChanged()
{
    if (GetImageSizeKind() != 2) {
        return;
    }
    if (HasFixedSize() || IsInMenu()) {
        // Its size does not follow the picture.
        Repaint();
    } else if (BarControl() != nullptr) {
        BarControl()->RepaintBar();
    }
}

bool TqxBarLargeButtonControl::GetImageInfo(Integer ASizeKind,
                                            bool AHot,
                                            Integer &AIndex,
                                            TCustomImageList *&AImages,
                                            TBitmap *&AGlyph) const
{
    if (ASizeKind != 2) {
        return TqxBarButtonControl::GetImageInfo(ASizeKind, AHot, AIndex, AImages, AGlyph);
    }
    AIndex = -1;
    AImages = nullptr;
    AGlyph = nullptr;
    TqxBarLargeButton *button = GetLargeButtonItem();
    TqxBarManager *manager = GetBarManager();
    if (button == nullptr || manager == nullptr) {
        return false;
    }
    const auto fromHot = [&] {
        TCustomImageList *hot = manager->GetHotImages();
        if (GetHotGlyph() != nullptr && !GetHotGlyph()->Empty()) {
            AGlyph = GetHotGlyph();
        } else if (hot != nullptr && button->HotImageIndex() >= 0
                   && button->HotImageIndex() < hot->Count()) {
            AImages = hot;
            AIndex = button->HotImageIndex();
        }
        return AGlyph != nullptr || AImages != nullptr;
    };
    const auto fromLarge = [&] {
        TCustomImageList *large = manager->GetLargeImages();
        TBitmap *glyph = GetLargeGlyph();
        if (glyph != nullptr && !glyph->Empty()) {
            AGlyph = glyph;
        } else if (large != nullptr && GetLargeImageIndex() >= 0
                   && GetLargeImageIndex() < large->Count()) {
            AImages = large;
            AIndex = GetLargeImageIndex();
        }
        return AGlyph != nullptr || AImages != nullptr;
    };
    if (AHot ? (fromHot() || fromLarge()) : (fromLarge() || fromHot())) {
        return true;
    }
    AImages = manager->GetLargeImages() != nullptr ? manager->GetLargeImages()
                                                   : manager->GetHotImages();
    return false;
}

Integer TqxBarLargeButtonControl::GetArrowWidth() const
{
    if (BarControl() != nullptr && BarControl()->GetBarControlKind() == bckToolbar
        && Painter() != nullptr) {
        return Painter()->GetLargeButtonArrowWidth(GetBarManager());
    }
    return TqxBarButtonControl::GetArrowWidth();
}
