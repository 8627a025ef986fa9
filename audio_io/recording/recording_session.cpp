/*
 * Turns the commands and timer ticks into recorder and file calls. Record starts or continues the
 * recorder, whose end-of-array events write blocks to the open file until a pause or a stop.
 * FIsRecording and FIsPaused are never both true; both false means Ready. The timer flags only
 * note which timers should run, and the view learns of a change through SessionChanged. Elapsed
 * time and countdown are differences of tick counts, so late ticks add no drift.
 */
#include "audio_io/recording/recording_session.h"

#include "platform/fw/date_formats.h"
#include "platform/win/clock.h"
#include "program/settings/global_vars.h"

#include <QFile>

#include <cmath>

namespace {

const QString SReadyClock = QStringLiteral("00:00:00:000");
const QString STimerIdle = QStringLiteral("Recording Timer...");
const QString SNoInputDevice = QStringLiteral("No input device was found.");
constexpr Int64 MsPerDay = 86400000;

/// Whole milliseconds of a time of day.
Int64 MsOf(TDateTime Time)
{
    // A TDateTime counts days, so 0.5 gives 43200000. Rounding matters: ten seconds may come out
    // as 9999.9999 and must still give 10000.
    return std::llround(Time * double(MsPerDay));
}

QString ClockOf(Int64 Ms)
{
    // A negative time shows as zero. 3661005 gives 01:01:01:005; the hours do not wrap at 24.
    Ms = std::max<Int64>(Ms, 0);
    return QString::asprintf("%.2d:%.2d:%.2d:%.3d",
                             int(Ms / 3600000),
                             int(Ms / 60000 % 60),
                             int(Ms / 1000 % 60),
                             int(Ms % 1000));
}

QString StopsTextOfMs(Int64 Ms)
{
    // The milliseconds are cut off, not rounded, so 9999 shows as 00:00:09.
    Ms = std::max<Int64>(Ms, 0);
    return QString::asprintf("Recording stops after: %.2d:%.2d:%.2d",
                             int(Ms / 3600000),
                             int(Ms / 60000 % 60),
                             int(Ms / 1000 % 60));
}

} // namespace

QString RecordingStopsText(TDateTime Duration)
{
    return StopsTextOfMs(MsOf(Duration));
}

TRecordingSession::TRecordingSession(IAudioRecord2 &Record,
                                     IAudioFile2 &File,
                                     TGlobalVars &Settings,
                                     IRecordingView &View)
    : FRecord(Record)
    , FFile(File)
    , FSettings(Settings)
    , FView(View)
    , FClockText(SReadyClock)
    , FStopsText(StopsTextOfMs(0))
    , FTimerText(STimerIdle)
{
    // The recorder reports finished arrays to this session from here on. The destructor takes the
    // registration back through the same reference, so the recorder must outlive the session.
    FRecord.SetEvents(this);
}

TRecordingSession::~TRecordingSession()
{
    FRecord.SetEvents(nullptr);
}

Int64 TRecordingSession::Ticks()
{
    return Clock().TickCount64();
}

void TRecordingSession::ApplyDefaultFormats()
{
    FRecord.SetFormat(44100, 2);
    FFile.SetWaveFormat(44100, 2, 16);
}

void TRecordingSession::Reset()
{
    FIsRecording = false;
    FIsPaused = false;
    FAutoStartArmed = false;
    FStopAfterArmed = false;
    FStartTime = 0;
    FPauseTime = 0;
    FResumeTime = 0;
    FPausedTotal = 0;
    RunTimer(TRecordingTimer::AutoStart, false);
    RunTimer(TRecordingTimer::AutoStop, false);
    FIsEmpty = true;
    FView.SessionChanged();
}

void TRecordingSession::SetInputDeviceFound(bool Found)
{
    FInputDeviceFound = Found;
    FView.SessionChanged();
}

bool TRecordingSession::TimerRunning(TRecordingTimer Timer) const
{
    // The enum's value is the index, so a new timer also needs a larger FTimers.
    return FTimers[static_cast<int>(Timer)];
}

void TRecordingSession::RunTimer(TRecordingTimer Timer, bool Running)
{
    FTimers[static_cast<int>(Timer)] = Running;
}

QString TRecordingSession::StatusText() const
{
    if (FIsRecording) {
        return QStringLiteral("[ Recording ]");
    }
    if (FIsPaused) {
        return QStringLiteral("[ Paused ]");
    }
    return FInputDeviceFound ? QStringLiteral("[ Ready ]") : QStringLiteral("[ No input device ]");
}

