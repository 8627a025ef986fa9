/*
 * Stands in for the audio editor control without touching audio: a call becomes a dotted name such
 * as Editor.Open plus an argument list, handed to one shared TFakeCallLog. Getters return what
 * that log's Answer gives and supply a fallback. The sub-objects held in TParts use the same log
 * as the editor. Long operations, the transforms among them, go through RunLong, which first plays
 * FSteps to the FEvents sink, so both must be in place before such a call. Setters keep nothing
 * here, so a getter does not reflect an earlier setter by itself.
 */
#include "vendor_audio/fakes/fake_audio_editor.h"

namespace {

// Packs the whole array into one QVariant, so it takes a single slot in an argument list however
// many samples it holds. fromValue is the way to store a custom type that QVariant has no
// constructor for.
QVariant ArrayArg(const TSampleArray &a)
{
    return QVariant::fromValue(a);
}

// Positions are not stored: after SetCursor(500), GetCursor still asks the log with a fallback of
// 0.
class TFakePosition : public IAudioEditor2Position
{
public:
    explicit TFakePosition(TFakeCallLog &log)
        : FLog(log)
    {}
    // The result comes back through the reference parameter. No sample-rate arithmetic is done: ms
    // is passed on as the argument and 0 as the fallback, so a realistic conversion has to come
    // from the log's answer.
    void MillisecondsToSamples(Integer ms, Integer &samples) override
    {
        samples = FLog.Answer<Integer>(QStringLiteral("Position.MillisecondsToSamples"), {ms}, 0);
    }
    // Independent of MillisecondsToSamples; nothing here makes a round trip give back the starting
    // value.
    void SamplesToMilliseconds(Integer samples, Integer &ms) override
    {
        ms = FLog.Answer<Integer>(QStringLiteral("Position.SamplesToMilliseconds"), {samples}, 0);
    }
    Integer GetSelectionStart() override
    {
        return Get(QStringLiteral("Position.GetSelectionStart"));
    }
    void SetSelectionStart(Integer value) override
    {
        FLog.Record(QStringLiteral("Position.SetSelectionStart"), {value});
    }
    Integer GetSelectionEnd() override { return Get(QStringLiteral("Position.GetSelectionEnd")); }
    void SetSelectionEnd(Integer value) override
    {
        FLog.Record(QStringLiteral("Position.SetSelectionEnd"), {value});
    }
    Integer GetViewStart() override { return Get(QStringLiteral("Position.GetViewStart")); }
    void SetViewStart(Integer value) override
    {
        FLog.Record(QStringLiteral("Position.SetViewStart"), {value});
    }
    Integer GetViewEnd() override { return Get(QStringLiteral("Position.GetViewEnd")); }
    void SetViewEnd(Integer value) override
    {
        FLog.Record(QStringLiteral("Position.SetViewEnd"), {value});
    }
    Integer GetCursor() override { return Get(QStringLiteral("Position.GetCursor")); }
    void SetCursor(Integer value) override
    {
        FLog.Record(QStringLiteral("Position.SetCursor"), {value});
    }
    Integer GetLength() override { return Get(QStringLiteral("Position.GetLength")); }
    void SetSelectionMode(WordBool selecting) override
    {
        FLog.Record(QStringLiteral("Position.SetSelectionMode"), {selecting});
    }

private:
    // Common path for getters without arguments: an empty argument list and a fallback of 0.
    // Callers pass the full dotted name, as no prefix is added here.
    Integer Get(const QString &method) { return FLog.Answer<Integer>(method, {}, 0); }
    TFakeCallLog &FLog;
};

// Holds the editor rather than the log, because transforms run as long operations and need the
// editor's steps and events. With steps {25, 75}, Reverse reports 25, then 75, then hands
// Transform.Reverse to the log, then signals the end.
class TFakeTransform : public IAudioEditor2Transform
{
public:
    explicit TFakeTransform(TFakeAudioEditor &editor)
        : FEditor(editor)
    {}
    void PitchChange(Single percent) override { Run(u"PitchChange", {percent}); }
    void SpeedChange(Single percent) override { Run(u"SpeedChange", {percent}); }
    void InsertSilence(Integer ms) override { Run(u"InsertSilence", {ms}); }
    void MixStereoChannels(Single leftFromLeft,
                           Single leftFromRight,
                           Single rightFromLeft,
                           Single rightFromRight) override
    {
        Run(u"MixStereoChannels", {leftFromLeft, leftFromRight, rightFromLeft, rightFromRight});
    }
    void SilenceSelection() override { Run(u"SilenceSelection", {}); }
    void Reverse() override { Run(u"Reverse", {}); }
    void Invert() override { Run(u"Invert", {}); }
    void Amplify(Single gainPercent) override { Run(u"Amplify", {gainPercent}); }
    void Fade(Single fromPercent, Single toPercent) override
    {
        Run(u"Fade", {fromPercent, toPercent});
    }
    // The list mixes a Single and an Integer, and each QVariant keeps the type it was built from,
    // so the second entry is an integer value.
    void Normalize(Single peakPercent, Integer channelMode) override
    {
        Run(u"Normalize", {peakPercent, channelMode});
    }
    void Vibrato(Single depthPercent, Single rateHz, Single phaseDegrees) override
    {
        Run(u"Vibrato", {depthPercent, rateHz, phaseDegrees});
    }
    void Envelope(const TSampleArray &gains) override { Run(u"Envelope", {ArrayArg(gains)}); }
    void
    DynamicRangeCompressor(Single thresholdDb, Single ratePercent, Single outputPercent) override
    {
        Run(u"DynamicRangeCompressor", {thresholdDb, ratePercent, outputPercent});
    }
    void NoiseReduction(Single thresholdDb, Single ratePercent, Single rmsTimeMs) override
    {
        Run(u"NoiseReduction", {thresholdDb, ratePercent, rmsTimeMs});
    }
    void Echo(Single delayMs, Single mixPercent, Single feedbackPercent) override
    {
        Run(u"Echo", {delayMs, mixPercent, feedbackPercent});
    }
    void Phaser(Single delayMs, Single mixPercent, Single feedbackPercent) override
    {
        Run(u"Phaser", {delayMs, mixPercent, feedbackPercent});
    }
    void Flanger(Single delayRate,
                 Single mixPercent,
                 Single feedbackPercent,
                 Single sweepDepth,
                 Single sweepRatePercent,
                 Single sweepPhaseDegrees) override
    {
        Run(u"Flanger",
            {delayRate,
             mixPercent,
             feedbackPercent,
             sweepDepth,
             sweepRatePercent,
             sweepPhaseDegrees});
    }
    void Chorus(Single delayRate,
                Single mixPercent,
                Single feedbackPercent,
                Single sweepDepth,
                Single sweepRatePercent,
                Single sweepPhaseDegrees) override
    {
        Run(u"Chorus",
            {delayRate,
             mixPercent,
             feedbackPercent,
             sweepDepth,
             sweepRatePercent,
             sweepPhaseDegrees});
    }
    // The sixth entry, taps, is an Integer, while the five before it are Single values.
    void Reverb(Single delayMs,
                Single mixPercent,
                Single feedbackPercent,
                Single reverbGainPercent,
                Single reverbFrequencyHz,
                Integer taps) override
    {
        Run(u"Reverb",
            {delayMs, mixPercent, feedbackPercent, reverbGainPercent, reverbFrequencyHz, taps});
    }
    void LowPass(Single frequencyHz, Single steepnessPercent) override
    {
        Run(u"LowPass", {frequencyHz, steepnessPercent});
    }
    void BandPass(Single frequencyHz, Single steepnessPercent) override
    {
        Run(u"BandPass", {frequencyHz, steepnessPercent});
    }
    void Notch(Single frequencyHz, Single steepnessPercent) override
    {
        Run(u"Notch", {frequencyHz, steepnessPercent});
    }
    void HighPass(Single frequencyHz, Single steepnessPercent) override
    {
        Run(u"HighPass", {frequencyHz, steepnessPercent});
    }
    // Arguments are passed on in the order of the method's own signature, and that order differs
    // between the filters: gain comes first here, but LowShelf and HighShelf put the frequency
    // first. PeakEQ(3, 1000, 50) gives {3, 1000, 50}, while the same gain and frequency through
    // LowShelf give {1000, 3, 50}.
    void PeakEQ(Single gainDb, Single frequencyHz, Single steepnessPercent) override
    {
        Run(u"PeakEQ", {gainDb, frequencyHz, steepnessPercent});
    }
    void LowShelf(Single frequencyHz, Single gainDb, Single steepnessPercent) override
    {
        Run(u"LowShelf", {frequencyHz, gainDb, steepnessPercent});
    }
    void HighShelf(Single frequencyHz, Single gainDb, Single steepnessPercent) override
    {
        Run(u"HighShelf", {frequencyHz, gainDb, steepnessPercent});
    }
    // Two slots, gains then centres. Their lengths are not compared, so empty or unequal arrays
    // are passed on as given.
    void Equalizer(const TSampleArray &gains, const TSampleArray &centres) override
    {
        Run(u"Equalizer", {ArrayArg(gains), ArrayArg(centres)});
    }

private:
    // Adds the Transform. prefix, so the callers give the bare method name: Echo becomes
    // Transform.Echo. The argument list is taken by value and moved on, which avoids a second
    // copy.
    void Run(QStringView m, QVariantList args)
    {
        FEditor.RunLong(QStringLiteral("Transform.") + m.toString(), std::move(args));
    }
    TFakeAudioEditor &FEditor;
};

// No marker list is kept. Add and DeleteCurrent do not change what GetCount supplies as its
// fallback, and SetCurrentIndex does not select what GetStart, GetLength or GetName return.
class TFakeMarkers : public IAudioEditor2Markers
{
public:
    explicit TFakeMarkers(TFakeCallLog &log)
        : FLog(log)
    {}
    // The reserved values are passed on too, so the list has nine entries: start, length, name and
    // kind at indexes 0 to 3, and the reserved ones at 4 to 8. Dropping one would shift the
    // positions that a check on the log relies on.
    void Add(Integer start,
             Integer length,
             const QString &name,
             const QString &kind,
             Integer reserved1,
             Integer reserved2,
             Integer reserved3,
             Integer reserved4,
             Integer reserved5) override
    {
        FLog.Record(
            QStringLiteral("Markers.Add"),
            {start, length, name, kind, reserved1, reserved2, reserved3, reserved4, reserved5});
    }
    Integer GetCount() override
    {
        return FLog.Answer<Integer>(QStringLiteral("Markers.GetCount"), {}, 0);
    }
    void SetCurrentIndex(Integer index) override
    {
        FLog.Record(QStringLiteral("Markers.SetCurrentIndex"), {index});
    }
    Integer GetCurrentIndex() override
    {
        return FLog.Answer<Integer>(QStringLiteral("Markers.GetCurrentIndex"), {}, 0);
    }
    Integer GetStart() override
    {
        return FLog.Answer<Integer>(QStringLiteral("Markers.GetStart"), {}, 0);
    }
    Integer GetLength() override
    {
        return FLog.Answer<Integer>(QStringLiteral("Markers.GetLength"), {}, 0);
    }
    // The first empty braces are the argument list and the second are the fallback, a
    // default-constructed QString.
    QString GetName() override
    {
        return FLog.Answer<QString>(QStringLiteral("Markers.GetName"), {}, {});
    }
    void DeleteCurrent() override { FLog.Record(QStringLiteral("Markers.DeleteCurrent")); }

private:
    TFakeCallLog &FLog;
};

class TFakeFileFormat : public IAudioEditor2FileFormat
{
public:
    explicit TFakeFileFormat(TFakeCallLog &log)
        : FLog(log)
    {}
    void SetWaveFormat(Integer sampleRate, Integer channels, Integer bits) override
    {
        FLog.Record(QStringLiteral("FileFormat.SetWaveFormat"), {sampleRate, channels, bits});
    }
    // Channels come third here but second in SetWaveFormat: SetMP3Format(44100, 128, 2) gives
    // {44100, 128, 2}, while SetWaveFormat(44100, 2, 16) gives {44100, 2, 16}.
    void SetMP3Format(Integer sampleRate, Integer kbps, Integer channels) override
    {
        FLog.Record(QStringLiteral("FileFormat.SetMP3Format"), {sampleRate, kbps, channels});
    }
    // The encoder is neither used nor kept. A fixed text stands for it in the argument list, so
    // the entry shows that an encoder was set but not which object it was.
    void SetMP3Encoder(IAudioEditor2LameEnc &) override
    {
        FLog.Record(QStringLiteral("FileFormat.SetMP3Encoder"), {QStringLiteral("LameEnc")});
    }
    void SetOGGFormat(Integer sampleRate,
                      Integer channels,
                      Integer kbps,
                      Integer minKbps,
                      Integer maxKbps,
                      Smallint quality) override
    {
        FLog.Record(QStringLiteral("FileFormat.SetOGGFormat"),
                    {sampleRate, channels, kbps, minKbps, maxKbps, quality});
    }
    void SetWMAProfile(Integer profile) override
    {
        FLog.Record(QStringLiteral("FileFormat.SetWMAProfile"), {profile});
    }

private:
    TFakeCallLog &FLog;
};

// Tag setters and getters are not linked: SetTitle passes the value to the log, and GetTitle asks
// for an answer with an empty fallback.
class TFakeFileInfo : public IAudioEditor2FileInfo
{
public:
    explicit TFakeFileInfo(TFakeCallLog &log)
        : FLog(log)
    {}
    // The fallbacks of 44100 here and 2 in GetChannels match the rate and channel count that
    // GetSamples gives its silent block, so keep them in step when changing one.
    Integer GetSampleRate() override
    {
        return Answer(QStringLiteral("FileInfo.GetSampleRate"), 44100);
    }
    Integer GetChannels() override { return Answer(QStringLiteral("FileInfo.GetChannels"), 2); }
    QString GetFormatDescription() override
    {
        return S(QStringLiteral("FileInfo.GetFormatDescription"));
    }
    // Asks for qlonglong, the 64-bit integer type that QVariant handles natively, and lets the
    // return statement convert it to Int64.
    Int64 GetMissingFrames() override
    {
        return FLog.Answer<qlonglong>(QStringLiteral("FileInfo.GetMissingFrames"), {}, 0);
    }
    QString GetLeftOutDamage() override { return S(QStringLiteral("FileInfo.GetLeftOutDamage")); }
    QString GetTitle() override { return S(QStringLiteral("FileInfo.GetTitle")); }
    void SetTitle(const QString &value) override
    {
        FLog.Record(QStringLiteral("FileInfo.SetTitle"), {value});
    }
    QString GetArtist() override { return S(QStringLiteral("FileInfo.GetArtist")); }
    void SetArtist(const QString &value) override
    {
        FLog.Record(QStringLiteral("FileInfo.SetArtist"), {value});
    }
    QString GetAlbum() override { return S(QStringLiteral("FileInfo.GetAlbum")); }
    void SetAlbum(const QString &value) override
    {
        FLog.Record(QStringLiteral("FileInfo.SetAlbum"), {value});
    }
    QString GetComment() override { return S(QStringLiteral("FileInfo.GetComment")); }
    void SetComment(const QString &value) override
    {
        FLog.Record(QStringLiteral("FileInfo.SetComment"), {value});
    }
    Integer GetYear() override { return Answer(QStringLiteral("FileInfo.GetYear"), 0); }
    void SetYear(Integer value) override
    {
        FLog.Record(QStringLiteral("FileInfo.SetYear"), {value});
    }
    Integer GetGenre() override { return Answer(QStringLiteral("FileInfo.GetGenre"), 0); }
    void SetGenre(Integer value) override
    {
        FLog.Record(QStringLiteral("FileInfo.SetGenre"), {value});
    }
    // Calls the log directly because the Answer and S helpers pass no arguments. The fallback
    // depends on the index, so index 7 supplies "Genre 7" and different indexes stay
    // distinguishable. The index is not range-checked.
    QString GetGenreName(Integer index) override
    {
        return FLog.Answer<QString>(QStringLiteral("FileInfo.GetGenreName"),
                                    {index},
                                    QStringLiteral("Genre %1").arg(index));
    }

private:
    // Integer getters without arguments come through here, each choosing its own fallback.
    Integer Answer(const QString &method, Integer fallback)
    {
        return FLog.Answer<Integer>(method, {}, fallback);
    }
    // Text counterpart of Answer: no arguments, and a default-constructed QString as the fallback.
    QString S(const QString &n) { return FLog.Answer<QString>(n, {}, {}); }
    TFakeCallLog &FLog;
};

class TFakeChannel : public IAudioEditor2Channel
{
public:
    explicit TFakeChannel(TFakeCallLog &log)
        : FLog(log)
    {}
    void SetCurrentChannel(Integer channel) override
    {
        FLog.Record(QStringLiteral("Channel.SetCurrentChannel"), {channel});
    }
    // The entry carries just the flag. The channel number appears solely in the separate
    // Channel.SetCurrentChannel entry, so the order of the two calls matters when reading the log.
    void SetChannelEnabled(WordBool enabled) override
    {
        FLog.Record(QStringLiteral("Channel.SetChannelEnabled"), {enabled});
    }

private:
    TFakeCallLog &FLog;
};

// One class serves both axes; the prefix given at construction is what tells their entries apart.
class TFakeScale : public IAudioEditor2Scale
{
public:
    // The prefix must end with its dot, since the method name is appended directly: "ScaleX." and
    // "SetFont" make ScaleX.SetFont.
    TFakeScale(TFakeCallLog &log, QString prefix)
        : FLog(log)
        , FPrefix(std::move(prefix))
    {}
    void SetFont(const TAudioFont &font) override
    {
        FLog.Record(FPrefix + QStringLiteral("SetFont"), {QVariant::fromValue(font)});
    }
    void SetFormat(Integer format) override
    {
        FLog.Record(FPrefix + QStringLiteral("SetFormat"), {format});
    }
    void SetVisible(WordBool visible) override
    {
        FLog.Record(FPrefix + QStringLiteral("SetVisible"), {visible});
    }
    // The fallback is WordTrue and stays so after SetVisible(WordFalse), because visibility is not
    // stored.
    WordBool GetVisible() override
    {
        return FLog.Answer<WordBool>(FPrefix + QStringLiteral("GetVisible"), {}, WordTrue);
    }
    void SetOption(Integer option) override
    {
        FLog.Record(FPrefix + QStringLiteral("SetOption"), {option});
    }

private:
    TFakeCallLog &FLog;
    QString FPrefix;
};

// The numbered setters differ just in the index they give to Set, which builds the name from it.
class TFakeColors : public IAudioEditor2Colors
{
public:
    explicit TFakeColors(TFakeCallLog &log)
        : FLog(log)
    {}
    void SetColor01(TColor color) override { Set(1, color); }
    void SetColor02(TColor color) override { Set(2, color); }
    void SetColor03(TColor color) override { Set(3, color); }
    void SetColor04(TColor color) override { Set(4, color); }
    void SetColor05(TColor color) override { Set(5, color); }
    void SetColor06(TColor color) override { Set(6, color); }
    void SetColor07(TColor color) override { Set(7, color); }
    void SetColor08(TColor color) override { Set(8, color); }
    void SetColor09(TColor color) override { Set(9, color); }
    void SetColor10(TColor color) override { Set(10, color); }
    void SetColor11(TColor color) override { Set(11, color); }
    void SetColor12(TColor color) override { Set(12, color); }
    void SetColor13(TColor color) override { Set(13, color); }
    void SetColor14(TColor color) override { Set(14, color); }
    void SetColor15(TColor color) override { Set(15, color); }
    void SetColor16(TColor color) override { Set(16, color); }
    void SetColor17(TColor color) override { Set(17, color); }

private:
    // The index is padded to two decimal digits to match the method names, so 7 gives
    // Colors.SetColor07 and 17 gives Colors.SetColor17. The colour is passed as text: a dollar
    // sign and lower-case hex padded to six digits, so 255 becomes $0000ff. Six is a minimum
    // width, not a limit: 0xFF000005 becomes $ff000005. The cast to an unsigned type keeps a
    // negative value from being formatted with a minus sign.
    void Set(int index, TColor c)
    {
        FLog.Record(
            QStringLiteral("Colors.SetColor%1").arg(index, 2, 10, QLatin1Char('0')),
            {QStringLiteral("$%1").arg(static_cast<std::uint32_t>(c), 6, 16, QLatin1Char('0'))});
    }
    TFakeCallLog &FLog;
};

} // namespace

