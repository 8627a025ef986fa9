/*
 * Builds the dialog for a timed start and a stop after a set duration. The radio buttons and the
 * check box decide which pickers are enabled, and FormShow applies the same rules to the initial
 * state. OK refuses a start that has passed and replaces an empty duration before it closes the
 * form. StartMoment joins the date and time pickers into one value.
 */
#include "audio_io/recording/recording_timer_form.h"

#include "platform/fw/application.h"
#include "platform/fw/date_formats.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/message_box.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/pickers.h"
#include "platform/win/clock.h"
#include "program/forms/dialog_controls.h"

#include <cmath>

namespace {

// A TDateTime counts days, so this factor turns it into seconds and back.
constexpr double SecondsPerDay = 86400.0;

} // namespace

TDateTime WholeSeconds(TDateTime Time)
{
    // A hair above the second, so that a value stored as 9.9999... seconds stays 10.
    return std::floor(Time * SecondsPerDay + 1e-6) / SecondsPerDay;
}

TRecordingTimerForm::TRecordingTimerForm(TComponent *AOwner)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    // Whoever opens the dialog places it.
    SetupDialogForm(*this,
                    {.Caption = QStringLiteral("Recording Timer "),
                     .ClientWidth = 312,
                     .ClientHeight = 214,
                     .Position = poDesigned});

    LabelStartRecording = build.Add<TLabel>(QStringLiteral("LabelStartRecording"));
    LabelStartRecording->SetCaption(QStringLiteral("Start Recording:"));
    LabelStartRecording->SetBounds(12, 12, 120, 13);
    RadioButtonManually = build.Add<TRadioButton>(QStringLiteral("RadioButtonManually"));
    RadioButtonManually->SetCaption(QStringLiteral("&Manually"));
    RadioButtonManually->SetBounds(24, 32, 120, 17);
    // Set before the click handlers are connected; FormShow brings the pickers in line with it.
    RadioButtonManually->SetChecked(true);
    RadioButtonAutomatically = build.Add<TRadioButton>(QStringLiteral("RadioButtonAutomatically"));
    RadioButtonAutomatically->SetCaption(QStringLiteral("&Automatically On:"));
    RadioButtonAutomatically->SetBounds(24, 56, 120, 17);
    // The start is entered in two pickers, one for the day and one for the time, which StartMoment
    // puts together.
    DateTimePickerAutomaticallyData
        = build.Add<TDateTimePicker>(QStringLiteral("DateTimePickerAutomaticallyData"));
    DateTimePickerAutomaticallyData->SetKind(dtkDate);
    DateTimePickerAutomaticallyData->SetBounds(42, 78, 126, 21);
    DateTimePickerAutomaticallyTime
        = build.Add<TDateTimePicker>(QStringLiteral("DateTimePickerAutomaticallyTime"));
    DateTimePickerAutomaticallyTime->SetKind(dtkTime);
    DateTimePickerAutomaticallyTime->SetBounds(176, 78, 120, 21);

    BevelLine = build.Add<TBevel>(QStringLiteral("BevelLine"));
    BevelLine->SetBounds(12, 110, 288, 2);
    LabelWhenRecording = build.Add<TLabel>(QStringLiteral("LabelWhenRecording"));
    LabelWhenRecording->SetCaption(QStringLiteral("When Recording:"));
    LabelWhenRecording->SetBounds(12, 120, 120, 13);
    CheckBoxStopAfter = build.Add<TCheckBox>(QStringLiteral("CheckBoxStopAfter"));
    CheckBoxStopAfter->SetCaption(QStringLiteral("&Stop After"));
    CheckBoxStopAfter->SetBounds(24, 142, 80, 17);
    DateTimePickerWhenRecordingTime
        = build.Add<TDateTimePicker>(QStringLiteral("DateTimePickerWhenRecordingTime"));
    // A time of day serves as the duration here, so it stays below 24 hours. The fixed 24-hour
    // format keeps an AM or PM mark out of it.
    DateTimePickerWhenRecordingTime->SetKind(dtkTime);
    DateTimePickerWhenRecordingTime->SetFormat(QStringLiteral("HH:mm:ss"));
    DateTimePickerWhenRecordingTime->SetBounds(108, 140, 80, 21);
    LabelHours = build.Add<TLabel>(QStringLiteral("LabelHours"));
    LabelHours->SetCaption(QStringLiteral("hours : minutes : seconds"));
    LabelHours->SetBounds(196, 143, 110, 13);

    // This button has its own handler, because the input must be checked before the dialog may
    // close. Cancel simply carries its modal result.
    ButtonOK = AddHandledButton(build,
                                QStringLiteral("ButtonOK"),
                                QStringLiteral("&Start Timer Record"),
                                dkEnter,
                                Bounds(92, 178, 122, 25),
                                TNotifyEvent(this, &TRecordingTimerForm::ButtonOKClick));
    ButtonCancel = AddDialogButton(build,
                                   QStringLiteral("ButtonCancel"),
                                   QStringLiteral("&Cancel"),
                                   mrCancel,
                                   Bounds(222, 178, 78, 25));

    RadioButtonManually->OnClick
        = TNotifyEvent(this, &TRecordingTimerForm::RadioButtonManuallyClick);
    RadioButtonAutomatically->OnClick
        = TNotifyEvent(this, &TRecordingTimerForm::RadioButtonAutomaticallyClick);
    CheckBoxStopAfter->OnClick = TNotifyEvent(this, &TRecordingTimerForm::CheckBoxStopAfterClick);
    OnShow = TNotifyEvent(this, &TRecordingTimerForm::FormShow);
    build.Finish();
}

