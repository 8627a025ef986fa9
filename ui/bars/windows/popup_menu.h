#pragma once

// A popup menu bound to a bar manager: its links show in a drop-down menu window opened at a
// screen point.

#include "ui/bars/core/bar_component.h"
#include "ui/bars/links/item_links.h"

class TqxBarSubMenuControl;

class TqxBarPopupMenu
    : public TqxBarComponent
    , public IqxBarLinksOwner
{
    FW_CLASS(TqxBarPopupMenu, TqxBarComponent)

public:
    explicit TqxBarPopupMenu(TComponent *AOwner);
    ~TqxBarPopupMenu() override;

    void SetBarManager(TqxBarManager *Value);
    TqxBarItemLinks *ItemLinks() const { return FItemLinks.get(); }
    /// The window showing the links while the menu is open, else null.
    TqxBarSubMenuControl *GetBarControl() const;
    /// Opens the menu at a screen point.
    void Popup(Integer X, Integer Y);
    /// Closes the menu when it is open.
    void ClosePopup();
    /// Offers a shortcut to the items of the menu's links.
    bool IsShortCut(TShortCut AShortCut) { return FItemLinks->HandleShortCut(AShortCut); }

    bool GetEnabled() const override { return FEnabled; }
    void SetEnabled(bool Value) override { FEnabled = Value; }
    void SetVisible(TqxBarItemVisible Value) override { FVisible = Value; }

    TNotifyEvent OnPopup;

    // IqxBarLinksOwner
    bool CanContainItem(TqxBarItem *AItem, QString &AErrorText) override;
    TCustomqxBarControl *CreateLinksBarControl() override;
    TObject *GetLinksOwnerObject() override { return this; }
    TqxBarItemLinks *GetOwnedItemLinks() override { return FItemLinks.get(); }

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    TOwnedPtr<TqxBarSubMenuControlItemLinks> FItemLinks;
};
