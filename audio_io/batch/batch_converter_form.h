#pragma once

// The batch converter: a three-step wizard that collects source files, a list of commands and the
// output format and folder, then runs the conversion (batch_run.h) with its progress on step 3.

#include "audio_io/batch/batch_components.h"
#include "audio_io/batch/batch_run.h"
#include "platform/fw/forms/forms.h"

#include <functional>
#include <memory>
#include <vector>

class TAction;
class TActionList;
class TButton;
class TComboBox;
class TEdit;
class TFormBuilder;
class TGroupBox;
class TImageList;
class TLabel;
class TListItem;
class TListView;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TProgressBar;
class TRadioButton;
class TTabSheet;

/// What the window needs from the rest of the program.
struct TBatchConverterServices
{
    /// The reader, writer, processors, information and encoder settings (the engine's).
    TBatchComponentFactory Components;
    /// The stored output formats turned into the writer's format calls.
    TBatchFormatSetup FormatSetup;
    /// Shows the format dialog of a format index (0 WAV .. 3 WMA); empty: "Format Settings" is
    /// unavailable.
    std::function<void(Integer FormatIndex, TCustomForm &Owner)> FormatSettings;
    /// Shows the effect dialog of a command filled with its values, without preview; true and
    /// the new values on OK. Empty: "Settings" is unavailable.
    std::function<bool(TBatchCommand &Command, TCustomForm &Owner)> EditCommand;
};

class TBatchConverterForm
    : public TForm
    , private IBatchRunView
{
    FW_CLASS(TBatchConverterForm, TForm)

public:
    TBatchConverterForm(TComponent *AOwner, TBatchConverterServices Services);
    ~TBatchConverterForm() override;

    TPanel *PanelTop = nullptr;
    TLabel *LabelStep = nullptr;
    TLabel *LabelStepDetail = nullptr;
    TPageControl *PageControl = nullptr;
    TTabSheet *TabSheetStep1 = nullptr;
    TTabSheet *TabSheetStep2 = nullptr;
    TTabSheet *TabSheetStep3 = nullptr;
    TListView *ListViewFiles = nullptr;
    /// The file rows' one small icon (index 0).
    TImageList *ImageListFiles = nullptr;
    TButton *ButtonAddFiles = nullptr;
    TButton *ButtonAddFolder = nullptr;
    TButton *ButtonRemove = nullptr;
    TListView *ListViewCommand = nullptr;
    TButton *ButtonAddCommand = nullptr;
    TButton *ButtonRemoveCommand = nullptr;
    TButton *ButtonCommandSettings = nullptr;
    TRadioButton *RadioButtonutputFormatUseTheSame = nullptr;
    TRadioButton *RadioButtonutputFormatConvertTo = nullptr;
    TComboBox *ComboBoxFormat = nullptr;
    TButton *ButtonFormatSettings = nullptr;
    TRadioButton *RadioButtonOutputFolderUseTheSame = nullptr;
    TRadioButton *RadioButtonOutputFolderSaveTo = nullptr;
    TEdit *EditFolder = nullptr;
    TButton *ButtonFolder = nullptr;
    TGroupBox *GroupBoxProcessing = nullptr;
    TLabel *LabelProcessFileName = nullptr;
    TProgressBar *ProgressBar = nullptr;
    TLabel *LabelLabelStatus = nullptr;
    TProgressBar *ProgressBarBatch = nullptr;
    TLabel *LabelBatch = nullptr;
    TButton *ButtonCancelConverting = nullptr;
    TButton *ButtonBack = nullptr;
    TButton *ButtonNext = nullptr;
    TButton *ButtonCancel = nullptr;
    TButton *ButtonHelp = nullptr;
    TActionList *ActionList = nullptr;
    TAction *ActionBack = nullptr;
    TAction *ActionNext = nullptr;
    TAction *ActionAddFile = nullptr;
    TAction *ActionAddFolder = nullptr;
    TAction *ActionRemove = nullptr;
    TAction *ActionSelectAll = nullptr;
    TAction *ActionAddCommand = nullptr;
    TAction *ActionRemoveCommand = nullptr;
    TAction *ActionCommandSettings = nullptr;
    TAction *ActionFormatSettings = nullptr;
    TAction *ActionSaveToFolderSelection = nullptr;
    TAction *ActionHelp = nullptr;

    /// The source files (the file list shows them).
    TBatchSourceList &Sources() { return FSources; }
    /// The command rows' records, in row order.
    std::vector<TBatchCommand> Commands() const;
    Integer PageIndex() const;
    void ShowStep(Integer Page);
    /// The whole conversion run (Finish on step 3).
    void RunBatch();
    bool Stopped() const { return FRun.Stopped(); }

    void AddSourceFile(const QString &FileName);
    void AddSourceFolder(const QString &Folder);
    void AddCommand(TBatchCommandKind Kind);
    /// Selects and scrolls to the file row at Index, or the last row past the end.
    void SelectFileRow(Integer Index);
    void EnableSettings(bool Enabled);

    void ActionListUpdate(TBasicAction *Action, bool &Handled);
    void ActionBackExecute(TObject *Sender);
    void ActionNextExecute(TObject *Sender);
    void ActionAddFileExecute(TObject *Sender);
    void ActionAddFolderExecute(TObject *Sender);
    void ActionRemoveExecute(TObject *Sender);
    void ActionSelectAllExecute(TObject *Sender);
    void ActionAddCommandExecute(TObject *Sender);
    void ActionRemoveCommandExecute(TObject *Sender);
    void ActionCommandSettingsExecute(TObject *Sender);
    void ActionFormatSettingsExecute(TObject *Sender);
    void ActionSaveToFolderSelectionExecute(TObject *Sender);
    void ActionHelpExecute(TObject *Sender);
    void RadioButtonutputFormatUseTheSameClick(TObject *Sender);
    void RadioButtonOutputFolderUseTheSameClick(TObject *Sender);
    void ComboBoxFormatChange(TObject *Sender);
    void ButtonCancelConvertingClick(TObject *Sender);
    void ButtonCancelClick(TObject *Sender);
    void FormCreate(TObject *Sender);
    void FormClose(TObject *Sender, TCloseAction &Action);
    void FormKeyDown(TObject *Sender, Word &Key, TShiftState Shift);

protected:
    void Dispatch(TMessage &Message) override;

private:
    void BuildStep1(TFormBuilder &Build);
    void BuildStep2(TFormBuilder &Build);
    void BuildStep3(TFormBuilder &Build);
    void BuildButtons(TFormBuilder &Build);
    void BuildActions(TFormBuilder &Build);
    void ShowFiles();
    void ApplyOutputRules();
    static std::vector<Integer> SelectedRows(TListView *List);
    void SelectRow(TListView *List, Integer Index);

    // IBatchRunView
    void ShowError(const QString &Text) override;
    void ShowInformation(const QString &Text) override;
    void ShowFileProgress(Integer Position) override;
    void ShowFileLabels(const QString &FileLabel, const QString &StatusLabel) override;
    void ShowBatchProgress(Integer Position, const QString &Label) override;
    void ProcessMessages() override;

    TBatchConverterServices FServices;
    TBatchComponents FComponents;
    TBatchSourceList FSources;
    std::vector<std::unique_ptr<TBatchCommand>> FCommands; // the rows' data, in row order
    TBatchRun FRun;
};
