/*
 * Keeps the selection of bar objects while bars are customized at run time or designed, deletes
 * what is selected, and fills the popups whose entries are items made for the moment. The
 * selection has two sources: the form designer's list for designed managers and the last selected
 * object for the rest; GetSelection joins them, and the queries about deleting, parents and
 * default selection build on it. Objects that can be freed from outside are held through object
 * links or watched by the free notificator, so methods look again after calls that may run other
 * code. Popup entries are taken out of their manager's item list and recorded here, because
 * ClearInternalItems has to free them.
 */
#include "ui/bars/design/design_controller.h"

#include "platform/fw/controls/win_control.h"
#include "platform/win/message_box_flags.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/design/form_designer.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/customize_support.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/item_registry.h"
#include "ui/bars/toolbars/quick_control.h"
#include "ui/bars/toolbars/toolbar_mark.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/common/core/object_links.h"

#include <algorithm>

namespace {

// The one instance: made on request by BarDesignController and deleted by FreeBarDesignController.
TqxBarDesignController *GController = nullptr;

// Null comes back for a missing link, for a target that is gone and for a target of another type,
// so one check by the caller covers all three.
template<class T>
T *TargetOf(TqcObjectLink *ALink)
{
    return ALink != nullptr ? dynamic_cast<T *>(ALink->Target) : nullptr;
}

// A null object falls through the casts and gives null, which lets callers pass LastSelected()
// unchecked.
TqxBarManager *ManagerOfObject(TObject *AObject)
{
    if (auto *link = dynamic_cast<TqxBarItemLink *>(AObject)) {
        return link->GetBarManager();
    }
    if (auto *component = dynamic_cast<TqxBarComponent *>(AObject)) {
        return component->GetBarManager();
    }
    if (auto *bar = dynamic_cast<TqxBar *>(AObject)) {
        return bar->BarManager();
    }
    return nullptr;
}

/// Shows the selection change of an object.
void RepaintSelectable(TObject *AObject)
{
    if (IqxBarSelectableItem *selectable = QuerySelectableItem(AObject)) {
        selectable->RefreshDesignView();
    }
}

} // namespace

// The controller is made on the first call that finds a manager list. Without a list and an
// earlier controller the result is null, so callers must be ready for that.
TqxBarDesignController *BarDesignController()
{
    if (GController == nullptr && BarManagerList() != nullptr) {
        GController = new TqxBarDesignController;
    }
    return GController;
}

void FreeBarDesignController()
{
    // The pointer is cleared after the delete: code that asks for the controller while the
    // destructor runs gets this same object instead of making a second one.
    delete GController;
    GController = nullptr;
}

void InstallBarDesignController()
{
    // A function is handed over rather than a controller, so a call of it finds the current
    // instance, or makes a new one after FreeBarDesignController.
    SetBarDesignControllerSource(
        []() -> IqxBarDesignController * { return BarDesignController(); });
}

void UninstallBarDesignController()
{
    SetBarDesignControllerSource(nullptr);
}

QString CustomizeCommandCaption()
{
    return QuickCustomizeCaption();
}

TqxBarDesignController::TqxBarDesignController()
    : FFormDesigner(std::make_unique<TqxBarFormDesigner>())
    , FFreeNotificator(new TqcFreeNotificator(nullptr))
{
    // The registration is a plain pointer and ownership stays with FFormDesigner, so the
    // destructor has to take it back.
    SetDesignTimeDesigner(FFormDesigner.get());
    FFreeNotificator->OnFreeNotification
        = TMethod<void(TComponent *)>(this, &TqxBarDesignController::PopupFreed);
}

// Runs when a popup added to FFreeNotificator is freed, by this class or by someone else. The
// cleared field is how the showing methods learn in mid-course that their popup is gone.
void TqxBarDesignController::PopupFreed(TComponent *AComponent)
{
    if (AComponent == FToolbarsPopup) {
        FToolbarsPopup = nullptr;
    }
    if (AComponent == FCustomizingPopup) {
        FCustomizingPopup = nullptr;
    }
}

