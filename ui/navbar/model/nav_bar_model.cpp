/*
 * Implements the groups, items and links of a navigation bar and keeps the references between them
 * valid. A setter stores its value and reports through Changed, mostly after filtering out an
 * equal value. An item that goes has its links deleted from the groups; each dying link gives up
 * its selection, is announced to the groups collection, and lets its group bound the top visible
 * index again. Selected and top indexes set while a group loads are stored unchecked, and Loaded
 * applies the selected one. What belongs to layers above, such as focus objects, is made and
 * released through the host interface.
 */
#include "ui/navbar/model/nav_bar_model.h"

#include "platform/fw/actions/actions.h"
#include "platform/fw/controls/control.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/scope_guards.h"
#include "ui/common/core/core_services.h"
#include "ui/common/core/object_links.h"
#include "ui/navbar/model/group_control_options.h"
#include "ui/navbar/model/nav_bar_item_action_link.h"
#include "ui/navbar/texts/nav_bar_texts.h"

#include <algorithm>

namespace {

using THelper = TqxNavBarCustomAccessibilityHelper;

IqxNavBarModelHost *HostOf(const TqxNavBarGroup *AGroup)
{
    return AGroup != nullptr ? AGroup->NavBar() : nullptr;
}

/// The element's focus object, made by its bar on first request (none outside a bar).
THelper *ElementHelper(THelper *&AField,
                       TqxNavBarFocusElement AKind,
                       TObject *AElement,
                       const TqxNavBarGroup *AGroup)
{
    // Without a bar the field stays null, so a later request tries again once the group has joined
    // one.
    if (AField == nullptr) {
        if (IqxNavBarModelHost *bar = HostOf(AGroup)) {
            AField = bar->CreateAccessibilityHelper(AKind, AElement);
        }
    }
    return AField;
}

void ReleaseElementHelper(THelper *&AField, const TqxNavBarGroup *AGroup)
{
    if (AField == nullptr) {
        return;
    }
    if (IqxNavBarModelHost *bar = HostOf(AGroup)) {
        bar->ReleaseAccessibilityHelper(AField);
    }
    AField = nullptr;
}

} // namespace

// --- TqxNavBarCustomItem ---

TqxNavBarCustomItem::TqxNavBarCustomItem(TComponent *AOwner)
    : TqxNavBarComponentCollectionItem(AOwner)
{}

void TqxNavBarCustomItem::SetCaption(const QString &Value)
{
    if (FCaption != Value) {
        FCaption = Value;
        Changed(false);
    }
}

void TqxNavBarCustomItem::SetLargeImageIndex(Integer Value)
{
    if (FLargeImageIndex != Value) {
        FLargeImageIndex = Value;
        Changed(false);
    }
}

void TqxNavBarCustomItem::SetSmallImageIndex(Integer Value)
{
    if (FSmallImageIndex != Value) {
        FSmallImageIndex = Value;
        Changed(false);
    }
}

void TqxNavBarCustomItem::SetVisible(bool Value)
{
    if (FVisible != Value) {
        DoSetVisible(Value);
    }
}

// SetVisible has already filtered out an equal value. TqxNavBarGroup replaces this step without
// calling it, so anything added here has to be added there as well.
void TqxNavBarCustomItem::DoSetVisible(bool Value)
{
    FVisible = Value;
    Changed(true);
}

// Found anew on each call through the collection: an item taken out of its collection has no bar
// from that moment, which the destructors have to respect in their order.
IqxNavBarModelHost *TqxNavBarCustomItem::NavBar() const
{
    return Collection() != nullptr
               ? dynamic_cast<IqxNavBarModelHost *>(Collection()->HostComponent())
               : nullptr;
}

void TqxNavBarCustomItem::Assign(TPersistent *Source)
{
    // Caption and hint are not copied at this level; TqxNavBarItem::Assign adds them for items.
    if (auto *source = dynamic_cast<TqxNavBarCustomItem *>(Source)) {
        SetLargeImageIndex(source->LargeImageIndex());
        SetSmallImageIndex(source->SmallImageIndex());
        SetVisible(source->Visible());
        return;
    }
    TqcComponentCollectionItem::Assign(Source);
}

