/*
 * Holds the facts of the effects as rows indexed by enum value, and the lookups over them. A
 * caller fetches a row by kind, batch row or preview code, then runs its Editor or Processor
 * function on a list of whole numbers. Those numbers follow the row order of the kind's dialog,
 * which is also the order StoredEffectValues reads them in, so reordering a dialog's rows means
 * changing the calls and the settings text here as well. The two equalizer functions turn the same
 * kind of list into the vectors that operation takes.
 */
#include "effects/dialogs/effect_table.h"

#include "vendor_audio/audio_editor.h"
#include "vendor_audio/audio_processing.h"

#include <array>

namespace {

using E = IAudioEditor2Transform;
using P = IAudioTransform2;
using S = TSampleArray;
using V = TEffectValues;

// In Hz. Entry i belongs to band i of the equalizer's values, so the order must match the dialog's
// bands: the sixth value, index 5, acts at 1000 Hz.
constexpr float BandCentres[12]
    = {31.25f, 62.5f, 125, 250, 500, 1000, 2000, 4000, 6000, 9000, 12000, 16000};

/// Value Index as the 32-bit float the operations take (0 when the values run out).
Single F(const V &Values, std::size_t Index)
{
    // The bounds check lets a list shorter than the effect expects pass through the table's
    // functions: with two values, F(v, 2) gives 0 instead of reading past the end.
    return Index < Values.size() ? static_cast<Single>(Values[Index]) : 0.0f;
}

// The whole-number counterpart of F, with the same 0 for a missing value. Reverb's last argument
// and the equalizer's bands are read through it.
Integer I(const V &Values, std::size_t Index)
{
    return Index < Values.size() ? Values[Index] : 0;
}

// Shared by echo and phaser, whose dialogs hold the same three values. Each %d takes the next
// value in list order, so the count and order of the placeholders have to follow the calls in the
// rows below.
const char *const DelayMixFeedback
    = "Delay Time (ms) = %d, Mix Depth (%%) = %d, Feedback Gain (%%) = %d";
// Shared by flanger and chorus; its six placeholders stand for values 0 to 5, the same six both
// effects pass on.
const char *const SweepFormat = "Delay Rate (%%) = %d, Mix Depth (%%) = %d, Feedback Gain (%%) = "
                                "%d, Sweep Depth (%%) = %d, Sweep Rate (%%) = %d, Sweep Phase "
                                "(Deg) = %d";

// In the order of TEffectKind. The editor's shelves take the frequency first and its peak
// equalizer the gain first; the processor's three take the gain first. The filters' dialogs
// hold frequency, steepness, gain.
const std::array<TEffectFacts, EffectKindCount> Table = {{
    {ekAmplify,
     pcAmplify,
     u"Amplify",
     2,
     u"Amplify",
     "Amplify Gain (%%) = %d",
     [](E &e, const V &v) { e.Amplify(F(v, 0)); },
     [](P &p, S &s, const V &v) { p.Amplify(s, F(v, 0)); }},
    {ekNormalize,
     pcNone,
     u"Normalize",
     3,
     u"Normalize",
     "Normalize Peak Level (%%) = %d",
     [](E &e, const V &v) { e.Normalize(F(v, 0), -1); },
     [](P &p, S &s, const V &v) { p.Normalize(s, F(v, 0), -1); }},
    {ekSpeedChange,
     pcSpeedChange,
     u"Speed Change",
     9,
     u"Speed Change",
     "Speed Adjust (%%) = %d",
     [](E &e, const V &v) { e.SpeedChange(F(v, 0)); },
     [](P &p, S &s, const V &v) { p.SpeedChange(s, F(v, 0)); }},
    {ekPitchChange,
     pcPitchChange,
     u"Pitch Change",
     10,
     u"Pitch Change",
     "Pitch Adjust (%%) = %d",
     [](E &e, const V &v) { e.PitchChange(F(v, 0)); },
     [](P &p, S &s, const V &v) { p.PitchChange(s, F(v, 0)); }},
    {ekHighPass,
     pcHighPass,
     u"High Pass",
     4,
     u"High-Pass Filter",
     "Frequency (Hz) = %d",
     [](E &e, const V &v) { e.HighPass(F(v, 0), 100.0f); },
     [](P &p, S &s, const V &v) { p.HighPass(s, F(v, 0), 100.0f); }},
    {ekCrossFade,
     pcCrossFade,
     u"Fade",
     NoBatchRow,
     nullptr,
     nullptr,
     [](E &e, const V &v) { e.Fade(F(v, 0), F(v, 1)); },
     [](P &p, S &s, const V &v) { p.Fade(s, F(v, 0), F(v, 1)); },
     false},
    {ekCompressor,
     pcCompressor,
     u"Compressor",
     11,
     u"Dynamic Range Compressor",
     "Threshold (dB) = %d, Rate (%%) = %d",
     [](E &e, const V &v) { e.DynamicRangeCompressor(F(v, 0), F(v, 1), 100.0f); },
     [](P &p, S &s, const V &v) { p.DynamicRangeCompressor(s, F(v, 0), F(v, 1), 100.0f); }},
    {ekNoiseReduction,
     pcNoiseReduction,
     u"Noise Reduction",
     8,
     u"Noise Reduction",
     "Threshold (dB) = %d, Rate (%%) = %d, Root-Mean-Square Time (ms) = %d",
     [](E &e, const V &v) { e.NoiseReduction(F(v, 0), F(v, 1), F(v, 2)); },
     [](P &p, S &s, const V &v) { p.NoiseReduction(s, F(v, 0), F(v, 1), F(v, 2)); }},
    {ekMixStereo,
     pcMixStereo,
     u"Mix Stereo",
     13,
     u"Mix Stereo Channels",
     "New Left Channel, Left (%%) = %d, New Left Channel, Right (%%) = %d, New Right "
     "Channel, Left (%%) = %d, New Right Channel, Right (%%) = %d",
     [](E &e, const V &v) { e.MixStereoChannels(F(v, 0), F(v, 1), F(v, 2), F(v, 3)); },
     [](P &p, S &s, const V &v) { p.MixStereoChannels(s, F(v, 0), F(v, 1), F(v, 2), F(v, 3)); }},
    {ekEcho,
     pcEcho,
     u"Echo",
     6,
     u"Echo",
     DelayMixFeedback,
     [](E &e, const V &v) { e.Echo(F(v, 0), F(v, 1), F(v, 2)); },
     [](P &p, S &s, const V &v) { p.Echo(s, F(v, 0), F(v, 1), F(v, 2)); }},
    {ekPhaser,
     pcPhaser,
     u"Phaser",
     14,
     u"Phaser",
     DelayMixFeedback,
     [](E &e, const V &v) { e.Phaser(F(v, 0), F(v, 1), F(v, 2)); },
     [](P &p, S &s, const V &v) { p.Phaser(s, F(v, 0), F(v, 1), F(v, 2)); }},
    {ekReverb,
     pcReverb,
     u"Reverb",
     7,
     u"Reverb",
     "Delay Time (ms) = %d, Mix Depth (%%) = %d, Feedback Gain (%%) = %dReverb Gain (%%) = "
     "%d, Reverb Frequency: (Hz) = %d, Taps Before delay Feedback = %d",
     [](E &e, const V &v) { e.Reverb(F(v, 0), F(v, 1), F(v, 2), F(v, 3), F(v, 4), I(v, 5)); },
     [](P &p, S &s, const V &v) {
         // The first five values go in as floats and the sixth as an integer, since it counts
         // taps. The editor's call above splits them the same way.
         p.Reverb(s, F(v, 0), F(v, 1), F(v, 2), F(v, 3), F(v, 4), I(v, 5));
     }},
    {ekFlanger,
     pcFlanger,
     u"Flanger",
     15,
     u"Flanger",
     SweepFormat,
     [](E &e, const V &v) { e.Flanger(F(v, 0), F(v, 1), F(v, 2), F(v, 3), F(v, 4), F(v, 5)); },
     [](P &p, S &s, const V &v) {
         // The values go in list order without reshuffling, unlike the shelves and the peak
         // equalizer further down.
         p.Flanger(s, F(v, 0), F(v, 1), F(v, 2), F(v, 3), F(v, 4), F(v, 5));
     }},
    {ekChorus,
     pcChorus,
     u"Chorus",
     16,
     u"Chorus",
     SweepFormat,
     [](E &e, const V &v) { e.Chorus(F(v, 0), F(v, 1), F(v, 2), F(v, 3), F(v, 4), F(v, 5)); },
     [](P &p, S &s, const V &v) {
         p.Chorus(s, F(v, 0), F(v, 1), F(v, 2), F(v, 3), F(v, 4), F(v, 5));
     }},
    {ekEqualizer,
     pcEqualizer,
     nullptr,
     5,
     u"Equalizer",
     "Click on Settings to view or change.",
     [](E &e, const V &v) { e.Equalizer(EqualizerGainsOf(v), EqualizerBandCentres()); },
     [](P &p, S &s, const V &v) { p.Equalizer(s, EqualizerGainsOf(v), EqualizerBandCentres()); }},
    {ekEnvelope, pcNone, nullptr, NoBatchRow, nullptr, nullptr, nullptr, nullptr},
    {ekNotch,
     pcNotch,
     u"Notch Filter",
     NoBatchRow,
     nullptr,
     nullptr,
     [](E &e, const V &v) { e.Notch(F(v, 0), F(v, 1)); },
     [](P &p, S &s, const V &v) { p.Notch(s, F(v, 0), F(v, 1)); }},
    {ekBandPass,
     pcBandPass,
     u"Band Pass",
     NoBatchRow,
     nullptr,
     nullptr,
     [](E &e, const V &v) { e.BandPass(F(v, 0), F(v, 1)); },
     [](P &p, S &s, const V &v) { p.BandPass(s, F(v, 0), F(v, 1)); }},
    {ekLowPass,
     pcLowPass,
     u"Low Pass",
     NoBatchRow,
     nullptr,
     nullptr,
     [](E &e, const V &v) { e.LowPass(F(v, 0), F(v, 1)); },
     [](P &p, S &s, const V &v) { p.LowPass(s, F(v, 0), F(v, 1)); }},
    {ekLowShelf,
     pcLowShelf,
     u"Low Shelf",
     NoBatchRow,
     nullptr,
     nullptr,
     [](E &e, const V &v) { e.LowShelf(F(v, 0), F(v, 2), F(v, 1)); },
     [](P &p, S &s, const V &v) { p.LowShelf(s, F(v, 2), F(v, 0), F(v, 1)); }},
    {ekHighShelf,
     pcHighShelf,
     u"High Shelf",
     NoBatchRow,
     nullptr,
     nullptr,
     [](E &e, const V &v) { e.HighShelf(F(v, 0), F(v, 2), F(v, 1)); },
     [](P &p, S &s, const V &v) { p.HighShelf(s, F(v, 2), F(v, 0), F(v, 1)); }},
    {ekPeakEQ,
     pcPeakEQ,
     u"PeakEQ",
     NoBatchRow,
     nullptr,
     nullptr,
     [](E &e, const V &v) { e.PeakEQ(F(v, 2), F(v, 0), F(v, 1)); },
     [](P &p, S &s, const V &v) { p.PeakEQ(s, F(v, 2), F(v, 0), F(v, 1)); }},
    {ekVibrato,
     pcVibrato,
     u"Vibrato",
     NoBatchRow,
     nullptr,
     nullptr,
     [](E &e, const V &v) { e.Vibrato(F(v, 0), F(v, 1), F(v, 2)); },
     [](P &p, S &s, const V &v) { p.Vibrato(s, F(v, 0), F(v, 1), F(v, 2)); }},
}};

// In the order of TInstantEffect.
const std::array<TInstantEffectFacts, InstantEffectCount> InstantTable = {{
    {ieReverse, u"Reverse", [](E &e) { e.Reverse(); }},
    {ieFadeIn, nullptr, [](E &e) { e.Fade(0.0f, 100.0f); }},
    {ieFadeOut, nullptr, [](E &e) { e.Fade(100.0f, 0.0f); }},
    {ieInvert, u"Invert", [](E &e) { e.Invert(); }},
    {ieCassetteNoise, nullptr, [](E &e) { e.NoiseReduction(-13.0f, 99.0f, 55.0f); }},
    {ieVoiceBreathNoise, nullptr, [](E &e) { e.NoiseReduction(-30.0f, 25.0f, 30.0f); }},
}};

} // namespace

