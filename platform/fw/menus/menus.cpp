#include "platform/fw/menus/menus.h"

#include "platform/fw/sys_utils.h"

#include <algorithm>

// ---- TMenuItem ----

TMenuItem::TMenuItem(TComponent *AOwner)
    : TComponent(AOwner)
{}

TMenuItem::~TMenuItem()
{
    if (FParent != nullptr) {
        FParent->Remove(this);
    }
    // Each sub-item leaves this list as it is freed.
    while (!FItems.empty()) {
        FItems.back()->Free();
    }
}

void TMenuItem::CheckIndex(Integer Index) const
{
    if (Index < 0 || Index >= Count()) {
        throw CreateRes<EMenuError>(SMenuIndexError);
    }
}

TMenuItem *TMenuItem::Items(Integer Index) const
{
    CheckIndex(Index);
    return FItems[static_cast<size_t>(Index)];
}

Integer TMenuItem::MenuIndex() const
{
    return FParent != nullptr ? FParent->IndexOf(this) : -1;
}

void TMenuItem::SetMenuIndex(Integer Value)
{
    if (FParent == nullptr) {
        return;
    }
    TMenuItem *parent = FParent;
    const Integer current = MenuIndex();
    Value = std::clamp(Value, 0, parent->Count() - 1);
    if (Value == current) {
        return;
    }
    parent->FItems.erase(parent->FItems.begin() + current);
    parent->FItems.insert(parent->FItems.begin() + Value, this);
    parent->Changed();
}

void TMenuItem::Add(TMenuItem *Item)
{
    Insert(Count(), Item);
}

void TMenuItem::Insert(Integer Index, TMenuItem *Item)
{
    if (Item == nullptr) {
        return;
    }
    if (Item->FParent != nullptr) {
        throw CreateRes<EMenuError>(SMenuReinserted);
    }
    if (Index < 0 || Index > Count()) {
        throw CreateRes<EMenuError>(SMenuIndexError);
    }
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
    Changed();
}

void TMenuItem::Delete(Integer Index)
{
    CheckIndex(Index);
    TMenuItem *item = FItems[static_cast<size_t>(Index)];
    FItems.erase(FItems.begin() + Index);
    item->FParent = nullptr;
    Changed();
}

void TMenuItem::Remove(TMenuItem *Item)
{
    const Integer index = IndexOf(Item);
    if (index < 0) {
        throw CreateRes<EMenuError>(SMenuNotFound);
    }
    Delete(index);
}

void TMenuItem::Clear()
{
    while (!FItems.empty()) {
        FItems.back()->Free();
    }
}

Integer TMenuItem::IndexOf(const TMenuItem *Item) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), Item);
    return it == FItems.end() ? -1 : static_cast<Integer>(it - FItems.begin());
}

TMenuItem *TMenuItem::Find(const QString &ACaption) const
{
    const QString wanted = StripHotkey(ACaption);
    for (TMenuItem *item : FItems) {
        if (SameText(StripHotkey(item->FCaption), wanted)) {
            return item;
        }
    }
    return nullptr;
}

TMenu *TMenuItem::GetParentMenu() const
{
    const TMenuItem *item = this;
    while (item->FParent != nullptr) {
        item = item->FParent;
    }
    return item->FMenu;
}

TComponent *TMenuItem::GetParentComponent() const
{
    if (FParent != nullptr && FParent->FMenu != nullptr) {
        return FParent->FMenu;
    }
    return FParent;
}

void TMenuItem::Changed()
{
    TMenu *menu = GetParentMenu();
    if (menu != nullptr && !menu->IsDestroying() && !IsDestroying()) {
        menu->OnChange(menu);
    }
}

void TMenuItem::SetCaption(const QString &Value)
{
    if (FCaption != Value) {
        FCaption = Value;
        Changed();
    }
}

void TMenuItem::SetChecked(bool Value)
{
    if (FChecked == Value) {
        return;
    }
    FChecked = Value;
    Changed();
    if (Value && FRadioItem) {
        TurnSiblingsOff();
    }
}

void TMenuItem::TurnSiblingsOff()
{
    if (FParent == nullptr) {
        return;
    }
    // A copy: unchecking may run handlers that change the tree.
    const std::vector<TMenuItem *> siblings = FParent->FItems;
    for (TMenuItem *item : siblings) {
        if (item != this && item->FRadioItem && item->FGroupIndex == FGroupIndex) {
            item->SetChecked(false);
        }
    }
}

void TMenuItem::SetEnabled(bool Value)
{
    if (FEnabled != Value) {
        FEnabled = Value;
        Changed();
    }
}

void TMenuItem::SetVisible(bool Value)
{
    if (FVisible != Value) {
        FVisible = Value;
        Changed();
    }
}

void TMenuItem::SetHint(const QString &Value)
{
    FHint = Value;
}

void TMenuItem::SetShortCut(TShortCut Value)
{
    if (FShortCut != Value) {
        FShortCut = Value;
        Changed();
    }
}

void TMenuItem::SetImageIndex(Integer Value)
{
    if (FImageIndex != Value) {
        FImageIndex = Value;
        Changed();
    }
}

void TMenuItem::SetRadioItem(bool Value)
{
    if (FRadioItem != Value) {
        FRadioItem = Value;
        if (FChecked && FRadioItem) {
            TurnSiblingsOff();
        }
        Changed();
    }
}

