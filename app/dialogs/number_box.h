#pragma once

// Digits-only edit boxes of the edit dialogs, and reading them with the framework's conversion
// message when they hold no number.

#include "platform/win/types.h"

#include <QString>

class TCustomForm;
class TCustomEdit;

/// Gives the box the digits-only window style (read, or in ES_NUMBER, write back).
void MakeDigitsOnly(TCustomEdit *Edit);

/// The box as a whole number; false when it holds none.
bool ReadNumberBox(const TCustomEdit *Edit, Integer &Value);

/// ReadNumberBox; when the box holds no number, the framework's conversion message (error icon,
/// the application's title) and the focus back in the box.
bool RequireNumberBox(TCustomForm &Form, TCustomEdit *Edit, Integer &Value);

/// The framework's message for a text that is no whole number.
QString InvalidIntegerText(const QString &Text);

/// An error box with the application's title as caption.
void ShowErrorBox(TCustomForm &Form, const QString &Text);
