/*
 * Builds the batch window as a wizard of three steps and drives it: choose files, list commands,
 * then pick format and folder and start the run. The constructor creates the components and the
 * controls, FormCreate loads the stored output choices into them, and FormClose writes them back.
 * The steps are pages of one page control with hidden tabs, and ShowStep moves between them.
 * Buttons, menus and ActionListUpdate meet in the shared actions, so an action's state shows
 * wherever it is used. Files can also be dropped on the window, which Dispatch turns into
 * additions to the source list.
 */
#include "audio_io/batch/batch_converter_form.h"

#include "audio_io/batch/internal/batch_file_icon.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/forms/control_extras.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/menus/menus.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/list_views.h"
#include "platform/fw/stdctrls/page_controls.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/stdctrls/ranges.h"
#include "platform/fw/streams.h"
#include "platform/fw/string_list.h"
#include "platform/win/shell/drop_files.h"
#include "platform/win/virtual_keys.h"
#include "program/forms/dialog_controls.h"
#include "program/settings/global_vars.h"
#include "program/shared/busy_cursor.h"
#include "program/shared/html_help.h"
#include "program/shared/shell_folders.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// The texts of one step: the two labels of the top panel and the caption of the Next button.
struct TStepText
{
    const char *Step;
    const char *Detail;
    // ShowStep gives this to ActionNext, so the same button reads Finish on the last step.
    const char *Next;
};

// Indexed by page number, so the order must stay that of the tab sheets. The ampersand marks the
// access key.
const TStepText StepTexts[] = {
    {"Step 1:",
     "Click on the Add File or Add Folder button to select the files or folder you want to "
     "process.",
     "&Next >"},
    {"Step 2:", "Click Add to select the commands you want to apply to files.", "&Next >"},
    {"Step 3:", "Select the output format and folder then click Finish.", "&Finish"},
};

// Makes the multi-select, full-row list that the file page and the command page share. Columns
// gives caption and width in pixels, from left to right.
TListView *MakeReportList(TFormBuilder &Build,
                          const QString &Name,
                          TWinControl *Parent,
                          std::initializer_list<std::pair<const char *, Integer>> Columns)
{
    TListView *list = Build.Add<TListView>(Name, Parent);
    list->SetViewStyle(vsReport);
    list->SetMultiSelect(true);
    list->SetRowSelect(true);
    list->SetReadOnly(true);
    // Clicking a button moves the focus out of the list. The selection stays visible then, so the
    // user still sees which rows Remove or Settings will act on.
    list->SetHideSelection(false);
    for (const auto &[caption, width] : Columns) {
        TListColumn *column = list->Columns()->Add();
        column->SetCaption(QString::fromLatin1(caption));
        column->SetWidth(width);
    }
    return list;
}

} // namespace

