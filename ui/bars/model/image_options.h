/*
 * Holds five image lists with one owned change link each, the options that steer drawing, and a
 * stored glyph size. Options that need a reaction are private and written through setters, while
 * three plain flags are public fields. Listeners get two events, so a switch of the large-icon
 * mode can be told apart from a change of how glyphs are drawn. Changes inside a list come by
 * another path, through its change link.
 */
#pragma once

// The image lists a manager's items take their glyphs from, the rules for drawing them, and the
// glyph size that follows from them.

#include "platform/fw/graphics/image_list.h"
#include "platform/win/colors.h"
#include "ui/bars/model/bar_lists.h"
#include "ui/common/core/object_links.h"

class TqxBarImageOptions : public TqxBarPersistent
{
    FW_CLASS(TqxBarImageOptions, TqxBarPersistent)

public:
    explicit TqxBarImageOptions(TqxBarManager *ABarManager);
    ~TqxBarImageOptions() override;

    void Assign(TPersistent *Source) override;

    TCustomImageList *Images() const { return FImages; }
    TCustomImageList *LargeImages() const { return FLargeImages; }
    TCustomImageList *HotImages() const { return FHotImages; }
    TCustomImageList *DisabledImages() const { return FDisabledImages; }
    TCustomImageList *DisabledLargeImages() const { return FDisabledLargeImages; }
    void SetImages(TCustomImageList *Value);
    void SetLargeImages(TCustomImageList *Value);
    void SetHotImages(TCustomImageList *Value);
    void SetDisabledImages(TCustomImageList *Value);
    void SetDisabledLargeImages(TCustomImageList *Value);

    bool LargeIcons() const { return FLargeIcons; }
    void SetLargeIcons(bool Value);
    bool UseLargeImagesForLargeIcons() const { return FUseLargeImagesForLargeIcons; }
    void SetUseLargeImagesForLargeIcons(bool Value);
    bool MakeDisabledImagesFaded() const { return FMakeDisabledImagesFaded; }
    void SetMakeDisabledImagesFaded(bool Value);
    bool UseLeftBottomPixelAsTransparent() const { return FUseLeftBottomPixelAsTransparent; }
    void SetUseLeftBottomPixelAsTransparent(bool Value);
    TColor ImageListBkColor() const { return FImageListBkColor; }
    void SetImageListBkColor(TColor Value);

    // These three flags are written directly, so changing one raises no event by itself, and code
    // that does so must see to any redraw.
    bool CacheGlyphs = true;
    bool SmoothGlyphs = false;
    bool StretchGlyphs = true;

    // FLargeIcons is not consulted here: the answer is true in small-icon mode too, once the
    // option is on and a large list is set.
    bool UsesLargeImagesForGlyphs() const
    {
        return FUseLargeImagesForLargeIcons && FLargeImages != nullptr;
    }
    // Gives the stored size without measuring any list, so it is as fresh as the last
    // recomputation.
    Integer GlyphSize() const { return FGlyphSize; }
    void UpdateGlyphSize();
    bool AnyImageListLoading() const;

    /// The change links of the five lists (the manager sets their handlers).
    TChangeLink *ImagesChangeLink() const { return FImagesLink.get(); }
    TChangeLink *LargeImagesChangeLink() const { return FLargeImagesLink.get(); }
    TChangeLink *HotImagesChangeLink() const { return FHotImagesLink.get(); }
    TChangeLink *DisabledImagesChangeLink() const { return FDisabledImagesLink.get(); }
    TChangeLink *DisabledLargeImagesChangeLink() const { return FDisabledLargeImagesLink.get(); }

    /// Fired when a drawing option changes, and when the large-icon mode changes.
    TNotifyEvent OnChange;
    TNotifyEvent OnLargeIconsChanged;

private:
    void ImageListFreed(TComponent *AComponent);
    void Changed();
    void LargeIconsChanged();

    // Plain pointers that may be null; unlike the links below, they do not free what they point to
    // when the members are destroyed.
    TCustomImageList *FImages = nullptr;
    TCustomImageList *FLargeImages = nullptr;
    TCustomImageList *FHotImages = nullptr;
    TCustomImageList *FDisabledImages = nullptr;
    TCustomImageList *FDisabledLargeImages = nullptr;
    // The accessors above hand out raw pointers to these links, which end with this object.
    TOwnedPtr<TChangeLink> FImagesLink;
    TOwnedPtr<TChangeLink> FLargeImagesLink;
    TOwnedPtr<TChangeLink> FHotImagesLink;
    TOwnedPtr<TChangeLink> FDisabledImagesLink;
    TOwnedPtr<TChangeLink> FDisabledLargeImagesLink;
    TOwnedPtr<TqcFreeNotificator> FFreeNotificator;
    Integer FGlyphSize = 16;
    TColor FImageListBkColor = clFuchsia;
    bool FLargeIcons = false;
    bool FMakeDisabledImagesFaded = false;
    bool FUseLargeImagesForLargeIcons = false;
    bool FUseLeftBottomPixelAsTransparent = true;
};
