#pragma once

// The item controls of static labels and progress bars: sized from their caption, image, border
// and indents, and drawn through the painter's static and progress operations.

#include "ui/bars/base/extended_draw_params.h"
#include "ui/bars/base/item_kind_controls.h"
#include "ui/bars/windows/item_controls.h"

class TqxBarStatic;
class TqxBarProgressItem;

class TqxBarStaticControl : public TqxBarCustomStaticControl
{
    FW_CLASS(TqxBarStaticControl, TqxBarCustomStaticControl)

public:
    explicit TqxBarStaticControl(TqxBarItemLink *ALink)
        : TqxBarCustomStaticControl(ALink)
    {}

    TqxBarStatic *StaticItem() const;
    /// Border widths of the item's border style in this window.
    TRect GetBorderSize() const;
    Integer GetSizeAcross() override;
    Integer GetSizeAlong() override;
    Integer CalcWidth() override;
    Integer CalcHeight() override;
    void ControlChanged() override;
    bool IsClickable() const override;
    /// A static item in a coloured style fills its background with that colour.
    bool TakesStyleBrush() const override { return true; }
    bool ClosesMenusOnClick() const override { return IsClickable(); }
    /// A merged-in control of another manager does not light up while the bars are customized.
    bool CanHotTrack() const override { return !IsForeignInCustomizing(); }

protected:
    /// The content inside the border.
    virtual void DrawInterior(TCanvas *ACanvas, const TRect &ARect);
    /// Whether an item without icon and text still keeps room for them.
    virtual bool ReservesContentSpace() const { return false; }
    virtual TAlignment GetAlignment() const;
    virtual void FillStaticParams();
    void DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind) override;
    Integer CalcContentAcross(Integer ALength) const;
    Integer CalcContentAlong(Integer ALength) const;
    Integer GetCaptionWidth() const;
    bool ShowsText() const;
    bool ShowsIcon() const;
    bool IsRotatedWindow() const;
    TqxBarStaticLikeControlDrawParams &StaticParams() { return *FParams; }
    virtual TqxBarStaticLikeControlDrawParams *MakeParams() const;

private:
    TqxBarStaticLikeControlDrawParams &EnsureParams();
    std::unique_ptr<TqxBarStaticLikeControlDrawParams> FParams;
};

class TqxBarProgressControl
    : public TqxBarStaticControl
    , public IqxBarProgressItemControl
{
    FW_CLASS(TqxBarProgressControl, TqxBarStaticControl)

public:
    explicit TqxBarProgressControl(TqxBarItemLink *ALink)
        : TqxBarStaticControl(ALink)
    {}

    TqxBarProgressItem *ProgressItem() const;
    Integer GetBarLength();
    Integer GetBarThickness();
    /// Where the bar sits in the bar window: at the trailing end of the item rectangle.
    TRect GetBarRect();
    Integer GetFilledLength(const TRect &ABarRect) const;
    virtual TColor GetBarColor() const;
    /// The bar alone, without the caption, is one more way to show the item.
    TqxBarItemViewLevels GetPossibleViewLevels() const override;
    Integer GetSizeAcross() override;
    Integer GetSizeAlong() override;
    /// Repaints the whole bar.
    void InvalidateBar() override;
    /// Repaints only the strip between the drawn and the new filled length where the look allows.
    void UpdatePosition() override;
    Integer PrevFilledLength = 0;

protected:
    void DrawInterior(TCanvas *ACanvas, const TRect &ARect) override;
    bool ReservesContentSpace() const override { return true; }
    TAlignment GetAlignment() const override { return taLeftJustify; }
    void FillStaticParams() override;
    TqxBarStaticLikeControlDrawParams *MakeParams() const override;

private:
    void InvalidateBarRect(const TRect &ARect);
};
