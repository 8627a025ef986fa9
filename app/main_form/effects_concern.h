#pragma once

// The main window's state for its effect commands (commands_effects.cpp): the one effect preview,
// with the array processor and player it owns, shared by the effect commands' dialogs and the
// dialogs a favourite shows.

#include "app/effects/effect_preview.h"

class TMainForm;

TEffectPreview &EffectPreviewOf(TMainForm &Form);
