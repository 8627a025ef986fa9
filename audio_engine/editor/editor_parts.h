/*
 * Adapts the separate interfaces that callers see to one shared engine. The position, transform,
 * marker, file format and file info parts hold a reference to it and keep no audio themselves,
 * while the channel, scale and colour parts hold plain settings and never touch it. Effect calls
 * pack their arguments into a parameter struct and meet in one private Run, which has the engine
 * make and run the effect. TParts builds the whole set for one engine, which must outlive the
 * references the parts hold.
 */
#pragma once

// The sub-interfaces of the editor engine. Each is a thin face over TAudioEditorEngine; the
// display settings (rulers, colours, shown channels) are kept here for a widget to read.

#include "audio_engine/editor/audio_editor_engine.h"

#include <array>

// Keeps no position of its own: each get and set goes straight to the engine, so a selection, view
// or cursor that the engine moves by itself shows at the next get.
class TEditorPosition : public IAudioEditor2Position
{
public:
    explicit TEditorPosition(TAudioEditorEngine &engine)
        : FEngine(engine)
    {}
    void MillisecondsToSamples(Integer ms, Integer &samples) override;
    void SamplesToMilliseconds(Integer samples, Integer &ms) override;
    Integer GetSelectionStart() override { return Integer(FEngine.SelectionStart()); }
    void SetSelectionStart(Integer value) override { FEngine.SetSelectionStart(value); }
    Integer GetSelectionEnd() override { return Integer(FEngine.SelectionEnd()); }
    void SetSelectionEnd(Integer value) override { FEngine.SetSelectionEnd(value); }
    Integer GetViewStart() override { return Integer(FEngine.ViewStart()); }
    void SetViewStart(Integer value) override { FEngine.SetViewStart(value); }
    Integer GetViewEnd() override { return Integer(FEngine.ViewEnd()); }
    void SetViewEnd(Integer value) override { FEngine.SetViewEnd(value); }
    Integer GetCursor() override { return Integer(FEngine.Cursor()); }
    void SetCursor(Integer value) override { FEngine.SetCursor(value); }
    // The engine counts frames in 64 bits but this interface returns 32, so a longer document
    // reports 2147483647, about 13.5 hours at 44100 Hz. Without the limit the cast could turn a
    // long document into a negative length.
    Integer GetLength() override { return Integer(std::min<Int64>(FEngine.Length(), 0x7FFFFFFF)); }
    void SetSelectionMode(WordBool selecting) override { FEngine.SetSelectionMode(selecting != 0); }

private:
    TAudioEditorEngine &FEngine;
};

