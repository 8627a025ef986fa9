#pragma once

// The system-menu item of a maximized MDI child: the first item of the main menu bar while the
// child is maximized, drawn as the child's small icon. Its menu is built anew from the child's
// system menu each time it opens (a button an entry, with the standard glyphs of Restore,
// Minimize, Maximize and Close; a sub-item a sub-menu; a separator beginning a group); a button
// sends its command to the child. A double click sends the system menu's default command
// (Close) to the child.

#include "ui/bars/model/sub_items.h"

#include <vector>

class TqcObjectLink;
class TqxBarItemLinks;
struct TNativeMenu;
using HMENU = TNativeMenu *;

class TSystemMenuSubItem : public TCustomqxBarSubItem
{
    FW_CLASS(TSystemMenuSubItem, TCustomqxBarSubItem)

public:
    explicit TSystemMenuSubItem(TComponent *AOwner);
    ~TSystemMenuSubItem() override;

    /// The MDI child whose system menu the item shows.
    HWND ChildWindow() const { return FChildWindow; }
    void SetChildWindow(HWND Value) { FChildWindow = Value; }
    /// Frees the design controller's internal items (this item's entries among them), then
    /// builds the entries again from the child's system menu.
    void RebuildFromSystemMenu();
    /// Builds the entries from the child's system menu in place of the ones it had.
    void BuildFromSystemMenu();
    void RunClick() override;

private:
    void FreeGeneratedItems();
    void AddGeneratedItem(TqxBarItem *AItem);
    void BuildFromMenu(TqxBarItemLinks *ALinks, HMENU AMenu);
    void ExecuteCommand(TObject *Sender);

    HWND FChildWindow = nullptr;
    std::vector<TqcObjectLink *> FGeneratedItems;
};
