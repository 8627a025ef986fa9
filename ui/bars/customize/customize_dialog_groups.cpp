// The Customize dialog's Groups page, offered in design mode: the manager's item groups, and the
// members of the chosen group, each list with its add, delete and move commands.

#include "platform/fw/actions/actions.h"
#include "platform/fw/forms/control_extras.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/scope_guards.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/page_controls.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/string_list.h"
#include "platform/win/colors.h"
#include "platform/win/virtual_keys.h"
#include "ui/bars/customize/customize_dialog.h"
#include "ui/bars/customize/group_items_dialog.h"
#include "ui/bars/customize/internal/dialog_glyphs.h"
#include "ui/bars/customize/internal/dialog_list_helper.h"
#include "ui/bars/model/bar_group.h"
#include "ui/bars/model/bar_manager.h"

#include <algorithm>
#include <memory>

// Draws the dialog's command pictures and runs the two lists of the Groups page. CreateGroupsPage
// builds controls and actions; InitializeGroupsPage must follow it, attaching a helper to each
// list and hooking the manager's group list, and UnhookManagerEvents puts the earlier handler
// back. Choosing a single group fills the members list. The members chosen there are remembered in
// FGroupItemsSelection, so that they can be selected again after a refill. Adding, deleting and
// moving change the group list or the group's members first and then bring the lists into line.
TBitmap *MakeGlyph(TGroupGlyph AGlyph)
{
    // The caller receives ownership of the bitmap; both callers here hold it in a TOwnedPtr.
    auto *bitmap = new TBitmap(16, 16, pf24bit);
    TCanvas *canvas = bitmap->Canvas();
    // The background is the colour that AddGroupGlyphs names as the mask. No mark may use it, or
    // that part of the mark would turn transparent.
    canvas->Brush()->SetColor(clFuchsia);
    canvas->FillRect(TRect{0, 0, 16, 16});
    canvas->Brush()->SetColor(clBlack);
    canvas->Pen()->SetColor(clBlack);
    switch (AGlyph) {
    case ggAdd:
        // FillRect leaves out the right and bottom edges, so this bar covers columns 7 and 8 and
        // rows 3 to 12. The second bar is the same turned on its side, and both are centred on the
        // point 8, 8.
        canvas->FillRect(TRect{7, 3, 9, 13});
        canvas->FillRect(TRect{3, 7, 13, 9});
        break;
    case ggDelete:
        // Each pass draws one row of the cross as two pieces two pixels wide. Row 4 has them at
        // columns 4 and 10; at i = 3 both start at column 7, where the strokes meet, and by row 11
        // they have changed sides.
        for (Integer i = 0; i < 8; ++i) {
            canvas->FillRect(TRect{4 + i, 4 + i, 6 + i, 5 + i});
            canvas->FillRect(TRect{10 - i, 4 + i, 12 - i, 5 + i});
        }
        break;
    case ggUp:
        canvas->Polygon({TPoint{8, 4}, TPoint{3, 10}, TPoint{13, 10}});
        break;
    case ggDown:
        canvas->Polygon({TPoint{3, 5}, TPoint{13, 5}, TPoint{8, 11}});
        break;
    case ggAddItem:
    case ggDeleteItem:
        // A command's box in the top left, its mark in the bottom right over a corner of it.
        canvas->Brush()->SetColor(clWhite);
        // The pen is still black, so the white box gets a black outline. It covers columns 1 to 10
        // and rows 1 to 8.
        canvas->Rectangle(TRect{1, 1, 11, 9});
        // FillRect paints with the brush, which was white for the box, so the mark needs black set
        // again.
        canvas->Brush()->SetColor(clBlack);
        if (AGlyph == ggAddItem) {
            canvas->FillRect(TRect{11, 7, 13, 15});
            canvas->FillRect(TRect{8, 10, 16, 12});
        } else {
            // A smaller cross, six rows high. Its first row is row 8, where the left piece covers
            // columns 9 and 10, the bottom right corner of the box.
            for (Integer i = 0; i < 6; ++i) {
                canvas->FillRect(TRect{9 + i, 8 + i, 11 + i, 9 + i});
                canvas->FillRect(TRect{14 - i, 8 + i, 16 - i, 9 + i});
            }
        }
        break;
    }
    return bitmap;
}

