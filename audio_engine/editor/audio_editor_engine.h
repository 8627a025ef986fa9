#pragma once

// The headless document engine behind IAudioEditor2: one document of shared float blocks, its
// selection, cursor and view, markers, undo and redo with edit groups, the engine's own
// clipboard, file operations through the codecs and effects through the effect seam.
//
// Every change is computed into a new block list first and committed at the end, so a failed or
// interrupted operation leaves the document as it was. A long operation reports progress and
// marks the engine busy; calls that would change the document while it is busy (from event
// handlers that pump messages) fail with EAudioStateError.

#include "audio_engine/codec/audio_tags.h"
#include "audio_engine/codec/output_format.h"
#include "audio_engine/document/block_list.h"
#include "audio_engine/document_playback.h"
#include "audio_engine/effect_processor.h"
#include "vendor_audio/audio_editor.h"

#include <functional>
#include <memory>
#include <optional>

struct TMarker
{
    quint64 Id = 0;
    Int64 Start = 0;
    Int64 Length = 0;
    QString Name;
    bool Region = false;
};

class TAudioEditorEngine : public IAudioEditor2
{
public:
    /// `effects` and `playback` default to the engine's own DSP effects and device playback, or
    /// to what was registered in their place (effect_processor.h, document_playback.h): an editor
    /// made with no arguments applies effects and plays with no set-up call.
    explicit TAudioEditorEngine(std::shared_ptr<TEffectFactory> effects = {},
                                std::function<std::unique_ptr<TDocumentPlayback>()> playback = {});
    ~TAudioEditorEngine() override;

    void SetEvents(IAudioEditor2Events *sink) override { FEvents = sink; }
    /// Has memory for the next edit's result written ahead in the background after each edit of
    /// a document of some minutes (sample_memory::WarmInBackground): the program's editor does,
    /// so that an effect does not pay for new memory; off by default, as it keeps up to a quarter
    /// of a gigabyte ready. Not after opening: a document only opened holds none of it (measured
    /// here, the first effect on ten minutes of stereo took 0.03 to 0.06 s longer for it, the
    /// memory 256 MiB less; bench/effects_bench.sh with EFFECTS_BENCH_COLD).
    void SetKeepMemoryWarm(bool value) { FKeepMemoryWarm = value; }
    void Open(const QString &fileName, Integer flags) override;
    void NewDocument(Integer sampleRate, Integer channels) override;
    void SaveAs(const QString &fileName, WordBool selectionOnly, Integer formatCode) override;
    void Close() override;
    void Play(Integer mode) override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    Smallint GetPlayState() override { return FPlayState; }
    TSampleArray GetSamples(Integer count) override;
    void InsertSamples(const TSampleArray &samples) override;
    void ZoomToSelection() override;
    void ZoomOut() override;
    void ZoomFull() override;
    void SetView(Integer first, Integer last) override;
    void Refresh() override {}
    void SetVerticalZoom(Integer level) override { FVerticalZoom = std::max(level, 1); }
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
    WordBool CanUndo() override { return ToWordBool(!FUndo.empty() || FGroupChanged); }
    WordBool CanRedo() override { return ToWordBool(!FRedo.empty()); }
    Integer GetTypeBorder() override { return FTypeBorder; }
    void SetTypeBorder(Integer value) override { FTypeBorder = value; }
    Integer GetTypeView() override { return FTypeView; }
    void SetTypeView(Integer value) override { FTypeView = value; }
    IAudioEditor2Position &GetPosition() override;
    IAudioEditor2Transform &GetTransform() override;
    IAudioEditor2Markers &GetMarkers() override;
    IAudioEditor2FileFormat &GetFileFormat() override;
    IAudioEditor2FileInfo &GetFileInfo() override;
    IAudioEditor2Channel &GetChannel() override;
    IAudioEditor2Scale &GetScaleX() override;
    IAudioEditor2Scale &GetScaleY() override;
    IAudioEditor2Colors &GetColors() override;

    // State for the sub-interfaces and a display (read-only access).
    bool IsOpen() const { return FOpen; }
    bool IsBusy() const { return FBusy; }
    const TBlockList &Audio() const { return FAudio; }
    Integer SampleRate() const { return FRate; }
    Integer Channels() const { return FAudio.Channels(); }
    Int64 Length() const { return FAudio.Frames(); }
    Int64 SelectionStart() const { return FSelStart; }
    Int64 SelectionEnd() const { return FSelEnd; }
    Int64 Cursor() const { return FCursor; }
    Int64 ViewStart() const { return FViewStart; }
    Int64 ViewEnd() const { return FViewEnd; }
    Integer VerticalZoom() const { return FVerticalZoom; }
    const std::vector<TMarker> &Markers() const { return FMarkers; }
    const TBlockList &Clipboard() const { return FClipboard; }
    QString FileName() const { return FFileName; }

