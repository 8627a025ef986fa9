// The batch converter's wizard: its steps, lists and output choices, and a run from Finish.

#include "audio_io/batch/batch_converter_form.h"

#include "audio_io/batch/add_command_form.h"
#include "audio_io/batch/batch_services.h"
#include "audio_io/documents/convert_sample_rate_form.h"
#include "audio_io/tests/batch_test_files.h"
#include "effects/frame/effect_form.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/list_views.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/string_list.h"
#include "platform/win/message_box_flags.h"
#include "platform/win/shell/drop_files.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "program/forms/modal_dialogs.h"
#include "program/settings/global_vars.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "testing/support/child_process.h"
#include "testing/support/recording_message_box.h"
#include "testing/support/scripted_file_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using testing_support::TRecordingMessageBoxService;
using testing_support::TScriptedFileDialogService;

// Real audio components, with the format setup replaced by a fixed MP3 setting so that a run needs
// no setup dialog. No means of editing commands is supplied, which the test of the command rows
// relies on.
TBatchConverterServices EngineServices()
{
    TBatchConverterServices services;
    services.Components = EngineBatchComponents;
    services.FormatSetup = [](Integer, IAudioFile2 &writer, IAudioFile2LameEnc &) {
        writer.SetMP3Format(44100, 128, 2);
    };
    return services;
}

// Holds a converter form with recorded message boxes, scripted file dialogs and a temporary folder
// for its files. Tests call the form's action handlers directly, without showing the window.
class BatchConverterFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings must be complete before the form is made, because it takes its output
        // choices from them. Starting from a fresh TGlobalVars keeps one test's changes out of the
        // next.
        GlobalVars = TGlobalVars();
        GlobalVars.BatchFileFormatUseTheSame = true;
        GlobalVars.BatchFileFormatIndex = 1;
        GlobalVars.BatchFileSaveFolderUseTheSame = true;
        GlobalVars.DefAmplify = 120;
        FForm = std::make_unique<TBatchConverterForm>(nullptr, EngineServices());
    }
    // Creates an empty file under the test's folder and returns its path. Subfolders in the name
    // must exist already. An empty file can be listed, but converting it fails.
    QString Touch(const QString &name)
    {
        QFile file(FDir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }
    // Runs the update handler by hand before reading the state, since otherwise the action would
    // keep whatever state it had at its last update.
    bool Enabled(TAction *action)
    {
        bool handled = false;
        FForm->ActionListUpdate(action, handled);
        return action->Enabled();
    }
    // Returns the selected row numbers in rising order, so tests can compare them with a plain
    // list.
    std::vector<Integer> Selected(TListView *list)
    {
        std::vector<Integer> rows;
        for (Integer i = 0; i < list->Items()->Count(); ++i) {
            if (list->Items()->Item(i)->Selected()) {
                rows.push_back(i);
            }
        }
        return rows;
    }

    QTemporaryDir FDir;
    TRecordingMessageBoxService FMessages;
    TScriptedFileDialogService FDialogs;
    // Declared last and so destroyed first, while the folder and the dialog services above still
    // exist.
    std::unique_ptr<TBatchConverterForm> FForm;
};

TEST_F(BatchConverterFormTest, StepsAndTheirButtons)
{
    EXPECT_EQ(FForm->LabelStep->Caption(), QStringLiteral("Step 1:"));
    EXPECT_FALSE(Enabled(FForm->ActionNext)); // no files yet
    EXPECT_FALSE(Enabled(FForm->ActionBack));

    FForm->AddSourceFile(Touch(QStringLiteral("one.wav")));
    EXPECT_TRUE(Enabled(FForm->ActionNext));
    FForm->ActionNextExecute(nullptr);
    EXPECT_EQ(FForm->LabelStepDetail->Caption(),
              QStringLiteral("Click Add to select the commands you want to apply to files."));
    EXPECT_TRUE(Enabled(FForm->ActionNext)); // an empty command list is allowed
    EXPECT_TRUE(Enabled(FForm->ActionBack));
    FForm->ActionNextExecute(nullptr);
    EXPECT_EQ(FForm->LabelStep->Caption(), QStringLiteral("Step 3:"));
    EXPECT_EQ(FForm->ActionNext->Caption(), QStringLiteral("&Finish"));
    FForm->ActionBackExecute(nullptr);
    // Pages count from 0 while the captions count from 1, so going back from "Step 3:" gives index
    // 1. The button's caption must change back from Finish as well.
    EXPECT_EQ(FForm->PageIndex(), 1);
    EXPECT_EQ(FForm->ActionNext->Caption(), QStringLiteral("&Next >"));
}