TqxBarDesignController::~TqxBarDesignController()
{
    ClearInternalItems();
    FreeObjectLink(FLastSelected);
    // A designer that someone else registered in the meantime is left in place.
    if (DesignTimeDesigner() == FFormDesigner.get()) {
        SetDesignTimeDesigner(nullptr);
    }
    // The braces copy both pointers before the loop starts, so PopupFreed may clear the fields
    // while Free runs.
    for (TqxBarPopupMenu *popup : {FToolbarsPopup, FCustomizingPopup}) {
        if (popup != nullptr) {
            popup->Free();
        }
    }
    // QuickControl() reads its target through FQuickControl, so the control must be freed before
    // that link is.
    if (TqxBarQuickControl *quick = QuickControl()) {
        quick->Free();
    }
    FreeObjectLink(FQuickControl);
    FreeObjectLink(FCustomizingLink);
}

// --- internal items ---

TqxBarItemLink *TqxBarDesignController::AddInternalButton(TqxBarItemLinks *ALinks,
                                                          TClass AItemClass,
                                                          const QString &ACaption,
                                                          TNotifyEvent AOnClick,
                                                          TqxBar *ATag,
                                                          bool ABeginGroup)
{
    TqxBarItemLink *link = ALinks->AddNewItem(AItemClass);
    TqxBarItem *item = link->Item();
    // Recorded and taken from the manager before it is set up, the item already belongs to the
    // next ClearInternalItems.
    AddInternalItem(item);
    item->SetCaption(ACaption);
    item->OnClick = AOnClick;
    // The entry names the toolbar it stands for, for the popup's own handlers and the
    // program's (ToolbarOfEntry).
    if (ATag != nullptr) {
        // The tag is a running number that ClearInternalItems does not reset, so entries of a
        // later popup get new numbers. The bar itself is held through an object link because it
        // may be freed while the entry still exists.
        FEntryToolbars.emplace_back(++FLastEntryToolbarTag, NewObjectLink(ATag));
        item->SetTag(FLastEntryToolbarTag);
    }
    link->SetBeginGroup(ABeginGroup);
    return link;
}

// Without AList the item goes into FInternalItems and is freed by ClearInternalItems. With AList
// the caller owns the object links and must free them and the items; ToolbarOfEntry does not
// recognise such items.
void TqxBarDesignController::AddInternalItem(TqxBarItem *AItem, std::vector<TqcObjectLink *> *AList)
{
    (AList != nullptr ? *AList : FInternalItems).push_back(NewObjectLink(AItem));
    DetachItemFromManager(AItem);
}

// Takes the item out of the manager's list without freeing it: AddInternalButton goes on to set it
// up afterwards.
void TqxBarDesignController::DetachItemFromManager(TqxBarItem *AItem)
{
    if (TqxBarManager *manager = AItem->GetBarManager()) {
        manager->ItemList()->Remove(AItem);
    }
}

void TqxBarDesignController::ClearInternalItems()
{
    std::vector<TqcObjectLink *> items;
    // The list is emptied before the first Free, so a nested call finds nothing to free twice, and
    // items added meanwhile go into a new list.
    items.swap(FInternalItems);
    for (TqcObjectLink *link : items) {
        // The item may have been freed earlier, for example by FreeLinkedItems; its object link
        // still has to be released.
        if (link->Target != nullptr) {
            static_cast<TqxBarItem *>(link->Target)->Free();
        }
        FreeObjectLink(link);
    }
    // The entries that named toolbars are gone with them.
    std::vector<std::pair<LongInt, TqcObjectLink *>> toolbars;
    toolbars.swap(FEntryToolbars);
    for (const auto &entry : toolbars) {
        FreeObjectLink(entry.second);
    }
}

// Adds nothing when the links have no manager, the manager forbids customizing, or the
// CanCustomize hook refuses. A hook that is not set does not stand in the way.
void TqxBarDesignController::AddCustomizeCommand(TqxBarItemLinks *ALinks,
                                                 TClass AItemClass,
                                                 bool ABeginGroup)
{
    TqxBarManager *manager = ALinks->BarManager();
    if (manager == nullptr || !manager->CanCustomize()
        || (Hooks.CanCustomize && !Hooks.CanCustomize(manager))) {
        return;
    }
    TqxBarItemLink *link = AddInternalButton(
        ALinks,
        AItemClass,
        CustomizeCommandCaption(),
        [this, manager](TObject *) {
            // The handler holds the manager as a plain pointer, so it must be found in the manager
            // list before it is used.
            if (BarManagerList() == nullptr || BarManagerList()->IndexOf(manager) < 0) {
                return;
            }
            // The hook replaces the built-in way: the manager's customizing state is then the
            // hook's to set.
            if (Hooks.Customize) {
                Hooks.Customize(manager);
            } else {
                manager->SetIsCustomizing(true);
            }
        },
        nullptr,
        ABeginGroup);
    // Greyed out while the customization form is open. The state is read once, when the entry is
    // made; without the hook the entry is enabled.
    link->Item()->SetEnabled(!(Hooks.IsCustomizationFormOpen && Hooks.IsCustomizationFormOpen()));
}

