#pragma once

// The components around devices and displays: the array player `TAudioPlayer2`, the recorder
// `TAudioRecord2`, the speech synthesizer `TTextToAudio2`, the level bar `TAudioAmpBar2`, the
// spectrum display `TAudioVisualization2` and the curve display `TAudioTransformDisplay2`.
// Events of these components arrive on the UI thread.

#include "vendor_audio/audio_types.h"
#include "vendor_audio/sample_array.h"

class IAudioPlayer2Events
{
public:
    virtual ~IAudioPlayer2Events() = default;
    /// The played array has ended (not raised after Stop).
    virtual void OnEndPlay() {}
};

/// Plays arrays on the output device. Open and PlayArray report a device failure through
/// GetLastError (0 = fine) instead of throwing.
class IAudioPlayer2
{
public:
    virtual ~IAudioPlayer2() = default;
    virtual void SetEvents(IAudioPlayer2Events *sink) = 0;
    virtual void SetFormat(Integer sampleRate, Integer channels) = 0;
    virtual void Open() = 0;
    virtual Integer GetLastError() = 0;
    /// Copies the array and plays it asynchronously.
    virtual void PlayArray(const TSampleArray &samples) = 0;
    /// Harmless when idle.
    virtual void Stop() = 0;
};

/// Plays an array while it is still being computed: BeginStream starts the device on it (silence
/// until frames come), AppendStream adds the next frames, CloseStream says the array is
/// complete. The end of playback is raised as for an array played whole. Stop ends it at once.
class IStreamingPlayer
{
public:
    virtual ~IStreamingPlayer() = default;
    /// Whether the device started shows in the player's GetLastError.
    virtual void BeginStream(Integer sampleRate, Integer channels) = 0;
    virtual void AppendStream(std::vector<float> samples) = 0;
    virtual void CloseStream() = 0;
};

class IAudioRecord2Events
{
public:
    virtual ~IAudioRecord2Events() = default;
    /// Block number `block` (from 1) is ready for GetArray.
    virtual void OnEndArrayRecord(Integer block) { (void)block; }
};

/// Records 16-bit PCM from an input device in blocks. Devices and lines are numbered from 1;
/// SetDevice(0) or an index out of range selects the default device, which GetDevice answers by
/// its number in the list. Start reports a failure
/// through GetLastError (0 = recording). Stop then Start continues the same stream.
class IAudioRecord2
{
public:
    virtual ~IAudioRecord2() = default;
    virtual void SetEvents(IAudioRecord2Events *sink) = 0;
    virtual Integer GetDeviceCount() = 0;
    virtual Integer GetDevice() = 0;
    virtual void SetDevice(Integer index) = 0;
    virtual QString GetDeviceName() = 0;
    virtual WordBool GetDeviceCanRecord() = 0;
    virtual Integer GetLineCount() = 0;
    virtual void SetLine(Integer index) = 0;
    virtual QString GetLineName() = 0;
    virtual WordBool GetLineSelected() = 0;
    virtual void SetLineSelected(WordBool selected) = 0;
    /// Non-zero when the line has a volume control.
    virtual Integer GetLineHasVolume() = 0;
    /// 0..65535.
    virtual Integer GetLineVolume() = 0;
    virtual void SetLineVolume(Integer volume) = 0;
    virtual void SetFormat(Integer sampleRate, Integer channels) = 0;
    /// Values (rate x channels x ms / 1000) that `ms` milliseconds of audio hold.
    virtual Integer CalcArraySize(Integer ms) = 0;
    virtual void SetArraySize(Integer values) = 0;
    /// While skipping, blocks are dropped once the level has stayed below the release level for
    /// the release time, and delivered again once it has been above the attack level for the
    /// attack time (levels in dB, times in ms).
    virtual void SetSkipSilence(WordBool skip) = 0;
    virtual void SetSilenceAttackLevel(Integer db) = 0;
    virtual void SetSilenceAttackTime(Integer ms) = 0;
    virtual void SetSilenceReleaseLevel(Integer db) = 0;
    virtual void SetSilenceReleaseTime(Integer ms) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual Integer GetLastError() = 0;
    /// The last recorded block as a new array.
    virtual TSampleArray GetArray() = 0;
};

class ITextToAudio2Events
{
public:
    virtual ~ITextToAudio2Events() = default;
    virtual void OnConvertBlock(Integer percent) { (void)percent; }
    /// The output file is complete and closed.
    virtual void OnEndConvert() {}
};

