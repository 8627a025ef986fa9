// The recorder through its interface on the stand-in capture devices, driven by a fake clock:
// recording into a WAV file, pausing, recording without silence, devices and lines.

#include "audio_engine/files/audio_file_engine.h"
#include "audio_engine/record/audio_recorder.h"
#include "audio_engine/record/sound_card_capture.h"
#include "audio_engine/record/stand_in_capture.h"
#include "audio_engine/tests/test_support.h"
#include "testing/support/fake_clock.h"
#include "vendor_audio/audio_error.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace engine_test;

namespace {

// 8000 frames a second makes 8 frames to the millisecond, so the block sizes and time ranges below
// come out as whole frames.
constexpr Integer Rate = 8000;

/// Writes every recorded block into a file, as the recording window does.
class TBlockWriter : public IAudioRecord2Events
{
public:
    // Registers itself with the recorder, so creating the writer before Start is enough to catch
    // the first block. It keeps a reference and a plain pointer, so recorder and file must be
    // alive whenever a block arrives.
    TBlockWriter(IAudioRecord2 &recorder, IAudioFile2 *file)
        : FRecorder(recorder)
        , FFile(file)
    {
        recorder.SetEvents(this);
    }
    void OnEndArrayRecord(Integer block) override
    {
        Numbers.push_back(block);
        // The event carries just the block number. The samples have to be fetched here, since
        // GetArray gives the latest block and the next one takes its place.
        const TSampleArray array = FRecorder.GetArray();
        Sizes.push_back(array.Count());
        Recorded.insert(Recorded.end(), array.Values().begin(), array.Values().end());
        // With a null file the values are collected in memory and nothing is written.
        if (FFile != nullptr && array.HighBound() >= 1) {
            FFile->Write(array);
        }
    }
    std::vector<Integer> Numbers;
    // Counted in values over all channels, not in frames: a stereo block of 1600 frames has the
    // size 3200.
    std::vector<std::size_t> Sizes;
    std::vector<float> Recorded;

private:
    IAudioRecord2 &FRecorder;
    IAudioFile2 *FFile;
};

/// All 16-bit values of a PCM file.
std::vector<std::int16_t> Pcm16(const QString &path)
{
    TAudioDecoder decoder(path);
    EXPECT_TRUE(decoder.HoldsPcm16());
    std::vector<std::int16_t> all;
    // ReadPcm16 counts in frames, so room for 4096 frames takes 4096 times the channel count in
    // values.
    std::vector<std::int16_t> buffer(4096 * std::size_t(decoder.Facts().Channels));
    // A return of 0 frames marks the end of the file. The last read may be short, so n frames are
    // copied and not the whole buffer.
    while (const Integer n = decoder.ReadPcm16(buffer.data(), 4096)) {
        all.insert(all.end(), buffer.begin(), buffer.begin() + n * decoder.Facts().Channels);
    }
    return all;
}

/// Runs the clock in steps of the recording window's clock.
void RunClock(testing_support::TFakeClock &clock, Int64 ms)
{
    // The last step is cut to what remains: 100 ms run as 40, 40 and 20, so the clock ends exactly
    // where the test asked.
    for (Int64 t = 0; t < ms; t += 40) {
        clock.Advance(std::min<Int64>(40, ms - t));
    }
}

TEST(Recorder, RecordsAFileDeviceIntoAWavFileExactlyAcrossAPause)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.wav"));
    const QString target = dir.filePath(QStringLiteral("Recording.wav"));
    // 8000 * 13 / 10 = 10400 frames, or 1.3 s. That is shorter than the 1.5 s recorded below, so
    // the recording runs past the end of the source.
    WriteFile(source, WaveFormat(Rate, 2, 16), Tone(Rate * 13 / 10, 2, Rate), Rate, 2);

    testing_support::TFakeClock clock;
    TStandInCapture system(TStandInCapture::TKind::File, source);
    TAudioRecorder recorder(&system);
    TAudioFileEngine file;
    TBlockWriter writer(recorder, &file);