TEST_F(BatchConverterFormTest, FileRowsComeFromDialogFolderAndDropWithoutDuplicates)
{
    const QString a = Touch(QStringLiteral("a.mp3"));
    const QString b = Touch(QStringLiteral("b.ogg"));
    ASSERT_TRUE(QDir(FDir.path()).mkpath(QStringLiteral("sub/inner")));
    const QString c = Touch(QStringLiteral("sub/c.wav"));
    Touch(QStringLiteral("sub/inner/d.wav"));

    FDialogs.Choose(QStringList{a, b});
    FForm->ActionAddFileExecute(nullptr);
    EXPECT_EQ(GlobalVars.LastOpenDir, FDir.path());
    FDialogs.Choose(FDir.path());
    // The chosen folder also contains "sub", which is not entered, so c.wav is still absent after
    // this step.
    FForm->ActionAddFolderExecute(nullptr); // a and b again: no new rows
    // A drop may mix folders and files. The folder brings in c.wav but not the file in "inner",
    // and the file "a" is already listed, so the three drops and dialogs end with three rows.
    ASSERT_TRUE(DeliverDroppedFiles(
        FForm->Handle(), {FDir.filePath(QStringLiteral("sub")), a}, TPoint{10, 10}));

    TListItems *rows = FForm->ListViewFiles->Items();
    ASSERT_EQ(rows->Count(), 3);
    EXPECT_EQ(rows->Item(0)->Caption(), QStringLiteral("a.mp3"));
    EXPECT_EQ(rows->Item(2)->Caption(), QStringLiteral("c.wav"));
    EXPECT_EQ(rows->Item(2)->SubItems()->Strings(0), FDir.filePath(QStringLiteral("sub/")));
    EXPECT_EQ(FForm->Sources().At(2).Path(), c);
}

TEST_F(BatchConverterFormTest, AFileThatCannotBeReadIsReportedAndTheRestAreAdded)
{
    Touch(QStringLiteral("a.wav"));
    // A pipe exists under an audio name but is no file the run could read to its end.
    const QString pipe = FDir.filePath(QStringLiteral("pipe.mp3"));
    // A named pipe has an entry in the folder but is no regular file, and opening it for reading
    // would normally wait for a writer.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    Touch(QStringLiteral("b.ogg"));
    const QString message = QStringLiteral("An error occurred while adding file:\r\n\r\nThe file "
                                           "\"%1\" is damaged or the format is not supported.")
                                .arg(pipe);

    FDialogs.Choose(FDir.path());
    FForm->ActionAddFolderExecute(nullptr);
    // One box for the one bad entry, and both good files are in the list all the same.
    ASSERT_EQ(FMessages.Calls().size(), 1u);
    EXPECT_EQ(FMessages.Last().Text, message);
    EXPECT_EQ(FMessages.Last().Flags, UINT(MB_OK | MB_ICONERROR));
    EXPECT_EQ(FForm->Sources().Count(), 2);

    // Dropped, the files after it are still added.
    const QString c = Touch(QStringLiteral("c.wav"));
    // The pipe comes first in the drop, so c is added only if the loop goes on after the error.
    ASSERT_TRUE(DeliverDroppedFiles(FForm->Handle(), {pipe, c}, TPoint{10, 10}));
    ASSERT_EQ(FMessages.Calls().size(), 2u);
    EXPECT_EQ(FMessages.Last().Text, message);
    ASSERT_EQ(FForm->Sources().Count(), 3);
    EXPECT_EQ(FForm->Sources().At(2).Path(), c);
}

