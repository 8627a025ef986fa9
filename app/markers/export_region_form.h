#pragma once

// The dialog that asks where and in which format the selected regions are exported. The folder
// and the format are kept in the settings ("ExportFolder", "ExportFormat").

#include "platform/fw/forms/forms.h"

class IMarkerHost;
class TButton;
class TComboBox;
class TEdit;
class TLabel;

class TExportRegionForm : public TForm
{
    FW_CLASS(TExportRegionForm, TForm)

public:
    /// Host shows the format settings dialogs.
    TExportRegionForm(TComponent *AOwner, IMarkerHost &Host);

    TLabel *LabelFolder = nullptr;
    TEdit *EditFolder = nullptr;
    TButton *ButtonBrowse = nullptr;
    TLabel *LabelFormat = nullptr;
    TComboBox *ComboBoxFormat = nullptr;
    TButton *ButtonFormatSettings = nullptr;
    TButton *ButtonOK = nullptr;
    TButton *ButtonCancel = nullptr;

    /// The folder and format from the settings into the fields, and back.
    void LoadParams();
    void StoreParams();

    void ButtonBrowseClick(TObject *Sender);
    void ButtonFormatSettingsClick(TObject *Sender);

private:
    IMarkerHost &FHost;
};

/// The extensions of the export formats, in the order of the format list.
extern const char16_t *const ExportExtensions[4];
