#pragma once

// The effect and filter dialogs by kind: one table serves the effect commands, the favourites
// and the batch converter. Every kind but the envelope is a frame built from its table.

#include "effects/frame/effect_rows.h"

class IEffectPreviewHost;
class TComponent;
class TEffectForm;

enum TEffectKind {
    ekAmplify,
    ekNormalize,
    ekSpeedChange,
    ekPitchChange,
    ekHighPass,
    ekCrossFade,
    ekCompressor,
    ekNoiseReduction,
    ekMixStereo,
    ekEcho,
    ekPhaser,
    ekReverb,
    ekFlanger,
    ekChorus,
    ekEqualizer,
    ekEnvelope,
    ekNotch,
    ekBandPass,
    ekLowPass,
    ekLowShelf,
    ekHighShelf,
    ekPeakEQ,
    ekVibrato
};

inline constexpr Integer EffectKindCount = ekVibrato + 1;

/// The table of a framed dialog; the envelope has none (its table is empty).
const TEffectDialogSpec &EffectDialogSpec(TEffectKind Kind);

/// A framed dialog of the kind, owned by AOwner; Host null means no Preview button. Not for
/// the envelope (TEnvelopeForm).
TEffectForm *CreateEffectForm(TEffectKind Kind, TComponent *AOwner, IEffectPreviewHost *Host);

// The tables, by family.
TEffectDialogSpec DelayDialogSpec(TEffectKind Kind);
TEffectDialogSpec LevelDialogSpec(TEffectKind Kind);
TEffectDialogSpec FilterDialogSpec(TEffectKind Kind);
TEffectDialogSpec EqualizerDialogSpec();
