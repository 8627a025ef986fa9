// MP3 on every core. Opening: the first pass decodes stretches of the file on several threads,
// and the summary it makes of them is the one of the samples one pass of the file decoder gives,
// for a file with all the parts a real one has (tags at both ends, an encoder info frame,
// variable frame sizes and a bit reservoir). Saving: stretches encoded apart and joined decode to the length of
// one encoder's stream, with its trims in the header, and differ from it only by the codec's
// own noise, at the joins as anywhere else.
#include "audio_engine/codec/mp3_frames.h"
#include "audio_engine/codec/mp3_stretch_encoder.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/tests/test_support.h"
#include "testing/support/child_process.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

using namespace engine_test;

namespace {

/// Runs ffmpeg with `arguments`; the error text when it fails.
QString RunFfmpeg(const QStringList &arguments)
{
    const testing_support::TChildRun run = testing_support::RunChildProcess(
        QStringLiteral("ffmpeg"),
        QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")}
            + arguments);
    if (!run.Ok) {
        return QStringLiteral("ffmpeg failed: ") + QString::fromUtf8(run.Errors);
    }
    return {};
}

/// 70 seconds of two tones under noise, different in each channel, as VBR MP3 with ID3v2 and
/// ID3v1 tags and the encoder's info frame: every frame borrows from the bit reservoir.
QString MakeTaggedVbr(const QString &path)
{
    return RunFfmpeg({QStringLiteral("-f"),
                      QStringLiteral("lavfi"),
                      QStringLiteral("-i"),
                      QStringLiteral("aevalsrc=0.4*sin(2*PI*700*t)+0.3*(random(0)*2-1)|"
                                     "0.4*sin(2*PI*523*t)+0.2*(random(1)*2-1):d=70:s=44100"),
                      QStringLiteral("-c:a"),
                      QStringLiteral("libmp3lame"),
                      QStringLiteral("-q:a"),
                      QStringLiteral("2"),
                      QStringLiteral("-id3v2_version"),
                      QStringLiteral("3"),
                      QStringLiteral("-write_id3v1"),
                      QStringLiteral("1"),
                      QStringLiteral("-metadata"),
                      QStringLiteral("title=Stretches"),
                      QStringLiteral("-metadata"),
                      QStringLiteral("artist=Test"),
                      path});
}

} // namespace

TEST(Mp3Stretches, FirstPassSummarisesOnePassSamples)
{
    QUILLON_STARTS_PROCESSES();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tagged.mp3"));
    const QString made = MakeTaggedVbr(path);
    ASSERT_TRUE(made.isEmpty()) << made.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file is what the test means it to be.
    ASSERT_TRUE(bytes.startsWith("ID3"));
    ASSERT_TRUE(bytes.right(128).startsWith("TAG"));
    ASSERT_TRUE(bytes.left(8192).contains("Xing"));

    const std::vector<float> decoded = ReadAll(path);
    auto file = TLeasedFile::Open(path, Int64(1) << 30);
    if (!file) {
        GTEST_SKIP() << "no file leases here";
    }
    TMp3Frames frames(file);
    std::vector<float> summary;
    Integer reports = 0;
    double lastProgress = 0.0;
    bool progressRises = true;
    ASSERT_TRUE(frames.Scan(path, summary, [&](double progress) {
        progressRises = progressRises && progress >= lastProgress && progress <= 1.0;
        lastProgress = progress;
        ++reports;
    }));
    // Its tags and its info frame are no damaged frames.
    EXPECT_TRUE(frames.Skipped().Empty());
    // The progress rises to the end. How many reports it takes depends on the scheduler: the
    // reporting thread tells how many stretches are done whenever it gets to run, and on a busy
    // machine several finish in between, down to a single report of the end.
    EXPECT_GE(reports, 1);
    EXPECT_TRUE(progressRises);
    EXPECT_DOUBLE_EQ(lastProgress, 1.0);
    ASSERT_EQ(frames.Channels(), 2);
    // The file spans several stretches of the first pass (256 frames of 1152 samples each), so
    // the summary below is joined at their edges.
    EXPECT_GT(frames.Frames(), 4 * 256 * 1152);
    ASSERT_EQ(frames.Frames() * 2, Int64(decoded.size()));
    // The summary the stretches made as they decoded is the one of one pass's samples: the
    // encoder's delay trimmed at the front puts every join between stretches inside a bucket.
    std::vector<float> expected;
    TSampleBlock::Summarize(decoded.data(), frames.Frames(), 2, expected);
    EXPECT_EQ(summary, expected);
    // Reading again from the file gives the one pass's samples bit for bit.
    std::vector<float> again(decoded.size());
    frames.ReadFrames(0, Integer(frames.Frames()), again.data());
    EXPECT_EQ(std::memcmp(again.data(), decoded.data(), decoded.size() * sizeof(float)), 0);
}

namespace {

double
Rms(const std::vector<float> &a, const std::vector<float> &b, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t k = from; k < to; ++k) {
        sum += double(a[k] - b[k]) * double(a[k] - b[k]);
    }
    return std::sqrt(sum / double(std::max<std::size_t>(to - from, 1)));
}

/// The encoder delay and padding of the LAME extension of the file's info frame (12 bits each),
/// or -1 when the file has none.
int TrimsOf(const QByteArray &bytes)
{
    qsizetype at = bytes.indexOf("Info");
    if (at < 0) {
        at = bytes.indexOf("Xing");
    }
    // Tag, flags, frame and byte counts, seek table and quality; then the extension's encoder
    // name, revision, low-pass, replay gain, flags and bit rate before the trims.
    const qsizetype trims = at + 120 + 21;
    if (at < 0 || trims + 3 > bytes.size()) {
        return -1;
    }
    const auto b = [&](qsizetype k) { return int(std::uint8_t(bytes[k])); };
    return (b(trims) << 16) | (b(trims + 1) << 8) | b(trims + 2);
}

