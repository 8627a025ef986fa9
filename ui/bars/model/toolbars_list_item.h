#pragma once

// A sub item whose menu lists the manager's toolbars when it opens: the design controller's
// list of the toolbars a user may close, each checked while it shows, a click showing or
// hiding it; then, where the manager may be customized, the customize command after a group
// line. The entries are the controller's own internal items, never the manager's.

#include "ui/bars/model/sub_items.h"

class TqxBarToolbarsListItem : public TCustomqxBarSubItem
{
    FW_CLASS(TqxBarToolbarsListItem, TCustomqxBarSubItem)

public:
    explicit TqxBarToolbarsListItem(TComponent *AOwner)
        : TCustomqxBarSubItem(AOwner)
    {}

    bool IsCompatibleWith(const TqxBarItem *AItem) const override;
    /// Refills the links through the design controller.
    void FillToolbarsList();
};
