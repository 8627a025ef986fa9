#pragma once

// The waveform editor control `TAudioEditor2` as the program drives it: the default interface
// `IAudioEditor2` and its sub-interfaces. The document engine behind it is headless; a widget that
// draws the document hosts an `IAudioEditor2` and forwards mouse and paint work to it.
//
// Units and conventions:
// - Positions and lengths are sample frames (32-bit signed); times are milliseconds.
// - Every position the program writes is clamped to 0..length, and the selection is kept ordered:
//   a selection start written behind the end moves the end along, an end written before the start
//   moves the start along. Nothing fails on an out-of-range position.
// - Every failing call throws an EAudioError (audio_error.h). Calls that change the document throw
//   EAudioStateError while no document is open; reads answer 0 or empty instead.
// - A document holds at most 2147483647 frames (what a position can address), and one call makes
//   no more new samples than fit in the memory available when it starts. A call that would go
//   beyond (a huge silence, a conversion to a much higher rate, a slow speed change of a long
//   selection, copying out a huge range) fails with EAudioArgumentError and changes nothing.
// - Long operations (open, save, insert or mix a file, convert, every transform) raise
//   OnBlockOperation with a rising percentage and then exactly one OnEndOperation, also when they
//   fail. While one runs, the event handlers may pump messages: calls that would change the
//   document fail with EAudioStateError (busy), reads are answered.

#include "vendor_audio/audio_types.h"
#include "vendor_audio/lame_encoder.h"
#include "vendor_audio/sample_array.h"

/// The editor's play states (`IAudioEditor2::GetPlayState`): idle, playing (every mode, looping
/// included), a running state that only Stop ends (Play never enters it), paused.
constexpr Smallint PlayStateIdle = 0;
constexpr Smallint PlayStatePlaying = 1;
constexpr Smallint PlayStateRunning = 2;
constexpr Smallint PlayStatePaused = 5;

/// Events of the editor control. A host overrides what it handles; all run on the UI thread.
class IAudioEditor2Events
{
public:
    virtual ~IAudioEditor2Events() = default;
    virtual void OnDblClick() {}
    /// Playback levels, 0..92 each: 92 + the peak in dBFS over the last interval, so 92 is full
    /// scale and 67 is -25 dBFS.
    virtual void OnMeter(Integer levelLeft, Integer levelRight)
    {
        (void)levelLeft;
        (void)levelRight;
    }
    virtual void OnBlockOperation(Smallint percent) { (void)percent; }
    virtual void OnEndOperation() {}
    /// Selection, cursor or visible range changed (also when the program changed them).
    virtual void OnChangePosition() {}
    /// The play position (and with it the cursor) moved.
    virtual void OnChangePlayPosition() {}
};

/// Positions, selection and view. Conversions use the document's rate and 64-bit arithmetic:
/// samples = round(ms x rate / 1000), ms = floor(samples x 1000 / rate), saturated to 32 bits.
///
/// Selection mode: false makes a later SetCursor collapse the selection to an empty one at the
/// cursor; true leaves the selection alone when the cursor moves. Writing the selection start also
/// puts the cursor there, so after a selection is written the cursor stands at its start.
class IAudioEditor2Position
{
public:
    virtual ~IAudioEditor2Position() = default;
    virtual void MillisecondsToSamples(Integer ms, Integer &samples) = 0;
    virtual void SamplesToMilliseconds(Integer samples, Integer &ms) = 0;
    virtual Integer GetSelectionStart() = 0;
    virtual void SetSelectionStart(Integer value) = 0;
    virtual Integer GetSelectionEnd() = 0;
    virtual void SetSelectionEnd(Integer value) = 0;
    virtual Integer GetViewStart() = 0;
    virtual void SetViewStart(Integer value) = 0;
    virtual Integer GetViewEnd() = 0;
    virtual void SetViewEnd(Integer value) = 0;
    virtual Integer GetCursor() = 0;
    virtual void SetCursor(Integer value) = 0;
    /// Length in frames, 0 for an empty document or none.
    virtual Integer GetLength() = 0;
    virtual void SetSelectionMode(WordBool selecting) = 0;
};