// The enum value is the index, with no check that the row found names the same kind. A kind
// inserted in the enum therefore needs its row at the same place in Table, or later kinds get
// their neighbour's facts. A value outside the table makes at() throw std::out_of_range.
const TEffectFacts &EffectFacts(TEffectKind Kind)
{
    return Table.at(static_cast<std::size_t>(Kind));
}

// Indexed like EffectFacts: InstantTable must keep the order of TInstantEffect, and a value beyond
// its end throws std::out_of_range.
const TInstantEffectFacts &InstantEffectFacts(TInstantEffect Effect)
{
    return InstantTable.at(static_cast<std::size_t>(Effect));
}

std::optional<TEffectKind> EffectOfBatchRow(Integer Row)
{
    for (const TEffectFacts &facts : Table) {
        // The first test matters when Row itself is NoBatchRow: without it, -1 would match the
        // fade, the first row that carries that marker. Row 5 gives the equalizer, while 12, which
        // no effect uses, falls through to nullopt. Two effects sharing a number would leave the
        // later one unreachable.
        if (facts.BatchRow != NoBatchRow && facts.BatchRow == Row) {
            return facts.Kind;
        }
    }
    return std::nullopt;
}

std::optional<TEffectKind> EffectKindOfPreview(Integer Code)
{
    for (const TEffectFacts &facts : Table) {
        // Normalize and the envelope both carry pcNone, so without the first test the "no preview"
        // code would come back as normalize. Code 4 is pcEqualizer, counting up from pcCompressor
        // at 1, and gives ekEqualizer.
        if (facts.Preview != pcNone && facts.Preview == Code) {
            return facts.Kind;
        }
    }
    return std::nullopt;
}