TBatchConverterForm::TBatchConverterForm(TComponent *AOwner, TBatchConverterServices Services)
    : TForm(AOwner)
    , FServices(std::move(Services))
    , FRun(FComponents, FServices.FormatSetup, *this)
{
    // FRun was handed FComponents in the initializer list, before it is filled here. The set holds
    // unique_ptrs and cannot be copied, so FRun was given this very object, and the assignment
    // must go into it. Without a factory the pointers stay null, which is why FormCreate tests
    // them.
    if (FServices.Components) {
        FComponents = FServices.Components();
    }
    TFormBuilder build(this);
    SetupDialogForm(*this, QStringLiteral("Batch Converter"), 580, 420);
    // Lets the form see keys before the focused control does. FormKeyDown needs this to catch
    // Ctrl+A and Delete while a list has the focus.
    SetKeyPreview(true);

    PanelTop = build.Add<TPanel>(QStringLiteral("PanelTop"));
    PanelTop->SetBounds(0, 0, 580, 56);
    PanelTop->SetColor(clWhite);
    PanelTop->SetBevelOuter(bvNone);
    LabelStep = build.Add<TLabel>(QStringLiteral("LabelStep"), PanelTop);
    LabelStep->SetBounds(16, 10, 200, 14);
    LabelStep->Font()->SetStyle(TFontStyles{fsBold});
    LabelStepDetail = build.Add<TLabel>(QStringLiteral("LabelStepDetail"), PanelTop);
    // With automatic sizing off, the label keeps the bounds set below and a long step text wraps
    // inside them.
    LabelStepDetail->SetAutoSize(false);
    LabelStepDetail->SetWordWrap(true);
    LabelStepDetail->SetBounds(32, 28, 536, 26);

    PageControl = build.Add<TPageControl>(QStringLiteral("PageControl"));
    PageControl->SetBounds(8, 62, 564, 314);
    TabSheetStep1 = build.Add<TTabSheet>(QStringLiteral("TabSheetStep1"), PageControl);
    TabSheetStep2 = build.Add<TTabSheet>(QStringLiteral("TabSheetStep2"), PageControl);
    TabSheetStep3 = build.Add<TTabSheet>(QStringLiteral("TabSheetStep3"), PageControl);
    for (TTabSheet *sheet : {TabSheetStep1, TabSheetStep2, TabSheetStep3}) {
        sheet->SetPageControl(PageControl);
        // Without tabs the user cannot jump to a page, so the conditions on Back and Next cannot
        // be bypassed.
        sheet->SetTabVisible(false);
    }
    // The actions come first because the build steps after this one pass their pointers to buttons
    // and popup menus.
    BuildActions(build);
    BuildStep1(build);
    BuildStep2(build);
    BuildStep3(build);
    BuildButtons(build);

    FSources.OnChange = [this] { ShowFiles(); };
    // Adding goes on with the next file after the message.
    FSources.OnAddFailed = [this](const QString &Path) {
        ShowError(QStringLiteral("An error occurred while adding file:\r\n\r\nThe file \"%1\" is "
                                 "damaged or the format is not supported.")
                      .arg(Path));
    };
    // FormCreate uses the controls of every step and the drop target's window handle, so it must
    // not run before the build calls above are through.
    OnCreate = TNotifyEvent(this, &TBatchConverterForm::FormCreate);
    OnClose = TCloseEvent(this, &TBatchConverterForm::FormClose);
    OnKeyDown = TKeyEvent(this, &TBatchConverterForm::FormKeyDown);
    build.Finish();
}

TBatchConverterForm::~TBatchConverterForm()
{
    // The rows go before the records they point at.
    ListViewCommand->Items()->Clear();
    ListViewFiles->Items()->Clear();
}

void TBatchConverterForm::BuildActions(TFormBuilder &Build)
{
    ActionList = Build.Add<TActionList>(QStringLiteral("ActionList"));
    // One update handler serves the whole list; ActionListUpdate sets the state of several actions
    // in each call.
    ActionList->OnUpdate = TActionEvent(this, &TBatchConverterForm::ActionListUpdate);
    // Creates an action, adds it to the list and binds its execute event to a method of this form.
    // The caption given here is what the buttons and menu items show, as they are given none of
    // their own.
    auto action = [&](const char *Name,
                      const char *Caption,
                      void (TBatchConverterForm::*Execute)(TObject *)) {
        TAction *made = Build.Add<TAction>(QString::fromLatin1(Name));
        made->SetActionList(ActionList);
        made->SetCaption(QString::fromLatin1(Caption));
        made->OnExecute = TNotifyEvent(this, Execute);
        return made;
    };
    using F = TBatchConverterForm;
    ActionBack = action("ActionBack", "< &Back", &F::ActionBackExecute);
    ActionNext = action("ActionNext", "&Next >", &F::ActionNextExecute);
    ActionAddFile = action("ActionAddFile", "Add File...", &F::ActionAddFileExecute);
    ActionAddFolder = action("ActionAddFolder", "Add Folder...", &F::ActionAddFolderExecute);
    // The files' Remove and the commands' Remove further down share a caption but are separate
    // actions, so each can be enabled by the selection in its own list.
    ActionRemove = action("ActionRemove", "Remove", &F::ActionRemoveExecute);
    ActionSelectAll = action("ActionSelectAll", "Select All", &F::ActionSelectAllExecute);
    ActionAddCommand = action("ActionAddCommand", "Add", &F::ActionAddCommandExecute);
    ActionRemoveCommand = action("ActionRemoveCommand", "Remove", &F::ActionRemoveCommandExecute);
    ActionCommandSettings
        = action("ActionCommandSettings", "Settings", &F::ActionCommandSettingsExecute);
    ActionFormatSettings
        = action("ActionFormatSettings", "Format Settings", &F::ActionFormatSettingsExecute);
    ActionSaveToFolderSelection
        = action("ActionSaveToFolderSelection", "...", &F::ActionSaveToFolderSelectionExecute);
    ActionHelp = action("ActionHelp", "&Help", &F::ActionHelpExecute);
}

