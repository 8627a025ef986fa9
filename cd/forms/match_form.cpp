/*
 * Turns the match lines of a CDDB query into list rows and builds the dialog in which the user
 * picks one. MatchRows cuts each line with SplitMatchLine, while the form creates its controls in
 * code and leaves the list empty. Rows must be in the list before the form is shown, because
 * FormShow selects the first one then. Accepting by button or double click gives mrOk, and
 * declining gives mrCancel.
 */
#include "cd/forms/match_form.h"

#include "cd/forms/cd_form_services.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/string_list.h"
#include "program/forms/dialog_controls.h"
#include "program/forms/form_adapters.h"

TMatchParts SplitMatchLine(const QString &Line)
{
    const qsizetype blank = Line.indexOf(QLatin1Char(' '));
    // The 1-based position of the first blank, or the length when there is none.
    const qsizetype p = blank >= 0 ? blank + 1 : Line.size();
    TMatchParts parts;
    parts.Category = Line.left(std::max<qsizetype>(p - 1, 0));
    parts.DiscId = Line.mid(p, 8);
    // The 2 stands for the blanks on either side of the disc id: "rock 12345678 A / B" has 19
    // characters, so 19 - 4 - 8 - 2 leaves 5 for "A / B".
    const qsizetype titleLength = Line.size() - parts.Category.size() - parts.DiscId.size() - 2;
    parts.Title = titleLength > 0 ? Line.right(titleLength) : QString();
    return parts;
}

QStringList MatchRows(const TMatchArray &Matches)
{
    QStringList rows;
    for (const QByteArray &match : Matches) {
        // Stopping here instead of skipping keeps row n in step with match n.
        if (match.isEmpty()) {
            break;
        }
        const TMatchParts parts = SplitMatchLine(QString::fromLatin1(match));
        // Both values go into one arg call, so a "%2" inside a title is not taken for a
        // placeholder.
        rows << QStringLiteral("%1 - %2").arg(parts.Title, parts.Category);
    }
    return rows;
}

TMatchForm::TMatchForm(TComponent *AOwner)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    SetupDialogForm(*this, QStringLiteral("Multiple matches found"), 312, 226);

    ButtonOK = build.Add<TButton>(QStringLiteral("ButtonOK"));
    ButtonOK->SetCaption(QStringLiteral("&OK"));
    ButtonOK->SetBounds(8, 192, 75, 25);
    ButtonOK->SetDefault(true);
    ButtonOK->SetModalResult(mrOk);

    ButtonCancel = build.Add<TButton>(QStringLiteral("ButtonCancel"));
    ButtonCancel->SetCaption(QStringLiteral("&I don't like any of them"));
    ButtonCancel->SetBounds(152, 192, 152, 25);
    ButtonCancel->SetModalResult(mrCancel);

    LabelMultiple = build.Add<TLabel>(QStringLiteral("LabelMultiple"));
    LabelMultiple->SetCaption(QStringLiteral("Multiple matches found:"));
    LabelMultiple->SetAutoSize(false);
    LabelMultiple->SetBounds(8, 6, 296, 16);

    LstMatches = build.Add<TListBox>(QStringLiteral("LstMatches"));
    LstMatches->SetBounds(8, 24, 296, 160);
    LstMatches->SetStyle(lbOwnerDrawFixed);
    LstMatches->SetItemHeight(24);
    LstMatches->OnDblClick = TNotifyEvent(this, &TMatchForm::LstMatchesDblClick);

    OnShow = TNotifyEvent(this, &TMatchForm::FormShow);
    build.Finish();
}

void TMatchForm::FormShow(TObject *)
{
    ReplaceDialogFont(*this);
    if (LstMatches->Count() > 0) {
        LstMatches->SetItemIndex(0);
    }
}

void TMatchForm::LstMatchesDblClick(TObject *)
{
    SetModalResult(mrOk);
}
