#pragma once

// Read-only items: a static label with an optional border, and a progress bar that shows a
// position within a range after its caption.

#include "platform/fw/stdctrls/std_types.h"
#include "ui/bars/base/extended_draw_params.h"
#include "ui/bars/model/bar_item.h"

#include <array>

class TqxBarStatic : public TqxBarItem
{
    FW_CLASS(TqxBarStatic, TqxBarItem)

public:
    explicit TqxBarStatic(TComponent *AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool AllowClick() const { return FAllowClick; }
    void SetAllowClick(bool Value) { FAllowClick = Value; }
    TqxBarStaticBorderStyle BorderStyle() const { return FBorderStyle; }
    virtual void SetBorderStyle(TqxBarStaticBorderStyle Value);
    /// Sizes by index: 1 LeftIndent, 2 RightIndent, 3 Width, 4 Height; negatives store 0.
    Integer GetSizeValue(Integer Index) const;
    void SetSizeValue(Integer Index, Integer Value);
    Integer LeftIndent() const { return GetSizeValue(1); }
    void SetLeftIndent(Integer Value) { SetSizeValue(1, Value); }
    Integer RightIndent() const { return GetSizeValue(2); }
    void SetRightIndent(Integer Value) { SetSizeValue(2, Value); }
    Integer GetWidth() const override { return GetSizeValue(3); }
    void SetWidth(Integer Value) override { SetSizeValue(3, Value); }
    Integer Height() const { return GetSizeValue(4); }
    void SetHeight(Integer Value) { SetSizeValue(4, Value); }

    bool CanBeClicked() const override { return FAllowClick; }
    /// Neither the keyboard nor the mouse selects a static's links.
    bool CanSelectLink(TqxBarItemLink *ALink) const override;

private:
    std::array<Integer, 4> FSizes{};
    TAlignment FAlignment = taCenter;
    TqxBarStaticBorderStyle FBorderStyle = sbsNone;
    bool FAllowClick = false;
};

class TqxBarProgressItem : public TqxBarStatic
{
    FW_CLASS(TqxBarProgressItem, TqxBarStatic)

public:
    explicit TqxBarProgressItem(TComponent *AOwner);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    Integer Max() const { return FMax; }
    void SetMax(Integer Value);
    Integer Min() const { return FMin; }
    void SetMin(Integer Value);
    /// Moving one bound past the other moves the other along; the position follows.
    void SetRange(Integer NewMin, Integer NewMax);
    Integer Position() const { return FPosition; }
    /// Clamped to Min .. Max.
    void SetPosition(Integer Value);
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool Value);
    Integer Step() const { return FStep; }
    void SetStep(Integer Value) { FStep = Value; }

    void Loaded() override;

private:
    void InvalidateBars();
    void UpdatePositions();

    TColor FColor = clDefault;
    Integer FMax = 100;
    Integer FMin = 0;
    Integer FPosition = 0;
    Integer FStep = 10;
    bool FSmooth = false;
};
