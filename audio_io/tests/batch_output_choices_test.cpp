// The batch converter's step 3 with the program's own services: the output choices the window
// restores, stores at once and hands to the run, the format dialogs of "Format Settings", the
// folder field, and the window a failed run leaves.

#include "audio_engine/files/audio_file_engine.h"
#include "audio_io/batch/batch_converter_form.h"
#include "audio_io/batch/batch_services.h"
#include "audio_io/formats/internal/preset_slider.h"
#include "audio_io/formats/output_format_form.h"
#include "audio_io/tests/batch_test_files.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/list_views.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/win/colors.h"
#include "platform/win/message_box_flags.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "program/settings/global_vars.h"
#include "program/shared/shell_folders.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "testing/support/child_process.h"
#include "testing/support/recording_message_box.h"
#include "testing/support/write_faults.h"
#include "vendor_audio/audio_error.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

using testing_support::TRecordingMessageBoxService;

/// A click in the middle of Control, as the mouse gives it.
void ClickOn(TWinControl &Control)
{
    const TPoint middle{Control.Width() / 2, Control.Height() / 2};
    ASSERT_TRUE(SimulateMouse(Control.Handle(), WM_LBUTTONDOWN, middle));
    ASSERT_TRUE(SimulateMouse(Control.Handle(), WM_LBUTTONUP, middle));
}

class BatchOutputChoices : public ::testing::Test
{
protected:
    BatchOutputChoices()
    {
        SetDefaultSettings(GlobalVars, Music);
        GlobalVars.UserDataFolder = FData.path();
    }
    ~BatchOutputChoices() override { GlobalVars = TGlobalVars(); }

    std::unique_ptr<TBatchConverterForm> NewForm(TBatchComponentFactory Components
                                                 = EngineBatchComponents)
    {
        return std::make_unique<TBatchConverterForm>(
            nullptr, BatchConverterServices(std::move(Components), {}));
    }
    QString Tone(const QString &Name, double Seconds = 0.5)
    {
        const QString path = QDir(FSources.path()).filePath(Name);
        EXPECT_TRUE(MakeToneFile(path, 2, 22050, Seconds));
        return path;
    }
    QStringList Rows(TBatchConverterForm &Form)
    {
        QStringList rows;
        for (Integer i = 0; i < Form.ListViewFiles->Items()->Count(); ++i) {
            rows << Form.ListViewFiles->Items()->Item(i)->Caption();
        }
        return rows;
    }

    const QString Music = GetShellFolder(u"My Music");
    QTemporaryDir FData;
    QTemporaryDir FSources;
    TRecordingMessageBoxService FMessages;
};

