#pragma once

// The toolbars list item's control: its menu is filled with the toolbars as it opens, and
// opens not at all while the manager is customized or designed.

#include "ui/bars/windows/item_controls.h"

class TqxBarToolbarsListItemControl : public TqxBarSubItemControl
{
    FW_CLASS(TqxBarToolbarsListItemControl, TqxBarSubItemControl)

public:
    explicit TqxBarToolbarsListItemControl(TqxBarItemLink *ALink)
        : TqxBarSubItemControl(ALink)
    {}

protected:
    TqxBarSubMenuControl *CreateChildBar() override;
};
