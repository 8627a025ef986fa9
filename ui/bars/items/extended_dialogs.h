#pragma once

// The colour and font dialogs the colour and font-name combos open. One of each serves every
// item of the process: made on first use, freed with the combos' other shared pictures when
// the bar library ends.

class TColorDialog;
class TFontDialog;

TColorDialog *GetColorDialog();
TFontDialog *GetFontDialog();
void FreeExtendedItemResources();
