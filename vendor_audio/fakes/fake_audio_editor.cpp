#include "vendor_audio/fakes/fake_audio_editor.h"

namespace {

QVariant ArrayArg(const TSampleArray &a)
{
    return QVariant::fromValue(a);
}

class TFakePosition : public IAudioEditor2Position
{
public:
    explicit TFakePosition(TFakeCallLog &log)
        : L(log)
    {}
    void MillisecondsToSamples(Integer ms, Integer &samples) override
    {
        samples = L.Answer<Integer>(QStringLiteral("Position.MillisecondsToSamples"), {ms}, 0);
    }
    void SamplesToMilliseconds(Integer samples, Integer &ms) override
    {
        ms = L.Answer<Integer>(QStringLiteral("Position.SamplesToMilliseconds"), {samples}, 0);
    }
    Integer GetSelectionStart() override
    {
        return Get(QStringLiteral("Position.GetSelectionStart"));
    }
    void SetSelectionStart(Integer v) override
    {
        L.Record(QStringLiteral("Position.SetSelectionStart"), {v});
    }
    Integer GetSelectionEnd() override { return Get(QStringLiteral("Position.GetSelectionEnd")); }
    void SetSelectionEnd(Integer v) override
    {
        L.Record(QStringLiteral("Position.SetSelectionEnd"), {v});
    }
    Integer GetViewStart() override { return Get(QStringLiteral("Position.GetViewStart")); }
    void SetViewStart(Integer v) override
    {
        L.Record(QStringLiteral("Position.SetViewStart"), {v});
    }
    Integer GetViewEnd() override { return Get(QStringLiteral("Position.GetViewEnd")); }
    void SetViewEnd(Integer v) override { L.Record(QStringLiteral("Position.SetViewEnd"), {v}); }
    Integer GetCursor() override { return Get(QStringLiteral("Position.GetCursor")); }
    void SetCursor(Integer v) override { L.Record(QStringLiteral("Position.SetCursor"), {v}); }
    Integer GetLength() override { return Get(QStringLiteral("Position.GetLength")); }
    void SetSelectionMode(WordBool v) override
    {
        L.Record(QStringLiteral("Position.SetSelectionMode"), {v});
    }

private:
    Integer Get(const QString &n) { return L.Answer<Integer>(n, {}, 0); }
    TFakeCallLog &L;
};

class TFakeTransform : public IAudioEditor2Transform
{
public:
    explicit TFakeTransform(TFakeAudioEditor &editor)
        : E(editor)
    {}
    void PitchChange(Single p) override { Run(u"PitchChange", {p}); }
    void SpeedChange(Single p) override { Run(u"SpeedChange", {p}); }
    void InsertSilence(Integer ms) override { Run(u"InsertSilence", {ms}); }
    void MixStereoChannels(Single a, Single b, Single c, Single d) override
    {
        Run(u"MixStereoChannels", {a, b, c, d});
    }
    void SilenceSelection() override { Run(u"SilenceSelection", {}); }
    void Reverse() override { Run(u"Reverse", {}); }
    void Invert() override { Run(u"Invert", {}); }
    void Amplify(Single g) override { Run(u"Amplify", {g}); }
    void Fade(Single a, Single b) override { Run(u"Fade", {a, b}); }
    void Normalize(Single p, Integer m) override { Run(u"Normalize", {p, m}); }
    void Vibrato(Single a, Single b, Single c) override { Run(u"Vibrato", {a, b, c}); }
    void Envelope(const TSampleArray &g) override { Run(u"Envelope", {ArrayArg(g)}); }
    void DynamicRangeCompressor(Single a, Single b, Single c) override
    {
        Run(u"DynamicRangeCompressor", {a, b, c});
    }
    void NoiseReduction(Single a, Single b, Single c) override
    {
        Run(u"NoiseReduction", {a, b, c});
    }
    void Echo(Single a, Single b, Single c) override { Run(u"Echo", {a, b, c}); }
    void Phaser(Single a, Single b, Single c) override { Run(u"Phaser", {a, b, c}); }
    void Flanger(Single a, Single b, Single c, Single d, Single e, Single f) override
    {
        Run(u"Flanger", {a, b, c, d, e, f});
    }
    void Chorus(Single a, Single b, Single c, Single d, Single e, Single f) override
    {
        Run(u"Chorus", {a, b, c, d, e, f});
    }
    void Reverb(Single a, Single b, Single c, Single d, Single e, Integer taps) override
    {
        Run(u"Reverb", {a, b, c, d, e, taps});
    }
    void LowPass(Single f, Single s) override { Run(u"LowPass", {f, s}); }
    void BandPass(Single f, Single s) override { Run(u"BandPass", {f, s}); }
    void Notch(Single f, Single s) override { Run(u"Notch", {f, s}); }
    void HighPass(Single f, Single s) override { Run(u"HighPass", {f, s}); }
    void PeakEQ(Single g, Single f, Single s) override { Run(u"PeakEQ", {g, f, s}); }
    void LowShelf(Single f, Single g, Single s) override { Run(u"LowShelf", {f, g, s}); }
    void HighShelf(Single f, Single g, Single s) override { Run(u"HighShelf", {f, g, s}); }
    void Equalizer(const TSampleArray &g, const TSampleArray &c) override
    {
        Run(u"Equalizer", {ArrayArg(g), ArrayArg(c)});
    }

private:
    void Run(QStringView m, QVariantList args)
    {
        E.RunLong(QStringLiteral("Transform.") + m.toString(), std::move(args));
    }
    TFakeAudioEditor &E;
};

class TFakeMarkers : public IAudioEditor2Markers
{
public:
    explicit TFakeMarkers(TFakeCallLog &log)
        : L(log)
    {}
    void Add(Integer start,
             Integer length,
             const QString &name,
             const QString &kind,
             Integer r1,
             Integer r2,
             Integer r3,
             Integer r4,
             Integer r5) override
    {
        L.Record(QStringLiteral("Markers.Add"), {start, length, name, kind, r1, r2, r3, r4, r5});
    }
    Integer GetCount() override
    {
        return L.Answer<Integer>(QStringLiteral("Markers.GetCount"), {}, 0);
    }
    void SetCurrentIndex(Integer i) override
    {
        L.Record(QStringLiteral("Markers.SetCurrentIndex"), {i});
    }
    Integer GetCurrentIndex() override
    {
        return L.Answer<Integer>(QStringLiteral("Markers.GetCurrentIndex"), {}, 0);
    }
    Integer GetStart() override
    {
        return L.Answer<Integer>(QStringLiteral("Markers.GetStart"), {}, 0);
    }
    Integer GetLength() override
    {
        return L.Answer<Integer>(QStringLiteral("Markers.GetLength"), {}, 0);
    }
    QString GetName() override
    {
        return L.Answer<QString>(QStringLiteral("Markers.GetName"), {}, {});
    }
    void DeleteCurrent() override { L.Record(QStringLiteral("Markers.DeleteCurrent")); }

private:
    TFakeCallLog &L;
};

class TFakeFileFormat : public IAudioEditor2FileFormat
{
public:
    explicit TFakeFileFormat(TFakeCallLog &log)
        : L(log)
    {}
    void SetWaveFormat(Integer r, Integer c, Integer b) override
    {
        L.Record(QStringLiteral("FileFormat.SetWaveFormat"), {r, c, b});
    }
    void SetMP3Format(Integer r, Integer k, Integer c) override
    {
        L.Record(QStringLiteral("FileFormat.SetMP3Format"), {r, k, c});
    }
    void SetMP3Encoder(IAudioEditor2LameEnc &) override
    {
        L.Record(QStringLiteral("FileFormat.SetMP3Encoder"), {QStringLiteral("LameEnc")});
    }
    void SetOGGFormat(Integer r, Integer c, Integer k, Integer mn, Integer mx, Smallint q) override
    {
        L.Record(QStringLiteral("FileFormat.SetOGGFormat"), {r, c, k, mn, mx, q});
    }
    void SetWMAProfile(Integer p) override
    {
        L.Record(QStringLiteral("FileFormat.SetWMAProfile"), {p});
    }

private:
    TFakeCallLog &L;
};

class TFakeFileInfo : public IAudioEditor2FileInfo
{
public:
    explicit TFakeFileInfo(TFakeCallLog &log)
        : L(log)
    {}
    Integer GetSampleRate() override { return I(QStringLiteral("FileInfo.GetSampleRate"), 44100); }
    Integer GetChannels() override { return I(QStringLiteral("FileInfo.GetChannels"), 2); }
    QString GetFormatDescription() override
    {
        return S(QStringLiteral("FileInfo.GetFormatDescription"));
    }
    QString GetTitle() override { return S(QStringLiteral("FileInfo.GetTitle")); }
    void SetTitle(const QString &v) override { L.Record(QStringLiteral("FileInfo.SetTitle"), {v}); }
    QString GetArtist() override { return S(QStringLiteral("FileInfo.GetArtist")); }
    void SetArtist(const QString &v) override
    {
        L.Record(QStringLiteral("FileInfo.SetArtist"), {v});
    }
    QString GetAlbum() override { return S(QStringLiteral("FileInfo.GetAlbum")); }
    void SetAlbum(const QString &v) override { L.Record(QStringLiteral("FileInfo.SetAlbum"), {v}); }
    QString GetComment() override { return S(QStringLiteral("FileInfo.GetComment")); }
    void SetComment(const QString &v) override
    {
        L.Record(QStringLiteral("FileInfo.SetComment"), {v});
    }
    Integer GetYear() override { return I(QStringLiteral("FileInfo.GetYear"), 0); }
    void SetYear(Integer v) override { L.Record(QStringLiteral("FileInfo.SetYear"), {v}); }
    Integer GetGenre() override { return I(QStringLiteral("FileInfo.GetGenre"), 0); }
    void SetGenre(Integer v) override { L.Record(QStringLiteral("FileInfo.SetGenre"), {v}); }
    QString GetGenreName(Integer i) override
    {
        return L.Answer<QString>(
            QStringLiteral("FileInfo.GetGenreName"), {i}, QStringLiteral("Genre %1").arg(i));
    }

private:
    Integer I(const QString &n, Integer fallback) { return L.Answer<Integer>(n, {}, fallback); }
    QString S(const QString &n) { return L.Answer<QString>(n, {}, {}); }
    TFakeCallLog &L;
};

class TFakeChannel : public IAudioEditor2Channel
{
public:
    explicit TFakeChannel(TFakeCallLog &log)
        : L(log)
    {}
    void SetCurrentChannel(Integer c) override
    {
        L.Record(QStringLiteral("Channel.SetCurrentChannel"), {c});
    }
    void SetChannelEnabled(WordBool e) override
    {
        L.Record(QStringLiteral("Channel.SetChannelEnabled"), {e});
    }

private:
    TFakeCallLog &L;
};

class TFakeScale : public IAudioEditor2Scale
{
public:
    TFakeScale(TFakeCallLog &log, QString prefix)
        : L(log)
        , P(std::move(prefix))
    {}
    void SetFont(const TAudioFont &f) override
    {
        L.Record(P + QStringLiteral("SetFont"), {QVariant::fromValue(f)});
    }
    void SetFormat(Integer f) override { L.Record(P + QStringLiteral("SetFormat"), {f}); }
    void SetVisible(WordBool v) override { L.Record(P + QStringLiteral("SetVisible"), {v}); }
    WordBool GetVisible() override
    {
        return L.Answer<WordBool>(P + QStringLiteral("GetVisible"), {}, WordTrue);
    }
    void SetOption(Integer o) override { L.Record(P + QStringLiteral("SetOption"), {o}); }

private:
    TFakeCallLog &L;
    QString P;
};

class TFakeColors : public IAudioEditor2Colors
{
public:
    explicit TFakeColors(TFakeCallLog &log)
        : L(log)
    {}
    void SetColor01(TColor c) override { Set(1, c); }
    void SetColor02(TColor c) override { Set(2, c); }
    void SetColor03(TColor c) override { Set(3, c); }
    void SetColor04(TColor c) override { Set(4, c); }
    void SetColor05(TColor c) override { Set(5, c); }
    void SetColor06(TColor c) override { Set(6, c); }
    void SetColor07(TColor c) override { Set(7, c); }
    void SetColor08(TColor c) override { Set(8, c); }
    void SetColor09(TColor c) override { Set(9, c); }
    void SetColor10(TColor c) override { Set(10, c); }
    void SetColor11(TColor c) override { Set(11, c); }
    void SetColor12(TColor c) override { Set(12, c); }
    void SetColor13(TColor c) override { Set(13, c); }
    void SetColor14(TColor c) override { Set(14, c); }
    void SetColor15(TColor c) override { Set(15, c); }
    void SetColor16(TColor c) override { Set(16, c); }
    void SetColor17(TColor c) override { Set(17, c); }

private:
    void Set(int index, TColor c)
    {
        L.Record(
            QStringLiteral("Colors.SetColor%1").arg(index, 2, 10, QLatin1Char('0')),
            {QStringLiteral("$%1").arg(static_cast<std::uint32_t>(c), 6, 16, QLatin1Char('0'))});
    }
    TFakeCallLog &L;
};

} // namespace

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
    TFakeTransform Transform;
    TFakeMarkers Markers;
    TFakeFileFormat FileFormat;
    TFakeFileInfo FileInfo;
    TFakeChannel Channel;
    TFakeScale ScaleX;
    TFakeScale ScaleY;
    TFakeColors Colors;
};

