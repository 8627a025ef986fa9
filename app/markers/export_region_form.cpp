#include "app/markers/export_region_form.h"

#include "app/markers/marker_host.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/string_list.h"
#include "program/forms/dialog_controls.h"
#include "program/settings/global_vars.h"
#include "program/shared/file_names.h"
#include "program/shared/shell_folders.h"
#include "program/shared/shell_routines.h"

namespace {

// The folder picker shows folders only, with an edit box for the name.
constexpr UINT BrowseFlags = 65;

} // namespace

const char16_t *const ExportExtensions[4] = {u".wav", u".mp3", u".ogg", u".wma"};

TExportRegionForm::TExportRegionForm(TComponent *AOwner, IMarkerHost &Host)
    : TForm(AOwner)
    , FHost(Host)
{
    TFormBuilder build(this);
    // Whoever opens the dialog places it.
    SetupDialogForm(*this,
                    {.Caption = QStringLiteral("Export Region(s)"),
                     .ClientWidth = 345,
                     .ClientHeight = 146,
                     .Position = poDesigned});

    LabelFolder = build.Add<TLabel>(QStringLiteral("LabelFolder"));
    LabelFolder->SetCaption(QStringLiteral("Export Folder:"));
    LabelFolder->SetBounds(12, 10, 200, 13);
    EditFolder = build.Add<TEdit>(QStringLiteral("EditFolder"));
    // The folder is chosen with "...".
    MakeChosenFolderField(*EditFolder);
    EditFolder->SetBounds(12, 28, 285, 21);
    ButtonBrowse = build.Add<TButton>(QStringLiteral("ButtonBrowse"));
    ButtonBrowse->SetCaption(QStringLiteral("..."));
    ButtonBrowse->SetBounds(303, 27, 30, 23);

    LabelFormat = build.Add<TLabel>(QStringLiteral("LabelFormat"));
    LabelFormat->SetCaption(QStringLiteral("Export Format:"));
    LabelFormat->SetBounds(12, 60, 200, 13);
    ComboBoxFormat = build.Add<TComboBox>(QStringLiteral("ComboBoxFormat"));
    ComboBoxFormat->SetStyle(csDropDownList);
    ComboBoxFormat->SetBounds(12, 78, 120, 21);
    for (const char16_t *extension : ExportExtensions) {
        ComboBoxFormat->Items()->Add(QString::fromUtf16(extension));
    }
    ButtonFormatSettings = build.Add<TButton>(QStringLiteral("ButtonFormatSettings"));
    ButtonFormatSettings->SetCaption(QStringLiteral("Format Settings"));
    ButtonFormatSettings->SetBounds(140, 76, 100, 25);

    const TOkCancelButtons buttons = AddOkCancelButtons(build, {177, 112});
    ButtonOK = buttons.ButtonOK;
    ButtonCancel = buttons.ButtonCancel;

    ButtonBrowse->OnClick = TNotifyEvent(this, &TExportRegionForm::ButtonBrowseClick);
    ButtonFormatSettings->OnClick
        = TNotifyEvent(this, &TExportRegionForm::ButtonFormatSettingsClick);
    // The first control that takes a choice: Return there still answers OK, where on "..." it
    // would open the folder picker.
    SetActiveControl(ComboBoxFormat);
    build.Finish();
}

void TExportRegionForm::LoadParams()
{
    // A folder the export can write into: the stored one while it exists, else the music folder
    // (a fresh account has none until it is made).
    EditFolder->SetText(ExistingFolderOrMyMusic(GlobalVars.ExportFolder));
    ComboBoxFormat->SetItemIndex(GlobalVars.ExportFormat);
}

void TExportRegionForm::StoreParams()
{
    GlobalVars.ExportFolder = AbsoluteFileName(EditFolder->Text());
    GlobalVars.ExportFormat = ComboBoxFormat->ItemIndex();
}

void TExportRegionForm::ButtonBrowseClick(TObject *)
{
    QString folder = GlobalVars.ExportFolder;
    if (BrowseForFolder(
            Handle(), folder, QStringLiteral("Please select a folder"), BrowseFlags, QString())) {
        GlobalVars.ExportFolder = AbsoluteFileName(folder);
        EditFolder->SetText(GlobalVars.ExportFolder);
    }
}

void TExportRegionForm::ButtonFormatSettingsClick(TObject *)
{
    FHost.ShowFormatSettings(ComboBoxFormat->ItemIndex(), this);
}
