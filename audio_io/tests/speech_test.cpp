// The speech dialog with a recording synthesizer, and speech inserted into a document by the
// engine's synthesizer.

#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/speech/text_to_speech.h"
#include "audio_io/speech/text_to_speech_form.h"
#include "platform/fw/application.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/ranges.h"
#include "platform/fw/string_list.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "program/shared/busy_cursor.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "testing/support/recording_message_box.h"
#include "vendor_audio/audio_error.h"
#include "vendor_audio/fakes/fake_audio_components.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testing_support::TRecordingMessageBoxService;

// Fixture whose fake synthesizers all log to FLog. Results and failures are scripted on the log
// before the dialog is used, and the calls are read back from it by prefix.
class SpeechTest : public ::testing::Test
{
protected:
    TSpeechEngineFactory Fake()
    {
        // The factory captures the fixture, not a synthesizer: each call makes a new fake on the
        // same FLog, so a test can script answers before any synthesizer exists. The factory must
        // not outlive the fixture.
        return [this] { return std::make_unique<TFakeTextToAudio>(FLog); };
    }

    TFakeCallLog FLog;
    TRecordingMessageBoxService FMessages;
    QTemporaryDir FDir;
};

TEST_F(SpeechTest, WithoutAVoiceTheDialogEndsWithCancel)
{
    // Set before the form is made, because the constructor already looks for voices: the message
    // is expected before the dialog is run.
    FLog.SetResult(QStringLiteral("Speech.GetVoiceCount"), 0);
    TTextToSpeechForm form(nullptr, Fake());
    EXPECT_EQ(FMessages.Last().Text, QStringLiteral("No Speech Engine detected."));
    EXPECT_EQ(RunModalDialog(form), mrCancel);
}

TEST_F(SpeechTest, TextIsSynthesizedWithoutAngleBrackets)
{
    FLog.SetResult(QStringLiteral("Speech.GetVoiceCount"), 2);
    TTextToSpeechForm form(nullptr, Fake());
    EXPECT_EQ(form.ComboBoxVoice->Items()->Count(), 2);
    form.SampleRate = 22050;
    form.Channels = 1;
    form.OutputFileName = FDir.filePath(QStringLiteral("speech.wav"));

    // With no text entered, the click ends in a message and no conversion is started.
    form.ButtonSynthesizeClick(nullptr);
    EXPECT_EQ(FMessages.Last().Text, QStringLiteral("No Text of Speech to Synthesize."));
    EXPECT_TRUE(FLog.Texts({QStringLiteral("Speech.ConvertToFile")}).isEmpty());

    // Only the opening bracket is dropped: "a <b> < c" is expected as "a b>  c", with the closing
    // bracket kept and two spaces left where the lone "<" stood.
    form.MemoInputString->SetText(QStringLiteral("a <b> < c"));
    // Drops the calls logged so far, so that the list below holds those of the second click alone.
    FLog.Clear();
    form.ButtonSynthesizeClick(nullptr);
    // The whole list is compared, so order counts: format, rate, volume and option come before the
    // conversion. The prefix "Speech.Set" would also match SetVoiceName, so this shows as well
    // that no voice is set when the user has chosen none.
    EXPECT_EQ(FLog.Texts({QStringLiteral("Speech.Set"), QStringLiteral("Speech.Convert")}),
              (QStringList{QStringLiteral("Speech.SetFormat(22050, 1)"),
                           QStringLiteral("Speech.SetRate(0)"),
                           QStringLiteral("Speech.SetVolume(100)"),
                           QStringLiteral("Speech.SetOptionFlag(-1)"),
                           QStringLiteral("Speech.ConvertToFile(\"a b>  c\", \"%1\", 16)")
                               .arg(form.OutputFileName)}));
    // The fake has not fired its end event, so the dialog is still converting: the button stays
    // disabled and there is no modal result yet.
    EXPECT_FALSE(form.ButtonSynthesize->Enabled());
    EXPECT_EQ(form.ModalResult(), mrNone);
}

