#pragma once

// The item controls of the add-or-remove menu's entries: a square check area at the left, then
// the button content. A check entry shows the toolbar button it stands for (its caption and
// images, checked while the button is visible) and leaves the menu open when clicked; Reset and Customize are
// never checked.

#include "ui/bars/windows/button_controls.h"

class TqxCustomQuickCustItemControl : public TqxBarButtonControl
{
    FW_CLASS(TqxCustomQuickCustItemControl, TqxBarButtonControl)

public:
    explicit TqxCustomQuickCustItemControl(TqxBarItemLink *ALink)
        : TqxBarButtonControl(ALink)
    {}

    virtual bool IsChecked() const = 0;
    Integer CalcWidth() override;

protected:
    void DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind) override;
};

class TqxBarQuickCustItemControl : public TqxCustomQuickCustItemControl
{
    FW_CLASS(TqxBarQuickCustItemControl, TqxCustomQuickCustItemControl)

public:
    explicit TqxBarQuickCustItemControl(TqxBarItemLink *ALink)
        : TqxCustomQuickCustItemControl(ALink)
    {}

    /// The toolbar link the entry stands for (null when it is gone).
    TqxBarItemLink *TargetLink() const;
    /// The item of that link (null when it is gone).
    TqxBarItem *TargetItem() const;
    bool IsChecked() const override;
    QString GetCaption() const override;
    QString GetHint() const override;
    TShortCut GetShortCut() const override;
    TBitmap *GetGlyph() const override;
    Integer GetImageIndex() const override;
    TCustomImageList *GetSmallImages() const override;
    TBitmap *GetLargeGlyph() const override;
    Integer GetLargeImageIndex() const override;
    bool ClosesMenusOnClick() const override { return false; }
    void ClickControl(bool AByMouse) override;
};

class TqxBarQuickCustExtButtonControl : public TqxCustomQuickCustItemControl
{
    FW_CLASS(TqxBarQuickCustExtButtonControl, TqxCustomQuickCustItemControl)

public:
    explicit TqxBarQuickCustExtButtonControl(TqxBarItemLink *ALink)
        : TqxCustomQuickCustItemControl(ALink)
    {}

    bool IsChecked() const override { return false; }
    /// The entry's text side begins past the check square as well.
    Integer GetMenuTextMetric() const override;
};
