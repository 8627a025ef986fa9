#pragma once

// The system-menu item of a maximized MDI child: the first item of the main menu bar while the
// child is maximized. Its menu is built anew from the child's system menu each time it opens
// (a button an entry, a separator beginning a group); a button sends its command to the child.
// On the bar it takes the place of the child's small icon (the platform's windows carry none, so
// it is drawn as an empty sub-item); a double click sends the system menu's default
// command (Close) to the child.

#include "ui/bars/items/sub_items.h"
#include "ui/bars/windows/item_controls.h"

#include <vector>

class TqcObjectLink;

class TSystemMenuSubItem : public TCustomqxBarSubItem
{
    FW_CLASS(TSystemMenuSubItem, TCustomqxBarSubItem)

public:
    explicit TSystemMenuSubItem(TComponent *AOwner);
    ~TSystemMenuSubItem() override;

    /// The MDI child whose system menu the item shows.
    HWND ChildWindow() const { return FChildWindow; }
    void SetChildWindow(HWND Value) { FChildWindow = Value; }
    /// Frees the generated items and builds them again from the child's system menu.
    void RebuildFromSystemMenu();
    void RunClick() override;

private:
    void FreeGeneratedItems();
    void ExecuteCommand(TObject *Sender);

    HWND FChildWindow = nullptr;
    std::vector<TqcObjectLink *> FGeneratedItems;
};

class TSystemMenuSubItemControl : public TqxBarSubItemControl
{
    FW_CLASS(TSystemMenuSubItemControl, TqxBarSubItemControl)

public:
    using TqxBarSubItemControl::TqxBarSubItemControl;

    bool CanSelect() const override;
    bool CanExpand() const override { return false; }
    void HandleDefaultDynamic() override;

protected:
    Integer CalcWidth() override;
    Integer CalcHeight() override;
};
