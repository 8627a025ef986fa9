#include "platform/fw/actions/actions.h"

#include "platform/fw/actions/action_links.h"
#include "platform/fw/application.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/graphics/image_list.h"

#include <algorithm>

namespace {

// Every live action list, in creation order, for the idle update.
std::vector<TCustomActionList *> &LiveLists()
{
    static std::vector<TCustomActionList *> lists;
    return lists;
}

bool IsLive(const TCustomActionList *List)
{
    const auto &lists = LiveLists();
    return std::find(lists.begin(), lists.end(), List) != lists.end();
}

// The idle update joins the application's idle step with the first action list.
void HookIdleUpdate()
{
    static bool hooked = false;
    if (hooked || Application == nullptr) {
        return;
    }
    static const int key = 0;
    Application->AddIdleHandler(&key, &UpdateActionLists);
    hooked = true;
}

} // namespace

// TBasicAction

TBasicAction::TBasicAction(TComponent *AOwner)
    : TComponent(AOwner)
{}

TBasicAction::~TBasicAction()
{
    for (TBasicActionLink *link : FClients) {
        link->Detach();
    }
    FClients.clear();
}

bool TBasicAction::Execute()
{
    if (!OnExecute.Assigned()) {
        return false;
    }
    OnExecute(this);
    return true;
}

bool TBasicAction::Update()
{
    if (!OnUpdate.Assigned()) {
        return false;
    }
    OnUpdate(this);
    return true;
}

void TBasicAction::RegisterChanges(TBasicActionLink *Value)
{
    if (Value != nullptr && std::find(FClients.begin(), FClients.end(), Value) == FClients.end()) {
        FClients.push_back(Value);
    }
}

void TBasicAction::UnRegisterChanges(TBasicActionLink *Value)
{
    std::erase(FClients, Value);
}

void TBasicAction::SetOnExecute(const TNotifyEvent &Value)
{
    if (OnExecute == Value) {
        return;
    }
    for (TBasicActionLink *link : Clients()) {
        link->SetOnExecute(Value);
    }
    OnExecute = Value;
    Change();
}

void TBasicAction::Change()
{
    for (TBasicActionLink *link : Clients()) {
        // A client told earlier may have unlinked this one meanwhile.
        if (std::find(FClients.begin(), FClients.end(), link) != FClients.end()) {
            link->Change();
        }
    }
}

// TContainedAction

TContainedAction::TContainedAction(TComponent *AOwner)
    : TBasicAction(AOwner)
{}

TContainedAction::~TContainedAction()
{
    SetActionList(nullptr);
}

void TContainedAction::SetActionList(TCustomActionList *Value)
{
    if (Value == FActionList) {
        return;
    }
    if (FActionList != nullptr) {
        FActionList->RemoveAction(this);
    }
    if (Value != nullptr) {
        Value->AddAction(this);
    }
}

Integer TContainedAction::Index() const
{
    return FActionList != nullptr ? FActionList->IndexOf(this) : -1;
}

void TContainedAction::SetCategory(const QString &Value)
{
    if (Value != FCategory) {
        FCategory = Value;
        if (FActionList != nullptr) {
            FActionList->Change();
        }
    }
}

bool TContainedAction::Execute()
{
    if (FActionList != nullptr && FActionList->ExecuteAction(this)) {
        return true;
    }
    return TBasicAction::Execute();
}

bool TContainedAction::Update()
{
    if (FActionList != nullptr && FActionList->UpdateAction(this)) {
        return true;
    }
    return TBasicAction::Update();
}

void TContainedAction::Change()
{
    TBasicAction::Change();
    if (FActionList != nullptr) {
        FActionList->Change();
    }
}

// TCustomAction

// Stores a new property value, shows it on every client that shows the property, then tells
// the links and the list that the action changed. An unchanged value does nothing.
template<class V, class A>
void TCustomAction::SetProperty(V &Field, const V &Value, void (TActionLink::*Push)(A))
{
    if (Field == Value) {
        return;
    }
    Field = Value;
    PushToClients(Push, Value);
    Change();
}

template<class A>
void TCustomAction::PushToClients(void (TActionLink::*Push)(A), const std::remove_cvref_t<A> &Value)
{
    for (TBasicActionLink *link : Clients()) {
        if (auto *actionLink = dynamic_cast<TActionLink *>(link)) {
            (actionLink->*Push)(Value);
        }
    }
}

TCustomAction::TCustomAction(TComponent *AOwner)
    : TContainedAction(AOwner)
{}

bool TCustomAction::Execute()
{
    Update();
    if (!FEnabled) {
        return false;
    }
    if (FAutoCheck && (!FChecked || FGroupIndex == 0)) {
        SetChecked(!FChecked);
    }
    // Nothing of this object may be touched after the handlers: they may free the action.
    return TContainedAction::Execute();
}

void TCustomAction::SetCaption(const QString &Value)
{
    SetProperty(FCaption, Value, &TActionLink::SetCaption);
}

void TCustomAction::SetChecked(bool Value)
{
    if (FChecking || Value == FChecked) {
        return;
    }
    FChecking = true;
    try {
        FChecked = Value;
        PushToClients(&TActionLink::SetChecked, Value);
        if (Value && FGroupIndex > 0) {
            UncheckGroup();
        }
        Change();
    } catch (...) {
        FChecking = false;
        throw;
    }
    FChecking = false;
}

