#pragma once

// Two companions of an item control: its layout record (the bounds the window gave it, the view
// levels it may take and its width per level, measured once per level) and the cache of its
// glyph as last drawn.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "ui/bars/links/item_link.h"
#include "ui/common/core/component_collections.h"
#include "ui/common/graphics/bitmaps.h"

#include <array>
#include <memory>

class TqxBarItemControl;

class TqxBarItemControlViewInfo : public TqcInterfacedPersistent
{
    FW_CLASS(TqxBarItemControlViewInfo, TqcInterfacedPersistent)

public:
    /// Takes the control's view levels; raises EqxException when the control allows none.
    explicit TqxBarItemControlViewInfo(TqxBarItemControl *AControl);

    TqxBarItemControl *Control() const { return FControl; }
    virtual void Calculate() {}
    virtual void ResetCachedWidths();

    TqxBarItemViewLevels AllowedViewLevels() const { return FAllowedViewLevels; }
    TRect Bounds() const { return FBounds; }
    void SetBounds(const TRect &Value) { FBounds = Value; }
    /// Where the painter last put the control's image (hit tests and hints read it).
    TRect ImageBounds;
    void SetLayoutValue(Integer Value) { FLayoutValue = Value; }
    void SetSecondLayoutValue(Integer Value) { FSecondLayoutValue = Value; }
    Byte ButtonGroupPosition() const { return FButtonGroupPosition; }
    void SetButtonGroupPosition(Byte Value) { FButtonGroupPosition = Value; }
    /// The most compact level the control can take at all (255 when none).
    Byte MostCompactPossibleLevel() const { return FMostCompactPossibleLevel; }
    TqxBarItemViewLevel ViewLevel() const { return FViewLevel; }
    /// Sets the level without touching the width cache.
    void SetViewLevel(TqxBarItemViewLevel Value) { FViewLevel = Value; }
    Byte ViewLevelForButtonGroup() const { return FViewLevelForButtonGroup; }
    TqxBarButtonGroupPosition GetButtonGroup() const;
    /// The control's width at an allowed level, measured on first use; EqxException for a level
    /// that is not allowed.
    Integer GetWidth(Integer ALevel);

private:
    struct TWidth
    {
        bool Valid = false;
        Integer Value = 0;
    };

    TqxBarItemControl *FControl;
    TqxBarItemViewLevels FAllowedViewLevels;
    TRect FBounds;
    Integer FLayoutValue = 0;
    Byte FMostCompactPossibleLevel = 255;
    Byte FButtonGroupPosition = 0;
    Integer FSecondLayoutValue = 0;
    TqxBarItemViewLevel FViewLevel = ivlDefault;
    Byte FViewLevelForButtonGroup = 0;
    std::array<TWidth, 4> FWidths;
};

using TqxBarItemControlViewInfoClass = TClassOf<TqxBarItemControlViewInfo>;

/// The glyph of a control as last drawn, keyed by the draw state, the glyph and the image list.
class TqxCachedImageOptions : public TObject
{
    FW_CLASS(TqxCachedImageOptions, TObject)

public:
    TqxCachedImageOptions();
    ~TqxCachedImageOptions() override;

    /// Draws the glyph (when not empty) or the list's image into the cache at its origin.
    void CacheImage(const TRect &ARect,
                    TBitmap *AGlyph,
                    TCustomImageList *AImages,
                    Integer AImageIndex,
                    Byte AState,
                    Integer ADrawMode,
                    bool ASmooth);
    bool IsCacheValid(Byte AState, TBitmap *AGlyph, TCustomImageList *AImages) const;
    void Invalidate() { FValid = false; }
    bool Valid() const { return FValid; }
    TqcAlphaBitmap *Image() const { return FImage.get(); }

private:
    bool FValid = false;
    std::unique_ptr<TqcAlphaBitmap> FImage;
    Byte FState = 0;
    TCustomImageList *FImages = nullptr;
    TBitmap *FGlyph = nullptr;
};