TEffectValues StoredEffectValues(TEffectKind Kind, const TGlobalVars &Vars)
{
    TEffectValues values;
    // Each dialog row points at the member of Vars that stores its value, so the result has one
    // number per row in the order Editor and Processor expect. Every row therefore needs a valid
    // Stored pointer. The envelope's table has no rows and yields an empty list.
    for (const TEffectParam &row : EffectDialogSpec(Kind).Params) {
        values.push_back(Vars.*row.Stored);
    }
    return values;
}

TSampleArray EqualizerGainsOf(const TEffectValues &Bands)
{
    // The result has twelve entries whatever the length of Bands, matching the twelve centres it
    // is passed with; values past the twelfth are ignored.
    TSampleArray gains = TSampleArray::Zeros(12);
    for (std::size_t i = 0; i < 12; ++i) {
        // The cast comes before the division to keep the fraction: 55 becomes 0.55 and -180
        // becomes -1.8, where integer division would give 0 and -1. A missing band reads as 0.
        gains[i] = static_cast<float>(I(Bands, i)) / 100.0f;
    }
    return gains;
}

TSampleArray EqualizerBandCentres()
{
    // The length is passed separately and has to equal the size of BandCentres and of the gains
    // vector.
    return TSampleArray::FromValues(BandCentres, 12);
}