    file.SetWaveFormat(Rate, 2, 16);
    file.OpenWrite(target, 1);
    // The format is taken from the file, so the blocks handed to Write match the layout the file
    // was opened with.
    recorder.SetFormat(file.GetSampleRate(), file.GetChannels());
    const Integer blockSize = recorder.CalcArraySize(200);
    // The size counts values: 200 ms at 8000 Hz are 1600 frames, times 2 channels makes 3200.
    EXPECT_EQ(blockSize, Rate * 2 / 5);
    recorder.SetArraySize(blockSize);
    recorder.Start();
    ASSERT_EQ(recorder.GetLastError(), 0);
    EXPECT_TRUE(writer.Numbers.empty()) << "blocks arrive from the clock, not inside Start";
    // 1000 ms are exactly 5 blocks of 200 ms, so the Stop that follows has no partial block to
    // hand out.
    RunClock(clock, 1000);
    recorder.Stop(); // pause: the clock runs on, nothing is captured
    // Were anything captured or skipped in these 700 ms, the target would no longer match the
    // source, which has to go on after the pause from where it stopped.
    RunClock(clock, 700);
    recorder.Start();
    ASSERT_EQ(recorder.GetLastError(), 0);
    RunClock(clock, 500);
    recorder.Stop();
    file.Close();

    // 1.5 s were recorded: the whole source, then the device's silence after its end.
    std::vector<std::int16_t> expected = Pcm16(source);
    // 1.5 s of stereo are 24000 values and the source has 20800, so the resize adds 3200 zeros,
    // the last 0.2 s.
    expected.resize(std::size_t(Rate) * 3 / 2 * 2, 0);
    EXPECT_EQ(Pcm16(target), expected);

    std::vector<Integer> numbers(writer.Numbers.size());
    std::iota(numbers.begin(), numbers.end(), 1);
    EXPECT_EQ(writer.Numbers, numbers) << "numbering goes on after the pause";
    ASSERT_EQ(writer.Sizes.size(), 8u); // 5 blocks, a stop, then 2 and a half
    for (std::size_t i : {0, 1, 2, 3, 4, 5, 6}) {
        EXPECT_EQ(writer.Sizes[i], std::size_t(blockSize)) << i;
    }
    // The second run of 500 ms holds two blocks and 100 ms more: 800 stereo frames, or 1600
    // values.
    EXPECT_EQ(writer.Sizes[7], std::size_t(blockSize) / 2) << "Stop hands out the last part";
}

TEST(Recorder, ArraysCarryTheFormatAndGetArrayRepeatsTheLastBlock)
{
    testing_support::TFakeClock clock;
    TStandInCapture system(TStandInCapture::TKind::Tone);
    TAudioRecorder recorder(&system);
    // Before the first block there is nothing to repeat, and the recorder answers with an empty
    // array.
    EXPECT_TRUE(recorder.GetArray().IsEmpty());
    TBlockWriter writer(recorder, nullptr);
    recorder.SetFormat(Rate, 1);
    recorder.SetArraySize(recorder.CalcArraySize(100));
    recorder.Start();
    RunClock(clock, 100);
    ASSERT_EQ(writer.Numbers.size(), 1u);
    const TSampleArray block = recorder.GetArray();
    EXPECT_EQ(block.Channels(), 1);
    EXPECT_EQ(block.SampleRate(), Rate);
    EXPECT_EQ(block.Count(), std::size_t(Rate / 10));
    // Reading does not use the block up: a second call gives the same values.
    EXPECT_EQ(recorder.GetArray(), block);
    std::vector<float> tone = Tone(Rate / 10, 1, Rate, 440.0);
    // The recorded samples have passed through 16 bits, so the computed tone must be put on the
    // same steps before the two can be compared exactly.
    std::transform(tone.begin(), tone.end(), tone.begin(), QuantizeTo16Bit);
    EXPECT_EQ(block.Values(), tone) << "the tone device gives a 440 Hz tone at half scale";
    // The 100 ms run filled exactly one block of 800 values, so Stop finds no rest and the count
    // stays at 1.
    recorder.Stop();
    EXPECT_EQ(writer.Numbers.size(), 1u) << "nothing left over to hand out";
}

struct TSilenceCase
{
    const char *Name;
    TSilenceSettings Settings;
    std::vector<std::pair<bool, Integer>> Signal;  // (tone?, ms) in order
    std::vector<std::pair<Integer, Integer>> Kept; // ms ranges of the signal that are recorded
    // GoogleTest finds this function by argument type and shows the case by its name. Without it a
    // failure would print the bytes of the struct.
    friend void PrintTo(const TSilenceCase &c, std::ostream *out) { *out << c.Name; }
};

