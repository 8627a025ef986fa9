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
        : L(log)
    {}
    /// Percentages raised by each effect before its end event (none until set).
    void SetProgressSteps(QList<Integer> steps) { FSteps = std::move(steps); }

    void SetEvents(IAudioTransform2Events *sink) override { FEvents = sink; }
    void SetSampleRate(Integer r) override
    {
        L.Record(QStringLiteral("Transform2.SetSampleRate"), {r});
    }
    void SetBlockMode(WordBool b) override
    {
        L.Record(QStringLiteral("Transform2.SetBlockMode"), {b});
    }
    void MixStereoChannels(TSampleArray &s, Single a, Single b, Single c, Single d) override;
    void PitchChange(TSampleArray &s, Single p) override;
    void SpeedChange(TSampleArray &s, Single p) override;
    void Amplify(TSampleArray &s, Single g) override;
    void Fade(TSampleArray &s, Single a, Single b) override;
    void Normalize(TSampleArray &s, Single p, Integer m) override;
    void Vibrato(TSampleArray &s, Single a, Single b, Single c) override;
    void DynamicRangeCompressor(TSampleArray &s, Single a, Single b, Single c) override;
    void NoiseReduction(TSampleArray &s, Single a, Single b, Single c) override;
    void Echo(TSampleArray &s, Single a, Single b, Single c) override;
    void
    Flanger(TSampleArray &s, Single a, Single b, Single c, Single d, Single e, Single f) override;
    void
    Chorus(TSampleArray &s, Single a, Single b, Single c, Single d, Single e, Single f) override;
    void Phaser(TSampleArray &s, Single a, Single b, Single c) override;
    void
    Reverb(TSampleArray &s, Single a, Single b, Single c, Single d, Single e, Integer t) override;
    void LowPass(TSampleArray &s, Single f, Single st) override;
    void HighPass(TSampleArray &s, Single f, Single st) override;
    void BandPass(TSampleArray &s, Single f, Single st) override;
    void Notch(TSampleArray &s, Single f, Single st) override;
    void PeakEQ(TSampleArray &s, Single g, Single f, Single st) override;
    void LowShelf(TSampleArray &s, Single g, Single f, Single st) override;
    void HighShelf(TSampleArray &s, Single g, Single f, Single st) override;
    void Equalizer(TSampleArray &s, const TSampleArray &g, const TSampleArray &c) override;
    /// The channel operations split and join for real unless an answer is scripted.
    TSampleArray GetLeftChannel(const TSampleArray &stereo) override;
    TSampleArray GetRightChannel(const TSampleArray &stereo) override;
    TSampleArray JoinChannels(const TSampleArray &left, const TSampleArray &right) override;
    TSampleArray MonoToStereo(const TSampleArray &mono) override;

private:
    void Effect(QStringView name, TSampleArray &s, QVariantList args);
    TFakeCallLog &L;
    IAudioTransform2Events *FEvents = nullptr;
    QList<Integer> FSteps;
};