// Defined here because its members are types from the unnamed namespace above, which other source
// files cannot name. It holds them by value, so they live exactly as long as this struct.
struct TFakeAudioEditor::TParts
{
    TParts(TFakeAudioEditor &e, TFakeCallLog &log)
        : Position(log)
        , Transform(e)
        , Markers(log)
        , FileFormat(log)
        , FileInfo(log)
        , Channel(log)
        , ScaleX(log, QStringLiteral("ScaleX."))
        , ScaleY(log, QStringLiteral("ScaleY."))
        , Colors(log)
    {}
    TFakePosition Position;
    // The one part that gets the editor instead of the log, since it calls RunLong.
    TFakeTransform Transform;
    TFakeMarkers Markers;
    TFakeFileFormat FileFormat;
    TFakeFileInfo FileInfo;
    TFakeChannel Channel;
    TFakeScale ScaleX;
    TFakeScale ScaleY;
    TFakeColors Colors;
};

// The parts receive *this while the editor is still being constructed. That works because
// TFakeTransform's constructor just stores the reference; calling the editor from there would
// reach a half-built object. The log is held by reference throughout, so it must outlive the
// editor.
TFakeAudioEditor::TFakeAudioEditor(TFakeCallLog &log)
    : FLog(log)
    , FParts(std::make_unique<TParts>(*this, log))
{}

