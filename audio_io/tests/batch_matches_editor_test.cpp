// The batch converter sounds like the editor: for every effect, the batch's 16-bit WAV output of a
// stereo file whose two channels differ equals the editor applying the same effect to the whole
// document and saving it. The batch works in blocks of one second, so each effect's state runs
// across block boundaries that fall in the middle of the sound. And for every kind of the effect
// table, the editor's call and the array processor's call give the same result, the processor
// driven as the batch and the streamed preview drive it (one-second block chains; the fade and
// the normalize, which spread over the whole range, at once). The envelope has no processor
// operation: only the editor draws one.

#include "audio_engine/dsp/array_transform.h"
#include "audio_engine/files/audio_file_engine.h"
#include "audio_io/batch/batch_run.h"
#include "audio_io/tests/batch_test_files.h"
#include "effects/dialogs/effect_table.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

constexpr Integer Rate = 44100;
constexpr double Seconds = 3.3;

using TEditorCall = std::function<void(IAudioEditor2Transform &)>;

const std::vector<float> Centres
    = {31.25f, 62.5f, 125, 250, 500, 1000, 2000, 4000, 6000, 9000, 12000, 16000};
const std::vector<Integer> Bands = {120, -40, 90, 30, -150, 60, 10, -20, 170, -90, 50, 80};

std::vector<float> BandGains()
{
    std::vector<float> gains;
    for (Integer band : Bands) {
        gains.push_back(static_cast<float>(band) / 100.0f);
    }
    return gains;
}

/// One row of the batch, and how the editor applies the same effect (written here against the
/// editor's interface, apart from the effect table the batch looks its calls up in).
struct TEffectCase
{
    const char *Name;
    TEditorCall Editor;
    std::vector<TBatchCommand> Rows;
};

TBatchCommand Row(TBatchCommandKind kind, std::vector<Integer> values)
{
    return TBatchCommand{kind, std::move(values)};
}

std::vector<TEffectCase> Cases()
{
    using K = TBatchCommandKind;
    using E = IAudioEditor2Transform;
    using S = TSampleArray;
    std::vector<TEffectCase> cases = {
        {"Amplify", [](E &e) { e.Amplify(37); }, {Row(K::Amplify, {37})}},
        {"Normalize", [](E &e) { e.Normalize(83, -1); }, {Row(K::Normalize, {83})}},
        {"High-Pass Filter", [](E &e) { e.HighPass(345, 100); }, {Row(K::HighPass, {345})}},
        {"Equalizer",
         [](E &e) { e.Equalizer(S::FromValues(BandGains()), S::FromValues(Centres)); },
         {Row(K::Equalizer, Bands)}},
        {"Echo", [](E &e) { e.Echo(210, 71, 42); }, {Row(K::Echo, {210, 71, 42})}},
        {"Reverb",
         [](E &e) { e.Reverb(31, 61, 62, 33, 11111, 7); },
         {Row(K::Reverb, {31, 61, 62, 33, 11111, 7})}},
        {"Noise Reduction",
         [](E &e) { e.NoiseReduction(-14, 98, 56); },
         {Row(K::NoiseReduction, {-14, 98, 56})}},
        {"Speed Change", [](E &e) { e.SpeedChange(123); }, {Row(K::SpeedChange, {123})}},
        {"Pitch Change", [](E &e) { e.PitchChange(87); }, {Row(K::PitchChange, {87})}},
        {"Dynamic Range Compressor",
         [](E &e) { e.DynamicRangeCompressor(-17, 63, 100); },
         {Row(K::Compressor, {-17, 63})}},
        {"Mix Stereo Channels",
         [](E &e) { e.MixStereoChannels(11, 22, 33, 44); },
         {Row(K::MixStereoChannels, {11, 22, 33, 44})}},
        {"Swap Channels",
         [](E &e) { e.MixStereoChannels(0, 100, 100, 0); },
         {Row(K::MixStereoChannels, {0, 100, 100, 0})}},
        {"Phaser", [](E &e) { e.Phaser(301, 32, 46); }, {Row(K::Phaser, {301, 32, 46})}},
        {"Flanger",
         [](E &e) { e.Flanger(15, 51, 31, 98, 19, 41); },
         {Row(K::Flanger, {15, 51, 31, 98, 19, 41})}},
        {"Chorus",
         [](E &e) { e.Chorus(12, 21, 67, 3, 4, 91); },
         {Row(K::Chorus, {12, 21, 67, 3, 4, 91})}},
        // Normalize after a row that changes the level: the gain comes from what that row gives.
        {"Amplify, then Normalize",
         [](E &e) {
             e.Amplify(37);
             e.Normalize(83, -1);
         },
         {Row(K::Amplify, {37}), Row(K::Normalize, {83})}},
    };
    return cases;
}

