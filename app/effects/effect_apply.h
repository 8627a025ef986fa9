#pragma once

// The effect road's calls into the audio components with the stored values: the editor's
// transform for an applied effect, the array processor for a preview, both looked up in the
// effect table (effects/dialogs/effect_table.h).

#include "effects/dialogs/effect_table.h"
#include "vendor_audio/sample_array.h"

#include <functional>

class IAudioEditor2Position;
class IMainWindowHost;
class IAudioEditor2Transform;
class IAudioTransform2;

/// Selects the whole document when the selection is empty.
void SelectAllIfEmpty(IAudioEditor2Position &Position);

/// The end of every command that changed the document: the modified mark, then Play when the
/// options ask for it.
void AfterEdit(IMainWindowHost &Host);

/// The one road's last step for every effect, whichever command or favourite started it: Apply
/// on the editor's transform, then AfterEdit.
void ApplyEdit(IMainWindowHost &Host, const std::function<void(IAudioEditor2Transform &)> &Apply);

/// ApplyEdit with the stored values of the kind's dialog (every kind but the envelope).
void ApplyStoredEdit(IMainWindowHost &Host, TEffectKind Kind);

/// Applies the effect of a dialog to the editor's selection with the stored values (every kind
/// but the envelope, which ApplyEnvelope applies).
void ApplyStoredEffect(IAudioEditor2Transform &Transform, TEffectKind Kind);

/// Turns a curve in dB into linear gains (10 to the power v / 20) and applies it.
void ApplyEnvelope(IAudioEditor2Transform &Transform, TSampleArray Curve);

/// The equalizer's vectors: the stored band values / 100, and the band centres in Hz.
TSampleArray EqualizerGains();
TSampleArray EqualizerCentres();

/// Applies a fixed effect (an instant command's) to the editor's selection.
void ApplyInstantEffect(IAudioEditor2Transform &Transform, TInstantEffect Effect);

/// The preview's computation: the operation PreviewOperationTypes names (1 to 21) with the stored
/// values on Samples; any other code leaves the samples as they are. False when the processor
/// left no array (the computation failed).
bool TransformPreviewSamples(IAudioTransform2 &Transform, Integer Code, TSampleArray &Samples);

/// Whether the preview's operation `Code` gives the same samples when the processor computes the
/// copy piece by piece in block mode as when it computes it whole (the effect table's InPieces;
/// true for a code that names no operation).
bool PreviewComputesInPieces(Integer Code);
