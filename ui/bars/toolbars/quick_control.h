#pragma once

// The quick-customization bar: a small popup toolbar opened beside a toolbar's mark. It shows the
// toolbar's buttons that found no room and, where the toolbar allows it, the entry that adds and
// removes buttons. It cannot be dragged, sized or closed by the user; it closes when its parent's
// mark lets go of it, with its menu chain, or 200 ms after the pointer went on to another bar
// window's item.

#include "ui/bars/toolbars/toolbar_control.h"

class TqcTimer;

class TqxBarQuickControl : public TqxBarControl
{
    FW_CLASS(TqxBarQuickControl, TqxBarControl)

public:
    /// Quick bars are made from their class reference with the parent window and the toolbar.
    using TConstructorArgs = TCtorArgs<TqxBarControl *, TqxBar *>;

    /// For the toolbar window whose mark was pressed and its bar.
    TqxBarQuickControl(TqxBarControl *AParentBarWindow, TqxBar *AToolbar);
    ~TqxBarQuickControl() override;

    TqxBarControlKind GetBarControlKind() const override { return bckQuickCustomization; }
    /// A popup: as a toolbar it then counts as a menu and starts a quick popup chain.
    bool IsPopup() const override { return true; }
    bool IsQuickControl() const override { return true; }
    /// The toolbar window the bar was opened from.
    TqxBarControl *ParentToolbar() const;
    /// The form of the toolbar window the bar was opened from: the focus goes back there.
    TCustomForm *GetOwnerForm() const override;

    /// Arms the hiding timer (200 ms).
    void StartCloseTimer();
    TqcTimer *HideTimer() const { return FHideTimer; }

    TPoint GetPopupSize() override;
    void ShowPopupBelow(const TRect &AOwnerRect) override;
    /// The frame around the content: the painter's floating frame on each side.
    TRect GetFrameMargins() const;
    TRect GetNonClientMargins() const override { return GetFrameMargins(); }
    /// A popup under its parent's mark: the look's frame without a caption.
    bool HasFloatingCaption() const override { return false; }
    /// The look's quick-customization brush.
    HBRUSH GetBarBrush() const override;

protected:
    void WndProc(TMessage &Message) override;
    void DoContextPopup(TPoint MousePos, bool &Handled) override;
    void
    DrawBackground(TCanvas *ACanvas, const TRect &ARect, TColor AColor, HBRUSH ABrush) override;

private:
    void HideTimerFired(TObject *Sender);
    void PaintOwnerEdge();

    TqcTimer *FHideTimer = nullptr;
    bool FHitTested = false;
};
