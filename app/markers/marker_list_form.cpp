/*
 * Gives the marker windows their common frame: a sortable list, rename, delete, select all and
 * help, a popup menu and a remembered place on the screen. A derived form passes in a shape with
 * its texts, columns and sort functions, calls BuildFrame, adds its own actions and then builds
 * the menu. Each row has a record in FRecords, found by the row's pointer; AppendRow makes the
 * pair, and DeleteMarkerRow and ClearRows end it. Records carry the editor's marker index, which
 * must be lowered here and in the peer list whenever a marker is deleted.
 */
#include "app/markers/marker_list_form.h"

#include "app/markers/marker_host.h"
#include "app/markers/marker_name_form.h"
#include "app/markers/marker_rows.h"
#include "app/markers/prompt_frame.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/application.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/menus/menus.h"
#include "platform/fw/message_box.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/list_views.h"
#include "platform/fw/string_list.h"
#include "platform/win/virtual_keys.h"
#include "program/forms/dialog_controls.h"
#include "program/forms/form_centring.h"
#include "program/forms/modal_dialogs.h"
#include "program/shared/html_help.h"
#include "vendor_audio/audio_editor.h"

namespace {

QString HelpTopic()
{
    return QStringLiteral("BookmarksandRegions");
}

} // namespace

TMarkerListForm::TMarkerListForm(TComponent *AOwner, IMarkerHost &Host, TMarkerListShape Shape)
    : TForm(AOwner)
    , FHost(Host)
    , FShape(std::move(Shape))
{}

TMarkerListForm::~TMarkerListForm()
{
    // The rows go before the records they point at.
    if (List != nullptr) {
        // FRecords is a member and is released right after this body, so the rows that point into
        // it are cleared now. The list is null if BuildFrame never ran.
        List->Items()->Clear();
    }
}

// Must run before actions, menu or rows are added, since it creates the list and the action list
// they rely on.
void TMarkerListForm::BuildFrame(TFormBuilder &Build)
{
    // Whoever opens the window places it.
    SetupDialogForm(*this,
                    {.Caption = FShape.Caption,
                     .ClientWidth = 542,
                     .ClientHeight = 173,
                     .Border = bsSizeToolWin,
                     .Style = fsStayOnTop,
                     .Position = poDesigned});

    List = Build.Add<TListView>(FShape.ListName);
    List->SetAlign(alClient);
    List->SetViewStyle(vsReport);
    List->SetRowSelect(true);
    List->SetMultiSelect(true);
    List->SetReadOnly(true);
    // The selected rows stay visible when focus moves away, as it does when an action hands it to
    // the main window.
    List->SetHideSelection(false);
    for (const auto &[caption, width] : FShape.Columns) {
        TListColumn *column = List->Columns()->Add();
        column->SetCaption(caption);
        column->SetWidth(width);
    }
    List->OnColumnClick
        = TMethod<void(TObject *, TListColumn *)>(this, &TMarkerListForm::ListColumnClick);

    Actions = Build.Add<TActionList>(FShape.ActionListName);
    // This handler keeps the enabled state of the actions in step with the selection.
    Actions->OnUpdate = TActionEvent(this, &TMarkerListForm::ActionListUpdate);
    ActionRename = AddAction(Build,
                             QStringLiteral("ActionRename"),
                             QStringLiteral("&Rename"),
                             &TMarkerListForm::ActionRenameExecute);
    ActionRename->SetShortCut(ShortCut(VK_F2, {}));
    ActionDelete = AddAction(Build,
                             QStringLiteral("ActionDelete"),
                             FShape.DeleteCaption,
                             &TMarkerListForm::ActionDeleteExecute);
    ActionDelete->SetShortCut(ShortCut(VK_DELETE, {}));
    ActionSelectAll = AddAction(Build,
                                QStringLiteral("ActionSelectAll"),
                                QStringLiteral("Select All"),
                                &TMarkerListForm::ActionSelectAllExecute);
    ActionSelectAll->SetShortCut(ShortCut(Word('A'), {ssCtrl}));
    ActionHelp = AddAction(Build,
                           QStringLiteral("ActionHelp"),
                           QStringLiteral("Help"),
                           &TMarkerListForm::ActionHelpExecute);
    ActionHelp->SetShortCut(ShortCut(VK_F1, {}));
    // This replaces the whole list, so a derived form adds its own row actions after this call.
    FRowActions = {ActionRename, ActionDelete};

    OnClose = TCloseEvent(this, &TMarkerListForm::FormClose);
}