// Parameterised effects differ here only in the struct they build, which becomes a TEffectRequest
// on its way into Run. Inserting silence, silencing, reversing and inverting do not pass through
// Run: they call engine methods of their own, so a change made in Run does not reach them and
// their editable check is written out in each.
class TEditorTransform : public IAudioEditor2Transform
{
public:
    explicit TEditorTransform(TAudioEditorEngine &engine)
        : FEngine(engine)
    {}
    void PitchChange(Single percent) override { Run(TPitchParams{.Percent = percent}); }
    void SpeedChange(Single percent) override { Run(TSpeedParams{.Percent = percent}); }
    void InsertSilence(Integer ms) override;
    void MixStereoChannels(Single leftFromLeft,
                           Single leftFromRight,
                           Single rightFromLeft,
                           Single rightFromRight) override
    {
        Run(TStereoMixParams{.LeftFromLeft = leftFromLeft,
                             .LeftFromRight = leftFromRight,
                             .RightFromLeft = rightFromLeft,
                             .RightFromRight = rightFromRight});
    }
    void SilenceSelection() override;
    void Reverse() override;
    void Invert() override;
    void Amplify(Single gainPercent) override { Run(TAmplifyParams{.GainPercent = gainPercent}); }
    void Fade(Single fromPercent, Single toPercent) override
    {
        Run(TFadeParams{.FromPercent = fromPercent, .ToPercent = toPercent});
    }
    void Normalize(Single peakPercent, Integer channelMode) override
    {
        Run(TNormalizeParams{.PeakPercent = peakPercent, .ChannelMode = channelMode});
    }
    void Vibrato(Single depthPercent, Single rateHz, Single phaseDegrees) override
    {
        Run(TVibratoParams{
            .DepthPercent = depthPercent, .RateHz = rateHz, .PhaseDegrees = phaseDegrees});
    }
    void Envelope(const TSampleArray &gains) override
    {
        Run(TEnvelopeParams{.Gains = gains.Values()});
    }
    void
    DynamicRangeCompressor(Single thresholdDb, Single ratePercent, Single outputPercent) override
    {
        Run(TCompressorParams{.ThresholdDb = thresholdDb,
                              .RatePercent = ratePercent,
                              .OutputPercent = outputPercent});
    }
    void NoiseReduction(Single thresholdDb, Single ratePercent, Single rmsTimeMs) override
    {
        Run(TNoiseReductionParams{
            .ThresholdDb = thresholdDb, .RatePercent = ratePercent, .RmsTimeMs = rmsTimeMs});
    }
    void Echo(Single delayMs, Single mixPercent, Single feedbackPercent) override
    {
        Run(TEchoParams{
            .DelayMs = delayMs, .MixPercent = mixPercent, .FeedbackPercent = feedbackPercent});
    }
    void Phaser(Single delayMs, Single mixPercent, Single feedbackPercent) override
    {
        Run(TPhaserParams{
            .DelayMs = delayMs, .MixPercent = mixPercent, .FeedbackPercent = feedbackPercent});
    }
    void Flanger(Single delayRate,
                 Single mixPercent,
                 Single feedbackPercent,
                 Single sweepDepth,
                 Single sweepRatePercent,
                 Single sweepPhaseDegrees) override
    {
        Run(TFlangerParams{.DelayRate = delayRate,
                           .MixPercent = mixPercent,
                           .FeedbackPercent = feedbackPercent,
                           .SweepDepth = sweepDepth,
                           .SweepRatePercent = sweepRatePercent,
                           .SweepPhaseDegrees = sweepPhaseDegrees});
    }
    void Chorus(Single delayRate,
                Single mixPercent,
                Single feedbackPercent,
                Single sweepDepth,
                Single sweepRatePercent,
                Single sweepPhaseDegrees) override
    {
        // The fields are the same six as the flanger's, so the struct's type is all that tells the
        // two requests apart. Copying one method to make another and leaving the type unchanged
        // would compile and run the wrong effect.
        Run(TChorusParams{.DelayRate = delayRate,
                          .MixPercent = mixPercent,
                          .FeedbackPercent = feedbackPercent,
                          .SweepDepth = sweepDepth,
                          .SweepRatePercent = sweepRatePercent,
                          .SweepPhaseDegrees = sweepPhaseDegrees});
    }
    void Reverb(Single delayMs,
                Single mixPercent,
                Single feedbackPercent,
                Single reverbGainPercent,
                Single reverbFrequencyHz,
                Integer taps) override
    {
        Run(TReverbParams{.DelayMs = delayMs,
                          .MixPercent = mixPercent,
                          .FeedbackPercent = feedbackPercent,
                          .ReverbGainPercent = reverbGainPercent,
                          .ReverbFrequencyHz = reverbFrequencyHz,
                          .Taps = taps});
    }
    void LowPass(Single frequencyHz, Single steepnessPercent) override
    {
        // The low-pass, band-pass, notch and high-pass methods take the same two numbers and, as
        // with the flanger and chorus, are told apart by struct type alone.
        Run(TLowPassParams{.FrequencyHz = frequencyHz, .SteepnessPercent = steepnessPercent});
    }
    void BandPass(Single frequencyHz, Single steepnessPercent) override
    {
        Run(TBandPassParams{.FrequencyHz = frequencyHz, .SteepnessPercent = steepnessPercent});
    }
    void Notch(Single frequencyHz, Single steepnessPercent) override
    {
        Run(TNotchParams{.FrequencyHz = frequencyHz, .SteepnessPercent = steepnessPercent});
    }
    void HighPass(Single frequencyHz, Single steepnessPercent) override
    {
        Run(THighPassParams{.FrequencyHz = frequencyHz, .SteepnessPercent = steepnessPercent});
    }
    void PeakEQ(Single gainDb, Single frequencyHz, Single steepnessPercent) override
    {
        // Gain comes before frequency here, but after it in both shelf methods below. All the
        // arguments are Single, so a caller who swaps them gets no complaint from the compiler;
        // naming the fields keeps the mapping inside each method plain.
        Run(TPeakEqParams{
            .GainDb = gainDb, .FrequencyHz = frequencyHz, .SteepnessPercent = steepnessPercent});
    }
    void LowShelf(Single frequencyHz, Single gainDb, Single steepnessPercent) override
    {
        // Designated initialisers must follow the order in which the struct declares its fields,
        // so reordering fields in a parameter struct means reordering them here too, or the code
        // no longer compiles.
        Run(TLowShelfParams{
            .FrequencyHz = frequencyHz, .GainDb = gainDb, .SteepnessPercent = steepnessPercent});
    }
    void HighShelf(Single frequencyHz, Single gainDb, Single steepnessPercent) override
    {
        Run(THighShelfParams{
            .FrequencyHz = frequencyHz, .GainDb = gainDb, .SteepnessPercent = steepnessPercent});
    }
    void Equalizer(const TSampleArray &gains, const TSampleArray &centres) override
    {
        // Gains come first and centres second in both the call and the struct; the two arrays
        // share a type, so the field names are what keeps them apart.
        Run(TEqualizerParams{.Gains = gains.Values(), .Centres = centres.Values()});
    }

private:
    /// Replaces the selection with what the effect makes of it.
    void Run(const TEffectRequest &request);