namespace {

// Makes a button that takes its caption, enabled state and click from the action. Bounds holds
// edges, while SetBounds wants a size: At(444, 20, 84, 25) gives right 528 and bottom 45, which is
// turned back into 84 by 25 here.
TButton *ActionButton(
    TFormBuilder &Build, const char *Name, TWinControl *Parent, TAction *Action, TRect Bounds)
{
    TButton *button = Build.Add<TButton>(QString::fromLatin1(Name), Parent);
    button->SetBounds(
        Bounds.Left, Bounds.Top, Bounds.Right - Bounds.Left, Bounds.Bottom - Bounds.Top);
    button->SetAction(Action);
    return button;
}

// Builds a popup menu with one item for each action, in the order given. The items use the same
// actions as the buttons, so both are greyed together.
TPopupMenu *
ActionMenu(TFormBuilder &Build, const char *Name, std::initializer_list<TAction *> Actions)
{
    TPopupMenu *menu = Build.Add<TPopupMenu>(QString::fromLatin1(Name));
    for (TAction *action : Actions) {
        TMenuItem *item = Build.Add<TMenuItem>(QString());
        item->SetAction(action);
        menu->Items()->Add(item);
    }
    return menu;
}

// Lets the layout code give position and size, as SetBounds does, where a TRect of edges is
// needed.
TRect At(Integer Left, Integer Top, Integer Width, Integer Height)
{
    return TRect{Left, Top, Left + Width, Top + Height};
}

} // namespace

void TBatchConverterForm::BuildStep1(TFormBuilder &Build)
{
    TGroupBox *group = Build.Add<TGroupBox>(QStringLiteral("GroupBoxFiles"), TabSheetStep1);
    group->SetCaption(QStringLiteral("File List"));
    group->SetBounds(8, 4, 540, 296);
    ListViewFiles = MakeReportList(
        Build, QStringLiteral("ListViewFiles"), group, {{"File", 150}, {"Path", 240}});
    ListViewFiles->SetBounds(12, 20, 420, 262);
    ImageListFiles = Build.Add<TImageList>(QStringLiteral("ImageListFiles"));
    // The list's small icon is built from bytes in the program: they go into a memory stream, and
    // the bitmap is read from there.
    const QByteArray icon = BatchFileIconData();
    TMemoryStream stream;
    stream.Write(icon.constData(), static_cast<Integer>(icon.size()));
    // Writing leaves the position at the end of the stream. Without going back, the bitmap would
    // find nothing to read.
    stream.Seek(0, soBeginning);
    TBitmap picture;
    picture.LoadFromStream(&stream);
    ImageListFiles->AddMasked(&picture, clDefault);
    ListViewFiles->SetSmallImages(ImageListFiles);
    SetControlPopupMenu(ListViewFiles,
                        ActionMenu(Build, "PopupMenuFiles", {ActionAddFile, ActionRemove}));
    ButtonAddFiles
        = ActionButton(Build, "ButtonAddFiles", group, ActionAddFile, At(444, 20, 84, 25));
    ButtonAddFolder
        = ActionButton(Build, "ButtonAddFolder", group, ActionAddFolder, At(444, 52, 84, 25));
    ButtonRemove = ActionButton(Build, "ButtonRemove", group, ActionRemove, At(444, 84, 84, 25));
}

