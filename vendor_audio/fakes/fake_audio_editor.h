#pragma once

// Recording fake of the editor control and its sub-interfaces for the program's own tests. Every
// call is journalled in the shared log under "Editor.", "Position.", "Transform.", "Markers.",
// "FileFormat.", "FileInfo.", "Channel.", "ScaleX.", "ScaleY.", "Colors." or "LameEnc."; answers
// and failures are scripted through the log. Long operations raise the scripted progress steps
// (none until set) and then one OnEndOperation, also when they fail.

#include "vendor_audio/audio_editor.h"
#include "vendor_audio/fakes/fake_call_log.h"

#include <memory>

class TFakeAudioEditor : public IAudioEditor2
{
public:
    explicit TFakeAudioEditor(TFakeCallLog &log);
    ~TFakeAudioEditor() override;

    TFakeCallLog &Log() { return FLog; }
    /// Percentages raised by every long operation before it ends.
    void SetProgressSteps(QList<Smallint> steps) { FSteps = std::move(steps); }
    IAudioEditor2Events *Events() const { return FEvents; }
    /// Fire events as the real control would.
    void FireChangePosition();
    void FireChangePlayPosition();
    void FireMeter(Integer left, Integer right);
    void FireDblClick();

    /// Journals a long operation: progress steps, the scripted failure, then the end event.
    void RunLong(const QString &name, QVariantList args);

    void SetEvents(IAudioEditor2Events *sink) override { FEvents = sink; }
    void Open(const QString &fileName, Integer flags) override;
    void NewDocument(Integer sampleRate, Integer channels) override;
    void SaveAs(const QString &fileName, WordBool selectionOnly, Integer formatCode) override;
    void Close() override;
    void Play(Integer mode) override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    Smallint GetPlayState() override;
    TSampleArray GetSamples(Integer count) override;
    void InsertSamples(const TSampleArray &samples) override;
    void ZoomToSelection() override;
    void ZoomOut() override;
    void ZoomFull() override;
    void SetView(Integer first, Integer last) override;
    void Refresh() override;
    void SetVerticalZoom(Integer level) override;
    void Undo() override;
    void Redo() override;
    void Copy() override;
    void Cut() override;
    void Paste() override;
    void DeleteSelection() override;
    void InsertFile(const QString &fileName) override;
    void PasteMix(Single selectionPercent, Single clipboardPercent) override;
    void MixFile(Single selectionPercent, const QString &fileName, Single filePercent) override;
    void ConvertFormat(Integer sampleRate, Integer channels) override;
    void BeginEditGroup() override;
    void EndEditGroup() override;
    WordBool CanUndo() override;
    WordBool CanRedo() override;
    Integer GetTypeBorder() override;
    void SetTypeBorder(Integer value) override;
    Integer GetTypeView() override;
    void SetTypeView(Integer value) override;
    IAudioEditor2Position &GetPosition() override;
    IAudioEditor2Transform &GetTransform() override;
    IAudioEditor2Markers &GetMarkers() override;
    IAudioEditor2FileFormat &GetFileFormat() override;
    IAudioEditor2FileInfo &GetFileInfo() override;
    IAudioEditor2Channel &GetChannel() override;
    IAudioEditor2Scale &GetScaleX() override;
    IAudioEditor2Scale &GetScaleY() override;
    IAudioEditor2Colors &GetColors() override;

private:
    TFakeCallLog &FLog;
    IAudioEditor2Events *FEvents = nullptr;
    QList<Smallint> FSteps;
    struct TParts;
    std::unique_ptr<TParts> FParts;
};

/// Recording fake of an encoder settings object ("LameEnc." in the log); it also keeps the state
/// the real object would, so Settings() answers what the setters gave it.
template<class Base>
class TFakeLameEnc : public Base
{
public:
    explicit TFakeLameEnc(TFakeCallLog &log, QString prefix = QStringLiteral("LameEnc."))
        : FLog(log)
        , FPrefix(std::move(prefix))
    {}
    void SetPreset(Smallint preset) override
    {
        Rec(u"SetPreset", preset), FS.Preset = preset, FS.PresetMode = true;
    }
    void SetChannels(Integer channels) override
    {
        Rec(u"SetChannels", channels), FS.Channels = channels, Detail();
    }
    void SetStereoMode(Integer mode) override
    {
        Rec(u"SetStereoMode", mode), FS.StereoMode = mode, Detail();
    }
    void SetMinBitrate(Integer kbps) override
    {
        Rec(u"SetMinBitrate", kbps), FS.MinBitrate = kbps, Detail();
    }
    void SetMaxBitrate(Integer kbps) override
    {
        Rec(u"SetMaxBitrate", kbps), FS.MaxBitrate = kbps, Detail();
    }
    void SetVBRMode(Integer mode) override
    {
        Rec(u"SetVBRMode", mode), FS.VBRMode = mode, Detail();
    }
    void SetVBRQuality(Smallint quality) override
    {
        Rec(u"SetVBRQuality", quality), FS.VBRQuality = quality, Detail();
    }
    void SetABRBitrate(Integer kbps) override
    {
        Rec(u"SetABRBitrate", kbps), FS.ABRBitrate = kbps, Detail();
    }
    void SetWriteXingHeader(WordBool write) override
    {
        Rec(u"SetWriteXingHeader", write), FS.WriteXingHeader = write != 0;
    }
    void SetChecksum(WordBool checksum) override
    {
        Rec(u"SetChecksum", checksum), FS.Checksum = checksum != 0;
    }
    TLameEncSettings Settings() const override { return FS; }

private:
    void Rec(QStringView method, int value) { FLog.Record(FPrefix + method.toString(), {value}); }
    void Detail() { FS.PresetMode = false; }
    TFakeCallLog &FLog;
    QString FPrefix;
    TLameEncSettings FS;
};

using TFakeEditorLameEnc = TFakeLameEnc<IAudioEditor2LameEnc>;
using TFakeFileLameEnc = TFakeLameEnc<IAudioFile2LameEnc>;