TEST_F(BatchConverterFormTest, RemovingRowsSelectsTheirNeighbour)
{
    for (const char *name : {"1.wav", "2.wav", "3.wav", "4.wav", "5.wav"}) {
        FForm->AddSourceFile(Touch(QString::fromLatin1(name)));
    }
    TListItems *rows = FForm->ListViewFiles->Items();
    // Removes rows 1 and 3 of five, leaving 1, 3 and 5. The selection goes to the lowest removed
    // index, 1, which is now "3.wav".
    rows->Item(1)->SetSelected(true);
    rows->Item(3)->SetSelected(true);
    FForm->ActionRemoveExecute(nullptr);
    ASSERT_EQ(rows->Count(), 3);
    EXPECT_EQ(rows->Item(1)->Caption(), QStringLiteral("3.wav"));
    EXPECT_EQ(Selected(FForm->ListViewFiles), std::vector<Integer>{1});

    // Selecting all and then clearing row 0 removes rows 1 and 2. The lowest removed index no
    // longer exists, so the selection falls back to the last row left, 0.
    FForm->ActionSelectAllExecute(nullptr);
    rows->Item(0)->SetSelected(false);
    FForm->ActionRemoveExecute(nullptr);
    ASSERT_EQ(rows->Count(), 1);
    EXPECT_EQ(Selected(FForm->ListViewFiles), std::vector<Integer>{0});

    for (auto kind :
         {TBatchCommandKind::Amplify, TBatchCommandKind::Echo, TBatchCommandKind::Reverb}) {
        FForm->AddCommand(kind);
    }
    TListItems *commands = FForm->ListViewCommand->Items();
    // The last of three commands is removed, so the selection moves from 2 back to 1.
    commands->Item(2)->SetSelected(true);
    FForm->ActionRemoveCommandExecute(nullptr);
    EXPECT_EQ(Selected(FForm->ListViewCommand), std::vector<Integer>{1});
    EXPECT_EQ(FForm->Commands().size(), 2u);
    EXPECT_EQ(Selected(FForm->ListViewFiles), std::vector<Integer>{0}); // untouched
}

// Step 2's Add opens the command picker: every command once, Add only with a command chosen, a
// double click on one adds it as Add would; Cancel adds nothing.
TEST_F(BatchConverterFormTest, TheCommandPickerAddsTheChosenCommand)
{
    // The row picked in the first dialog. The caption in the command list is later checked against
    // the same number.
    constexpr Integer chosen = 5;
    TScriptedModalDialogs dialogs;
    // The scripts are used in order, one for each opening of the picker: the first adds by double
    // click, the second cancels.
    dialogs.Then([](TCustomForm &AForm) {
        auto &picker = dynamic_cast<TAddCommandForm &>(AForm);
        TStrings *items = picker.ListBoxCommand->Items();
        EXPECT_EQ(items->Count(), BatchCommandCount);
        for (Integer i = 0; i < items->Count(); ++i) {
            EXPECT_EQ(items->Strings(i).trimmed(),
                      BatchCommandName(static_cast<TBatchCommandKind>(i)));
        }
        // Action states are refreshed by hand, once with no row chosen and once with one.
        picker.ActionList->UpdateActions();
        EXPECT_FALSE(picker.ActionAdd->Enabled());
        picker.ListBoxCommand->SetItemIndex(chosen);
        picker.ActionList->UpdateActions();
        EXPECT_TRUE(picker.ActionAdd->Enabled());
        // The middle of the row, so that the double click surely lands on the chosen item.
        const TRect row = picker.ListBoxCommand->ItemRect(chosen);
        const TPoint at{(row.Left + row.Right) / 2, (row.Top + row.Bottom) / 2};
        // The order of messages in which Windows reports a double click: the second press arrives
        // as WM_LBUTTONDBLCLK in place of another button down.
        SimulateMouse(picker.ListBoxCommand->Handle(), WM_LBUTTONDOWN, at, MK_LBUTTON);
        SimulateMouse(picker.ListBoxCommand->Handle(), WM_LBUTTONUP, at, 0);
        SimulateMouse(picker.ListBoxCommand->Handle(), WM_LBUTTONDBLCLK, at, MK_LBUTTON);
        SimulateMouse(picker.ListBoxCommand->Handle(), WM_LBUTTONUP, at, 0);
        return picker.ModalResult();
    });
    dialogs.Then([](TCustomForm &AForm) {
        auto &picker = dynamic_cast<TAddCommandForm &>(AForm);
        // A command is chosen before Cancel, so the unchanged count shows that a choice alone adds
        // nothing.
        picker.ListBoxCommand->SetItemIndex(1);
        picker.ButtonCancel->Click();
        return picker.ModalResult();
    });
    FForm->ActionAddCommandExecute(nullptr);
    ASSERT_EQ(FForm->Commands().size(), 1u);
    EXPECT_EQ(FForm->ListViewCommand->Items()->Item(0)->Caption(),
              BatchCommandName(static_cast<TBatchCommandKind>(chosen)));
    FForm->ActionAddCommandExecute(nullptr);
    EXPECT_EQ(FForm->Commands().size(), 1u);
    EXPECT_EQ(dialogs.Shown(),
              (std::vector<QString>{QStringLiteral("Add Command"), QStringLiteral("Add Command")}));
}