class RecorderSilence : public ::testing::TestWithParam<TSilenceCase>
{};

// Builds the signal as a file, records it through the silence gate, and compares the result sample
// for sample with the ranges in Kept, cut from the same file.
TEST_P(RecorderSilence, DropsWhatTheSettingsCallSilence)
{
    const TSilenceCase &c = GetParam();
    std::vector<float> signal;
    for (const auto &[tone, ms] : c.Signal) {
        const Integer frames = Rate * ms / 1000;
        std::vector<float> part
            = tone ? Tone(frames, 1, Rate, 400.0) : std::vector<float>(std::size_t(frames), 0.0f);
        signal.insert(signal.end(), part.begin(), part.end());
    }
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.wav"));
    WriteFile(source, WaveFormat(Rate, 1, 16), signal, Rate, 1);
    // The reference is read back from the file, so it holds the same 16-bit values that the device
    // delivers, not the floats they were made from.
    const std::vector<std::int16_t> pcm = Pcm16(source);

    testing_support::TFakeClock clock;
    TStandInCapture system(TStandInCapture::TKind::File, source);
    TAudioRecorder recorder(&system);
    TBlockWriter writer(recorder, nullptr);
    recorder.SetFormat(Rate, 1);
    recorder.SetSkipSilence(c.Settings.Enabled ? WordTrue : WordFalse);
    recorder.SetSilenceAttackLevel(c.Settings.AttackLevelDb);
    recorder.SetSilenceAttackTime(c.Settings.AttackTimeMs);
    recorder.SetSilenceReleaseLevel(c.Settings.ReleaseLevelDb);
    recorder.SetSilenceReleaseTime(c.Settings.ReleaseTimeMs);
    recorder.SetArraySize(recorder.CalcArraySize(200));
    recorder.Start();
    // The signal is mono, so its size is its frame count: 16000 * 1000 / 8000 = 2000 ms, the exact
    // length of the source.
    RunClock(clock, Int64(signal.size()) * 1000 / Rate);
    recorder.Stop();

    std::vector<std::int16_t> expected;
    // Kept is in milliseconds from the start of the signal, and the end is exclusive: {1500, 2000}
    // copies the samples 12000 to 15999.
    for (const auto &[from, to] : c.Kept) {
        expected.insert(
            expected.end(), pcm.begin() + from * Rate / 1000, pcm.begin() + to * Rate / 1000);
    }
    std::vector<std::int16_t> recorded;
    for (float v : writer.Recorded) {
        // Undoes the scaling of 16-bit values by 1/32768. Rounding instead of truncating keeps a
        // small float error from shifting a sample by one.
        recorded.push_back(std::int16_t(std::lround(v * 32768.0f)));
    }
    // Comparing the lengths first makes a gate that opens or closes at the wrong time show up as a
    // plain number of samples.
    EXPECT_EQ(recorded.size(), expected.size());
    EXPECT_EQ(recorded, expected);
}

// The gate is on, opens at -45 dB after 100 ms and closes after 300 ms below -45 dB.
const TSilenceSettings Usual{true, -45, 100, -45, 300};

// In "Pause" the sound stops at 500 ms and the release time keeps 300 ms more, up to 800. The next
// tone is kept from 1500 and not from 1600, so the 100 ms spent deciding to open are recorded too.
// In "Click" the 50 ms of sound at 900 fall short of the 100 ms attack time. With both times at 0,
// "Immediate" cuts right at the edges.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    RecorderSilence,
    ::testing::Values(
        // The release time stays, the rest of the silence goes, the next sound comes whole.
        TSilenceCase{
            "Pause", Usual, {{true, 500}, {false, 1000}, {true, 500}}, {{0, 800}, {1500, 2000}}},
        // A click shorter than the attack time does not open the gate.
        TSilenceCase{"Click",
                     Usual,
                     {{true, 500}, {false, 400}, {true, 50}, {false, 550}, {true, 500}},
                     {{0, 800}, {1500, 2000}}},
        TSilenceCase{"Immediate",
                     {true, -45, 0, -45, 0},
                     {{true, 500}, {false, 1000}, {true, 500}},
                     {{0, 500}, {1500, 2000}}},
        // Silence shorter than the release time is kept.
        TSilenceCase{"ShortGap", Usual, {{true, 500}, {false, 200}, {true, 500}}, {{0, 1200}}},
        TSilenceCase{"Off",
                     {false, -45, 100, -45, 300},
                     {{true, 500}, {false, 1000}, {true, 500}},
                     {{0, 2000}}}),
    [](const auto &param) { return std::string(param.param.Name); });

