// The Customize dialog's commands on the commands list, offered in design mode: add a command
// through the add-item dialog, delete, clear, move up and down, and edit a sub item's entries
// in the sub-menu editor.

#include "platform/fw/actions/actions.h"
#include "platform/fw/scope_guards.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/string_list.h"
#include "platform/win/message_box_flags.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/customize/customize_dialog.h"
#include "ui/bars/customize/internal/dialog_glyphs.h"
#include "ui/bars/customize/item_add_dialog.h"
#include "ui/bars/customize/sub_menu_editor.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/customize_support.h"
#include "ui/bars/model/sub_items.h"

#include <algorithm>

// Creates the commands list's actions and carries them out. UpdateCommandActions decides from the
// selected rows and from design mode which actions are enabled, and the key handler calls it again
// before it runs one. The execute methods change the manager's item list or its selection, then
// hand the focus back to lbItems. UpdateListActions and MoveSelectedObjects take the list box and
// the component list as parameters, so the Groups page uses them for its two lists as well. The
// action list alCustomize has to exist before the actions are created.
void TqxBarCustomizationForm::CreateCommandActions()
{
    struct TActionRow
    {
        // Address of the form's own field, so that the loop below can store the action it creates
        // there.
        TAction **Action;
        const char *Name;
        QString Caption;
        // The direction for the two move actions, -1 up and 1 down, which aMoveItemExecute reads
        // back from its sender. The other actions leave it at 0.
        Integer Tag;
        /// In imgGroups; -1 for none.
        Integer ImageIndex;
        void (TqxBarCustomizationForm::*Execute)(TObject *);
    };
    // The add and delete captions name what they act on: the dialog's other "Add..." and
    // "Delete" are the category commands.
    const TActionRow rows[] = {
        {&aAddItem,
         "aAddItem",
         QStringLiteral("Add Item"),
         0,
         ggAddItem,
         &TqxBarCustomizationForm::aAddItemExecute},
        {&aDeleteItem,
         "aDeleteItem",
         QStringLiteral("Delete Item"),
         0,
         ggDeleteItem,
         &TqxBarCustomizationForm::aDeleteItemExecute},
        {&aClearItemList,
         "aClearItemList",
         GetLocalizedResString(&qxSBAR_CLEAR),
         0,
         -1,
         &TqxBarCustomizationForm::aClearItemListExecute},
        {&aMoveUpItem,
         "aMoveUpItem",
         GetLocalizedResString(&qxSBAR_MOVEUP),
         -1,
         ggUp,
         &TqxBarCustomizationForm::aMoveItemExecute},
        {&aMoveDownItem,
         "aMoveDownItem",
         GetLocalizedResString(&qxSBAR_MOVEDOWN),
         1,
         ggDown,
         &TqxBarCustomizationForm::aMoveItemExecute},
        {&aSubMenuEditor,
         "aSubMenuEditor",
         GetLocalizedResString(&qxSBAR_SUBMENUEDITOR),
         0,
         -1,
         &TqxBarCustomizationForm::aSubMenuEditorExecute},
    };
    for (const TActionRow &row : rows) {
        auto *action = new TAction(this);
        action->SetName(QString::fromLatin1(row.Name));
        action->SetActionList(alCustomize);
        action->SetCategory(QStringLiteral("Items"));
        action->SetCaption(row.Caption);
        action->SetTag(row.Tag);
        action->SetImageIndex(row.ImageIndex);
        action->OnExecute = TNotifyEvent(this, row.Execute);
        *row.Action = action;
    }
}

// Rows whose object is not a TqxBarItem are dropped, so the result can be shorter than the
// selection.
std::vector<TqxBarItem *> TqxBarCustomizationForm::SelectedCommands() const
{
    std::vector<TqxBarItem *> items;
    for (TObject *object : SelectedRowObjects(lbItems)) {
        if (auto *item = dynamic_cast<TqxBarItem *>(object)) {
            items.push_back(item);
        }
    }
    return items;
}

