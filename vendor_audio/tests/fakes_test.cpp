// The recording fakes: calls journalled in order with their arguments, scripted answers and
// failures, paired progress events.

#include "vendor_audio/fakes/fake_audio_components.h"
#include "vendor_audio/fakes/fake_audio_editor.h"

#include <gtest/gtest.h>

namespace {

struct TEventRecorder
    : IAudioEditor2Events
    , IAudioTransform2Events
{
    QStringList Events;
    void OnBlockOperation(Smallint p) override { Events << QStringLiteral("block %1").arg(p); }
    void OnEndOperation() override { Events << QStringLiteral("end"); }
    void OnTransformBlock(Integer p) override { Events << QStringLiteral("tblock %1").arg(p); }
    void OnEndTransform() override { Events << QStringLiteral("tend"); }
};

} // namespace

TEST(FakeAudioEditor, JournalsOpenSaveAndTransformsInOrder)
{
    TFakeCallLog log;
    TFakeAudioEditor editor(log);
    TFakeEditorLameEnc lame(log);
    editor.Open(QStringLiteral("/music/a.mp3"), 0);
    lame.SetPreset(9);
    editor.GetFileFormat().SetMP3Encoder(lame);
    editor.SaveAs(QStringLiteral("/music/b.mp3"), WordFalse, 2);
    editor.GetTransform().Echo(100.0f, 50.0f, 25.5f);
    editor.GetTransform().Equalizer(TSampleArray::Zeros(12), TSampleArray::Zeros(12));

    EXPECT_EQ(log.Texts({QStringLiteral("Editor.Open"),
                         QStringLiteral("Editor.SaveAs"),
                         QStringLiteral("Transform."),
                         QStringLiteral("LameEnc."),
                         QStringLiteral("FileFormat.")}),
              (QStringList{QStringLiteral("Editor.Open(\"/music/a.mp3\", 0)"),
                           QStringLiteral("LameEnc.SetPreset(9)"),
                           QStringLiteral("FileFormat.SetMP3Encoder(\"LameEnc\")"),
                           QStringLiteral("Editor.SaveAs(\"/music/b.mp3\", 0, 2)"),
                           QStringLiteral("Transform.Echo(100, 50, 25.5)"),
                           QStringLiteral("Transform.Equalizer(array[12], array[12])")}));
    EXPECT_TRUE(lame.Settings().PresetMode);
    lame.SetVBRMode(0);
    EXPECT_FALSE(lame.Settings().PresetMode);
}

TEST(FakeAudioEditor, ScriptedAnswersAndFailuresWithPairedEndEvent)
{
    TFakeCallLog log;
    TFakeAudioEditor editor(log);
    TEventRecorder events;
    editor.SetEvents(&events);
    editor.SetProgressSteps({0, 50, 100});

    log.SetResult(QStringLiteral("Position.GetLength"), 44100);
    log.QueueResult(QStringLiteral("Position.GetCursor"), 7);
    EXPECT_EQ(editor.GetPosition().GetLength(), 44100);
    EXPECT_EQ(editor.GetPosition().GetCursor(), 7);
    EXPECT_EQ(editor.GetPosition().GetCursor(), 0);

    log.Fail(
        QStringLiteral("Editor.Open"), audio_result::FileDamaged, QStringLiteral("damaged"), true);
    EXPECT_THROW(editor.Open(QStringLiteral("x.wav"), 0), EAudioFileError);
    EXPECT_EQ(events.Events,
              (QStringList{QStringLiteral("block 0"),
                           QStringLiteral("block 50"),
                           QStringLiteral("block 100"),
                           QStringLiteral("end")}));
    events.Events.clear();
    EXPECT_NO_THROW(editor.Open(QStringLiteral("x.wav"), 0));
    EXPECT_EQ(events.Events.size(), 4);
}

TEST(FakeAudioTransform, FailureNullsTheArrayAndStillEndsTheComputation)
{
    TFakeCallLog log;
    TFakeAudioTransform transform(log);
    TEventRecorder events;
    transform.SetEvents(&events);
    transform.SetProgressSteps({100});
    TSampleArray a = TSampleArray::FromValues({0.1f, 0.2f}, 2, 44100);
    transform.Amplify(a, 150.0f);
    EXPECT_FALSE(a.IsNull());
    log.Fail(QStringLiteral("Transform2.Echo"), audio_result::Fail);
    transform.Echo(a, 1, 2, 3);
    EXPECT_TRUE(a.IsNull());
    EXPECT_EQ(events.Events,
              (QStringList{QStringLiteral("tblock 100"),
                           QStringLiteral("tend"),
                           QStringLiteral("tblock 100"),
                           QStringLiteral("tend")}));
    EXPECT_EQ(log.Texts().last(), QStringLiteral("Transform2.Echo(array[2], 1, 2, 3)"));

    const TSampleArray stereo = TSampleArray::FromValues({1, 2, 3, 4}, 2, 8000);
    EXPECT_EQ(transform.GetRightChannel(stereo).Values(), (std::vector<float>{2, 4}));
    EXPECT_EQ(
        transform.JoinChannels(transform.GetLeftChannel(stereo), transform.GetRightChannel(stereo))
            .Values(),
        stereo.Values());
}