void TCustomAction::UncheckGroup()
{
    TCustomActionList *list = ActionList();
    if (list == nullptr) {
        return;
    }
    for (Integer i = 0; i < list->ActionCount(); ++i) {
        auto *other = dynamic_cast<TCustomAction *>(list->Actions(i));
        if (other != nullptr && other != this && other->FGroupIndex == FGroupIndex) {
            other->SetChecked(false);
        }
    }
}

void TCustomAction::SetEnabled(bool Value)
{
    SetProperty(FEnabled, Value, &TActionLink::SetEnabled);
}

void TCustomAction::SetVisible(bool Value)
{
    SetProperty(FVisible, Value, &TActionLink::SetVisible);
}

void TCustomAction::SetHint(const QString &Value)
{
    SetProperty(FHint, Value, &TActionLink::SetHint);
}

bool TCustomAction::DoHint(QString &AHintStr)
{
    bool canShow = true;
    if (OnHint.Assigned()) {
        OnHint(AHintStr, canShow);
    }
    return canShow;
}

void TCustomAction::SetHelpContext(Integer Value)
{
    SetProperty(FHelpContext, Value, &TActionLink::SetHelpContext);
}

void TCustomAction::SetShortCut(TShortCut Value)
{
    SetProperty(FShortCut, Value, &TActionLink::SetShortCut);
}

bool TCustomAction::HasShortCut(TShortCut Value) const
{
    return Value != 0 && (Value == FShortCut || FSecondaryShortCuts.IndexOfShortCut(Value) >= 0);
}

void TCustomAction::SetImageIndex(Integer Value)
{
    SetProperty(FImageIndex, Value, &TActionLink::SetImageIndex);
}

void TCustomAction::SetGroupIndex(Integer Value)
{
    if (Value == FGroupIndex) {
        return;
    }
    FGroupIndex = Value;
    if (FChecked && FGroupIndex > 0) {
        UncheckGroup();
    }
}

// TCustomActionList

TCustomActionList::TCustomActionList(TComponent *AOwner)
    : TComponent(AOwner)
{
    LiveLists().push_back(this);
    HookIdleUpdate();
}

void TCustomActionList::SetImages(TCustomImageList *Value)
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
    Change();
}

void TCustomActionList::Notification(TComponent *AComponent, TOperation Operation)
{
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages) {
        FImages = nullptr;
    }
}

TCustomActionList::~TCustomActionList()
{
    std::erase(LiveLists(), this);
    FFreeing = true;
    while (!FActions.empty()) {
        TContainedAction *action = FActions.back();
        action->Free(); // leaves this list on its way out
        if (!FActions.empty() && FActions.back() == action) {
            FActions.pop_back();
        }
    }
}

TContainedAction *TCustomActionList::Actions(Integer Index) const
{
    if (Index < 0 || Index >= ActionCount()) {
        throw CreateFmt<EListError>(SListIndexError, {Index});
    }
    return FActions[static_cast<std::size_t>(Index)];
}

Integer TCustomActionList::IndexOf(const TContainedAction *Action) const
{
    const auto it = std::find(FActions.begin(), FActions.end(), Action);
    return it == FActions.end() ? -1 : static_cast<Integer>(it - FActions.begin());
}

bool TCustomActionList::ExecuteAction(TBasicAction *Action)
{
    bool handled = false;
    OnExecute(Action, handled);
    return handled;
}

bool TCustomActionList::UpdateAction(TBasicAction *Action)
{
    bool handled = false;
    OnUpdate(Action, handled);
    return handled;
}

bool TCustomActionList::IsShortCut(TShortCut ShortCut)
{
    if (ShortCut == 0) {
        return false;
    }
    for (TContainedAction *action : FActions) {
        auto *custom = dynamic_cast<TCustomAction *>(action);
        if (custom != nullptr && custom->HasShortCut(ShortCut)) {
            return custom->HandleShortCut();
        }
    }
    return false;
}

void TCustomActionList::UpdateActions()
{
    // An update handler may free actions, or this list: look everything up again each time.
    for (Integer i = 0; IsLive(this) && i < ActionCount(); ++i) {
        FActions[static_cast<std::size_t>(i)]->Update();
    }
}

void TCustomActionList::Change()
{
    OnChange(this);
}

void TCustomActionList::AddAction(TContainedAction *Action)
{
    FActions.push_back(Action);
    Action->FActionList = this;
    Change();
}

void TCustomActionList::RemoveAction(TContainedAction *Action)
{
    // Searched from the end: a list frees its actions last first, so each is found at once.
    const auto it = std::find(FActions.rbegin(), FActions.rend(), Action);
    if (it == FActions.rend()) {
        return;
    }
    FActions.erase(std::next(it).base());
    Action->FActionList = nullptr;
    if (!FFreeing) {
        Change();
    }
}

void UpdateActionLists()
{
    const std::vector<TCustomActionList *> lists = LiveLists();
    for (TCustomActionList *list : lists) {
        if (IsLive(list) && !list->IsLoading() && !list->IsDestroying()) {
            list->UpdateActions();
        }
    }
}