// Defaulted here, after TParts is complete, because the unique_ptr has to be able to delete it.
// Defaulting it where TParts is just declared would not compile.
TFakeAudioEditor::~TFakeAudioEditor() = default;

// Plays a long operation synchronously: OnBlockOperation for each step in order, then the log
// entry, then OnEndOperation. With steps {0, 50, 100}, Open makes three progress calls, passes
// Editor.Open to the log and signals the end once. With no steps there are no events, just the log
// entry; with no sink, the steps pass silently.
void TFakeAudioEditor::RunLong(const QString &name, QVariantList args)
{
    // Signals the end from a destructor, so it runs after Record and also when a handler or Record
    // throws.
    struct TEnd
    {
        TFakeAudioEditor *E;
        // Fixed before the first step is played, so the end is signalled only for an operation
        // that had steps.
        bool Started;
        ~TEnd()
        {
            // The sink is tested again here because a handler may have removed it in the meantime.
            // An exception leaving OnEndOperation would end the program, as destructors are
            // noexcept by default.
            if (Started && E->FEvents) {
                E->FEvents->OnEndOperation();
            }
        }
    } end{this, !FSteps.isEmpty()};
    for (Smallint p : FSteps) {
        // Tested on each pass rather than once, so a sink removed by its own handler is not called
        // for the remaining steps.
        if (FEvents) {
            FEvents->OnBlockOperation(p);
        }
    }
    // Comes after the progress events, so a handler that inspects the log during a step does not
    // yet find this operation in it.
    FLog.Record(name, std::move(args));
}