// The window sees keys first: Ctrl+A selects every file on step 1; Delete removes the selected
// files on step 1 and the selected commands on step 2, whichever list has the key.
TEST_F(BatchConverterFormTest, CtrlAAndDeleteActOnTheStepsOwnList)
{
    for (const char *name : {"1.wav", "2.wav", "3.wav"}) {
        FForm->AddSourceFile(Touch(QString::fromLatin1(name)));
    }
    for (auto kind : {TBatchCommandKind::Amplify, TBatchCommandKind::Echo}) {
        FForm->AddCommand(kind);
    }
    TListItems *files = FForm->ListViewFiles->Items();
    TListItems *commands = FForm->ListViewCommand->Items();
    // The cases run in order on one form, so each starts with the rows the last one left. The
    // third deletes command 1 and leaves "Amplify"; the fourth deletes files 0 and 2 and leaves
    // "2.wav". Each case also selects rows in the list of the other step or checks them, to show
    // that they are not touched.
    const struct
    {
        Integer Page;
        Word Key;
        std::vector<Integer> Files;    // the file rows selected before the key ...
        std::vector<Integer> Commands; // ... and the command rows
        Integer FileCount;             // after the key
        std::vector<Integer> FilesSelected;
        Integer CommandCount;
    } cases[] = {
        {1, 'A', {1}, {}, 3, {1}, 2},
        {0, 'A', {1}, {}, 3, {0, 1, 2}, 2},
        {1, VK_DELETE, {0}, {1}, 3, {0}, 1},
        {0, VK_DELETE, {0, 2}, {0}, 1, {0}, 1},
    };
    for (const auto &c : cases) {
        // Names the case in a failure by page and key code, for example "1/65" for A on the second
        // step.
        const std::string name = std::to_string(c.Page) + "/" + std::to_string(c.Key);
        FForm->ShowStep(c.Page);
        // Both selections are cleared because a removal selects a neighbouring row, which would
        // otherwise join the next case.
        FForm->ListViewFiles->ClearSelection();
        FForm->ListViewCommand->ClearSelection();
        for (Integer row : c.Files) {
            files->Item(row)->SetSelected(true);
        }
        for (Integer row : c.Commands) {
            commands->Item(row)->SetSelected(true);
        }
        TListView *list = c.Page == 0 ? FForm->ListViewFiles : FForm->ListViewCommand;
        const bool control = c.Key == 'A';
        if (control) {
            // Ctrl is held down around the key press and released after it, so the following case
            // does not begin with it pressed.
            SimulateKey(list->Handle(), VK_CONTROL, true);
        }
        SimulateKeyPress(list->Handle(), c.Key);
        if (control) {
            SimulateKey(list->Handle(), VK_CONTROL, false);
        }
        EXPECT_EQ(files->Count(), c.FileCount) << name;
        EXPECT_EQ(Selected(FForm->ListViewFiles), c.FilesSelected) << name;
        EXPECT_EQ(commands->Count(), c.CommandCount) << name;
    }
    EXPECT_EQ(files->Item(0)->Caption(), QStringLiteral("2.wav"));
    EXPECT_EQ(commands->Item(0)->Caption(), QStringLiteral("Amplify"));
}

TEST_F(BatchConverterFormTest, EveryFileRowShowsTheFileIcon)
{
    FForm->AddSourceFile(Touch(QStringLiteral("a.wav")));
    FForm->AddSourceFile(Touch(QStringLiteral("b.mp3")));
    TCustomImageList *images = FForm->ListViewFiles->SmallImages();
    ASSERT_NE(images, nullptr);
    // The list holds a single picture, so every row must use index 0, whatever the file's
    // extension.
    ASSERT_EQ(images->Count(), 1);
    TListItems *rows = FForm->ListViewFiles->Items();
    for (Integer i = 0; i < rows->Count(); ++i) {
        EXPECT_EQ(rows->Item(i)->ImageIndex(), 0);
    }
    // The icon is the page with its blue waveform, its corners left out.
    TBitmap icon;
    ASSERT_TRUE(images->GetBitmap(0, &icon));
    EXPECT_EQ(icon.Canvas()->Pixels(5, 9), RGB(40, 90, 200));
    EXPECT_EQ(icon.Canvas()->Pixels(0, 15), clWhite);
}

