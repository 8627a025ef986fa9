#pragma once

// Error message boxes of the CD code (the drive errors and the log writer). Until the
// framework's message boxes exist they go to the program's warning log; tests install a
// recorder.

#include <QString>

class ICdMessageBox
{
public:
    virtual ~ICdMessageBox() = default;
    /// An error box with an OK button.
    virtual void ShowError(const QString &text, const QString &caption) = 0;
};

/// The service in use (never null).
ICdMessageBox &CdMessageBox();

/// Installs a service (null restores the default) and returns the previous one.
ICdMessageBox *SetCdMessageBox(ICdMessageBox *messageBox);
