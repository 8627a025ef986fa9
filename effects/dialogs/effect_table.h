#pragma once

// Every fact of an effect kind in one row: its preview code (and whether its preview may be
// computed piece by piece), the name a favourite stores for it, its batch command's name and
// settings text, and its two calls (the editor's transform on the selection, the array processor
// on an array the caller holds), each written once over the kind's values in its dialog's row
// order. The dialog's rows themselves are the dialog table's (EffectDialogSpec); the effect
// commands, the preview, the favourites and the batch converter look everything else up here.
// The effects that take no values (the instant commands, Invert and Reverse among a favourite's
// kinds) have a row of their own here too.

#include "effects/dialogs/effect_kinds.h"
#include "vendor_audio/sample_array.h"

#include <optional>
#include <vector>

class IAudioEditor2Transform;
class IAudioTransform2;

/// The codes a preview dialog stores in PreviewOperationTypes, naming the effect the next
/// preview computes.
enum TPreviewCode : Integer {
    pcNone = NoPreviewCode,
    pcCompressor = 1,
    pcAmplify,
    pcHighPass,
    pcEqualizer,
    pcEcho,
    pcReverb,
    pcCrossFade,
    pcMixStereo,
    pcNoiseReduction,
    pcSpeedChange,
    pcPitchChange,
    pcPhaser,
    pcFlanger,
    pcChorus,
    pcNotch,
    pcBandPass,
    pcLowPass,
    pcLowShelf,
    pcHighShelf,
    pcPeakEQ,
    pcVibrato,
};

/// An effect's values as whole numbers in its dialog's row order (the equalizer: its twelve
/// bands in hundredths).
using TEffectValues = std::vector<Integer>;

/// The BatchRow of an effect the batch converter does not offer.
inline constexpr Integer NoBatchRow = -1;

struct TEffectFacts
{
    TEffectKind Kind;
    TPreviewCode Preview;
    /// The name a favourite of this kind stores as its "Flag"; null for none.
    const char16_t *FavoriteFlag;
    /// The place of the effect's row in the batch converter's command list (the batch's own rows
    /// take the places no effect names), its caption and its settings text (printf-like over the
    /// values, "%%" a percent sign); NoBatchRow and null texts for an effect without a batch row.
    Integer BatchRow;
    const char16_t *BatchName;
    const char *BatchFormat;
    /// The editor's transform on its selection; null for the envelope, whose curve is no values.
    void (*Editor)(IAudioEditor2Transform &Transform, const TEffectValues &Values);
    /// The array processor on Samples; null where it has no such operation (the envelope).
    void (*Processor)(IAudioTransform2 &Transform,
                      TSampleArray &Samples,
                      const TEffectValues &Values);
    /// Whether the processor gives the same samples computing a copy piece by piece in its block
    /// mode as computing it whole: every kind but the fade, whose ramp spans the whole copy.
    bool InPieces = true;
};

const TEffectFacts &EffectFacts(TEffectKind Kind);

/// The effect whose batch row is at Row of the batch converter's command list; none for the
/// batch's own rows.
std::optional<TEffectKind> EffectOfBatchRow(Integer Row);

/// The kind whose preview code is Code; none for -1 and every code outside 1 to 21.
std::optional<TEffectKind> EffectKindOfPreview(Integer Code);

/// The kind's stored values, read through its dialog's rows.
TEffectValues StoredEffectValues(TEffectKind Kind, const TGlobalVars &Vars);

/// The effects that take no values: the instant commands, two of which a favourite may name.
enum TInstantEffect {
    ieReverse,
    ieFadeIn,
    ieFadeOut,
    ieInvert,
    ieCassetteNoise,
    ieVoiceBreathNoise
};
inline constexpr Integer InstantEffectCount = ieVoiceBreathNoise + 1;

struct TInstantEffectFacts
{
    TInstantEffect Effect;
    /// The name a favourite of this effect stores as its "Flag"; null for none.
    const char16_t *FavoriteFlag;
    /// The editor's transform on its selection.
    void (*Editor)(IAudioEditor2Transform &Transform);
};

const TInstantEffectFacts &InstantEffectFacts(TInstantEffect Effect);

/// The equalizer's two vectors: each band / 100, and the twelve band centres in Hz.
TSampleArray EqualizerGainsOf(const TEffectValues &Bands);
TSampleArray EqualizerBandCentres();
