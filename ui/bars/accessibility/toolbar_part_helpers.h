#pragma once

// The helpers of the parts of a toolbar window that are not item controls: its mark (the
// button at its end that opens the quick-customization bar) and its caption buttons. They let
// keyboard navigation reach those parts and press them with Enter or Space.

#include "ui/bars/accessibility/bar_accessibility_helper.h"

class TCustomqxBarControl;
class TqxBarCaptionButton;
class TqxBarCaptionButtons;
class TqxBarControl;

class TqxBarControlMarkAccessibilityHelper : public TqxBarAccessibilityHelper
{
public:
    explicit TqxBarControlMarkAccessibilityHelper(TqxBarControl *AOwner);

    TqxBarControl *GetBarControl() const { return FWindow; }
    TqxBarManager *GetOwnerBarManager() override;
    /// Enter and Space press the mark; the arrows along the toolbar go back to its items.
    bool ProcessNavigationKey(Word &AKey) override;
    bool IsOwnNavigationKey(Word AKey) override;
    TqxBarAccessibilityHelper *FindNeighbour(Integer ADirection) override;
    void DoSelect(bool ASetFocus) override;
    void DoUnselect(TqxBarAccessibilityHelper *ANextSelected) override;
    TqcAccessibilityHelper *GetParentHelper() override;
    HWND GetOwnerWindow() override;
    TRect GetScreenRect(Integer AChildID) override;
    bool IsSelectable() override { return IsVisible(); }
    Cardinal GetStateFlags(Integer AChildID) override;

private:
    TqxBarControl *FWindow;
};

class TqxBarCaptionButtonsAccessibilityHelper : public TqxBarAccessibilityHelper
{
public:
    explicit TqxBarCaptionButtonsAccessibilityHelper(TqxBarCaptionButtons *AOwner);

    TqxBarCaptionButtons *GetCaptionButtons() const { return FButtons; }
    /// The toolbar window that shows the buttons; null when the bar has none.
    TqxBarControl *GetBarControl() const;
    TqxBarManager *GetOwnerBarManager() override;
    void DoUnselect(TqxBarAccessibilityHelper *ANextSelected) override;
    /// The buttons, last first.
    TqcAccessibilityHelper *GetChildHelper(Integer AIndex) override;
    Integer GetChildHelperCount() override;
    Integer GetChildHelperIndex(TqcAccessibilityHelper *AChild) override;
    TqcAccessibilityHelper *GetParentHelper() override;
    HWND GetOwnerWindow() override;
    TRect GetScreenRect(Integer AChildID) override;
    Cardinal GetStateFlags(Integer AChildID) override;
    /// The buttons follow the pointer again (the one chosen by keyboard stays hot).
    void RefreshStates();

private:
    TqxBarCaptionButtons *FButtons;
};

class TqxBarCaptionButtonAccessibilityHelper : public TqxBarAccessibilityHelper
{
public:
    explicit TqxBarCaptionButtonAccessibilityHelper(TqxBarCaptionButton *AOwner);

    TqxBarCaptionButton *GetCaptionButton() const { return FButton; }
    TqxBarManager *GetOwnerBarManager() override;
    /// Enter and Space click the button; Escape closes the toolbar's menu mode.
    bool ProcessNavigationKey(Word &AKey) override;
    bool IsOwnNavigationKey(Word AKey) override;
    void DoSelect(bool ASetFocus) override;
    void DoUnselect(TqxBarAccessibilityHelper *ANextSelected) override;
    TqcAccessibilityHelper *GetParentHelper() override;
    HWND GetOwnerWindow() override;
    TRect GetScreenRect(Integer AChildID) override;
    bool IsSelectable() override { return IsVisible(); }
    Cardinal GetStateFlags(Integer AChildID) override;
    QString GetAssignedKeyTip() override;
    QString GetDefaultKeyTip() override { return QStringLiteral("Y"); }
    /// The tip stands centred on the button; a disabled button's tip shows disabled.
    void GetKeyTipInfo(TqxBarKeyTipInfo &AInfo) override;
    void PlaceKeyTip() override;

private:
    void Click();
    TqxBarCaptionButtonsAccessibilityHelper *ButtonsHelper();

    TqxBarCaptionButton *FButton;
};

/// The mark's helper of a toolbar window, made on first use and let go with the window.
TqxBarControlMarkAccessibilityHelper *GetToolbarMarkHelper(TqxBarControl *AWindow);
/// The mark's helper when one was made, without making one.
TqxBarControlMarkAccessibilityHelper *FindToolbarMarkHelper(TqxBarControl *AWindow);
/// The window goes away: its mark's helper is told and let go.
void ReleaseToolbarMarkHelper(TObject *AWindow);
/// The helper stands for the mark or a caption button of that window.
bool IsToolbarPartHelper(TqxBarAccessibilityHelper *AHelper, TCustomqxBarControl *AWindow);
