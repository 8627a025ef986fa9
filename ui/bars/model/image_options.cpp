/*
 * Holds five image lists and the options that decide how bar glyphs are drawn, and reports changes
 * through events. Each list has a change link of its own, while one free notificator serves all
 * five and ends in ImageListFreed when a list is destroyed. Option setters raise OnChange, except
 * that switching large icons, or the large list they take their size from, raises
 * OnLargeIconsChanged. The setters do not recompute the glyph size themselves, so UpdateGlyphSize
 * has to run afterwards for it to follow.
 */
#include "ui/bars/model/image_options.h"

#include "ui/common/graphics/drawing.h"

TqxBarImageOptions::TqxBarImageOptions(TqxBarManager *ABarManager)
    : TqxBarPersistent(ABarManager)
    , FImagesLink(new TChangeLink)
    , FLargeImagesLink(new TChangeLink)
    , FHotImagesLink(new TChangeLink)
    , FDisabledImagesLink(new TChangeLink)
    , FDisabledLargeImagesLink(new TChangeLink)
    , FFreeNotificator(new TqcFreeNotificator(nullptr))
{
    FFreeNotificator->OnFreeNotification
        = TMethod<void(TComponent *)>(this, &TqxBarImageOptions::ImageListFreed);
    UpdateGlyphSize();
}

TqxBarImageOptions::~TqxBarImageOptions()
{
    // The lists must not call back into a half-destroyed object.
    for (TCustomImageList *list :
         {FImages, FLargeImages, FHotImages, FDisabledImages, FDisabledLargeImages}) {
        if (list != nullptr) {
            list->RemoveFreeNotification(FFreeNotificator.get());
        }
    }
}

void TqxBarImageOptions::Assign(TPersistent *Source)
{
    // A null source or one of another class is left to the inherited Assign.
    auto *source = dynamic_cast<TqxBarImageOptions *>(Source);
    if (source == nullptr) {
        TqxBarPersistent::Assign(Source);
        return;
    }
    // The setters are used so that this object hooks its own links and notificator to the lists,
    // which are shared with the source, not copied.
    SetDisabledImages(source->FDisabledImages);
    SetDisabledLargeImages(source->FDisabledLargeImages);
    SetHotImages(source->FHotImages);
    SetImageListBkColor(source->FImageListBkColor);
    SetImages(source->FImages);
    SetLargeImages(source->FLargeImages);
    SetLargeIcons(source->FLargeIcons);
    SetMakeDisabledImagesFaded(source->FMakeDisabledImagesFaded);
    SmoothGlyphs = source->SmoothGlyphs;
    StretchGlyphs = source->StretchGlyphs;
    SetUseLargeImagesForLargeIcons(source->FUseLargeImagesForLargeIcons);
    SetUseLeftBottomPixelAsTransparent(source->FUseLeftBottomPixelAsTransparent);
}

void TqxBarImageOptions::SetImages(TCustomImageList *Value)
{
    AssignImageList(Value, FImages, FImagesLink.get(), FFreeNotificator.get());
}

void TqxBarImageOptions::SetLargeImages(TCustomImageList *Value)
{
    // Without this check, setting the same list again would raise OnLargeIconsChanged for nothing.
    if (Value == FLargeImages) {
        return;
    }
    AssignImageList(Value, FLargeImages, FLargeImagesLink.get(), FFreeNotificator.get());
    // The large list decides the glyph size only when both options are on.
    if (FLargeIcons && FUseLargeImagesForLargeIcons) {
        LargeIconsChanged();
    }
}

void TqxBarImageOptions::SetHotImages(TCustomImageList *Value)
{
    AssignImageList(Value, FHotImages, FHotImagesLink.get(), FFreeNotificator.get());
}

void TqxBarImageOptions::SetDisabledImages(TCustomImageList *Value)
{
    AssignImageList(Value, FDisabledImages, FDisabledImagesLink.get(), FFreeNotificator.get());
}