/// Speech synthesis into a WAV file. ConvertToFile returns at once; progress and the end arrive
/// as events. Blank text gives a valid WAV file without samples.
class ITextToAudio2
{
public:
    virtual ~ITextToAudio2() = default;
    virtual void SetEvents(ITextToAudio2Events *sink) = 0;
    /// 0 or less: no speech engine.
    virtual Integer GetVoiceCount() = 0;
    /// 0-based.
    virtual void SetVoiceIndex(Integer index) = 0;
    virtual QString GetVoiceName() = 0;
    virtual void SetVoiceName(const QString &name) = 0;
    virtual void SetFormat(Integer sampleRate, Integer channels) = 0;
    /// Speaking rate -10..10 around the voice's normal rate (0).
    virtual void SetRate(Integer rate) = 0;
    /// 0..100.
    virtual void SetVolume(Integer volume) = 0;
    virtual void SetOptionFlag(WordBool flag) = 0;
    virtual void ConvertToFile(const QString &text, const QString &fileName, Integer bits) = 0;
    /// Stops; the partial file stays for the caller to delete.
    virtual void Cancel() = 0;
};

/// The level bar: Value 0..100; Orientation 1 fills from the bottom; Style 1 draws segments.
class IAudioAmpBar2
{
public:
    virtual ~IAudioAmpBar2() = default;
    virtual Integer GetValue() = 0;
    virtual void SetValue(Integer value) = 0;
    virtual void SetBorderStyle(Integer style) = 0;
    virtual void SetStyle(Integer style) = 0;
    virtual void SetOrientation(Integer orientation) = 0;
    virtual void SetBackColor(TColor color) = 0;
    virtual void SetTickBackColor(TColor color) = 0;
};

class IAudioVisualization2Events
{
public:
    virtual ~IAudioVisualization2Events() = default;
    /// XValue: sample offset in view 0, Hz in the spectrum views; YValue in dB.
    virtual void OnMouseMove(Integer x, Integer y, Integer xValue, Integer yValue)
    {
        (void)x;
        (void)y;
        (void)xValue;
        (void)yValue;
    }
};

/// The spectrum display: VisType 0 oscilloscope, 1..5 spectrum styles; WindowFFTType 0 Hann;
/// SetArray takes 2 x WindowArraySize frames (mixed to mono for the analysis).
class IAudioVisualization2
{
public:
    virtual ~IAudioVisualization2() = default;
    virtual void SetEvents(IAudioVisualization2Events *sink) = 0;
    virtual Integer GetVisType() = 0;
    virtual void SetVisType(Integer type) = 0;
    virtual Integer GetWindowArraySize() = 0;
    /// 256, 1024 or 4096 (other values are rounded to the nearest of these).
    virtual void SetWindowArraySize(Integer size) = 0;
    virtual void SetWindowFFTType(Integer type) = 0;
    virtual void SetFont(const TAudioFont &font) = 0;
    virtual void SetArray(const TSampleArray &samples) = 0;
};

/// The curve display of the envelope dialog. GetLineArray samples the drawn curve evenly from
/// ScaleXMin to ScaleXMax into LineArraySize values in dB (a new array).
class IAudioTransformDisplay2
{
public:
    virtual ~IAudioTransformDisplay2() = default;
    virtual void SetBorderColor(TColor color) = 0;
    virtual void SetBackColor(TColor color) = 0;
    virtual void SetGridColor(TColor color) = 0;
    virtual void SetScaleColor(TColor color) = 0;
    virtual void SetTextColor(TColor color) = 0;
    virtual void SetColor(TColor color) = 0;
    virtual void SetPointColor(TColor color) = 0;
    virtual WordBool GetGridVisible() = 0;
    virtual void SetGridVisible(WordBool visible) = 0;
    virtual void SetScaleXVisible(WordBool visible) = 0;
    virtual void SetScaleYVisible(WordBool visible) = 0;
    virtual void SetBorderStyle(Integer style) = 0;
    virtual void SetSplineType(Integer type) = 0;
    virtual void SetSplineSteepnes(Integer steepness) = 0;
    virtual void SetLogScale(WordBool logScale) = 0;
    virtual Single GetScaleXMin() = 0;
    virtual void SetScaleXMin(Single value) = 0;
    virtual Single GetScaleXMax() = 0;
    virtual void SetScaleXMax(Single value) = 0;
    virtual void SetScaleYMin(Single value) = 0;
    virtual void SetScaleYMax(Single value) = 0;
    virtual void SetScaleXCaption(const QString &caption) = 0;
    virtual void SetScaleYCaption(const QString &caption) = 0;
    /// 2..100000.
    virtual Integer GetLineArraySize() = 0;
    virtual void SetLineArraySize(Integer size) = 0;
    virtual void SetFont(const TAudioFont &font) = 0;
    virtual TSampleArray GetLineArray() = 0;
};