/// Effects applied in place to the selection (an empty selection changes nothing). Percentages
/// are of the original level (100 = unchanged); arguments out of any sensible range are clamped.
/// The DSP behind the effects is documented with the effect processors.
class IAudioEditor2Transform
{
public:
    virtual ~IAudioEditor2Transform() = default;
    /// Pitch ratio 100 / percent with the length kept (60 sounds higher, 170 lower).
    virtual void PitchChange(Single percent) = 0;
    /// Tempo ratio percent / 100: 200 halves the selection's length.
    virtual void SpeedChange(Single percent) = 0;
    /// Inserts `ms` of silence at the cursor (not limited to the selection).
    virtual void InsertSilence(Integer ms) = 0;
    virtual void MixStereoChannels(Single leftFromLeft,
                                   Single leftFromRight,
                                   Single rightFromLeft,
                                   Single rightFromRight)
        = 0;
    virtual void SilenceSelection() = 0;
    virtual void Reverse() = 0;
    virtual void Invert() = 0;
    virtual void Amplify(Single gainPercent) = 0;
    /// Linear gain ramp from `fromPercent` at the selection start to `toPercent` at its end.
    virtual void Fade(Single fromPercent, Single toPercent) = 0;
    /// Scales the selection so its peak is `peakPercent` of full scale; `channelMode` -1 takes
    /// one peak over all channels.
    virtual void Normalize(Single peakPercent, Integer channelMode) = 0;
    virtual void Vibrato(Single depthPercent, Single rateHz, Single phaseDegrees) = 0;
    /// Linear gains spread evenly over the selection and interpolated between points.
    virtual void Envelope(const TSampleArray &gains) = 0;
    virtual void
    DynamicRangeCompressor(Single thresholdDb, Single ratePercent, Single outputPercent)
        = 0;
    virtual void NoiseReduction(Single thresholdDb, Single ratePercent, Single rmsTimeMs) = 0;
    virtual void Echo(Single delayMs, Single mixPercent, Single feedbackPercent) = 0;
    virtual void Phaser(Single delayMs, Single mixPercent, Single feedbackPercent) = 0;
    virtual void Flanger(Single delayRate,
                         Single mixPercent,
                         Single feedbackPercent,
                         Single sweepDepth,
                         Single sweepRatePercent,
                         Single sweepPhaseDegrees)
        = 0;
    virtual void Chorus(Single delayRate,
                        Single mixPercent,
                        Single feedbackPercent,
                        Single sweepDepth,
                        Single sweepRatePercent,
                        Single sweepPhaseDegrees)
        = 0;
    virtual void Reverb(Single delayMs,
                        Single mixPercent,
                        Single feedbackPercent,
                        Single reverbGainPercent,
                        Single reverbFrequencyHz,
                        Integer taps)
        = 0;
    virtual void LowPass(Single frequencyHz, Single steepnessPercent) = 0;
    virtual void BandPass(Single frequencyHz, Single steepnessPercent) = 0;
    virtual void Notch(Single frequencyHz, Single steepnessPercent) = 0;
    virtual void HighPass(Single frequencyHz, Single steepnessPercent) = 0;
    virtual void PeakEQ(Single gainDb, Single frequencyHz, Single steepnessPercent) = 0;
    virtual void LowShelf(Single frequencyHz, Single gainDb, Single steepnessPercent) = 0;
    virtual void HighShelf(Single frequencyHz, Single gainDb, Single steepnessPercent) = 0;
    /// 12 gains (each unit is 10 dB: the program passes its stored tenths of a dB / 100) and their
    /// 12 centre frequencies in Hz.
    virtual void Equalizer(const TSampleArray &gains, const TSampleArray &centres) = 0;
};