// The order of the pictures decides their index in the image list. CreateCommandActions uses glyph
// values such as ggUp directly as image indexes, so this order has to follow the values of
// TGroupGlyph, and the list has to be empty beforehand.
void AddGroupGlyphs(TCustomImageList *AImages)
{
    for (TGroupGlyph glyph : {ggAdd, ggDelete, ggUp, ggDown, ggAddItem, ggDeleteItem}) {
        // The image list takes over the pixels and not the bitmap object, so each picture is freed
        // at the end of its pass.
        TOwnedPtr<TBitmap> picture(MakeGlyph(glyph));
        AImages->AddMasked(picture.get(), clFuchsia);
    }
}

namespace {

/// Keys on a list of the page: Ins adds, Del deletes, Ctrl+Up and Ctrl+Down move.
TAction *ActionOfKey(Word AKey,
                     TShiftState AShift,
                     TAction *AAdd,
                     TAction *ADelete,
                     TAction *AMoveUp,
                     TAction *AMoveDown)
{
    const bool plain
        = !AShift.Contains(ssShift) && !AShift.Contains(ssCtrl) && !AShift.Contains(ssAlt);
    const bool ctrlOnly
        = AShift.Contains(ssCtrl) && !AShift.Contains(ssShift) && !AShift.Contains(ssAlt);
    if (plain && AKey == VK_INSERT) {
        return AAdd;
    }
    if (plain && AKey == VK_DELETE) {
        return ADelete;
    }
    if (ctrlOnly && AKey == VK_UP) {
        return AMoveUp;
    }
    if (ctrlOnly && AKey == VK_DOWN) {
        return AMoveDown;
    }
    // Null tells RunKeyAction to leave the key alone, so that the list box handles it as usual.
    return nullptr;
}

// Returns whether the key belonged to a command, not whether the command ran: a disabled action
// still uses up its key.
bool RunKeyAction(Word &AKey, TAction *AAction)
{
    if (AAction == nullptr) {
        return false;
    }
    // Cleared before the action runs, so that the list box does not also handle the key, for
    // instance by moving its focused row on Ctrl+Up.
    AKey = 0;
    if (AAction->Enabled()) {
        AAction->Execute();
    }
    return true;
}

} // namespace

