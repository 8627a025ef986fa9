#pragma once

// The layout record of an application menu window: the menu's own controls, then the controls
// of its bottom buttons.

#include "ui/bars/windows/menu_view_info.h"

class TqxBarApplicationMenuControl;

class TqxBarApplicationMenuControlViewInfo : public TqxBarSubMenuControlViewInfo
{
    FW_CLASS(TqxBarApplicationMenuControlViewInfo, TqxBarSubMenuControlViewInfo)

public:
    /// Made by an application menu window.
    explicit TqxBarApplicationMenuControlViewInfo(TCustomqxBarControl *ABarControl);

    TqxBarApplicationMenuControl *GetBarControl() const;
    /// The menu's own controls and, when there were any, the placed bottom buttons.
    void Calculate() override;
};