TEST_F(BatchConverterFormTest, CommandRowsAndTheirSettings)
{
    FForm->AddCommand(TBatchCommandKind::Amplify);
    // The first row keeps 120 and the second gets 90: a command holds its own values, and later
    // changes to the settings do not reach it.
    GlobalVars.DefAmplify = 90; // read when the command is added
    FForm->AddCommand(TBatchCommandKind::Amplify);
    FForm->AddCommand(TBatchCommandKind::Equalizer);
    TListItems *rows = FForm->ListViewCommand->Items();
    EXPECT_EQ(rows->Item(0)->Caption(), QStringLiteral("Amplify"));
    EXPECT_EQ(rows->Item(0)->SubItems()->Strings(0), QStringLiteral("Amplify Gain (%) = 120"));
    EXPECT_EQ(rows->Item(1)->SubItems()->Strings(0), QStringLiteral("Amplify Gain (%) = 90"));

    // Without the effect dialogs there is nothing to edit with.
    rows->Item(0)->SetSelected(true);
    EXPECT_FALSE(Enabled(FForm->ActionCommandSettings));
}

TEST_F(BatchConverterFormTest, OutputChoicesAreStoredAtOnceAndOnClose)
{
    FForm->RadioButtonutputFormatConvertTo->SetChecked(true);
    // The handler stores which of the two format buttons is checked, so after "convert to" was
    // checked it stores false, although it carries the other button's name.
    FForm->RadioButtonutputFormatUseTheSameClick(nullptr);
    EXPECT_FALSE(GlobalVars.BatchFileFormatUseTheSame);
    EXPECT_TRUE(FForm->ComboBoxFormat->Enabled());
    // The folder choice is separate from the format choice. It still stands on the source's
    // folder, so the folder box stays disabled.
    EXPECT_FALSE(FForm->EditFolder->Enabled());

    FDialogs.Choose(FDir.path());
    FForm->ActionSaveToFolderSelectionExecute(nullptr);
    EXPECT_EQ(GlobalVars.BatchFileSaveFolderpath, FDir.path());
    EXPECT_EQ(FForm->EditFolder->Text(), FDir.path());

    // Wiping the settings means that the folder path found after FormClose can only have come from
    // the form itself.
    GlobalVars = TGlobalVars();
    TCloseAction action = caHide;
    FForm->FormClose(nullptr, action);
    EXPECT_FALSE(GlobalVars.BatchFileFormatUseTheSame);
    EXPECT_EQ(GlobalVars.BatchFileFormatIndex, 1);
    EXPECT_TRUE(GlobalVars.BatchFileSaveFolderUseTheSame);
    EXPECT_EQ(GlobalVars.BatchFileSaveFolderpath, FDir.path());
}

TEST_F(BatchConverterFormTest, FinishRunsTheConversion)
{
    QUILLON_STARTS_PROCESSES();
    const QString good = FDir.filePath(QStringLiteral("good.wav"));
    // One readable file and one empty one, so the same run has both a success and a failure.
    ASSERT_TRUE(MakeToneFile(good, 2, 22050, 1.2));
    const QString broken = Touch(QStringLiteral("broken.wav"));
    FForm->AddSourceFile(good);
    FForm->AddSourceFile(broken);
    FForm->AddCommand(TBatchCommandKind::Amplify);
    FForm->ShowStep(2);
    // On the last page Next acts as Finish. The call returns when the run is over, so the results
    // can be checked right after it.
    FForm->ActionNextExecute(nullptr);

    EXPECT_TRUE(FForm->Stopped());
    EXPECT_EQ(FForm->PageIndex(), 0);
    EXPECT_FALSE(FForm->GroupBoxProcessing->Visible());
    EXPECT_EQ(FMessages.Last().Text,
              QStringLiteral("Encoding finished. 1 file(s) not been encoded."));
    EXPECT_EQ(FMessages.Last().Flags & MB_ICONINFORMATION, UINT(MB_ICONINFORMATION));
    // A converted file leaves the list and a failed one stays, ready for another try.
    ASSERT_EQ(FForm->ListViewFiles->Items()->Count(), 1);
    EXPECT_EQ(FForm->ListViewFiles->Items()->Item(0)->Caption(), QStringLiteral("broken.wav"));
    // The output goes into the source's folder, where good.wav exists already, so it gets the name
    // "good(1).wav". The sample rate is that of the source.
    EXPECT_EQ(ProbeFile(FDir.filePath(QStringLiteral("good(1).wav"))).SampleRate, 22050);

    QFile::remove(broken);
    FForm->ListViewFiles->Items()->Item(0)->SetSelected(true);
    FForm->ActionRemoveExecute(nullptr);
    // The file left the list after the first run, so it can be added again. With nothing but this
    // file the run has no failure, and the dialog ends with OK instead of returning to the first
    // step.
    FForm->AddSourceFile(good);
    FForm->ShowStep(2);
    FForm->ActionNextExecute(nullptr);
    EXPECT_EQ(FForm->ModalResult(), mrOk);
}

