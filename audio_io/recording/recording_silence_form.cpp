/*
 * Builds the dialog for the silence levels and times and checks its input. The caller fills the
 * edits with LoadParams before showing the form and takes them back with StoreParams after OK. The
 * key filters only restrain typing; ButtonOKClick is the real check, converting all four texts so
 * that StoreParams can convert them again without an error.
 */
#include "audio_io/recording/recording_silence_form.h"

#include "platform/fw/application.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/message_box.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/sys_utils.h"
#include "platform/win/gdi/stand_ins.h"
#include "program/forms/dialog_controls.h"
#include "program/settings/global_vars.h"
#include "program/shared/html_help.h"

namespace {

// Control keys reach the key handlers as characters too, so the filter has to let these two
// through by value.
constexpr QChar KeyBackspace = QChar(8);
constexpr QChar KeyEnter = QChar(13);

// The two captions of one row, Latin-1 literals, bundled so that a call can pass them as one
// braced argument.
struct TRow
{
    const char *Label;
    const char *Unit;
};

} // namespace

TRecordingWithoutSilenceForm::TRecordingWithoutSilenceForm(TComponent *AOwner)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    // Whoever opens the dialog places it.
    SetupDialogForm(*this,
                    {.Caption = QStringLiteral("Recording without silence"),
                     .ClientWidth = 282,
                     .ClientHeight = 196,
                     .Position = poDesigned});

    // One row of a group: its label, a three-character edit and the unit.
    const auto row = [&](TGroupBox *Group,
                         Integer Top,
                         const QString &Name,
                         const TRow &Texts,
                         TLabel *&Label,
                         TEdit *&Edit,
                         TLabel *&Unit,
                         const QString &UnitName) {
        // The names come from one stem: "AttackTime" gives lblAttackTime and EditAttackTime. The
        // unit labels do not follow that pattern, so their names are passed whole. The new
        // controls go back through the pointer references, and each call thus fills three of the
        // form's fields.
        Label = build.Add<TLabel>(QStringLiteral("lbl") + Name, Group);
        Label->SetCaption(QString::fromLatin1(Texts.Label));
        // Labels sit 3 pixels below the edit's top to line up with its text: a row at 22 has its
        // labels at 25.
        Label->SetBounds(14, Top + 3, 40, 13);
        Edit = build.Add<TEdit>(QStringLiteral("Edit") + Name, Group);
        Edit->SetBounds(60, Top, 48, 21);
        // Three characters are enough for "-90", the lowest level, and for times up to 999.
        Edit->SetMaxLength(3);
        Unit = build.Add<TLabel>(UnitName, Group);
        Unit->SetCaption(QString::fromLatin1(Texts.Unit));
        Unit->SetBounds(114, Top + 3, 20, 13);
    };

    gbAttack = build.Add<TGroupBox>(QStringLiteral("gbAttack"));
    gbAttack->SetCaption(QStringLiteral("Attack"));
    gbAttack->SetBounds(8, 8, 130, 84);
    row(gbAttack,
        22,
        QStringLiteral("AttackTime"),
        {"Time:", "ms"},
        lblAttackTime,
        EditAttackTime,
        labms4,
        QStringLiteral("labms4"));
    row(gbAttack,
        50,
        QStringLiteral("AttackLevel"),
        {"Level:", "db"},
        lblAttackLevel,
        EditAttackLevel,
        labdb4,
        QStringLiteral("labdb4"));
    // Here the level stands above the time, the reverse of the attack group.
    gbRelease = build.Add<TGroupBox>(QStringLiteral("gbRelease"));
    gbRelease->SetCaption(QStringLiteral("Release"));
    gbRelease->SetBounds(144, 8, 130, 84);
    row(gbRelease,
        22,
        QStringLiteral("ReleaseLevel"),
        {"Level:", "db"},
        lblReleaseLevel,
        EditReleaseLevel,
        labdb3,
        QStringLiteral("labdb3"));
    row(gbRelease,
        50,
        QStringLiteral("ReleaseTime"),
        {"Time:", "ms"},
        lblReleaseTime,
        EditReleaseTime,
        labms3,
        QStringLiteral("labms3"));

    const TOkCancelButtons buttons = AddOkCancelButtons(
        build, {38, 160}, TNotifyEvent(this, &TRecordingWithoutSilenceForm::ButtonOKClick));
    ButtonOK = buttons.ButtonOK;
    ButtonCancel = buttons.ButtonCancel;
    // With mrNone as its result the help button leaves the dialog open.
    ButtonHelp = AddDialogButton(
        build, QStringLiteral("ButtonHelp"), QStringLiteral("&Help"), mrNone, 200, 160);

    // Only the level edits need a key filter, since they must accept a minus sign. The time edits
    // are limited to digits in FormShow.
    EditAttackLevel->OnKeyPress
        = TKeyPressEvent(this, &TRecordingWithoutSilenceForm::EditAttackLevelKeyPress);
    EditReleaseLevel->OnKeyPress
        = TKeyPressEvent(this, &TRecordingWithoutSilenceForm::EditReleaseLevelKeyPress);
    ButtonHelp->OnClick = TNotifyEvent(this, &TRecordingWithoutSilenceForm::ButtonHelpClick);
    OnShow = TNotifyEvent(this, &TRecordingWithoutSilenceForm::FormShow);
    build.Finish();
}

