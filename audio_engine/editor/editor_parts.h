#pragma once

// The sub-interfaces of the editor engine. Each is a thin face over TAudioEditorEngine; the
// display settings (rulers, colours, shown channels) are kept here for a widget to read.

#include "audio_engine/editor/audio_editor_engine.h"

#include <array>

class TEditorPosition : public IAudioEditor2Position
{
public:
    explicit TEditorPosition(TAudioEditorEngine &e)
        : E(e)
    {}
    void MillisecondsToSamples(Integer ms, Integer &samples) override;
    void SamplesToMilliseconds(Integer samples, Integer &ms) override;
    Integer GetSelectionStart() override { return Integer(E.SelectionStart()); }
    void SetSelectionStart(Integer v) override { E.SetSelectionStart(v); }
    Integer GetSelectionEnd() override { return Integer(E.SelectionEnd()); }
    void SetSelectionEnd(Integer v) override { E.SetSelectionEnd(v); }
    Integer GetViewStart() override { return Integer(E.ViewStart()); }
    void SetViewStart(Integer v) override { E.SetViewStart(v); }
    Integer GetViewEnd() override { return Integer(E.ViewEnd()); }
    void SetViewEnd(Integer v) override { E.SetViewEnd(v); }
    Integer GetCursor() override { return Integer(E.Cursor()); }
    void SetCursor(Integer v) override { E.SetCursor(v); }
    Integer GetLength() override { return Integer(std::min<Int64>(E.Length(), 0x7FFFFFFF)); }
    void SetSelectionMode(WordBool selecting) override { E.SetSelectionMode(selecting != 0); }

private:
    TAudioEditorEngine &E;
};

class TEditorTransform : public IAudioEditor2Transform
{
public:
    explicit TEditorTransform(TAudioEditorEngine &e)
        : E(e)
    {}
    void PitchChange(Single p) override
    {
        Run([&](TEffectFactory &f) { return f.PitchChange(p); });
    }
    void SpeedChange(Single p) override
    {
        Run([&](TEffectFactory &f) { return f.SpeedChange(p); });
    }
    void InsertSilence(Integer ms) override { E.CheckEditable(), E.InsertSilenceAtCursor(ms); }
    void MixStereoChannels(Single a, Single b, Single c, Single d) override
    {
        Run([&](TEffectFactory &f) { return f.MixStereoChannels(a, b, c, d); });
    }
    void SilenceSelection() override { E.CheckEditable(), E.SilenceSelection(); }
    void Reverse() override { E.CheckEditable(), E.ReverseSelection(); }
    void Invert() override { E.CheckEditable(), E.InvertSelection(); }
    void Amplify(Single g) override
    {
        Run([&](TEffectFactory &f) { return f.Amplify(g); });
    }
    void Fade(Single a, Single b) override
    {
        Run([&](TEffectFactory &f) { return f.Fade(a, b); });
    }
    void Normalize(Single p, Integer m) override
    {
        Run([&](TEffectFactory &f) { return f.Normalize(p, m); });
    }
    void Vibrato(Single a, Single b, Single c) override
    {
        Run([&](TEffectFactory &f) { return f.Vibrato(a, b, c); });
    }
    void Envelope(const TSampleArray &g) override
    {
        Run([&](TEffectFactory &f) { return f.Envelope(g.Values()); });
    }
    void DynamicRangeCompressor(Single a, Single b, Single c) override
    {
        Run([&](TEffectFactory &f) { return f.DynamicRangeCompressor(a, b, c); });
    }
    void NoiseReduction(Single a, Single b, Single c) override
    {
        Run([&](TEffectFactory &f) { return f.NoiseReduction(a, b, c); });
    }
    void Echo(Single a, Single b, Single c) override
    {
        Run([&](TEffectFactory &f) { return f.Echo(a, b, c); });
    }
    void Phaser(Single a, Single b, Single c) override
    {
        Run([&](TEffectFactory &f) { return f.Phaser(a, b, c); });
    }
    void Flanger(Single a, Single b, Single c, Single d, Single e, Single g) override
    {
        Run([&](TEffectFactory &f) { return f.Flanger(a, b, c, d, e, g); });
    }
    void Chorus(Single a, Single b, Single c, Single d, Single e, Single g) override
    {
        Run([&](TEffectFactory &f) { return f.Chorus(a, b, c, d, e, g); });
    }
    void Reverb(Single a, Single b, Single c, Single d, Single e, Integer t) override
    {
        Run([&](TEffectFactory &f) { return f.Reverb(a, b, c, d, e, t); });
    }
    void LowPass(Single a, Single b) override
    {
        Run([&](TEffectFactory &f) { return f.LowPass(a, b); });
    }
    void BandPass(Single a, Single b) override
    {
        Run([&](TEffectFactory &f) { return f.BandPass(a, b); });
    }
    void Notch(Single a, Single b) override
    {
        Run([&](TEffectFactory &f) { return f.Notch(a, b); });
    }
    void HighPass(Single a, Single b) override
    {
        Run([&](TEffectFactory &f) { return f.HighPass(a, b); });
    }
    void PeakEQ(Single g, Single a, Single b) override
    {
        Run([&](TEffectFactory &f) { return f.PeakEQ(g, a, b); });
    }
    void LowShelf(Single a, Single g, Single b) override
    {
        Run([&](TEffectFactory &f) { return f.LowShelf(a, g, b); });
    }
    void HighShelf(Single a, Single g, Single b) override
    {
        Run([&](TEffectFactory &f) { return f.HighShelf(a, g, b); });
    }
    void Equalizer(const TSampleArray &g, const TSampleArray &c) override
    {
        Run([&](TEffectFactory &f) { return f.Equalizer(g.Values(), c.Values()); });
    }

private:
    template<class Make>
    void Run(Make make)
    {
        E.CheckEditable();
        E.RunEffect(make(E.Effects()));
    }
    TAudioEditorEngine &E;
};