class TFakeAudioFile : public IAudioFile2
{
public:
    TFakeAudioFile(TFakeCallLog &log, QString prefix)
        : L(log)
        , P(std::move(prefix))
    {}
    void OpenRead(const QString &f, Integer a, Integer b) override
    {
        L.Record(P + QStringLiteral("OpenRead"), {f, a, b});
    }
    void OpenWrite(const QString &f, Integer m) override
    {
        L.Record(P + QStringLiteral("OpenWrite"), {f, m});
    }
    /// Read answers the script, else an empty array (the end of the file).
    TSampleArray Read(Integer count) override;
    void Write(const TSampleArray &s) override
    {
        L.Record(P + QStringLiteral("Write"), {QVariant::fromValue(s)});
    }
    void Close() override { L.Record(P + QStringLiteral("Close")); }
    Integer GetLength() override { return I(u"GetLength", 0); }
    Integer GetFileSampleRate() override { return I(u"GetFileSampleRate", 44100); }
    Integer GetFileChannels() override { return I(u"GetFileChannels", 2); }
    Integer GetFileBitrate() override { return I(u"GetFileBitrate", 1411200); }
    Integer GetSampleRate() override { return I(u"GetSampleRate", 44100); }
    Integer GetChannels() override { return I(u"GetChannels", 2); }
    void SetWaveFormat(Integer r, Integer c, Integer b) override
    {
        L.Record(P + QStringLiteral("SetWaveFormat"), {r, c, b});
    }
    void SetFormatFromFile(const QString &f) override
    {
        L.Record(P + QStringLiteral("SetFormatFromFile"), {f});
    }
    void SetMP3Format(Integer r, Integer k, Integer c) override
    {
        L.Record(P + QStringLiteral("SetMP3Format"), {r, k, c});
    }
    void SetMP3Encoder(IAudioFile2LameEnc &) override
    {
        L.Record(P + QStringLiteral("SetMP3Encoder"), {QStringLiteral("LameEnc")});
    }
    void SetOGGFormat(Integer r, Integer c, Integer k, Integer mn, Integer mx, Smallint q) override
    {
        L.Record(P + QStringLiteral("SetOGGFormat"), {r, c, k, mn, mx, q});
    }
    void SetWMAProfile(Integer p) override { L.Record(P + QStringLiteral("SetWMAProfile"), {p}); }
    void SetInputFormat(Integer r, Integer c) override
    {
        L.Record(P + QStringLiteral("SetInputFormat"), {r, c});
    }
    WordBool CanWriteMP3(Integer r, Integer k, Integer c) override
    {
        return L.Answer<WordBool>(P + QStringLiteral("CanWriteMP3"), {r, k, c}, WordTrue);
    }
    WordBool CanWriteOGG(Integer r, Integer c, Integer k, Integer mn, Integer mx) override
    {
        return L.Answer<WordBool>(P + QStringLiteral("CanWriteOGG"), {r, c, k, mn, mx}, WordTrue);
    }
    void SetOptionFlag(WordBool f) override { L.Record(P + QStringLiteral("SetOptionFlag"), {f}); }

private:
    Integer I(QStringView m, Integer fallback)
    {
        return L.Answer<Integer>(P + m.toString(), {}, fallback);
    }
    TFakeCallLog &L;
    QString P;
};

class TFakeAudioInformation : public IAudioInformation2
{
public:
    explicit TFakeAudioInformation(TFakeCallLog &log)
        : L(log)
    {}
    void Open(const QString &f) override { L.Record(QStringLiteral("Info.Open"), {f}); }
    Integer GetLength() override
    {
        return L.Answer<Integer>(QStringLiteral("Info.GetLength"), {}, 0);
    }
    void SaveTo(const QString &f) override { L.Record(QStringLiteral("Info.SaveTo"), {f}); }
    void SetOptionFlag(WordBool f) override { L.Record(QStringLiteral("Info.SetOptionFlag"), {f}); }

private:
    TFakeCallLog &L;
};

class TFakeAudioPlayer : public IAudioPlayer2
{
public:
    explicit TFakeAudioPlayer(TFakeCallLog &log)
        : L(log)
    {}
    void FireEndPlay()
    {
        if (FEvents)
            FEvents->OnEndPlay();
    }
    void SetEvents(IAudioPlayer2Events *sink) override { FEvents = sink; }
    void SetFormat(Integer r, Integer c) override
    {
        L.Record(QStringLiteral("Player.SetFormat"), {r, c});
    }
    void Open() override { L.Record(QStringLiteral("Player.Open")); }
    Integer GetLastError() override
    {
        return L.Answer<Integer>(QStringLiteral("Player.GetLastError"), {}, 0);
    }
    void PlayArray(const TSampleArray &s) override
    {
        L.Record(QStringLiteral("Player.PlayArray"), {QVariant::fromValue(s)});
    }
    void Stop() override { L.Record(QStringLiteral("Player.Stop")); }

private:
    TFakeCallLog &L;
    IAudioPlayer2Events *FEvents = nullptr;
};