TEST_F(BatchConverterFormTest, AConfirmedCancelReturnsToTheFirstStep)
{
    QUILLON_STARTS_PROCESSES();
    const QString first = FDir.filePath(QStringLiteral("first.wav"));
    const QString second = FDir.filePath(QStringLiteral("second.wav"));
    ASSERT_TRUE(MakeToneFile(first, 2, 22050, 2.0));
    ASSERT_TRUE(MakeToneFile(second, 2, 22050, 2.0));
    FForm->AddSourceFile(first);
    FForm->AddSourceFile(second);
    FForm->AddCommand(TBatchCommandKind::Amplify);
    FForm->ShowStep(2);
    // The user presses the run's Cancel while the first file is converted, and confirms.
    QMetaObject::invokeMethod(
        qApp,
        [this] {
            // Queued, so it waits until the run started below lets Qt handle events; a direct call
            // would come before there is a run to stop. The answer is set before the click, as the
            // question is asked inside the handler.
            FMessages.Answer(IDYES);
            FForm->ButtonCancelConvertingClick(nullptr);
        },
        Qt::QueuedConnection);
    FForm->ActionNextExecute(nullptr);

    EXPECT_TRUE(FForm->Stopped());
    EXPECT_EQ(FForm->PageIndex(), 0);
    // No modal result is set, so the dialog stays open for another run.
    EXPECT_EQ(FForm->ModalResult(), mrNone);
    EXPECT_FALSE(FForm->GroupBoxProcessing->Visible());
    // A stopped file counts as a failed one, so the closing message names the first file.
    EXPECT_EQ(FMessages.Last().Text,
              QStringLiteral("Something wasn't as expected! At least one error occurred while "
                             "processing file: \"%1\"")
                  .arg(first));
    // The untried file and the stopped one (moved to the end) are left for another run.
    ASSERT_EQ(FForm->Sources().Count(), 2);
    EXPECT_EQ(FForm->Sources().At(0).Path(), second);
    EXPECT_EQ(FForm->Sources().At(1).Path(), first);
    // The output begun for the stopped file must not stay behind.
    EXPECT_FALSE(QFile::exists(FDir.filePath(QStringLiteral("first(1).wav"))));
}

TEST_F(BatchConverterFormTest, CancelAsksBeforeStopping)
{
    // The answer is No, and the box must offer Yes and No with the question icon.
    FMessages.Answer(IDNO);
    FForm->ButtonCancelConvertingClick(nullptr);
    EXPECT_EQ(FMessages.Last().Text, QStringLiteral("Really want to stop convertion?"));
    EXPECT_EQ(FMessages.Last().Flags, UINT(MB_YESNO | MB_ICONQUESTION));
    EXPECT_TRUE(FForm->Stopped()); // no run: nothing changes either way
}

} // namespace