void TBatchConverterForm::BuildStep2(TFormBuilder &Build)
{
    TGroupBox *group = Build.Add<TGroupBox>(QStringLiteral("GroupBoxCommands"), TabSheetStep2);
    group->SetCaption(QStringLiteral("&Command List"));
    group->SetBounds(8, 4, 540, 296);
    ListViewCommand = MakeReportList(
        Build, QStringLiteral("ListViewCommand"), group, {{"Command", 150}, {"Settings", 350}});
    ListViewCommand->SetBounds(12, 20, 420, 262);
    // The double click calls the method itself and not the action, so a disabled
    // ActionCommandSettings does not hold it back.
    ListViewCommand->OnDblClick
        = TNotifyEvent(this, &TBatchConverterForm::ActionCommandSettingsExecute);
    SetControlPopupMenu(ListViewCommand,
                        ActionMenu(Build,
                                   "PopupMenuCommands",
                                   {ActionAddCommand, ActionRemoveCommand, ActionCommandSettings}));
    ButtonAddCommand
        = ActionButton(Build, "ButtonAddCommand", group, ActionAddCommand, At(444, 20, 84, 25));
    ButtonRemoveCommand = ActionButton(
        Build, "ButtonRemoveCommand", group, ActionRemoveCommand, At(444, 52, 84, 25));
    ButtonCommandSettings = ActionButton(
        Build, "ButtonCommandSettings", group, ActionCommandSettings, At(444, 84, 84, 25));
}