void TqxBarDesignController::FreeLinkedItems(TqxBarItemLinks *ALinks)
{
    // The loop reads position 0 each time and depends on Free taking the link out of the list.
    // Freeing the item rather than its link keeps entries made for an earlier fill from piling up.
    while (ALinks->Count() > 0) {
        TqxBarItemLink *link = ALinks->Links(0);
        if (link->Item() != nullptr) {
            link->Item()->Free();
        } else {
            link->Free();
        }
    }
}

// --- toolbars popup ---

void TqxBarDesignController::FillToolbarsPopup(TqxBarItemLinks *ALinks)
{
    // Emptying the links first lets the same popup be filled again without doubled entries.
    FreeLinkedItems(ALinks);
    TqxBarManager *manager = ALinks->BarManager();
    if (manager == nullptr) {
        return;
    }
    for (Integer i = 0; i < manager->Bars()->Count(); ++i) {
        TqxBar *bar = manager->Bars()->Items(i);
        // Left out are bars the user may not close, hidden ones, and bars merged into another,
        // which do not stand on their own at that time.
        if (!bar->CanCloseBar() || bar->Hidden() || bar->MergeData()->MergedInto != nullptr) {
            continue;
        }
        TqxBarItemLink *link = AddInternalButton(
            ALinks,
            TqxBarButton::StaticClass(),
            bar->Caption(),
            [this](TObject *Sender) {
                // The toolbar is looked up at the click instead of being captured, since it may
                // have been freed after the popup was filled.
                if (TqxBar *toolbar = ToolbarOfEntry(dynamic_cast<TqxBarItem *>(Sender))) {
                    toolbar->SetVisible(!toolbar->Visible());
                }
            },
            bar,
            false);
        auto *button = static_cast<TqxBarButton *>(link->Item());
        button->SetButtonStyle(bsChecked);
        // The check mark shows the visibility at the time of filling.
        button->SetDown(bar->Visible());
    }
    AddCustomizeCommand(ALinks, TqxBarButton::StaticClass(), true);
}

TqxBar *TqxBarDesignController::ToolbarOfEntry(const TqxBarItem *AEntry) const
{
    // A tag alone proves nothing, as the program may use tags on its own items. A program's item
    // with tag 3 gives null even if the entry numbered 3 exists, because it is not in
    // FInternalItems.
    if (AEntry == nullptr || AEntry->Tag() == 0
        || std::none_of(FInternalItems.begin(),
                        FInternalItems.end(),
                        [AEntry](TqcObjectLink *ALink) { return ALink->Target == AEntry; })) {
        return nullptr;
    }
    // The bar may have gone while the popup was open: the entry only names it.
    for (const auto &[tag, link] : FEntryToolbars) {
        if (tag == AEntry->Tag()) {
            // Null when the toolbar has been freed, so callers must check although the entry was
            // found.
            return static_cast<TqxBar *>(link->Target);
        }
    }
    return nullptr;
}

TqxBarPopupMenu *TqxBarDesignController::ToolbarsPopup() const
{
    return FToolbarsPopup;
}

void TqxBarDesignController::ShowToolbarsPopup(TqxBarManager *AManager)
{
    if (AManager == nullptr) {
        return;
    }
    ClearInternalItems();
    if (TqxBarPopupMenu *old = ToolbarsPopup()) {
        if (old->IsShowing()) {
            return;
        }
        old->Free();
    }
    auto *popup = new TqxBarPopupMenu(AManager->Owner());
    FToolbarsPopup = popup;
    // From here on FToolbarsPopup becomes null if the popup is freed, which the checks below
    // depend on.
    FFreeNotificator->AddSender(popup);
    popup->SetBarManager(AManager);
    FillToolbarsPopup(popup->ItemLinks());
    // The list may come back changed, empty, or with the popup itself gone; the local pointer must
    // not be used before the field has been checked.
    AManager->DoShowToolbarsPopup(popup->ItemLinks());
    if (ToolbarsPopup() == nullptr) {
        return;
    }
    if (popup->ItemLinks()->Count() == 0) {
        popup->Free();
        return;
    }
    CloseActiveBarControl();
    // Closing the active bar window may free the popup as well, hence the second check. After it
    // has been shown the popup is kept; the next call or the destructor frees it.
    if (ToolbarsPopup() != nullptr) {
        popup->PopupFromCursorPos();
    }
}