// Builds the page's actions, boxes, buttons and lists. PageControl has to exist already. The
// boxes' captions and the row heights are left to InitializeGroupsPage.
void TqxBarCustomizationForm::CreateGroupsPage(TFormBuilder &ABuild)
{
    tsGroups = ABuild.Add<TTabSheet>(QStringLiteral("tsGroups"));
    tsGroups->SetPageControl(PageControl);
    alGroupCustomize = ABuild.Add<TActionList>(QStringLiteral("alGroupCustomize"));
    struct TActionRow
    {
        TAction **Action;
        const char *Name;
        const char *Category;
        const char *Caption;
        const char *Hint;
        // The direction for the move actions, -1 up and 1 down, handed on to MoveSelectedObjects.
        // It is 0 for the others.
        Integer Tag;
        void (TqxBarCustomizationForm::*Execute)(TObject *);
    };
    const TActionRow rows[] = {
        {&aAddGroup,
         "aAddGroup",
         "Groups",
         "Add Group",
         "Add Group (Ins)",
         0,
         &TqxBarCustomizationForm::aAddGroupExecute},
        {&aDeleteGroup,
         "aDeleteGroup",
         "Groups",
         "Delete Group",
         "Delete Group (Del)",
         0,
         &TqxBarCustomizationForm::aDeleteGroupExecute},
        {&aMoveUpGroup,
         "aMoveUpGroup",
         "Groups",
         "Move Up Group",
         "Move Up Group (Ctrl+Up)",
         -1,
         &TqxBarCustomizationForm::aMoveGroupExecute},
        {&aMoveDownGroup,
         "aMoveDownGroup",
         "Groups",
         "Move Down Group",
         "Move Down Group (Ctrl+Down)",
         1,
         &TqxBarCustomizationForm::aMoveGroupExecute},
        {&aAddGroupItem,
         "aAddGroupItem",
         "GroupItems",
         "&Add...",
         "Add (Ins)",
         0,
         &TqxBarCustomizationForm::aAddGroupItemExecute},
        {&aDeleteGroupItem,
         "aDeleteGroupItem",
         "GroupItems",
         "Delete",
         "Delete (Del)",
         0,
         &TqxBarCustomizationForm::aDeleteGroupItemExecute},
        {&aMoveUpGroupItem,
         "aMoveUpGroupItem",
         "GroupItems",
         "Move Up Item",
         "Move Up Item (Ctrl+Up)",
         -1,
         &TqxBarCustomizationForm::aMoveGroupItemExecute},
        {&aMoveDownGroupItem,
         "aMoveDownGroupItem",
         "GroupItems",
         "Move Down Item",
         "Move Down Item (Ctrl+Down)",
         1,
         &TqxBarCustomizationForm::aMoveGroupItemExecute},
    };
    // The actions have to exist before the buttons are built, because addButtons reads the fields
    // filled here.
    for (const TActionRow &row : rows) {
        TAction *action = ABuild.Add<TAction>(QString::fromLatin1(row.Name));
        action->SetActionList(alGroupCustomize);
        action->SetCategory(QString::fromLatin1(row.Category));
        action->SetCaption(QString::fromLatin1(row.Caption));
        action->SetHint(QString::fromLatin1(row.Hint));
        action->SetTag(row.Tag);
        action->OnExecute = TNotifyEvent(this, row.Execute);
        *row.Action = action;
    }

    // Two boxes side by side, each a row of picture buttons over its list.
    const auto addBox = [&](const char *AName, TRect ABounds) {
        TGroupBox *box = ABuild.Add<TGroupBox>(QString::fromLatin1(AName), tsGroups);
        // ABounds holds edges while SetBounds takes a width and a height. The first box, 6 to 170
        // by 6 to 246, becomes 164 wide and 240 high, and the second starts 6 pixels to its right.
        box->SetBounds(ABounds.Left, ABounds.Top, ABounds.Width(), ABounds.Height());
        return box;
    };
    gbGroups = addBox("gbGroups", TRect{6, 6, 170, 246});
    gpGroupItems = addBox("gpGroupItems", TRect{176, 6, 350, 246});
    const auto addButtons = [&](TGroupBox *ABox, std::initializer_list<TAction *> AActions) {
        // Left edge of the next button. The four buttons come to stand at 8, 31, 62 and 85: a step
        // of 23 is the width of a button, and the step of 31 after the delete button adds a gap of
        // 8.
        Integer left = 8;
        int index = 0;
        for (TAction *action : AActions) {
            // The place in AActions picks the picture, so the actions must be passed in the order
            // add, delete, move up, move down, like the first four glyph values.
            const auto glyph = static_cast<TGroupGlyph>(index++);
            auto *button = ABuild.Add<TSpeedButton>(QString(), ABox);
            button->SetBounds(left, 16, 23, 22);
            button->SetFlat(true);
            button->SetAction(action);
            // Has to follow SetAction, which gives the button the action's caption. The button is
            // to show its picture alone.
            button->SetCaption(QString());
            // A picture says little: its hint names the command and its key.
            SetControlShowHint(button, true);
            TOwnedPtr<TBitmap> picture(MakeGlyph(glyph));
            button->SetGlyph(picture.get());
            // A gap between the add and delete pair and the move pair.
            left += glyph == ggDelete ? 31 : 23;
        }
    };
    addButtons(gbGroups, {aAddGroup, aDeleteGroup, aMoveUpGroup, aMoveDownGroup});
    addButtons(gpGroupItems,
               {aAddGroupItem, aDeleteGroupItem, aMoveUpGroupItem, aMoveDownGroupItem});
    const auto addList = [&](const char *AName, TGroupBox *ABox) {
        TListBox *list = ABuild.Add<TListBox>(QString::fromLatin1(AName), ABox);
        // Leaves 8 pixels free at the left, right and bottom. In a box 240 high the list starts at
        // 42, below the buttons, and is 190 high, so it ends at 232.
        list->SetBounds(8, 42, ABox->Width() - 16, ABox->Height() - 50);
        // With this style the list box paints no row text itself. The OnDrawItem handlers set
        // below do that, in rows of one fixed height.
        list->SetStyle(lbOwnerDrawFixed);
        list->SetMultiSelect(true);
        return list;
    };
    lbGroups = addList("lbGroups", gbGroups);
    lbGroups->OnDrawItem = TDrawItemEvent(this, &TqxBarCustomizationForm::lbGroupsDrawItem);
    lbGroups->OnClick = TNotifyEvent(this, &TqxBarCustomizationForm::lbGroupsClick);
    lbGroups->OnKeyDown = TKeyEvent(this, &TqxBarCustomizationForm::lbGroupsKeyDown);
    lbGroupItems = addList("lbGroupItems", gpGroupItems);
    lbGroupItems->OnDrawItem = TDrawItemEvent(this, &TqxBarCustomizationForm::lbGroupItemsDrawItem);
    lbGroupItems->OnClick = TNotifyEvent(this, &TqxBarCustomizationForm::lbGroupItemsClick);
    lbGroupItems->OnKeyDown = TKeyEvent(this, &TqxBarCustomizationForm::lbGroupItemsKeyDown);
}

