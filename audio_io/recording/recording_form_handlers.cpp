// The recording console's handlers: devices and lines, the commands, the dialogs, the timers and
// the level meter.

#include "audio_io/capture/audio_in.h"
#include "audio_io/levels/audio_control_source.h"
#include "audio_io/recording/recording_form.h"
#include "audio_io/recording/recording_silence_form.h"
#include "audio_io/recording/recording_timer_form.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/application.h"
#include "platform/fw/message_box.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/pickers.h"
#include "platform/fw/stdctrls/timer.h"
#include "platform/fw/string_list.h"
#include "platform/win/clock.h"
#include "program/forms/form_centring.h"
#include "program/forms/modal_dialogs.h"
#include "program/settings/global_vars.h"
#include "program/shared/file_names.h"
#include "program/shared/html_help.h"
#include "program/shared/shell_folders.h"
#include "program/shared/shell_routines.h"
#include "program/shared/sound_mixer.h"
#include "ui/skin/controls/skin_check_radio_box.h"
#include "ui/skin/controls/skin_gauge.h"
#include "ui/skin/controls/skin_track_bar.h"

namespace {

/// How much the gauges fall at each tick of the decay timer.
constexpr Integer GaugeDecay = 500;

// Carries a device number in the list's object slot. The result is not a real object and must
// never be dereferenced or freed; ComboBoxDeviceChange casts it back to the number.
TObject *RowObject(Integer Device)
{
    return reinterpret_cast<TObject *>(static_cast<std::intptr_t>(Device));
}

} // namespace

void TRecordControlForm::ShowMessage(const QString &Text, bool Information)
{
    MessageBox(Handle(),
               Text,
               Application->Title(),
               MB_OK | (Information ? MB_ICONINFORMATION : MB_ICONERROR));
}

// Prepares the console anew at each showing: it lists the devices that can record, picks one,
// loads its lines and volume, and resets the session.
void TRecordControlForm::FormShow(TObject *)
{
    LabelAdjustInVista->SetVisible(IsVistaOrLater());
    FSession->ApplyDefaultFormats();

    ComboBoxDevice->Items()->Clear();
    // The current device is read before the loop, because asking about a device means selecting it
    // in the recorder.
    Integer current = FRecord.GetDevice();
    const Integer count = FRecord.GetDeviceCount();
    for (Integer i = 1; i <= count; ++i) {
        FRecord.SetDevice(i);
        if (FRecord.GetDeviceCanRecord() != 0) {
            ComboBoxDevice->Items()->AddObject(FRecord.GetDeviceName(), RowObject(i));
        } else if (i == current) {
            // A current device that cannot record hands the choice to the next number. With 3
            // devices and 2 current, a 2 that cannot record makes it 3; if 3 cannot either, it
            // becomes 4, which is past the count and turns into 0 below.
            current = current + 1;
        }
    }
    if (current > count) {
        current = 0;
    }
    // The loop left the recorder on the last device, so the chosen one is set again. This must
    // come before FillLines, which asks the recorder for the lines of its current device.
    FRecord.SetDevice(current);
    ComboBoxDevice->SetItemIndex(ComboBoxDevice->Items()->IndexOfObject(RowObject(current)));
    FillLines();
    SelectLine();

    // Cleared here so that the close box works again when the same form is shown a second time.
    FEnded = false;
    FSession->SetInputDeviceFound(ComboBoxDevice->Items()->Count() > 0);
    FSession->Reset();
    CheckRecordingWithoutSilence->SetChecked(FSettings.AccuEnabled);
}

void TRecordControlForm::FillLines()
{
    ComboBoxMixer->Items()->Clear();
    const Integer count = FRecord.GetLineCount();
    if (count <= 0) {
        ShowMessage(QStringLiteral("No Line In detected. Please check the audio device."), false);
        return;
    }
    // Lines count from 1 and rows from 0, hence i - 1. If no line reports itself selected, the
    // first row is taken; if several do, the last one wins.
    Integer selected = 0;
    for (Integer i = 1; i <= count; ++i) {
        // Reading a line's name makes it the recorder's current line, so the loop ends on the last
        // one. Callers follow with SelectLine, which sets the line that matches the chosen row.
        FRecord.SetLine(i);
        ComboBoxMixer->Items()->Add(FRecord.GetLineName());
        if (FRecord.GetLineSelected() != 0) {
            selected = i - 1;
        }
    }
    ComboBoxMixer->SetItemIndex(selected);
}

// Makes the chosen row the recorder's input and brings the slider in step with it. The slider is
// disabled for a line without a volume of its own.
void TRecordControlForm::SelectLine()
{
    FRecord.SetLine(ComboBoxMixer->ItemIndex() + 1);
    FRecord.SetLineSelected(WordTrue);
    ImageSliderVolume->SetEnabled(FRecord.GetLineHasVolume() != 0);
    ImageSliderVolume->SetValue(FRecord.GetLineVolume());
}