// --- selection ---

namespace {

bool IsDesignedObject(TObject *AObject)
{
    // A designed manager is selected where nothing of its bars is (it has no manager itself,
    // so it never counts among a manager's selected bar objects).
    TqxBarManager *manager = dynamic_cast<TqxBarManager *>(AObject);
    if (manager == nullptr) {
        manager = ManagerOfObject(AObject);
    }
    return manager != nullptr && manager->IsDesigning();
}

bool Contains(const std::vector<TObject *> &AList, TObject *AObject)
{
    // Null is never found, so callers may pass a missing item or owner.
    return AObject != nullptr && std::find(AList.begin(), AList.end(), AObject) != AList.end();
}

/// The item a selected object stands for when items are deleted.
TqxBarItem *ItemOfSelected(TObject *AObject)
{
    if (auto *link = dynamic_cast<TqxBarItemLink *>(AObject)) {
        return link->Item();
    }
    return dynamic_cast<TqxBarItem *>(AObject);
}

/// Whether an owner of the object (the sub item whose menu holds a link, up the chain of
/// menus) is among the items that go.
bool OwnerGoes(TObject *AObject, const std::vector<TObject *> &AItems, Integer ADepth = 0)
{
    auto *link = dynamic_cast<TqxBarItemLink *>(AObject);
    TObject *owner
        = link != nullptr && link->Links() != nullptr ? link->Links()->GetOwnerObject() : nullptr;
    auto *ownerItem = dynamic_cast<TqxBarItem *>(owner);
    // The depth limit ends the walk when menus hold each other in a circle: deeper than 16 steps
    // the owner counts as staying.
    if (ownerItem == nullptr || ADepth > 16) {
        return false;
    }
    if (Contains(AItems, ownerItem)) {
        return true;
    }
    // The owner may be placed by several links, and one chain that reaches an item that goes is
    // enough. With a link in the menu of S, S placed in the menu of T, and T in the list: S is not
    // found, the next step finds T, and the result is true.
    for (Integer i = 0; i < ownerItem->GetLinkCount(); ++i) {
        if (OwnerGoes(ownerItem->GetLink(i), AItems, ADepth + 1)) {
            return true;
        }
    }
    return false;
}

} // namespace

TObject *TqxBarDesignController::LastSelected() const
{
    return FLastSelected != nullptr ? FLastSelected->Target : nullptr;
}

void TqxBarDesignController::SetLastSelected(TObject *AObject)
{
    TObject *old = LastSelected();
    // Selecting the same object again neither repaints nor calls the hook.
    if (old == AObject) {
        return;
    }
    FreeObjectLink(FLastSelected);
    FLastSelected = NewObjectLink(AObject);
    // Both repaints come after the field has changed, so the old object draws itself as unselected
    // and the new one as selected. The hook runs last.
    if (old != nullptr) {
        RepaintSelectable(old);
    }
    if (AObject != nullptr) {
        RepaintSelectable(AObject);
    }
    if (Hooks.SelectionChanged) {
        Hooks.SelectionChanged(AObject);
    }
}

std::vector<TObject *> TqxBarDesignController::GetSelection(TqxBarManager *AManager) const
{
    // The designer's selection reduced to bar objects: one form designer serves every designed
    // manager, so a manager's share is what belongs to it.
    std::vector<TObject *> designed;
    // A manager being designed is asked for its own selection; otherwise the form designer's whole
    // selection is taken and filtered below. A null manager lets bar objects of every manager
    // through.
    if (AManager != nullptr && AManager->IsDesigning()) {
        AManager->GetSelectedObjects(designed);
    } else {
        FFormDesigner->FillSelection(designed);
    }
    // Noted before the filter: with only a form selected in the designer, the list ends up empty,
    // yet the last selected object must not be reported in its place.
    const bool designerSelects = !designed.empty();
    RemoveNonSelectableObjects(designed);
    std::vector<TObject *> result;
    for (TObject *object : designed) {
        if (AManager == nullptr || ManagerOfObject(object) == AManager) {
            result.push_back(object);
        }
    }
    // At run time the selection is the last selected object alone.
    if (result.empty() && !designerSelects && LastSelected() != nullptr
        && !IsDesignedObject(LastSelected())
        && (AManager == nullptr || ManagerOfObject(LastSelected()) == AManager)) {
        result.push_back(LastSelected());
    }
    return result;
}