void TRecordingSession::ApplyFormat()
{
    FRecord.SetFormat(SampleRate, Channels);
    FFile.SetWaveFormat(SampleRate, Channels, 16);
}

void TRecordingSession::ApplySilenceSettings()
{
    // These are read at a fresh start only. Settings changed during a pause do not reach the
    // recorder when it continues.
    FRecord.SetSkipSilence(FSettings.AccuEnabled ? WordTrue : WordFalse);
    FRecord.SetSilenceAttackLevel(FSettings.AccuAttackLevel);
    FRecord.SetSilenceAttackTime(FSettings.AccuAttackTime);
    FRecord.SetSilenceReleaseLevel(FSettings.AccuReleaseLevel);
    FRecord.SetSilenceReleaseTime(FSettings.AccuReleaseTime);
}

void TRecordingSession::StartCountdown()
{
    // Does nothing unless a stop is armed. Each call counts the full duration again from the
    // present moment.
    if (FStopAfterArmed) {
        FCountdownStart = Ticks();
        RunTimer(TRecordingTimer::AutoStop, true);
    }
}

bool TRecordingSession::StartRecording(const QString &FileName)
{
    // The writer gets its format before the file is opened, because the recorder's format is read
    // back from it afterwards.
    ApplyFormat();
    FFile.OpenWrite(FileName, 1);
    // The recorder takes the format of the writer's PCM stream.
    const Integer rate = FFile.GetSampleRate();
    const Integer channels = FFile.GetChannels();
    FRecord.SetFormat(rate, channels);
    ApplySilenceSettings();
    FBlockSize = FRecord.CalcArraySize(200);
    FRecord.SetArraySize(FBlockSize);
    FRecord.Start();
    // A failed start is known only from the recorder's error code. StopRecording then closes the
    // file opened above, and FIsEmpty keeps its former value.
    if (FRecord.GetLastError() != 0) {
        QString text = QStringLiteral("Error when start recording.");
        if (!FInputDeviceFound) {
            text += QStringLiteral("\n\n") + SNoInputDevice;
        }
        FView.ShowMessage(text, false);
        StopRecording();
        return false;
    }
    FIsEmpty = false;
    FStartTime = Ticks();
    RunTimer(TRecordingTimer::TimeDisplay, true);
    FClockColor = ClockOrange;
    StartCountdown();
    return true;
}

void TRecordingSession::PauseRecording()
{
    // The file stays open, so that continuing appends to the same recording. Pausing also disarms
    // the stop; a countdown runs after the pause only if ArmTimers has armed it again.
    FRecord.Stop();
    FPauseTime = Ticks();
    RunTimer(TRecordingTimer::TimeDisplay, false);
    FClockColor = ClockOrange;
    FStopAfterArmed = false;
    RunTimer(TRecordingTimer::AutoStop, false);
}

bool TRecordingSession::ContinueRecording()
{
    FRecord.Start();
    // A failed continue ends the recording: the file is closed and Record falls back to Ready.
    if (FRecord.GetLastError() != 0) {
        FView.ShowMessage(QStringLiteral("Error when continue recording."), false);
        StopRecording();
        return false;
    }
    FResumeTime = Ticks();
    // The pauses are summed up to be taken off the clock. Started at 1000, paused at 6000 and
    // resumed at 16000, the sum is 10000, and a tick at 18000 shows 7 seconds.
    FPausedTotal += FResumeTime - FPauseTime;
    RunTimer(TRecordingTimer::TimeDisplay, true);
    FClockColor = ClockWhite;
    StartCountdown();
    return true;
}

void TRecordingSession::StopRecording()
{
    // The recorder stops before the file closes, because its events write to that file.
    FRecord.Stop();
    FFile.Close();
    FStartTime = 0;
    FPauseTime = 0;
    FResumeTime = 0;
    FPausedTotal = 0;
    RunTimer(TRecordingTimer::TimeDisplay, false);
    FClockText = SReadyClock;
    FClockColor = ClockWhite;
    FStopAfterArmed = false;
    RunTimer(TRecordingTimer::AutoStop, false);
}

void TRecordingSession::Record()
{
    if (FIsRecording) {
        return;
    }
    // A paused session continues its open file; otherwise the file is opened anew. Either way the
    // paused state ends, even on failure.
    const bool started
        = FIsPaused ? ContinueRecording() : StartRecording(FSettings.RecordingFileName);
    FIsRecording = started;
    FIsPaused = false;
    FView.SessionChanged();
}

