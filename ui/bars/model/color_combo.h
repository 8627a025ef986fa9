#pragma once

// The colour combo: a string combo listing sixteen standard colours, optionally after an
// automatic colour, each with a swatch. Color and ItemIndex stay in step: choosing an entry
// writes Color, and setting Color chooses its entry (none for a colour outside the list,
// which then shows as the custom text with its swatch). A click without a click handler opens
// the shared colour dialog.

#include "ui/bars/model/combo_items.h"

#include <array>

class TqxBarColorCombo : public TqxBarCustomCombo
{
    FW_CLASS(TqxBarColorCombo, TqxBarCustomCombo)

public:
    static constexpr Integer StandardColorCount = 16;
    /// The standard colours in list order.
    static const std::array<TColor, StandardColorCount> StandardColors;
    /// The width of an entry's swatch strip.
    static constexpr Integer SwatchWidth = 30;

    explicit TqxBarColorCombo(TComponent *AOwner);

    TColor AutoColor() const { return FAutoColor; }
    void SetAutoColor(TColor Value);
    QString AutoColorText() const { return FAutoColorText; }
    void SetAutoColorText(const QString &Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    QString CustomColorText() const { return FCustomColorText; }
    void SetCustomColorText(const QString &Value);
    bool ShowAutoColor() const { return FShowAutoColor; }
    void SetShowAutoColor(bool Value);
    bool ShowCustomColorButton() const { return FShowCustomColorButton; }
    void SetShowCustomColorButton(bool Value);
    /// The default list length: every entry.
    Integer DefaultDropDownCount() const { return StandardColorCount + (FShowAutoColor ? 1 : 0); }
    bool IsDropDownCountStored() const;

    /// The colour the next dialog starts with, for one click only (the control's button).
    void SetDialogStartColor(TColor Value);
    bool HasDialogStartColor() const { return FHasDialogStartColor; }

    void FillColorNames();
    TColor GetColorByIndex(Integer Index) const;
    /// The entry of a colour: the automatic entry for exactly AutoColor, else the first
    /// standard colour of the same RGB value; -1 when none.
    Integer IndexOfColor(TColor Value) const;
    /// The colour of the entry the editing control shows now.
    TColor GetShownColor() const;

    void Change() override;
    void
    DrawItem(TqxBarPainter *APainter, Integer AIndex, TRect ARect, TOwnerDrawState AState) override;
    void MeasureItem(Integer AIndex, Integer &AHeight) override;
    void MeasureItemWidth(Integer AIndex, Integer &AWidth) override;

protected:
    void ExecuteClickHandler() override;

private:
    /// Chooses the entry of Color without writing Color back from it.
    void SelectColorEntry();

    TColor FAutoColor;
    QString FAutoColorText;
    TColor FColor = 0;
    QString FCustomColorText;
    TColor FDialogStartColor = 0;
    bool FHasDialogStartColor = false;
    bool FSettingColor = false;
    bool FShowAutoColor = false;
    bool FShowCustomColorButton = false;
};