QByteArray BytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Mp3Stretches, SavedOnEveryCoreJoinsLikeOneEncoder)
{
    QUILLON_STARTS_PROCESSES();
    // Short stretches make many joins in a short file.
    TMp3StretchEncoder::SetStretchFrames(64);
    QTemporaryDir dir;
    constexpr Integer Rate = 44100;
    constexpr Integer Frames = 20 * Rate + 777;
    // A tone under noise that changes loudness, so the encoder switches block types and its
    // reservoir fills and empties.
    std::vector<float> samples = Tone(Frames, 2, Rate, 660.0);
    std::minstd_rand noise(3);
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const double t = double(k / 2) / Rate;
        samples[k] = float(0.6 * samples[k]
                           + 0.25 * (0.5 + 0.5 * std::sin(2.0 * M_PI * 0.7 * t)) * d(noise));
    }
    // The samples as the editor holds them once it has opened them from a file.
    const QString wave = dir.filePath(QStringLiteral("source.wav"));
    WriteFile(wave, WaveFormat(Rate, 2, 16), samples, Rate, 2);
    TAudioEditorEngine e;
    e.Open(wave, 0);
    ASSERT_EQ(e.Length(), Frames);
    e.Audio().Read(0, Frames, samples.data());
    TLameEncSettings vbr;
    vbr.PresetMode = false;
    vbr.VBRMode = 4;
    vbr.VBRQuality = 2;
    vbr.WriteXingHeader = true;
    const struct
    {
        const char *Name;
        TOutputFormat Format;
    } formats[] = {{"cbr", Mp3CbrFormat(Rate, 128, 2)}, {"vbr", Mp3EncoderFormat(vbr)}};
    std::vector<float> b; // a joined stream, decoded
    for (const auto &entry : formats) {
        // Named apart: a lambda may not capture a structured binding in this language version.
        const TOutputFormat &format = entry.Format;
        const std::string tag = entry.Name;
        const auto encode = [&](const QString &path, bool allCores) {
            TSafeFileWriter safe(path);
            {
                TAudioEncoder enc(safe.TempName(), format, {}, Rate, 2);
                if (allCores) {
                    EXPECT_TRUE(enc.UseAllCores()) << tag;
                }
                for (Integer at = 0; at < Frames; at += 10000) {
                    enc.Write(samples.data() + std::size_t(at) * 2,
                              std::min<Integer>(10000, Frames - at));
                }
                enc.Finish();
            }
            safe.Commit();
        };
        const QString one = dir.filePath(QStringLiteral("one.mp3"));
        const QString joined
            = dir.filePath(QString::fromLatin1(entry.Name) + QStringLiteral("_joined.mp3"));
        encode(one, false);
        encode(joined, true);

        // The same length, trims and duration as one encoder's stream.
        const std::vector<float> a = ReadAll(one);
        b = ReadAll(joined);
        ASSERT_EQ(a.size(), samples.size()) << tag;
        ASSERT_EQ(b.size(), samples.size()) << tag;
        const int trims = TrimsOf(BytesOf(one));
        EXPECT_GT(trims, 0) << tag;
        EXPECT_EQ(TrimsOf(BytesOf(joined)), trims) << tag;
        EXPECT_EQ(Probe(joined, QStringLiteral("duration")), Probe(one, QStringLiteral("duration")))
            << tag;
        EXPECT_EQ(Probe(joined, QStringLiteral("duration_ts")),
                  Probe(one, QStringLiteral("duration_ts")))
            << tag;

        // The null test: the joined stream differs from one encoder's by less than either
        // differs from the samples, and no stretch of it, a join's or another, is much worse
        // than the rest.
        const double codecNoise = Rms(a, samples, 0, samples.size());
        const double difference = Rms(b, a, 0, samples.size());
        const double joinedNoise = Rms(b, samples, 0, samples.size());
        RecordProperty(tag + "_codec_noise_rms", std::to_string(codecNoise));
        RecordProperty(tag + "_joined_minus_one_rms", std::to_string(difference));
        EXPECT_LT(difference, codecNoise) << tag;
        EXPECT_LT(joinedNoise, 1.1 * codecNoise) << tag;
        constexpr std::size_t Window = 2 * 1152 * 2; // two frames, both channels
        double worstOne = 0.0;
        double worstJoined = 0.0;
        for (std::size_t from = 0; from + Window <= samples.size(); from += Window / 2) {
            worstOne = std::max(worstOne, Rms(a, samples, from, from + Window));
            worstJoined = std::max(worstJoined, Rms(b, samples, from, from + Window));
        }
        RecordProperty(tag + "_worst_window_one_rms", std::to_string(worstOne));
        RecordProperty(tag + "_worst_window_joined_rms", std::to_string(worstJoined));
        EXPECT_LT(worstJoined, 1.25 * worstOne) << tag;
    }
    b = ReadAll(dir.filePath(QStringLiteral("cbr_joined.mp3")));

    // The editor saves MP3 on every core: its file is the joined one.
    e.GetFileFormat().SetMP3Format(Rate, 128, 2);
    const QString saved = dir.filePath(QStringLiteral("saved.mp3"));
    e.SaveAs(saved, WordFalse, 2);
    const std::vector<float> c = ReadAll(saved);
    ASSERT_EQ(c.size(), b.size());
    EXPECT_EQ(std::memcmp(c.data(), b.data(), b.size() * sizeof(float)), 0);
    TMp3StretchEncoder::SetStretchFrames(1024);
}