/// Markers: one list per document, numbered from 1 in the order added. Edits before a marker move
/// it; a deleted stretch that holds a marker moves it to the deletion point (a region is clipped),
/// so markers are never lost by an edit. An index outside 1..count throws EAudioIndexError.
class IAudioEditor2Markers
{
public:
    virtual ~IAudioEditor2Markers() = default;
    /// Adds a marker; `kind` is "Bookmark" (length 0) or "Region". The five reserved values are
    /// passed as 0. Afterwards GetCount is the new marker's index.
    virtual void Add(Integer start,
                     Integer length,
                     const QString &name,
                     const QString &kind,
                     Integer reserved1,
                     Integer reserved2,
                     Integer reserved3,
                     Integer reserved4,
                     Integer reserved5)
        = 0;
    virtual Integer GetCount() = 0;
    virtual void SetCurrentIndex(Integer index) = 0;
    /// 0 while the list is empty.
    virtual Integer GetCurrentIndex() = 0;
    virtual Integer GetStart() = 0;
    virtual Integer GetLength() = 0;
    virtual QString GetName() = 0;
    /// Removes the current marker; later markers move down by one index.
    virtual void DeleteCurrent() = 0;
};

/// Output format of the next SaveAs. Each format keeps its own last setting; SaveAs picks the one
/// its code names. Until set: WAV in the document's rate and channels at 16 bits; MP3 128 kbit/s;
/// OGG quality 5 (of 10); WMA profile 10.
class IAudioEditor2FileFormat
{
public:
    virtual ~IAudioEditor2FileFormat() = default;
    /// Bits 8 (unsigned), 16, 24 or 32 (signed integer PCM).
    virtual void SetWaveFormat(Integer sampleRate, Integer channels, Integer bits) = 0;
    /// Constant bit rate (two channels are written in joint stereo).
    virtual void SetMP3Format(Integer sampleRate, Integer kbps, Integer channels) = 0;
    virtual void SetMP3Encoder(IAudioEditor2LameEnc &encoder) = 0;
    /// Bit-rate mode: kbps > 0 and quality -1. Quality mode: kbps 0 and quality 10..1000 (tenths
    /// of a percent of the encoder's 0..10 scale). minKbps/maxKbps bound a bit-rate mode when > 0.
    virtual void SetOGGFormat(Integer sampleRate,
                              Integer channels,
                              Integer kbps,
                              Integer minKbps,
                              Integer maxKbps,
                              Smallint quality)
        = 0;
    /// Profiles 36, 23, 16, 13, 11, 10, 8 (see the engine's profile table for what each writes).
    virtual void SetWMAProfile(Integer profile) = 0;
};

/// `IAudioEditor2FileInfo::GetMissingFrames` of a file cut short that does not tell by how much.
constexpr Int64 MissingFramesUnknown = -1;

/// The document's format, its original file's description and its tags (written by SaveAs).
class IAudioEditor2FileInfo
{
public:
    virtual ~IAudioEditor2FileInfo() = default;
    virtual Integer GetSampleRate() = 0;
    virtual Integer GetChannels() = 0;
    /// e.g. "MPEG Layer-3, 192 kbps, 44,100 Hz, Stereo".
    virtual QString GetFormatDescription() = 0;
    /// A WAV, MP3 or Ogg file that ends before the length its header declares, and is whole up to
    /// there (a copy or download broken off), is read with the frames it holds: this is then the
    /// frames (per channel) missing at the end of the file last read into the document (opened,
    /// inserted or mixed in), or MissingFramesUnknown when the file does not tell (an Ogg stream
    /// declares no length). 0 for a whole file, a new document and once the document was saved
    /// whole.
    virtual Int64 GetMissingFrames() = 0;
    /// What the file last read into the document (opened, inserted or mixed in) held that was
    /// damaged and left out while the rest was read (frames of an MPEG audio file that fail to
    /// decode, a chunk after a WAV file's audio that claims more than the file holds, Ogg pages or
    /// WMA packets the demuxer passed over), in words; empty for a whole file, a new document and
    /// once the document was saved whole.
    virtual QString GetLeftOutDamage() = 0;
    virtual QString GetTitle() = 0;
    virtual void SetTitle(const QString &value) = 0;
    virtual QString GetArtist() = 0;
    virtual void SetArtist(const QString &value) = 0;
    virtual QString GetAlbum() = 0;
    virtual void SetAlbum(const QString &value) = 0;
    virtual QString GetComment() = 0;
    virtual void SetComment(const QString &value) = 0;
    /// 0 when unknown.
    virtual Integer GetYear() = 0;
    virtual void SetYear(Integer value) = 0;
    /// Index into the 148-entry genre list; -1 when unknown.
    virtual Integer GetGenre() = 0;
    virtual void SetGenre(Integer value) = 0;
    /// Genre name for 0..147; EAudioIndexError outside.
    virtual QString GetGenreName(Integer index) = 0;
};

