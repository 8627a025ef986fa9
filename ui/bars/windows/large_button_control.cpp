// The large button: a large picture with its caption beside or below it, a hot picture of its
// own, gray while idle, and optionally a fixed size.

#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/button_controls.h"

// Outside menus the picture is always part of the view and the caption joins it only when the item
// shows it; a control without an item gets the picture alone.
Byte TqxBarLargeButtonControl::GetDefaultViewStructure()
{
    if (GetPaintType() == ptMenu) {
        return TqxBarButtonControl::GetDefaultViewStructure();
    }
    TqxBarItem *item = GetItem();
    return item != nullptr && item->ShowCaption() ? Byte(qxContentIcon | qxContentText)
                                                  : qxContentIcon;
}

// Outside menus this is 2, the value for which GetImageInfo looks up the large picture.
Byte TqxBarLargeButtonControl::GetDefaultViewSize() const
{
    return GetPaintType() == ptMenu ? TqxBarButtonControl::GetDefaultViewSize() : 2;
}

TqxBarItemViewLevels TqxBarLargeButtonControl::GetPossibleViewLevels() const
{
    return TqxBarButtonControl::GetPossibleViewLevels()
           + TqxBarItemViewLevels{ivlLargeIconWithText};
}

// Gray is for the idle, enabled state only: selecting the button brings the colours back, and a
// disabled button reports false here.
bool TqxBarLargeButtonControl::IsGrayScaled() const
{
    TqxBarLargeButton *button = GetLargeButtonItem();
    return button != nullptr && button->AutoGrayScale() && !GetDrawSelected() && GetEnabled();
}

TBitmap *TqxBarLargeButtonControl::GetHotGlyph() const
{
    return GetLargeButtonItem() != nullptr ? GetLargeButtonItem()->HotGlyph() : nullptr;
}

// A width of 0 means not fixed. Each direction is decided separately: width 80 with height 0 gives
// 80 along the bar and the measured size across it.
Integer TqxBarLargeButtonControl::GetSizeAlong()
{
    TqxBarLargeButton *button = GetLargeButtonItem();
    return button != nullptr && button->GetWidth() != 0 ? button->GetWidth()
                                                        : TqxBarButtonControl::GetSizeAlong();
}

Integer TqxBarLargeButtonControl::GetSizeAcross()
{
    TqxBarLargeButton *button = GetLargeButtonItem();
    return button != nullptr && button->Height() != 0 ? button->Height()
                                                      : TqxBarButtonControl::GetSizeAcross();
}

// Null when there is no item or it is of another class, so callers test the result before use.
TqxBarLargeButton *TqxBarLargeButtonControl::GetLargeButtonItem() const
{
    return dynamic_cast<TqxBarLargeButton *>(GetItem());
}

// Both directions must be set; with one left at 0 the size can still follow the picture.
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

// A button that currently shows another image size is not affected by a new large picture.
void TqxBarLargeButtonControl::LargeGlyphChanged()
{
    if (GetImageSizeKind() != 2) {
        return;
    }
    if (HasFixedSize() || IsInMenu()) {
        // Its size does not follow the picture.
        Repaint();
    } else if (BarControl() != nullptr) {
        // The button may grow or shrink with the new picture, which concerns its neighbours too,
        // so the whole bar is repainted.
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
    // The outputs are cleared first, so they hold no leftovers from the caller on any path below.
    AIndex = -1;
    AImages = nullptr;
    AGlyph = nullptr;
    TqxBarLargeButton *button = GetLargeButtonItem();
    TqxBarManager *manager = GetBarManager();
    if (button == nullptr || manager == nullptr) {
        return false;
    }
    // A non-empty glyph wins over the image list. The index must lie inside the list: with 5
    // images, 4 is accepted and 5 is not. When nothing is found the outputs stay untouched, which
    // lets the other source be tried next.
    const auto fromHot = [&] {
        TCustomImageList *hot = GetHotImages();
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
        TCustomImageList *large = GetLargeImages();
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
    // AHot only sets the order of the two sources. A hot request for a button that has just a
    // large glyph returns that glyph, and a normal request falls back to the hot picture likewise.
    if (AHot ? (fromHot() || fromLarge()) : (fromLarge() || fromHot())) {
        return true;
    }
    // A failed lookup may still hand out a list, with AIndex at -1, so callers must go by the
    // result and not by AImages.
    AImages = GetLargeImages() != nullptr ? GetLargeImages() : GetHotImages();
    return false;
}

// The painter's large arrow applies on toolbars only; other bar kinds, or a missing painter, keep
// the plain button's width.
Integer TqxBarLargeButtonControl::GetArrowWidth() const
{
    if (BarControl() != nullptr && BarControl()->GetBarControlKind() == bckToolbar
        && Painter() != nullptr) {
        return Painter()->GetLargeButtonArrowWidth(GetBarManager());
    }
    return TqxBarButtonControl::GetArrowWidth();
}