TEST(Recorder, DevicesAndLinesWithAMixer)
{
    TStandInCapture system(TStandInCapture::TKind::Tone);
    TAudioRecorder recorder(&system);
    ASSERT_EQ(recorder.GetDeviceCount(), 1);
    // Before a choice the default device is in use, and it is named by its place in the list.
    EXPECT_EQ(recorder.GetDevice(), 1);
    // Devices and lines are numbered from 1.
    recorder.SetDevice(1);
    EXPECT_EQ(recorder.GetDevice(), 1);
    EXPECT_EQ(recorder.GetDeviceName(), QStringLiteral("Tone Generator"));
    EXPECT_NE(recorder.GetDeviceCanRecord(), 0);

    ASSERT_EQ(recorder.GetLineCount(), 2);
    recorder.SetLine(1);
    EXPECT_EQ(recorder.GetLineName(), QStringLiteral("Microphone"));
    EXPECT_EQ(recorder.GetLineSelected(), WordFalse);
    recorder.SetLine(2);
    EXPECT_EQ(recorder.GetLineName(), QStringLiteral("Line In"));
    EXPECT_EQ(recorder.GetLineSelected(), WordTrue);
    EXPECT_NE(recorder.GetLineHasVolume(), 0);
    EXPECT_EQ(recorder.GetLineVolume(), 49152);

    recorder.SetLine(1);
    recorder.SetLineSelected(WordTrue);
    // Volumes are held within 0 to 65535: 70000 becomes 65535, and -5 below becomes 0.
    recorder.SetLineVolume(70000);
    EXPECT_EQ(recorder.GetLineVolume(), 65535);
    recorder.SetLineVolume(-5);
    EXPECT_EQ(recorder.GetLineVolume(), 0);
    recorder.SetLine(2);
    EXPECT_EQ(recorder.GetLineSelected(), WordFalse) << "one line is the source at a time";

    // Line 0 and lines out of range answer nothing and change nothing.
    for (Integer line : {0, 3, -1}) {
        recorder.SetLine(line);
        EXPECT_EQ(recorder.GetLineName(), QString()) << line;
        EXPECT_EQ(recorder.GetLineSelected(), WordFalse) << line;
        EXPECT_EQ(recorder.GetLineHasVolume(), 0) << line;
        recorder.SetLineVolume(100);
        recorder.SetLineSelected(WordTrue);
    }
    recorder.SetLine(1);
    EXPECT_EQ(recorder.GetLineVolume(), 0);
    EXPECT_EQ(recorder.GetLineSelected(), WordTrue);
}

TEST(Recorder, ADeviceWithoutMixerHasOneDefaultLineWithoutVolume)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.wav"));
    WriteFile(source, WaveFormat(Rate, 1, 16), Tone(Rate, 1, Rate), Rate, 1);
    TStandInCapture system(TStandInCapture::TKind::File, source);
    TAudioRecorder recorder(&system);
    recorder.SetDevice(1);
    // The device name shows the file name without its directory.
    EXPECT_EQ(recorder.GetDeviceName(), QStringLiteral("Sound File (source.wav)"));
    ASSERT_EQ(recorder.GetLineCount(), 1);
    recorder.SetLine(1);
    EXPECT_EQ(recorder.GetLineName(), QStringLiteral("Default"));
    EXPECT_EQ(recorder.GetLineSelected(), WordTrue);
    EXPECT_EQ(recorder.GetLineHasVolume(), 0);
    // Without a volume control the write is ignored, and the volume still reads 0.
    recorder.SetLineVolume(1000);
    EXPECT_EQ(recorder.GetLineVolume(), 0);
}