void TqxNavBarCustomItem::SetName(const QString &NewName)
{
    // A caption that only repeats the name follows a rename.
    const bool follows = !IsLoading() && Name() == FCaption;
    // The comparison has to come before this call, since afterwards Name() answers the new name.
    // With name and caption both "Mail", a rename to "Post" changes both; a caption "Inbox" stays.
    TqcComponentCollectionItem::SetName(NewName);
    if (follows) {
        SetCaption(NewName);
    }
}

// --- TqxNavBarItemLink ---

TqxNavBarItemLink::TqxNavBarItemLink(TCollection *ACollection)
    : TCollectionItem(ACollection)
{}

TqxNavBarItemLink::~TqxNavBarItemLink()
{
    // The group is looked up once, first, because the release of the focus object, the events and
    // the final report all depend on it.
    TqxNavBarGroup *group = Group();
    ReleaseElementHelper(FAccessibilityHelper, group);
    // Done while the link still has its group, so that FSelectedLink does not keep pointing at a
    // freed link. It does nothing when another link is selected or the group itself is being
    // destroyed.
    SetSelected(false);
    FItem = nullptr;
    if (group == nullptr) {
        return;
    }
    // Listeners are told even when the whole group is dying, unlike the group itself below. By now
    // Item() answers null, so a handler can only use the link's identity.
    if (auto *groups = dynamic_cast<TqxNavBarGroups *>(group->Collection());
        groups != nullptr && groups->OnLinkDestroying) {
        groups->OnLinkDestroying(groups, this);
    }
    if (!group->IsDestroying()) {
        group->LinksChanged(this);
    }
}

TqxNavBarGroup *TqxNavBarItemLink::Group() const
{
    // A link may exist without a collection, as it does for a moment in CreateLink; the cast then
    // gives null.
    auto *links = dynamic_cast<TqxNavBarItemLinks *>(Collection());
    return links != nullptr ? links->Group() : nullptr;
}

bool TqxNavBarItemLink::IsSelected() const
{
    TqxNavBarGroup *group = Group();
    return group != nullptr && group->SelectedLink() == this;
}

void TqxNavBarItemLink::SetSelected(bool Value)
{
    TqxNavBarGroup *group = Group();
    // Clearing a link that is not selected ends here, so it cannot take the selection from another
    // link of the group.
    if (Value == IsSelected() || group == nullptr || group->IsDestroying()) {
        return;
    }
    group->SetSelectedLinkIndex(Value ? Index() : -1);
}

bool TqxNavBarItemLink::CanSelect() const
{
    return FItem != nullptr && FItem->CanSelect();
}

void TqxNavBarItemLink::Assign(TPersistent *Source)
{
    if (auto *source = dynamic_cast<TqxNavBarItemLink *>(Source)) {
        // Written straight to the fields, with no report. Selection and focus object belong to the
        // single link and are not copied.
        Data = source->Data;
        FItem = source->FItem;
        return;
    }
    TCollectionItem::Assign(Source);
}

THelper *TqxNavBarItemLink::GetAccessibilityHelper()
{
    return ElementHelper(FAccessibilityHelper, TqxNavBarFocusElement::Link, this, Group());
}

// --- TqxNavBarItemLinks ---

TqxNavBarItemLinks::TqxNavBarItemLinks(TqxNavBarGroup *AGroup)
    : TCollection(TqxNavBarItemLink::StaticClass())
    , FGroup(AGroup)
{}

TPersistent *TqxNavBarItemLinks::GetOwner() const
{
    return FGroup;
}

void TqxNavBarItemLinks::Update(TCollectionItem *)
{
    // No single link is named: the group reports a change of all items.
    FGroup->LinkChanged();
}