/// Which channels the display shows. A hidden channel is only dimmed in the view: edits and
/// effects still act on every channel, so no command changes audio the user does not expect.
class IAudioEditor2Channel
{
public:
    virtual ~IAudioEditor2Channel() = default;
    /// 1 left, 2 right.
    virtual void SetCurrentChannel(Integer channel) = 0;
    virtual void SetChannelEnabled(WordBool enabled) = 0;
};

/// A ruler of the display (horizontal through GetScaleX, vertical through GetScaleY).
class IAudioEditor2Scale
{
public:
    virtual ~IAudioEditor2Scale() = default;
    virtual void SetFont(const TAudioFont &font) = 0;
    /// Horizontal: 1 samples, 2 time (m:ss.dddd). Vertical: 1 sample values, 2 normalized,
    /// 3 decibels.
    virtual void SetFormat(Integer format) = 0;
    virtual void SetVisible(WordBool visible) = 0;
    virtual WordBool GetVisible() = 0;
    /// Option bits of the ruler; 0 is the plain ruler.
    virtual void SetOption(Integer option) = 0;
};

/// Display colours, 0x00BBGGRR. Roles: 01 waveform background, 02 waveform, 03 level grid,
/// 04 flat frame, 05 waveform inside the selection, 06 selection background, 07 cursor,
/// 08 line between channels, 09 ruler background, 10 spectral view floor, 11 marker names,
/// 12 background of a channel switched off, 13 ruler ticks, 14 centre line, 15 play position,
/// 16 regions, 17 bookmarks (audio_engine/display/display_colors.h).
class IAudioEditor2Colors
{
public:
    virtual ~IAudioEditor2Colors() = default;
    virtual void SetColor01(TColor color) = 0;
    virtual void SetColor02(TColor color) = 0;
    virtual void SetColor03(TColor color) = 0;
    virtual void SetColor04(TColor color) = 0;
    virtual void SetColor05(TColor color) = 0;
    virtual void SetColor06(TColor color) = 0;
    virtual void SetColor07(TColor color) = 0;
    virtual void SetColor08(TColor color) = 0;
    virtual void SetColor09(TColor color) = 0;
    virtual void SetColor10(TColor color) = 0;
    virtual void SetColor11(TColor color) = 0;
    virtual void SetColor12(TColor color) = 0;
    virtual void SetColor13(TColor color) = 0;
    virtual void SetColor14(TColor color) = 0;
    virtual void SetColor15(TColor color) = 0;
    virtual void SetColor16(TColor color) = 0;
    virtual void SetColor17(TColor color) = 0;
};

/// Where PasteMix and MixFile stop mixing `mixFrames` frames into the selection first..last of a
/// document of `length` frames: at the selection's end, or further for longer audio, though never
/// past the document's end. Nothing is mixed when it is not after `first`.
constexpr Int64 MixEnd(Int64 first, Int64 last, Int64 length, Int64 mixFrames)
{
    const Int64 reach = first + mixFrames < length ? first + mixFrames : length;
    return reach > last ? reach : last;
}

/// The editor control's default interface: the one open document, its playback, clipboard and
/// view. Sub-interfaces are owned by the editor and valid as long as it lives.
class IAudioEditor2
{
public:
    virtual ~IAudioEditor2() = default;

    /// Events go to `sink` (nullptr: nowhere). The sink must outlive the editor or be reset.
    virtual void SetEvents(IAudioEditor2Events *sink) = 0;

