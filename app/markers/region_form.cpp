/*
 * Gives the shared marker list its region captions, columns and actions, and carries those actions
 * out on the editor. Selecting, saving, copying and exporting all pass through SelectRegion, which
 * makes the row's marker the editor's selection; the step that follows takes no row, so the
 * selection has to be set first. Export asks for its settings in a dialog and then writes the
 * selected rows one by one.
 */
#include "app/markers/region_form.h"

#include "app/markers/export_region_form.h"
#include "app/markers/marker_host.h"
#include "app/markers/marker_rows.h"
#include "app/markers/prompt_frame.h"
#include "app/markers/region_export.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/stdctrls/list_views.h"
#include "program/forms/form_centring.h"
#include "program/forms/modal_dialogs.h"
#include "vendor_audio/audio_editor.h"

namespace {

TMarkerListShape RegionShape()
{
    TMarkerListShape shape;
    shape.Caption = QStringLiteral("Region List");
    shape.ListName = QStringLiteral("ListViewRegionList");
    shape.ActionListName = QStringLiteral("ActionListRegion");
    shape.Kind = QStringLiteral("Region");
    shape.DeleteCaption = QStringLiteral("Delete");
    shape.DeleteQuestion = QStringLiteral("Delete the selected region(s)?");
    // These pair with SubItemTexts: Name is the caption, Time and File are sub-items 0 and 1. The
    // marker index follows as sub-item 2, which has no column here.
    shape.Columns = {{QStringLiteral("Name"), 230},
                     {QStringLiteral("Time"), 150},
                     {QStringLiteral("File"), 150}};
    shape.Ascending = CompareRegionItems;
    shape.Descending = CompareRegionItemsDescending;
    shape.Left = &TGlobalVars::RegionFormLeft;
    shape.Top = &TGlobalVars::RegionFormTop;
    shape.Width = &TGlobalVars::RegionFormWidth;
    shape.Height = &TGlobalVars::RegionFormHeight;
    return shape;
}

// Enables the list again when the export ends, also by an error.
class TListDisabled
{
public:
    explicit TListDisabled(TListView *List)
        : FList(List)
    {
        FList->SetEnabled(false);
    }
    // The earlier state is not kept: the list ends up enabled whatever it was before.
    ~TListDisabled() { FList->SetEnabled(true); }
    // A copy would enable the list when it is destroyed, while the export is still running.
    TListDisabled(const TListDisabled &) = delete;
    TListDisabled &operator=(const TListDisabled &) = delete;

private:
    TListView *FList;
};

} // namespace

TRegionForm::TRegionForm(TComponent *AOwner, IMarkerHost &Host)
    : TMarkerListForm(AOwner, Host, RegionShape())
{
    TFormBuilder build(this);
    // This must come first: List and the shared actions are null until it has run, and the menu
    // and the double-click handler below use them.
    BuildFrame(build);
    ListViewRegionList = List;
    ActionSelect = AddAction(build,
                             QStringLiteral("ActionSelect"),
                             QStringLiteral("Select"),
                             &TRegionForm::ActionSelectExecute);
    ActionSave = AddAction(build,
                           QStringLiteral("ActionSave"),
                           QStringLiteral("&Save"),
                           &TRegionForm::ActionSaveExecute);
    ActionCopyToNew = AddAction(build,
                                QStringLiteral("ActionCopyToNew"),
                                QStringLiteral("Copy To &New"),
                                &TRegionForm::ActionCopyToNewExecute);
    ActionExport = AddAction(build,
                             QStringLiteral("ActionExport"),
                             QStringLiteral("&Export Region(s) to Folder..."),
                             &TRegionForm::ActionExportExecute);
    FRowActions.insert(FRowActions.end(),
                       {ActionSelect, ActionSave, ActionCopyToNew, ActionExport});
    BuildMenu(build,
              {ActionSelect,
               nullptr,
               ActionRename,
               ActionSave,
               ActionCopyToNew,
               ActionDelete,
               ActionSelectAll,
               nullptr,
               ActionExport,
               nullptr,
               ActionHelp});
    List->OnDblClick = TNotifyEvent(this, &TRegionForm::ListViewRegionListDblClick);
    build.Finish();
}