void TqxNavBarItemLinks::Notify(TCollectionItem *Item, TCollectionNotification Action)
{
    TCollection::Notify(Item, Action);
    // Only additions are passed on from here; a removal is reported by the link's own destructor.
    if (Action == cnAdded) {
        FGroup->LinksChanged(static_cast<TqxNavBarItemLink *>(Item));
    }
}

// --- TqxNavBarGroup ---

TqxNavBarGroup::TqxNavBarGroup(TComponent *AOwner)
    : TqxNavBarCustomItem(AOwner)
    , FCustomStyles(std::make_unique<TqxNavBarGroupCustomStyles>(this))
    , FLinks(new TqxNavBarItemLinks(this))
{
    FCustomStyles->OnChange = TqxNavBarStyleChangeEvent(this, &TqxNavBarGroup::StylesChanged);
    FOptionsGroupControl = std::make_unique<TqxNavBarGroupControlOptions>(this);
}

TqxNavBarGroup::~TqxNavBarGroup()
{
    // Needs the bar, which is reached through the collection, so it runs while the group still
    // belongs to one.
    ReleaseAccessibilityHelpers();
    FCustomStyles.reset();
    // A virtual call from a destructor runs this class's version; an override in a descendant is
    // not reached.
    DestroyGroupControl();
    // Links dying with their group do not report to it, but they still tell the bar, which
    // may hold them as hot or pressed; so they go while their collection is whole.
    FSelectedLink = nullptr;
    // Left open on purpose until the collection is deleted, so that clearing it does not call
    // Update and through it LinkChanged on a dying group.
    FLinks->BeginUpdate();
    FLinks->Clear();
    delete FLinks;
    FLinks = nullptr;
}

TqcComponentCollection *TqxNavBarGroup::GetCollectionFromParent(TComponent *AParent)
{
    auto *bar = dynamic_cast<IqxNavBarModelHost *>(AParent);
    if (bar == nullptr) {
        throw CreateRes<EInvalidCast>(SInvalidCast);
    }
    return bar->Groups();
}

TqxNavBarItemLink *TqxNavBarGroup::CreateLink(TqxNavBarItem *AItem)
{
    // Both sides must be in a collection and share the same host component. A null item is refused
    // too, with an empty name in the message.
    if (AItem == nullptr || AItem->Collection() == nullptr || Collection() == nullptr
        || AItem->Collection()->HostComponent() != Collection()->HostComponent()) {
        throw EqxException(NavBarText(sqxNavBarCantCreateLink)
                               .arg(AItem != nullptr ? AItem->Name() : QString(), Name()));
    }
    // The item is set before the link enters the collection, because entering it fires
    // OnLinksChange and the handler should find the item there.
    auto *link = new TqxNavBarItemLink(nullptr);
    link->SetItem(AItem);
    link->SetCollection(FLinks);
    return link;
}

void TqxNavBarGroup::ClearLinks()
{
    FLinks->Clear();
}

void TqxNavBarGroup::RemoveLink(Integer Index)
{
    FLinks->Delete(Index);
}

void TqxNavBarGroup::RemoveLinks(TqxNavBarItem *AItem)
{
    Integer i = 0;
    while (i < LinkCount()) {
        // After a deletion the next link moves into the same index, so i only advances past a link
        // that stays. For links A, B, B, C and item B, index 1 is deleted twice and the loop ends
        // with A, C.
        if (Link(i)->Item() == AItem) {
            RemoveLink(i);
        } else {
            ++i;
        }
    }
}

Integer TqxNavBarGroup::SelectedLinkIndex() const
{
    // While loading, the stored index is answered, since the links may not be there yet. Later the
    // index is derived from the selected link, so it follows that link when others are inserted or
    // removed.
    if (IsLoading()) {
        return FPendingSelectedLinkIndex;
    }
    return FSelectedLink != nullptr ? FSelectedLink->Index() : -1;
}

