#pragma once

// The item controls of the plain items: buttons and large buttons, sub items (which open their
// drop-down menu), labels and separators. Container items have theirs in
// container_item_control.h.

#include "ui/bars/windows/button_controls.h"

class TqxBarSubMenuControl;

class TqxBarSubItemControl : public TqxBarButtonLikeControl
{
    FW_CLASS(TqxBarSubItemControl, TqxBarButtonLikeControl)

public:
    explicit TqxBarSubItemControl(TqxBarItemLink *ALink)
        : TqxBarButtonLikeControl(ALink)
    {}
    ~TqxBarSubItemControl() override;

    bool IsClickable() const override { return false; }
    bool ClosesMenusOnClick() const override { return false; }
    bool IsDropDown() const override { return true; }
    bool CanExpand() const override { return true; }
    /// A double click on an open sub item at design time opens its menu as a press does.
    bool IsDesigningOrExpandable() const override;
    bool IsDroppedDown() const override;
    bool CanDropDown() const override;
    bool WantsKey(Word AKey) const override;
    void OpenByKey() override;
    TCustomqxBarControl *GetDropDownBarControl() const override;
    void ActivateControl(bool AAtOnce) override;
    void DeactivateControl(bool AAtOnce) override;
    /// Opens the menu (or leaves an open one open unless the style closes it).
    void PressControl(bool AByMouse) override;
    void ClickControl(bool AByMouse) override { Q_UNUSED(AByMouse) }
    void DropDown(bool AAnimate) override;
    void CloseUp(bool AHideMenu) override;
    virtual bool CanOpenMenu() const { return true; }
    /// Where the menu opens (screen) and the extent of this control it opens beside or below.
    virtual void GetChildBarPosition(TPoint &APoint, Integer &AOwnerWidth, Integer &AOwnerHeight);
    /// The sub-menu the control opened; null when closed.
    TqxBarSubMenuControl *SubMenu() const;
    /// The drop-down menu went away by itself.
    void SubMenuDestroyed(TqxBarSubMenuControl *AMenu);
    /// The control stands on the main menu bar.
    bool IsInMainMenu() const;
    bool IsHighlighted() override;
    bool IsArrowInTextColor() override;
    Byte GetDefaultViewStructure() override;
    /// The look keeps room for the arrow after the caption (not on the main menu bar).
    Integer GetCaptionAreaWidth() const override;
    /// The room either side of a caption shown alone: the look's sub-item arrow width.
    Integer GetTextIndent() const override;
    /// A sub item may also show its large picture with its caption.
    TqxBarItemViewLevels GetPossibleViewLevels() const override;
    /// The menu is open and the left button is held on the control.
    bool CalcSubItemPressedLook() const;

protected:
    virtual TqxBarSubMenuControl *CreateChildBar();
    /// Makes the menu window and tells it its opener; null without links.
    virtual TqxBarSubMenuControl *PrepareChildBar();
    /// Places the menu beside or below the control, links it into the chain and shows it.
    void ShowChildBar(TqxBarSubMenuControl *AMenu, bool AAnimate);
    void CalcOwnDrawParams(bool AFull) override;
};

class TqxBarCustomStaticControl : public TqxBarItemControl
{
    FW_CLASS(TqxBarCustomStaticControl, TqxBarItemControl)

public:
    explicit TqxBarCustomStaticControl(TqxBarItemLink *ALink)
        : TqxBarItemControl(ALink)
    {}

    bool IsClickable() const override { return false; }
    /// Statics can be selected only while the bars are customized.
    bool CanSelect() const override;
    /// The caption when the item shows it, and the picture when it has one.
    Byte GetDefaultViewStructure() override;
    TqxBarItemControlDrawParamsClass GetDrawParamsClass() const override
    {
        return TqxBarItemControlDrawParamsClass::Of<TqxBarStaticLikeControlDrawParams>();
    }

protected:
    void DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind) override;
};

class TqxBarSeparatorControl : public TqxBarCustomStaticControl
{
    FW_CLASS(TqxBarSeparatorControl, TqxBarCustomStaticControl)

public:
    explicit TqxBarSeparatorControl(TqxBarItemLink *ALink)
        : TqxBarCustomStaticControl(ALink)
    {}

    TqxBarItemControlDrawParamsClass GetDrawParamsClass() const override
    {
        return TqxBarItemControlDrawParamsClass::Of<TqxBarSeparatorControlDrawParams>();
    }
    TqxBarSeparatorControlDrawParams *DrawParams() const
    {
        return static_cast<TqxBarSeparatorControlDrawParams *>(TqxBarItemControl::DrawParams());
    }
    /// The caption only in a menu, and only when the item shows it.
    Byte GetDefaultViewStructure() override;
    /// Never a large entry: a separator keeps its own height in a menu of large items.
    Byte GetItemSize() const override { return 0; }
    TRect GetContentOffsets(Integer APart) override;
    /// A separator's caption is no entry's: it keeps no picture column.
    Integer GetIconAreaWidth() const override { return 0; }
    /// With its caption, a text line between a line above (none for the first entry) and one
    /// below; without, the window's gap between groups.
    Integer GetMenuHeight() override;
    /// In a menu, as wide as the glyph column and the icon area at least.
    Integer GetMinWidth() override;
    Integer GetSizeAcross() override { return GetTextSize(); }
    Integer GetSizeAlong() override;
    /// The caption is drawn in bold in the window's font, whatever the item's style says.
    void SelectFont(HFONT AFont, TqcStyle *AStyle, TqxBarItemControlSavedFont &ASaved) override;
    void RestoreFont(const TqxBarItemControlSavedFont &ASaved) override;

protected:
    void CalcOwnDrawParams(bool AFull) override;
    void DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind) override;
};