// Lets outside code raise an event by hand. This and the other Fire methods call the sink
// directly, do nothing without one, and leave no entry in the log.
void TFakeAudioEditor::FireChangePosition()
{
    if (FEvents) {
        FEvents->OnChangePosition();
    }
}

void TFakeAudioEditor::FireChangePlayPosition()
{
    if (FEvents) {
        FEvents->OnChangePlayPosition();
    }
}

void TFakeAudioEditor::FireMeter(Integer left, Integer right)
{
    if (FEvents) {
        FEvents->OnMeter(left, right);
    }
}

void TFakeAudioEditor::FireDblClick()
{
    if (FEvents) {
        FEvents->OnDblClick();
    }
}

void TFakeAudioEditor::Open(const QString &fileName, Integer flags)
{
    RunLong(QStringLiteral("Editor.Open"), {fileName, flags});
}
// Goes straight to the log, unlike Open, so it raises no progress or end events even when steps
// are set.
void TFakeAudioEditor::NewDocument(Integer sampleRate, Integer channels)
{
    FLog.Record(QStringLiteral("Editor.NewDocument"), {sampleRate, channels});
}
void TFakeAudioEditor::SaveAs(const QString &fileName, WordBool sel, Integer code)
{
    RunLong(QStringLiteral("Editor.SaveAs"), {fileName, sel, code});
}
void TFakeAudioEditor::Close()
{
    FLog.Record(QStringLiteral("Editor.Close"));
}
void TFakeAudioEditor::Play(Integer mode)
{
    FLog.Record(QStringLiteral("Editor.Play"), {mode});
}
void TFakeAudioEditor::Stop()
{
    FLog.Record(QStringLiteral("Editor.Stop"));
}
void TFakeAudioEditor::Pause()
{
    FLog.Record(QStringLiteral("Editor.Pause"));
}
void TFakeAudioEditor::Resume()
{
    FLog.Record(QStringLiteral("Editor.Resume"));
}
Smallint TFakeAudioEditor::GetPlayState()
{
    return FLog.Answer<Smallint>(QStringLiteral("Editor.GetPlayState"), {}, 0);
}
// The fallback is a silent block of two values per requested frame: count 100 gives 200 zeros.
// Negative counts are clamped to 0 first, since casting one to std::size_t would wrap to a huge
// size. The cast precedes the doubling so that it is not done in int. The argument list still
// holds the count as it was passed, so -5 is shown as -5. The block is built on each call, even if
// the log has another answer.
TSampleArray TFakeAudioEditor::GetSamples(Integer count)
{
    return FLog.Answer<TSampleArray>(
        QStringLiteral("Editor.GetSamples"),
        {count},
        TSampleArray::Zeros(static_cast<std::size_t>(std::max(count, 0)) * 2, 2, 44100));
}
void TFakeAudioEditor::InsertSamples(const TSampleArray &samples)
{
    FLog.Record(QStringLiteral("Editor.InsertSamples"), {ArrayArg(samples)});
}
void TFakeAudioEditor::ZoomToSelection()
{
    FLog.Record(QStringLiteral("Editor.ZoomToSelection"));
}
void TFakeAudioEditor::ZoomOut()
{
    FLog.Record(QStringLiteral("Editor.ZoomOut"));
}
void TFakeAudioEditor::ZoomFull()
{
    FLog.Record(QStringLiteral("Editor.ZoomFull"));
}
void TFakeAudioEditor::SetView(Integer first, Integer last)
{
    FLog.Record(QStringLiteral("Editor.SetView"), {first, last});
}
void TFakeAudioEditor::Refresh()
{
    FLog.Record(QStringLiteral("Editor.Refresh"));
}
void TFakeAudioEditor::SetVerticalZoom(Integer level)
{
    FLog.Record(QStringLiteral("Editor.SetVerticalZoom"), {level});
}
void TFakeAudioEditor::Undo()
{
    FLog.Record(QStringLiteral("Editor.Undo"));
}
void TFakeAudioEditor::Redo()
{
    FLog.Record(QStringLiteral("Editor.Redo"));
}
void TFakeAudioEditor::Copy()
{
    FLog.Record(QStringLiteral("Editor.Copy"));
}
void TFakeAudioEditor::Cut()
{
    FLog.Record(QStringLiteral("Editor.Cut"));
}
void TFakeAudioEditor::Paste()
{
    FLog.Record(QStringLiteral("Editor.Paste"));
}
void TFakeAudioEditor::DeleteSelection()
{
    FLog.Record(QStringLiteral("Editor.DeleteSelection"));
}
void TFakeAudioEditor::InsertFile(const QString &fileName)
{
    RunLong(QStringLiteral("Editor.InsertFile"), {fileName});
}
void TFakeAudioEditor::PasteMix(Single selectionPercent, Single clipboardPercent)
{
    RunLong(QStringLiteral("Editor.PasteMix"), {selectionPercent, clipboardPercent});
}
void TFakeAudioEditor::MixFile(Single selectionPercent, const QString &fileName, Single filePercent)
{
    RunLong(QStringLiteral("Editor.MixFile"), {selectionPercent, fileName, filePercent});
}
void TFakeAudioEditor::ConvertFormat(Integer sampleRate, Integer channels)
{
    RunLong(QStringLiteral("Editor.ConvertFormat"), {sampleRate, channels});
}
// No nesting depth is tracked, so a missing or extra EndEditGroup goes unnoticed here and has to
// be found by comparing the entries.
void TFakeAudioEditor::BeginEditGroup()
{
    FLog.Record(QStringLiteral("Editor.BeginEditGroup"));
}
void TFakeAudioEditor::EndEditGroup()
{
    FLog.Record(QStringLiteral("Editor.EndEditGroup"));
}
// Edits do not affect this: after Cut, the fallback is still WordFalse, as it is for CanRedo after
// Undo.
WordBool TFakeAudioEditor::CanUndo()
{
    return FLog.Answer<WordBool>(QStringLiteral("Editor.CanUndo"), {}, WordFalse);
}
WordBool TFakeAudioEditor::CanRedo()
{
    return FLog.Answer<WordBool>(QStringLiteral("Editor.CanRedo"), {}, WordFalse);
}
Integer TFakeAudioEditor::GetTypeBorder()
{
    return FLog.Answer<Integer>(QStringLiteral("Editor.GetTypeBorder"), {}, 0);
}
void TFakeAudioEditor::SetTypeBorder(Integer value)
{
    FLog.Record(QStringLiteral("Editor.SetTypeBorder"), {value});
}
Integer TFakeAudioEditor::GetTypeView()
{
    return FLog.Answer<Integer>(QStringLiteral("Editor.GetTypeView"), {}, 0);
}
void TFakeAudioEditor::SetTypeView(Integer value)
{
    FLog.Record(QStringLiteral("Editor.SetTypeView"), {value});
}

