// Which picture an item control shows: the link's glyph or an image of the manager's lists, the
// large or disabled lists where the control asks for them.

#include "platform/fw/graphics/image_list.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/image_options.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"

// Answers, for one item control, which picture it shows and whether there is one at all.
// GetImageInfo combines the other methods into a list, an index and a glyph, with a glyph taking
// precedence over a list image. UsesLargeImages decides whether the large set is considered, and
// the large methods fall back to the ordinary ones where it has nothing to offer. Nothing is
// stored, so each answer follows the current link, item and manager.
TBitmap *TqxBarItemControl::GetGlyph() const
{
    return FLink != nullptr ? FLink->GetDisplayGlyph() : nullptr;
}

Integer TqxBarItemControl::GetImageIndex() const
{
    return GetItem() != nullptr ? GetItem()->ImageIndex() : -1;
}

TCustomImageList *TqxBarItemControl::GetSmallImages() const
{
    TqxBarManager *manager = GetBarManager();
    if (manager == nullptr) {
        return nullptr;
    }
    TCustomImageList *disabled = manager->ImageOptions()->DisabledImages();
    // A disabled control without a disabled list keeps the ordinary one, so its picture does not
    // vanish.
    return !GetEnabled() && disabled != nullptr ? disabled : manager->GetImages();
}

TBitmap *TqxBarItemControl::GetLargeGlyph() const
{
    return GetItem() != nullptr ? GetItem()->LargeGlyph() : nullptr;
}

Integer TqxBarItemControl::GetLargeImageIndex() const
{
    return GetItem() != nullptr ? GetItem()->LargeImageIndex() : -1;
}

TCustomImageList *TqxBarItemControl::GetLargeImages() const
{
    TqxBarManager *manager = GetBarManager();
    if (manager == nullptr) {
        return nullptr;
    }
    TCustomImageList *disabled = manager->ImageOptions()->DisabledLargeImages();
    return !GetEnabled() && disabled != nullptr ? disabled : manager->GetLargeImages();
}

TCustomImageList *TqxBarItemControl::GetHotImages() const
{
    TqxBarManager *manager = GetBarManager();
    return manager != nullptr ? manager->GetHotImages() : nullptr;
}

bool TqxBarItemControl::UsesLargeImages(Integer ASizeKind) const
{
    if (ASizeKind == 2) {
        return true;
    }
    TqxBarManager *manager = GetBarManager();
    // Menu entries get large images only through size kind 2 above; the large icons mode and its
    // option count outside menus.
    return GetPaintType() != ptMenu && IsLargeIconsMode() && manager != nullptr
           && manager->ImageOptions()->UseLargeImagesForLargeIcons();
}

bool TqxBarItemControl::HasLargeGlyph(Integer ASizeKind) const
{
    TBitmap *glyph = GetLargeGlyph();
    return glyph != nullptr && !glyph->Empty() && UsesLargeImages(ASizeKind);
}

bool TqxBarItemControl::HasLargeImage(Integer ASizeKind) const
{
    TCustomImageList *large = GetLargeImages();
    const Integer index = GetImageIndexFor(ASizeKind);
    // The index may be the ordinary one: with LargeImageIndex -1 and ImageIndex 3, a large list of
    // 10 images shows its image 3, while one of 3 images fails here and GetImagesFor returns the
    // small list.
    return UsesLargeImages(ASizeKind) && large != nullptr && index >= 0 && index < large->Count();
}

TCustomImageList *TqxBarItemControl::GetImagesFor(Integer ASizeKind) const
{
    return HasLargeImage(ASizeKind) ? GetLargeImages() : GetSmallImages();
}

Integer TqxBarItemControl::GetImageIndexFor(Integer ASizeKind) const
{
    if (UsesLargeImages(ASizeKind) && GetLargeImages() != nullptr && GetLargeImageIndex() != -1) {
        return GetLargeImageIndex();
    }
    return GetImageIndex();
}

bool TqxBarItemControl::GetImageInfo(Integer ASizeKind,
                                     bool AHot,
                                     Integer &AIndex,
                                     TCustomImageList *&AImages,
                                     TBitmap *&AGlyph) const
{
    Q_UNUSED(AHot)
    AImages = GetImagesFor(ASizeKind);
    AIndex = GetImageIndexFor(ASizeKind);
    if (HasLargeGlyph(ASizeKind)) {
        AGlyph = GetLargeGlyph();
    } else if (HasLargeImage(ASizeKind)) {
        // A usable large list image beats the link's ordinary glyph, which would be too small
        // here.
        AGlyph = nullptr;
    } else {
        AGlyph = GetGlyph();
    }
    // An empty bitmap counts as no glyph, which lets the list image decide the result.
    if (AGlyph != nullptr && AGlyph->Empty()) {
        AGlyph = nullptr;
    }
    if (AGlyph != nullptr) {
        return true;
    }
    return AImages != nullptr && AIndex >= 0 && AIndex < AImages->Count();
}