bool TqxBarDesignController::IsSelected(TObject *AObject) const
{
    if (AObject == nullptr) {
        return false;
    }
    IqxBarSelectableItem *selectable = QuerySelectableItem(AObject);
    if (selectable != nullptr && IsDesignedObject(AObject)) {
        // A link counts as selected with its item too.
        return selectable->IsSelectedInDesign();
    }
    // Objects that are not designed have no state of their own to ask, so the selection list
    // decides.
    return Contains(GetSelection(), AObject);
}

void TqxBarDesignController::ChangeSelection(TObject *AObject, Integer AOperation)
{
    // The manager keeps its own last selected link. CanDeleteCurrentSelection compares it with
    // LastSelected() at run time, so the two have to change together.
    if (auto *link = dynamic_cast<TqxBarItemLink *>(AObject)) {
        if (TqxBarManager *manager = link->GetBarManager()) {
            manager->SetLastSelectedLink(link);
        }
    }
    if (IqxBarSelectableItem *selectable = QuerySelectableItem(AObject)) {
        selectable->SelectInDesign(AOperation);
    } else if (AObject == nullptr && AOperation == soAlone) {
        // A null object clears the designer's selection with soAlone; with other operations that
        // selection stays as it is.
        FFormDesigner->ChangeObjectSelection(nullptr, soAlone);
    }
    // Operations other than these three leave the last selected object untouched.
    if (AOperation == soRecheck) {
        RecheckLastSelected();
    } else if (AOperation == soReplace || AOperation == soAlone) {
        SetLastSelected(AObject);
    }
}

void TqxBarDesignController::SelectPersistent(TObject *AObject, Integer AOperation)
{
    if (SupportsSelectableItem(AObject)) {
        ChangeSelection(AObject, AOperation);
        return;
    }
    // Anything else (the manager itself, a form) is the designer's alone to select.
    auto *manager = dynamic_cast<TqxBarManager *>(AObject);
    if (manager == nullptr) {
        // An object such as a form does not lead to a manager, so the one being customized passes
        // the request on.
        manager = GetCustomizingManager();
    }
    if (manager != nullptr) {
        manager->DesignerSelect(AObject, AOperation);
    }
    // The designer's selection changed without ChangeSelection, so the last selected object may no
    // longer be part of it.
    RecheckLastSelected();
}

// Unlike SetLastSelected this neither repaints nor calls the hook, which suits an object about to
// be freed.
void TqxBarDesignController::ForgetLastSelected(TObject *AObject)
{
    if (AObject != nullptr && LastSelected() == AObject) {
        FreeObjectLink(FLastSelected);
        FLastSelected = nullptr;
    }
}

void TqxBarDesignController::RecheckLastSelected()
{
    TObject *last = LastSelected();
    TqxBarManager *manager = ManagerOfObject(last);
    if (last == nullptr) {
        return;
    }
    // The program is left when it was told so and none of its windows is active: the window
    // system reports it inactive for a moment as the activation moves between its own windows.
    const bool programLeft = !FApplicationActive && GetActiveWindow() == nullptr;
    // The last selected object is dropped when its manager no longer customizes or designs. While
    // designing it must also still be in the designer's selection; at run time there is no such
    // list to compare with.
    if (manager == nullptr || programLeft || !manager->IsCustomizingOrDesigning()
        || (manager->IsDesigning() && !Contains(GetSelection(), last))) {
        SetLastSelected(nullptr);
    }
}

void TqxBarDesignController::ApplicationActivated(bool AActive)
{
    FApplicationActive = AActive;
    RecheckLastSelected();
}

bool TqxBarDesignController::IsSingleSelection() const
{
    TqxBarManager *manager = GetCustomizingManager();
    return manager != nullptr && GetSelection(manager).size() == 1;
}

bool TqxBarDesignController::SelectionHasSharedItems(TqxBarManager *AManager) const
{
    for (TObject *object : GetSelection(AManager)) {
        TqxBarItem *item = ItemOfSelected(object);
        if (item != nullptr && item->GetLinkCount() > 1) {
            return true;
        }
    }
    return false;
}

