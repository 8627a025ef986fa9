#pragma once

// Two companions of an item control: its layout record (the bounds the window gave it, the view
// levels it may take and its width per level, measured once per level) and the cache of its
// glyph as last drawn.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/item_link.h"
#include "ui/common/core/component_collections.h"
#include "ui/common/graphics/bitmaps.h"

#include <array>
#include <memory>

class TqxBarItemControl;

/// A layout record that lays out more than one column of its own; a layout asks for it through
/// IqxBarItemLayoutInfo::IsMultiColumn. No control here keeps one.
class IqxBarItemMultiColumnInfo
{
public:
    virtual ~IqxBarItemMultiColumnInfo() = default;
    /// The columns are folded into one.
    virtual bool IsCollapsed() const = 0;
};

/// How a bar window's layout reads and writes the record of one item control. The bar windows
/// here set and read the bounds and set the view level; the other values serve layouts that
/// choose a level per control, and are only kept.
class IqxBarItemLayoutInfo
{
public:
    virtual ~IqxBarItemLayoutInfo() = default;

    virtual void Calculate() = 0;
    virtual TqxBarItemAlign GetAlign() const = 0;
    virtual TqxBarItemViewLevels GetAllowedViewLevels() const = 0;
    virtual TRect GetBounds() const = 0;
    virtual Integer GetLayoutValue() const = 0;
    virtual bool GetLinkDistributed() const = 0;
    virtual TqxBarItemPosition GetLinkPosition() const = 0;
    virtual TqxBarButtonGroupPosition GetButtonGroup() const = 0;
    virtual Byte GetButtonGroupPosition() const = 0;
    virtual Integer GetSecondLayoutValue() const = 0;
    virtual TqxBarItemViewLevel GetViewLevel() const = 0;
    virtual Byte GetViewLevelForButtonGroup() const = 0;
    virtual Integer GetWidth(Integer ALevel) = 0;
    virtual bool GetLinkBeginGroup() const = 0;
    virtual bool IsLinkListed() const = 0;
    virtual bool IsMultiColumn(bool ACheckCollapsed, IqxBarItemMultiColumnInfo *&AInfo) = 0;
    virtual void SetBounds(const TRect &Value) = 0;
    virtual void SetLayoutValue(Integer Value) = 0;
    virtual void SetLinkFlag(bool Value) = 0;
    virtual void SetButtonGroupPosition(Byte Value) = 0;
    virtual void SetSecondLayoutValue(Integer Value) = 0;
    virtual void SetViewLevel(TqxBarItemViewLevel Value) = 0;
};

class TqxBarItemControlViewInfo
    : public TqcInterfacedPersistent
    , public IqxBarItemLayoutInfo
{
    FW_CLASS(TqxBarItemControlViewInfo, TqcInterfacedPersistent)

public:
    /// Takes the control's view levels; raises EqxException when the control allows none.
    explicit TqxBarItemControlViewInfo(TqxBarItemControl *AControl);
    /// Leaves its bar window's layout record, unless the window is going too.
    ~TqxBarItemControlViewInfo() override;

    TqxBarItemControl *Control() const { return FControl; }
    void Calculate() override {}
    virtual void ResetCachedWidths();

    /// Where the painter last put the control's image (hit tests and hints read it).
    TRect ImageBounds;
    /// The most compact level the control can take at all (255 when none).
    Byte MostCompactPossibleLevel() const { return FMostCompactPossibleLevel; }

    // IqxBarItemLayoutInfo.
    /// The item's alignment as the window allows it.
    TqxBarItemAlign GetAlign() const override;
    TqxBarItemViewLevels GetAllowedViewLevels() const override { return FAllowedViewLevels; }
    TRect GetBounds() const override { return FBounds; }
    Integer GetLayoutValue() const override { return FLayoutValue; }
    bool GetLinkDistributed() const override;
    TqxBarItemPosition GetLinkPosition() const override;
    /// The link's place in a button group, when the control can be in one.
    TqxBarButtonGroupPosition GetButtonGroup() const override;
    Byte GetButtonGroupPosition() const override { return FButtonGroupPosition; }
    Integer GetSecondLayoutValue() const override { return FSecondLayoutValue; }
    TqxBarItemViewLevel GetViewLevel() const override { return FViewLevel; }
    Byte GetViewLevelForButtonGroup() const override { return FViewLevelForButtonGroup; }
    /// The control's width at an allowed level, measured on first use; EqxException for a level
    /// that is not allowed.
    Integer GetWidth(Integer ALevel) override;
    bool GetLinkBeginGroup() const override;
    /// The link waits in its list for the layout to apply its Distributed.
    bool IsLinkListed() const override;
    /// Whether this record keeps columns of its own (with ACheckCollapsed: not folded ones).
    bool IsMultiColumn(bool ACheckCollapsed, IqxBarItemMultiColumnInfo *&AInfo) override;
    void SetBounds(const TRect &Value) override { FBounds = Value; }
    void SetLayoutValue(Integer Value) override { FLayoutValue = Value; }
    /// Applies the link's Distributed as the layout decided it.
    void SetLinkFlag(bool Value) override;
    void SetButtonGroupPosition(Byte Value) override { FButtonGroupPosition = Value; }
    void SetSecondLayoutValue(Integer Value) override { FSecondLayoutValue = Value; }
    /// Sets the level without touching the width cache.
    void SetViewLevel(TqxBarItemViewLevel Value) override { FViewLevel = Value; }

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

    /// Draws the glyph (when not empty) or the list's image into the cache at its origin. The
    /// background colour (a list image's ground) and, with ALeftBottomTransparent, a glyph's
    /// transparent colour are left out of the picture, as a draw without the cache leaves them.
    void CacheImage(const TRect &ARect,
                    TBitmap *AGlyph,
                    TCustomImageList *AImages,
                    Integer AImageIndex,
                    Byte AState,
                    Integer ADrawMode,
                    bool ASmooth,
                    TColor ABkColor = clNone,
                    bool ALeftBottomTransparent = false);
    bool IsCacheValid(Byte AState,
                      TBitmap *AGlyph,
                      TCustomImageList *AImages,
                      TColor ABkColor = clNone,
                      bool ALeftBottomTransparent = false) const;
    void Invalidate() { FValid = false; }
    bool Valid() const { return FValid; }
    TqcAlphaBitmap *Image() const { return FImage.get(); }

private:
    bool FValid = false;
    std::unique_ptr<TqcAlphaBitmap> FImage;
    Byte FState = 0;
    TCustomImageList *FImages = nullptr;
    TBitmap *FGlyph = nullptr;
    TColor FBkColor = clNone;
    bool FLeftBottomTransparent = false;
};
