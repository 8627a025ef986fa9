// Amplify and normalize keep the selection's blocks and scale them as they are read, and the
// other effects that keep the length work in place in the new blocks. What a reader sees must be,
// to the bit, what streaming the samples through the effect writes: the editor with the engine's
// effects is compared with one whose effects can only stream, step by step, over 16-bit and float
// documents, partial selections, gains on gains, writing effects over views, edits, undo and
// saving.

#include "audio_engine/dsp/dsp_effect_factory.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/tests/test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

using namespace engine_test;

namespace {

/// The engine's own effects, streamed: the processor never offers its gains.
class TStreamingProcessor : public TEffectProcessor
{
public:
    explicit TStreamingProcessor(const TEffectRequest &request)
        : FInner(request)
    {}
    // Start, Process and Finish go straight to the engine's own processor, so both editors use the
    // same arithmetic. What is not forwarded keeps the base class's answer, so the gains that the
    // inner processor could report stay hidden and the samples have to be streamed.
    void Start(const TEffectInput &input) override { FInner.Start(input); }
    void Process(const float *in, Integer frames, std::vector<float> &out) override
    {
        FInner.Process(in, frames, out);
    }
    void Finish(std::vector<float> &out) override { FInner.Finish(out); }

private:
    TDspEffectProcessor FInner;
};

// Wraps whatever effect is requested in a streaming processor. An editor built with this factory
// is the reference that the engine's in-place path is compared with.
class TStreamingFactory : public TEffectFactory
{
public:
    TProcessor Make(const TEffectRequest &request) override
    {
        return std::make_unique<TStreamingProcessor>(request);
    }
};

// Given to the editors as their source of playback. It returns null, so nothing is played while
// the documents are edited.
std::unique_ptr<TDocumentPlayback> NoPlayback()
{
    return nullptr;
}

// Sets the selection that the next effect, copy, cut or paste works on. Callers pass INT_MAX as
// the end to reach the end of the document without knowing its length, and equal ends to mark a
// place for pasting.
void Select(TAudioEditorEngine &e, Integer first, Integer last)
{
    e.GetPosition().SetSelectionMode(WordTrue);
    e.GetPosition().SetSelectionStart(first);
    e.GetPosition().SetSelectionEnd(last);
}

// Reads the whole document as interleaved floats. Read counts in frames, so the buffer needs
// length times channels values; the factors are widened first, so the product does not overflow
// Integer.
std::vector<float> All(const TAudioEditorEngine &e)
{
    std::vector<float> out(std::size_t(e.Length()) * std::size_t(e.Channels()));
    e.Audio().Read(0, e.Length(), out.data());
    return out;
}

// Compares the bytes, because == on floats would reject two identical NaNs and accept -0.0 for
// 0.0. The sizes are compared first, so memcmp does not run past the shorter vector.
bool SameBits(const std::vector<float> &a, const std::vector<float> &b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

/// Every block's summary and peaks are those of the values it reads.
void ExpectSummariesOfTheValues(const TBlockList &audio)
{
    for (const TBlockPtr &b : audio.Blocks()) {
        std::vector<float> values(std::size_t(b->Frames()) * std::size_t(b->Channels()));
        b->Read(0, b->Frames(), values.data());
        std::vector<float> summary;
        TSampleBlock::Summarize(values.data(), b->Frames(), b->Channels(), summary);
        // A fatal failure here leaves this helper, not the test that called it, so the caller goes
        // on to its next statement.
        ASSERT_TRUE(SameBits(b->Summary(), summary))
            << b->Frames() << " frames, a view: " << (b->Source() != nullptr);
    }
}

/// Floats that test the arithmetic: beyond full scale, negative zero, denormal, not a number,
/// infinite.
std::vector<float> Awkward(Integer frames)
{
    // The fixed seed matters: the samples are generated separately for the two editors, which must
    // start from identical documents.
    std::mt19937 random(14);
    std::uniform_real_distribution<float> value(-1.5f, 1.5f);
    std::vector<float> v(std::size_t(frames) * 2);
    for (float &x : v) {
        x = value(random);
    }
    const float special[] = {-0.0f,
                             1e-40f,
                             -1e-41f,
                             std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             0.999999f};
    // Both 997 and the number of special values, seven, are odd. The positions 0, 997, 1994
    // therefore alternate between the two interleaved channels, and a special value returns on the
    // other channel 6979 places later. In 10000 floats there are eleven such positions, enough for
    // all seven values.
    for (std::size_t i = 0; i < v.size(); i += 997) {
        v[i] = special[(i / 997) % std::size(special)];
    }
    return v;
}

// One edit of the script. The steps run in order on the same document, so a step starts from what
// the previous ones left, and moving or removing one changes what the later ones work on.
struct TStep
{
    const char *Name;
    std::function<void(TAudioEditorEngine &)> Apply;
};

// Positions cross block boundaries (a block holds 65536 frames) and summary buckets (256).
const std::vector<TStep> Steps{
    {"amplify a selection across blocks",
     [](TAudioEditorEngine &e) {
         // Covers frames 1000 to 131849: part of the first block, the whole second one and the
         // first 777 frames of the third. The blocks at the ends must be divided between changed
         // and unchanged frames.
         Select(e, 1000, 2 * TSampleBlock::MaxFrames + 777);
         e.GetTransform().Amplify(150);
     }},
    {"amplify the amplified part again",
     [](TAudioEditorEngine &e) {
         // Starts before the previous selection and ends inside it, so one gain covers frames 500
         // to 999, which are still unscaled, together with frames that already carry a gain.
         Select(e, 500, 70000);
         e.GetTransform().Amplify(0.5f);
     }},
    {"normalize jointly",
     [](TAudioEditorEngine &e) {
         Select(e, 0, INT_MAX);
         e.GetTransform().Normalize(100, -1);
     }},
    {"normalize each channel",
     [](TAudioEditorEngine &e) {
         Select(e, 300, 150000);
         e.GetTransform().Normalize(80, 0);
     }},
    {"undo twice, redo once",
     [](TAudioEditorEngine &e) {
         // Walks back over edits made by the earlier steps and forward over one, so the blocks
         // that the history holds are read again after other blocks have taken their place.
         e.Undo();
         e.Undo();
         e.Redo();
     }},
    {"amplify into clipping, then silence and a tiny gain",
     [](TAudioEditorEngine &e) {
         // The first range starts on a summary bucket and ends at frame 196608, a multiple of the
         // block size. The two that follow start and end inside buckets and lie within what was
         // just amplified, apart from frames 10 to 255.
         Select(e, 256, 3 * TSampleBlock::MaxFrames);
         e.GetTransform().Amplify(900);
         Select(e, 10, 20000);
         e.GetTransform().Amplify(0);
         Select(e, 20000, 30000);
         e.GetTransform().Amplify(1e-36f);
     }},
    {"invert and reverse parts of views",
     [](TAudioEditorEngine &e) {
         // These effects change the sign or the order of samples, which a reader of scaled blocks
         // must see correctly. The second range spans frame 65536, so frames have to trade places
         // across the end of a full block's length.
         Select(e, 100, 5000);
         e.GetTransform().Invert();
         Select(e, 65000, 66000);
         e.GetTransform().Reverse();
     }},
    {"copy a view and paste it elsewhere",
     [](TAudioEditorEngine &e) {
         // The copied range is longer than one block. Pasting it at frame 5 moves what follows by
         // about 80000 frames, so later blocks no longer start at multiples of 65536. The cut then
         // removes a block's length from inside the pasted part.
         Select(e, 60000, 140000);
         e.Copy();
         Select(e, 5, 5);
         e.Paste();
         Select(e, 1000, 1000 + TSampleBlock::MaxFrames);
         e.Cut();
     }},
    {"fades, an envelope and a mix over parts of each other, cut and undone",
     [](TAudioEditorEngine &e) {
         // The ranges overlap on purpose: the envelope and the mix start inside the fade, and the
         // last gain runs from faded frames into mixed ones. The cut divides blocks in the middle
         // of this, and undoing it must bring back the same values.
         Select(e, 333, 2 * TSampleBlock::MaxFrames + 999);
         e.GetTransform().Fade(20, 180);
         Select(e, 65000, 140000);
         e.GetTransform().Envelope(TSampleArray::FromValues({0.2f, 1.5f, 0.7f, 3.0f}));
         e.GetTransform().MixStereoChannels(50, 50, 30, 70);
         Select(e, 1000, 1000 + TSampleBlock::MaxFrames);
         e.GetTransform().Amplify(120);
         Select(e, 70000, 71000);
         e.Cut();
         e.Undo();
     }},
    {"writing effects over views and blocks",
     [](TAudioEditorEngine &e) {
         // Echo and low-pass results depend on earlier frames, so their state has to carry over
         // from one block to the next. The ranges start and end at different places, which leaves
         // a mixture of blocks for the following effect to read.
         Select(e, 700, 2 * TSampleBlock::MaxFrames + 5000);
         e.GetTransform().Fade(0, 100);
         Select(e, 30000, 3 * TSampleBlock::MaxFrames);
         e.GetTransform().Echo(200, 70, 40);
         Select(e, 0, INT_MAX);
         e.GetTransform().LowPass(1000, 0);
         e.GetTransform().DynamicRangeCompressor(-10, 50, 100);
         Select(e, 12345, 100000);
         e.GetTransform().Phaser(300, 30, 45);
         e.GetTransform().MixStereoChannels(80, 20, 20, 80);
     }},
};

/// Makes `e` a document of four blocks of a tone, all selected; returns the bytes of its blocks.
std::size_t SelectAllOfATone(TAudioEditorEngine &e)
{
    // The returned size is the baseline for measuring how much memory an effect adds.
    e.NewDocument(44100, 2);
    e.InsertSamples(
        TSampleArray::FromValues(Tone(4 * TSampleBlock::MaxFrames, 2, 44100), 2, 44100));
    Select(e, 0, INT_MAX);
    return e.Audio().Bytes();
}

} // namespace

// Runs the same script on two editors that differ only in their effect factory, and compares them
// after each step rather than at the end, so a difference is reported with the document and the
// step that caused it.
TEST(ScaledBlocks, ReadExactlyWhatTheStreamedEffectWrites)
{
    QTemporaryDir dir;
    // Makes 197842 frames: three full blocks and a short one of 1234, so the last block is covered
    // too.
    const Integer frames = 3 * TSampleBlock::MaxFrames + 1234;
    std::vector<float> loud = Tone(frames, 2, 44100);
    for (float &x : loud) {
        x *= 1.9f; // the 16-bit file is clipped at full scale
    }
    const QString wave = dir.filePath(QStringLiteral("doc.wav"));
    WriteFile(wave, WaveFormat(44100, 2, 16), loud, 44100, 2);

    struct TDocument
    {
        const char *Name;
        std::function<void(TAudioEditorEngine &)> Make;
    };
    // The two documents store their samples differently, one as 16-bit values from a file and the
    // other as floats inserted in memory. The float one also holds values that 16 bits cannot
    // express.
    const TDocument documents[] = {
        {"16-bit file", [&](TAudioEditorEngine &e) { e.Open(wave, 0); }},
        {"awkward floats",
         [&](TAudioEditorEngine &e) {
             e.NewDocument(44100, 2);
             e.InsertSamples(TSampleArray::FromValues(Awkward(frames), 2, 44100));
         }},
    };
    for (const TDocument &doc : documents) {
        SCOPED_TRACE(doc.Name);
        TAudioEditorEngine ours(std::make_shared<TDspEffectFactory>(), NoPlayback);
        TAudioEditorEngine streamed(std::make_shared<TStreamingFactory>(), NoPlayback);
        doc.Make(ours);
        doc.Make(streamed);
        for (const TStep &step : Steps) {
            SCOPED_TRACE(step.Name);
            step.Apply(ours);
            step.Apply(streamed);
            // Fatal, because later steps build on this state and would only repeat the first
            // difference.
            ASSERT_TRUE(SameBits(All(ours), All(streamed)));
            // The peaks are compared separately, since equal samples do not prove that the stored
            // summaries agree.
            ASSERT_TRUE(SameBits(ours.Audio().Peaks(0, ours.Length()),
                                 streamed.Audio().Peaks(0, streamed.Length())));
            ExpectSummariesOfTheValues(ours.Audio());
        }
        // True only for the document opened from the file. This comes after the last step because
        // it destroys the file: a document opened from it later would find garbage.
        if (ours.FileName() == wave) {
            // Another program overwrites the file: views over its samples keep reading the same.
            const std::vector<float> before = All(ours);
            // Truncating cuts the file from about 790 KB of samples to 4096 bytes of filler.
            // Samples still fetched from the file after this point would come back different or
            // not at all.
            QFile f(wave);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(4096, '\x7f'));
            f.close();
            EXPECT_TRUE(SameBits(All(ours), before));
        }
        // What is saved is what is read.
        const QString a = dir.filePath(QStringLiteral("ours.wav"));
        const QString b = dir.filePath(QStringLiteral("streamed.wav"));
        ours.SaveAs(a, WordFalse, 1);
        streamed.SaveAs(b, WordFalse, 1);
        QFile fa(a);
        QFile fb(b);
        ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
        // Compares whole files, headers included. EXPECT_TRUE keeps a failure from printing the
        // contents of both.
        EXPECT_TRUE(fa.readAll() == fb.readAll());
    }
}