class TEditorMarkers : public IAudioEditor2Markers
{
public:
    explicit TEditorMarkers(TAudioEditorEngine &e)
        : E(e)
    {}
    void Add(Integer start,
             Integer length,
             const QString &name,
             const QString &kind,
             Integer,
             Integer,
             Integer,
             Integer,
             Integer) override;
    Integer GetCount() override { return Integer(E.Markers().size()); }
    void SetCurrentIndex(Integer index) override;
    Integer GetCurrentIndex() override;
    Integer GetStart() override { return Integer(Current().Start); }
    Integer GetLength() override { return Integer(Current().Length); }
    QString GetName() override { return Current().Name; }
    void DeleteCurrent() override;

private:
    const TMarker &Current();
    TAudioEditorEngine &E;
    Integer FCurrent = 0;
};

class TEditorFileFormat : public IAudioEditor2FileFormat
{
public:
    explicit TEditorFileFormat(TAudioEditorEngine &e)
        : E(e)
    {}
    void SetWaveFormat(Integer r, Integer c, Integer b) override;
    void SetMP3Format(Integer r, Integer k, Integer c) override;
    void SetMP3Encoder(IAudioEditor2LameEnc &encoder) override;
    void SetOGGFormat(Integer r, Integer c, Integer k, Integer mn, Integer mx, Smallint q) override;
    void SetWMAProfile(Integer p) override;

private:
    TAudioEditorEngine &E;
};

