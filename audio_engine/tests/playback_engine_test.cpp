// Playback through the capturing device: the editor's play modes and states, positions and
// meters, the array player, and failing devices.

#include "audio_engine/dsp/dsp_effect_factory.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/fakes/capture_output.h"
#include "audio_engine/playback/audio_player.h"
#include "audio_engine/playback/device_playback.h"
#include "audio_engine/playback/output_devices.h"
#include "audio_engine/tests/dsp_signals.h"
#include "testing/support/fake_clock.h"
#include "vendor_audio/audio_error.h"

#include <gtest/gtest.h>

using namespace dsp_test;

namespace {

// At 8000 frames a second one millisecond is 8 frames, and the two-second document the fixture
// builds is 16000 frames long. The positions and pump lengths in the editor tests are frames at
// this rate.
constexpr int Rate = 8000;

// Keeps the meter pairs in order of arrival, so that a test can look at the latest with back(),
// and counts the position reports so that it can tell one from several or none.
class TEditorEvents : public IAudioEditor2Events
{
public:
    void OnMeter(Integer left, Integer right) override { Meters.emplace_back(left, right); }
    void OnChangePlayPosition() override { ++PlayPositions; }
    std::vector<std::pair<int, int>> Meters;
    int PlayPositions = 0;
};

/// An editor whose playback goes to a capturing device the test pumps by hand.
class PlaybackTest : public ::testing::Test
{
protected:
    PlaybackTest()
        : Editor(std::make_shared<TDspEffectFactory>(), [this] {
            auto playback
                = std::make_unique<TDevicePlayback>([this]() -> std::unique_ptr<TAudioOutput> {
                      // The flag is read when an output is asked for, not when the fixture is
                      // built, so a test may set it in its own body before calling Play.
                      if (FailDevice) {
                          return std::make_unique<TFailingOutput>();
                      }
                      return Device.Connect();
                  });
            // The raw pointer is taken before ownership leaves with the return. It lets Pump and
            // the tests poll the playback directly and stays valid only while the playback lives.
            Playback = playback.get();
            return playback;
        })
    {
        Editor.SetEvents(&Events);
        Editor.NewDocument(Rate, 2);
        // Audio stays behind as the reference that Frames cuts from: 2 channels * 2 seconds * 8000
        // = 32000 interleaved values.
        Audio = Noise(2 * 2 * Rate, 5, 0.5f); // two seconds of stereo
        Editor.InsertSamples(TSampleArray::FromValues(Audio, 2, Rate));
    }

    void Select(Integer first, Integer last)
    {
        // Positions are frames and the end is exclusive: Select(1000, 5000) covers 4000 frames,
        // which are 8000 values in stereo.
        IAudioEditor2Position &pos = Editor.GetPosition();
        pos.SetSelectionMode(WordTrue);
        pos.SetSelectionStart(first);
        pos.SetSelectionEnd(last);
    }

    /// Plays `frames` frames on the device and lets the playback report.
    void Pump(int frames)
    {
        // The device has to consume the frames first, because the state, cursor and meters are
        // brought up to date by the poll. Polled first, the playback would report the position
        // before these frames.
        Device.Pump(frames);
        Playback->Poll();
    }

    std::vector<float> Frames(std::int64_t first, std::int64_t last) const
    {
        // Frame numbers become value indexes by the factor 2 for stereo: Frames(100, 350) copies
        // the values 200 to 699. Both bounds must lie within the 16000 frames of Audio, with first
        // not above last.
        return {Audio.begin() + first * 2, Audio.begin() + last * 2};
    }