QStringList TRegionForm::SubItemTexts(const TMarkerRow &Record) const
{
    // The unchecked cast holds because AddRegion puts a TRegion into each row it appends.
    const auto &region = static_cast<const TRegion &>(Record);
    return {region.TimeText, region.FileName, QString::number(region.MarkerIndex)};
}

void TRegionForm::AddRegion(const TRegion &Region)
{
    // The row gets its own copy, so the caller's Region need not outlive the call.
    AppendRow(std::make_unique<TRegion>(Region));
}

// Row must be a row of this list, because its record is read without a test.
void TRegionForm::SelectRegion(const TListItem *Row, bool Play)
{
    FHost.FocusMainWindow();
    IAudioEditor2 &editor = FHost.Editor();
    IAudioEditor2Markers &markers = editor.GetMarkers();
    // GetStart and GetLength take no index and read the marker made current here, so this has to
    // come before them.
    markers.SetCurrentIndex(Record(Row)->MarkerIndex);
    // The marker's own start and length: edits since the row was made may have moved it.
    const Integer start = markers.GetStart();
    // A marker now at 1000 with length 500 gives 1500, even if the record still holds older
    // values.
    const Integer end = start + markers.GetLength();
    IAudioEditor2Position &position = editor.GetPosition();
    // The cursor moves to the start with selection mode off, and both ends are set with it on;
    // keep this order.
    position.SetSelectionMode(false);
    position.SetCursor(start);
    position.SetSelectionMode(true);
    position.SetSelectionStart(start);
    position.SetSelectionEnd(end);
    if (Play && GlobalVars.OP_PlayAfterRegion) {
        FHost.Play();
    }
}

void TRegionForm::ListViewRegionListDblClick(TObject *Sender)
{
    ActionSelectExecute(Sender);
}

void TRegionForm::ActionSelectExecute(TObject *)
{
    // Acts on the one row that Selected returns, and does nothing when there is none.
    if (const TListItem *row = List->Selected()) {
        SelectRegion(row, true);
    }
}

void TRegionForm::ActionSaveExecute(TObject *)
{
    if (const TListItem *row = List->Selected()) {
        // Play is false, so saving does not start playback.
        SelectRegion(row, false);
        FHost.SaveSelection();
    }
}

void TRegionForm::ActionCopyToNewExecute(TObject *)
{
    if (const TListItem *row = List->Selected()) {
        SelectRegion(row, false);
        FHost.CopyToNew();
    }
}

void TRegionForm::ActionExportExecute(TObject *)
{
    TOwnedPtr<TExportRegionForm> dialog(new TExportRegionForm(this, FHost));
    CentreOn(*dialog, &FHost.MainWindow());
    dialog->LoadParams();
    // Leaving the dialog any other way keeps the stored parameters as they were and writes no
    // file.
    if (RunModalDialog(*dialog) != mrOk) {
        return;
    }
    // Must come before the loop, which takes format and folder from GlobalVars and not from the
    // dialog.
    dialog->StoreParams();
    const std::vector<TListItem *> rows = SelectedRows();
    TListDisabled disabled(List);
    // One object serves the whole loop; a new one for each region would forget the paths already
    // used.
    TRegionExportNames names;
    // Runs from the last row to the first, so of two regions with the same name the lower one gets
    // the plain file name and the upper one the numbered name.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        ExportRegionToFile(*row, GlobalVars.ExportFormat, GlobalVars.ExportFolder, names);
    }
}

void TRegionForm::ExportRegionToFile(const TListItem *Row,
                                     Integer FormatIndex,
                                     const QString &Folder,
                                     TRegionExportNames &Names)
{
    SelectRegion(Row, false);
    const Integer code = ExportFormatCode(FormatIndex);
    // Stops before ExportExtensions is indexed and before a path is taken. Past this point
    // FormatIndex is 0 to 3.
    if (code == 0) {
        return;
    }
    const QString path
        = Names.Next(Folder, Record(Row)->Name, QString::fromUtf16(ExportExtensions[FormatIndex]));
    // The host takes the index and SaveAs the editor's code: index 2 goes with code 6.
    FHost.SetupOutputFormat(FormatIndex);
    FHost.Editor().SaveAs(path, ToWordBool(true), code);
}