// The amplify leaves views over the original samples, the normalize on top of them writes new
// blocks, and the undo returns to the views. What is measured is thus the state that the history
// kept, which must still be views without samples of their own.
TEST(ScaledBlocks, AGainOverUnchangedBlocksTakesNoSampleMemory)
{
    TAudioEditorEngine e(std::make_shared<TDspEffectFactory>(), NoPlayback);
    const std::size_t before = SelectAllOfATone(e);
    e.GetTransform().Amplify(50);
    e.GetTransform().Normalize(100, 0); // on the views: written out once
    e.Undo();
    for (const TBlockPtr &b : e.Audio().Blocks()) {
        EXPECT_NE(b->Source(), nullptr);
        EXPECT_EQ(b->Data(), nullptr);
    }
    // The views and their summaries against the samples they read (a float takes 4 bytes).
    EXPECT_LT(e.Audio().Bytes() - before, before / 50);
}

// Fades, envelopes and mixes change their gain over time or combine channels, yet over unchanged
// blocks they too must leave views that refer to the original samples.
TEST(ScaledBlocks, AFadeEnvelopeOrMixOverUnchangedBlocksTakesNoSampleMemory)
{
    const std::function<void(IAudioEditor2Transform &)> effects[] = {
        [](IAudioEditor2Transform &t) { t.Fade(0, 100); },
        [](IAudioEditor2Transform &t) {
            t.Envelope(TSampleArray::FromValues({1.0f, 0.1f}));
        },
        [](IAudioEditor2Transform &t) { t.MixStereoChannels(80, 20, 20, 80); },
    };
    for (std::size_t k = 0; k < std::size(effects); ++k) {
        SCOPED_TRACE(k);
        // A new document for each effect, because the claim is about unchanged blocks, and a
        // second effect would find the views of the first.
        TAudioEditorEngine e(std::make_shared<TDspEffectFactory>(), NoPlayback);
        const std::size_t before = SelectAllOfATone(e);
        effects[k](e.GetTransform());
        for (const TBlockPtr &b : e.Audio().Blocks()) {
            EXPECT_NE(b->Source(), nullptr);
        }
        // The difference is unsigned. Should the total fall below the baseline, it would wrap to a
        // huge number and fail here instead of passing as a saving.
        EXPECT_LT(e.Audio().Bytes() - before, before / 50);
    }
}