void TqxBarImageOptions::SetDisabledLargeImages(TCustomImageList *Value)
{
    AssignImageList(
        Value, FDisabledLargeImages, FDisabledLargeImagesLink.get(), FFreeNotificator.get());
}

void TqxBarImageOptions::SetLargeIcons(bool Value)
{
    if (FLargeIcons != Value) {
        FLargeIcons = Value;
        LargeIconsChanged();
    }
}

void TqxBarImageOptions::SetUseLargeImagesForLargeIcons(bool Value)
{
    if (FUseLargeImagesForLargeIcons != Value) {
        FUseLargeImagesForLargeIcons = Value;
        Changed();
    }
}

void TqxBarImageOptions::SetMakeDisabledImagesFaded(bool Value)
{
    if (FMakeDisabledImagesFaded != Value) {
        FMakeDisabledImagesFaded = Value;
        Changed();
    }
}

void TqxBarImageOptions::SetUseLeftBottomPixelAsTransparent(bool Value)
{
    if (FUseLeftBottomPixelAsTransparent != Value) {
        FUseLeftBottomPixelAsTransparent = Value;
        Changed();
    }
}

void TqxBarImageOptions::SetImageListBkColor(TColor Value)
{
    if (FImageListBkColor != Value) {
        FImageListBkColor = Value;
        Changed();
    }
}

void TqxBarImageOptions::UpdateGlyphSize()
{
    // Small icons are 16 and large ones 32, unless large glyphs come from the large list: one 48
    // wide gives 48. The list is read without a null check, so UsesLargeImagesForGlyphs must hold
    // only while one is set.
    if (!FLargeIcons) {
        FGlyphSize = 16;
    } else if (UsesLargeImagesForGlyphs()) {
        FGlyphSize = FLargeImages->Width();
    } else {
        FGlyphSize = 32;
    }
}

bool TqxBarImageOptions::AnyImageListLoading() const
{
    for (TCustomImageList *list :
         {FImages, FLargeImages, FHotImages, FDisabledImages, FDisabledLargeImages}) {
        if (list != nullptr && list->IsLoading()) {
            return true;
        }
    }
    return false;
}

void TqxBarImageOptions::ImageListFreed(TComponent *AComponent)
{
    // The list is in the middle of its destruction: forget it without calling it again.
    const auto forget = [AComponent](TCustomImageList *&AField, TChangeLink *ALink) {
        // The same list may sit in several fields, so each is compared: a list used as both
        // FImages and FHotImages is cleared from both, and each link's handler runs.
        if (AField != nullptr && static_cast<TComponent *>(AField) == AComponent) {
            AField = nullptr;
            // The field is already null here, so a handler that reads it does not meet the dying
            // list.
            if (ALink->OnChange.Assigned()) {
                ALink->OnChange(ALink);
            }
        }
    };
    forget(FDisabledLargeImages, FDisabledLargeImagesLink.get());
    forget(FDisabledImages, FDisabledImagesLink.get());
    forget(FHotImages, FHotImagesLink.get());
    forget(FImages, FImagesLink.get());
    // Worked out before the call below, which sets FLargeImages to null and would make the test
    // false.
    const bool largeGlyphsFromList = FLargeIcons && FUseLargeImagesForLargeIcons
                                     && FLargeImages != nullptr
                                     && static_cast<TComponent *>(FLargeImages) == AComponent;
    forget(FLargeImages, FLargeImagesLink.get());
    // The large glyphs took their size from the list that went.
    if (largeGlyphsFromList) {
        // Comes last, when all five fields have let go of the list.
        LargeIconsChanged();
    }
}

void TqxBarImageOptions::Changed()
{
    if (OnChange.Assigned()) {
        OnChange(this);
    }
}

void TqxBarImageOptions::LargeIconsChanged()
{
    if (OnLargeIconsChanged.Assigned()) {
        OnLargeIconsChanged(this);
    }
}
