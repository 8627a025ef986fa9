#pragma once

// The tree view combo's control: tall enough for the node images shown in the edit, and the
// tree's selection set to the item's node when the edit is entered.

#include "ui/bars/windows/combo_controls.h"

class TqxBarTreeViewComboControl : public TCustomqxBarComboControl
{
    FW_CLASS(TqxBarTreeViewComboControl, TCustomqxBarComboControl)

public:
    explicit TqxBarTreeViewComboControl(TqxBarItemLink *ALink)
        : TCustomqxBarComboControl(ALink)
    {}

    Integer CalcHeight() override;
    void SetFocused(bool Value) override;
};