    // Used by the sub-interfaces.
    void SetSelectionStart(Int64 value);
    void SetSelectionEnd(Int64 value);
    void SetCursor(Int64 value);
    void SetViewStart(Int64 value);
    void SetViewEnd(Int64 value);
    /// Selection, cursor and view in one step (clamped and ordered as the single setters do),
    /// with at most one OnChangePosition: what one mouse movement of the display changes.
    void SetPositions(Int64 selStart, Int64 selEnd, Int64 cursor, Int64 viewStart, Int64 viewEnd);
    void SetSelectionMode(bool selecting) { FSelectionMode = selecting; }
    /// Throws EAudioStateError unless a document is open and no long operation runs.
    void CheckEditable() const;
    /// Replaces the selection with what `processor` makes of it (one undo step).
    void RunEffect(std::unique_ptr<TEffectProcessor> processor);
    TEffectFactory &Effects();
    void ReverseSelection();
    void InvertSelection();
    void SilenceSelection();
    void InsertSilenceAtCursor(Integer ms);
    Integer AddMarker(Int64 start, Int64 length, const QString &name, bool region);
    void DeleteMarker(std::size_t index);
    TAudioTags &Tags() { return FTags; }
    QString Description() const { return FDescription; }
    /// What the file last read into the document (opened, inserted or mixed in) lacks at its end
    /// (IAudioEditor2FileInfo::GetMissingFrames).
    Int64 MissingFrames() const { return FMissingFrames; }
    /// What was damaged in the file last read into the document and left out
    /// (IAudioEditor2FileInfo::GetLeftOutDamage).
    QString LeftOutDamage() const { return FLeftOutDamage; }
    void SetOutputFormat(TOutputKind kind, const TOutputFormat &format);

private:
    struct TSnapshot
    {
        TBlockList Audio;
        Integer Rate = 44100;
        Int64 SelStart = 0, SelEnd = 0, Cursor = 0;
        // What the view showed: Undo shows the audio it gives back as it was shown before the
        // edit, not the shorter stretch the edit left in view.
        Int64 ViewStart = 0, ViewEnd = 0;
        std::vector<std::pair<quint64, std::pair<Int64, Int64>>> Markers;
    };
    class TLongOperation;
    class TPlaybackSink;
    struct TParts;

    TSnapshot Snapshot() const;
    void Restore(const TSnapshot &snapshot);
    void RememberForUndo();
    /// Replaces frames from..to by `with`, mapping positions, as one undo step; the view keeps
    /// its width. `keepCursor` leaves the cursor, and an empty selection at it, where they are
    /// (insertions at the cursor).
    void ApplyEdit(Int64 from, Int64 to, const TBlockList &with, bool keepCursor);
    /// The blocks of a 16-bit PCM WAV read in place (document/mapped_wave.h), or an empty list
    /// when the file must be decoded.
    static TBlockList
    MapWave(const QString &fileName, class TAudioDecoder &dec, TLongOperation &op);
    /// The blocks of an MP3 file decoded again whenever they are read (codec/mp3_frames.h), or
    /// an empty list when the file must be decoded into memory.
    static TBlockList MapMp3(const QString &fileName, class TAudioDecoder &dec, TLongOperation &op);
    /// What a file read into the document lacked (IAudioEditor2FileInfo).
    struct TReadNote
    {
        Int64 MissingFrames = 0;
        QString LeftOutDamage;
    };
    /// The file decoded in the document's format (or its own when none is open), with what can
    /// be decoded of a damaged file; `note` then says what it lacked.
    TBlockList DecodeToDocumentFormat(
        const QString &fileName, TLongOperation &op, double from, double to, TReadNote &note);
    /// Makes `note` what GetFileInfo tells.
    void TellReadNote(const TReadNote &note);
    TBlockList Converted(const TBlockList &source, Integer sourceRate) const;
    void Mix(const TBlockList &source,
             Single selectionPercent,
             Single sourcePercent,
             TLongOperation &op);
    void ResetDocument(TBlockList audio, Integer rate);
    /// Starts the writing ahead when SetKeepMemoryWarm asked for it.
    void KeepMemoryWarm() const;
    /// Selection, cursor and view at one moment.
    struct TPositions
    {
        Int64 SelStart = 0;
        Int64 SelEnd = 0;
        Int64 Cursor = 0;
        Int64 ViewStart = 0;
        Int64 ViewEnd = 0;
        // The length too: an insertion at the cursor while zoomed in may move none of the
        // others, and the window's length display hangs on this event.
        Int64 Length = 0;
        friend bool operator==(const TPositions &, const TPositions &) = default;
    };
    TPositions Positions() const
    {
        return {FSelStart, FSelEnd, FCursor, FViewStart, FViewEnd, Length()};
    }
    /// Tells the events sink when the selection, cursor or view moved, or the length changed,
    /// since `before`.
    void PositionChanged(const TPositions &before);
    void ClampView();
    TOutputFormat OutputFormatFor(TOutputKind kind) const;

    IAudioEditor2Events *FEvents = nullptr;
    std::shared_ptr<TEffectFactory> FEffects;
    std::function<std::unique_ptr<TDocumentPlayback>()> FPlaybackFactory;
    std::unique_ptr<TDocumentPlayback> FPlayback;
    std::unique_ptr<TPlaybackSink> FPlaybackSink;
    Smallint FPlayState = PlayStateIdle;

    bool FOpen = false;
    bool FBusy = false;
    bool FKeepMemoryWarm = false;
    TBlockList FAudio;
    Integer FRate = 44100;
    Int64 FSelStart = 0, FSelEnd = 0, FCursor = 0, FViewStart = 0, FViewEnd = 0;
    bool FSelectionMode = false;
    Integer FVerticalZoom = 100;
    Integer FTypeBorder = 0;
    Integer FTypeView = 0;
    std::vector<TMarker> FMarkers;
    quint64 FNextMarkerId = 1;
    TAudioTags FTags;
    QString FDescription;
    QString FFileName;
    Int64 FMissingFrames = 0;
    QString FLeftOutDamage;

    std::vector<TSnapshot> FUndo;
    std::vector<TSnapshot> FRedo;
    int FGroupDepth = 0;
    bool FGroupChanged = false;
    std::optional<TSnapshot> FGroupStart;

    TBlockList FClipboard;
    Integer FClipboardRate = 0;

    std::optional<TOutputFormat> FFormats[4];
    std::unique_ptr<TParts> FParts;
};
