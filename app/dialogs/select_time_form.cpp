/*
 * Edits a time range through three linked boxes. StartMs and EndMs hold the range and the boxes
 * display it; the length is derived from the two and not stored. Entering a box saves its text,
 * and leaving it parses the text, adjusts the range and rewrites the boxes affected. The opener
 * must set the initial times and DocumentLengthMs before showing, because FormShow copies the
 * former and the exit handlers clamp to the latter.
 */
#include "app/dialogs/select_time_form.h"

#include "app/dialogs/time_text.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "program/forms/dialog_controls.h"
#include "program/shared/time_format.h"

#include <algorithm>

TSelectSpecifiedTimeForm::TSelectSpecifiedTimeForm(TComponent *AOwner)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    SetupDialogForm(*this, QStringLiteral("Set Selection"), 270, 134, bsSingle);
    const auto edit = [&](const QString &Name, const QString &Label, Integer Top) {
        AddDialogLabel(build, QStringLiteral("Label") + Name, Label, 12, Top + 4);
        auto *made = build.Add<TEdit>(QStringLiteral("Edit") + Name);
        made->SetBounds(150, Top, 108, 21);
        return made;
    };
    EditStart = edit(QStringLiteral("Start"), QStringLiteral("Specified &Time Start:"), 12);
    EditEnd = edit(QStringLiteral("End"), QStringLiteral("&Specified Time End:"), 40);
    EditLength = edit(QStringLiteral("Length"), QStringLiteral("Specified Time &Length:"), 68);
    EditStart->OnEnter = TNotifyEvent(this, &TSelectSpecifiedTimeForm::EditStartEnter);
    EditEnd->OnEnter = TNotifyEvent(this, &TSelectSpecifiedTimeForm::EditEndEnter);
    EditLength->OnEnter = TNotifyEvent(this, &TSelectSpecifiedTimeForm::EditLengthEnter);
    EditStart->OnExit = TNotifyEvent(this, &TSelectSpecifiedTimeForm::EditStartExit);
    EditEnd->OnExit = TNotifyEvent(this, &TSelectSpecifiedTimeForm::EditEndExit);
    EditLength->OnExit = TNotifyEvent(this, &TSelectSpecifiedTimeForm::EditLengthExit);
    // The button carries mrOk itself: the exit handlers correct or restore a bad text, so there is
    // nothing for OK to refuse.
    ButtonOK
        = AddDialogButton(build, QStringLiteral("ButtonOK"), QStringLiteral("&OK"), mrOk, 102, 100);
    ButtonOK->OnClick = TNotifyEvent(this, &TSelectSpecifiedTimeForm::ButtonOKClick);
    ButtonCancel = AddDialogButton(
        build, QStringLiteral("ButtonCancel"), QStringLiteral("&Cancel"), mrCancel, 183, 100);
    OnShow = TNotifyEvent(this, &TSelectSpecifiedTimeForm::FormShow);
    build.Finish();
}

void TSelectSpecifiedTimeForm::FormShow(TObject *)
{
    ReplaceDialogFont(*this);
    // The working range is reloaded on each show, so edits from an earlier showing do not carry
    // over.
    StartMs = InitialStartMs;
    EndMs = InitialEndMs;
    EditStart->SetText(FormatMs(StartMs));
    EditEnd->SetText(FormatMs(EndMs));
    ShowLengthText();
}

void TSelectSpecifiedTimeForm::EditStartEnter(TObject *)
{
    SavedStartText = EditStart->Text();
}

void TSelectSpecifiedTimeForm::EditEndEnter(TObject *)
{
    SavedEndText = EditEnd->Text();
}

void TSelectSpecifiedTimeForm::EditLengthEnter(TObject *)
{
    SavedLengthText = EditLength->Text();
}

// A start equal to the end is accepted and gives a length of 0. With a document of 10000 ms and an
// end at 4000, typing 12 seconds sets both start and end to 10000.
void TSelectSpecifiedTimeForm::EditStartExit(TObject *)
{
    const Integer typed = ParseTimeText(EditStart->Text());
    if (typed < 0) {
        EditStart->SetText(SavedStartText);
    } else if (typed > EndMs) {
        // A start behind the end takes the end along, both kept inside the document.
        StartMs = std::min(typed, DocumentLengthMs);
        EndMs = StartMs;
        EditStart->SetText(FormatMs(StartMs));
        EditEnd->SetText(FormatMs(EndMs));
    } else {
        StartMs = typed;
        EditStart->SetText(FormatMs(StartMs));
    }
    ShowLengthText();
}

void TSelectSpecifiedTimeForm::EditEndExit(TObject *)
{
    const Integer typed = ParseTimeText(EditEnd->Text());
    if (typed < 0) {
        EditEnd->SetText(SavedEndText);
    } else {
        // An end before the start is pulled up to the start. With a start of 2000 in a document of
        // 10000 ms, 1500 becomes 2000 and 12000 becomes 10000.
        EndMs = typed > StartMs ? std::min(typed, DocumentLengthMs) : StartMs;
        EditEnd->SetText(FormatMs(EndMs));
    }
    ShowLengthText();
}

// A new length moves the end and leaves the start alone. With a start of 8000 in a document of
// 10000 ms, a length of 5000 is cut to an end of 10000, and the box is rewritten to show 2000.
void TSelectSpecifiedTimeForm::EditLengthExit(TObject *)
{
    const Integer typed = ParseTimeText(EditLength->Text());
    if (typed < 0) {
        EditLength->SetText(SavedLengthText);
        return;
    }
    // Summed in 64 bits: a start and a length near the top of the range must not wrap.
    EndMs = static_cast<Integer>(
        std::min<Int64>(static_cast<Int64>(StartMs) + typed, DocumentLengthMs));
    EditEnd->SetText(FormatMs(EndMs));
    ShowLengthText();
}

void TSelectSpecifiedTimeForm::ButtonOKClick(TObject *)
{
    // The box that has the focus commits first.
    if (ButtonOK->CanFocus()) {
        // Taking the focus makes the box being left run its OnExit handler, so StartMs and EndMs
        // include the last typed text when the opener reads them.
        ButtonOK->SetFocus();
    }
}

void TSelectSpecifiedTimeForm::ShowLengthText()
{
    EditLength->SetText(FormatMs(EndMs - StartMs));
}