void TRecordControlForm::ComboBoxDeviceChange(TObject *)
{
    const Integer row = ComboBoxDevice->ItemIndex();
    // No chosen row gives device 0; otherwise the number stored by RowObject is read back. The row
    // index itself would not do, as devices that cannot record are left out of the list.
    const auto device = row < 0 ? 0
                                : static_cast<Integer>(reinterpret_cast<std::intptr_t>(
                                    ComboBoxDevice->Items()->Objects(row)));
    FRecord.SetDevice(device);
    FillLines();
    SelectLine();
}

void TRecordControlForm::ComboBoxMixerChange(TObject *)
{
    SelectLine();
}

void TRecordControlForm::ImageSliderVolumeChange(TObject *)
{
    // The line is set again before its volume, so the change goes to the line shown in the list.
    FRecord.SetLine(ComboBoxMixer->ItemIndex() + 1);
    FRecord.SetLineVolume(ImageSliderVolume->Value());
    // Integer division rounds down: 32768 shows as 50 %, 65534 as 99 %, and 100 % needs the full
    // 65535.
    LabelCurrent->SetCaption(IntToStr(Int64(ImageSliderVolume->Value()) * 100 / 65535)
                             + QStringLiteral(" %"));
}

void TRecordControlForm::ActionRecordExecute(TObject *)
{
    FSession->Record();
}

void TRecordControlForm::ActionPauseExecute(TObject *)
{
    FSession->Pause();
}

void TRecordControlForm::ActionDeleteExecute(TObject *)
{
    FSession->Delete();
}

void TRecordControlForm::ActionKeepExecute(TObject *)
{
    FSession->Keep();
    // Set before the dialog closes, so that FormClose does not discard the recording just kept.
    FEnded = true;
    SetModalResult(mrOk);
}

void TRecordControlForm::ActionDiscardExecute(TObject *)
{
    FSession->Discard();
    FEnded = true;
    SetModalResult(mrCancel);
}

void TRecordControlForm::FormClose(TObject *, TCloseAction &)
{
    // The close box stops and closes the file like Discard.
    if (!FEnded) {
        FSession->Discard();
        FEnded = true;
    }
}

void TRecordControlForm::ActionMixerExecute(TObject *)
{
    StartSoundMixer(Handle());
}

void TRecordControlForm::LabelAdjustInVistaClick(TObject *)
{
    const QString &home = FSettings.HomePageAddress;
    // Without a home page an empty address is passed on, rather than the bare page name.
    OpenProgramPage(Handle(), home.isEmpty() ? QString() : home + QStringLiteral("vistaproblem/"));
}

void TRecordControlForm::ActionHelpExecute(TObject *)
{
    ShowHelpPage(Handle(), QStringLiteral("RecordControl"));
}

void TRecordControlForm::CheckRecordingWithoutSilenceClick(TObject *)
{
    // Written to the settings at the click, so it stays changed even if the recording is
    // discarded.
    FSettings.AccuEnabled = CheckRecordingWithoutSilence->Checked();
}

void TRecordControlForm::ActionRWSSettingsExecute(TObject *)
{
    TOwnedPtr<TRecordingWithoutSilenceForm> dialog(new TRecordingWithoutSilenceForm(this));
    CentreOn(*dialog, this);
    dialog->LoadParams(FSettings);
    // The dialog works on its own copy of the values, and anything but OK leaves the settings as
    // they were.
    if (RunModalDialog(*dialog) == mrOk) {
        dialog->StoreParams(FSettings);
    }
}