/// A stereo signal whose channels differ: on the left a quiet opening longer than a block, then
/// loud (so that normalizing by the peak seen so far would show); two other tones on the right.
TSampleArray SourceSignal()
{
    const auto frames = static_cast<std::size_t>(Seconds * Rate);
    std::vector<float> values(frames * 2);
    const double twoPi = 2 * std::numbers::pi;
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / Rate;
        const double level = t < 1.5 ? 0.05 : 0.7;
        values[2 * f] = static_cast<float>(level * std::sin(twoPi * 440 * t));
        values[2 * f + 1] = static_cast<float>(0.3 * std::sin(twoPi * 997 * t)
                                               + 0.1 * std::sin(twoPi * 3001 * t + 1));
    }
    return TSampleArray::FromValues(std::move(values), 2, Rate);
}

void WriteWave(const QString &path, const std::vector<TSampleArray> &blocks)
{
    TAudioFileEngine writer;
    writer.SetWaveFormat(Rate, 2, 16);
    writer.SetInputFormat(Rate, 2);
    writer.OpenWrite(path, 0);
    for (const TSampleArray &block : blocks) {
        if (!block.IsEmpty()) {
            writer.Write(block);
        }
    }
    writer.Close();
}

class BatchMatchesEditorTest : public ::testing::Test
{
protected:
    BatchMatchesEditorTest()
    {
        FComponents = EngineBatchComponents();
        WriteWave(FSource, {SourceSignal()});
    }

    QString Editor(const TEditorCall &call)
    {
        const QString path = FDir.filePath(QStringLiteral("editor.wav"));
        EditWholeDocument(FSource, call, path, Rate, 2);
        return path;
    }

    QString Batch(const std::vector<TBatchCommand> &rows)
    {
        TBatchSourceList sources;
        EXPECT_TRUE(sources.AddSourceFile(FSource));
        TBatchRun run(
            FComponents, [](Integer, IAudioFile2 &, IAudioFile2LameEnc &) {}, FView);
        EXPECT_TRUE(run.RunBatch(sources, rows, TBatchRunSettings{}).AllConverted());
        const QString made = FDir.filePath(QStringLiteral("source(1).wav"));
        const QString path = FDir.filePath(QStringLiteral("batch.wav"));
        QFile::remove(path);
        EXPECT_TRUE(QFile::rename(made, path));
        return path;
    }

    /// The processor over the source in one-second block chains (or at once), written as the
    /// batch writes.
    QString Processor(TEffectKind kind, const TEffectValues &values, bool whole)
    {
        TAudioTransform transform;
        transform.SetSampleRate(Rate);
        const TEffectFacts &facts = EffectFacts(kind);
        // What the reader gives: the 16-bit values of the source file.
        const TSampleArray source = TSampleArray::FromValues(ReadAllSamples(FSource), 2, Rate);
        std::vector<TSampleArray> out;
        const std::size_t block = whole ? source.Count() : 2 * Rate;
        for (std::size_t at = 0;; at += block) {
            // In blocks, the last chain gets an empty block: it ends the stream.
            const std::size_t n = std::min(block, source.Count() - std::min(at, source.Count()));
            const float *from = n > 0 ? source.Data() + at : source.Data();
            TSampleArray part = TSampleArray::FromValues(from, n, 2, Rate);
            transform.SetBlockMode(whole ? WordFalse : WordTrue);
            facts.Processor(transform, part, values);
            transform.SetBlockMode(WordFalse);
            EXPECT_FALSE(part.IsNull());
            out.push_back(part);
            if (whole || n == 0) {
                break;
            }
        }
        const QString path = FDir.filePath(QStringLiteral("processor.wav"));
        WriteWave(path, out);
        return path;
    }