void TRecordingWithoutSilenceForm::LoadParams(const TGlobalVars &Settings)
{
    // The stored values are shown without a range check; a level out of range is refused only when
    // OK is pressed.
    EditAttackLevel->SetText(IntToStr(Settings.AccuAttackLevel));
    EditAttackTime->SetText(IntToStr(Settings.AccuAttackTime));
    EditReleaseLevel->SetText(IntToStr(Settings.AccuReleaseLevel));
    EditReleaseTime->SetText(IntToStr(Settings.AccuReleaseTime));
}

void TRecordingWithoutSilenceForm::StoreParams(TGlobalVars &Settings)
{
    // The fields are assigned one after the other, so a text that fails to convert would leave the
    // earlier ones already changed. Call this only after the dialog has closed with mrOk.
    Settings.AccuAttackLevel = StrToInt(EditAttackLevel->Text());
    Settings.AccuAttackTime = StrToInt(EditAttackTime->Text());
    Settings.AccuReleaseLevel = StrToInt(EditReleaseLevel->Text());
    Settings.AccuReleaseTime = StrToInt(EditReleaseTime->Text());
}

void TRecordingWithoutSilenceForm::FormShow(TObject *)
{
    // Digits only, so no negative time can be typed.
    EditAttackTime->SetNumbersOnly(true);
    EditReleaseTime->SetNumbersOnly(true);
}

void TRecordingWithoutSilenceForm::FilterLevelKey(TEdit *Edit, QChar &Key)
{
    // Passing the filter does not make the text a valid number; the conversion on OK decides that.
    if (Key.isDigit() || Key == KeyBackspace || Key == KeyEnter || Key == u'.') {
        return;
    }
    if (Key == u'-') {
        const QString text = Edit->Text();
        // A full selection is replaced by the typed key, so an old minus sign disappears with it.
        // Typing "-" over a fully selected "-40" is therefore allowed, as it is in front of "40".
        // In front of an unselected "-40" it is refused, because a second sign would result.
        const bool wholeSelected = text.isEmpty() || Edit->SelLength() == text.length();
        if (wholeSelected || (!text.contains(u'-') && Edit->SelStart() == 0)) {
            return;
        }
    }
    // The key is passed by reference, and setting it to zero drops the character.
    Key = QChar(0);
    MessageBeep(0);
}

void TRecordingWithoutSilenceForm::EditAttackLevelKeyPress(TObject *, QChar &Key)
{
    FilterLevelKey(EditAttackLevel, Key);
}

void TRecordingWithoutSilenceForm::EditReleaseLevelKeyPress(TObject *, QChar &Key)
{
    FilterLevelKey(EditReleaseLevel, Key);
}

bool TRecordingWithoutSilenceForm::CheckRange(TEdit *Edit,
                                              Integer Min,
                                              Integer Max,
                                              const QString &Message)
{
    // Text that is no integer raises the conversion error, and the dialog stays open.
    const Integer value = StrToInt(Edit->Text());
    // Both ends belong to the range: for -90 to 0, the values -90 and 0 pass while -91 and 1 fail.
    if (value >= Min && value <= Max) {
        return true;
    }
    // The focus moves first, so that the user is back in the rejected edit when the message
    // closes.
    Edit->SetFocus();
    MessageBox(Handle(), Message, Application->Title(), MB_OK | MB_ICONERROR);
    return false;
}

void TRecordingWithoutSilenceForm::ButtonOKClick(TObject *)
{
    // The checks stop at the first failure, so no more than one range message appears per click.
    if (!CheckRange(EditAttackLevel,
                    -90,
                    0,
                    QStringLiteral("Attack Level must be less than 0 and more than -90. Please "
                                   "try again."))
        || !CheckRange(EditReleaseLevel,
                       -90,
                       0,
                       QStringLiteral("Release Level must be less than 0 and more than -90. "
                                      "Please try again."))) {
        return;
    }
    // The times are read here too: an empty time box then fails while the dialog is open,
    // instead of after it closed with the values half stored.
    for (TEdit *edit : {EditAttackTime, EditReleaseTime}) {
        (void)StrToInt(edit->Text());
    }
    // Reached only when both levels are in range and both times have converted, which is what
    // StoreParams relies on.
    SetModalResult(mrOk);
}

void TRecordingWithoutSilenceForm::ButtonHelpClick(TObject *)
{
    ShowHelpPage(Handle(), QStringLiteral("AdvancedRecordingOptions"));
}
