#pragma once

// The one way a dialog is placed over the window that opens it: the framework's owner-centred
// placement (CentreFormIn), for forms that place themselves before they show.

class TCustomForm;

/// Places Form, keeping its size, centred over Owner (the halves truncated toward zero), its left
/// and top edges kept on the desktop; leaves it where it is when Owner is null.
void CentreOn(TCustomForm &Form, const TCustomForm *Owner);