void TqxBarCustomizationForm::UpdateCommandActions()
{
    const std::vector<TqxBarItem *> selected = SelectedCommands();
    // Stays null when no command or more than one is selected. The sub-menu editor and the
    // description both need exactly one.
    TqxBarItem *single = selected.size() == 1 ? selected.front() : nullptr;
    const bool designing = BarManager()->IsDesigning();
    // Only a sub item's and a container's entries are links of their own to edit: a list
    // item's entries are made by the item.
    aSubMenuEditor->SetEnabled(designing
                               && (dynamic_cast<TqxBarSubItem *>(single) != nullptr
                                   || dynamic_cast<TqxBarContainerItem *>(single) != nullptr));
    // Clear deletes all rows, so one row that may not go disables it, and the loop stops at the
    // first such row. A row without an item counts as not deletable. An empty list starts out
    // false, which leaves Clear disabled.
    bool everyDeletable = lbItems->Count() > 0;
    for (Integer i = 0; i < lbItems->Count() && everyDeletable; ++i) {
        auto *item = dynamic_cast<TqxBarItem *>(lbItems->Items()->Objects(i));
        everyDeletable = item != nullptr && item->IsDeletable(true);
    }
    aClearItemList->SetEnabled(designing && everyDeletable);
    if (designing) {
        // The empty last argument selects the default delete rule of UpdateListActions, which asks
        // each component's IsDeletable.
        UpdateListActions(lbItems, aAddItem, aDeleteItem, aMoveUpItem, aMoveDownItem, {});
    } else {
        // UpdateListActions would enable Add whatever is selected, so outside design mode the four
        // are switched off here instead.
        for (TAction *action : {aAddItem, aDeleteItem, aMoveUpItem, aMoveDownItem}) {
            action->SetEnabled(false);
        }
    }
    // With no single command selected an empty text is passed, so the description of an earlier
    // selection does not stay behind.
    DisplayDescription(single != nullptr ? single->Description() : QString());
}

void TqxBarCustomizationForm::lbItemsDblClick(TObject *)
{
    const Integer row = lbItems->ItemIndex();
    // In a multi-select list ItemIndex is the focused row, which need not be selected. A double
    // click that leaves its row unselected does nothing. Unlike the keys, a double click is not
    // tied to design mode.
    if (row < 0 || row >= lbItems->Count() || (lbItems->MultiSelect() && !lbItems->Selected(row))) {
        return;
    }
    if (auto *item = dynamic_cast<TqxBarItem *>(lbItems->Items()->Objects(row))) {
        item->EditDefaultEvent();
    }
}

void TqxBarCustomizationForm::lbItemsKeyDown(TObject *, Word &Key, TShiftState Shift)
{
    if (!BarManager()->IsDesigning()) {
        return;
    }
    // With a modifier held, Ins and Del are not taken, so combinations such as Shift+Del go on to
    // the list box.
    const bool plain
        = !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
    // Up and Down without Ctrl must stay with the list box, which uses them to move through the
    // rows.
    const bool ctrlOnly
        = Shift.Contains(ssCtrl) && !Shift.Contains(ssShift) && !Shift.Contains(ssAlt);
    TAction *action = nullptr;
    if (plain && Key == VK_INSERT) {
        action = aAddItem;
    } else if (plain && Key == VK_DELETE) {
        action = aDeleteItem;
    } else if (ctrlOnly && Key == VK_UP) {
        action = aMoveUpItem;
    } else if (ctrlOnly && Key == VK_DOWN) {
        action = aMoveDownItem;
    }
    if (action == nullptr) {
        return;
    }
    // The key is used up even if its action turns out to be disabled. Otherwise the list box would
    // also act on Ctrl+Up or Ctrl+Down and move its focused row.
    Key = 0;
    // Enabled is tested next, so it has to reflect the rows selected now and not those of the last
    // update.
    UpdateCommandActions();
    if (action->Enabled()) {
        action->Execute();
    }
}

