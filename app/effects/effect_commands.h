#pragma once

// The main window's effect commands: a dialog command stops the transport, selects the whole
// document when nothing is selected, opens the effect's dialog centred on the main window with
// the stored values, and on OK stores them and applies the effect to the selection; a preview
// still playing is stopped when the dialog closes; after the edit the document is marked
// modified and, with "play after edit" set, played. Instant commands apply a fixed effect.
//
// The commands reach the window through IEffectHost, so they run the same on the main window and
// in a test.

#include "app/effects/effect_apply.h"
#include "app/effects/effect_host.h"

/// The command of a dialog (every kind, the envelope included).
void RunEffectDialogCommand(IEffectHost &Host, TEffectKind Kind);
/// Reverse, fades, invert and the two fixed noise reductions.
void RunInstantEffectCommand(IEffectHost &Host, TInstantEffect Effect);
/// Fade Out, then Trim End.
void RunFadeOutAndTrim(IEffectHost &Host);
