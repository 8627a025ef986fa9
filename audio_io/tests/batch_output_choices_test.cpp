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
