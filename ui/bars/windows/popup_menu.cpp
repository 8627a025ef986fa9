#include "ui/bars/windows/popup_menu.h"

#include "ui/bars/core/bar_manager.h"
#include "ui/bars/windows/bar_windows.h"

TqxBarPopupMenu::TqxBarPopupMenu(TComponent *AOwner)
    : TqxBarComponent(AOwner)
{
    FItemLinks.reset(new TqxBarSubMenuControlItemLinks(nullptr, this));
    // Popup menus list their most used commands in place by default.
    FItemLinks->SetUseRecentItems(false);
    SetBarManager(FindManagerOfComponent(AOwner));
}

TqxBarPopupMenu::~TqxBarPopupMenu()
{
    if (GetBarManager() != nullptr) {
        GetBarManager()->RemovePopupMenu(this);
    }
}

void TqxBarPopupMenu::SetBarManager(TqxBarManager *Value)
{
    if (GetBarManager() == Value) {
        return;
    }
    if (GetBarManager() != nullptr) {
        ClosePopup();
        GetBarManager()->RemovePopupMenu(this);
    }
    TqxBarComponent::SetBarManager(Value);
    FItemLinks->SetBarManager(Value);
    if (Value != nullptr) {
        Value->AddPopupMenu(this);
    }
}

TqxBarSubMenuControl *TqxBarPopupMenu::GetBarControl() const
{
    return dynamic_cast<TqxBarSubMenuControl *>(FItemLinks->BarControl());
}

void TqxBarPopupMenu::Popup(Integer X, Integer Y)
{
    if (GetBarManager() == nullptr) {
        return;
    }
    ClosePopup();
    TqcObjectLinkScope self(this);
    if (OnPopup.Assigned()) {
        OnPopup(this);
        if (!self.Alive()) {
            return;
        }
    }
    FItemLinks->RebuildLists();
    if (auto *menu = dynamic_cast<TqxBarSubMenuControl *>(FItemLinks->AttachBarControl())) {
        menu->ShowAt(X, Y);
        menu->SetIsActive(true);
    }
}

void TqxBarPopupMenu::ClosePopup()
{
    if (TqxBarSubMenuControl *menu = GetBarControl()) {
        menu->HideAll();
    }
}

bool TqxBarPopupMenu::CanContainItem(TqxBarItem *AItem, QString &AErrorText)
{
    return AItem->CanBePlacedOn(bpMenu, this, AErrorText);
}

TCustomqxBarControl *TqxBarPopupMenu::CreateLinksBarControl()
{
    return GetBarManager() != nullptr ? new TqxBarSubMenuControl(GetBarManager()) : nullptr;
}

void TqxBarPopupMenu::Notification(TComponent *AComponent, TOperation Operation)
{
    TqxBarComponent::Notification(AComponent, Operation);
}