class TFakeAudioRecord : public IAudioRecord2
{
public:
    explicit TFakeAudioRecord(TFakeCallLog &log)
        : L(log)
    {}
    void FireEndArrayRecord(Integer block)
    {
        if (FEvents)
            FEvents->OnEndArrayRecord(block);
    }
    void SetEvents(IAudioRecord2Events *sink) override { FEvents = sink; }
    Integer GetDeviceCount() override { return I(u"GetDeviceCount", 1); }
    Integer GetDevice() override { return I(u"GetDevice", 1); }
    void SetDevice(Integer i) override { R(u"SetDevice", {i}); }
    QString GetDeviceName() override
    {
        return L.Answer<QString>(
            QStringLiteral("Record.GetDeviceName"), {}, QStringLiteral("Default"));
    }
    WordBool GetDeviceCanRecord() override
    {
        return L.Answer<WordBool>(QStringLiteral("Record.GetDeviceCanRecord"), {}, WordTrue);
    }
    Integer GetLineCount() override { return I(u"GetLineCount", 1); }
    void SetLine(Integer i) override { R(u"SetLine", {i}); }
    QString GetLineName() override
    {
        return L.Answer<QString>(
            QStringLiteral("Record.GetLineName"), {}, QStringLiteral("Default"));
    }
    WordBool GetLineSelected() override
    {
        return L.Answer<WordBool>(QStringLiteral("Record.GetLineSelected"), {}, WordTrue);
    }
    void SetLineSelected(WordBool s) override { R(u"SetLineSelected", {s}); }
    Integer GetLineHasVolume() override { return I(u"GetLineHasVolume", 0); }
    Integer GetLineVolume() override { return I(u"GetLineVolume", 0); }
    void SetLineVolume(Integer v) override { R(u"SetLineVolume", {v}); }
    void SetFormat(Integer r, Integer c) override { R(u"SetFormat", {r, c}); }
    Integer CalcArraySize(Integer ms) override
    {
        return L.Answer<Integer>(
            QStringLiteral("Record.CalcArraySize"), {ms}, 44100 * 2 * ms / 1000);
    }
    void SetArraySize(Integer n) override { R(u"SetArraySize", {n}); }
    void SetSkipSilence(WordBool s) override { R(u"SetSkipSilence", {s}); }
    void SetSilenceAttackLevel(Integer v) override { R(u"SetSilenceAttackLevel", {v}); }
    void SetSilenceAttackTime(Integer v) override { R(u"SetSilenceAttackTime", {v}); }
    void SetSilenceReleaseLevel(Integer v) override { R(u"SetSilenceReleaseLevel", {v}); }
    void SetSilenceReleaseTime(Integer v) override { R(u"SetSilenceReleaseTime", {v}); }
    void Start() override { R(u"Start", {}); }
    void Stop() override { R(u"Stop", {}); }
    Integer GetLastError() override { return I(u"GetLastError", 0); }
    TSampleArray GetArray() override
    {
        return L.Answer<TSampleArray>(
            QStringLiteral("Record.GetArray"), {}, TSampleArray::Empty(2, 44100));
    }

private:
    void R(QStringView m, QVariantList a)
    {
        L.Record(QStringLiteral("Record.") + m.toString(), std::move(a));
    }
    Integer I(QStringView m, Integer fallback)
    {
        return L.Answer<Integer>(QStringLiteral("Record.") + m.toString(), {}, fallback);
    }
    TFakeCallLog &L;
    IAudioRecord2Events *FEvents = nullptr;
};

