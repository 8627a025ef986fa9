#pragma once

// The layout records of menu windows: the view infos of the item controls a menu shows between
// its scroll buttons and the group separators between them.

#include "ui/bars/windows/bar_view_info.h"

class TqxBarSubMenuControl;

class TqxBarSubMenuControlViewInfo : public TCustomqxBarControlViewInfo
{
    FW_CLASS(TqxBarSubMenuControlViewInfo, TCustomqxBarControlViewInfo)

public:
    /// Made by a menu window (or a descendant) that names this class.
    explicit TqxBarSubMenuControlViewInfo(TCustomqxBarControl *ABarControl);

    TqxBarSubMenuControl *GetBarControl() const;
    /// The visible controls (their bottoms cut at the items' bottom) and the separators of the
    /// links that begin a group below the top one.
    void Calculate() override;
};
