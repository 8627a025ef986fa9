#pragma once

// The recording timer dialog: a timed start (manually or at a date and time) and a stop after a
// duration. The recording window fills it, shows it and reads it after OK.

#include "platform/fw/forms/forms.h"

class TBevel;
class TButton;
class TCheckBox;
class TDateTimePicker;
class TLabel;
class TRadioButton;

class TRecordingTimerForm : public TForm
{
    FW_CLASS(TRecordingTimerForm, TForm)

public:
    explicit TRecordingTimerForm(TComponent *AOwner);

    TLabel *LabelStartRecording = nullptr;
    TRadioButton *RadioButtonManually = nullptr;
    TRadioButton *RadioButtonAutomatically = nullptr;
    TDateTimePicker *DateTimePickerAutomaticallyData = nullptr;
    TDateTimePicker *DateTimePickerAutomaticallyTime = nullptr;
    TBevel *BevelLine = nullptr;
    TLabel *LabelWhenRecording = nullptr;
    TCheckBox *CheckBoxStopAfter = nullptr;
    TDateTimePicker *DateTimePickerWhenRecordingTime = nullptr;
    TLabel *LabelHours = nullptr;
    TButton *ButtonOK = nullptr;
    TButton *ButtonCancel = nullptr;

    /// The picked date joined with the picked time, to the second.
    TDateTime StartMoment() const;

    void FormShow(TObject *Sender);
    void RadioButtonManuallyClick(TObject *Sender);
    void RadioButtonAutomaticallyClick(TObject *Sender);
    void CheckBoxStopAfterClick(TObject *Sender);
    void ButtonOKClick(TObject *Sender);
};

/// A time of day to the whole second (rounded down).
TDateTime WholeSeconds(TDateTime Time);
