#pragma once

// What the CD dialogs share: the track-row data the main window reads after the load dialog
// closed, the hint-font substitution the dialogs run when they are shown, and the error boxes
// they show.

#include "platform/fw/object.h"

#include <QString>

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

/// An error box with the application's title over the dialog.
void ShowCdError(TCustomForm *Form, const QString &Text, bool ErrorIcon = true);