    // Document. Open decodes the whole file (flags: pass 0), resets undo, markers and view and
    // reads the tags; on failure the previous document stays as it was. A file cut short opens
    // with what it holds (IAudioEditor2FileInfo::GetMissingFrames says how much it lacks).
    virtual void Open(const QString &fileName, Integer flags) = 0;
    /// An empty document (length 0) of `channels` 1..8 at `sampleRate` 1000..384000 Hz.
    virtual void NewDocument(Integer sampleRate, Integer channels) = 0;
    /// Format codes 1 WAV, 2 MP3, 6 OGG, 11 WMA. The old file is replaced only once the new one is
    /// complete. A save of the whole document makes it the document's file.
    virtual void SaveAs(const QString &fileName, WordBool selectionOnly, Integer formatCode) = 0;
    virtual void Close() = 0;

    // Playback. Mode 1 plays the selection (or from the cursor to the end when nothing is
    // selected), 2 from the cursor to the end, 3 loops the selection (or the whole document) until
    // Stop. States: 0 idle, 1 playing (every mode, looping included), 2 a running state that only
    // Stop ends (Play never enters it), 5 paused.
    virtual void Play(Integer mode) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual Smallint GetPlayState() = 0;

    /// `count` frames from the selection start (fewer at the document's end; none for count <= 0),
    /// carrying the document's channels and rate.
    virtual TSampleArray GetSamples(Integer count) = 0;
    /// Inserts at the cursor; the cursor stays, the selection and markers behind it move along.
    /// The array's rate and channels are converted to the document's when it carries them.
    virtual void InsertSamples(const TSampleArray &samples) = 0;

    // View.
    virtual void ZoomToSelection() = 0;
    /// Doubles the visible width around its centre (bounded by the document).
    virtual void ZoomOut() = 0;
    virtual void ZoomFull() = 0;
    virtual void SetView(Integer first, Integer last) = 0;
    virtual void Refresh() = 0;
    /// 100 is normal; values below 1 are treated as 1.
    virtual void SetVerticalZoom(Integer level) = 0;

    // Edits: each is one undo step unless inside an edit group.
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual void Copy() = 0;
    virtual void Cut() = 0;
    /// Inserts the clipboard at the cursor (converted to the document's format). The clipboard is
    /// the editor's own and outlives Close and Open.
    virtual void Paste() = 0;
    virtual void DeleteSelection() = 0;
    /// Decodes the file and inserts it at the cursor in the document's format; a damaged file gives
    /// what can be decoded, and GetFileInfo says what it lacked, as for Open.
    virtual void InsertFile(const QString &fileName) = 0;
    /// selection := sel% x selection + clip% x clipboard. A longer clipboard is mixed whole from
    /// the selection's start, as far as the document reaches (so also at a bare cursor); a shorter
    /// one mixes into the selection's start. Nothing to mix into leaves the document and the undo
    /// history untouched.
    virtual void PasteMix(Single selectionPercent, Single clipboardPercent) = 0;
    /// As PasteMix with the decoded file instead of the clipboard (read as InsertFile reads it).
    virtual void MixFile(Single selectionPercent, const QString &fileName, Single filePercent) = 0;
    /// Resamples and re-channels the whole document; markers, selection and view follow.
    virtual void ConvertFormat(Integer sampleRate, Integer channels) = 0;
    /// The edits between them form one undo step; groups nest.
    virtual void BeginEditGroup() = 0;
    virtual void EndEditGroup() = 0;
    virtual WordBool CanUndo() = 0;
    virtual WordBool CanRedo() = 0;

    // Display properties (their meaning is the display's): border style and 0 waveform /
    // 1 spectral view.
    virtual Integer GetTypeBorder() = 0;
    virtual void SetTypeBorder(Integer value) = 0;
    virtual Integer GetTypeView() = 0;
    virtual void SetTypeView(Integer value) = 0;

    virtual IAudioEditor2Position &GetPosition() = 0;
    virtual IAudioEditor2Transform &GetTransform() = 0;
    virtual IAudioEditor2Markers &GetMarkers() = 0;
    virtual IAudioEditor2FileFormat &GetFileFormat() = 0;
    virtual IAudioEditor2FileInfo &GetFileInfo() = 0;
    virtual IAudioEditor2Channel &GetChannel() = 0;
    virtual IAudioEditor2Scale &GetScaleX() = 0;
    virtual IAudioEditor2Scale &GetScaleY() = 0;
    virtual IAudioEditor2Colors &GetColors() = 0;
};
