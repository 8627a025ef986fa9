// OGG Vorbis and WMA on every core: stretches encoded apart and joined where a later run wrote
// the packet the earlier run wrote at the same place decode like one encoder's stream: the same
// length and duration, a clean decode, and no difference from one encoder's samples at a join or
// anywhere else. Where a later run does not meet the stream (a steady tone after a transient has
// moved the stream's blocks), the stream's encoder goes on into it until it does.
#include "audio_engine/codec/packet_stretch_encoder.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/tests/test_support.h"
#include "testing/support/child_process.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace engine_test;

namespace {

constexpr Integer Rate = 44100;
// Short stretches make many joins in a short file.
constexpr Int64 Stretch = Int64(1) << 17;
constexpr Int64 Overlap = Int64(1) << 15;

/// What ffmpeg's decoder says of a file beyond its samples (empty when it reads cleanly).
QString DecoderComplaints(const QString &path)
{
    const testing_support::TChildRun run
        = testing_support::RunChildProcess(QStringLiteral("ffmpeg"),
                                           {QStringLiteral("-v"),
                                            QStringLiteral("error"),
                                            QStringLiteral("-i"),
                                            path,
                                            QStringLiteral("-f"),
                                            QStringLiteral("null"),
                                            QStringLiteral("-")},
                                           60000);
    if (!run.Ok) {
        return QStringLiteral("ffmpeg failed");
    }
    return QString::fromUtf8(run.Errors).trimmed();
}

/// Chords with a drum-like hit every 0.47 s, noise swells and a quiet bed of noise: the Vorbis
/// encoder switches to short blocks at every hit, so its block grid moves about.
std::vector<float> Music(Integer frames)
{
    std::vector<float> v(std::size_t(frames) * 2);
    std::minstd_rand noise(7);
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    for (Integer i = 0; i < frames; ++i) {
        const double t = double(i) / Rate;
        const double hit = std::exp(-std::fmod(t * 2.13, 1.0) * 30.0);
        const double swell = 0.5 + 0.5 * std::sin(2.0 * M_PI * 0.3 * t);
        v[std::size_t(i) * 2] = float(0.25 * std::sin(2.0 * M_PI * 220.0 * t)
                                      + 0.15 * std::sin(2.0 * M_PI * 330.5 * t) * swell
                                      + 0.3 * hit * d(noise) + 0.02 * d(noise));
        v[std::size_t(i) * 2 + 1] = float(0.25 * std::sin(2.0 * M_PI * 277.0 * t)
                                          + 0.2 * hit * d(noise) + 0.2 * swell * d(noise));
    }
    return v;
}

double MaxDifference(const std::vector<float> &a,
                     const std::vector<float> &b,
                     std::size_t from,
                     std::size_t to)
{
    double most = 0.0;
    for (std::size_t k = from; k < std::min({to, a.size(), b.size()}); ++k) {
        most = std::max(most, double(std::abs(a[k] - b[k])));
    }
    return most;
}

double
Rms(const std::vector<float> &a, const std::vector<float> &b, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    to = std::min({to, a.size(), b.size()});
    for (std::size_t k = from; k < to; ++k) {
        sum += double(a[k] - b[k]) * double(a[k] - b[k]);
    }
    return std::sqrt(sum / double(std::max<std::size_t>(to - std::min(from, to), 1)));
}

/// Encodes `samples` (stereo) into `path` on every core, in the pieces the editor hands on.
void EncodeOnEveryCore(const QString &path,
                       const TOutputFormat &format,
                       const std::vector<float> &samples)
{
    TSafeFileWriter safe(path);
    {
        TAudioEncoder enc(safe.TempName(), format, {}, Rate, 2);
        EXPECT_TRUE(enc.UseAllCores());
        const Integer frames = Integer(samples.size() / 2);
        for (Integer at = 0; at < frames; at += 10000) {
            enc.Write(samples.data() + std::size_t(at) * 2, std::min<Integer>(10000, frames - at));
        }
        enc.Finish();
    }
    safe.Commit();
}

struct TSaved
{
    std::vector<float> One;
    std::vector<float> Joined;
    TPacketStretchEncoder::TCounts Made; // joins and runs gone on while encoding the joined one
};

/// The samples saved by one encoder and on every core, decoded, with the checks both share:
/// the same length, duration and clean decode.
TSaved SaveBoth(const QTemporaryDir &dir,
                const std::string &tag,
                const TOutputFormat &format,
                const std::vector<float> &samples)
{
    const QString ext = KindExtension(format.Kind);
    const QString one = dir.filePath(QString::fromStdString(tag) + QStringLiteral("_one") + ext);
    const QString joined
        = dir.filePath(QString::fromStdString(tag) + QStringLiteral("_joined") + ext);
    TSaved saved;
    WriteFile(one, format, samples, Rate, 2);
    const TPacketStretchEncoder::TCounts before = TPacketStretchEncoder::Counts();
    EncodeOnEveryCore(joined, format, samples);
    const TPacketStretchEncoder::TCounts after = TPacketStretchEncoder::Counts();
    saved.Made = {after.Joined - before.Joined, after.Continued - before.Continued};
    saved.One = ReadAll(one);
    saved.Joined = ReadAll(joined);
    EXPECT_EQ(saved.Joined.size(), saved.One.size()) << tag;
    const QStringList entries{QStringLiteral("duration"), QStringLiteral("duration_ts")};
    EXPECT_EQ(ProbeStream(joined, entries), ProbeStream(one, entries)) << tag;
    EXPECT_EQ(DecoderComplaints(joined), QString()) << tag;
    return saved;
}

} // namespace