bool TqxBarDesignController::ShouldSelectByDefault(TObject *AObject) const
{
    if (AObject == nullptr) {
        return false;
    }
    if (!IsDesignedObject(AObject)) {
        return LastSelected() == AObject;
    }
    TqxBarManager *manager = ManagerOfObject(AObject);
    if (GetSelection(manager).size() != 1) {
        return false;
    }
    // Links count as selected along with their item, so for an item placed several times just the
    // link being customized is the default.
    if (SelectionHasSharedItems(manager)) {
        return IsCustomizingLinkObject(AObject);
    }
    return true;
}

TqxBarManager *TqxBarDesignController::GetCustomizingManager() const
{
    // The manager of the last selected object comes before the search through the list, even if
    // another manager has selected objects too.
    if (TqxBarManager *manager = ManagerOfObject(LastSelected())) {
        return manager;
    }
    TqxBarManagerList *managers = BarManagerList();
    if (managers == nullptr) {
        return nullptr;
    }
    // The first manager with a selected bar object, else the one that customizes.
    for (Integer i = 0; i < managers->Count(); ++i) {
        if (!GetSelection(managers->GetManager(i)).empty()) {
            return managers->GetManager(i);
        }
    }
    return managers->GetCustomizingManager();
}

std::vector<TObject *> TqxBarDesignController::DeletableSelection(TqxBarManager *AManager,
                                                                  bool ADeleteItems) const
{
    std::vector<TObject *> result;
    for (TObject *object : GetSelection(AManager)) {
        auto *link = dynamic_cast<TqxBarItemLink *>(object);
        // Ctrl+Del on a link deletes the item the link places ("Delete Item").
        TObject *target = link != nullptr && ADeleteItems ? link->Item() : object;
        IqxBarSelectableItem *selectable = QuerySelectableItem(target);
        // Whatever allows it goes: a link, a toolbar or a group; an item loses its links with
        // Del and goes itself with Ctrl+Del.
        if (selectable != nullptr && selectable->IsDeletable(ADeleteItems)
            && !Contains(result, target)) {
            result.push_back(target);
        }
    }
    if (ADeleteItems) {
        // An item inside the menu of another item that goes goes with it.
        std::vector<TObject *> kept;
        for (TObject *object : result) {
            auto *item = dynamic_cast<TqxBarItem *>(object);
            bool goesWithOwner = false;
            for (Integer i = 0; item != nullptr && i < item->GetLinkCount() && !goesWithOwner;
                 ++i) {
                // Checked against the full result, not the kept part, so the order of selection
                // does not matter. If U holds T and T holds S, and all three are selected, only U
                // is kept.
                goesWithOwner = OwnerGoes(item->GetLink(i), result);
            }
            if (!goesWithOwner) {
                kept.push_back(object);
            }
        }
        result.swap(kept);
    }
    return result;
}

bool TqxBarDesignController::CanDeleteCurrentSelection() const
{
    TqxBarManager *manager = GetCustomizingManager();
    if (manager == nullptr) {
        return false;
    }
    if (manager->IsDesigning()) {
        return !DeletableSelection(manager, false).empty();
    }
    auto *link = dynamic_cast<TqxBarItemLink *>(LastSelected());
    // At run time the controller and the manager must name the same link; otherwise there is
    // nothing to delete.
    return link != nullptr && manager->GetLastSelectedLink() == link;
}

bool TqxBarDesignController::HasFocusInChain(TqxBarManager *AManager)
{
    auto *form = dynamic_cast<TWinControl *>(AManager != nullptr ? AManager->Owner() : nullptr);
    if (form == nullptr || !form->HandleAllocated()) {
        return false;
    }
    HWND focus = GetFocus();
    // IsChild is false for the window itself, so focus on the form is compared separately.
    return focus != nullptr
           && (focus == form->WindowHandle() || IsChild(form->WindowHandle(), focus));
}

bool TqxBarDesignController::SelectParentOfSelection(bool ANeedFocus)
{
    TqxBarManager *manager = GetCustomizingManager();
    if (manager == nullptr || (ANeedFocus && !HasFocusInChain(manager))) {
        return false;
    }
    const std::vector<TObject *> selection = GetSelection(manager);
    // With several objects selected, the last in the list decides whose parent is taken.
    IqxBarSelectableItem *last
        = selection.empty() ? nullptr : QuerySelectableItem(selection.back());
    return last != nullptr && last->TrySelectParent();
}