void TBatchConverterForm::BuildStep3(TFormBuilder &Build)
{
    TGroupBox *format = Build.Add<TGroupBox>(QStringLiteral("GroupBoxFormat"), TabSheetStep3);
    format->SetCaption(QStringLiteral("&Output File Format"));
    format->SetBounds(8, 4, 540, 82);
    RadioButtonutputFormatUseTheSame
        = Build.Add<TRadioButton>(QStringLiteral("RadioButtonutputFormatUseTheSame"), format);
    RadioButtonutputFormatUseTheSame->SetCaption(
        QStringLiteral("Use the &same file format that was used to load the files (use .mp3 for "
                       "default)"));
    RadioButtonutputFormatUseTheSame->SetBounds(12, 20, 520, 17);
    // Only a starting state: FormCreate replaces it with the stored choice. The same goes for the
    // folder buttons below.
    RadioButtonutputFormatUseTheSame->SetChecked(true);
    RadioButtonutputFormatConvertTo
        = Build.Add<TRadioButton>(QStringLiteral("RadioButtonutputFormatConvertTo"), format);
    RadioButtonutputFormatConvertTo->SetCaption(QStringLiteral("&Convert to file format"));
    RadioButtonutputFormatConvertTo->SetBounds(12, 48, 150, 17);
    ComboBoxFormat = Build.Add<TComboBox>(QStringLiteral("ComboBoxFormat"), format);
    ComboBoxFormat->SetStyle(csDropDownList);
    ComboBoxFormat->SetBounds(168, 46, 100, 21);
    // The position in this list is the format index, 0 WAV, 1 MP3, 2 OGG and 3 WMA, as
    // TBatchFormatSetup expects it. It is also stored in the settings, so a new extension belongs
    // at the end; put in between, it would change the meaning of indexes already stored.
    for (const char *ext : {".wav", ".mp3", ".ogg", ".wma"}) {
        ComboBoxFormat->Items()->Add(QString::fromLatin1(ext));
    }
    ButtonFormatSettings = ActionButton(
        Build, "ButtonFormatSettings", format, ActionFormatSettings, At(280, 44, 110, 25));
    // Both format buttons share one handler, so choosing either one runs the same code. The two
    // folder buttons are wired in the same way to a handler of their own.
    for (TRadioButton *radio :
         {RadioButtonutputFormatUseTheSame, RadioButtonutputFormatConvertTo}) {
        radio->OnClick
            = TNotifyEvent(this, &TBatchConverterForm::RadioButtonutputFormatUseTheSameClick);
    }
    ComboBoxFormat->OnChange = TNotifyEvent(this, &TBatchConverterForm::ComboBoxFormatChange);

    TGroupBox *folder = Build.Add<TGroupBox>(QStringLiteral("GroupBoxFolder"), TabSheetStep3);
    folder->SetCaption(QStringLiteral("&Output Folder"));
    folder->SetBounds(8, 92, 540, 82);
    RadioButtonOutputFolderUseTheSame
        = Build.Add<TRadioButton>(QStringLiteral("RadioButtonOutputFolderUseTheSame"), folder);
    RadioButtonOutputFolderUseTheSame->SetCaption(
        QStringLiteral("Use the sa&me folder that the files were loaded from (rename files if "
                       "format is the same)"));
    RadioButtonOutputFolderUseTheSame->SetBounds(12, 20, 520, 17);
    RadioButtonOutputFolderUseTheSame->SetChecked(true);
    RadioButtonOutputFolderSaveTo
        = Build.Add<TRadioButton>(QStringLiteral("RadioButtonOutputFolderSaveTo"), folder);
    RadioButtonOutputFolderSaveTo->SetCaption(QStringLiteral("S&ave to this folder"));
    RadioButtonOutputFolderSaveTo->SetBounds(12, 48, 130, 17);
    EditFolder = Build.Add<TEdit>(QStringLiteral("EditFolder"), folder);
    MakeChosenFolderField(*EditFolder);
    EditFolder->SetBounds(144, 46, 340, 21);
    ButtonFolder = ActionButton(
        Build, "ButtonFolder", folder, ActionSaveToFolderSelection, At(492, 45, 30, 23));
    for (TRadioButton *radio : {RadioButtonOutputFolderUseTheSame, RadioButtonOutputFolderSaveTo}) {
        radio->OnClick
            = TNotifyEvent(this, &TBatchConverterForm::RadioButtonOutputFolderUseTheSameClick);
    }

    GroupBoxProcessing = Build.Add<TGroupBox>(QStringLiteral("GroupBoxProcessing"), TabSheetStep3);
    GroupBoxProcessing->SetCaption(QStringLiteral("&Processing Files"));
    GroupBoxProcessing->SetBounds(8, 180, 540, 118);
    // The progress group starts hidden. Its place at 180 lies just under the folder group, which
    // ends at 92 + 82 = 174.
    GroupBoxProcessing->SetVisible(false);
    LabelProcessFileName
        = Build.Add<TLabel>(QStringLiteral("LabelProcessFileName"), GroupBoxProcessing);
    LabelProcessFileName->SetAutoSize(false);
    LabelProcessFileName->SetBounds(12, 20, 516, 14);
    LabelProcessFileName->SetCaption(QStringLiteral("..."));
    ProgressBar = Build.Add<TProgressBar>(QStringLiteral("ProgressBar"), GroupBoxProcessing);
    ProgressBar->SetBounds(12, 40, 410, 16);
    LabelLabelStatus = Build.Add<TLabel>(QStringLiteral("LabelLabelStatus"), GroupBoxProcessing);
    LabelLabelStatus->SetBounds(432, 41, 96, 14);
    LabelLabelStatus->SetCaption(QStringLiteral("Status = 0%"));
    ProgressBarBatch
        = Build.Add<TProgressBar>(QStringLiteral("ProgressBarBatch"), GroupBoxProcessing);
    ProgressBarBatch->SetBounds(12, 62, 410, 16);
    LabelBatch = Build.Add<TLabel>(QStringLiteral("LabelBatch"), GroupBoxProcessing);
    LabelBatch->SetBounds(432, 63, 96, 14);
    LabelBatch->SetCaption(QStringLiteral("Batch = 0%"));
    ButtonCancelConverting
        = Build.Add<TButton>(QStringLiteral("ButtonCancelConverting"), GroupBoxProcessing);
    ButtonCancelConverting->SetCaption(QStringLiteral("&Cancel"));
    ButtonCancelConverting->SetBounds(453, 86, 75, 25);
    // This button belongs to the running conversion and has its own handler; the Cancel at the
    // bottom of the window closes the form.
    ButtonCancelConverting->OnClick
        = TNotifyEvent(this, &TBatchConverterForm::ButtonCancelConvertingClick);
}

void TBatchConverterForm::BuildButtons(TFormBuilder &Build)
{
    // The bottom row belongs to no page, so it stays in view on every step. Its top at 386 clears
    // the page control, which ends at 62 + 314 = 376.
    ButtonBack = ActionButton(Build, "ButtonBack", nullptr, ActionBack, At(246, 386, 75, 25));
    ButtonNext = ActionButton(Build, "ButtonNext", nullptr, ActionNext, At(321, 386, 75, 25));
    // Enter presses Next, so the steps can be walked through from the keyboard.
    ButtonNext->SetDefault(true);
    // Unlike its neighbours this button has no action, so ActionListUpdate never changes its
    // state, not even during a run.
    ButtonCancel = AddHandledButton(Build,
                                    QStringLiteral("ButtonCancel"),
                                    QStringLiteral("&Cancel"),
                                    dkEscape,
                                    At(408, 386, 75, 25),
                                    TNotifyEvent(this, &TBatchConverterForm::ButtonCancelClick));
    ButtonHelp = ActionButton(Build, "ButtonHelp", nullptr, ActionHelp, At(495, 386, 75, 25));
}