TEST(PacketStretches, SavedOnEveryCoreJoinsLikeOneEncoder)
{
    QUILLON_STARTS_PROCESSES();
    TPacketStretchEncoder::SetStretchSamples(Stretch, Overlap);
    QTemporaryDir dir;
    constexpr Integer Frames = 20 * Rate + 777;
    const std::vector<float> samples = Music(Frames);
    const struct
    {
        const char *Name;
        TOutputFormat Format;
    } formats[] = {
        {"ogg_q5", OggFormat(Rate, 2, 0, 0, 0, 500)},
        {"ogg_128k_average", OggFormat(Rate, 2, 128, 0, 0, -1)},
        {"wma_128k", WmaProfileFormat(10)},
    };
    for (const auto &entry : formats) {
        const std::string tag = entry.Name;
        const TSaved s = SaveBoth(dir, tag, entry.Format, samples);
        EXPECT_GT(s.Made.Joined, 0) << tag;
        RecordProperty(tag + "_joins", std::to_string(s.Made.Joined));
        RecordProperty(tag + "_runs_gone_on", std::to_string(s.Made.Continued));
        // The null test: the joined samples differ from one encoder's nowhere, around a join
        // (a long block before each stretch's start to past where the next run may join) as
        // elsewhere, while one encoder's differ from the source by the codec's own noise there.
        double noise = 0.0;
        for (Int64 join = Stretch; join < Frames; join += Stretch) {
            const std::size_t from = std::size_t(join) * 2 - 8192;
            const std::size_t to = from + 8192 + 2 * std::size_t(Overlap);
            noise = std::max(noise, Rms(s.One, samples, from, to));
            EXPECT_EQ(MaxDifference(s.Joined, s.One, from, to), 0.0)
                << tag << " at the join near " << join;
        }
        RecordProperty(tag + "_worst_join_region_codec_noise_rms", std::to_string(noise));
        EXPECT_GT(noise, 1e-3) << tag << ": the codec is lossy, so the test compares something";
        EXPECT_EQ(MaxDifference(s.Joined, s.One, 0, s.One.size()), 0.0) << tag;
    }
    TPacketStretchEncoder::SetStretchSamples(Int64(1) << 20, Int64(1) << 16);
}