// Needs the controls made by CreateGroupsPage and a bar manager whose group list it can hook.
void TqxBarCustomizationForm::InitializeGroupsPage()
{
    gbGroups->SetCaption(QStringLiteral(" Groups "));
    gpGroupItems->SetCaption(QStringLiteral(" Items "));
    // The text height plus one pixel above and one below, which fits the drawing handlers: they
    // put the text at Rect.Top + 1.
    const Integer rowHeight = Canvas()->TextHeight(QStringLiteral("Qq")) + 2;
    lbGroups->SetItemHeight(rowHeight);
    lbGroupItems->SetItemHeight(rowHeight);

    auto groups = std::make_unique<TqxBarDialogListHelper>(this, lbGroups);
    groups->OnFill = [this] { FillGroups(); };
    groups->OnRewriteRow = [this](TObject *AObject, Integer ARow) {
        // The static cast relies on FillGroups, which adds nothing but the manager's groups as row
        // objects.
        lbGroups->Items()->SetStrings(ARow, static_cast<TqxBarGroup *>(AObject)->Name());
        lbGroups->Invalidate();
    };
    groups->OnUpdateEvents = [this] {
        // The members shown depend on the chosen group, so they are refilled first. The actions
        // come second because their state is read from the rows of both lists.
        SynchronizeList(lbGroupItems, nullptr, 0);
        UpdateGroupActions();
    };
    FHelpers.push_back(std::move(groups));
    auto members = std::make_unique<TqxBarDialogListHelper>(this, lbGroupItems);
    members->OnFill = [this] { FillGroupItems(); };
    members->OnRewriteRow = [this](TObject *AObject, Integer ARow) {
        lbGroupItems->Items()->SetStrings(ARow, static_cast<TComponent *>(AObject)->Name());
        lbGroupItems->Invalidate();
    };
    members->OnUpdateEvents = [this] { UpdateGroupActions(); };
    // The members list keeps its own choice, apart from the bars' selection.
    members->OnSynchronizeSelection = [this] { SelectRememberedGroupItems(); };
    FHelpers.push_back(std::move(members));

    TqcComponentList *list = BarManager()->GroupList();
    // The earlier handler is saved before it is replaced. GroupsChanged passes each change on to
    // it, and UnhookManagerEvents restores it.
    FSavedGroupsChange = list->OnListChanged;
    list->OnListChanged
        = TqcComponentListChangedEvent(this, &TqxBarCustomizationForm::GroupsChanged);
    FGroupsHooked = true;
}