class TEditorFileInfo : public IAudioEditor2FileInfo
{
public:
    explicit TEditorFileInfo(TAudioEditorEngine &e)
        : E(e)
    {}
    Integer GetSampleRate() override { return E.IsOpen() ? E.SampleRate() : 0; }
    Integer GetChannels() override { return E.IsOpen() ? E.Channels() : 0; }
    QString GetFormatDescription() override { return E.Description(); }
    QString GetTitle() override { return E.Tags().Title; }
    void SetTitle(const QString &v) override { E.Tags().Title = v; }
    QString GetArtist() override { return E.Tags().Artist; }
    void SetArtist(const QString &v) override { E.Tags().Artist = v; }
    QString GetAlbum() override { return E.Tags().Album; }
    void SetAlbum(const QString &v) override { E.Tags().Album = v; }
    QString GetComment() override { return E.Tags().Comment; }
    void SetComment(const QString &v) override { E.Tags().Comment = v; }
    Integer GetYear() override { return E.Tags().Year; }
    void SetYear(Integer v) override { E.Tags().Year = std::clamp(v, 0, 9999); }
    Integer GetGenre() override { return E.Tags().Genre; }
    void SetGenre(Integer v) override { E.Tags().Genre = v >= 0 && v < GenreCount ? v : -1; }
    QString GetGenreName(Integer index) override;

private:
    TAudioEditorEngine &E;
};

class TEditorChannel : public IAudioEditor2Channel
{
public:
    void SetCurrentChannel(Integer channel) override { FCurrent = std::clamp(channel, 1, 2); }
    void SetChannelEnabled(WordBool enabled) override
    {
        FShown[std::size_t(FCurrent - 1)] = enabled != 0;
    }
    bool Shown(Integer channel) const { return FShown[std::size_t(std::clamp(channel, 1, 2) - 1)]; }

private:
    Integer FCurrent = 1;
    std::array<bool, 2> FShown{true, true};
};

class TEditorScale : public IAudioEditor2Scale
{
public:
    explicit TEditorScale(Integer format)
        : FFormat(format)
    {}
    void SetFont(const TAudioFont &font) override { FFont = font; }
    void SetFormat(Integer format) override { FFormat = format; }
    void SetVisible(WordBool visible) override { FVisible = visible != 0; }
    WordBool GetVisible() override { return ToWordBool(FVisible); }
    void SetOption(Integer option) override { FOption = option; }
    const TAudioFont &Font() const { return FFont; }
    Integer Format() const { return FFormat; }
    Integer Option() const { return FOption; }

private:
    TAudioFont FFont;
    Integer FFormat;
    bool FVisible = true;
    Integer FOption = 0;
};

class TEditorColors : public IAudioEditor2Colors
{
public:
    void SetColor01(TColor c) override { F[0] = c; }
    void SetColor02(TColor c) override { F[1] = c; }
    void SetColor03(TColor c) override { F[2] = c; }
    void SetColor04(TColor c) override { F[3] = c; }
    void SetColor05(TColor c) override { F[4] = c; }
    void SetColor06(TColor c) override { F[5] = c; }
    void SetColor07(TColor c) override { F[6] = c; }
    void SetColor08(TColor c) override { F[7] = c; }
    void SetColor09(TColor c) override { F[8] = c; }
    void SetColor10(TColor c) override { F[9] = c; }
    void SetColor11(TColor c) override { F[10] = c; }
    void SetColor12(TColor c) override { F[11] = c; }
    void SetColor13(TColor c) override { F[12] = c; }
    void SetColor14(TColor c) override { F[13] = c; }
    void SetColor15(TColor c) override { F[14] = c; }
    void SetColor16(TColor c) override { F[15] = c; }
    void SetColor17(TColor c) override { F[16] = c; }
    /// Colour of role 1..17.
    TColor Color(Integer index) const { return F[std::size_t(std::clamp(index, 1, 17) - 1)]; }

private:
    std::array<TColor, 17> F{};
};

struct TAudioEditorEngine::TParts
{
    explicit TParts(TAudioEditorEngine &e)
        : Position(e)
        , Transform(e)
        , Markers(e)
        , FileFormat(e)
        , FileInfo(e)
        , ScaleX(2)
        , ScaleY(3)
    {}
    TEditorPosition Position;
    TEditorTransform Transform;
    TEditorMarkers Markers;
    TEditorFileFormat FileFormat;
    TEditorFileInfo FileInfo;
    TEditorChannel Channel;
    TEditorScale ScaleX;
    TEditorScale ScaleY;
    TEditorColors Colors;
};