TAction *TMarkerListForm::AddActionFor(TFormBuilder &Build,
                                       const QString &Name,
                                       const QString &Caption,
                                       TNotifyEvent Execute)
{
    TAction *action = Build.Add<TAction>(Name);
    action->SetActionList(Actions);
    action->SetCaption(Caption);
    action->OnExecute = Execute;
    return action;
}

// Entries appear in the order given, and a null entry becomes a separator line.
void TMarkerListForm::BuildMenu(TFormBuilder &Build, const std::vector<TAction *> &Entries)
{
    PopupMenuList = Build.Add<TPopupMenu>(QStringLiteral("PopupMenuList"));
    for (TAction *action : Entries) {
        TMenuItem *item = Build.Add<TMenuItem>(QString());
        if (action != nullptr) {
            item->SetAction(action);
        } else {
            item->SetCaption(QStringLiteral("-"));
        }
        PopupMenuList->Items()->Add(item);
    }
    SetPopupMenu(PopupMenuList);
}

void TMarkerListForm::Open()
{
    // The shape holds pointers to settings members, so this one body serves each window with its
    // own stored bounds. FormClose writes the same four.
    SetBounds(GlobalVars.*FShape.Left,
              GlobalVars.*FShape.Top,
              GlobalVars.*FShape.Width,
              GlobalVars.*FShape.Height);
    Show();
}

void TMarkerListForm::FormClose(TObject *, TCloseAction &)
{
    GlobalVars.*FShape.Left = Left();
    GlobalVars.*FShape.Top = Top();
    GlobalVars.*FShape.Width = Width();
    GlobalVars.*FShape.Height = Height();
}

// Takes ownership of the record and returns the row, which belongs to the list.
TListItem *TMarkerListForm::AppendRow(std::unique_ptr<TMarkerRow> Record)
{
    TListItem *row = List->Items()->Add();
    // The row gets a plain pointer while FRecords owns the record. The map entry must exist before
    // ShowRecord, which looks the record up there.
    row->SetData(Record.get());
    FRecords[row] = std::move(Record);
    ShowRecord(row);
    return row;
}

void TMarkerListForm::ShowRecord(TListItem *Row)
{
    // The row must already have a record, as the lookup result is used without a null check.
    const TMarkerRow &record = *MutableRecord(Row);
    Row->SetCaption(record.Name);
    TStrings *subItems = Row->SubItems();
    // Old texts are cleared first, so showing a row again replaces them instead of adding more.
    subItems->Clear();
    for (const QString &text : SubItemTexts(record)) {
        subItems->Add(text);
    }
}

TMarkerRow *TMarkerListForm::MutableRecord(const TListItem *Row) const
{
    // Gives null for a row that was not added through AppendRow, and for a null row.
    const auto found = FRecords.find(Row);
    return found != FRecords.end() ? found->second.get() : nullptr;
}

const TMarkerRow *TMarkerListForm::Record(const TListItem *Row) const
{
    return MutableRecord(Row);
}

Integer TMarkerListForm::RowCount() const
{
    return List->Items()->Count();
}

const TMarkerRow &TMarkerListForm::RowRecord(Integer Index) const
{
    // Index counts from 0 and must be below RowCount().
    return *MutableRecord(List->Items()->Item(Index));
}

// The rows come in list order from top to bottom, which the delete action relies on when it walks
// them backwards.
std::vector<TListItem *> TMarkerListForm::SelectedRows() const
{
    std::vector<TListItem *> rows;
    const TListItems *items = List->Items();
    for (Integer i = 0; i < items->Count(); ++i) {
        if (items->Item(i)->Selected()) {
            rows.push_back(items->Item(i));
        }
    }
    return rows;
}

void TMarkerListForm::ClearRows()
{
    // Rows first, as they point at the records.
    List->Items()->Clear();
    FRecords.clear();
}