void TqxBarCustomizationForm::UnhookManagerEvents()
{
    TqxBarCustomCustomizationForm::UnhookManagerEvents();
    // The flag keeps this from running before the hook is set, when FSavedGroupsChange would be
    // empty and would wipe out the manager's own handler. It also makes a second call do nothing.
    // Without a manager there is no list left to restore.
    if (FGroupsHooked && BarManager() != nullptr) {
        FGroupsHooked = false;
        BarManager()->GroupList()->OnListChanged = FSavedGroupsChange;
    }
}

// Stands in for the group list's own handler while the dialog is hooked. The earlier handler hears
// of the change first, with the same arguments, and then the groups list is refilled.
void TqxBarCustomizationForm::GroupsChanged(TObject *Sender,
                                            TComponent *AComponent,
                                            Integer AAction)
{
    if (FSavedGroupsChange) {
        FSavedGroupsChange(Sender, AComponent, AAction);
    }
    SynchronizeList(lbGroups, nullptr, 0);
}

// Gives a group only when exactly one is selected. With none or several it returns null, and the
// members list then stays empty and its add command disabled.
TqxBarGroup *TqxBarCustomizationForm::SelectedGroup() const
{
    const std::vector<TObject *> selected = SelectedRowObjects(lbGroups);
    return selected.size() == 1 ? dynamic_cast<TqxBarGroup *>(selected.front()) : nullptr;
}

// Appends the groups in the order of the manager's list, so a row's place matches the group's
// place there. It removes no rows, so it counts on a list that is already empty.
void TqxBarCustomizationForm::FillGroups()
{
    TqcComponentList *groups = BarManager()->GroupList();
    for (Integer i = 0; i < groups->Count(); ++i) {
        lbGroups->AddItem(groups->GetItem(i)->Name(), groups->GetItem(i));
    }
}

void TqxBarCustomizationForm::FillGroupItems()
{
    // With no single group chosen no rows are added, and the members list shows nothing.
    if (TqxBarGroup *group = SelectedGroup()) {
        for (Integer i = 0; i < group->Count(); ++i) {
            lbGroupItems->AddItem(group->Items(i)->Name(), group->Items(i));
        }
    }
}

// Restores the members' selection from FGroupItemsSelection. The remembered pointers are only
// compared, not followed, so one that no longer has a row simply matches nothing. Rows that are
// not remembered are deselected.
void TqxBarCustomizationForm::SelectRememberedGroupItems()
{
    for (Integer i = 0; i < lbGroupItems->Count(); ++i) {
        auto *member = dynamic_cast<TComponent *>(lbGroupItems->Items()->Objects(i));
        lbGroupItems->SetSelected(
            i,
            std::find(FGroupItemsSelection.begin(), FGroupItemsSelection.end(), member)
                != FGroupItemsSelection.end());
    }
}

void TqxBarCustomizationForm::UpdateGroupActions()
{
    // The empty rule means that groups can be deleted only if each chosen one reports IsDeletable.
    UpdateListActions(lbGroups, aAddGroup, aDeleteGroup, aMoveUpGroup, aMoveDownGroup, {});
    // Members can be added only to a single chosen group. UpdateListActions would enable an add
    // action regardless, so this one is set here and null is passed below.
    aAddGroupItem->SetEnabled(SelectedGroup() != nullptr);
    // Deleting here only takes members out of the group, so their own IsDeletable has no say and
    // the rule accepts each of them.
    UpdateListActions(lbGroupItems,
                      nullptr,
                      aDeleteGroupItem,
                      aMoveUpGroupItem,
                      aMoveDownGroupItem,
                      [](TObject *) { return true; });
}

