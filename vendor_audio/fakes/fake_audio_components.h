#pragma once

// Recording fakes of the array processor ("Transform2."), file reader/writer (the prefix given,
// e.g. "FileR." and "FileW."), information ("Info."), player ("Player."), recorder ("Record."),
// speech ("Speech."), level bar ("AmpBar."), spectrum ("Vis.") and curve display ("Display.").
// A scripted failure of an effect nulls the array instead of throwing, as the real processor
// does; player and recorder answer GetLastError from the script (0 until set).

#include "vendor_audio/audio_devices.h"
#include "vendor_audio/audio_processing.h"
#include "vendor_audio/fakes/fake_call_log.h"

class TFakeAudioTransform : public IAudioTransform2
{
public:
    explicit TFakeAudioTransform(TFakeCallLog &log)
        : FLog(log)
    {}
    /// Percentages raised by each effect before its end event (none until set).
    void SetProgressSteps(QList<Integer> steps) { FSteps = std::move(steps); }

    void SetEvents(IAudioTransform2Events *sink) override { FEvents = sink; }
    void SetSampleRate(Integer sampleRate) override
    {
        FLog.Record(QStringLiteral("Transform2.SetSampleRate"), {sampleRate});
    }
    void SetBlockMode(WordBool blockMode) override
    {
        FLog.Record(QStringLiteral("Transform2.SetBlockMode"), {blockMode});
    }
    void MixStereoChannels(TSampleArray &samples,
                           Single leftFromLeft,
                           Single leftFromRight,
                           Single rightFromLeft,
                           Single rightFromRight) override;
    void PitchChange(TSampleArray &samples, Single percent) override;
    void SpeedChange(TSampleArray &samples, Single percent) override;
    void Amplify(TSampleArray &samples, Single gainPercent) override;
    void Fade(TSampleArray &samples, Single fromPercent, Single toPercent) override;
    void Normalize(TSampleArray &samples, Single peakPercent, Integer channelMode) override;
    void NormalizeToPeaks(TSampleArray &samples,
                          Single peakPercent,
                          Integer channelMode,
                          const TSampleArray &channelPeaks) override;
    void Vibrato(TSampleArray &samples,
                 Single depthPercent,
                 Single rateHz,
                 Single phaseDegrees) override;
    void DynamicRangeCompressor(TSampleArray &samples,
                                Single thresholdDb,
                                Single ratePercent,
                                Single outputPercent) override;
    void NoiseReduction(TSampleArray &samples,
                        Single thresholdDb,
                        Single ratePercent,
                        Single rmsTimeMs) override;
    void
    Echo(TSampleArray &samples, Single delayMs, Single mixPercent, Single feedbackPercent) override;
    void Flanger(TSampleArray &samples,
                 Single delayRate,
                 Single mixPercent,
                 Single feedbackPercent,
                 Single sweepDepth,
                 Single sweepRatePercent,
                 Single sweepPhaseDegrees) override;
    void Chorus(TSampleArray &samples,
                Single delayRate,
                Single mixPercent,
                Single feedbackPercent,
                Single sweepDepth,
                Single sweepRatePercent,
                Single sweepPhaseDegrees) override;
    void Phaser(TSampleArray &samples,
                Single delayMs,
                Single mixPercent,
                Single feedbackPercent) override;
    void Reverb(TSampleArray &samples,
                Single delayMs,
                Single mixPercent,
                Single feedbackPercent,
                Single reverbGainPercent,
                Single reverbFrequencyHz,
                Integer taps) override;
    void LowPass(TSampleArray &samples, Single frequencyHz, Single steepnessPercent) override;
    void HighPass(TSampleArray &samples, Single frequencyHz, Single steepnessPercent) override;
    void BandPass(TSampleArray &samples, Single frequencyHz, Single steepnessPercent) override;
    void Notch(TSampleArray &samples, Single frequencyHz, Single steepnessPercent) override;
    void PeakEQ(TSampleArray &samples,
                Single gainDb,
                Single frequencyHz,
                Single steepnessPercent) override;
    void LowShelf(TSampleArray &samples,
                  Single gainDb,
                  Single frequencyHz,
                  Single steepnessPercent) override;
    void HighShelf(TSampleArray &samples,
                   Single gainDb,
                   Single frequencyHz,
                   Single steepnessPercent) override;
    void Equalizer(TSampleArray &samples,
                   const TSampleArray &gains,
                   const TSampleArray &centres) override;
    /// The channel operations split and join for real unless an answer is scripted.
    TSampleArray GetLeftChannel(const TSampleArray &stereo) override;
    TSampleArray GetRightChannel(const TSampleArray &stereo) override;
    TSampleArray JoinChannels(const TSampleArray &left, const TSampleArray &right) override;
    TSampleArray MonoToStereo(const TSampleArray &mono) override;

private:
    void Effect(QStringView name, TSampleArray &s, QVariantList args);
    TFakeCallLog &FLog;
    IAudioTransform2Events *FEvents = nullptr;
    QList<Integer> FSteps;
};

