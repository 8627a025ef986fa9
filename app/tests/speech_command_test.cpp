// The Text to Speech command on the real main window: the dialog's format, speech inserted into
// the open document, and a new "Untitled" document made from speech when none is open.

#include "app/main_form/recording_concerns.h"
#include "app/tests/main_form_fixture.h"
#include "program/settings/global_vars.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "vendor_audio/audio_editor.h"
#include "vendor_audio/fakes/fake_audio_components.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

/// What the dialog was shown with.
struct TShownFormat
{
    Integer SampleRate = 0;
    Integer Channels = 0;
    bool operator==(const TShownFormat &) const = default;
};

class SpeechCommand : public MainFormTest
{
protected:
    SpeechCommand()
    {
        Output = Folder.filePath(QStringLiteral("SynthesizeSpeech.wav"));
        TSpeechComponents &speech = SpeechComponentsOf(*Form);
        // The program's own: a file in the writable temporary folder, the real synthesizer.
        EXPECT_EQ(speech.OutputFileName, SpeechOutputFileName());
        EXPECT_EQ(QFileInfo(speech.OutputFileName).absolutePath(), QDir::temp().absolutePath());
        EXPECT_TRUE(static_cast<bool>(speech.MakeEngine));
        speech.MakeEngine = [this] { return std::make_unique<TFakeTextToAudio>(Log); };
        speech.OutputFileName = Output;
        GlobalVars.OP_PromptNewFile = false;
    }

    /// The dialog renders Frames of speech in the format it was given and ends with Result.
    void Render(Integer Frames, TModalResult Result)
    {
        Dialogs.Routine = [this, Frames, Result](TTextToSpeechForm &Dialog) {
            Shown = {Dialog.SampleRate, Dialog.Channels};
            apptest::WriteToneWav(
                Dialog.OutputFileName, Dialog.SampleRate, Dialog.Channels, Frames);
            return Result;
        };
    }

    IAudioEditor2FileInfo &Info() { return Form->Editor().GetFileInfo(); }
    Integer Length() { return Form->Editor().GetPosition().GetLength(); }

    TFakeCallLog Log;
    QString Output;
    TShownFormat Shown;
    TModalAnswer<TTextToSpeechForm> Dialogs;
};

TEST_F(SpeechCommand, WithoutADocumentKeptSpeechBecomesANewUntitledDocument)
{
    GlobalVars.OP_DefSample = 22050;
    GlobalVars.OP_DefChannel = 1;
    EXPECT_TRUE(Enabled(u"ActionTextToSpeech"));
    Render(5000, mrOk);
    Command(u"ActionTextToSpeech")->Execute();

    EXPECT_EQ(Shown, (TShownFormat{22050, 1}));
    ASSERT_TRUE(Form->DocumentOpen);
    EXPECT_EQ(Form->DocumentFileName, QStringLiteral("Untitled"));
    EXPECT_EQ(Info().GetSampleRate(), 22050);
    EXPECT_EQ(Info().GetChannels(), 1);
    EXPECT_EQ(Length(), 5000);
    EXPECT_TRUE(Form->IsModified());
    EXPECT_FALSE(QFile::exists(Output));
}

TEST_F(SpeechCommand, WithoutADocumentACancelledDialogMakesNone)
{
    Render(5000, mrCancel);
    Command(u"ActionTextToSpeech")->Execute();
    EXPECT_EQ(Shown, (TShownFormat{44100, 2}));
    EXPECT_FALSE(Form->DocumentOpen);
    EXPECT_FALSE(QFile::exists(Output));
}

TEST_F(SpeechCommand, SpeechGoesIntoTheOpenDocumentInItsFormatWithoutARateLimit)
{
    OpenTone(1000, 96000, 1);
    Form->SetModified(false);
    Render(3000, mrOk);
    Command(u"ActionTextToSpeech")->Execute();
    EXPECT_EQ(Shown, (TShownFormat{96000, 1}));
    EXPECT_EQ(Form->DocumentFileName, Folder.filePath(QStringLiteral("tone.wav")));
    EXPECT_EQ(Length(), 4000);
    EXPECT_TRUE(Form->IsModified());
    EXPECT_FALSE(QFile::exists(Output));
}

} // namespace
