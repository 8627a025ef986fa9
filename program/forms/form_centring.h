#pragma once

// The one way a dialog is placed over the window that opens it.

class TCustomForm;

/// Places Form, keeping its size, centred over Owner (the halves truncated toward zero); leaves
/// it where it is when Owner is null.
void CentreOn(TCustomForm &Form, const TCustomForm *Owner);