// The window comes back with the choices of the last time, and the folder it shows is one the run
// writes into: a stored folder while it exists, else the music folder, made on a fresh account
// that has none. Finish then writes the chosen format there, not beside the sources.
TEST_F(BatchOutputChoices, TheStoredChoicesComeBackAndTheShownFolderIsWhereTheRunWrites)
{
    QUILLON_STARTS_PROCESSES();
    const QTemporaryDir chosen;
    const struct
    {
        const char *Name;
        QString Stored;
        QString Shown;
    } cases[] = {
        {"a fresh account", Music, Music},
        {"a folder that is gone", QDir(chosen.path()).filePath(QStringLiteral("gone")), Music},
        {"no folder", QString(), Music},
        {"a folder that exists", chosen.path(), chosen.path()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QDir(Music).removeRecursively();
        GlobalVars.BatchFileFormatUseTheSame = false;
        GlobalVars.BatchFileFormatIndex = 2;
        GlobalVars.BatchFileSaveFolderUseTheSame = false;
        GlobalVars.BatchFileSaveFolderpath = c.Stored;
        const auto form = NewForm();

        EXPECT_TRUE(form->RadioButtonutputFormatConvertTo->Checked());
        EXPECT_FALSE(form->RadioButtonutputFormatUseTheSame->Checked());
        EXPECT_EQ(form->ComboBoxFormat->ItemIndex(), 2);
        EXPECT_TRUE(form->RadioButtonOutputFolderSaveTo->Checked());
        EXPECT_FALSE(form->RadioButtonOutputFolderUseTheSame->Checked());
        for (TControl *control : std::initializer_list<TControl *>{form->ComboBoxFormat,
                                                                   form->ButtonFormatSettings,
                                                                   form->EditFolder,
                                                                   form->ButtonFolder}) {
            EXPECT_TRUE(control->Enabled()) << control->Name().toStdString();
        }
        EXPECT_EQ(form->EditFolder->Text(), c.Shown);
        EXPECT_EQ(GlobalVars.BatchFileSaveFolderpath, c.Shown);
        // Nothing is made while the stored folder is there.
        EXPECT_EQ(QFileInfo::exists(Music), c.Shown == Music);

        const QString source = Tone(QStringLiteral("tone.wav"));
        form->AddSourceFile(source);
        form->ShowStep(2);
        form->ActionNextExecute(nullptr);
        EXPECT_EQ(form->ModalResult(), mrOk);
        EXPECT_EQ(ProbeFile(QDir(c.Shown).filePath(QStringLiteral("tone.ogg"))).Codec,
                  QStringLiteral("vorbis"));
        EXPECT_FALSE(QFileInfo::exists(QDir(FSources.path()).filePath(QStringLiteral("tone.ogg"))));
        QFile::remove(QDir(c.Shown).filePath(QStringLiteral("tone.ogg")));
    }
}

// The list and the radio buttons store the user's choice as it is made, by key and by mouse, and
// "Format Settings" opens the dialog of the format in the list, over the batch window.
TEST_F(BatchOutputChoices, ChoicesAreStoredAsTheyAreMadeAndFormatSettingsOpensTheListsFormat)
{
    const auto form = NewForm();
    form->ShowStep(2);
    form->Show();

    ClickOn(*form->RadioButtonutputFormatConvertTo);
    EXPECT_FALSE(GlobalVars.BatchFileFormatUseTheSame);
    EXPECT_TRUE(form->ComboBoxFormat->Enabled());
    form->ComboBoxFormat->SetFocus();
    ASSERT_TRUE(SimulateKeyPress(form->ComboBoxFormat->Handle(), VK_DOWN));
    EXPECT_EQ(form->ComboBoxFormat->ItemIndex(), 2);
    EXPECT_EQ(GlobalVars.BatchFileFormatIndex, 2);
    ClickOn(*form->RadioButtonOutputFolderSaveTo);
    EXPECT_FALSE(GlobalVars.BatchFileSaveFolderUseTheSame);
    EXPECT_TRUE(form->ButtonFolder->Enabled());
    ClickOn(*form->RadioButtonOutputFolderUseTheSame);
    EXPECT_TRUE(GlobalVars.BatchFileSaveFolderUseTheSame);
    EXPECT_FALSE(form->ButtonFolder->Enabled());

    const char *const captions[]
        = {"Wave File Setup", "MP3 File Setup", "OGG File Setup", "WMA File Setup"};
    for (Integer index = 0; index < 4; ++index) {
        form->ComboBoxFormat->SetItemIndex(index);
        TScriptedModalDialogs dialogs;
        dialogs.Then([&](TCustomForm &dialog) {
            EXPECT_EQ(dialog.Owner(), form.get());
            EXPECT_EQ(dialog.Position(), poOwnerFormCenter);
            return mrCancel;
        });
        form->ButtonFormatSettings->Click();
        EXPECT_EQ(dialogs.Shown(), std::vector<QString>{QString::fromLatin1(captions[index])});
    }

    // OK stores what the dialog shows; Cancel leaves the stored preset.
    form->ComboBoxFormat->SetItemIndex(2);
    GlobalVars.OutputOGGPresets = 4;
    for (const TModalResult answer : {mrCancel, mrOk}) {
        TScriptedModalDialogs dialogs;
        dialogs.Then([&](TCustomForm &dialog) {
            auto &setup = dynamic_cast<TOutputFormatForm &>(dialog);
            SetSliderValue(*setup.ImageSliderPreset, 0);
            return answer;
        });
        form->ButtonFormatSettings->Click();
        EXPECT_EQ(GlobalVars.OutputOGGPresets, answer == mrOk ? 0 : 4);
    }
}

// The folder is chosen with "..." only: its field takes no typing, looks it, and the keyboard
// passes it by.
TEST_F(BatchOutputChoices, TheFolderFieldTakesNoTypingAndTheTabKeyPassesItBy)
{
    GlobalVars.BatchFileSaveFolderUseTheSame = false;
    const auto form = NewForm();
    form->ShowStep(2);
    form->Show();
    const QString shown = form->EditFolder->Text();
    EXPECT_EQ(form->EditFolder->Color(), clBtnFace);

    form->RadioButtonOutputFolderSaveTo->SetFocus();
    for (int i = 0; i < 12; ++i) {
        form->SelectNext(form->ActiveControl(), true, true);
        EXPECT_FALSE(form->EditFolder->Focused()) << i;
    }
    form->EditFolder->SetFocus();
    ASSERT_TRUE(SimulateKeyPress(form->EditFolder->Handle(), 'X'));
    EXPECT_EQ(form->EditFolder->Text(), shown);
    EXPECT_EQ(GlobalVars.BatchFileSaveFolderpath, shown);
}

/// The engine's writer, failing as a component may beyond a full disk.
class TBrokenWriter : public TAudioFileEngine
{
public:
    void Write(const TSampleArray &) override
    {
        throw EAudioArgumentError(audio_result::InvalidArg,
                                  QStringLiteral("The writer took a block it cannot handle."));
    }
};

// However a run ends, the window stays with the files not converted on step 1: a full disk stops
// the run with the system's reason and a summary, and a component's other failure is reported
// with its own text instead of closing the window.
TEST_F(BatchOutputChoices, ARunThatFailsKeepsTheWindowWithTheFilesNotConverted)
{
    QUILLON_STARTS_PROCESSES();
    const QString first = Tone(QStringLiteral("first.wav"), 0.2);
    const QString second = Tone(QStringLiteral("second.wav"), 1.0);
    const QString third = Tone(QStringLiteral("third.wav"), 0.2);
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    const struct
    {
        const char *Name;
        bool BrokenWriter;
        QStringList Rows;
        std::vector<UINT> Icons;
    } cases[] = {
        {"a full disk",
         false,
         {QStringLiteral("second.wav"), QStringLiteral("third.wav")},
         {MB_ICONERROR, MB_ICONINFORMATION}},
        {"a component's other failure",
         true,
         {QStringLiteral("first.wav"), QStringLiteral("second.wav"), QStringLiteral("third.wav")},
         {MB_ICONERROR}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TBatchComponentFactory components = EngineBatchComponents;
        if (c.BrokenWriter) {
            components = [] {
                TBatchComponents made = EngineBatchComponents();
                made.Writer = std::make_unique<TBrokenWriter>();
                return made;
            };
        }
        const auto form = NewForm(components);
        for (const QString &path : {first, second, third}) {
            form->AddSourceFile(path);
        }
        form->ShowStep(2);
        const std::size_t before = FMessages.Calls().size();
        {
            // Room for the first file's output, not for the second's.
            const testing_support::TFileSizeLimit full(c.BrokenWriter ? RLIM_INFINITY : 60000);
            form->ActionNextExecute(nullptr);
        }

        EXPECT_EQ(form->ModalResult(), mrNone);
        EXPECT_EQ(form->PageIndex(), 0);
        EXPECT_FALSE(form->GroupBoxProcessing->Visible());
        EXPECT_TRUE(form->ButtonNext->Enabled());
        EXPECT_EQ(Rows(*form), c.Rows);
        ASSERT_EQ(FMessages.Calls().size(), before + c.Icons.size());
        for (std::size_t i = 0; i < c.Icons.size(); ++i) {
            EXPECT_EQ(FMessages.Calls()[before + i].Flags & MB_ICONMASK, c.Icons[i]) << i;
        }
        const QString said = FMessages.Calls()[before].Text;
        if (c.BrokenWriter) {
            EXPECT_EQ(said, QStringLiteral("The writer took a block it cannot handle."));
        } else {
            EXPECT_TRUE(said.contains(reason)) << said.toStdString();
            EXPECT_EQ(
                FMessages.Last().Text,
                QStringLiteral("Encoding stopped. 1 file(s) encoded, 2 file(s) not been encoded."));
        }
        for (const char *output : {"first(1).wav", "second(1).wav"}) {
            QFile::remove(QDir(FSources.path()).filePath(QString::fromLatin1(output)));
        }
    }
}

} // namespace