    QTemporaryDir FDir;
    const QString FSource = FDir.filePath(QStringLiteral("source.wav"));
    TBatchComponents FComponents;
    struct TView : IBatchRunView
    {
        void ShowError(const QString &text) override { ADD_FAILURE() << text.toStdString(); }
        void ShowInformation(const QString &) override {}
        void ShowFileProgress(Integer) override {}
        void ShowFileLabels(const QString &, const QString &) override {}
        void ShowBatchProgress(Integer, const QString &) override {}
        void ProcessMessages() override {}
    } FView;
};

/// How many samples differ, with the largest difference in 16-bit steps.
std::pair<std::size_t, float> Differences(const std::vector<float> &a, const std::vector<float> &b)
{
    std::size_t differing = 0;
    float largest = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const float d = std::fabs(a[i] - b[i]);
        differing += d > 0 ? 1 : 0;
        largest = std::max(largest, d * 32768);
    }
    return {differing, largest};
}

// Every effect is deterministic: the comparisons are of the same 16-bit values, sample for sample.

TEST_F(BatchMatchesEditorTest, EveryEffectOfTheBatchGivesTheEditorsResult)
{
    const std::vector<float> source = ReadAllSamples(FSource);
    for (const TEffectCase &c : Cases()) {
        SCOPED_TRACE(c.Name);
        const std::vector<float> editor = ReadAllSamples(Editor(c.Editor));
        const std::vector<float> batch = ReadAllSamples(Batch(c.Rows));
        ASSERT_EQ(batch.size(), editor.size());
        EXPECT_NE(batch, source) << "the effect changed the sound";
        const auto [differing, largest] = Differences(batch, editor);
        EXPECT_EQ(differing, 0u) << "by up to " << largest << " steps";
    }
}

TEST_F(BatchMatchesEditorTest, TheEditorAndTheProcessorOfEveryEffectInTheTableAgree)
{
    // Distinct values in every row, spread over each row's range, so that crossed arguments show.
    const std::vector<float> source = ReadAllSamples(FSource);
    Integer walked = 0;
    for (Integer k = 0; k < EffectKindCount; ++k) {
        const auto kind = static_cast<TEffectKind>(k);
        const TEffectFacts &facts = EffectFacts(kind);
        SCOPED_TRACE(EffectDialogSpec(kind).Caption.toStdString());
        ASSERT_EQ(facts.Kind, kind) << "the table is in the order of the kinds";
        if (facts.Editor == nullptr || facts.Processor == nullptr) {
            EXPECT_EQ(kind, ekEnvelope) << "only the envelope is the editor's alone";
            continue;
        }
        const std::vector<TEffectParam> &rows = EffectDialogSpec(kind).Params;
        TEffectValues values;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Integer span = rows[i].Max - rows[i].Min;
            values.push_back(
                rows[i].Min
                + static_cast<Integer>(span * Int64(i + 1) / Int64(2 * rows.size() + 2)));
        }
        // The fade and the normalize spread over the whole range: the processor takes it at once.
        const bool whole = kind == ekCrossFade || kind == ekNormalize;
        const std::vector<float> editor
            = ReadAllSamples(Editor([&](IAudioEditor2Transform &t) { facts.Editor(t, values); }));
        const std::vector<float> processor = ReadAllSamples(Processor(kind, values, whole));
        ASSERT_EQ(processor.size(), editor.size());
        EXPECT_NE(processor, source) << "the effect changed the sound";
        const auto [differing, largest] = Differences(processor, editor);
        EXPECT_EQ(differing, 0u) << "by up to " << largest << " steps";
        ++walked;
    }
    EXPECT_EQ(walked, EffectKindCount - 1);
}

} // namespace