void TRecordingSession::Pause()
{
    if (!FIsRecording) {
        return;
    }
    PauseRecording();
    FIsRecording = false;
    FIsPaused = true;
    FView.SessionChanged();
}

void TRecordingSession::StopToReady()
{
    StopRecording();
    FIsRecording = false;
    FIsPaused = false;
}

void TRecordingSession::Delete()
{
    // The file has to be closed before it is removed, as some platforms refuse to delete an open
    // file. The name is read from the settings again, so it must not change during a recording.
    StopToReady();
    QFile::remove(FSettings.RecordingFileName);
    FIsEmpty = true;
    FView.SessionChanged();
}

void TRecordingSession::Keep()
{
    StopToReady();
    // The session counts as empty although the file still exists, since the recording now belongs
    // to the caller.
    FIsEmpty = true;
    FView.SessionChanged();
}

void TRecordingSession::Discard()
{
    StopToReady();
    FView.SessionChanged();
}

void TRecordingSession::ArmTimers(bool AutoStart,
                                  TDateTime Moment,
                                  bool StopAfter,
                                  TDateTime Duration)
{
    FAutoStartArmed = AutoStart;
    FAutoStartMoment = Moment;
    FStopAfterArmed = StopAfter;
    FStopAfterDuration = Duration;
    if (FStopAfterArmed) {
        // During a recording the new duration counts from now. Otherwise only the label changes,
        // and the countdown waits for the next start or continue.
        if (FIsRecording) {
            StartCountdown();
        } else {
            FStopsText = RecordingStopsText(Duration);
        }
    } else {
        RunTimer(TRecordingTimer::AutoStop, false);
    }
    if (FAutoStartArmed && !FIsRecording) {
        // The two-argument arg fills both places in one pass, so a percent sign in the date text
        // cannot be taken for a place marker.
        FTimerText = QStringLiteral("Recording Timer...  [ %1 %2 ]")
                         .arg(FormatDateTime(FormatSettings().ShortDateFormat, Moment),
                              FormatDateTime(FormatSettings().LongTimeFormat, Moment));
        RunTimer(TRecordingTimer::AutoStart, true);
    } else if (!FAutoStartArmed) {
        RunTimer(TRecordingTimer::AutoStart, false);
    }
    FView.SessionChanged();
}

void TRecordingSession::TimeDisplayTick()
{
    FClockText = ClockOf(Ticks() - FStartTime - FPausedTotal);
    FView.SessionChanged();
}

void TRecordingSession::AutoStopTick()
{
    // With 10 seconds armed at tick 5000, a tick at 12000 leaves 3000.
    const Int64 remaining = MsOf(FStopAfterDuration) - (Ticks() - FCountdownStart);
    FStopsText = StopsTextOfMs(remaining);
    // Below 1000 the label would already read 00:00:00, so the recording stops there and not at
    // the exact end.
    if (remaining < 1000) {
        PauseRecording();
        FIsRecording = false;
        FIsPaused = true;
        RunTimer(TRecordingTimer::AutoStop, false);
        FStopAfterArmed = false;
        FStopsText = StopsTextOfMs(0);
        // State and label are settled and shown before the message, which may hold this method up
        // until it is answered.
        FView.SessionChanged();
        FView.ShowMessage(QStringLiteral("The timed recording is completed.\n\rClick on the Keep "
                                         "button to open the recording in the sound editor."),
                          true);
        return;
    }
    FView.SessionChanged();
}

void TRecordingSession::AutoStartTick()
{
    // Starts at the first tick less than one second before the moment; a moment already past
    // starts at once.
    if (MsOf(FAutoStartMoment - Now()) >= 1000) {
        return;
    }
    Record();
    // The timer is disarmed whether or not the start succeeded, so a failed start is not tried
    // again.
    RunTimer(TRecordingTimer::AutoStart, false);
    FAutoStartArmed = false;
    FTimerText = STimerIdle;
    FView.SessionChanged();
}

void TRecordingSession::OnEndArrayRecord(Integer)
{
    // The array is ours and goes at the end of this event whatever happens.
    const TSampleArray block = FRecord.GetArray();
    // A block whose highest index is below 1 is not written.
    if (block.HighBound() >= 1) {
        FFile.Write(block);
    }
}