void TMenuItem::SetGroupIndex(Byte Value)
{
    if (FGroupIndex != Value) {
        FGroupIndex = Value;
        if (FChecked && FRadioItem) {
            TurnSiblingsOff();
        }
        Changed();
    }
}

void TMenuItem::SetDefault(bool Value)
{
    if (FDefault == Value) {
        return;
    }
    // One default item per sub-menu.
    if (Value && FParent != nullptr) {
        for (TMenuItem *item : FParent->FItems) {
            item->FDefault = false;
        }
    }
    FDefault = Value;
    Changed();
}

TBasicAction *TMenuItem::Action() const
{
    return FActionLink != nullptr ? FActionLink->Action() : nullptr;
}

void TMenuItem::SetAction(TBasicAction *Value)
{
    if (Value == nullptr) {
        FActionLink.reset();
        return;
    }
    if (FActionLink == nullptr) {
        FActionLink = std::make_unique<TActionLink>(this);
    }
    FActionLink->SetAction(Value);
    Value->FreeNotification(this);
}

void TMenuItem::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == Action()) {
        FActionLink.reset();
    }
}

void TMenuItem::Click()
{
    if (!FEnabled) {
        return;
    }
    if (FAutoCheck && !(FRadioItem && FChecked)) {
        SetChecked(!FChecked);
    }
    TBasicAction *action = Action();
    if (OnClick.Assigned() && (action == nullptr || !(OnClick == action->OnExecute))) {
        OnClick(this);
    } else if (FActionLink != nullptr && action != nullptr) {
        FActionLink->Execute();
    } else {
        OnClick(this);
    }
}

void TMenuItem::InitiateAction()
{
    if (FActionLink != nullptr) {
        FActionLink->Update();
    }
}

void TMenuItem::InitiateActions()
{
    // A copy: an update handler may change the tree.
    const std::vector<TMenuItem *> items = FItems;
    for (TMenuItem *item : items) {
        item->InitiateAction();
        item->InitiateActions();
    }
}

// ---- TMenu ----

TMenu::TMenu(TComponent *AOwner)
    : TComponent(AOwner)
    , FItems(new TMenuItem(this))
{
    FItems->FMenu = this;
}

TMenu::~TMenu()
{
    // The tree goes first, while the menu can still be asked about it.
    FreeAndNil(FItems);
}

void TMenu::SetImages(TCustomImageList *Value)
{
    if (FImages == Value) {
        return;
    }
    if (FImages != nullptr) {
        FImages->RemoveFreeNotification(this);
    }
    FImages = Value;
    if (FImages != nullptr) {
        FImages->FreeNotification(this);
    }
    OnChange(this);
}

void TMenu::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages) {
        FImages = nullptr;
    }
}

namespace {

TMenuItem *FindShortCut(const TMenuItem *Parent, TShortCut ShortCut, bool VisibleOnly)
{
    for (Integer i = 0; i < Parent->Count(); ++i) {
        TMenuItem *item = Parent->Items(i);
        if (VisibleOnly && !item->Visible()) {
            continue;
        }
        if (item->ShortCut() == ShortCut) {
            return item;
        }
        if (TMenuItem *found = FindShortCut(item, ShortCut, VisibleOnly); found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

TMenuItem *TMenu::FindItem(TShortCut ShortCut) const
{
    if (ShortCut == 0 || FItems == nullptr) {
        return nullptr;
    }
    return FindShortCut(FItems, ShortCut, false);
}

bool TMenu::IsShortCut(TShortCut ShortCut)
{
    if (ShortCut == 0 || FItems == nullptr) {
        return false;
    }
    TMenuItem *item = FindShortCut(FItems, ShortCut, true);
    if (item == nullptr) {
        return false;
    }
    item->InitiateAction();
    if (!item->Enabled()) {
        return false;
    }
    item->Click();
    return true;
}

// ---- TPopupMenu ----

TPopupMenu::TPopupMenu(TComponent *AOwner)
    : TMenu(AOwner)
{}

TPopupMenu::~TPopupMenu()
{
    PopupMenuService().MenuDestroyed(this);
}

void TPopupMenu::SetPopupComponent(TComponent *Value)
{
    if (FPopupComponent == Value) {
        return;
    }
    if (FPopupComponent != nullptr) {
        FPopupComponent->RemoveFreeNotification(this);
    }
    FPopupComponent = Value;
    if (FPopupComponent != nullptr) {
        FPopupComponent->FreeNotification(this);
    }
}

void TPopupMenu::Notification(TComponent *AComponent, TOperation Operation)
{
    TMenu::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupComponent) {
        FPopupComponent = nullptr;
    }
}

void TPopupMenu::Popup(Integer X, Integer Y)
{
    FPopupPoint = Point(X, Y);
    OnPopup(this);
    Items()->InitiateActions();
    PopupMenuService().Popup(this, FPopupPoint);
}

// ---- helpers ----

QString StripHotkey(const QString &Text)
{
    QString result;
    result.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (Text[i] == QLatin1Char('&')) {
            if (i + 1 < Text.size() && Text[i + 1] == QLatin1Char('&')) {
                result += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        result += Text[i];
    }
    return result;
}