// Must run before anything is freed, because it walks from an object that is about to go. Gives
// null when neither a neighbour nor the parent stays.
TObject *TqxBarDesignController::ObjectAfterDeletion(const std::vector<TObject *> &AGoing) const
{
    if (AGoing.empty()) {
        return nullptr;
    }
    // The walk goes over links where links were selected (the items that go are theirs), else
    // from the last object that goes.
    TObject *start = AGoing.back();
    for (TObject *object : GetSelection(GetCustomizingManager())) {
        if (dynamic_cast<TqxBarItemLink *>(object) != nullptr) {
            start = object;
        }
    }
    // A link has to outlive three things: its own deletion, that of its item, and that of an item
    // whose menu holds it.
    auto stays = [&AGoing](TObject *AObject) {
        auto *link = dynamic_cast<TqxBarItemLink *>(AObject);
        if (AObject == nullptr || Contains(AGoing, AObject)) {
            return false;
        }
        return link == nullptr || (!Contains(AGoing, link->Item()) && !OwnerGoes(link, AGoing));
    };
    IqxBarSelectableItem *first = QuerySelectableItem(start);
    if (first == nullptr) {
        return nullptr;
    }
    // The walk may be a ring, so it stops on coming back to the start as well as at the end.
    for (IqxBarSelectableItem *next = first->GetFollowingSelectable();
         next != nullptr && next != first;
         next = next->GetFollowingSelectable()) {
        if (stays(next->GetSelectableInstance())) {
            return next->GetSelectableInstance();
        }
    }
    auto *link = dynamic_cast<TqxBarItemLink *>(start);
    // With no neighbour left, the owner of the link's list is tried, or the selection parent for
    // other objects; it must pass the same test.
    TObject *parent = link != nullptr
                          ? (link->Links() != nullptr ? link->Links()->GetOwnerObject() : nullptr)
                          : first->GetSelectionParent();
    return stays(parent) ? parent : nullptr;
}

void TqxBarDesignController::SelectAlone(TObject *AObject)
{
    if (auto *link = dynamic_cast<TqxBarItemLink *>(AObject)) {
        SelectNewLink(link);
    } else {
        // A toolbar's parent (its dock site or form) is the designer's to select.
        SelectPersistent(AObject, soAlone);
    }
}

bool TqxBarDesignController::DeleteCurrentSelection(bool ADeleteItems, bool ANeedFocus)
{
    TqxBarManager *manager = GetCustomizingManager();
    // CanDeleteCurrentSelection refuses a null manager, so the manager can be used unchecked
    // below.
    if (!CanDeleteCurrentSelection() || (ANeedFocus && !HasFocusInChain(manager))) {
        return false;
    }
    // ADeleteItems has no effect here: the link alone is freed. The cast is sound because
    // CanDeleteCurrentSelection has just established that the last selected object is a link.
    if (!manager->IsDesigning()) {
        // At run time the last selected link goes from its bar.
        auto *link = static_cast<TqxBarItemLink *>(LastSelected());
        // Both references are dropped before Free, so neither the manager nor the controller names
        // a freed link.
        manager->SetLastSelectedLink(nullptr);
        ForgetLastSelected(link);
        link->Free();
        manager->DesignerModified();
        return true;
    }
    const std::vector<TObject *> going = DeletableSelection(manager, ADeleteItems);
    // CanDeleteCurrentSelection asked for the Del case; the list for Ctrl+Del can still be empty.
    if (going.empty()) {
        return false;
    }
    // Del on something whose item is placed by more than one link asks first. Every answer but Yes
    // leaves everything unchanged, as nothing has been touched yet.
    if (!ADeleteItems
        && std::any_of(going.begin(),
                       going.end(),
                       [](TObject *AObject) {
                           TqxBarItem *item = ItemOfSelected(AObject);
                           return item != nullptr && item->GetLinkCount() > 1;
                       })
        && BarMessageBox(GetLocalizedResString(&qxSBAR_WANTTODELETECOMPLEXITEM),
                         MB_YESNO | MB_ICONQUESTION)
               != IDYES) {
        return false;
    }
    TqcObjectLinkScope managerAlive(manager);
    // Chosen while all objects still exist. It is watched too, since the deletions may free it.
    TObject *next = ObjectAfterDeletion(going);
    TqcObjectLinkScope nextAlive(next);
    std::vector<TqcObjectLink *> targets;
    for (TObject *object : going) {
        // Held through object links because deleting one target may free others; those show up as
        // null in the loop.
        targets.push_back(NewObjectLink(object));
    }
    manager->BeginUpdate();
    // From the last to the first; an item that goes may take selected links with it.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        TObject *object = (*it)->Target;
        if (object == nullptr) {
            continue;
        }
        if (auto *link = dynamic_cast<TqxBarItemLink *>(object)) {
            if (manager->GetLastSelectedLink() == link) {
                manager->SetLastSelectedLink(nullptr);
            }
        }
        ForgetLastSelected(object);
        if (IqxBarSelectableItem *selectable = QuerySelectableItem(object)) {
            selectable->DeleteSelected(object, ADeleteItems);
        }
    }
    for (TqcObjectLink *target : targets) {
        FreeObjectLink(target);
    }
    // If the manager went with the deletion, its update cannot be ended and nothing can be
    // selected, but the deletion did happen.
    if (!managerAlive.Alive()) {
        return true;
    }
    manager->EndUpdate(true);
    if (nextAlive.Alive()) {
        SelectAlone(next);
    } else {
        ChangeSelection(nullptr, soAlone);
    }
    NotifyDesignerModified();
    return true;
}

