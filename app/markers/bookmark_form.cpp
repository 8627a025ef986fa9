/*
 * Fills the general marker list window with what bookmarks need: texts, columns, sort functions,
 * the settings that hold the window's place, and two actions of its own. Both actions take a
 * marker index from a row, make that marker current in the editor and ask for its start, then move
 * the cursor or set the selection. Rows come in through AddBookmark, and the base class keeps
 * their records.
 */
#include "app/markers/bookmark_form.h"

#include "app/markers/marker_host.h"
#include "app/markers/marker_rows.h"
#include "app/markers/prompt_frame.h"
#include "app/markers/select_to_bookmark_form.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/stdctrls/list_views.h"
#include "program/forms/form_centring.h"
#include "program/forms/modal_dialogs.h"
#include "vendor_audio/audio_editor.h"

namespace {

TMarkerListShape BookmarkShape()
{
    TMarkerListShape shape;
    shape.Caption = QStringLiteral("Bookmark List");
    shape.ListName = QStringLiteral("ListViewBookmarkList");
    shape.ActionListName = QStringLiteral("ActionListBookList");
    shape.Kind = QStringLiteral("Bookmark");
    shape.DeleteCaption = QStringLiteral("&Delete");
    shape.DeleteQuestion = QStringLiteral("Delete the selected bookmark(s)?");
    shape.Columns = {{QStringLiteral("Name"), 300}, {QStringLiteral("Time"), 200}};
    shape.Ascending = CompareBookmarkItems;
    shape.Descending = CompareBookmarkItemsDescending;
    // These are pointers to members of the global settings, not values. The base class reads them
    // when the window opens and writes them when it closes.
    shape.Left = &TGlobalVars::BookmarkFormLeft;
    shape.Top = &TGlobalVars::BookmarkFormTop;
    shape.Width = &TGlobalVars::BookmarkFormWidth;
    shape.Height = &TGlobalVars::BookmarkFormHeight;
    return shape;
}

// Makes the marker current and answers where it starts now: the editor moves markers with the
// edits, so the row's own copy of the position may be out of date.
Integer MarkerStart(IAudioEditor2Markers &Markers, Integer Index)
{
    Markers.SetCurrentIndex(Index);
    return Markers.GetStart();
}

} // namespace

TBookmarkForm::TBookmarkForm(TComponent *AOwner, IMarkerHost &Host)
    : TMarkerListForm(AOwner, Host, BookmarkShape())
{
    TFormBuilder build(this);
    // The frame comes first: it creates the list and the action list that the lines below use.
    BuildFrame(build);
    ListViewBookmarkList = List;
    ActionGotoBookmark = AddAction(build,
                                   QStringLiteral("ActionGotoBookmark"),
                                   QStringLiteral("&Goto Bookmark"),
                                   &TBookmarkForm::ActionGotoBookmarkExecute);
    ActionSelectToBookmark = AddAction(build,
                                       QStringLiteral("ActionSelectToBookmark"),
                                       QStringLiteral("Select To Bookmark"),
                                       &TBookmarkForm::ActionSelectToBookmarkExecute);
    // BuildFrame assigns this list afresh, so additions must come after it. Actions in it are
    // greyed while no row is selected.
    FRowActions.push_back(ActionGotoBookmark);
    FRowActions.push_back(ActionSelectToBookmark);
    BuildMenu(build,
              {ActionGotoBookmark,
               ActionSelectToBookmark,
               nullptr,
               ActionRename,
               ActionDelete,
               ActionSelectAll,
               nullptr,
               ActionHelp});
    List->OnDblClick = TNotifyEvent(this, &TBookmarkForm::ListViewBookmarkListDblClick);
    build.Finish();
}

QStringList TBookmarkForm::SubItemTexts(const TMarkerRow &Record) const
{
    // The shape has a column for the first text only. The marker index is a second text without a
    // column, so a row must be shown again when its marker is renumbered.
    return {Record.TimeText, QString::number(Record.MarkerIndex)};
}

void TBookmarkForm::AddBookmark(const TBookmark &Bookmark)
{
    AppendRow(std::make_unique<TBookmark>(Bookmark));
}

void TBookmarkForm::ListViewBookmarkListDblClick(TObject *Sender)
{
    ActionGotoBookmarkExecute(Sender);
}

void TBookmarkForm::ActionGotoBookmarkExecute(TObject *)
{
    const TListItem *row = List->Selected();
    // A double click comes through here too and may find no row selected.
    if (row == nullptr) {
        return;
    }
    FHost.FocusMainWindow();
    IAudioEditor2 &editor = FHost.Editor();
    const Integer start = MarkerStart(editor.GetMarkers(), Record(row)->MarkerIndex);
    IAudioEditor2Position &position = editor.GetPosition();
    position.SetSelectionMode(false);
    position.SetCursor(start);
    if (GlobalVars.OP_PlayAfterBookmark) {
        FHost.Play();
    }
}

void TBookmarkForm::ActionSelectToBookmarkExecute(TObject *)
{
    const TListItem *selected = List->Selected();
    if (selected == nullptr) {
        return;
    }
    TOwnedPtr<TSelectToBookmarkForm> dialog(new TSelectToBookmarkForm(this));
    for (Integer i = 0; i < RowCount(); ++i) {
        const TListItem *row = List->Items()->Item(i);
        // The selected bookmark is left out as a target, since a selection from it to itself would
        // be empty. The cast holds because AddBookmark stores each record as a TBookmark.
        if (row != selected) {
            dialog->AddBookmark(static_cast<const TBookmark *>(Record(row)));
        }
    }
    CentreOn(*dialog, &FHost.MainWindow());
    if (RunModalDialog(*dialog) != mrOk || dialog->Chosen() == nullptr) {
        return;
    }
    FHost.FocusMainWindow();
    IAudioEditor2 &editor = FHost.Editor();
    // Each call changes the editor's current marker, so the two starts are read one after the
    // other, and the target marker is the current one afterwards.
    const Integer from = MarkerStart(editor.GetMarkers(), Record(selected)->MarkerIndex);
    const Integer to = MarkerStart(editor.GetMarkers(), dialog->Chosen()->MarkerIndex);
    IAudioEditor2Position &position = editor.GetPosition();
    position.SetSelectionMode(false);
    position.SetCursor(from);
    position.SetSelectionMode(true);
    // The target may lie before the selected bookmark. From 5000 to 2000 gives a selection of 2000
    // to 5000, while the cursor was set to 5000.
    position.SetSelectionStart(std::min(from, to));
    position.SetSelectionEnd(std::max(from, to));
}