void TqxBarCustomizationForm::aAddItemExecute(TObject *)
{
    TqxBarManager *manager = BarManager();
    TqxBarItem *item = nullptr;
    // The update stays open for as long as the dialog is shown. The scope guard closes it on an
    // exception too, so that BeginUpdate and EndUpdate stay paired.
    manager->ItemList()->BeginUpdate();
    {
        TFinallyScope done([&] { manager->ItemList()->EndUpdate(); });
        item = ShowAddItemDialog(manager, lbCategories->ItemIndex());
    }
    // The update has ended by now, and only then is the new item selected and its row looked for.
    // A null item means there is nothing to select, but the focus still returns to the list.
    if (item != nullptr) {
        SelectObjectExclusively(item);
        SynchronizeListSelection(lbItems);
    }
    if (lbItems->CanFocus()) {
        lbItems->SetFocus();
    }
}

void TqxBarCustomizationForm::aDeleteItemExecute(TObject *)
{
    DeleteSelectedObjects(lbItems);
    if (lbItems->CanFocus()) {
        lbItems->SetFocus();
    }
}

void TqxBarCustomizationForm::aClearItemListExecute(TObject *)
{
    const Integer row = lbCategories->ItemIndex();
    // Without a valid category row the name is empty, and the question is asked without one.
    const QString category
        = row >= 0 && row < lbCategories->Count() ? lbCategories->Items()->Strings(row) : QString();
    QString text = GetLocalizedResString(&qxSBAR_WANTTOCLEARCOMMANDS);
    // Puts the category's name in place of each "%s" in the text. Any answer other than OK leaves
    // before the selection has been touched.
    if (BarMessageBox(text.replace(QStringLiteral("%s"), category), MB_OKCANCEL | MB_ICONWARNING)
        != IDOK) {
        return;
    }
    // DeleteSelectedObjects works on the selected rows, so clearing the list means selecting all
    // of them first.
    for (Integer i = 0; i < lbItems->Count(); ++i) {
        lbItems->SetSelected(i, true);
    }
    DeleteSelectedObjects(lbItems);
    if (lbItems->CanFocus()) {
        lbItems->SetFocus();
    }
}

void TqxBarCustomizationForm::aMoveItemExecute(TObject *Sender)
{
    auto *action = dynamic_cast<TAction *>(Sender);
    // Both move actions come here and differ only in their Tag. A sender that is not an action
    // gives direction 0, on which MoveSelectedObjects returns without a change.
    MoveSelectedObjects(
        lbItems, BarManager()->ItemList(), action != nullptr ? Integer(action->Tag()) : 0);
    if (lbItems->CanFocus()) {
        lbItems->SetFocus();
    }
}

// Sets the enabled state of a list's commands from its chosen rows. An action passed as null is
// skipped, which lets a caller apply a rule of its own to it. ACanDelete may be empty; then
// IsDeletable decides for bar components, and other objects count as deletable.
void TqxBarCustomizationForm::UpdateListActions(TCustomListBox *AList,
                                                TAction *AAdd,
                                                TAction *ADelete,
                                                TAction *AMoveUp,
                                                TAction *AMoveDown,
                                                const std::function<bool(TObject *)> &ACanDelete)
{
    std::vector<Integer> rows;
    for (Integer i = 0; i < AList->Count(); ++i) {
        // In a single-select list the row at ItemIndex counts as chosen too. The rows are
        // collected in ascending order, which the two move tests below rely on.
        if (AList->Selected(i) || (!AList->MultiSelect() && AList->ItemIndex() == i)) {
            rows.push_back(i);
        }
    }
    const std::vector<TObject *> selected = SelectedRowObjects(AList);
    const Integer n = Integer(rows.size());
    if (AAdd != nullptr) {
        AAdd->SetEnabled(true);
    }
    if (ADelete != nullptr) {
        // The test for an empty selection is needed because all_of is true for an empty range,
        // which would enable Delete with nothing selected.
        ADelete->SetEnabled(
            !selected.empty()
            && std::all_of(selected.begin(), selected.end(), [&ACanDelete](TObject *AObject) {
                   if (ACanDelete) {
                       return ACanDelete(AObject);
                   }
                   auto *component = dynamic_cast<TqxBarComponent *>(AObject);
                   return component == nullptr || component->IsDeletable(true);
               }));
    }
    // Moving is possible unless the chosen rows already are the first (last) rows.
    if (AMoveUp != nullptr) {
        // The n chosen rows are the first n exactly when the last of them is row n - 1. Rows 0 and
        // 1 give n = 2 and a last row of 1, so Up is disabled. Rows 0 and 2 end at 2, so Up stays
        // enabled and closes the gap between them.
        AMoveUp->SetEnabled(n > 0 && rows.back() != n - 1);
    }
    if (AMoveDown != nullptr) {
        // The same test from the other end. In a list of 5, rows 3 and 4 start at 5 - 2 = 3, so
        // Down is disabled, while rows 2 and 4 start at 2 and can still move.
        AMoveDown->SetEnabled(n > 0 && rows.front() != AList->Count() - n);
    }
}