// Shows the timed start and stop-after choices as they stand now, then arms the session with the
// outcome.
void TRecordControlForm::ActionTimerRecordExecute(TObject *)
{
    TOwnedPtr<TRecordingTimerForm> dialog(new TRecordingTimerForm(this));
    CentreOn(*dialog, this);
    const TDateTime now = Now();
    bool automatic = false;
    TDateTime moment = now;
    // During a recording a start time has no use, so those four controls are disabled and the
    // manual choice is shown; the stop-after part stays available.
    if (FSession->IsRecording()) {
        for (TWinControl *control :
             std::initializer_list<TWinControl *>{dialog->RadioButtonManually,
                                                  dialog->RadioButtonAutomatically,
                                                  dialog->DateTimePickerAutomaticallyData,
                                                  dialog->DateTimePickerAutomaticallyTime}) {
            control->SetEnabled(false);
        }
    } else if (FSession->AutoStartArmed()) {
        automatic = true;
        moment = FSession->AutoStartMoment();
    }
    dialog->RadioButtonManually->SetChecked(!automatic);
    dialog->RadioButtonAutomatically->SetChecked(automatic);
    dialog->DateTimePickerAutomaticallyData->SetDateTime(moment);
    dialog->DateTimePickerAutomaticallyTime->SetDateTime(moment);
    dialog->CheckBoxStopAfter->SetChecked(FSession->StopAfterArmed());
    dialog->DateTimePickerWhenRecordingTime->SetTime(FSettings.TimerRecordDuration);

    // These begin with the session's present values, so cancelling arms the timers again just as
    // they were.
    bool autoStart = FSession->AutoStartArmed();
    TDateTime start = FSession->AutoStartMoment();
    bool stopAfter = FSession->StopAfterArmed();
    TDateTime duration = FSession->StopAfterDuration();
    if (RunModalDialog(*dialog) == mrOk) {
        autoStart = dialog->RadioButtonAutomatically->Checked();
        start = dialog->StartMoment();
        stopAfter = dialog->CheckBoxStopAfter->Checked();
        duration = WholeSeconds(dialog->DateTimePickerWhenRecordingTime->Time());
        // The duration is remembered on OK even if stop-after is unchecked, and is offered the
        // next time the dialog opens.
        FSettings.TimerRecordDuration = duration;
    }
    dialog.reset();
    FSession->ArmTimers(autoStart, start, stopAfter, duration);
}

void TRecordControlForm::TimerTimeDisplayTimer(TObject *)
{
    FSession->TimeDisplayTick();
}

void TRecordControlForm::TimerAutoStopTimer(TObject *)
{
    FSession->AutoStopTick();
}

void TRecordControlForm::TimerAutoStartTimer(TObject *)
{
    FSession->AutoStartTick();
}

// A new block sets the gauges straight to its peaks, whether higher or lower; between blocks the
// decay timer lets them fall.
void TRecordControlForm::deAudioControlSourceDataChanged(TObject *)
{
    qsSkinGaugeLeft->SetValue(deAudioControlSource->LeftPeak());
    qsSkinGaugeRight->SetValue(deAudioControlSource->RightPeak());
}

void TRecordControlForm::TimerDeLevelTimer(TObject *)
{
    // The warning looks at the peaks of the last block and not at the falling gauges, so it stays
    // until a quieter block arrives.
    LabelHigh->SetVisible(deAudioControlSource->LeftPeak() > GaugeMaximum
                          || deAudioControlSource->RightPeak() > GaugeMaximum);
    // Falls by a fixed step and stops at 0: 800 goes to 300 and then to 0.
    qsSkinGaugeLeft->SetValue(std::max(qsSkinGaugeLeft->Value() - GaugeDecay, 0));
    qsSkinGaugeRight->SetValue(std::max(qsSkinGaugeRight->Value() - GaugeDecay, 0));
}

// Called by the session through IRecordingView whenever its state changes; copies the texts, the
// clock colour and the timer states from it.
void TRecordControlForm::SessionChanged()
{
    LabelTime->SetCaption(FSession->ClockText());
    LabelTime->Font()->SetColor(FSession->ClockColor());
    LabelRecordingStops->SetCaption(FSession->StopsText());
    LabelRecordingTimer->SetCaption(FSession->TimerText());
    const auto follow = [this](TTimer *Timer, TRecordingTimer Which) {
        const bool running = FSession->TimerRunning(Which);
        // A timer is touched only when its state really differs, since this method may run often
        // while the clock is ticking.
        if (Timer->Enabled() != running) {
            Timer->SetEnabled(running);
        }
    };
    follow(TimerTimeDisplay, TRecordingTimer::TimeDisplay);
    follow(TimerAutoStop, TRecordingTimer::AutoStop);
    follow(TimerAutoStart, TRecordingTimer::AutoStart);
    bool handled = false;
    // Refreshes the actions now instead of waiting for the action list's next update. The handler
    // ignores both arguments, so any action and a dummy flag will do.
    ActionListUpdate(ActionRecord, handled);
}

void TRecordControlForm::ActionListUpdate(TBasicAction *, bool &)
{
    ActionRecord->SetEnabled(!FSession->IsRecording());
    ActionPause->SetEnabled(FSession->IsRecording());
    LabelLabelStatus->SetCaption(FSession->StatusText());
    LabelRecordingStops->SetVisible(FSession->StopAfterArmed());
    LabelRecordingTimer->SetVisible(FSession->AutoStartArmed());
    // An armed start hides Record, Pause and Delete until the timer fires or is disarmed; Keep
    // stays visible and depends only on whether something has been recorded.
    const bool armed = FSession->AutoStartArmed();
    ActionRecord->SetVisible(!armed);
    ActionPause->SetVisible(!armed);
    ActionDelete->SetVisible(!armed);
    ActionKeep->SetEnabled(!FSession->IsEmpty());
}