void TBatchConverterForm::FormCreate(TObject *)
{
    // Either pointer is null when the services came without a component factory.
    for (IAudioFile2 *file : {FComponents.Reader.get(), FComponents.Writer.get()}) {
        if (file) {
            file->SetOptionFlag(WordTrue);
        }
    }
    if (FComponents.Information) {
        FComponents.Information->SetOptionFlag(WordTrue);
    }
    ShowStep(0);
    // Both buttons of a pair are set, with opposite values, so that exactly one ends up checked
    // whichever choice was stored.
    RadioButtonutputFormatUseTheSame->SetChecked(GlobalVars.BatchFileFormatUseTheSame);
    RadioButtonutputFormatConvertTo->SetChecked(!GlobalVars.BatchFileFormatUseTheSame);
    ComboBoxFormat->SetItemIndex(GlobalVars.BatchFileFormatIndex);
    RadioButtonOutputFolderUseTheSame->SetChecked(GlobalVars.BatchFileSaveFolderUseTheSame);
    RadioButtonOutputFolderSaveTo->SetChecked(!GlobalVars.BatchFileSaveFolderUseTheSame);
    // A folder the run can write into: the stored one while it exists, else the music folder,
    // made on a fresh account that has none (the run would otherwise write beside the sources
    // without a word).
    GlobalVars.BatchFileSaveFolderpath
        = ExistingFolderOrMyMusic(GlobalVars.BatchFileSaveFolderpath);
    EditFolder->SetText(GlobalVars.BatchFileSaveFolderpath);
    ApplyOutputRules();
    // Makes Windows send WM_DROPFILES to this window, which Dispatch handles.
    DragAcceptFiles(Handle(), 1);
}

// Keeps the output choices for the next time the window opens. The file list and the command rows
// are not stored here. The close action is left as it came.
void TBatchConverterForm::FormClose(TObject *, TCloseAction &)
{
    GlobalVars.BatchFileFormatUseTheSame = RadioButtonutputFormatUseTheSame->Checked();
    GlobalVars.BatchFileFormatIndex = ComboBoxFormat->ItemIndex();
    GlobalVars.BatchFileSaveFolderUseTheSame = RadioButtonOutputFolderUseTheSame->Checked();
    GlobalVars.BatchFileSaveFolderpath = EditFolder->Text();
}

Integer TBatchConverterForm::PageIndex() const
{
    return PageControl->ActivePageIndex();
}

// Shows one step, with Page from 0 to 2, and brings the header and the Next caption in line with
// it. Switching the page control directly would leave the texts of the previous step in place.
void TBatchConverterForm::ShowStep(Integer Page)
{
    for (TTabSheet *sheet : {TabSheetStep1, TabSheetStep2, TabSheetStep3}) {
        sheet->SetTabVisible(false);
    }
    PageControl->SetActivePageIndex(Page);
    // The clamp protects only this table lookup; the page control above has already been given
    // Page as it came.
    const TStepText &text = StepTexts[std::clamp<Integer>(Page, 0, 2)];
    LabelStep->SetCaption(QString::fromLatin1(text.Step));
    LabelStepDetail->SetCaption(QString::fromLatin1(text.Detail));
    ActionNext->SetCaption(QString::fromLatin1(text.Next));
}

