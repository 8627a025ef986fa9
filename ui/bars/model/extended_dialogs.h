#pragma once

// What the items' dialogs share: the colour and font dialogs the colour and font-name combos
// open (one of each serves every item of the process: made on first use, freed with the
// combos' other shared pictures when the bar library ends), and the set-up of the small modal
// dialogs the combos' clicks open.

#include <QString>

class TButton;
class TColorDialog;
class TFontDialog;
class TForm;
class TqxBarManager;

TColorDialog *GetColorDialog();
TFontDialog *GetFontDialog();
void FreeExtendedItemResources();

/// The caption, the manager's font (when there is a manager) and a place in the screen's
/// middle for one of the items' small modal dialogs.
void PrepareItemDialog(TForm *AForm, const QString &ACaption, TqxBarManager *AManager);
/// The OK (default) and Cancel buttons of the items' small modal dialogs, on the form.
void AddDialogButtons(TForm *AForm, TButton *&AOk, TButton *&ACancel);