class TFakeTextToAudio : public ITextToAudio2
{
public:
    explicit TFakeTextToAudio(TFakeCallLog &log)
        : L(log)
    {}
    void FireConvertBlock(Integer percent)
    {
        if (FEvents)
            FEvents->OnConvertBlock(percent);
    }
    void FireEndConvert()
    {
        if (FEvents)
            FEvents->OnEndConvert();
    }
    void SetEvents(ITextToAudio2Events *sink) override { FEvents = sink; }
    Integer GetVoiceCount() override
    {
        return L.Answer<Integer>(QStringLiteral("Speech.GetVoiceCount"), {}, 1);
    }
    void SetVoiceIndex(Integer i) override
    {
        L.Record(QStringLiteral("Speech.SetVoiceIndex"), {i});
    }
    QString GetVoiceName() override
    {
        return L.Answer<QString>(
            QStringLiteral("Speech.GetVoiceName"), {}, QStringLiteral("Voice"));
    }
    void SetVoiceName(const QString &n) override
    {
        L.Record(QStringLiteral("Speech.SetVoiceName"), {n});
    }
    void SetFormat(Integer r, Integer c) override
    {
        L.Record(QStringLiteral("Speech.SetFormat"), {r, c});
    }
    void SetRate(Integer r) override { L.Record(QStringLiteral("Speech.SetRate"), {r}); }
    void SetVolume(Integer v) override { L.Record(QStringLiteral("Speech.SetVolume"), {v}); }
    void SetOptionFlag(WordBool f) override
    {
        L.Record(QStringLiteral("Speech.SetOptionFlag"), {f});
    }
    void ConvertToFile(const QString &t, const QString &f, Integer b) override
    {
        L.Record(QStringLiteral("Speech.ConvertToFile"), {t, f, b});
    }
    void Cancel() override { L.Record(QStringLiteral("Speech.Cancel")); }

private:
    TFakeCallLog &L;
    ITextToAudio2Events *FEvents = nullptr;
};

class TFakeAudioAmpBar : public IAudioAmpBar2
{
public:
    explicit TFakeAudioAmpBar(TFakeCallLog &log, QString prefix = QStringLiteral("AmpBar."))
        : L(log)
        , P(std::move(prefix))
    {}
    Integer GetValue() override
    {
        return L.Answer<Integer>(P + QStringLiteral("GetValue"), {}, FValue);
    }
    void SetValue(Integer v) override { L.Record(P + QStringLiteral("SetValue"), {v}), FValue = v; }
    void SetBorderStyle(Integer v) override { L.Record(P + QStringLiteral("SetBorderStyle"), {v}); }
    void SetStyle(Integer v) override { L.Record(P + QStringLiteral("SetStyle"), {v}); }
    void SetOrientation(Integer v) override { L.Record(P + QStringLiteral("SetOrientation"), {v}); }
    void SetBackColor(TColor c) override { L.Record(P + QStringLiteral("SetBackColor"), {c}); }
    void SetTickBackColor(TColor c) override
    {
        L.Record(P + QStringLiteral("SetTickBackColor"), {c});
    }

private:
    TFakeCallLog &L;
    QString P;
    Integer FValue = 0;
};

class TFakeAudioVisualization : public IAudioVisualization2
{
public:
    explicit TFakeAudioVisualization(TFakeCallLog &log)
        : L(log)
    {}
    void FireMouseMove(Integer x, Integer y, Integer xValue, Integer yValue)
    {
        if (FEvents)
            FEvents->OnMouseMove(x, y, xValue, yValue);
    }
    void SetEvents(IAudioVisualization2Events *sink) override { FEvents = sink; }
    Integer GetVisType() override
    {
        return L.Answer<Integer>(QStringLiteral("Vis.GetVisType"), {}, FType);
    }
    void SetVisType(Integer t) override
    {
        L.Record(QStringLiteral("Vis.SetVisType"), {t}), FType = t;
    }
    Integer GetWindowArraySize() override
    {
        return L.Answer<Integer>(QStringLiteral("Vis.GetWindowArraySize"), {}, FSize);
    }
    void SetWindowArraySize(Integer s) override
    {
        L.Record(QStringLiteral("Vis.SetWindowArraySize"), {s}), FSize = s;
    }
    void SetWindowFFTType(Integer t) override
    {
        L.Record(QStringLiteral("Vis.SetWindowFFTType"), {t});
    }
    void SetFont(const TAudioFont &f) override
    {
        L.Record(QStringLiteral("Vis.SetFont"), {QVariant::fromValue(f)});
    }
    void SetArray(const TSampleArray &s) override
    {
        L.Record(QStringLiteral("Vis.SetArray"), {QVariant::fromValue(s)});
    }

private:
    TFakeCallLog &L;
    IAudioVisualization2Events *FEvents = nullptr;
    Integer FType = 0;
    Integer FSize = 1024;
};