TDateTime TRecordingTimerForm::StartMoment() const
{
    // Only the day of the first picker and the time of the second count. Fractions of a second are
    // dropped, so a picker holding 12:00:00.6 means 12:00:00.
    return DateOf(DateTimePickerAutomaticallyData->Date())
           + WholeSeconds(DateTimePickerAutomaticallyTime->Time());
}

void TRecordingTimerForm::FormShow(TObject *)
{
    // The choices may have been changed between construction and showing, so the enabled states
    // are worked out again here. The handlers ignore their sender, hence the null.
    RadioButtonAutomaticallyClick(nullptr);
    CheckBoxStopAfterClick(nullptr);
}

void TRecordingTimerForm::RadioButtonManuallyClick(TObject *)
{
    // Both radio buttons share one method, which looks at the checked state and not at which
    // button was clicked.
    RadioButtonAutomaticallyClick(nullptr);
}

void TRecordingTimerForm::RadioButtonAutomaticallyClick(TObject *)
{
    const bool automatic = RadioButtonAutomatically->Checked();
    DateTimePickerAutomaticallyData->SetEnabled(automatic);
    DateTimePickerAutomaticallyTime->SetEnabled(automatic);
}

void TRecordingTimerForm::CheckBoxStopAfterClick(TObject *)
{
    // The unit label is greyed together with its picker.
    const bool stops = CheckBoxStopAfter->Checked();
    DateTimePickerWhenRecordingTime->SetEnabled(stops);
    LabelHours->SetEnabled(stops);
}

void TRecordingTimerForm::ButtonOKClick(TObject *)
{
    // A past moment matters only for an automatic start. The moment has no fraction, so at
    // 12:00:00.4 a start set for 12:00:00 already counts as passed.
    if (RadioButtonAutomatically->Checked() && Now() > StartMoment()) {
        DateTimePickerAutomaticallyTime->SetFocus();
        MessageBox(Handle(),
                   QStringLiteral("The entered starting date and time has already passed."),
                   Application->Title(),
                   MB_OK | MB_ICONERROR);
        return;
    }
    // Anything under one second floors to exactly zero, so the comparison is reliable. Such a
    // duration becomes 10 seconds, whether or not the check box is set; with zero, the countdown
    // would end the recording at its first tick.
    if (WholeSeconds(DateTimePickerWhenRecordingTime->Time()) == 0) {
        DateTimePickerWhenRecordingTime->SetTime(10.0 / SecondsPerDay);
    }
    SetModalResult(mrOk);
}
