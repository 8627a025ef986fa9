// The array processor (events, failures, streams of blocks, argument orders, channel operations)
// and the editor's effects through the document engine's effect seam.

#include "audio_engine/dsp/array_transform.h"
#include "audio_engine/dsp/dsp_effect_factory.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/tests/dsp_signals.h"
#include "vendor_audio/audio_error.h"

#include <gtest/gtest.h>

using namespace dsp_test;

namespace {

constexpr int Rate = 44100;

// Records the events of both the array processor and the editor. Progress from either interface
// goes into the same list and ends into the same counter, so a log that serves several calls holds
// running totals.
class TEventLog
    : public IAudioTransform2Events
    , public IAudioEditor2Events
{
public:
    void OnTransformBlock(Integer percent) override { Blocks.push_back(percent); }
    void OnEndTransform() override { ++Ends; }
    void OnBlockOperation(Smallint percent) override { Blocks.push_back(percent); }
    void OnEndOperation() override { ++Ends; }
    std::vector<int> Blocks;
    int Ends = 0;
};

// The values are interleaved, left sample first.
TSampleArray StereoArray(std::vector<float> values, Integer rate = Rate)
{
    return TSampleArray::FromValues(std::move(values), 2, rate);
}

TEST(DspTransform, ProcessesTheArrayInPlaceWithOneEndEvent)
{
    TAudioTransform t;
    TEventLog log;
    t.SetEvents(&log);
    TSampleArray a = StereoArray({0.1f, -0.2f, 0.3f, 0.6f});
    t.Amplify(a, 200);
    // The last sample would be 1.2 and is held at full scale. The caller's own array carries the
    // result, with its channel count and rate unchanged.
    EXPECT_EQ(a.Values(), (std::vector<float>{0.2f, -0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(a.Channels(), 2);
    EXPECT_EQ(a.SampleRate(), Rate);
    ASSERT_FALSE(log.Blocks.empty());
    // The number of progress events is left open; only the final 100 is required.
    EXPECT_EQ(log.Blocks.back(), 100);
    EXPECT_EQ(log.Ends, 1);

    TSampleArray b = StereoArray(Tone(500, Rate, Rate, 2));
    // The array is replaced by one of half the length, so callers must read the frame count again
    // after a speed change. The end counter is cumulative, hence 2 below.
    t.SpeedChange(b, 200);
    EXPECT_EQ(b.Frames(), static_cast<std::size_t>(Rate / 2));
    EXPECT_EQ(log.Ends, 2);
}

TEST(DspTransform, AFailedComputationLeavesANullArrayAndStillEnds)
{
    TAudioTransform t;
    TEventLog log;
    t.SetEvents(&log);
    TSampleArray null;
    t.Echo(null, 200, 70, 40);
    EXPECT_TRUE(null.IsNull());
    // Ninety values in nine channels make ten well-formed frames, so it is the channel count that
    // is refused.
    TSampleArray tooWide = TSampleArray::FromValues(std::vector<float>(90, 0.1f), 9, Rate);
    t.Echo(tooWide, 200, 70, 40);
    EXPECT_TRUE(tooWide.IsNull());
    EXPECT_EQ(log.Ends, 2);
    // The two failed calls produced two progress events and two end events between them, so a
    // listener waiting for the end is released on failure as well.
    EXPECT_EQ(log.Blocks.size(), 2u);

    // A handler that fails mid-computation: the array is null and the end event still comes.
    class TThrowing : public TEventLog
    {
    public:
        // Only the progress handler throws; the inherited end handler still counts.
        void OnTransformBlock(Integer) override { throw std::runtime_error("handler failed"); }
    } throwing;
    t.SetEvents(&throwing);
    TSampleArray a = StereoArray(Noise(2 * 1000));
    // The exception must not reach the caller, or the test would stop here. The null array is how
    // the failure shows.
    t.Amplify(a, 50);
    EXPECT_TRUE(a.IsNull());
    EXPECT_EQ(throwing.Ends, 1);
}

TEST(DspTransform, AnArrayWithoutLayoutIsMonoAtTheSetRate)
{
    TAudioTransform t;
    t.SetSampleRate(8000);
    // No channel count or rate is given, so the 8000 values count as one channel and the doubled
    // speed leaves 4000. Read as stereo, the crossing rate would not come out at 1000 Hz.
    TSampleArray bare = TSampleArray::FromValues(Tone(500, 8000, 8000, 1));
    t.SpeedChange(bare, 200);
    EXPECT_EQ(bare.Count(), 4000u);
    EXPECT_NEAR(CrossingRate(bare.Values(), 1, 8000), 1000, 5);
}

// The batch converter's block flow: split each one-second block into halves, pass both halves
// through the same processor, join them. The stream must equal the whole file processed at once.
TEST(DspTransform, BlocksOfAStreamContinueEachOthersState)
{
    // Three full blocks and a rest of 500 frames, so a short last block is covered too.
    const std::int64_t frames = 3 * Rate + 500;
    const std::vector<float> in = Noise(frames * 2, 4, 0.4f);
    // The reference runs the echo over the whole stereo signal first and the low-pass second, the
    // same order as in the block loop.
    const std::vector<float> expected = [&] {
        std::vector<float> out = Apply(TEchoParams{200, 70, 40}, TDspFormat{2, Rate}, in);
        return Apply(TLowPassParams{1000, 50}, TDspFormat{2, Rate}, out);
    }();

    TAudioTransform t;
    for (int file = 0; file < 2; ++file) {
        // Setting the rate drops the state left from the previous file, even though the value is
        // the same. Without that, the 200 ms echo (8820 frames) of the first file would sound at
        // the start of the second and the second comparison would fail.
        t.SetSampleRate(Rate); // a new file starts a new stream
        std::vector<float> joined;
        for (std::int64_t at = 0; at < frames; at += Rate) {
            const std::int64_t n = std::min<std::int64_t>(Rate, frames - at);
            TSampleArray block = StereoArray({in.begin() + at * 2, in.begin() + (at + n) * 2});
            // Block mode is switched on before the split and off after the join for each block,
            // and the effects' state must survive that switch. The calls come in the same order in
            // every block, and each half has to continue its own echo and filter history, not the
            // one the other half just left.
            t.SetBlockMode(WordTrue);
            TSampleArray left = t.GetLeftChannel(block);
            TSampleArray right = t.GetRightChannel(block);
            t.Echo(left, 200, 70, 40);
            t.Echo(right, 200, 70, 40);
            t.LowPass(left, 1000, 50);
            t.LowPass(right, 1000, 50);
            const TSampleArray out = t.JoinChannels(left, right);
            t.SetBlockMode(WordFalse);
            joined.insert(joined.end(), out.Values().begin(), out.Values().end());
        }
        EXPECT_EQ(joined, expected) << "file " << file;
    }
}

// The end of the batch converter's file: after the last block the chain runs once more on an
// empty block, which gives out what the length-changing effects held back. The stream is then as
// long as the whole file processed at once, and the next file starts afresh. Left and right
// halves of a block come out equally long, whatever the stretcher holds back of each.
TEST(DspTransform, AnEmptyChainEndsTheStreamWithWhatWasHeldBack)
{
    // The blocks are 44100, 44100 and 700 frames, followed by the empty one.
    const std::int64_t frames = 2 * Rate + 700;
    const std::vector<float> in = Noise(frames * 2, 6, 0.4f);
    // The halves are processed as mono, so the reference is built from the left channel alone.
    const std::vector<float> left = [&] {
        std::vector<float> v;
        for (std::int64_t f = 0; f < frames; ++f) {
            v.push_back(in[static_cast<std::size_t>(f * 2)]);
        }
        return v;
    }();
    struct TCase
    {
        const char *Name;
        std::vector<TEffectRequest> Chain;
    };
    const TCase cases[] = {
        {"speed", {TSpeedParams{150}}},
        {"pitch", {TPitchParams{80}}},
        {"speed, pitch, echo", {TSpeedParams{70}, TPitchParams{120}, TEchoParams{100, 50, 30}}},
    };
    // Handles only the three effects used in the cases. Any other request would make std::get
    // throw, so a new kind of effect in the table needs its own branch here.
    const auto run = [](TAudioTransform &t, TSampleArray &half, const TEffectRequest &r) {
        if (const auto *speed = std::get_if<TSpeedParams>(&r)) {
            return t.SpeedChange(half, speed->Percent);
        }
        if (const auto *pitch = std::get_if<TPitchParams>(&r)) {
            return t.PitchChange(half, pitch->Percent);
        }
        const auto &echo = std::get<TEchoParams>(r);
        return t.Echo(half, echo.DelayMs, echo.MixPercent, echo.FeedbackPercent);
    };
    for (const TCase &c : cases) {
        // Each effect takes the full output of the one before it, so a chain starting with speed
        // 70 hands 88900 * 100 / 70 = 127000 frames to the pitch change.
        std::vector<float> whole = left;
        for (const TEffectRequest &r : c.Chain) {
            whole = Apply(r, TDspFormat{1, Rate}, whole);
        }

        TAudioTransform t;
        t.SetSampleRate(Rate);
        for (int file = 0; file < 2; ++file) { // the end of one stream starts the next
            std::vector<float> joined;
            // n starts at 1 only to let the loop begin. The pass that finds n = 0 still runs the
            // body with the empty block, which brings out the held-back samples, and the loop ends
            // after it.
            for (std::int64_t at = 0, n = 1; n > 0; at += n) {
                n = std::min<std::int64_t>(Rate, frames - at);
                // The reader gives an empty block at the end.
                const TSampleArray block
                    = n > 0 ? StereoArray({in.begin() + at * 2, in.begin() + (at + n) * 2})
                            : TSampleArray::Empty(2, Rate);
                t.SetBlockMode(WordTrue);
                TSampleArray l = t.GetLeftChannel(block);
                TSampleArray r = t.GetRightChannel(block);
                for (const TEffectRequest &e : c.Chain) {
                    run(t, l, e);
                    run(t, r, e);
                }
                // Halves of different signals give the same length, or the join pads one.
                ASSERT_EQ(l.Count(), r.Count()) << c.Name << ", block at " << at;
                const TSampleArray out = t.JoinChannels(l, r);
                t.SetBlockMode(WordFalse);
                joined.insert(joined.end(), out.Values().begin(), out.Values().end());
            }
            const std::vector<float> streamed = [&] {
                std::vector<float> v;
                // Picks the left samples out of the joined stereo stream to compare them with the
                // mono reference.
                for (std::size_t i = 0; i < joined.size(); i += 2) {
                    v.push_back(joined[i]);
                }
                return v;
            }();
            ASSERT_EQ(streamed.size(), whole.size()) << c.Name << ", file " << file;
            // Sample equality is required for the lone speed change only. Chains with a pitch
            // change are held to the exact length.
            if (c.Chain.size() == 1 && std::holds_alternative<TSpeedParams>(c.Chain[0])) {
                EXPECT_EQ(streamed, whole) << "file " << file;
            }
        }
    }
}

TEST(DspTransform, CallsOutsideBlockModeStandAlone)
{
    TAudioTransform t;
    const std::vector<float> in = Noise(2 * 4410, 8);
    TSampleArray a = StereoArray(in), b = StereoArray(in);
    // The 50 ms delay is 2205 frames, half of the input. If the second call continued the first,
    // its opening frames would carry the first call's echo and the arrays would differ.
    t.Echo(a, 50, 70, 40);
    t.Echo(b, 50, 70, 40);
    EXPECT_EQ(a, b);
}

TEST(DspTransform, ShelvesTakeTheGainFirst)
{
    TAudioTransform t;
    const std::vector<float> in = Noise(2 * 4410, 12);
    TSampleArray low = StereoArray(in), high = StereoArray(in), peak = StereoArray(in);
    // These calls take gain, frequency, steepness, while the shelf parameter structs start with
    // the frequency; the peak struct starts with the gain. The comparison with directly built
    // requests catches swapped arguments, which the compiler would accept because they are all
    // numbers.
    t.LowShelf(low, -10, 1000, 50);
    t.HighShelf(high, -10, 1000, 50);
    t.PeakEQ(peak, -10, 1000, 50);
    const TDspFormat format{2, Rate};
    EXPECT_EQ(low.Values(), Apply(TLowShelfParams{1000, -10, 50}, format, in));
    EXPECT_EQ(high.Values(), Apply(THighShelfParams{1000, -10, 50}, format, in));
    EXPECT_EQ(peak.Values(), Apply(TPeakEqParams{-10, 1000, 50}, format, in));
}

TEST(DspTransform, EqualizerTakesItsVectorsAsArrays)
{
    TAudioTransform t;
    const std::vector<float> in = Tone(1000, Rate, Rate / 2, 2, 0.1);
    TSampleArray a = StereoArray(in);
    std::vector<float> gains(12, 0.0f);
    // One unit of gain is 10 dB. The input amplitude of 0.1 is raised about 5.6 times to 0.56,
    // which stays below full scale, so clipping cannot spoil the measurement.
    gains[5] = 1.5f; // the 1 kHz band, +15 dB
    t.Equalizer(a, TSampleArray::FromValues(gains), TSampleArray::FromValues(EqualizerCentres()));
    EXPECT_NEAR(Db(Rms(a.Values(), 2, 0, Rate / 4) / Rms(in, 2, 0, Rate / 4)), 15.0, 0.5);
    TSampleArray b = StereoArray(in);
    t.Equalizer(b, TSampleArray(), TSampleArray()); // no vectors: nothing to change
    EXPECT_EQ(b.Values(), in);
}

TEST(DspTransform, ChannelOperationsKeepTheLayoutStraight)
{
    TAudioTransform t;
    // The unusual rate of 22050 shows that the split and the join carry the rate along instead of
    // falling back to a default.
    const TSampleArray stereo = StereoArray({1, 2, 3, 4}, 22050);
    const TSampleArray left = t.GetLeftChannel(stereo);
    EXPECT_EQ(left.Values(), (std::vector<float>{1, 3}));
    EXPECT_EQ(left.Channels(), 1);
    EXPECT_EQ(left.SampleRate(), 22050);
    EXPECT_EQ(t.GetRightChannel(stereo).Values(), (std::vector<float>{2, 4}));
    const TSampleArray joined = t.JoinChannels(left, t.GetRightChannel(stereo));
    EXPECT_EQ(joined, stereo);
    const TSampleArray widened = t.MonoToStereo(TSampleArray::FromValues({5, 6}, 1, 8000));
    EXPECT_EQ(widened.Values(), (std::vector<float>{5, 5, 6, 6}));
    EXPECT_EQ(widened.Channels(), 2);
    // Input that is already stereo passes through unchanged, and a null array stays null.
    EXPECT_EQ(t.MonoToStereo(stereo), stereo);
    EXPECT_TRUE(t.GetLeftChannel(TSampleArray()).IsNull());
}

TEST(DspTransform, EditorProcessorsGiveExactLengthsAndUseKnownPeaks)
{
    TDspEffectFactory factory;
    TEffectInput input;
    input.Channels = 2;
    input.SampleRate = Rate;
    // Three full blocks of 65536 frames and a last one of 17.
    input.TotalFrames = 3 * 65536 + 17;
    const std::vector<float> in = Tone(440, Rate, input.TotalFrames, 2, 0.25);
    // Adding 75, half the divisor, rounds to the nearest frame: 196625 * 100 / 150 is 131083.33,
    // which gives 131083.
    for (const auto &[processor, frames] :
         {std::pair{factory.Make(TSpeedParams{150}), (input.TotalFrames * 100 + 75) / 150},
          std::pair{factory.Make(TPitchParams{60}), input.TotalFrames},
          std::pair{factory.Make(TAmplifyParams{50}), input.TotalFrames}}) {
        processor->Start(input);
        std::vector<float> out;
        for (std::int64_t at = 0; at < input.TotalFrames; at += 65536) {
            const Integer n
                = static_cast<Integer>(std::min<std::int64_t>(65536, input.TotalFrames - at));
            processor->Process(in.data() + at * 2, n, out);
        }
        // The length is exact only after this call, since a processor may hold back frames until
        // it knows that the input has ended.
        processor->Finish(out);
        EXPECT_EQ(static_cast<std::int64_t>(out.size()), frames * 2);
    }
    // The peaks the document knows replace an analysis pass: the first block is already scaled
    // by the peak of the whole range.
    auto normalize = factory.Make(TNormalizeParams{100, -1});
    // The known peak of 0.5 gives a gain of 2, so 0.25 becomes 0.5. Had the processor used the
    // peak of this block, the result would be 1.0.
    input.ChannelPeaks = {0.5f, 0.5f};
    normalize->Start(input);
    std::vector<float> out;
    const std::vector<float> quiet(20, 0.25f);
    normalize->Process(quiet.data(), 10, out);
    EXPECT_EQ(out, std::vector<float>(20, 0.5f));

    TEffectInput wide = input;
    wide.Channels = 9;
    // Here the refused channel count surfaces as an exception, where the array processor turns it
    // into a null array.
    EXPECT_THROW(factory.Make(TEchoParams{200, 50, 50})->Start(wide), EAudioError);
}

TEST(DspTransform, EditorEffectsChangeTheSelectionThroughTheDocumentEngine)
{
    TAudioEditorEngine editor(std::make_shared<TDspEffectFactory>());
    TEventLog log;
    editor.SetEvents(&log);
    editor.NewDocument(Rate, 2);
    const std::vector<float> in = Noise(4 * Rate, 3, 0.4f); // two seconds
    editor.InsertSamples(StereoArray(in));
    IAudioEditor2Position &pos = editor.GetPosition();
    pos.SetSelectionMode(WordTrue);
    pos.SetSelectionStart(1000);
    pos.SetSelectionEnd(1000 + Rate / 2);
    // Clears the events that inserting the samples may have caused, so the end count covers the
    // echo alone.
    log = {};
    editor.GetTransform().Echo(100, 50, 30);
    EXPECT_EQ(log.Ends, 1);
    // The selection is moved back to the start so that the samples read include the 1000 frames
    // before the processed range.
    pos.SetSelectionStart(0);
    pos.SetSelectionEnd(Rate);
    const TSampleArray got = editor.GetSamples(Rate);
    // Frame 1000 is sample 2000, and Rate samples are the 22050 selected stereo frames.
    const std::vector<float> selection(in.begin() + 2000, in.begin() + 2000 + Rate);
    const std::vector<float> echoed
        = Apply(TEchoParams{100, 50, 30}, TDspFormat{2, Rate}, selection);
    // Everything before the selection must be untouched, and the selection must sound as if it had
    // been processed alone, without echoes of the audio in front of it.
    EXPECT_TRUE(std::equal(in.begin(), in.begin() + 2000, got.Values().begin()));
    EXPECT_TRUE(std::equal(echoed.begin(), echoed.end(), got.Values().begin() + 2000));

    // The speed change replaces the selection by a shorter one.
    pos.SetSelectionStart(0);
    pos.SetSelectionEnd(Rate);
    editor.GetTransform().SpeedChange(200);
    // The first 44100 frames shrink to 22050 and the other 44100 stay, so the document is 66150
    // frames long.
    EXPECT_EQ(pos.GetLength(), Rate / 2 + Rate);
}

} // namespace