TEST(PacketStretches, RunsThatDoNotMeetTheStreamGoOnInItsEncoder)
{
    QUILLON_STARTS_PROCESSES();
    TPacketStretchEncoder::SetStretchSamples(Stretch, Overlap);
    QTemporaryDir dir;
    // A click moves the stream's blocks off the grid the runs start on, and the steady tone
    // after it does not bring them back: no later run meets the stream, whose encoder goes on
    // to the end. With a second click inside the second run's stretch, the stream's encoder
    // goes on until that click puts the blocks of both in the same place.
    constexpr Integer Frames = 12 * Rate + 99;
    const struct
    {
        const char *Name;
        std::vector<Integer> Clicks;
        bool Meets;
    } cases[] = {
        {"one_click", {Rate / 2}, false},
        {"two_clicks", {Rate / 2, Integer(Stretch + 3 * Overlap / 2)}, true},
    };
    for (const auto &c : cases) {
        std::vector<float> samples = Tone(Frames, 2, Rate, 440.0);
        for (const Integer at : c.Clicks) {
            for (Integer k = at; k < at + 40; ++k) {
                samples[std::size_t(k) * 2] = samples[std::size_t(k) * 2 + 1]
                    = (k % 2) ? 0.9f : -0.9f;
            }
        }
        const TSaved s = SaveBoth(dir, c.Name, OggFormat(Rate, 2, 0, 0, 0, 500), samples);
        EXPECT_EQ(s.Made.Joined > 0, c.Meets) << c.Name;
        EXPECT_GT(s.Made.Continued, 0) << c.Name;
        EXPECT_EQ(MaxDifference(s.Joined, s.One, 0, s.One.size()), 0.0) << c.Name;
    }
    TPacketStretchEncoder::SetStretchSamples(Int64(1) << 20, Int64(1) << 16);
}

TEST(PacketStretches, EditorSavesOggOnEveryCore)
{
    TPacketStretchEncoder::SetStretchSamples(Stretch, Overlap);
    QTemporaryDir dir;
    constexpr Integer Frames = 9 * Rate + 5;
    const QString wave = dir.filePath(QStringLiteral("source.wav"));
    WriteFile(wave, WaveFormat(Rate, 2, 16), Music(Frames), Rate, 2);
    // One encoder's file of the 16-bit samples the editor opens.
    const QString one = dir.filePath(QStringLiteral("one.ogg"));
    WriteFile(one, OggFormat(Rate, 2, 0, 0, 0, 500), ReadAll(wave), Rate, 2);
    TAudioEditorEngine e;
    e.Open(wave, 0);
    ASSERT_EQ(e.Length(), Frames);

    const TPacketStretchEncoder::TCounts before = TPacketStretchEncoder::Counts();
    const QString saved = dir.filePath(QStringLiteral("saved.ogg"));
    e.SaveAs(saved, WordFalse, 6);
    const TPacketStretchEncoder::TCounts after = TPacketStretchEncoder::Counts();
    EXPECT_GT(after.Joined + after.Continued, before.Joined + before.Continued);
    const std::vector<float> a = ReadAll(one);
    const std::vector<float> c = ReadAll(saved);
    ASSERT_EQ(c.size(), a.size());
    EXPECT_EQ(MaxDifference(c, a, 0, a.size()), 0.0);
    TPacketStretchEncoder::SetStretchSamples(Int64(1) << 20, Int64(1) << 16);
}

TEST(PacketStretches, LengthsAroundTheStretchesEndLikeOneEncoder)
{
    QUILLON_STARTS_PROCESSES();
    TPacketStretchEncoder::SetStretchSamples(Stretch, Overlap);
    QTemporaryDir dir;
    // Shorter than a run, a run to the sample, one sample more (a last run of one sample past
    // the earlier run's end) and a last run that starts just after the samples an earlier run
    // went on into.
    const Integer lengths[] = {1000,
                               Integer(Stretch + Overlap),
                               Integer(Stretch + Overlap + 1),
                               Integer(2 * Stretch + Overlap + 1)};
    for (const Integer frames : lengths) {
        const std::vector<float> samples = Music(frames);
        for (const TOutputFormat &format :
             {OggFormat(Rate, 2, 0, 0, 0, 500), WmaProfileFormat(10)}) {
            const std::string tag
                = KindExtension(format.Kind).toStdString() + " " + std::to_string(frames);
            const TSaved s = SaveBoth(dir, "edge", format, samples);
            EXPECT_EQ(MaxDifference(s.Joined, s.One, 0, s.One.size()), 0.0) << tag;
            // (A stream of one page is decoded a block long: its end is not trimmed.)
            if (format.Kind == TOutputKind::Ogg && frames > 4096) {
                EXPECT_EQ(s.One.size(), samples.size()) << tag;
            }
        }
    }
    TPacketStretchEncoder::SetStretchSamples(Int64(1) << 20, Int64(1) << 16);
}
