// Writers and readers: every output format and setting round-trips a generated tone with the
// expected rate, channels and length (checked by our reader and by ffprobe); tags survive; cut or
// damaged files give a clear error; a failed write leaves the old file alone.

#include "audio_engine/codec/sample_converter.h"
#include "audio_engine/dsp/resampler.h"
#include "audio_engine/tests/test_support.h"
#include "testing/support/child_process.h"
#include "vendor_audio/audio_error.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace engine_test;

namespace {

// One row of the round-trip table: the settings to write with and what the finished file must then
// report. Rate and Channels describe the file, not the input, which is 44100 Hz stereo for each
// row, so a row such as wma36 (8000 Hz, mono) also exercises the conversion on the way in.
struct TRoundTrip
{
    const char *Name;
    TOutputFormat Format;
    const char *Ext;
    Integer Rate;     // expected rate of the file
    Integer Channels; // expected channels of the file
    // Zero for WAV, where the frame count has to come out right to within the one frame the test
    // adds.
    Integer Slack;    // frames the codec may add or drop (priming, padding)
};

std::vector<TRoundTrip> Cases()
{
    TLameEncSettings vbr;
    vbr.PresetMode = false;
    vbr.VBRMode = 0;
    vbr.VBRQuality = 9;
    vbr.Channels = 2;
    // Copied from vbr, so PresetMode stays false here as well; the two preset settings below leave
    // it at its default and differ in Preset alone.
    TLameEncSettings abr = vbr;
    abr.VBRMode = 4;
    abr.ABRBitrate = 96;
    abr.Channels = 1;
    TLameEncSettings preset;
    preset.Preset = 1;
    TLameEncSettings preset9;
    preset9.Preset = 9;
    return {
        {"wav8", WaveFormat(22050, 1, 8), ".wav", 22050, 1, 0},
        {"wav16", WaveFormat(44100, 2, 16), ".wav", 44100, 2, 0},
        {"wav24", WaveFormat(48000, 2, 24), ".wav", 48000, 2, 0},
        {"wav32", WaveFormat(96000, 1, 32), ".wav", 96000, 1, 0},
        {"mp3cbr", Mp3CbrFormat(44100, 128, 2), ".mp3", 44100, 2, 1200},
        {"mp3vbr", Mp3EncoderFormat(vbr), ".mp3", 44100, 2, 1200},
        {"mp3abr", Mp3EncoderFormat(abr), ".mp3", 44100, 1, 1200},
        {"mp3preset1", Mp3EncoderFormat(preset), ".mp3", 8000, 1, 1200},
        {"mp3preset9", Mp3EncoderFormat(preset9), ".mp3", 44100, 2, 1200},
        {"oggrate", OggFormat(44100, 2, 128, 0, 0, -1), ".ogg", 44100, 2, 200},
        {"oggquality", OggFormat(44100, 1, 0, 0, 0, 600), ".ogg", 44100, 1, 200},
        {"wma36", WmaProfileFormat(36), ".wma", 8000, 1, 2100},
        {"wma23", WmaProfileFormat(23), ".wma", 22050, 2, 2100},
        {"wma16", WmaProfileFormat(16), ".wma", 44100, 1, 2100},
        {"wma8", WmaProfileFormat(8), ".wma", 44100, 2, 2100},
    };
}

} // namespace

TEST(Codec, EveryWriterAndSettingRoundTripsWithRateChannelsAndLength)
{
    QUILLON_STARTS_PROCESSES();
    QTemporaryDir dir;
    const Integer inRate = 44100;
    const Integer seconds = 1;
    const auto tone = Tone(inRate * seconds, 2, inRate);
    for (const TRoundTrip &c : Cases()) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.filePath(QLatin1String(c.Name) + QLatin1String(c.Ext));
        const TEncodedFacts written = WriteFile(path, c.Format, tone, inRate, 2);
        EXPECT_EQ(written.SampleRate, c.Rate);
        EXPECT_EQ(written.Channels, c.Channels);

        TDecodedFacts facts;
        const auto back = ReadAll(path, &facts);
        EXPECT_EQ(facts.SampleRate, c.Rate);
        EXPECT_EQ(facts.Channels, c.Channels);
        const Int64 frames = Int64(back.size()) / c.Channels;
        // The length is compared in the file's own rate: mp3preset1 takes in 44100 frames and
        // should give about 8000 back, 1201 more or fewer being allowed.
        const Int64 expected = Int64(c.Rate) * seconds;
        EXPECT_NEAR(double(frames), double(expected), double(c.Slack) + 1) << frames;
        const auto probe = ProbeStream(path,
                                       {QStringLiteral("sample_rate"),
                                        QStringLiteral("channels"),
                                        QStringLiteral("duration")});
        EXPECT_EQ(probe.value(QStringLiteral("sample_rate")), QString::number(c.Rate));
        EXPECT_EQ(probe.value(QStringLiteral("channels")), QString::number(c.Channels));
        const double probed = probe.value(QStringLiteral("duration")).toDouble();
        // The same slack turned into seconds, plus 20 ms: about 0.047 s for an MP3 at 44100 Hz,
        // and 0.17 s for mp3preset1 at 8000 Hz.
        EXPECT_NEAR(probed, seconds, double(c.Slack) / c.Rate + 0.02);
    }
}