namespace {

/// Runs each dialog by a script instead of showing it.
class TScriptedDialogs : public IModalDialogService
{
public:
    // Puts itself in place of the current dialog service for as long as it lives, and the
    // destructor puts the former one back. Nested instances must therefore end in reverse order.
    TScriptedDialogs() { FPrevious = SetModalDialogs(this); }
    ~TScriptedDialogs() override { SetModalDialogs(FPrevious); }
    // A copy would restore the former service a second time when it is destroyed, so copying is
    // ruled out.
    TScriptedDialogs(const TScriptedDialogs &) = delete;
    TScriptedDialogs &operator=(const TScriptedDialogs &) = delete;
    // Must be set before any dialog is run, since calling an empty std::function throws.
    std::function<TModalResult(TCustomForm &)> OnRun;
    TModalResult Run(TCustomForm &Form) override { return OnRun(Form); }

private:
    IModalDialogService *FPrevious = nullptr;
};

TEST_F(BatchConverterFormTest, SettingsEditACommandThroughItsDialogWithoutPreview)
{
    // A form of its own with the full services, because the fixture's form cannot edit commands.
    TBatchConverterForm form(nullptr, BatchConverterServices(EngineBatchComponents, {}));
    form.AddCommand(TBatchCommandKind::Echo);
    form.AddCommand(TBatchCommandKind::Equalizer);
    form.AddCommand(TBatchCommandKind::ConvertSampleType);
    TListItems *rows = form.ListViewCommand->Items();
    // A copy from before the edits, to compare the stored defaults with at the end.
    const TGlobalVars stored = GlobalVars;

    TScriptedDialogs dialogs;
    std::vector<Integer> shown;
    TModalResult answer = mrCancel;
    // Plays the user in either kind of dialog. It changes a value whatever the answer will be, so
    // the run that ends with Cancel shows that the change is dropped. The answer is captured by
    // reference and switched to OK later.
    dialogs.OnRun = [&](TCustomForm &dialog) {
        auto *effect = dynamic_cast<TEffectForm *>(&dialog);
        if (effect != nullptr) {
            // Either there is no preview button at all or it is hidden.
            EXPECT_TRUE(effect->ButtonPreview() == nullptr || !effect->ButtonPreview()->Visible());
            shown = effect->Values();
            std::vector<Integer> changed = shown;
            changed[0] = 120;
            effect->SetValues(changed);
        } else if (auto *rate = dynamic_cast<TConvertSampleRateForm *>(&dialog)) {
            rate->ComboBoxRate->SetItemIndex(5);
            rate->GroupBoxSChannels->SetItemIndex(ChannelItemMono);
        }
        return answer;
    };
    // A click selects the row and gives it the focus.
    auto edit = [&](Integer row) {
        form.ListViewCommand->ClearSelection();
        rows->Item(row)->SetSelected(true);
        rows->Item(row)->SetFocused(true);
        form.ActionCommandSettingsExecute(nullptr);
        return rows->Item(row)->SubItems()->Strings(0);
    };

    const QString before = rows->Item(0)->SubItems()->Strings(0);
    EXPECT_EQ(edit(0), before); // cancelled: nothing changes
    // The dialog must open with the command's own values, not with the defaults.
    EXPECT_EQ(shown, form.Commands()[0].Values);
    answer = mrOk;
    EXPECT_TRUE(edit(0).startsWith(QStringLiteral("Delay Time (ms) = 120, ")));
    EXPECT_EQ(form.Commands()[0].Values[0], 120);
    // The equalizer's text is the same for all values, so the edit is checked in the command
    // itself on the next line.
    EXPECT_EQ(edit(1), QStringLiteral("Click on Settings to view or change."));
    EXPECT_EQ(form.Commands()[1].Values[0], 120);
    EXPECT_EQ(edit(2), QStringLiteral("Convert Sample Rate = 22050, Convert Channel = Mono"));
    // The stored effect defaults are never written through the batch window.
    EXPECT_EQ(GlobalVars.DefEchoDelayTime, stored.DefEchoDelayTime);
    EXPECT_EQ(GlobalVars.EqualizerBuf1, stored.EqualizerBuf1);

    // With several rows selected, Settings and a double click edit the row with the focus (the
    // one Ctrl+clicked last); with none selected, nothing.
    std::vector<QString> opened;
    // Replaces the script with one that only notes the captions of the dialogs opened.
    dialogs.OnRun = [&](TCustomForm &dialog) {
        opened.push_back(dialog.Caption());
        return mrCancel;
    };
    form.ListViewCommand->ClearSelection();
    rows->Item(0)->SetSelected(true);
    rows->Item(2)->SetSelected(true);
    // Rows 0 and 2 are both selected but only row 2 has the focus, so the action and the double
    // click open the sample rate dialog once each. The last call, after the selection is cleared,
    // adds no third caption.
    rows->Item(2)->SetFocused(true);
    form.ActionCommandSettingsExecute(nullptr);
    form.ListViewCommand->OnDblClick(form.ListViewCommand);
    form.ListViewCommand->ClearSelection();
    form.ActionCommandSettingsExecute(nullptr);
    const QString rate = QStringLiteral("Convert Sample Rate");
    EXPECT_EQ(opened, (std::vector<QString>{rate, rate}));
}

TEST_F(BatchConverterFormTest, SettingsWithAnEmptyBoxKeepTheRow)
{
    TBatchConverterForm form(nullptr, BatchConverterServices(EngineBatchComponents, {}));
    form.AddCommand(TBatchCommandKind::Amplify);
    form.AddCommand(TBatchCommandKind::HighPass);
    TListItems *rows = form.ListViewCommand->Items();
    TScriptedDialogs dialogs;
    for (Integer row = 0; row < 2; ++row) {
        // Copied by value, so the comparison below would notice a change in the form's own
        // command.
        const TBatchCommand before = form.Commands()[row];
        const QString text = rows->Item(row)->SubItems()->Strings(0);
        const std::size_t messages = FMessages.Calls().size();
        dialogs.OnRun = [&](TCustomForm &dialog) {
            auto &effect = dynamic_cast<TEffectForm &>(dialog);
            // Empties the first box and then runs the OK handler directly. It has to refuse by
            // leaving the modal result at mrNone, with a message to the user.
            effect.Edit(0)->SetText(QString());
            effect.ButtonOKClick(effect.ButtonOK());
            EXPECT_EQ(effect.ModalResult(), mrNone) << "OK is refused";
            // Should the dialog close with OK all the same, the row takes no stored default.
            return mrOk;
        };
        form.ListViewCommand->ClearSelection();
        rows->Item(row)->SetSelected(true);
        rows->Item(row)->SetFocused(true);
        form.ActionCommandSettingsExecute(nullptr);
        EXPECT_EQ(form.Commands()[row], before);
        EXPECT_EQ(rows->Item(row)->SubItems()->Strings(0), text);
        // Exactly one more message: the refusal itself. Passing over the OK that the script
        // returns anyway must not add a second box.
        EXPECT_EQ(FMessages.Calls().size(), messages + 1);
    }
}

TEST(BatchServicesTest, EveryEffectCommandHasADialogOfItsFields)
{
    // The stored values the new commands start from are in their dialogs' ranges.
    SetDefaultSettings(GlobalVars, QDir::tempPath());
    for (Integer i = 0; i < BatchCommandCount; ++i) {
        const auto kind = static_cast<TBatchCommandKind>(i);
        TBatchCommand command = MakeBatchCommand(kind, GlobalVars);
        TScriptedDialogs dialogs;
        bool shown = false;
        dialogs.OnRun = [&](TCustomForm &dialog) {
            shown = true;
            // The sample rate dialog is not an effect form, so the field count is checked for
            // effect dialogs only.
            if (auto *effect = dynamic_cast<TEffectForm *>(&dialog)) {
                EXPECT_EQ(Integer(effect->Values().size()), BatchCommandFieldCount(kind))
                    << BatchCommandName(kind).toStdString();
            }
            return mrOk;
        };
        TForm owner(nullptr);
        const bool silence = kind == TBatchCommandKind::InsertSilenceAtTheStart
                             || kind == TBatchCommandKind::InsertSilenceAtTheEnd;
        // The silence rows go through the program's silence dialog and nothing else.
        Integer silenceShown = -1;
        // Stands in for the silence dialog: it notes the time it was given, writes 750 and
        // accepts. A value of -1 left in silenceShown means it was not called.
        const TSilenceTimeEditor editSilence = [&](Integer &ms, TCustomForm &) {
            silenceShown = ms;
            ms = 750;
            return true;
        };
        const bool edited = EditBatchCommand(command, owner, editSilence);
        EXPECT_TRUE(edited) << BatchCommandName(kind).toStdString();
        // Each command opens a modal dialog except the two silence ones, which use the function
        // passed in.
        EXPECT_EQ(shown, !silence) << BatchCommandName(kind).toStdString();
        if (silence) {
            EXPECT_EQ(silenceShown, GlobalVars.InsertSilenceTime);
            EXPECT_EQ(command.Values, std::vector<Integer>{750});
        } else {
            EXPECT_EQ(silenceShown, -1);
        }
        // Without the program's silence dialog the rows keep their values.
        if (silence) {
            TBatchCommand unchanged = MakeBatchCommand(kind, GlobalVars);
            // An empty function means silence cannot be edited, and the call reports false.
            EXPECT_FALSE(EditBatchCommand(unchanged, owner, {}));
        }
    }
}

TEST(BatchServicesTest, TheBatchCommandShowsTheConverterOverItsOwner)
{
    TScriptedDialogs dialogs;
    QString caption;
    bool centred = false;
    dialogs.OnRun = [&](TCustomForm &dialog) {
        // The caption and position are copied out here, while the dialog is running, because the
        // test has no access to the form after RunBatchConverter returns.
        caption = dialog.Caption();
        centred = dialog.Position() == poOwnerFormCenter;
        return mrCancel;
    };
    TForm owner(nullptr);
    RunBatchConverter(&owner, EngineBatchComponents, {});
    EXPECT_EQ(caption, QStringLiteral("Batch Converter"));
    EXPECT_TRUE(centred);
}

} // namespace
