#pragma once

// The region list: one row per region of the document, with its name, time and the file it was
// marked in. From it the user selects, plays, saves, copies, renames, deletes and exports
// regions.

#include "app/markers/marker_list_form.h"

class TRegionExportNames;
struct TRegion;

class TRegionForm : public TMarkerListForm
{
    FW_CLASS(TRegionForm, TMarkerListForm)

public:
    TRegionForm(TComponent *AOwner, IMarkerHost &Host);

    TListView *ListViewRegionList = nullptr;
    TAction *ActionSelect = nullptr;
    TAction *ActionSave = nullptr;
    TAction *ActionCopyToNew = nullptr;
    TAction *ActionExport = nullptr;

    /// Appends a row for Region.
    void AddRegion(const TRegion &Region);
    /// Selects the row's stretch in the editor; plays it when Play is set and the settings ask
    /// for it.
    void SelectRegion(const TListItem *Row, bool Play);
    /// Writes the row's stretch in export format FormatIndex into Folder; an index that names no
    /// format writes nothing.
    void ExportRegionToFile(const TListItem *Row,
                            Integer FormatIndex,
                            const QString &Folder,
                            TRegionExportNames &Names);

    void ActionSelectExecute(TObject *Sender);
    void ActionSaveExecute(TObject *Sender);
    void ActionCopyToNewExecute(TObject *Sender);
    void ActionExportExecute(TObject *Sender);
    void ListViewRegionListDblClick(TObject *Sender);

protected:
    QStringList SubItemTexts(const TMarkerRow &Record) const override;
};