void TqxNavBarGroup::SetSelectedLinkIndex(Integer Value)
{
    if (IsLoading()) {
        FPendingSelectedLinkIndex = Value;
        return;
    }
    IqxNavBarModelHost *bar = NavBar();
    // Brings the value into -1 to LinkCount() - 1. With 4 links, 9 becomes 3 and -5 becomes -1; an
    // empty group ends at -1. Without a bar, or when the bar forbids selection, any value turns
    // into a deselection.
    if (Value < -1 || bar == nullptr || !bar->AllowSelectLinks()) {
        Value = -1;
    } else {
        Value = std::min(Value, LinkCount() - 1);
    }
    const Integer current = SelectedLinkIndex();
    if (Value == current) {
        return;
    }
    // Needed only when this group goes from no selection to one; moving the selection within the
    // group leaves the others as they are.
    if (bar != nullptr && !bar->EachGroupHasSelectedLink() && current == -1 && Value != -1) {
        // Only one group of the bar holds a selected link.
        TqcObjectLinkScope self(this);
        // Deselecting other groups can run their OnSelectedLinkChanged handlers, and one of these
        // may free this group, hence the check before any member is touched again.
        bar->ClearSelectedLinks();
        if (!self.Alive()) {
            return;
        }
    }
    FSelectedLink = Value == -1 ? nullptr : Link(Value);
    Changed(false);
    if (OnSelectedLinkChanged) {
        OnSelectedLinkChanged(this);
    }
}

void TqxNavBarGroup::SetTopVisibleLinkIndex(Integer Value)
{
    if (IsLoading()) {
        FTopVisibleLinkIndex = Value;
        return;
    }
    // The outer max matters for an empty group: min(Value, -1) gives -1, which becomes 0. With 5
    // links, 7 becomes 4.
    Value = std::max(std::min(Value, LinkCount() - 1), 0);
    if (Value == FTopVisibleLinkIndex) {
        return;
    }
    FTopVisibleLinkIndex = Value;
    Changed(false);
    if (OnTopVisibleLinkChanged) {
        OnTopVisibleLinkChanged(this);
    }
}

void TqxNavBarGroup::SetExpanded(bool Value)
{
    if (FExpanded == Value) {
        return;
    }
    FExpanded = Value;
    // Recorded before Changed, so a layout started by that change already finds the group to bring
    // into view. Collapsing leaves the record alone.
    if (auto *groups = dynamic_cast<TqxNavBarGroups *>(Collection()); groups != nullptr && Value) {
        groups->SetJustExpandedGroup(this);
    }
    Changed(true);
    const TNotifyEvent &handler = Value ? OnExpanded : OnCollapsed;
    if (handler) {
        handler(this);
    }
}

void TqxNavBarGroup::SetShowExpandButton(bool Value)
{
    if (FShowExpandButton != Value) {
        FShowExpandButton = Value;
        Changed(false);
    }
}

void TqxNavBarGroup::SetShowAsIconView(bool Value)
{
    if (FShowAsIconView != Value) {
        FShowAsIconView = Value;
        Changed(false);
    }
}

void TqxNavBarGroup::SetShowCaption(bool Value)
{
    if (FShowCaption != Value) {
        FShowCaption = Value;
        Changed(false);
    }
}

void TqxNavBarGroup::SetLinksUseSmallImages(bool Value)
{
    if (FLinksUseSmallImages != Value) {
        FLinksUseSmallImages = Value;
        Changed(false);
    }
}

void TqxNavBarGroup::SetUseSmallImages(bool Value)
{
    if (FUseSmallImages != Value) {
        FUseSmallImages = Value;
        Changed(false);
    }
}

void TqxNavBarGroup::SetAlign(TqcTopBottom Value)
{
    if (FAlign != Value) {
        FAlign = Value;
        Changed(true);
    }
}

void TqxNavBarGroup::InitiateActions()
{
    for (Integer i = 0; i < LinkCount(); ++i) {
        TqxNavBarItem *item = Link(i)->Item();
        if (item != nullptr && item->Action() != nullptr) {
            item->ActionLink()->Update();
        }
    }
}