TEST(Recorder, StartFailuresShowInGetLastErrorAndRecordNothing)
{
    struct TCase
    {
        TStandInCapture::TKind Kind;
        QString File;
        // The number of devices the recorder should list. A device that fails to start and one
        // whose file is missing still count as 1, since their failure shows up at Start.
        Integer Devices;
    };
    for (const TCase &c :
         {TCase{TStandInCapture::TKind::NoDevices, {}, 0},
          TCase{TStandInCapture::TKind::FailingStart, {}, 1},
          TCase{TStandInCapture::TKind::File, QStringLiteral("/nonexistent.wav"), 1}}) {
        testing_support::TFakeClock clock;
        TStandInCapture system(c.Kind, c.File);
        TAudioRecorder recorder(&system);
        TBlockWriter writer(recorder, nullptr);
        EXPECT_EQ(recorder.GetDeviceCount(), c.Devices);
        recorder.SetDevice(1);
        // A failed Start does not throw. The error code is how the caller learns that nothing is
        // being recorded.
        recorder.Start();
        EXPECT_NE(recorder.GetLastError(), 0) << int(c.Kind);
        RunClock(clock, 500);
        // Stop after a failed Start must be harmless too and hand out no empty last block.
        recorder.Stop();
        EXPECT_TRUE(writer.Numbers.empty()) << int(c.Kind);
    }

    TStandInCapture none(TStandInCapture::TKind::NoDevices);
    TAudioRecorder recorder(&none);
    recorder.SetDevice(1); // out of range: the default device
    // With no device in the list the default has no place to be named by, so the number is 0 and
    // not 1.
    EXPECT_EQ(recorder.GetDevice(), 0);
    EXPECT_EQ(recorder.GetDeviceName(), QStringLiteral("Default"));
    EXPECT_EQ(recorder.GetDeviceCanRecord(), WordFalse);
}

TEST(Recorder, RefusesFormatsNoDeviceTakes)
{
    // Checking formats and computing sizes needs no capture system, so a null one will do here.
    TAudioRecorder recorder(nullptr);
    for (auto [rate, channels] : {std::pair{0, 2}, {44100, 0}, {-8000, 1}, {44100, 9}}) {
        EXPECT_THROW(recorder.SetFormat(rate, channels), EAudioArgumentError) << rate;
    }
    EXPECT_NO_THROW(recorder.SetFormat(48000, 1));
    // 48000 frames * 200 / 1000 * 1 channel = 9600 values. A length of 0 ms is raised to 1 ms,
    // which gives 48.
    EXPECT_EQ(recorder.CalcArraySize(200), 9600);
    EXPECT_EQ(recorder.CalcArraySize(0), 48) << "at least one millisecond";
}

TEST(Recorder, MixerOfASoundCardDevice)
{
    // The mixer belongs to the card, so the device number after the comma is dropped: "(hw:0,0)"
    // gives "hw:0". The second name shows a card number of two digits, and names without a card
    // part lead to "default".
    EXPECT_EQ(AlsaMixerForDevice(QStringLiteral("HDA Intel PCH: ALC892 Analog (hw:0,0)")),
              QStringLiteral("hw:0"));
    EXPECT_EQ(AlsaMixerForDevice(QStringLiteral("USB Audio: - (hw:12,1)")),
              QStringLiteral("hw:12"));
    EXPECT_EQ(AlsaMixerForDevice(QStringLiteral("default")), QStringLiteral("default"));
    EXPECT_EQ(AlsaMixerForDevice(QStringLiteral("pulse")), QStringLiteral("default"));
}

TEST(Recorder, TheSoundCardSystemAnswersWithOrWithoutACard)
{
    EXPECT_EQ(TAlsaCaptureMixer::Open(QStringLiteral("hw:99")), nullptr);
    testing_support::TFakeClock clock;
    TSoundCardCapture system;
    TAudioRecorder recorder(&system);
    TBlockWriter writer(recorder, nullptr);
    // The count depends on the machine and may be 0, in which case the loop checks nothing.
    const Integer devices = recorder.GetDeviceCount();
    for (Integer i = 1; i <= devices; ++i) {
        recorder.SetDevice(i);
        EXPECT_FALSE(recorder.GetDeviceName().isEmpty()) << i;
    }
    recorder.SetDevice(0);
    EXPECT_GE(recorder.GetLineCount(), 1) << "a device without mixer still has its one line";
    recorder.SetFormat(44100, 2);
    recorder.Start();
    recorder.Stop();
    // Whether Start succeeds also depends on the machine, so the test asks for one thing that
    // holds anywhere: an error goes with no blocks.
    if (recorder.GetLastError() != 0) {
        EXPECT_TRUE(writer.Numbers.empty());
    }
}

} // namespace