void TMarkerListForm::ActionRenameExecute(TObject *)
{
    TListItem *row = List->Selected();
    if (row == nullptr) {
        return;
    }
    TOwnedPtr<TAddRegionOrBookmarkForm> dialog(new TAddRegionOrBookmarkForm(this));
    dialog->SetPrompt(QStringLiteral("Enter %1 Name").arg(FShape.Kind));
    // The dialog starts with the present name, so the user can edit it instead of typing it anew.
    dialog->EditName->SetText(MutableRecord(row)->Name);
    CentreOn(*dialog, this);
    if (RunModalDialog(*dialog) != mrOk) {
        return;
    }
    // Only the row takes the new name: the editor's marker keeps the one it was given.
    MutableRecord(row)->Name = dialog->Name();
    ShowRecord(row);
}

void TMarkerListForm::ActionDeleteExecute(TObject *)
{
    // No, Cancel and a closed box all leave the rows alone; only Yes goes on.
    if (MessageBox(
            Handle(), FShape.DeleteQuestion, Application->Title(), MB_YESNOCANCEL | MB_ICONQUESTION)
        != IDYES) {
        return;
    }
    // The selection is gathered before the first deletion, because deleting changes the list being
    // walked.
    const std::vector<TListItem *> rows = SelectedRows();
    // From the last row up, so the rows still to come keep their places.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        // Each call reads the row's marker index afresh. With markers 4 and 2 selected in that
        // order, 2 goes first, 4 is lowered to 3, and the next call rightly deletes marker 3.
        DeleteMarkerRow(*row);
    }
}

// Removes the marker from the editor, then the row, then the record, and last closes the gap in
// the numbering of both lists.
void TMarkerListForm::DeleteMarkerRow(TListItem *Row)
{
    FHost.FocusMainWindow();
    // The index is copied because the record is erased before the renumbering needs it.
    const Integer deleted = MutableRecord(Row)->MarkerIndex;
    IAudioEditor2Markers &markers = FHost.Editor().GetMarkers();
    markers.SetCurrentIndex(deleted);
    markers.DeleteCurrent();
    List->Items()->Delete(Row->Index());
    // The row has already been deleted here; its pointer serves only as the map key and is not
    // followed.
    FRecords.erase(Row);
    LowerMarkerIndexes(deleted);
    // The other list's rows refer to the same numbering, so they would point at the wrong markers
    // if left as they were.
    if (FPeer != nullptr) {
        FPeer->LowerMarkerIndexes(deleted);
    }
}

void TMarkerListForm::LowerMarkerIndexes(Integer Deleted)
{
    for (auto &[row, record] : FRecords) {
        // Markers after the deleted one move down by one. After marker 3 is deleted, 5 becomes 4
        // and 2 stays.
        if (record->MarkerIndex > Deleted) {
            --record->MarkerIndex;
            // The map's keys are const pointers, but the rows are the list's own items and may be
            // changed. Showing the row again brings the index among its texts up to date.
            ShowRecord(const_cast<TListItem *>(row));
        }
    }
}

void TMarkerListForm::ActionSelectAllExecute(TObject *)
{
    List->SelectAll();
}

void TMarkerListForm::ActionHelpExecute(TObject *)
{
    ShowHtmlHelp(Handle(), HelpTopicAddress(HelpTopic()), HH_DISPLAY_TOPIC, 0);
}

void TMarkerListForm::ActionListUpdate(TBasicAction *, bool &)
{
    // Row actions need a selected row, while Select All needs only that the list is not empty.
    const bool selected = List->Selected() != nullptr;
    for (TAction *action : FRowActions) {
        action->SetEnabled(selected);
    }
    ActionSelectAll->SetEnabled(RowCount() > 0);
}

void TMarkerListForm::ListColumnClick(TObject *, TListColumn *Column)
{
    // Both sort functions come from the shape, as only the derived form knows its kind of record.
    // Records are looked up by row pointer, so no lookup depends on the order of the rows.
    FSort.ColumnClicked(*List, Column->Index(), FShape.Ascending, FShape.Descending);
}