// Moves the chosen objects within AComponents, then refills the list box from it and selects them
// again. Only the sign of ADirection counts: a call moves the block by one place at most. Objects
// that are not in AComponents are left out.
void TqxBarCustomizationForm::MoveSelectedObjects(TCustomListBox *AList,
                                                  TqcComponentList *AComponents,
                                                  Integer ADirection)
{
    std::vector<TComponent *> selected;
    for (TObject *object : SelectedRowObjects(AList)) {
        if (auto *component = dynamic_cast<TComponent *>(object);
            component != nullptr && AComponents->IndexOf(component) >= 0) {
            selected.push_back(component);
        }
    }
    // Leaving here keeps a call that moves nothing from marking the design as modified.
    if (ADirection == 0 || selected.empty()) {
        return;
    }
    AComponents->BeginUpdate();
    {
        TFinallyScope done([&] { AComponents->EndUpdate(); });
        if (ADirection < 0) {
            // The first goes one place up; the others follow it as one block.
            Integer place = std::max(0, AComponents->IndexOf(selected.front()) - 1);
            // With C and E chosen in A B C D E, C stands at 2 and so place is 1. C moves to 1,
            // then E to 2, giving A C E B D. If the first already stands at 0 it stays there, and
            // the others close up behind it.
            for (TComponent *component : selected) {
                AComponents->Move(AComponents->IndexOf(component), place);
                ++place;
            }
        } else {
            Integer place
                = std::min(AComponents->Count() - 1, AComponents->IndexOf(selected.back()) + 1);
            // Goes from the last to the first. With A and C chosen in A B C D E, place is 3. C
            // moves to 3, giving A B D C E, then A moves to 2. Taking A out slides C to 2 and
            // inserting A pushes it back to 3, so the result is B D A C E.
            for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
                AComponents->Move(AComponents->IndexOf(*it), place);
                --place;
            }
        }
    }
    // Runs after the update has been closed, so the rows are filled from the new order.
    SynchronizeList(AList, nullptr, 0);
    // The moved objects stay chosen.
    for (Integer i = 0; i < AList->Count(); ++i) {
        auto *component = dynamic_cast<TComponent *>(AList->Items()->Objects(i));
        // Rows are matched by object, since the row numbers have changed. A row without a
        // component yields null, which is never among the selected.
        const bool chosen
            = std::find(selected.begin(), selected.end(), component) != selected.end();
        if (AList->MultiSelect()) {
            AList->SetSelected(i, chosen);
        } else if (chosen) {
            AList->SetItemIndex(i);
        }
    }
    // The selection was set by code, which raises no click, so the list's helper has to be told of
    // it. A list without a helper is accepted.
    if (TqxBarCustomizationFormListBoxHelper *helper = HelperOf(AList)) {
        helper->UpdateEvents();
    }
    BarManager()->DesignerModified();
}

void TqxBarCustomizationForm::aSubMenuEditorExecute(TObject *)
{
    if (lbItems->CanFocus()) {
        lbItems->SetFocus();
    }
    // Uses the focused row and leaves the choice to the cast: if no row is focused, or its object
    // is no TCustomqxBarSubItem, no editor opens.
    const Integer row = lbItems->ItemIndex();
    auto *subItem
        = row >= 0 ? dynamic_cast<TCustomqxBarSubItem *>(lbItems->Items()->Objects(row)) : nullptr;
    if (subItem != nullptr) {
        ShowSubMenuEditor(subItem->ItemLinks());
    }
}
