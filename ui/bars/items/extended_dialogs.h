#pragma once

// The colour and font dialogs the colour and font-name combos open. One of each serves every
// item of the process: made on first use, freed with the combos' other shared pictures when
// the bar library ends.

class TButton;
class TColorDialog;
class TFontDialog;
class TForm;

TColorDialog *GetColorDialog();
TFontDialog *GetFontDialog();
void FreeExtendedItemResources();

/// The OK (default) and Cancel buttons of the items' small modal dialogs, on the form.
void AddDialogButtons(TForm *AForm, TButton *&AOk, TButton *&ACancel);