void TqxBarCustomizationForm::lbGroupsDrawItem(TWinControl *,
                                               Integer Index,
                                               TRect Rect,
                                               TOwnerDrawState State)
{
    TCanvas *canvas = lbGroups->Canvas();
    const bool selected = State.Contains(odSelected);
    // Brush and font belong to the list's canvas and keep their values between rows, so both
    // colours are set for each row, selected or not.
    canvas->Brush()->SetColor(selected ? clHighlight : lbGroups->Color());
    canvas->Font()->SetColor(selected ? clHighlightText : lbGroups->Font()->Color());
    canvas->Font()->SetStyle(TFontStyles{fsBold});
    // The fill comes before the text and covers the whole row, which removes the highlight of an
    // earlier drawing.
    canvas->FillRect(Rect);
    canvas->TextOut(Rect.Left + 2, Rect.Top + 1, lbGroups->Items()->Strings(Index));
}

void TqxBarCustomizationForm::lbGroupItemsDrawItem(TWinControl *,
                                                   Integer Index,
                                                   TRect Rect,
                                                   TOwnerDrawState State)
{
    TCanvas *canvas = lbGroupItems->Canvas();
    const bool selected = State.Contains(odSelected);
    canvas->Brush()->SetColor(selected ? clHighlight : lbGroupItems->Color());
    canvas->Font()->SetColor(selected ? clHighlightText : lbGroupItems->Font()->Color());
    // Nested groups in bold, items plain.
    const bool group
        = dynamic_cast<TqxBarGroup *>(lbGroupItems->Items()->Objects(Index)) != nullptr;
    // The style is set in both cases, since a plain item drawn after a nested group would
    // otherwise come out bold.
    canvas->Font()->SetStyle(group ? TFontStyles{fsBold} : TFontStyles{});
    canvas->FillRect(Rect);
    canvas->TextOut(Rect.Left + 2, Rect.Top + 1, lbGroupItems->Items()->Strings(Index));
}

void TqxBarCustomizationForm::lbGroupsClick(TObject *)
{
    // The remembered members belong to the choice made before. They are forgotten before the new
    // choice takes effect, because a component can be a member of several groups and would then be
    // selected in the next one as well.
    FGroupItemsSelection.clear();
    SelectionFromList(lbGroups);
}

// Remembers the selected rows of the members list. The delete and move commands also call it, with
// a null sender, to take the selection over after their change.
void TqxBarCustomizationForm::lbGroupItemsClick(TObject *)
{
    FGroupItemsSelection.clear();
    for (TObject *object : SelectedRowObjects(lbGroupItems)) {
        if (auto *member = dynamic_cast<TComponent *>(object)) {
            FGroupItemsSelection.push_back(member);
        }
    }
    UpdateGroupActions();
}

void TqxBarCustomizationForm::lbGroupsKeyDown(TObject *, Word &Key, TShiftState Shift)
{
    // RunKeyAction looks at the action's Enabled state, so it is brought up to date with the
    // present rows first.
    UpdateGroupActions();
    RunKeyAction(Key,
                 ActionOfKey(Key, Shift, aAddGroup, aDeleteGroup, aMoveUpGroup, aMoveDownGroup));
}

void TqxBarCustomizationForm::lbGroupItemsKeyDown(TObject *, Word &Key, TShiftState Shift)
{
    // As in the groups list, the state is refreshed before the key is looked up, because the
    // selection may have changed since the last update.
    UpdateGroupActions();
    RunKeyAction(
        Key,
        ActionOfKey(
            Key, Shift, aAddGroupItem, aDeleteGroupItem, aMoveUpGroupItem, aMoveDownGroupItem));
}