TEST(Codec, PcmRoundTripKeepsTheSamples)
{
    QTemporaryDir dir;
    const auto ramp = Ramp(5000, 2);
    for (Integer bits : {16, 24, 32}) {
        SCOPED_TRACE(bits);
        const QString path = dir.filePath(QStringLiteral("r%1.wav").arg(bits));
        // Input and file share rate and channel count, so nothing needs resampling or mixing and
        // samples can be compared one to one.
        WriteFile(path, WaveFormat(8000, 2, bits), ramp, 8000, 2);
        const auto back = ReadAll(path);
        ASSERT_EQ(back.size(), ramp.size());
        // One 16-bit step is 1/32768. A 24-bit step is 1/8388608, just under the 1/8e6 allowed;
        // 32-bit files get the same limit, since a float carries only 24 significant bits.
        const float tolerance = bits == 16 ? 1.0f / 32768 : 1.0f / 8e6f;
        // An odd stride lands on both channels by turns: index 0 is left, 97 right, 194 left.
        for (std::size_t i = 0; i < ramp.size(); i += 97) {
            EXPECT_NEAR(back[i], ramp[i], tolerance);
        }
    }
}

TEST(Codec, SixteenBitPcmIsHandedOutAsItIsOrAsTheSameFloats)
{
    QTemporaryDir dir;
    const auto ramp = Ramp(70001, 2); // more than one read's worth, an odd length
    struct TCase
    {
        const char *Name;
        TOutputFormat Format;
        bool Pcm16;
    };
    const TCase cases[] = {
        {"w16.wav", WaveFormat(8000, 2, 16), true},
        {"w24.wav", WaveFormat(8000, 2, 24), false},
        {"w8.wav", WaveFormat(8000, 2, 8), false},
        {"m.mp3", Mp3CbrFormat(44100, 128, 2), false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.filePath(QString::fromLatin1(c.Name));
        // The input rate is given as the format's own, so the ramp needs no resampling, even in
        // the 44100 Hz MP3 row.
        WriteFile(path, c.Format, ramp, c.Format.SampleRate, 2);
        TAudioDecoder dec(path);
        ASSERT_EQ(dec.HoldsPcm16(), c.Pcm16);
        std::int16_t one[2];
        if (!c.Pcm16) {
            EXPECT_THROW(dec.ReadPcm16(one, 1), EAudioError);
            continue;
        }
        const std::vector<float> floats = ReadAll(path);
        std::vector<std::int16_t> values;
        std::vector<std::int16_t> buf(2 * 3000);
        // Ends on the 0 that marks the end of the file: 70001 frames come as 23 reads of 3000 and
        // one of 1001 when each read is filled.
        while (Integer n = dec.ReadPcm16(buf.data(), 3000)) {
            values.insert(values.end(), buf.begin(), buf.begin() + 2 * n);
        }
        ASSERT_EQ(values.size(), floats.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Exact equality is right here: a 16-bit integer fits a float without loss, and
            // dividing by 32768, a power of two, only changes the exponent.
            ASSERT_EQ(float(values[i]) / 32768.0f, floats[i]) << i;
        }
        float f[2];
        EXPECT_THROW(dec.Read(f, 1), EAudioError); // one decoder, one kind of output
    }
}

TEST(Codec, TagsSurviveInEveryFormat)
{
    QTemporaryDir dir;
    // The title holds a letter outside ASCII, so a format that mangles text encoding fails the
    // comparison; the two numbers have to come back as well.
    TAudioTags tags{QStringLiteral("Tïtle"),
                    QStringLiteral("Artist"),
                    QStringLiteral("Album"),
                    QStringLiteral("A comment"),
                    2024,
                    17};
    const auto tone = Tone(8000, 2, 44100);
    const std::pair<const char *, TOutputFormat> formats[]
        = {{"t.wav", WaveFormat(44100, 2, 16)},
           {"t.mp3", Mp3CbrFormat(44100, 128, 2)},
           {"t.ogg", OggFormat(44100, 2, 128, 0, 0, -1)},
           {"t.wma", WmaProfileFormat(10)}};
    for (const auto &[name, format] : formats) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QLatin1String(name));
        WriteFile(path, format, tone, 44100, 2, tags);
        TDecodedFacts facts;
        ReadAll(path, &facts);
        EXPECT_EQ(facts.Tags, tags);
    }
}

