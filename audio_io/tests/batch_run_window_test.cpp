// The batch converter's window while a run goes: the file's progress bar and its two labels after
// every block, the settings, Back, Next and the window's Cancel disabled, the processing group
// shown; and all of it back at rest when the run ends.

#include "audio_io/batch/batch_converter_form.h"
#include "audio_io/batch/batch_services.h"
#include "audio_io/tests/batch_test_files.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/stdctrls/ranges.h"
#include "program/settings/global_vars.h"
#include "testing/support/child_process.h"
#include "testing/support/recording_message_box.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Readable texts in failure messages.
inline void PrintTo(const QString &Text, std::ostream *Out)
{
    *Out << '"' << Text.toStdString() << '"';
}

namespace {

struct TMoment
{
    QString File;
    QString Status;
    Integer Position = 0;
    bool Processing = false;
    bool SettingsEnabled = false;
    bool ButtonsEnabled = false;
};

TEST(BatchRunWindow, TheFilesProgressAndLabelsFollowEveryBlockWhileTheSettingsWait)
{
    QUILLON_STARTS_PROCESSES();
    testing_support::TRecordingMessageBoxService messages;
    QTemporaryDir folder;
    GlobalVars = TGlobalVars();
    GlobalVars.BatchFileFormatUseTheSame = true;
    GlobalVars.BatchFileFormatIndex = 1;
    GlobalVars.BatchFileSaveFolderUseTheSame = true;
    GlobalVars.DefAmplify = 120;
    TBatchConverterServices services;
    services.Components = EngineBatchComponents;
    services.FormatSetup = [](Integer, IAudioFile2 &writer, IAudioFile2LameEnc &) {
        writer.SetMP3Format(44100, 128, 2);
    };
    auto form = std::make_unique<TBatchConverterForm>(nullptr, services);

    const QString first = folder.filePath(QStringLiteral("first.wav"));
    const QString second = folder.filePath(QStringLiteral("second.wav"));
    ASSERT_TRUE(MakeToneFile(first, 2, 22050, 2.0));
    ASSERT_TRUE(MakeToneFile(second, 2, 22050, 2.0));
    form->AddSourceFile(first);
    form->AddSourceFile(second);
    form->AddCommand(TBatchCommandKind::Amplify);
    form->ShowStep(2);
    form->Show();

    // What the window shows each time the run lets the events through (after every block).
    std::vector<TMoment> seen;
    std::function<void()> look = [&] {
        if (!form->GroupBoxProcessing->Visible()) {
            return; // the run has ended
        }
        seen.push_back({form->LabelProcessFileName->Caption(),
                        form->LabelLabelStatus->Caption(),
                        form->ProgressBar->Position(),
                        form->GroupBoxProcessing->Visible(),
                        form->ComboBoxFormat->Enabled() || form->EditFolder->Enabled()
                            || form->RadioButtonutputFormatConvertTo->Enabled(),
                        form->ButtonBack->Enabled() || form->ButtonNext->Enabled()
                            || form->ButtonCancel->Enabled()});
        QMetaObject::invokeMethod(qApp, look, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(qApp, look, Qt::QueuedConnection);
    form->ActionNextExecute(nullptr); // Finish: the run

    const QString working = QStringLiteral("Working on file %1 of 2: \"%2\"");
    std::vector<std::pair<QString, Integer>> blocks;
    for (const TMoment &moment : seen) {
        EXPECT_TRUE(moment.Processing);
        EXPECT_FALSE(moment.SettingsEnabled) << moment.File.toStdString();
        EXPECT_FALSE(moment.ButtonsEnabled) << moment.File.toStdString();
        if (moment.Status != QStringLiteral("Status = 0%") || moment.Position != 0) {
            EXPECT_EQ(moment.Status, QStringLiteral("Status = %1%").arg(moment.Position));
            if (blocks.empty() || blocks.back() != std::pair{moment.File, moment.Position}) {
                blocks.emplace_back(moment.File, moment.Position);
            }
        }
    }
    const std::vector<std::pair<QString, Integer>> expected = {
        {working.arg(1).arg(first), 50},
        {working.arg(1).arg(first), 100},
        {working.arg(2).arg(second), 50},
        {working.arg(2).arg(second), 100},
    };
    EXPECT_EQ(blocks, expected);

    // At rest again: the bar empty, the labels as before the run, the window's controls back.
    EXPECT_FALSE(form->GroupBoxProcessing->Visible());
    EXPECT_EQ(form->ProgressBar->Position(), 0);
    EXPECT_EQ(form->LabelProcessFileName->Caption(), QStringLiteral("..."));
    EXPECT_EQ(form->LabelLabelStatus->Caption(), QStringLiteral("Status = 0%"));
    EXPECT_TRUE(form->ButtonCancel->Enabled());
    // The last look still queued finds the run ended and asks for no other.
    QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    GlobalVars = TGlobalVars();
}

} // namespace