class TFakeAudioFile : public IAudioFile2
{
public:
    TFakeAudioFile(TFakeCallLog &log, QString prefix)
        : FLog(log)
        , FPrefix(std::move(prefix))
    {}
    void OpenRead(const QString &fileName, Integer flags1, Integer flags2) override
    {
        FLog.Record(FPrefix + QStringLiteral("OpenRead"), {fileName, flags1, flags2});
    }
    void OpenWrite(const QString &fileName, Integer mode) override
    {
        FLog.Record(FPrefix + QStringLiteral("OpenWrite"), {fileName, mode});
    }
    /// Read answers the script, else an empty array (the end of the file).
    TSampleArray Read(Integer count) override;
    void Write(const TSampleArray &samples) override
    {
        FLog.Record(FPrefix + QStringLiteral("Write"), {QVariant::fromValue(samples)});
    }
    void Close() override { FLog.Record(FPrefix + QStringLiteral("Close")); }
    void Abandon() override { FLog.Record(FPrefix + QStringLiteral("Abandon")); }
    Int64 GetMissingFrames() override
    {
        return FLog.Answer<qlonglong>(FPrefix + QStringLiteral("GetMissingFrames"), {}, 0);
    }
    QString GetLeftOutDamage() override
    {
        return FLog.Answer<QString>(FPrefix + QStringLiteral("GetLeftOutDamage"), {}, QString());
    }
    Integer GetLength() override { return Answer(u"GetLength", 0); }
    Integer GetFileSampleRate() override { return Answer(u"GetFileSampleRate", 44100); }
    Integer GetFileChannels() override { return Answer(u"GetFileChannels", 2); }
    Integer GetFileBitrate() override { return Answer(u"GetFileBitrate", 1411200); }
    Integer GetSampleRate() override { return Answer(u"GetSampleRate", 44100); }
    Integer GetChannels() override { return Answer(u"GetChannels", 2); }
    void SetWaveFormat(Integer sampleRate, Integer channels, Integer bits) override
    {
        FLog.Record(FPrefix + QStringLiteral("SetWaveFormat"), {sampleRate, channels, bits});
    }
    void SetFormatFromFile(const QString &fileName) override
    {
        FLog.Record(FPrefix + QStringLiteral("SetFormatFromFile"), {fileName});
    }
    void SetMP3Format(Integer sampleRate, Integer kbps, Integer channels) override
    {
        FLog.Record(FPrefix + QStringLiteral("SetMP3Format"), {sampleRate, kbps, channels});
    }
    void SetMP3Encoder(IAudioFile2LameEnc &) override
    {
        FLog.Record(FPrefix + QStringLiteral("SetMP3Encoder"), {QStringLiteral("LameEnc")});
    }
    void SetOGGFormat(Integer sampleRate,
                      Integer channels,
                      Integer kbps,
                      Integer minKbps,
                      Integer maxKbps,
                      Smallint quality) override
    {
        FLog.Record(FPrefix + QStringLiteral("SetOGGFormat"),
                    {sampleRate, channels, kbps, minKbps, maxKbps, quality});
    }
    void SetWMAProfile(Integer profile) override
    {
        FLog.Record(FPrefix + QStringLiteral("SetWMAProfile"), {profile});
    }
    void SetInputFormat(Integer sampleRate, Integer channels) override
    {
        FLog.Record(FPrefix + QStringLiteral("SetInputFormat"), {sampleRate, channels});
    }
    WordBool CanWriteMP3(Integer sampleRate, Integer kbps, Integer channels) override
    {
        return FLog.Answer<WordBool>(
            FPrefix + QStringLiteral("CanWriteMP3"), {sampleRate, kbps, channels}, WordTrue);
    }
    WordBool CanWriteOGG(Integer sampleRate,
                         Integer channels,
                         Integer kbps,
                         Integer minKbps,
                         Integer maxKbps) override
    {
        return FLog.Answer<WordBool>(FPrefix + QStringLiteral("CanWriteOGG"),
                                     {sampleRate, channels, kbps, minKbps, maxKbps},
                                     WordTrue);
    }
    void SetOptionFlag(WordBool flag) override
    {
        FLog.Record(FPrefix + QStringLiteral("SetOptionFlag"), {flag});
    }

private:
    Integer Answer(QStringView method, Integer fallback)
    {
        return FLog.Answer<Integer>(FPrefix + method.toString(), {}, fallback);
    }
    TFakeCallLog &FLog;
    QString FPrefix;
};

