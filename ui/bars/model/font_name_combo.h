#pragma once

// The font-name combo: a sorted string combo of the installed font families, each marked as
// an outline font or not. Typed text becomes the listed family that shares the longest start
// with it; a click without a click handler opens the shared font dialog.

#include "ui/bars/model/combo_items.h"

class TBitmap;

class TqxBarFontNameCombo : public TqxBarCustomCombo
{
    FW_CLASS(TqxBarFontNameCombo, TqxBarCustomCombo)

public:
    explicit TqxBarFontNameCombo(TComponent *AOwner);

    /// Lists the families of the screen, sorted, each once with the mark of its first report.
    void FillFontNames();
    /// Whether the entry is an outline font.
    bool IsTrueTypeFont(Integer AIndex) const;
    /// The mark drawn before an entry (outline font or not); owned by the library.
    static TBitmap *FontMark(bool ATrueType);
    static void FreeFontMarks();

    /// While the user edits, a text becomes its best-matching family; one that matches none
    /// (and is not empty) is ignored.
    void SetText(const QString &Value) override;
    void
    DrawItem(TqxBarPainter *APainter, Integer AIndex, TRect ARect, TOwnerDrawState AState) override;
    void MeasureItemWidth(Integer AIndex, Integer &AWidth) override;

protected:
    void ExecuteClickHandler() override;
};
