#pragma once

// The dialog that lets the user choose one of a CDDB query's matches.

#include "cd/cddb/cddb_protocol.h"
#include "platform/fw/forms/forms.h"

#include <QString>

class TButton;
class TLabel;
class TListBox;

/// A match line cut into its parts: "<category> <disc id> <title>".
struct TMatchParts
{
    QString Category;
    QString DiscId;
    QString Title;
};

/// Cuts a match line at its first blank: the category before it, the eight characters after it
/// as the disc id, and the rest after one more blank as the title.
TMatchParts SplitMatchLine(const QString &Line);

/// The rows the dialog lists: "<title> - <category>" for each match up to the first empty one.
QStringList MatchRows(const TMatchArray &Matches);

class TMatchForm : public TForm
{
    FW_CLASS(TMatchForm, TForm)

public:
    explicit TMatchForm(TComponent *AOwner);

    TButton *ButtonOK = nullptr;
    TButton *ButtonCancel = nullptr;
    TLabel *LabelMultiple = nullptr;
    TListBox *LstMatches = nullptr;

    void FormShow(TObject *Sender);
    void LstMatchesDblClick(TObject *Sender);
};