class TFakeAudioInformation : public IAudioInformation2
{
public:
    explicit TFakeAudioInformation(TFakeCallLog &log)
        : FLog(log)
    {}
    void Open(const QString &fileName) override
    {
        FLog.Record(QStringLiteral("Info.Open"), {fileName});
    }
    Integer GetLength() override
    {
        return FLog.Answer<Integer>(QStringLiteral("Info.GetLength"), {}, 0);
    }
    void SaveTo(const QString &fileName) override
    {
        FLog.Record(QStringLiteral("Info.SaveTo"), {fileName});
    }
    void SetOptionFlag(WordBool flag) override
    {
        FLog.Record(QStringLiteral("Info.SetOptionFlag"), {flag});
    }

private:
    TFakeCallLog &FLog;
};

class TFakeAudioPlayer : public IAudioPlayer2
{
public:
    explicit TFakeAudioPlayer(TFakeCallLog &log)
        : FLog(log)
    {}
    void FireEndPlay()
    {
        if (FEvents) {
            FEvents->OnEndPlay();
        }
    }
    void SetEvents(IAudioPlayer2Events *sink) override { FEvents = sink; }
    void SetFormat(Integer sampleRate, Integer channels) override
    {
        FLog.Record(QStringLiteral("Player.SetFormat"), {sampleRate, channels});
    }
    void Open() override { FLog.Record(QStringLiteral("Player.Open")); }
    Integer GetLastError() override
    {
        return FLog.Answer<Integer>(QStringLiteral("Player.GetLastError"), {}, 0);
    }
    void PlayArray(const TSampleArray &samples) override
    {
        FLog.Record(QStringLiteral("Player.PlayArray"), {QVariant::fromValue(samples)});
    }
    void Stop() override { FLog.Record(QStringLiteral("Player.Stop")); }

private:
    TFakeCallLog &FLog;
    IAudioPlayer2Events *FEvents = nullptr;
};