TEST(Codec, OtherInputTypesAndHeaderlessFilesDecode)
{
    QUILLON_STARTS_PROCESSES();
    QTemporaryDir dir;
    // Made by ffmpeg itself, so the reader is checked against an independent writer.
    const struct
    {
        const char *Name;
        const char *Args;
        // What the decoder must report; keep these equal to -ar and -ac in Args. The first row is
        // bare samples with no header, so its 44100 Hz stereo has to come from the reader's own
        // assumption.
        Integer Rate, Channels;
    } files[] = {{"a.raw", "-f s16le -ar 44100 -ac 2", 44100, 2},
                 {"a.mp2", "-f mp2 -ar 32000 -ac 2", 32000, 2},
                 {"a.mpga", "-f mp3 -ar 22050 -ac 1", 22050, 1},
                 {"a.aif", "-f aiff -ar 11025 -ac 1", 11025, 1},
                 {"a.aifc", "-f aiff -c:a pcm_s24be -ar 48000 -ac 2", 48000, 2},
                 {"a.g726", "-f g726le -ar 8000 -ac 1 -code_size 4", 8000, 1},
                 {"a.g723", "-f g726le -ar 8000 -ac 1 -code_size 3", 8000, 1}};
    for (const auto &f : files) {
        SCOPED_TRACE(f.Name);
        const QString path = dir.filePath(QLatin1String(f.Name));
        ASSERT_TRUE(EncodeSignal(path,
                                 QStringLiteral("sine=frequency=440:duration=1"),
                                 QString::fromLatin1(f.Args).split(QLatin1Char(' '))));
        TDecodedFacts facts;
        const auto back = ReadAll(path, &facts);
        EXPECT_EQ(facts.SampleRate, f.Rate);
        EXPECT_EQ(facts.Channels, f.Channels);
        // The signal lasts one second, so the frame count should be near the rate. Six percent
        // leaves 480 frames at 8000 Hz and 1920 at 32000 Hz for what block-based codecs add or
        // drop.
        EXPECT_NEAR(double(back.size()) / f.Channels, double(f.Rate), f.Rate * 0.06);
        // Silence of the right length would pass the checks above, so at least one sample must
        // also exceed 0.05.
        float peak = 0;
        for (float v : back) {
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_GT(peak, 0.05f);
    }
}

TEST(Codec, CutOrDamagedFilesOfEachKindGiveAClearError)
{
    QUILLON_STARTS_PROCESSES();
    QTemporaryDir dir;
    const auto tone = Tone(44100 * 2, 2, 44100);
    const std::pair<const char *, TOutputFormat> formats[]
        = {{"d.wav", WaveFormat(44100, 2, 16)},
           {"d.mp3", Mp3CbrFormat(44100, 128, 2)},
           {"d.ogg", OggFormat(44100, 2, 128, 0, 0, -1)},
           {"d.wma", WmaProfileFormat(10)},
           {"d.aiff", WaveFormat(44100, 2, 16)}};
    for (const auto &[name, format] : formats) {
        SCOPED_TRACE(name);
        const QString good = dir.filePath(QLatin1String(name));
        if (QString::fromLatin1(name).endsWith(u".aiff")) {
            ASSERT_TRUE(EncodeSignal(good, QStringLiteral("sine=duration=2")));
        } else {
            WriteFile(good, format, tone, 44100, 2);
        }
        QFile in(good);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();

        const QString cut = dir.filePath(QStringLiteral("cut_") + QLatin1String(name));
        QFile out(cut);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Keeps the first 60 percent, so the headers survive and the audio breaks off. Multiplying
        // before dividing matters in integers: 6 / 10 alone would be 0.
        out.write(bytes.left(bytes.size() * 6 / 10));
        out.close();
        try {
            // Refuse is what turns the missing tail into an error; the tests for files cut short
            // show the editor opening such files with the frames they hold.
            ReadAll(cut, nullptr, TCutShort::Refuse);
            ADD_FAILURE() << "a cut file was read without an error";
        } catch (const EAudioFileError &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("damaged")))
                << e.Message().toStdString();
        }

        // Garbage over the header. MP3 streams resynchronise on the next frame by design, so
        // for them only a file without any frame counts as damaged.
        QByteArray broken = bytes;
        const bool mp3 = QString::fromLatin1(name).endsWith(u".mp3");
        for (qsizetype i = 0; i < (mp3 ? broken.size() : 64) && i < broken.size(); ++i) {
            // The XOR touches only the low six bits, so each byte written lies between 0x40 and
            // 0x7F (0x5A first, 0x65 at i = 63). None can be 0xFF, the byte an MP3 frame sync
            // begins with, so the overwritten MP3 has no frame to resynchronise on.
            broken[i] = char(0x5A ^ (i & 0x3F));
        }
        const QString bad = dir.filePath(QStringLiteral("bad_") + QLatin1String(name));
        QFile b(bad);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        b.write(broken);
        b.close();
        EXPECT_THROW(ReadAll(bad), EAudioFileError);
    }
    EXPECT_THROW(TAudioDecoder(dir.filePath(QStringLiteral("missing.wav"))), EAudioFileError);
    // Dialogic ADPCM has no encoder to make a file with; any byte stream is valid, two samples a
    // byte.
    QFile vox(dir.filePath(QStringLiteral("a.vox")));
    ASSERT_TRUE(vox.open(QIODevice::WriteOnly));
    vox.write(QByteArray(4000, char(0x17)));
    vox.close();
    TDecodedFacts voxFacts;
    EXPECT_EQ(ReadAll(vox.fileName(), &voxFacts).size(), 8000u);
    EXPECT_EQ(voxFacts.SampleRate, 8000);
    EXPECT_EQ(voxFacts.Channels, 1);
    QFile cda(dir.filePath(QStringLiteral("Track01.cda")));
    ASSERT_TRUE(cda.open(QIODevice::WriteOnly));
    // Four bytes are no usable track, and this test installs no track source, so opening has to
    // fail; the check is that the message names the Audio CD.
    cda.write("RIFF");
    cda.close();
    try {
        TAudioDecoder d(cda.fileName());
        FAIL();
    } catch (const EAudioFileError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Audio CD")));
    }
}