// Refreshes the actions that depend on the page, the run and the selection. The action passed in
// is ignored, because each call sets the whole group.
void TBatchConverterForm::ActionListUpdate(TBasicAction *, bool &Handled)
{
    const Integer page = PageIndex();
    const bool running = !Stopped();
    // Only the first page asks for content: with no files Next is grey on page 0. An empty command
    // list does not block page 1, since a batch may just convert. During a run both Next and Back
    // are off, so a second run cannot be started with the button.
    ActionNext->SetEnabled(!running && (page != 0 || ListViewFiles->Items()->Count() > 0));
    ActionBack->SetEnabled(!running && page > 0);
    ActionRemove->SetEnabled(ListViewFiles->Selected() != nullptr);
    ActionSelectAll->SetEnabled(ListViewFiles->Items()->Count() > 0);
    const bool commandSelected = ListViewCommand->Selected() != nullptr;
    ActionRemoveCommand->SetEnabled(commandSelected);
    // Settings needs a selected row and also an editor service, which the creator of the form may
    // have left out.
    ActionCommandSettings->SetEnabled(commandSelected && FServices.EditCommand != nullptr);
    // Tells the action list that the update is done, so it looks for no further handler.
    Handled = true;
}

void TBatchConverterForm::ActionBackExecute(TObject *)
{
    // On page 0 there is nothing to go back to, and the call does nothing.
    const Integer page = PageIndex();
    if (page == 1) {
        ShowStep(0);
        // The focus moves only after ShowStep, because a control on a hidden page cannot take it.
        // The same order holds in ActionNextExecute.
        ListViewFiles->SetFocus();
    } else if (page == 2) {
        ShowStep(1);
        ListViewCommand->SetFocus();
    }
}

void TBatchConverterForm::ActionNextExecute(TObject *)
{
    const Integer page = PageIndex();
    if (page == 0) {
        // The action is normally disabled in this case, but its state is refreshed only from time
        // to time, so the rule is checked again at the moment of the call.
        if (ListViewFiles->Items()->Count() == 0) {
            return;
        }
        ShowStep(1);
        ListViewCommand->SetFocus();
    } else if (page == 1) {
        ShowStep(2);
        RadioButtonutputFormatUseTheSame->SetFocus();
    } else {
        // On the last page Next is the Finish button: it starts the batch and leaves the page as
        // it is.
        RunBatch();
    }
}

void TBatchConverterForm::ActionHelpExecute(TObject *)
{
    ShowHtmlHelp(Handle(), HelpTopicAddress(QStringLiteral("BatchConverter")), HH_DISPLAY_TOPIC, 0);
}

void TBatchConverterForm::ButtonCancelClick(TObject *)
{
    // Closing runs FormClose, so the output choices are stored on Cancel too.
    Close();
}

// Handles the list keys by page: Ctrl+A and Delete on the files, Delete on the commands. On the
// third page no key is taken, so Delete and Ctrl+A still reach the folder field.
void TBatchConverterForm::FormKeyDown(TObject *, Word &Key, TShiftState Shift)
{
    const Integer page = PageIndex();
    // Key is a virtual key code, which for letters equals the capital, so 'A' matches whether or
    // not Shift is held.
    if (page == 0 && Key == 'A' && Shift.Contains(ssCtrl)) {
        ActionSelectAllExecute(this);
        // A zero key counts as used up; otherwise the focused control would act on the same key
        // press too.
        Key = 0;
    } else if (Key == VK_DELETE && page == 0) {
        ActionRemoveExecute(this);
        Key = 0;
    } else if (Key == VK_DELETE && page == 1) {
        ActionRemoveCommandExecute(this);
        Key = 0;
    }
}

void TBatchConverterForm::Dispatch(TMessage &Message)
{
    // Everything except a file drop goes on to the base class, which the form needs for its normal
    // messages.
    if (Message.Msg != WM_DROPFILES) {
        TForm::Dispatch(Message);
        return;
    }
    auto drop = reinterpret_cast<HDROP>(Message.WParam);
    // With this special index DragQueryFile returns the number of dropped items and fills in no
    // path.
    const UINT count = DragQueryFile(drop, DRAG_QUERY_FILE_COUNT, nullptr);
    {
        // The inner block limits the wait cursor to the adding; it is gone before the drop is
        // released.
        const TWaitCursor wait;
        for (UINT i = 0; i < count; ++i) {
            QString path;
            DragQueryFile(drop, i, &path);
            // A drop may mix files and folders, so each path is tested by itself.
            if (QFileInfo(path).isDir()) {
                AddSourceFolder(path);
            } else {
                AddSourceFile(path);
            }
        }
    }
    // The receiver of the message must release the drop handle. This comes after the loop because
    // the paths are read through that handle.
    DragFinish(drop);
    // Zero reports the message as handled.
    Message.Result = 0;
}