// --- links made by the link popup's editors ---

TqxBarItemLink *TqxBarDesignController::CustomizingLink() const
{
    return TargetOf<TqxBarItemLink>(FCustomizingLink);
}

bool TqxBarDesignController::IsCustomizingLinkObject(TObject *AObject) const
{
    return AObject != nullptr && AObject == CustomizingLink();
}

void TqxBarDesignController::FreeCustomizingLink()
{
    if (TqxBarItemLink *link = CustomizingLink()) {
        // The reference goes first, so code that runs during Free no longer finds a customizing
        // link.
        SetCustomizingLink(nullptr);
        link->Free();
    }
}

void TqxBarDesignController::NotifyDesignerModified()
{
    if (TqxBarManager *manager = GetCustomizingManager()) {
        manager->DesignerModified();
    }
}

void TqxBarDesignController::SetCustomizingLink(TqxBarItemLink *ALink)
{
    // Releases the reference alone; the bar link itself stays alive. Null ends the customizing of
    // a link.
    FreeObjectLink(FCustomizingLink);
    FCustomizingLink = ALink != nullptr ? NewObjectLink(ALink) : nullptr;
}

// Makes an item of the class next to the link being customized, in the same list. Null when there
// is no such link, it is in no list, the list has no manager, or no class is given.
TqxBarItemLink *TqxBarDesignController::CreateLinkedItem(TClass AItemClass)
{
    TqxBarItemLink *customizing = CustomizingLink();
    TqxBarItemLinks *links = customizing != nullptr ? customizing->Links() : nullptr;
    TqxBarManager *manager = links != nullptr ? links->BarManager() : nullptr;
    if (manager == nullptr || AItemClass == nullptr) {
        return nullptr;
    }
    links->BeginUpdate();
    TqxBarItemLink *link = links->AddNewItem(AItemClass, manager);
    TqxBarItem *item = link->Item();
    // Made by the designer, the item is designed with the manager.
    item->SetDesigning(manager->IsDesigning(), false);
    const Integer category = manager->Categories()->IndexOf(QStringLiteral("Default"));
    // A missing category gives -1, which becomes 0, the first category.
    item->SetCategory(std::max<Integer>(category, 0));
    item->SetName(manager->MakeUniqueItemName(item));
    item->SetCaption(item->GetDefaultCaption());
    if (links->IndexOfLink(customizing) >= 0) {
        // The new link goes right behind the customized one: standing at 3 with the customized one
        // at 0, it is moved to 1. The check above covers a customized link that is not in the
        // list.
        links->MoveLink(links->IndexOfLink(link), links->IndexOfLink(customizing) + 1);
    }
    links->EndUpdate();
    manager->DesignerModified();
    return link;
}

void TqxBarDesignController::SelectNewLink(TqxBarItemLink *ALink, Integer AOperation)
{
    TqcObjectLinkScope alive(ALink);
    if (TCustomqxBarControl *window = ALink->BarControl()) {
        if (ALink->Control() == nullptr) {
            // A link just added may have no control yet; the update gives the window the chance to
            // make one.
            window->UpdateBar(true);
        }
        // The update may have freed the link, so it is checked before its control is read.
        if (alive.Alive() && ALink->Control() != nullptr) {
            window->SetSelectedControl(ALink->Control());
        }
    }
    // Checked again, as selecting the control may free the link too. A link without a window is
    // still selected here.
    if (alive.Alive()) {
        ChangeSelection(ALink, AOperation);
    }
}