TEST_F(SpeechTest, TheChosenVoiceSpeaks)
{
    FLog.SetResult(QStringLiteral("Speech.GetVoiceCount"), 2);
    // Queued results are handed out in order, so the first voice is Anna and the second is Bert.
    for (const char *name : {"Anna", "Bert"}) {
        FLog.QueueResult(QStringLiteral("Speech.GetVoiceName"), QString::fromLatin1(name));
    }
    TTextToSpeechForm form(nullptr, Fake());
    form.OutputFileName = FDir.filePath(QStringLiteral("speech.wav"));
    form.MemoInputString->SetText(QStringLiteral("Hello"));
    // The form is shown so that the combo box can take the focus and receive a real key press.
    // Clearing the log afterwards removes the calls made while the form was built and shown.
    form.Show();
    FLog.Clear();
    form.ComboBoxVoice->SetFocus();
    // One step down moves from Anna to Bert, the name expected below.
    SimulateKeyPress(form.ComboBoxVoice->Handle(), VK_DOWN);
    form.ButtonSynthesizeClick(nullptr);
    const QStringList calls
        = FLog.Texts({QStringLiteral("Speech.SetVoice"), QStringLiteral("Speech.ConvertToFile")});
    // An assertion rather than an expectation, because the next lines index the list and must not
    // run on a shorter one.
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0], QStringLiteral("Speech.SetVoiceName(\"Bert\")"));
    // Compares the start only, since the file name and the last argument do not matter here.
    EXPECT_TRUE(calls[1].startsWith(QStringLiteral("Speech.ConvertToFile(\"Hello\"")));
}

TEST_F(SpeechTest, TheSynthesizersEventsMoveTheProgressAndEndWithOK)
{
    TFakeTextToAudio *speech = nullptr;
    // The factory notes the raw pointer before giving up ownership, so the test can fire the
    // synthesizer's events itself. The pointer is good only while the form keeps the synthesizer.
    TTextToSpeechForm form(nullptr, [&] {
        auto made = std::make_unique<TFakeTextToAudio>(FLog);
        speech = made.get();
        return made;
    });
    form.MemoInputString->SetText(QStringLiteral("Hello"));
    form.ButtonSynthesizeClick(nullptr);
    ASSERT_NE(speech, nullptr);
    // A progress event moves the bar but leaves the inputs disabled and the dialog open; only the
    // end event enables them again and sets mrOk.
    speech->FireConvertBlock(40);
    EXPECT_EQ(form.ProgressBar->Position(), 40);
    EXPECT_FALSE(form.MemoInputString->Enabled());
    EXPECT_EQ(form.ModalResult(), mrNone);
    speech->FireEndConvert();
    EXPECT_TRUE(form.MemoInputString->Enabled());
    EXPECT_TRUE(form.LabelVoice->Enabled());
    EXPECT_TRUE(form.ComboBoxVoice->Enabled());
    EXPECT_TRUE(form.ButtonSynthesize->Enabled());
    EXPECT_EQ(form.ModalResult(), mrOk);
}

TEST_F(SpeechTest, AFailingSynthesisLeavesTheDialogOpenForCancel)
{
    // The output file cannot be made, say: the failure reaches the user, the busy cursor goes,
    // and the dialog stays as it was left, with Cancel as the way out.
    FLog.Fail(QStringLiteral("Speech.ConvertToFile"),
              audio_result::FileWrite,
              QStringLiteral("cannot write"));
    TTextToSpeechForm form(nullptr, Fake());
    form.MemoInputString->SetText(QStringLiteral("Hello"));
    // The error leaves the click handler as an exception. The controls are expected to be disabled
    // afterwards, so they were switched off before the conversion was tried and are not switched
    // back on.
    EXPECT_THROW(form.ButtonSynthesizeClick(nullptr), EAudioFileError);
    EXPECT_EQ(WaitCount(), 0);
    EXPECT_FALSE(form.ButtonSynthesize->Enabled());
    EXPECT_FALSE(form.MemoInputString->Enabled());
    EXPECT_EQ(form.ModalResult(), mrNone);
    // Cancel still reaches the synthesizer after the failure, exactly once, and closes the dialog
    // with mrCancel.
    form.ButtonCancelClick(nullptr);
    EXPECT_EQ(FLog.Texts({QStringLiteral("Speech.Cancel")}),
              QStringList{QStringLiteral("Speech.Cancel()")});
    EXPECT_EQ(form.ModalResult(), mrCancel);
}