// Fetching a sub-object is itself logged, here and in the getters below. GetPosition().GetLength()
// therefore passes Editor.GetPosition to the log before Position.GetLength, while a caller that
// keeps the reference logs the fetch once. The reference points into FParts and must not be used
// after the editor is destroyed.
IAudioEditor2Position &TFakeAudioEditor::GetPosition()
{
    FLog.Record(QStringLiteral("Editor.GetPosition"));
    return FParts->Position;
}
IAudioEditor2Transform &TFakeAudioEditor::GetTransform()
{
    FLog.Record(QStringLiteral("Editor.GetTransform"));
    return FParts->Transform;
}
IAudioEditor2Markers &TFakeAudioEditor::GetMarkers()
{
    FLog.Record(QStringLiteral("Editor.GetMarkers"));
    return FParts->Markers;
}
IAudioEditor2FileFormat &TFakeAudioEditor::GetFileFormat()
{
    FLog.Record(QStringLiteral("Editor.GetFileFormat"));
    return FParts->FileFormat;
}
IAudioEditor2FileInfo &TFakeAudioEditor::GetFileInfo()
{
    FLog.Record(QStringLiteral("Editor.GetFileInfo"));
    return FParts->FileInfo;
}
IAudioEditor2Channel &TFakeAudioEditor::GetChannel()
{
    FLog.Record(QStringLiteral("Editor.GetChannel"));
    return FParts->Channel;
}
IAudioEditor2Scale &TFakeAudioEditor::GetScaleX()
{
    FLog.Record(QStringLiteral("Editor.GetScaleX"));
    return FParts->ScaleX;
}
IAudioEditor2Scale &TFakeAudioEditor::GetScaleY()
{
    FLog.Record(QStringLiteral("Editor.GetScaleY"));
    return FParts->ScaleY;
}
IAudioEditor2Colors &TFakeAudioEditor::GetColors()
{
    FLog.Record(QStringLiteral("Editor.GetColors"));
    return FParts->Colors;
}