TFakeAudioEditor::TFakeAudioEditor(TFakeCallLog &log)
    : FLog(log)
    , FParts(std::make_unique<TParts>(*this, log))
{}

TFakeAudioEditor::~TFakeAudioEditor() = default;

void TFakeAudioEditor::RunLong(const QString &name, QVariantList args)
{
    struct TEnd
    {
        TFakeAudioEditor *E;
        bool Started;
        ~TEnd()
        {
            if (Started && E->FEvents)
                E->FEvents->OnEndOperation();
        }
    } end{this, !FSteps.isEmpty()};
    for (Smallint p : FSteps)
        if (FEvents)
            FEvents->OnBlockOperation(p);
    FLog.Record(name, std::move(args));
}

void TFakeAudioEditor::FireChangePosition()
{
    if (FEvents)
        FEvents->OnChangePosition();
}

void TFakeAudioEditor::FireChangePlayPosition()
{
    if (FEvents)
        FEvents->OnChangePlayPosition();
}

void TFakeAudioEditor::FireMeter(Integer left, Integer right)
{
    if (FEvents)
        FEvents->OnMeter(left, right);
}

void TFakeAudioEditor::FireDblClick()
{
    if (FEvents)
        FEvents->OnDblClick();
}

void TFakeAudioEditor::Open(const QString &f, Integer flags)
{
    RunLong(QStringLiteral("Editor.Open"), {f, flags});
}
void TFakeAudioEditor::NewDocument(Integer r, Integer c)
{
    FLog.Record(QStringLiteral("Editor.NewDocument"), {r, c});
}
void TFakeAudioEditor::SaveAs(const QString &f, WordBool sel, Integer code)
{
    RunLong(QStringLiteral("Editor.SaveAs"), {f, sel, code});
}
void TFakeAudioEditor::Close()
{
    FLog.Record(QStringLiteral("Editor.Close"));
}
void TFakeAudioEditor::Play(Integer m)
{
    FLog.Record(QStringLiteral("Editor.Play"), {m});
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
TSampleArray TFakeAudioEditor::GetSamples(Integer count)
{
    return FLog.Answer<TSampleArray>(
        QStringLiteral("Editor.GetSamples"),
        {count},
        TSampleArray::Zeros(static_cast<std::size_t>(std::max(count, 0)) * 2, 2, 44100));
}
void TFakeAudioEditor::InsertSamples(const TSampleArray &a)
{
    FLog.Record(QStringLiteral("Editor.InsertSamples"), {ArrayArg(a)});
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
void TFakeAudioEditor::SetView(Integer a, Integer b)
{
    FLog.Record(QStringLiteral("Editor.SetView"), {a, b});
}
void TFakeAudioEditor::Refresh()
{
    FLog.Record(QStringLiteral("Editor.Refresh"));
}
void TFakeAudioEditor::SetVerticalZoom(Integer l)
{
    FLog.Record(QStringLiteral("Editor.SetVerticalZoom"), {l});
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
void TFakeAudioEditor::InsertFile(const QString &f)
{
    RunLong(QStringLiteral("Editor.InsertFile"), {f});
}
void TFakeAudioEditor::PasteMix(Single a, Single b)
{
    RunLong(QStringLiteral("Editor.PasteMix"), {a, b});
}
void TFakeAudioEditor::MixFile(Single a, const QString &f, Single b)
{
    RunLong(QStringLiteral("Editor.MixFile"), {a, f, b});
}
void TFakeAudioEditor::ConvertFormat(Integer r, Integer c)
{
    RunLong(QStringLiteral("Editor.ConvertFormat"), {r, c});
}
void TFakeAudioEditor::BeginEditGroup()
{
    FLog.Record(QStringLiteral("Editor.BeginEditGroup"));
}
void TFakeAudioEditor::EndEditGroup()
{
    FLog.Record(QStringLiteral("Editor.EndEditGroup"));
}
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
void TFakeAudioEditor::SetTypeBorder(Integer v)
{
    FLog.Record(QStringLiteral("Editor.SetTypeBorder"), {v});
}
Integer TFakeAudioEditor::GetTypeView()
{
    return FLog.Answer<Integer>(QStringLiteral("Editor.GetTypeView"), {}, 0);
}
void TFakeAudioEditor::SetTypeView(Integer v)
{
    FLog.Record(QStringLiteral("Editor.SetTypeView"), {v});
}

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