class TFakeTransformDisplay : public IAudioTransformDisplay2
{
public:
    explicit TFakeTransformDisplay(TFakeCallLog &log)
        : L(log)
    {}
    void SetBorderColor(TColor c) override { R(u"SetBorderColor", {c}); }
    void SetBackColor(TColor c) override { R(u"SetBackColor", {c}); }
    void SetGridColor(TColor c) override { R(u"SetGridColor", {c}); }
    void SetScaleColor(TColor c) override { R(u"SetScaleColor", {c}); }
    void SetTextColor(TColor c) override { R(u"SetTextColor", {c}); }
    void SetColor(TColor c) override { R(u"SetColor", {c}); }
    void SetPointColor(TColor c) override { R(u"SetPointColor", {c}); }
    WordBool GetGridVisible() override
    {
        return L.Answer<WordBool>(QStringLiteral("Display.GetGridVisible"), {}, FGrid);
    }
    void SetGridVisible(WordBool v) override { R(u"SetGridVisible", {v}), FGrid = v; }
    void SetScaleXVisible(WordBool v) override { R(u"SetScaleXVisible", {v}); }
    void SetScaleYVisible(WordBool v) override { R(u"SetScaleYVisible", {v}); }
    void SetBorderStyle(Integer v) override { R(u"SetBorderStyle", {v}); }
    void SetSplineType(Integer v) override { R(u"SetSplineType", {v}); }
    void SetSplineSteepnes(Integer v) override { R(u"SetSplineSteepnes", {v}); }
    void SetLogScale(WordBool v) override { R(u"SetLogScale", {v}); }
    Single GetScaleXMin() override
    {
        return L.Answer<Single>(QStringLiteral("Display.GetScaleXMin"), {}, FXMin);
    }
    void SetScaleXMin(Single v) override { R(u"SetScaleXMin", {v}), FXMin = v; }
    Single GetScaleXMax() override
    {
        return L.Answer<Single>(QStringLiteral("Display.GetScaleXMax"), {}, FXMax);
    }
    void SetScaleXMax(Single v) override { R(u"SetScaleXMax", {v}), FXMax = v; }
    void SetScaleYMin(Single v) override { R(u"SetScaleYMin", {v}); }
    void SetScaleYMax(Single v) override { R(u"SetScaleYMax", {v}); }
    void SetScaleXCaption(const QString &c) override { R(u"SetScaleXCaption", {c}); }
    void SetScaleYCaption(const QString &c) override { R(u"SetScaleYCaption", {c}); }
    Integer GetLineArraySize() override
    {
        return L.Answer<Integer>(QStringLiteral("Display.GetLineArraySize"), {}, FSize);
    }
    void SetLineArraySize(Integer n) override { R(u"SetLineArraySize", {n}), FSize = n; }
    void SetFont(const TAudioFont &f) override { R(u"SetFont", {QVariant::fromValue(f)}); }
    /// A flat 0 dB curve of LineArraySize values unless an answer is scripted.
    TSampleArray GetLineArray() override
    {
        return L.Answer<TSampleArray>(
            QStringLiteral("Display.GetLineArray"),
            {},
            TSampleArray::Zeros(static_cast<std::size_t>(std::max(FSize, 0))));
    }

private:
    void R(QStringView m, QVariantList a)
    {
        L.Record(QStringLiteral("Display.") + m.toString(), std::move(a));
    }
    TFakeCallLog &L;
    WordBool FGrid = WordTrue;
    Single FXMin = 0;
    Single FXMax = 22050;
    Integer FSize = 1024;
};