void TqxBarCustomizationForm::aAddGroupExecute(TObject *)
{
    TqxBarManager *manager = BarManager();
    TqcComponentList *groups = manager->GroupList();
    TqxBarGroup *group = nullptr;
    // Keeps the update open until the group has its name, because FillGroups shows that name in
    // the row. The guard closes it on an exception as well.
    groups->BeginUpdate();
    {
        TFinallyScope done([&] { groups->EndUpdate(); });
        group = new TqxBarGroup(manager->Owner());
        // The designer names it; one that names nothing leaves it the first free name of the
        // kind on its form.
        QString name = manager->DesignerUniqueName(QStringLiteral("qxBarGroup"));
        TComponent *owner = manager->Owner();
        // Runs only if the designer gave no name. If qxBarGroup1 and qxBarGroup2 are taken on the
        // owner, the third pass finds qxBarGroup3 free and the filled name ends the loop. Without
        // an owner there is nothing to clash with, and qxBarGroup1 is taken at once.
        for (Integer number = 1; name.isEmpty(); ++number) {
            const QString candidate = QStringLiteral("qxBarGroup") + QString::number(number);
            if (owner == nullptr || owner->FindComponent(candidate) == nullptr) {
                name = candidate;
            }
        }
        group->SetName(name);
    }
    // Comes after the update has closed, so that the groups list can already have a row for the
    // new group when its selection is matched.
    SelectObjectExclusively(group);
    SynchronizeListSelection(lbGroups);
    manager->DesignerModified();
}

void TqxBarCustomizationForm::aDeleteGroupExecute(TObject *)
{
    DeleteSelectedObjects(lbGroups);
}

void TqxBarCustomizationForm::aMoveGroupExecute(TObject *Sender)
{
    auto *action = dynamic_cast<TAction *>(Sender);
    // Up and down share this method and differ in the action's Tag. A sender that is no action
    // gives 0, which moves nothing.
    MoveSelectedObjects(
        lbGroups, BarManager()->GroupList(), action != nullptr ? Integer(action->Tag()) : 0);
}

void TqxBarCustomizationForm::aAddGroupItemExecute(TObject *)
{
    TqxBarGroup *group = SelectedGroup();
    std::vector<TqxBarComponent *> chosen;
    if (group != nullptr && ShowAddGroupItemsDialog(group, chosen)) {
        TqcComponentList *members = group->Members();
        // One update spans all the additions. If Add raises, the guard still closes it, the
        // members added so far stay, and the lines after the block are skipped.
        members->BeginUpdate();
        {
            TFinallyScope done([&] { members->EndUpdate(); });
            // A group that holds this one raises, which ends the adding.
            for (TqxBarComponent *component : chosen) {
                group->Add(component);
            }
        }
        // Set before the refill, which selects rows by what is remembered here. The members just
        // added therefore end up selected.
        FGroupItemsSelection.assign(chosen.begin(), chosen.end());
        SynchronizeList(lbGroupItems, nullptr, 0);
    }
    BarManager()->DesignerModified();
}

void TqxBarCustomizationForm::aDeleteGroupItemExecute(TObject *)
{
    TqxBarGroup *group = SelectedGroup();
    // The removal below works on this one group, so with none or several chosen there is nothing
    // to remove from.
    if (group == nullptr) {
        return;
    }
    // Members leave the group; they stay alive.
    DeleteSelectedObjects(lbGroupItems, false, [group](TObject *AObject) {
        group->Remove(dynamic_cast<TqxBarComponent *>(AObject));
    });
    // Takes the remembered selection anew from the list before the refill, which selects its rows
    // by it.
    lbGroupItemsClick(nullptr);
    SynchronizeList(lbGroupItems, nullptr, 0);
}

void TqxBarCustomizationForm::aMoveGroupItemExecute(TObject *Sender)
{
    TqxBarGroup *group = SelectedGroup();
    auto *action = dynamic_cast<TAction *>(Sender);
    if (group != nullptr) {
        // The order changed here is that of the group's own member list; the manager's lists are
        // not touched.
        MoveSelectedObjects(
            lbGroupItems, group->Members(), action != nullptr ? Integer(action->Tag()) : 0);
        // MoveSelectedObjects has selected the moved rows again by code, without a click. This
        // call remembers them for later refills and updates the move actions for their new places.
        lbGroupItemsClick(nullptr);
    }
}
