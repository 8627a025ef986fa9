#pragma once

// What the CD dialogs take from the program around them: the track-row data the main window
// reads after the load dialog closed, the hint-font substitution the dialogs run when they are
// shown (the program installs the shell's routine at start; until then nothing is substituted),
// and the error boxes they show.

#include "platform/fw/object.h"

#include <QString>

class TControl;
class TCustomForm;

/// One row of the track list: the track's file name ("D:/Track01.cda") and its title.
class TCDItem : public TObject
{
    FW_CLASS(TCDItem, TObject)

public:
    TCDItem() = default;
    TCDItem(QString AFileName, QString ATitle)
        : FileName(std::move(AFileName))
        , Title(std::move(ATitle))
    {}

    QString FileName;
    QString Title;
};

/// Replaces the font name OldName by NewName over a control and its children.
using TFormFontRoutine
    = void (*)(TControl *Control, const QString &OldName, const QString &NewName);

/// Installs the routine (null: none) and returns the previous one.
TFormFontRoutine SetCdFormFontRoutine(TFormFontRoutine Routine);

/// The installed routine on a dialog, from "Tahoma" to the screen's hint font.
void ReplaceCdFormFont(TCustomForm *Form);

/// An error box with the application's title over the dialog.
void ShowCdError(TCustomForm *Form, const QString &Text, bool ErrorIcon = true);
