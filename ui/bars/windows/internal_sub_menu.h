#pragma once

// A drop-down menu window that holds its own links instead of showing those of a sub item or a
// popup menu: the program fills it and shows it where it wants. Its entries are commands even
// while the bars are customized, and it belongs to the chain of the window it opened from.

#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/sub_menu_control.h"

class TqxBarInternalSubMenuControl
    : public TqxBarSubMenuControl
    , public IqxBarLinksOwner
{
    FW_CLASS(TqxBarInternalSubMenuControl, TqxBarSubMenuControl)

public:
    explicit TqxBarInternalSubMenuControl(TqxBarManager *AOwner);
    ~TqxBarInternalSubMenuControl() override;

    /// The window's own links (internal: they are not the program's commands).
    TqxBarItemLinks *OwnItemLinks() const { return FOwnItemLinks.get(); }

    bool IsCustomizing() const override { return false; }
    bool IsInQuickPopupChain() const override { return true; }

    // As the owner of its links: any item may be placed, and the window shows them itself.
    bool CanContainItem(TqxBarItem *AItem, QString &AErrorText) override;
    TCustomqxBarControl *CreateLinksBarControl() override { return this; }
    TObject *GetLinksOwnerObject() override { return this; }
    TqxBarItemLinks *GetOwnedItemLinks() override { return FOwnItemLinks.get(); }

private:
    TOwnedPtr<TqxBarSubMenuControlItemLinks> FOwnItemLinks;
};