class TFakeAudioRecord : public IAudioRecord2
{
public:
    explicit TFakeAudioRecord(TFakeCallLog &log)
        : FLog(log)
    {}
    void FireEndArrayRecord(Integer block)
    {
        if (FEvents) {
            FEvents->OnEndArrayRecord(block);
        }
    }
    void SetEvents(IAudioRecord2Events *sink) override { FEvents = sink; }
    Integer GetDeviceCount() override { return Answer(u"GetDeviceCount", 1); }
    Integer GetDevice() override { return Answer(u"GetDevice", 1); }
    void SetDevice(Integer index) override { Journal(u"SetDevice", {index}); }
    QString GetDeviceName() override
    {
        return FLog.Answer<QString>(
            QStringLiteral("Record.GetDeviceName"), {}, QStringLiteral("Default"));
    }
    WordBool GetDeviceCanRecord() override
    {
        return FLog.Answer<WordBool>(QStringLiteral("Record.GetDeviceCanRecord"), {}, WordTrue);
    }
    Integer GetLineCount() override { return Answer(u"GetLineCount", 1); }
    void SetLine(Integer index) override { Journal(u"SetLine", {index}); }
    QString GetLineName() override
    {
        return FLog.Answer<QString>(
            QStringLiteral("Record.GetLineName"), {}, QStringLiteral("Default"));
    }
    WordBool GetLineSelected() override
    {
        return FLog.Answer<WordBool>(QStringLiteral("Record.GetLineSelected"), {}, WordTrue);
    }
    void SetLineSelected(WordBool selected) override { Journal(u"SetLineSelected", {selected}); }
    Integer GetLineHasVolume() override { return Answer(u"GetLineHasVolume", 0); }
    Integer GetLineVolume() override { return Answer(u"GetLineVolume", 0); }
    void SetLineVolume(Integer volume) override { Journal(u"SetLineVolume", {volume}); }
    void SetFormat(Integer sampleRate, Integer channels) override
    {
        Journal(u"SetFormat", {sampleRate, channels});
    }
    Integer CalcArraySize(Integer ms) override
    {
        return FLog.Answer<Integer>(
            QStringLiteral("Record.CalcArraySize"), {ms}, 44100 * 2 * ms / 1000);
    }
    void SetArraySize(Integer values) override { Journal(u"SetArraySize", {values}); }
    void SetSkipSilence(WordBool skip) override { Journal(u"SetSkipSilence", {skip}); }
    void SetSilenceAttackLevel(Integer db) override { Journal(u"SetSilenceAttackLevel", {db}); }
    void SetSilenceAttackTime(Integer ms) override { Journal(u"SetSilenceAttackTime", {ms}); }
    void SetSilenceReleaseLevel(Integer db) override { Journal(u"SetSilenceReleaseLevel", {db}); }
    void SetSilenceReleaseTime(Integer ms) override { Journal(u"SetSilenceReleaseTime", {ms}); }
    void Start() override { Journal(u"Start", {}); }
    void Stop() override { Journal(u"Stop", {}); }
    Integer GetLastError() override { return Answer(u"GetLastError", 0); }
    TSampleArray GetArray() override
    {
        return FLog.Answer<TSampleArray>(
            QStringLiteral("Record.GetArray"), {}, TSampleArray::Empty(2, 44100));
    }

private:
    void Journal(QStringView method, QVariantList arguments)
    {
        FLog.Record(QStringLiteral("Record.") + method.toString(), std::move(arguments));
    }
    Integer Answer(QStringView method, Integer fallback)
    {
        return FLog.Answer<Integer>(QStringLiteral("Record.") + method.toString(), {}, fallback);
    }
    TFakeCallLog &FLog;
    IAudioRecord2Events *FEvents = nullptr;
};

class TFakeTextToAudio : public ITextToAudio2
{
public:
    explicit TFakeTextToAudio(TFakeCallLog &log)
        : FLog(log)
    {}
    void FireConvertBlock(Integer percent)
    {
        if (FEvents) {
            FEvents->OnConvertBlock(percent);
        }
    }
    void FireEndConvert()
    {
        if (FEvents) {
            FEvents->OnEndConvert();
        }
    }
    void SetEvents(ITextToAudio2Events *sink) override { FEvents = sink; }
    Integer GetVoiceCount() override
    {
        return FLog.Answer<Integer>(QStringLiteral("Speech.GetVoiceCount"), {}, 1);
    }
    void SetVoiceIndex(Integer index) override
    {
        FLog.Record(QStringLiteral("Speech.SetVoiceIndex"), {index});
    }
    QString GetVoiceName() override
    {
        return FLog.Answer<QString>(
            QStringLiteral("Speech.GetVoiceName"), {}, QStringLiteral("Voice"));
    }
    void SetVoiceName(const QString &name) override
    {
        FLog.Record(QStringLiteral("Speech.SetVoiceName"), {name});
    }
    void SetFormat(Integer sampleRate, Integer channels) override
    {
        FLog.Record(QStringLiteral("Speech.SetFormat"), {sampleRate, channels});
    }
    void SetRate(Integer rate) override { FLog.Record(QStringLiteral("Speech.SetRate"), {rate}); }
    void SetVolume(Integer volume) override
    {
        FLog.Record(QStringLiteral("Speech.SetVolume"), {volume});
    }
    void SetOptionFlag(WordBool flag) override
    {
        FLog.Record(QStringLiteral("Speech.SetOptionFlag"), {flag});
    }
    void ConvertToFile(const QString &text, const QString &fileName, Integer bits) override
    {
        FLog.Record(QStringLiteral("Speech.ConvertToFile"), {text, fileName, bits});
    }
    void Cancel() override { FLog.Record(QStringLiteral("Speech.Cancel")); }

private:
    TFakeCallLog &FLog;
    ITextToAudio2Events *FEvents = nullptr;
};