void TqxNavBarGroup::Loaded()
{
    // The inherited call comes first, as it ends the loading state; before that,
    // SetSelectedLinkIndex would only store the pending index again.
    TqxNavBarCustomItem::Loaded();
    FOptionsGroupControl->ControlLoaded(FControl != nullptr);
    SetSelectedLinkIndex(FPendingSelectedLinkIndex);
}

void TqxNavBarGroup::DoSetVisible(bool Value)
{
    IqxNavBarModelHost *bar = NavBar();
    // The order of the tests matters: a bar that is not null proves there is a collection to ask
    // for its host.
    const bool loading
        = IsLoading() || bar == nullptr || Collection()->HostComponent()->IsLoading();
    // Asked before FVisible changes, because the bar's answer may depend on which groups are
    // visible.
    TqxNavBarGroup *activeBefore = loading ? nullptr : bar->GetActiveGroup();
    FVisible = Value;
    if (FControlWindow != nullptr) {
        FControlWindow->SetVisible(Value);
    }
    Changed(true);
    if (loading) {
        return;
    }
    // A group shown while none is active becomes the active one, and hiding the active group
    // clears it. Other changes of visibility leave the active group alone.
    if (Value && activeBefore == nullptr) {
        bar->SetActiveGroup(this);
    } else if (!Value && activeBefore == this) {
        bar->SetActiveGroup(nullptr);
    }
}

void TqxNavBarGroup::Notification(TComponent *AComponent, TOperation Operation)
{
    TqxNavBarCustomItem::Notification(AComponent, Operation);
    if (Operation == opRemove) {
        // The cast succeeds only while the item's TqxNavBarItem part still exists, so the item's
        // destructor removes its links itself as well.
        if (auto *item = dynamic_cast<TqxNavBarItem *>(AComponent)) {
            RemoveLinks(item);
        }
        if (FControl != nullptr && AComponent == FControlWindow) {
            ControlRemoved();
        }
    }
}

void TqxNavBarGroup::LinksChanged(TqxNavBarItemLink *ALink)
{
    if (auto *groups = dynamic_cast<TqxNavBarGroups *>(Collection())) {
        groups->DoLinksChange(ALink);
    }
    // Setting the stored index again bounds it by the new count. A dying link is still counted at
    // this point: with 3 links and top index 2, the index stays 2 although 2 links remain.
    SetTopVisibleLinkIndex(FTopVisibleLinkIndex);
}

THelper *TqxNavBarGroup::GetAccessibilityHelper()
{
    return ElementHelper(FAccessibilityHelper, TqxNavBarFocusElement::Group, this, this);
}

THelper *TqxNavBarGroup::GetCaptionPanelAccessibilityHelper()
{
    return ElementHelper(
        FCaptionPanelAccessibilityHelper, TqxNavBarFocusElement::GroupCaptionPanel, this, this);
}

THelper *TqxNavBarGroup::GetLinkContainerAccessibilityHelper()
{
    return ElementHelper(
        FLinkContainerAccessibilityHelper, TqxNavBarFocusElement::GroupLinkContainer, this, this);
}

void TqxNavBarGroup::ReleaseAccessibilityHelpers()
{
    ReleaseElementHelper(FAccessibilityHelper, this);
    ReleaseElementHelper(FCaptionPanelAccessibilityHelper, this);
    ReleaseElementHelper(FLinkContainerAccessibilityHelper, this);
}

// --- TqxNavBarItem ---

TqxNavBarItem::TqxNavBarItem(TComponent *AOwner)
    : TqxNavBarCustomItem(AOwner)
    , FCustomStyles(std::make_unique<TqxNavBarItemCustomStyles>(this))
{
    FCustomStyles->OnChange = TqxNavBarStyleChangeEvent(this, &TqxNavBarItem::StylesChanged);
}

