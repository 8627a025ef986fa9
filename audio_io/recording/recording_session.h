#pragma once

// The recording console's state without its window: Ready, Recording and Paused over the
// engine's recorder and file writer, the clock of the elapsed time, the stop-after countdown and
// the timed start. The window owns the timers and shows what the session says; the session tells
// it through IRecordingView when something it shows has changed.

#include "platform/win/types.h"
#include "vendor_audio/audio_devices.h"
#include "vendor_audio/audio_processing.h"

#include <QString>

struct TGlobalVars;

/// The three timers the window runs for the session.
enum class TRecordingTimer { TimeDisplay, AutoStop, AutoStart };

class IRecordingView
{
public:
    virtual ~IRecordingView() = default;
    /// A message box with the program's title: an error or, with Information, a notice.
    virtual void ShowMessage(const QString &Text, bool Information) = 0;
    /// Something the window shows (clock, labels, a timer's running state) has changed.
    virtual void SessionChanged() = 0;
};

/// The clock's colours (blue-green-red order).
constexpr TColor ClockOrange = 0x4080FF;
constexpr TColor ClockWhite = 0xFFFFFF;

class TRecordingSession : public IAudioRecord2Events
{
public:
    TRecordingSession(IAudioRecord2 &Record,
                      IAudioFile2 &File,
                      TGlobalVars &Settings,
                      IRecordingView &View);
    ~TRecordingSession() override;

    /// The recording format (Hz, at most 48000; 1 or 2 channels).
    Integer SampleRate = 44100;
    Integer Channels = 2;

    /// The recorder's and the writer's format before anything is chosen: 44100 Hz stereo.
    void ApplyDefaultFormats();
    /// Back to Ready with nothing recorded, every timer but the level decay stopped.
    void Reset();
    /// Whether the device list holds a device that records; without one the status and a failed
    /// start say that no input device was found.
    void SetInputDeviceFound(bool Found);

    // The commands.
    void Record();
    void Pause();
    /// Stops, deletes the recording's file and is empty again.
    void Delete();
    /// Stops and closes the file for the caller, who inserts it.
    void Keep();
    /// Stops and closes the file; the caller deletes it.
    void Discard();
    /// The choices of the timer dialog: a timed start at Moment, a stop after Duration.
    void ArmTimers(bool AutoStart, TDateTime Moment, bool StopAfter, TDateTime Duration);

    // The timers' ticks.
    void TimeDisplayTick();
    void AutoStopTick();
    void AutoStartTick();

    void OnEndArrayRecord(Integer Block) override;

    bool IsRecording() const { return FIsRecording; }
    bool IsPaused() const { return FIsPaused; }
    bool IsEmpty() const { return FIsEmpty; }
    bool AutoStartArmed() const { return FAutoStartArmed; }
    TDateTime AutoStartMoment() const { return FAutoStartMoment; }
    bool StopAfterArmed() const { return FStopAfterArmed; }
    TDateTime StopAfterDuration() const { return FStopAfterDuration; }
    bool TimerRunning(TRecordingTimer Timer) const;

    /// "[ Recording ]", "[ Paused ]", "[ Ready ]" or, without an input device, "[ No input device ]".
    QString StatusText() const;
    QString ClockText() const { return FClockText; }
    TColor ClockColor() const { return FClockColor; }
    /// The stop-after label's text.
    QString StopsText() const { return FStopsText; }
    /// The timed start's label text.
    QString TimerText() const { return FTimerText; }

private:
    void ApplyFormat();
    void ApplySilenceSettings();
    bool StartRecording(const QString &FileName);
    void PauseRecording();
    bool ContinueRecording();
    void StopRecording();
    /// Stops and leaves the Recording and Paused states.
    void StopToReady();
    void StartCountdown();
    void RunTimer(TRecordingTimer Timer, bool Running);
    /// Milliseconds on the monotonic clock.
    static Int64 Ticks();

    IAudioRecord2 &FRecord;
    IAudioFile2 &FFile;
    TGlobalVars &FSettings;
    IRecordingView &FView;

    bool FIsRecording = false;
    bool FIsPaused = false;
    bool FIsEmpty = true;
    bool FInputDeviceFound = true;
    Integer FBlockSize = 0;
    // Moments of the monotonic clock (ms); the pauses' sum likewise.
    Int64 FStartTime = 0;
    Int64 FPauseTime = 0;
    Int64 FResumeTime = 0;
    Int64 FPausedTotal = 0;
    Int64 FCountdownStart = 0;
    bool FAutoStartArmed = false;
    TDateTime FAutoStartMoment = 0;
    bool FStopAfterArmed = false;
    TDateTime FStopAfterDuration = 0;
    bool FTimers[3] = {false, false, false};

    QString FClockText;
    TColor FClockColor = ClockWhite;
    QString FStopsText;
    QString FTimerText;
};

/// "Recording stops after: hh:mm:ss" of a time of day.
QString RecordingStopsText(TDateTime Duration);