    TAudioEditorEngine &FEngine;
};

// Callers work on one current marker: Add or SetCurrentIndex chooses it, and the getters and
// DeleteCurrent then act on it. Indexes are 1-based outside and turned into 0-based list positions
// only where the engine's list is reached, so marker 1 is element 0.
class TEditorMarkers : public IAudioEditor2Markers
{
public:
    explicit TEditorMarkers(TAudioEditorEngine &engine)
        : FEngine(engine)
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
    Integer GetCount() override { return Integer(FEngine.Markers().size()); }
    void SetCurrentIndex(Integer index) override;
    Integer GetCurrentIndex() override;
    // Start, length and name each look the current marker up afresh through Current, so they
    // follow changes in the engine's list and throw EAudioIndexError when there is no marker.
    Integer GetStart() override { return Integer(Current().Start); }
    Integer GetLength() override { return Integer(Current().Length); }
    QString GetName() override { return Current().Name; }
    void DeleteCurrent() override;

private:
    // Returns a reference into the engine's marker list, so use it at once and do not keep it
    // across a call that adds or deletes markers.
    const TMarker &Current();
    TAudioEditorEngine &FEngine;
    // The 1-based current marker, 0 for none. It may exceed the marker count until GetCurrentIndex
    // cuts it back, so read it through that method or after calling Current.
    Integer FCurrent = 0;
};

// Remembers nothing: each setter builds a format description and gives it to the engine with its
// output kind. Both MP3 setters use the same kind and differ only in whether the settings come
// from plain numbers or from an encoder object, to which no reference is kept here.
class TEditorFileFormat : public IAudioEditor2FileFormat
{
public:
    explicit TEditorFileFormat(TAudioEditorEngine &engine)
        : FEngine(engine)
    {}
    void SetWaveFormat(Integer sampleRate, Integer channels, Integer bits) override;
    void SetMP3Format(Integer sampleRate, Integer kbps, Integer channels) override;
    void SetMP3Encoder(IAudioEditor2LameEnc &encoder) override;
    void SetOGGFormat(Integer sampleRate,
                      Integer channels,
                      Integer kbps,
                      Integer minKbps,
                      Integer maxKbps,
                      Smallint quality) override;
    void SetWMAProfile(Integer profile) override;

private:
    TAudioEditorEngine &FEngine;
};

// Tag getters and setters work on the engine's own Tags object, so a set value is what the next
// get returns and there is no separate step to apply it. Year and genre are brought into range on
// the way in; the text fields are stored as given.
class TEditorFileInfo : public IAudioEditor2FileInfo
{
public:
    explicit TEditorFileInfo(TAudioEditorEngine &engine)
        : FEngine(engine)
    {}
    // With no document open the rate and the channel count read 0, so callers must test for that
    // before dividing by either.
    Integer GetSampleRate() override { return FEngine.IsOpen() ? FEngine.SampleRate() : 0; }
    Integer GetChannels() override { return FEngine.IsOpen() ? FEngine.Channels() : 0; }
    QString GetFormatDescription() override { return FEngine.Description(); }
    Int64 GetMissingFrames() override { return FEngine.MissingFrames(); }
    QString GetLeftOutDamage() override { return FEngine.LeftOutDamage(); }
    QString GetTitle() override { return FEngine.Tags().Title; }
    void SetTitle(const QString &value) override { FEngine.Tags().Title = value; }
    QString GetArtist() override { return FEngine.Tags().Artist; }
    void SetArtist(const QString &value) override { FEngine.Tags().Artist = value; }
    QString GetAlbum() override { return FEngine.Tags().Album; }
    void SetAlbum(const QString &value) override { FEngine.Tags().Album = value; }
    QString GetComment() override { return FEngine.Tags().Comment; }
    void SetComment(const QString &value) override { FEngine.Tags().Comment = value; }
    Integer GetYear() override { return FEngine.Tags().Year; }
    // Out-of-range years are pulled to the nearest limit and not refused: 12000 is stored as 9999
    // and -5 as 0.
    void SetYear(Integer value) override { FEngine.Tags().Year = std::clamp(value, 0, 9999); }
    Integer GetGenre() override { return FEngine.Tags().Genre; }
    void SetGenre(Integer value) override
    {
        // Unlike the year, a genre outside 0..GenreCount - 1 is not pulled to a limit, which would
        // name a wrong genre, but becomes -1 for none. GenreCount itself is already outside.
        FEngine.Tags().Genre = value >= 0 && value < GenreCount ? value : -1;
    }
    QString GetGenreName(Integer index) override;

private:
    TAudioEditorEngine &FEngine;
};