TqxNavBarItem::~TqxNavBarItem()
{
    FCustomStyles.reset();
    // Cancels the free notification, so that the action does not keep a reference to a freed item.
    SetAction(nullptr);
    // No link may outlive its item, whether or not an owner broadcasts the removal.
    if (IqxNavBarModelHost *bar = NavBar()) {
        TqxNavBarGroups *groups = bar->Groups();
        for (Integer i = 0; i < groups->Count(); ++i) {
            groups->Items(i)->RemoveLinks(this);
        }
    }
    // Last, because NavBar() goes through the collection; leaving it earlier would give no bar and
    // skip the loop that deletes the links.
    SetCollection(nullptr);
}

TqcComponentCollection *TqxNavBarItem::GetCollectionFromParent(TComponent *AParent)
{
    auto *bar = dynamic_cast<IqxNavBarModelHost *>(AParent);
    if (bar == nullptr) {
        throw CreateRes<EInvalidCast>(SInvalidCast);
    }
    return bar->Items();
}

void TqxNavBarItem::SetEnabled(bool Value)
{
    if (FEnabled != Value) {
        FEnabled = Value;
        Changed(false);
    }
}

TBasicAction *TqxNavBarItem::Action() const
{
    return FActionLink != nullptr ? FActionLink->Action() : nullptr;
}

void TqxNavBarItem::SetAction(TBasicAction *Value)
{
    // Unbinding drops only the link; caption, hint, images and states taken from the action stay
    // in the item.
    if (Value == nullptr) {
        if (TBasicAction *old = Action()) {
            old->RemoveFreeNotification(this);
        }
        FActionLink.reset();
        return;
    }
    if (FActionLink == nullptr) {
        FActionLink = std::make_unique<TqxNavBarItemActionLink>(this);
    }
    // The old action is released before the link is pointed at the new one, as Action() answers
    // the new one from then on.
    if (TBasicAction *old = Action(); old != nullptr && old != Value) {
        old->RemoveFreeNotification(this);
    }
    FActionLink->SetAction(Value);
    FActionLink->OnChange = TNotifyEvent(this, &TqxNavBarItem::DoActionChange);
    // An action that is still loading fills only what the item holds at its default; a loaded one
    // overwrites all five properties.
    ActionChange(Value, Value->IsLoading());
    Value->FreeNotification(this);
}

void TqxNavBarItem::DoActionChange(TObject *Sender)
{
    // Ignores a sender that is no longer the bound action; the comparison also justifies the
    // static cast.
    if (Sender == Action()) {
        ActionChange(static_cast<TBasicAction *>(Sender), false);
    }
}

void TqxNavBarItem::ActionChange(TBasicAction *Sender, bool CheckDefaults)
{
    auto *action = dynamic_cast<TCustomAction *>(Sender);
    if (action == nullptr || Sender != Action()) {
        return;
    }
    // With CheckDefaults a value the item already has wins: caption "Open" stays and an empty one
    // is filled. Enabled and visible count as default while true, so an item switched off is not
    // switched on by its action.
    if (!CheckDefaults || Caption().isEmpty()) {
        SetCaption(action->Caption());
    }
    if (!CheckDefaults || FEnabled) {
        SetEnabled(action->Enabled());
    }
    if (!CheckDefaults || Hint().isEmpty()) {
        SetHint(action->Hint());
    }
    // The two indexes are judged together: an item with large 3 and small -1 keeps both.
    if (!CheckDefaults || (LargeImageIndex() == -1 && SmallImageIndex() == -1)) {
        SetLargeImageIndex(action->ImageIndex());
        SetSmallImageIndex(action->ImageIndex());
    }
    if (!CheckDefaults || Visible()) {
        SetVisible(action->Visible());
    }
}

const TqxNavBarCustomGroupItemCalculator &TqxNavBarItem::GetCalculatorClass() const
{
    return TqxNavBarItemCalculator::Instance();
}

void TqxNavBarItem::Draw(IqxNavBarLinkPainter *APainter, TqxNavBarLinkViewInfo *ALinkInfo)
{
    APainter->DrawLink(ALinkInfo);
}

