#pragma once

// A sub item whose menu lists the manager's toolbars when it opens: one checked entry per
// toolbar, down while the toolbar shows, a click showing or hiding it; then, where the manager
// may be customized, the customize command after a group line.

#include "ui/bars/items/sub_items.h"

#include <vector>

class TqxBar;

class TqxBarToolbarsListItem : public TCustomqxBarSubItem
{
    FW_CLASS(TqxBarToolbarsListItem, TCustomqxBarSubItem)

public:
    explicit TqxBarToolbarsListItem(TComponent *AOwner)
        : TCustomqxBarSubItem(AOwner)
    {}
    ~TqxBarToolbarsListItem() override;

    bool IsCompatibleWith(const TqxBarItem *AItem) const override;
    /// Refills the links: one entry for each toolbar that is neither hidden nor merged into
    /// another, in the manager's order, then the customize command.
    void FillToolbarsList();
    /// The toolbar an entry of the list stands for; null for another item or a toolbar gone.
    TqxBar *ToolbarOfEntry(const TqxBarItem *AEntry) const;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    void EntryClick(TObject *Sender);
    void FreeEntries();

    std::vector<TqxBarItem *> FEntries;
};