class TFakeAudioAmpBar : public IAudioAmpBar2
{
public:
    explicit TFakeAudioAmpBar(TFakeCallLog &log, QString prefix = QStringLiteral("AmpBar."))
        : FLog(log)
        , FPrefix(std::move(prefix))
    {}
    Integer GetValue() override
    {
        return FLog.Answer<Integer>(FPrefix + QStringLiteral("GetValue"), {}, FValue);
    }
    void SetValue(Integer value) override
    {
        FLog.Record(FPrefix + QStringLiteral("SetValue"), {value});
        FValue = value;
    }
    void SetBorderStyle(Integer style) override
    {
        FLog.Record(FPrefix + QStringLiteral("SetBorderStyle"), {style});
    }
    void SetStyle(Integer style) override
    {
        FLog.Record(FPrefix + QStringLiteral("SetStyle"), {style});
    }
    void SetOrientation(Integer orientation) override
    {
        FLog.Record(FPrefix + QStringLiteral("SetOrientation"), {orientation});
    }
    void SetBackColor(TColor color) override
    {
        FLog.Record(FPrefix + QStringLiteral("SetBackColor"), {color});
    }
    void SetTickBackColor(TColor color) override
    {
        FLog.Record(FPrefix + QStringLiteral("SetTickBackColor"), {color});
    }

private:
    TFakeCallLog &FLog;
    QString FPrefix;
    Integer FValue = 0;
};

class TFakeAudioVisualization : public IAudioVisualization2
{
public:
    explicit TFakeAudioVisualization(TFakeCallLog &log)
        : FLog(log)
    {}
    void FireMouseMove(Integer x, Integer y, Integer xValue, Integer yValue)
    {
        if (FEvents) {
            FEvents->OnMouseMove(x, y, xValue, yValue);
        }
    }
    void SetEvents(IAudioVisualization2Events *sink) override { FEvents = sink; }
    Integer GetVisType() override
    {
        return FLog.Answer<Integer>(QStringLiteral("Vis.GetVisType"), {}, FType);
    }
    void SetVisType(Integer type) override
    {
        FLog.Record(QStringLiteral("Vis.SetVisType"), {type});
        FType = type;
    }
    Integer GetWindowArraySize() override
    {
        return FLog.Answer<Integer>(QStringLiteral("Vis.GetWindowArraySize"), {}, FSize);
    }
    void SetWindowArraySize(Integer size) override
    {
        FLog.Record(QStringLiteral("Vis.SetWindowArraySize"), {size});
        FSize = size;
    }
    void SetWindowFFTType(Integer type) override
    {
        FLog.Record(QStringLiteral("Vis.SetWindowFFTType"), {type});
    }
    void SetFont(const TAudioFont &font) override
    {
        FLog.Record(QStringLiteral("Vis.SetFont"), {QVariant::fromValue(font)});
    }
    void SetArray(const TSampleArray &samples) override
    {
        FLog.Record(QStringLiteral("Vis.SetArray"), {QVariant::fromValue(samples)});
    }

private:
    TFakeCallLog &FLog;
    IAudioVisualization2Events *FEvents = nullptr;
    Integer FType = 0;
    Integer FSize = 1024;
};