// Checks the blocks directly, without an editor: three kinds of source, five effects and four
// ranges are combined, and the processor's own output is the expected result.
TEST(ScaledBlocks, PartsAndSummariesOfEveryKindOfSource)
{
    const Integer frames = 5000;
    const std::vector<float> floats = Awkward(frames);
    TPcm16Vector pcm(floats.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        pcm[i] = std::int16_t(std::lround(std::clamp(floats[i], -1.0f, 0.99f) * 32767.0f));
    }
    // A second copy of the 16-bit values. The view points into this vector and is given its shared
    // pointer too, so it does not share memory with the block made from pcm.
    auto owner = std::make_shared<std::vector<std::int16_t>>(pcm.begin(), pcm.end());
    // The makers of 16-bit blocks are handed a finished summary, while the float maker gets just
    // the samples. Computing it from the same integers keeps the summary true to the block.
    const auto summaryOf16 = [&] {
        std::vector<float> s;
        TSampleBlock::Summarize(pcm.data(), frames, 2, s);
        return s;
    };
    const TBlockPtr sources[] = {
        TSampleBlock::Make(TSampleVector(floats.begin(), floats.end()), 2),
        TSampleBlock::MakePcm16(pcm, 2, summaryOf16()),
        TSampleBlock::MakePcm16View(owner, owner->data(), frames, 2, summaryOf16()),
    };
    // An effect request with the peaks it is started with. The peaks are made up, not measured:
    // 0.25 and 4.0 lie on either side of full scale, so the two channels need different gains.
    struct TGain
    {
        TEffectRequest Request;
        std::vector<float> Peaks; // what the editor would know of the selection
    };
    const TGain effects[] = {
        {TAmplifyParams{150}, {}},
        {TAmplifyParams{0}, {}},
        {TAmplifyParams{1e-33f}, {}}, // so small that 16-bit values no longer keep their order
        {TNormalizeParams{100, 0}, {0.25f, 4.0f}},
        {TNormalizeParams{100, -1}, {0.0f, 0.0f}}, // silence: only clipped
    };
    // A view's summary buckets count from its own first frame. From 256 they line up with the
    // source's; from 17 the first one covers frames 17 to 272 and so touches two source buckets.
    // Ending at 300 leaves a last bucket of 44 frames.
    const std::pair<Integer, Integer> ranges[] = {{0, frames}, {0, 300}, {256, frames}, {17, 4097}};
    for (const TBlockPtr &source : sources) {
        for (std::size_t k = 0; k < std::size(effects); ++k) {
            for (const auto &[first, last] : ranges) {
                SCOPED_TRACE(testing::Message() << "16-bit " << source->IsPcm16() << ", effect "
                                                << k << ", " << first << ".." << last);
                const Integer n = last - first;
                TDspEffectProcessor effect(effects[k].Request);
                effect.Start({.Channels = 2, .TotalFrames = n, .ChannelPeaks = effects[k].Peaks});
                // Asked for after Start, which is where the processor learns the peaks. There must
                // be one gain per channel, and the same gains then build the view.
                const std::vector<float> gains = effect.ChannelGains();
                ASSERT_EQ(gains.size(), 2u);
                std::vector<float> in(std::size_t(n) * 2);
                source->Read(first, n, in.data());
                std::vector<float> expected;
                // The range goes through in one call without Finish. That is enough here, because
                // a plain gain gives one output frame for each input frame and has no tail.
                effect.Process(in.data(), n, expected);

                const TBlockPtr view = TSampleBlock::Scaled(source, first, last, gains);
                ASSERT_EQ(view->Frames(), n);
                std::vector<float> got(expected.size());
                view->Read(0, n, got.data());
                EXPECT_TRUE(SameBits(got, expected));
                // A part of a view is a view; a gain on a view is written out.
                const TBlockPtr part = view->Part(3, n - 1);
                EXPECT_NE(part->Source(), nullptr);
                // The part leaves out three frames at the front and one at the end, so n - 4
                // remain. In stereo floats that is 6 and 2 values: for n = 300, 592 of the 600.
                std::vector<float> partValues(std::size_t(n - 4) * 2);
                part->Read(0, n - 4, partValues.data());
                EXPECT_TRUE(SameBits(partValues,
                                     std::vector<float>(expected.begin() + 6, expected.end() - 2)));
                TBlockList list(2);
                list.Append(view);
                list.Append(part);
                // Needs a view of at least 200 frames; the shortest range gives 300. The gain now
                // applies to values already scaled, so this block holds its own samples and has no
                // source.
                list.Append(TSampleBlock::Scaled(view, 100, 200, gains));
                EXPECT_EQ(list.Blocks().back()->Source(), nullptr);
                // Checks the summaries of the view, of the part whose buckets are shifted by three
                // frames, and of the written-out block together.
                ExpectSummariesOfTheValues(list);
            }
        }
    }
}