TEST_F(SpeechTest, CancelStopsTheSynthesizerAndThePartialFileGoes)
{
    TAudioEditorEngine editor;
    editor.NewDocument(22050, 1);
    const QString output = FDir.filePath(QStringLiteral("SynthesizeSpeech.wav"));
    // Set up before the run, because RunSynthesizeSpeech shows the dialog itself and returns only
    // when it has ended; this function plays the user in between.
    const TModalAnswer<TTextToSpeechForm> answer([&](TTextToSpeechForm &form) {
        form.MemoInputString->SetText(QStringLiteral("Hello"));
        form.ButtonSynthesizeClick(nullptr);
        // The test writes the partial output itself, so that there is a file for the cancelled run
        // to remove. It is closed before the cancel, so nothing still holds it open.
        QFile partial(output);
        EXPECT_TRUE(partial.open(QIODevice::WriteOnly));
        partial.write("RIFF");
        partial.close();
        form.ButtonCancelClick(nullptr);
        return form.ModalResult();
    });
    const bool inserted = RunSynthesizeSpeech(nullptr, editor, 22050, 1, output, Fake());
    EXPECT_FALSE(inserted);
    EXPECT_TRUE(FLog.Texts({QStringLiteral("Speech.Cancel")}).size() == 1);
    EXPECT_FALSE(QFile::exists(output));
    // The new document was empty, so a length of 0 shows that nothing was inserted.
    EXPECT_EQ(editor.GetPosition().GetLength(), 0);
}

TEST_F(SpeechTest, SynthesizedSpeechIsInsertedIntoTheDocument)
{
    TAudioEditorEngine editor;
    editor.NewDocument(22050, 1);
    const QString output = FDir.filePath(QStringLiteral("SynthesizeSpeech.wav"));
    bool sawFile = false;
    const TModalAnswer<TTextToSpeechForm> answer([&](TTextToSpeechForm &form) {
        // Without an engine no end event would come, so the dialog is cancelled at once instead of
        // waiting out the deadline.
        if (form.NoEngine()) {
            ADD_FAILURE() << "no speech engine: scripts/setup.sh installs it";
            return mrCancel;
        }
        form.MemoInputString->SetText(QStringLiteral("Quillon speaks."));
        form.ButtonSynthesizeClick(nullptr);
        QElapsedTimer deadline;
        deadline.start();
        // The real synthesizer reports its end through the message loop, so messages are pumped
        // until the dialog has a result. The 60 second limit keeps a silent engine from hanging
        // the test.
        while (form.ModalResult() == mrNone && deadline.elapsed() < 60000) {
            Application->ProcessMessages();
        }
        // Checked inside the dialog, because the run removes the file before it returns, as the
        // last expectation confirms.
        sawFile = QFile::exists(output);
        return form.ModalResult();
    });
    const bool inserted = RunSynthesizeSpeech(nullptr, editor, 22050, 1, output, MakeTextToAudio);
    // The engine and its voices are installed by scripts/setup.sh: without them this fails.
    ASSERT_TRUE(sawFile) << "the speech engine wrote no file";
    EXPECT_TRUE(inserted);
    // 22050 / 4 is 5512 in whole numbers, about a quarter of a second at 22050 frames per second:
    // enough to show real speech without depending on the voice's pace.
    EXPECT_GT(editor.GetPosition().GetLength(), 22050 / 4);
    EXPECT_FALSE(QFile::exists(output));
}

} // namespace