class TFakeTransformDisplay : public IAudioTransformDisplay2
{
public:
    explicit TFakeTransformDisplay(TFakeCallLog &log)
        : FLog(log)
    {}
    void SetBorderColor(TColor color) override { Journal(u"SetBorderColor", {color}); }
    void SetBackColor(TColor color) override { Journal(u"SetBackColor", {color}); }
    void SetGridColor(TColor color) override { Journal(u"SetGridColor", {color}); }
    void SetScaleColor(TColor color) override { Journal(u"SetScaleColor", {color}); }
    void SetTextColor(TColor color) override { Journal(u"SetTextColor", {color}); }
    void SetColor(TColor color) override { Journal(u"SetColor", {color}); }
    void SetPointColor(TColor color) override { Journal(u"SetPointColor", {color}); }
    WordBool GetGridVisible() override
    {
        return FLog.Answer<WordBool>(QStringLiteral("Display.GetGridVisible"), {}, FGrid);
    }
    void SetGridVisible(WordBool visible) override
    {
        Journal(u"SetGridVisible", {visible});
        FGrid = visible;
    }
    void SetScaleXVisible(WordBool visible) override { Journal(u"SetScaleXVisible", {visible}); }
    void SetScaleYVisible(WordBool visible) override { Journal(u"SetScaleYVisible", {visible}); }
    void SetBorderStyle(Integer style) override { Journal(u"SetBorderStyle", {style}); }
    void SetSplineType(Integer type) override { Journal(u"SetSplineType", {type}); }
    void SetSplineSteepnes(Integer steepness) override
    {
        Journal(u"SetSplineSteepnes", {steepness});
    }
    void SetLogScale(WordBool logScale) override { Journal(u"SetLogScale", {logScale}); }
    Single GetScaleXMin() override
    {
        return FLog.Answer<Single>(QStringLiteral("Display.GetScaleXMin"), {}, FXMin);
    }
    void SetScaleXMin(Single value) override
    {
        Journal(u"SetScaleXMin", {value});
        FXMin = value;
    }
    Single GetScaleXMax() override
    {
        return FLog.Answer<Single>(QStringLiteral("Display.GetScaleXMax"), {}, FXMax);
    }
    void SetScaleXMax(Single value) override
    {
        Journal(u"SetScaleXMax", {value});
        FXMax = value;
    }
    void SetScaleYMin(Single value) override { Journal(u"SetScaleYMin", {value}); }
    void SetScaleYMax(Single value) override { Journal(u"SetScaleYMax", {value}); }
    void SetScaleXCaption(const QString &caption) override
    {
        Journal(u"SetScaleXCaption", {caption});
    }
    void SetScaleYCaption(const QString &caption) override
    {
        Journal(u"SetScaleYCaption", {caption});
    }
    Integer GetLineArraySize() override
    {
        return FLog.Answer<Integer>(QStringLiteral("Display.GetLineArraySize"), {}, FSize);
    }
    void SetLineArraySize(Integer size) override
    {
        Journal(u"SetLineArraySize", {size});
        FSize = size;
    }
    void SetFont(const TAudioFont &font) override
    {
        Journal(u"SetFont", {QVariant::fromValue(font)});
    }
    /// A flat 0 dB curve of LineArraySize values unless an answer is scripted.
    TSampleArray GetLineArray() override
    {
        return FLog.Answer<TSampleArray>(
            QStringLiteral("Display.GetLineArray"),
            {},
            TSampleArray::Zeros(static_cast<std::size_t>(std::max(FSize, 0))));
    }

private:
    void Journal(QStringView method, QVariantList arguments)
    {
        FLog.Record(QStringLiteral("Display.") + method.toString(), std::move(arguments));
    }
    TFakeCallLog &FLog;
    WordBool FGrid = WordTrue;
    Single FXMin = 0;
    Single FXMax = 22050;
    Integer FSize = 1024;
};
