/*
 * Lays out the tag editor and reads its year box as a number. The constructor creates the controls
 * without any tag data, so they have to be filled before the dialog is shown and read after it
 * closes. Showing it replaces the font and limits the year box to digits.
 */
#include "audio_io/documents/edit_tags_form.h"

#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "program/forms/dialog_controls.h"

namespace {

// Six digits reach at most 999999, so a typed year stays well within the range of Integer.
constexpr Integer YearLength = 6;
constexpr Integer EditLeft = 70;
constexpr Integer EditWidth = 260;

} // namespace

TEditID3Form::TEditID3Form(TComponent *AOwner)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    SetupDialogForm(*this, QStringLiteral("Edit Audio Tags"), 342, 274, bsSingle);
    // Makes a label and its edit box as a pair: "Title" yields LabelTitle and EditTitle. The label
    // sits 4 units lower than the box, at 16 for a box at 12, to line up with its text.
    auto edit = [&](const QString &Name, const QString &Label, Integer Top) {
        AddDialogLabel(build, QStringLiteral("Label") + Name, Label, 12, Top + 4);
        auto *made = build.Add<TEdit>(QStringLiteral("Edit") + Name);
        made->SetBounds(EditLeft, Top, EditWidth, 21);
        return made;
    };
    EditTitle = edit(QStringLiteral("Title"), QStringLiteral("Title:"), 12);
    EditArtist = edit(QStringLiteral("Artist"), QStringLiteral("Artist:"), 40);
    EditAlbum = edit(QStringLiteral("Album"), QStringLiteral("Album:"), 68);
    AddDialogLabel(build, QStringLiteral("LabelGenre"), QStringLiteral("Genre:"), 12, 100);
    // The genre list starts empty; its names must be added before an item can be selected.
    ComboBoxGenre = AddDropDownList(
        build, QStringLiteral("ComboBoxGenre"), QStringList(), EditLeft, 96, EditWidth);
    EditYear = edit(QStringLiteral("Year"), QStringLiteral("Year:"), 124);
    EditYear->SetWidth(80);
    EditYear->SetMaxLength(YearLength);
    AddDialogLabel(build, QStringLiteral("LabelComment"), QStringLiteral("Comment:"), 12, 156);
    MemoComment = build.Add<TMemo>(QStringLiteral("MemoComment"));
    MemoComment->SetBounds(EditLeft, 152, EditWidth, 74);
    ButtonOK
        = AddDialogButton(build, QStringLiteral("ButtonOK"), QStringLiteral("&OK"), mrOk, 174, 240);
    ButtonCancel = AddDialogButton(
        build, QStringLiteral("ButtonCancel"), QStringLiteral("&Cancel"), mrCancel, 255, 240);
    OnShow = TNotifyEvent(this, &TEditID3Form::FormShow);
    build.Finish();
}

bool TEditID3Form::ReadYear(Integer &Year) const
{
    bool ok = false;
    // Surrounding blanks are accepted, so " 1999 " reads as 1999. For an empty box or other text
    // the conversion fails and Year keeps the value it had.
    const Integer value = EditYear->Text().trimmed().toInt(&ok);
    if (ok) {
        Year = value;
    }
    return ok;
}

void TEditID3Form::FormShow(TObject *)
{
    ReplaceDialogFont(*this);
    EditYear->SetNumbersOnly(true);
}