    TCaptureOutput Device; // outlives the editor and its playback
    TEditorEvents Events;
    // Must stay declared before Editor. Members are initialized in declaration order, so if the
    // factory runs while Editor is constructed, a later initializer would set the pointer back to
    // null.
    TDevicePlayback *Playback = nullptr;
    bool FailDevice = false;
    TAudioEditorEngine Editor;
    std::vector<float> Audio;
};

TEST_F(PlaybackTest, PlayingASelectionEmitsExactlyTheSelection)
{
    Select(1000, 5000);
    Editor.Play(1);
    EXPECT_EQ(Editor.GetPlayState(), 1);
    EXPECT_EQ(Device.SampleRate(), Rate);
    EXPECT_EQ(Device.Channels(), 2);
    Pump(1500);
    EXPECT_EQ(Editor.GetPosition().GetCursor(), 2500); // the cursor follows the play position
    EXPECT_GT(Events.PlayPositions, 0);
    Pump(1500);
    // The selection has 4000 frames and 3000 are gone by now, so this pump delivers the last 1000
    // and then 500 frames of silence.
    Pump(1500); // runs past the end
    EXPECT_EQ(Editor.GetPlayState(), 0);
    const std::vector<float> &played = Device.Played();
    // The capture holds the padding as well: 3 * 1500 = 4500 frames, or 9000 values. The first
    // 8000 are the selection and the other 1000 must be zero.
    ASSERT_EQ(played.size(), 4500u * 2);
    EXPECT_EQ(std::vector<float>(played.begin(), played.begin() + 8000), Frames(1000, 5000));
    EXPECT_TRUE(
        std::all_of(played.begin() + 8000, played.end(), [](float v) { return v == 0.0f; }));
}

TEST_F(PlaybackTest, PlayToEndStartsAtTheCursor)
{
    // With the selection mode off, the range runs from the cursor to the end of the document:
    // frames 15700 to 16000, which is 300 frames.
    Editor.GetPosition().SetSelectionMode(WordFalse);
    Editor.GetPosition().SetCursor(2 * Rate - 300);
    Editor.Play(2);
    Pump(300);
    EXPECT_EQ(Device.Played(), Frames(2 * Rate - 300, 2 * Rate));
    // Ten more frames take the device beyond the last one of the document, and the poll that
    // follows leaves the state idle.
    Pump(10);
    EXPECT_EQ(Editor.GetPlayState(), 0);
}

TEST_F(PlaybackTest, StatesFollowLoopPauseResumeAndStop)
{
    Select(100, 600);
    Editor.Play(3);
    EXPECT_EQ(Editor.GetPlayState(), 1); // looping is playing
    Pump(1250);                          // two and a half rounds
    std::vector<float> expected = Frames(100, 600);
    expected.insert(expected.end(), expected.begin(), expected.end());
    // The third round gets 250 of its 500 frames, 100 to 349. Playback therefore pauses at frame
    // 350, which is where the resume below has to go on.
    const std::vector<float> half = Frames(100, 350);
    expected.insert(expected.end(), half.begin(), half.end());
    EXPECT_EQ(Device.Played(), expected);
    EXPECT_EQ(Editor.GetPlayState(), 1); // a loop never ends by itself

    Editor.Pause();
    EXPECT_EQ(Editor.GetPlayState(), 5);
    // Emptying the capture here and again after the resume keeps each comparison to the frames of
    // its own phase.
    Device.ClearPlayed();
    // The device still asks for frames during the pause and gets silence. These 200 frames must
    // not move the play position, or the resumed sound would start later than frame 350.
    Pump(200);
    EXPECT_TRUE(std::all_of(
        Device.Played().begin(), Device.Played().end(), [](float v) { return v == 0.0f; }));
    Editor.Resume();
    EXPECT_EQ(Editor.GetPlayState(), 1);
    Device.ClearPlayed();
    // These 250 frames finish the interrupted round, 350 to 599.
    Pump(250);
    EXPECT_EQ(Device.Played(), Frames(350, 600)); // continues where it paused

    Editor.Stop();
    EXPECT_EQ(Editor.GetPlayState(), 0);
    EXPECT_FALSE(Device.Running());
}

TEST_F(PlaybackTest, TheMeterOfAFullScaleToneReadsTheTopValue)
{
    Editor.NewDocument(Rate, 2);
    std::vector<float> tone = Tone(1000, Rate, Rate, 2, 1.0);
    // In interleaved stereo the right channel sits at the odd indexes, hence the start at 1 and
    // the step of 2.
    for (std::size_t i = 1; i < tone.size(); i += 2) {
        tone[i] *= 0.1f; // right channel at -20 dBFS
    }
    Editor.InsertSamples(TSampleArray::FromValues(tone, 2, Rate));
    Select(0, Rate);
    Editor.Play(1);
    Pump(400);
    ASSERT_FALSE(Events.Meters.empty());
    // Full scale on the left reads 92. The right peaks at 0.1, which is 20 dB lower, and reads 92
    // - 20 = 72.
    EXPECT_EQ(Events.Meters.back(), std::make_pair(92, 72));
    Editor.Pause();
    Pump(400);
    EXPECT_EQ(Events.Meters.back(), std::make_pair(0, 0));
    // Stopped, or played to its end, the meters fall to nothing with no further report.
    Editor.Resume();
    Pump(100);
    // The meters have to be up again before Stop. Otherwise the zero pair checked next could be
    // the one left over from the pause.
    ASSERT_EQ(Events.Meters.back(), std::make_pair(92, 72));
    Editor.Stop();
    // No pump or poll comes between Stop and this check, so the zero pair must be sent by Stop
    // itself.
    EXPECT_EQ(Events.Meters.back(), std::make_pair(0, 0));
    Editor.Play(1);
    Pump(400);
    ASSERT_EQ(Events.Meters.back(), std::make_pair(92, 72));
    // 400 frames of the 8000 are already played, so another 8000 run past the end in one go. The
    // single poll after it must report both the idle state and the zero meters.
    Device.Pump(Rate);
    Playback->Poll();
    EXPECT_EQ(Editor.GetPlayState(), 0);
    EXPECT_EQ(Events.Meters.back(), std::make_pair(0, 0));
}

TEST_F(PlaybackTest, TheTimerServiceDrivesTheReports)
{
    // Nothing hands this clock to the editor, yet advancing it is what brings on the reports. The
    // test never calls Poll itself.
    testing_support::TFakeClock clock;
    Select(0, 800);
    Editor.Play(1);
    Device.Pump(400);
    // The device has taken 400 frames, but a report waits for the next tick of the clock.
    EXPECT_EQ(Events.PlayPositions, 0);
    clock.Advance(TPlaybackTicker::IntervalMs);
    EXPECT_EQ(Events.PlayPositions, 1);
    EXPECT_EQ(Editor.GetPosition().GetCursor(), 400);
    // 400 + 500 = 900 frames exceed the selection of 800, so the next tick finds the playback at
    // its end.
    Device.Pump(500);
    clock.Advance(TPlaybackTicker::IntervalMs);
    EXPECT_EQ(Editor.GetPlayState(), 0);
    const int reports = Events.PlayPositions;
    clock.Advance(10 * TPlaybackTicker::IntervalMs); // stopped: no further reports
    EXPECT_EQ(Events.PlayPositions, reports);
}

TEST_F(PlaybackTest, AFailingDeviceFailsThePlayAndLeavesTheStateIdle)
{
    FailDevice = true;
    // The failure reaches the caller as an exception, and the playback also keeps it as a nonzero
    // code that can be read afterwards.
    EXPECT_THROW(Editor.Play(1), EAudioDeviceError);
    EXPECT_EQ(Editor.GetPlayState(), 0);
    EXPECT_NE(Playback->LastError(), 0);
}

// The program makes its editor with no arguments and calls nothing first: the effects and the
// playback are the engine's own. Only the device is swapped for the capturing one.
TEST(EngineDefaults, AFreshEditorAppliesEffectsAndPlaysWithoutSetUp)
{
    // The editor is declared after the device, the scope and the clock, so it is destroyed before
    // the things its playback runs on.
    TCaptureOutput device;
    // The editor below is given no device. This scope leads the output it makes by itself to the
    // capturing one, so it has to be in force when Play runs.
    const TCaptureOutputScope connections(device);
    testing_support::TFakeClock clock;

    TAudioEditorEngine editor;
    editor.NewDocument(Rate, 2);
    const std::vector<float> audio = Noise(2 * 800, 3, 0.5f);
    editor.InsertSamples(TSampleArray::FromValues(audio, 2, Rate));
    editor.GetPosition().SetSelectionMode(WordTrue);
    editor.GetPosition().SetSelectionStart(0);
    editor.GetPosition().SetSelectionEnd(800);
    // The argument is a percentage: 50 halves the selected 800 frames, which is why the expected
    // values are multiplied by 0.5.
    editor.GetTransform().Amplify(50);
    editor.Play(1);
    EXPECT_EQ(editor.GetPlayState(), 1);
    // 1000 frames go past the 800 of the range, but the state turns idle with the clock tick that
    // follows.
    device.Pump(1000);
    clock.Advance(TPlaybackTicker::IntervalMs);
    EXPECT_EQ(editor.GetPlayState(), 0) << "the end of the range was reported";

    std::vector<float> halved = audio;
    for (float &v : halved) {
        v *= 0.5f;
    }
    // Guards the slice below: with fewer than 1600 values captured, begin() + 1600 would lie
    // beyond the end.
    ASSERT_GE(device.Played().size(), halved.size());
    EXPECT_EQ(std::vector<float>(device.Played().begin(), device.Played().begin() + 1600), halved);
}

TEST(PlaybackMeter, LevelIsNinetyTwoPlusThePeakInDecibels)
{
    // The result is rounded and held between 0 and 92. A peak of 0.0562 is about -25.005 dB, so
    // 66.995 gives 67. A peak of 2.0 would give 98 and stays at 92, while 1e-5 would give -8 and
    // reads 0, as does a peak of zero, which has no logarithm.
    for (const auto &[peak, level] : {std::pair{1.0f, 92},
                                      std::pair{2.0f, 92},
                                      std::pair{0.1f, 72},
                                      std::pair{0.0562f, 67},
                                      std::pair{1e-5f, 0},
                                      std::pair{0.0f, 0}}) {
        EXPECT_EQ(MeterLevel(peak), level) << peak;
    }
}

// A count rather than a flag, so that the tests can tell an end reported once from one reported
// again by a later poll.
class TPlayerEvents : public IAudioPlayer2Events
{
public:
    void OnEndPlay() override { ++Ends; }
    int Ends = 0;
};

TEST(AudioPlayer, PlaysACopyOfTheArrayAndReportsItsEnd)
{
    TCaptureOutput capture;
    TCaptureOutput *device = &capture;
    TAudioPlayer player([&] { return capture.Connect(); });
    TPlayerEvents events;
    player.SetEvents(&events);
    player.SetFormat(44100, 2);
    player.Open();
    EXPECT_EQ(player.GetLastError(), 0);
    const std::vector<float> values = Noise(2 * 300, 9);
    {
        const TSampleArray array = TSampleArray::FromValues(values, 2, 44100);
        player.PlayArray(array);
    } // the caller destroys its array right after the call
    // 200 of the 300 frames leave the array unfinished, so this poll must raise no end. The next
    // 200 pass the last frame.
    device->Pump(200);
    player.Poll();
    EXPECT_EQ(events.Ends, 0);
    device->Pump(200);
    player.Poll();
    EXPECT_EQ(events.Ends, 1);
    EXPECT_EQ(std::vector<float>(device->Played().begin(), device->Played().begin() + 600), values);
    player.Poll();
    EXPECT_EQ(events.Ends, 1);

    // An array that carries its own layout is played in it; Stop raises no end.
    player.PlayArray(TSampleArray::FromValues(std::vector<float>(100, 0.5f), 1, 22050));
    // The mono layout at 22050 Hz that the array brings takes precedence over the 44100 Hz stereo
    // given to SetFormat.
    EXPECT_EQ(device->SampleRate(), 22050);
    EXPECT_EQ(device->Channels(), 1);
    player.Stop();
    player.Poll();
    EXPECT_EQ(events.Ends, 1);
    player.Stop(); // harmless when idle
}

TEST(AudioPlayer, AnEmptyArrayStillEndsExactlyOnce)
{
    TCaptureOutput capture;
    TAudioPlayer player([&] { return capture.Connect(); });
    TPlayerEvents events;
    player.SetEvents(&events);
    player.SetFormat(44100, 2);
    // Covers empty arrays with and without a layout of their own. One player serves all rounds, so
    // the later ones also show that it works again after Stop.
    for (const TSampleArray &empty :
         {TSampleArray(), TSampleArray::Empty(), TSampleArray::Empty(1, 22050)}) {
        events.Ends = 0;
        player.PlayArray(empty);
        EXPECT_EQ(player.GetLastError(), 0);
        // The end is held back for Poll, so a caller's handler does not run before its PlayArray
        // call has returned.
        EXPECT_EQ(events.Ends, 0) << "not from inside the caller's PlayArray";
        player.Poll();
        EXPECT_EQ(events.Ends, 1);
        player.Poll();
        EXPECT_EQ(events.Ends, 1);

        // Stopped before its end was due: no end, as for any array.
        player.PlayArray(empty);
        player.Stop();
        player.Poll();
        EXPECT_EQ(events.Ends, 1);
    }
}

TEST(AudioPlayer, AStreamWaitsForItsFramesAndEndsAfterTheLastOnceClosed)
{
    TCaptureOutput capture;
    TCaptureOutput *device = &capture;
    TAudioPlayer player([&] { return capture.Connect(); });
    TPlayerEvents events;
    player.SetEvents(&events);
    player.BeginStream(44100, 2);
    EXPECT_EQ(player.GetLastError(), 0);
    // Nothing computed yet: silence, and the stream waits rather than ends.
    device->Pump(100);
    player.Poll();
    EXPECT_EQ(events.Ends, 0);
    const std::vector<float> values = Noise(2 * 300, 4);
    // The 300 frames arrive in pieces of 120 and 180. The pump of 200 then takes all of the first
    // and 80 of the second.
    player.AppendStream(std::vector<float>(values.begin(), values.begin() + 2 * 120));
    player.AppendStream(std::vector<float>(values.begin() + 2 * 120, values.end()));
    device->Pump(200); // across the two pieces
    player.Poll();
    EXPECT_EQ(events.Ends, 0) << "not closed: more may come";
    device->Pump(200); // runs dry after 100 frames and waits again
    player.AppendStream(Noise(2 * 10, 5));
    // Closing changes what running dry means: an open stream answers with silence and waits, a
    // closed one ends after its last frame.
    player.CloseStream();
    // 10 frames of sound are left, so 40 of these 50 are silence and the end is due.
    device->Pump(50);
    player.Poll();
    EXPECT_EQ(events.Ends, 1);
    std::vector<float> sound;
    // Dropping the zeros removes the waiting silence and leaves the sound. This works as long as
    // the noise itself holds no value of exactly zero.
    std::copy_if(device->Played().begin(),
                 device->Played().end(),
                 std::back_inserter(sound),
                 [](float v) { return v != 0.0f; });
    std::vector<float> expected = values;
    const std::vector<float> tail = Noise(2 * 10, 5);
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(sound, expected) << "every frame once, in order";
    ASSERT_EQ(device->Played().size(), std::size_t(2 * (100 + 200 + 200 + 50)));
    // The sound starts after the first 100 silent frames and must run to frame 400 without a gap,
    // even where the two pieces meet.
    EXPECT_EQ(
        std::vector<float>(device->Played().begin() + 2 * 100, device->Played().begin() + 2 * 400),
        values);

    // Stop forgets the stream: what is appended after it goes nowhere.
    player.BeginStream(44100, 2);
    player.Stop();
    player.AppendStream(Noise(2 * 10, 6));
    player.CloseStream();
    player.Poll();
    EXPECT_EQ(events.Ends, 1);
}

TEST(AudioPlayer, AFailingDeviceGivesANonZeroLastError)
{
    TAudioPlayer player([] { return std::make_unique<TFailingOutput>(); });
    player.SetFormat(44100, 2);
    player.Open();
    // Unlike the editor's Play, which throws, the player reports a failed device through its error
    // code.
    EXPECT_NE(player.GetLastError(), 0);
    player.PlayArray(TSampleArray::FromValues({0.1f, 0.2f}, 2, 44100));
    EXPECT_NE(player.GetLastError(), 0);

    // This device can be started, so the error has to come from the format of 0 Hz and 0 channels.
    TAudioPlayer badFormat([] { return std::make_unique<TCaptureOutput>(); });
    badFormat.SetFormat(0, 0);
    badFormat.Open();
    EXPECT_NE(badFormat.GetLastError(), 0);
}

TEST(AudioOutput, TheSilentDeviceIsChosenByTheEnvironment)
{
    // The variable is read at each call of MakeAudioOutput, so changing it between calls in one
    // process takes effect.
    qputenv("QUILLON_AUDIO_OUTPUT", "fail");
    EXPECT_NE(MakeAudioOutput()->Start(44100, 2, [](float *, int) {}), 0);
    qputenv("QUILLON_AUDIO_OUTPUT", "silent");
    std::unique_ptr<TAudioOutput> silent = MakeAudioOutput();
    EXPECT_NE(dynamic_cast<TSilentOutput *>(silent.get()), nullptr);
    // The environment belongs to the whole process. Left set, the variable would choose the output
    // for tests that run later.
    qunsetenv("QUILLON_AUDIO_OUTPUT");
}

} // namespace