// Showing or hiding a channel takes two calls in order: SetCurrentChannel picks 1 or 2, then
// SetChannelEnabled changes that one. To hide the right-hand entry of FShown, pass 2 and then 0;
// without the first call, channel 1 is changed.
class TEditorChannel : public IAudioEditor2Channel
{
public:
    void SetCurrentChannel(Integer channel) override { FCurrent = std::clamp(channel, 1, 2); }
    void SetChannelEnabled(WordBool enabled) override
    {
        FShown[std::size_t(FCurrent - 1)] = enabled != 0;
    }
    // Independent of the current channel. Clamping keeps the array index at 0 or 1, so asking for
    // channel 0 answers for channel 1 and asking for 6 answers for channel 2.
    bool Shown(Integer channel) const { return FShown[std::size_t(std::clamp(channel, 1, 2) - 1)]; }

private:
    Integer FCurrent = 1;
    std::array<bool, 2> FShown{true, true};
};

// Stores the settings of one ruler and does nothing with them: setters neither check values nor
// notify anyone, so whoever draws the ruler must read them again after a change.
class TEditorScale : public IAudioEditor2Scale
{
public:
    explicit TEditorScale(Integer format)
        : FFormat(format)
    {}
    void SetFont(const TAudioFont &font) override { FFont = font; }
    void SetFormat(Integer format) override { FFormat = format; }
    // Any nonzero value counts as true. The flag is kept as a bool and turned back by ToWordBool,
    // so GetVisible need not return the exact number that was set.
    void SetVisible(WordBool visible) override { FVisible = visible != 0; }
    WordBool GetVisible() override { return ToWordBool(FVisible); }
    void SetOption(Integer option) override { FOption = option; }
    const TAudioFont &Font() const { return FFont; }
    Integer Format() const { return FFormat; }
    Integer Option() const { return FOption; }

private:
    TAudioFont FFont;
    // Has no default because the two rulers start with different formats; the constructor must
    // supply one.
    Integer FFormat;
    bool FVisible = true;
    Integer FOption = 0;
};

// The setters number the colours from 1 and the array from 0, so SetColor17 fills element 16.
// Color clamps its index the same way round: 0 reads role 1 and 20 reads role 17, so no index
// leaves the array.
class TEditorColors : public IAudioEditor2Colors
{
public:
    void SetColor01(TColor color) override { FColors[0] = color; }
    void SetColor02(TColor color) override { FColors[1] = color; }
    void SetColor03(TColor color) override { FColors[2] = color; }
    void SetColor04(TColor color) override { FColors[3] = color; }
    void SetColor05(TColor color) override { FColors[4] = color; }
    void SetColor06(TColor color) override { FColors[5] = color; }
    void SetColor07(TColor color) override { FColors[6] = color; }
    void SetColor08(TColor color) override { FColors[7] = color; }
    void SetColor09(TColor color) override { FColors[8] = color; }
    void SetColor10(TColor color) override { FColors[9] = color; }
    void SetColor11(TColor color) override { FColors[10] = color; }
    void SetColor12(TColor color) override { FColors[11] = color; }
    void SetColor13(TColor color) override { FColors[12] = color; }
    void SetColor14(TColor color) override { FColors[13] = color; }
    void SetColor15(TColor color) override { FColors[14] = color; }
    void SetColor16(TColor color) override { FColors[15] = color; }
    void SetColor17(TColor color) override { FColors[16] = color; }
    /// Colour of role 1..17.
    TColor Color(Integer index) const { return FColors[std::size_t(std::clamp(index, 1, 17) - 1)]; }

private:
    // The braces give each entry a definite starting value, so a role can be read before its
    // setter has been called.
    std::array<TColor, 17> FColors{};
};

// Defined here and not in the engine's header, because the part classes themselves need that
// header. Code that reaches into FParts therefore has to include this one, as the engine's part
// getters do.
struct TAudioEditorEngine::TParts
{
    // The parts only store the reference and call nothing on the engine, so they can be built
    // while the engine is still being constructed; keep it so when adding a part. The rulers start
    // with formats 2 and 3.
    explicit TParts(TAudioEditorEngine &engine)
        : Position(engine)
        , Transform(engine)
        , Markers(engine)
        , FileFormat(engine)
        , FileInfo(engine)
        , ScaleX(2)
        , ScaleY(3)
    {}
    TEditorPosition Position;
    TEditorTransform Transform;
    TEditorMarkers Markers;
    TEditorFileFormat FileFormat;
    TEditorFileInfo FileInfo;
    // Needs no engine and has defaults for its fields, as Colors does, so neither appears in the
    // constructor's initialiser list.
    TEditorChannel Channel;
    TEditorScale ScaleX;
    TEditorScale ScaleY;
    TEditorColors Colors;
};