void TqxNavBarItem::Loaded()
{
    TqxNavBarCustomItem::Loaded();
    if (TBasicAction *action = Action()) {
        // Defaults only, so values read with the form are not overwritten by the action's.
        ActionChange(action, true);
    }
}

void TqxNavBarItem::Assign(TPersistent *Source)
{
    if (auto *source = dynamic_cast<TqxNavBarItem *>(Source)) {
        // The action goes first because binding it overwrites the item's values; the source's own
        // values are then written over them, so a caption the source changed for itself survives.
        SetAction(source->Action());
        TqxNavBarCustomItem::Assign(Source);
        SetCaption(source->Caption());
        SetEnabled(source->Enabled());
        SetHint(source->Hint());
        FCustomStyles->Assign(source->CustomStyles());
        OnClick = source->OnClick;
        return;
    }
    TqxNavBarCustomItem::Assign(Source);
}

void TqxNavBarItem::Notification(TComponent *AComponent, TOperation Operation)
{
    TqxNavBarCustomItem::Notification(AComponent, Operation);
    // The action may have let go of its link already, as it is being destroyed.
    if (Operation == opRemove && FActionLink != nullptr
        && (AComponent == Action() || Action() == nullptr)) {
        SetAction(nullptr);
    }
}

// --- collections ---

TqxNavBarCustomItem *TqxNavBarCustomItems::FindItemByCaption(const QString &ACaption) const
{
    for (Integer i = 0; i < GetCount(); ++i) {
        if (Items(i)->Caption() == ACaption) {
            return Items(i);
        }
    }
    return nullptr;
}

TqxNavBarGroups::TqxNavBarGroups(TComponent *ABar)
    : TqxNavBarCustomItems(ABar, TqcComponentCollectionItemClass::Of<TqxNavBarGroup>())
{}

void TqxNavBarGroups::Notify(TqcComponentCollectionItem *AItem, Integer AAction)
{
    TqxNavBarCustomItems::Notify(AItem, AAction);
    // The collection keeps only a plain pointer to the group, which would dangle once the group is
    // freed.
    if (AAction == ccnExtracting && AItem == FJustExpandedGroup) {
        FJustExpandedGroup = nullptr;
    }
}

void TqxNavBarGroups::DoLinksChange(TqxNavBarItemLink *ALink)
{
    // Inside a batch the report is dropped, not queued for later.
    if (BatchDepth() == 0 && OnLinksChange) {
        OnLinksChange(this, ALink);
    }
}

TqxNavBarItems::TqxNavBarItems(TComponent *ABar)
    : TqxNavBarCustomItems(ABar, TqcComponentCollectionItemClass::Of<TqxNavBarItem>())
{}

TqxNavBarItem *TqxNavBarItems::AddItemOfClass(TClassOf<TqxNavBarItem> AItemClass)
{
    TComponent *bar = HostComponent();
    // The new item is owned by the bar's owner, not by the bar or this collection.
    TqxNavBarItem *item = AItemClass.Create(bar != nullptr ? bar->Owner() : nullptr);
    if (bar != nullptr) {
        item->SetParentComponent(bar);
    }
    // Joining through the parent uses the bar's own item collection. This covers the case without
    // a bar and a collection that is not the one its bar answers.
    if (item->Collection() != this) {
        item->SetCollection(this);
    }
    SetItemName(item);
    return item;
}

void TqxNavBarItems::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxNavBarItems *>(Source);
    if (source == nullptr) {
        TqxNavBarCustomItems::Assign(Source);
        return;
    }
    BeginUpdate();
    // Closes the update on every way out, also when creating or assigning an item throws.
    TFinallyScope done([&] { EndUpdate(true); });
    // Items freed here take their links out of the groups, and the new items start without any.
    Clear();
    for (Integer i = 0; i < source->Count(); ++i) {
        TqxNavBarItem *from = source->Items(i);
        // Keeping the source item's class preserves its overrides of selection, layout and
        // drawing.
        AddItemOfClass(TClassOf<TqxNavBarItem>(from->ClassType()))->Assign(from);
    }
}