TEST(Codec, AFailedWriteLeavesTheOldFileIntact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.wav"));
    const auto tone = Tone(4410, 2, 44100);
    WriteFile(path, WaveFormat(44100, 2, 16), tone, 44100, 2);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    // Closed before the next writes, because Windows can refuse to replace a file that is still
    // open.
    f.close();
    // The encoder refuses the format half-way through the set-up: nothing replaces the file.
    EXPECT_THROW(WriteFile(path, WmaProfileFormat(99), tone, 44100, 2), EAudioArgumentError);
    {
        TSafeFileWriter safe(path);
        // Encodes into the writer's temporary file, not into path. At the end of the block enc is
        // destroyed before safe, the reverse of their declaration, so the encoder is gone when the
        // writer's destructor runs.
        TAudioEncoder enc(safe.TempName(), WaveFormat(44100, 1, 8), {}, 44100, 2);
        enc.Write(tone.data(), 100);
        // no Commit: the writer is abandoned
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // Only keep.wav may be left: a temporary file from either failed write, hidden or not, would
    // raise the count to 2 or more.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Rate conversions of documents go through the engine's one resampler: a push of any length, the
// whole tail at the end, and a clear error for a rate it cannot take.
TEST(Codec, TheSampleConverterMapsChannelsThenResamplesWithTheEngineResampler)
{
    const Integer frames = 3 * 44100 + 17;
    const std::vector<float> in = Tone(frames, 2, 44100);
    TSampleConverter conv(44100, 2, 8000, 1);
    std::vector<float> out;
    conv.Push(in.data(), 100000, out); // more than the library takes at once
    // 100000 stereo frames are 200000 floats, hence the offset; the second push brings the
    // remaining 32317 frames.
    conv.Push(in.data() + 200000, frames - 100000, out);
    conv.Finish(out);

    std::vector<float> mono;
    // Expected output is built by hand in the order the converter must follow: down to one channel
    // first, then one resampler over the whole signal in a single push.
    TSampleConverter::MapChannels(in.data(), frames, 2, 1, mono);
    TResampler resampler(1, 44100, 8000);
    std::vector<float> expected;
    resampler.Push(mono.data(), frames, expected);
    resampler.Flush(expected);
    // Exact float equality: splitting the input into two pushes must not change one sample.
    EXPECT_EQ(out, expected);
    EXPECT_NEAR(double(out.size()), frames * 8000.0 / 44100.0, 1.0);

    EXPECT_THROW(TSampleConverter(0, 2, 44100, 2), EAudioArgumentError);
    EXPECT_THROW(TSampleConverter(44100, 2, -8000, 2), EAudioArgumentError);
}

// Fewer channels keep every channel: a 6-channel document saved as stereo holds what all six
// held, with no output past full scale, and its two channels average to what a mono save gives.
TEST(Codec, ChannelsMappedToFewerMixEveryChannelIn)
{
    // Frame k of a test signal holds 1 in channel k only: the output of frame k is how much of
    // channel k reaches each output.
    const auto weights = [](Integer in, Integer out) {
        // An in-by-in identity matrix read as frames: one frame per channel. The mapped result
        // then lists the weights, element k * out + o being the share of channel k in output o.
        std::vector<float> impulses(std::size_t(in) * std::size_t(in), 0.0f);
        for (Integer k = 0; k < in; ++k) {
            impulses[std::size_t(k) * std::size_t(in) + std::size_t(k)] = 1.0f;
        }
        std::vector<float> mapped;
        TSampleConverter::MapChannels(impulses.data(), in, in, out, mapped);
        return mapped;
    };
    // Six as stereo: each side keeps its own channel at a third and takes a sixth of each of the
    // four others.
    const std::vector<float> sixToTwo = weights(6, 2);
    const float third = 1.0f / 3;
    const float sixth = 1.0f / 6;
    // Two values per input channel, left then right. Each side's weights sum to 1/3 + 4 * 1/6 = 1,
    // which is why full scale can't be exceeded.
    const std::vector<float> expected
        = {third, 0, 0, third, sixth, sixth, sixth, sixth, sixth, sixth, sixth, sixth};
    ASSERT_EQ(sixToTwo.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(sixToTwo[i], expected[i], 1e-6) << "input " << i / 2 << ", output " << i % 2;
    }

    const struct
    {
        Integer In, Out;
    } cases[] = {{6, 2}, {6, 1}, {3, 2}, {2, 1}, {8, 6}, {5, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.In << " to " << c.Out << " channels");
        const std::vector<float> w = weights(c.In, c.Out);
        for (Integer k = 0; k < c.In; ++k) {
            float reached = 0;
            for (Integer o = 0; o < c.Out; ++o) {
                reached += w[std::size_t(k * c.Out + o)];
            }
            EXPECT_GT(reached, 0.0f) << "channel " << k + 1 << " is dropped";
        }
        // Full scale in every channel stays full scale in every output.
        const std::vector<float> full(std::size_t(c.In), 1.0f);
        std::vector<float> mapped;
        TSampleConverter::MapChannels(full.data(), 1, c.In, c.Out, mapped);
        for (const float value : mapped) {
            EXPECT_NEAR(value, 1.0f, 1e-6);
        }
        // The outputs' mean is the mono mix.
        const std::vector<float> signal = Tone(64, c.In, 44100);
        std::vector<float> fewer;
        std::vector<float> mono;
        TSampleConverter::MapChannels(signal.data(), 64, c.In, c.Out, fewer);
        TSampleConverter::MapChannels(signal.data(), 64, c.In, 1, mono);
        for (std::size_t i = 0; i < mono.size(); ++i) {
            float sum = 0;
            for (Integer o = 0; o < c.Out; ++o) {
                sum += fewer[i * std::size_t(c.Out) + std::size_t(o)];
            }
            // In the six to two case, channel 1 averages to (1/3 + 0) / 2 = 1/6 and channel 3 to
            // (1/6 + 1/6) / 2 = 1/6, so the mono mix has to weigh all six alike.
            EXPECT_NEAR(sum / float(c.Out), mono[i], 1e-6) << "frame " << i;
        }
    }
}

TEST(Codec, XingHeaderIsWrittenOnlyWhenAsked)
{
    QTemporaryDir dir;
    const auto tone = Tone(44100, 2, 44100);
    for (bool xing : {true, false}) {
        TLameEncSettings s;
        s.PresetMode = false;
        s.VBRMode = 0;
        s.VBRQuality = 5;
        s.WriteXingHeader = xing;
        const QString path = dir.filePath(xing ? QStringLiteral("x.mp3") : QStringLiteral("n.mp3"));
        WriteFile(path, Mp3EncoderFormat(s), tone, 44100, 2);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray head = f.read(4096);
        // Either marker counts, as LAME writes Info instead of Xing for constant bitrate.
        // Comparing with xing also checks that the header is absent when it is not asked for.
        EXPECT_EQ(head.contains("Xing") || head.contains("Info"), xing);
    }
}
