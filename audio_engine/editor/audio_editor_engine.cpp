/*
 * Keeps one audio document consistent while edits, undo, playback and the display move its
 * selection, cursor, view and markers. An edit goes through ApplyEdit, which builds the new block
 * list, lets RememberForUndo save the old state, then swaps the audio in and remaps the positions;
 * Restore brings a saved state back. Methods that move positions take Positions() first and end in
 * PositionChanged, so the events sink hears of a change once and only if something differs.
 * Playback runs on a copy of the audio list and reports back through TPlaybackSink, which writes
 * the cursor and play state directly.
 */
#include "audio_engine/editor/audio_editor_engine.h"

#include "audio_engine/audio_limits.h"
#include "audio_engine/document/sample_memory.h"
#include "audio_engine/editor/editor_parts.h"
#include "vendor_audio/audio_error.h"

#include <algorithm>

namespace {

[[noreturn]] void NoDocument()
{
    throw EAudioStateError(audio_result::NoDocument, QStringLiteral("No audio document is open."));
}

Integer Clamp32(Int64 value)
{
    // SetView takes 32-bit positions while the engine counts frames in 64 bits: 3000000000 becomes
    // 2147483647 instead of wrapping to a negative number, and -5 becomes 0.
    return Integer(std::clamp<Int64>(value, 0, 0x7FFFFFFF));
}

} // namespace

class TAudioEditorEngine::TPlaybackSink : public TDocumentPlaybackEvents
{
public:
    explicit TPlaybackSink(TAudioEditorEngine &engine)
        : FEngine(engine)
    {}
    void PlaybackPosition(Int64 frame) override
    {
        // ApplyEdit and Restore do not stop playback themselves, so a reported frame can lie past
        // the end of a document shortened since Play.
        const Int64 position = std::clamp<Int64>(frame, 0, FEngine.Length());
        // An empty selection travels with the play position; a real one stays.
        if (FEngine.FSelStart == FEngine.FSelEnd) {
            FEngine.FSelStart = FEngine.FSelEnd = position;
        }
        FEngine.FCursor = position;
        if (FEngine.FEvents) {
            FEngine.FEvents->OnChangePlayPosition();
        }
    }
    void PlaybackMeter(Integer left, Integer right) override
    {
        if (FEngine.FEvents) {
            FEngine.FEvents->OnMeter(std::clamp(left, 0, 92), std::clamp(right, 0, 92));
        }
    }
    void PlaybackEnded() override
    {
        // Set before the events go out, so a handler that asks GetPlayState already sees idle.
        FEngine.FPlayState = PlayStateIdle;
        if (FEngine.FEvents) {
            // Nothing sounds any more: the meters fall instead of holding the last block's level.
            FEngine.FEvents->OnMeter(0, 0);
            FEngine.FEvents->OnChangePosition();
        }
    }

private:
    TAudioEditorEngine &FEngine;
};

TAudioEditorEngine::TAudioEditorEngine(std::shared_ptr<TEffectFactory> effects,
                                       std::function<std::unique_ptr<TDocumentPlayback>()> playback)
    : FEffects(std::move(effects))
    , FPlaybackFactory(std::move(playback))
    , FParts(std::make_unique<TParts>(*this))
{
    FPlaybackSink = std::make_unique<TPlaybackSink>(*this);
    sample_memory::KeepFreedArraysWarm();
}

TAudioEditorEngine::~TAudioEditorEngine()
{
    // Members are destroyed in reverse order of declaration, so FPlaybackSink goes before
    // FPlayback; playback has to end here, while its sink still exists. The events sink is not
    // told, unlike in Stop().
    if (FPlayback) {
        FPlayback->Stop();
    }
}

// ---- state helpers -------------------------------------------------------------------------

void TAudioEditorEngine::CheckEditable() const
{
    // Busy is tested first, so a call made during a long operation reports that even when no
    // document is open.
    if (FBusy) {
        throw EAudioStateError(audio_result::Busy,
                               QStringLiteral("The audio editor is busy with another operation."));
    }
    if (!FOpen) {
        NoDocument();
    }
}

TAudioEditorEngine::TSnapshot TAudioEditorEngine::Snapshot() const
{
    TSnapshot s{FAudio, FRate, FSelStart, FSelEnd, FCursor, FViewStart, FViewEnd, {}};
    s.Markers.reserve(FMarkers.size());
    for (const TMarker &m : FMarkers) {
        // Only the id and position are saved: a marker's name and region flag are not part of
        // undo.
        s.Markers.push_back({m.Id, {m.Start, m.Length}});
    }
    return s;
}

void TAudioEditorEngine::Restore(const TSnapshot &snapshot)
{
    // Taken before FAudio is replaced, because Positions() includes the document's length.
    const TPositions before = Positions();
    FAudio = snapshot.Audio;
    FRate = snapshot.Rate;
    FSelStart = snapshot.SelStart;
    FSelEnd = snapshot.SelEnd;
    FCursor = snapshot.Cursor;
    FViewStart = snapshot.ViewStart;
    FViewEnd = snapshot.ViewEnd;
    // Markers keep their membership (adding and deleting markers is not an edit); those that
    // existed in the snapshot get their positions back, the others are kept inside the document.
    for (TMarker &marker : FMarkers) {
        // Matched by id, not by index, since markers may have been added or deleted since the
        // snapshot.
        const auto it = std::find_if(snapshot.Markers.begin(),
                                     snapshot.Markers.end(),
                                     [&](const auto &saved) { return saved.first == marker.Id; });
        if (it != snapshot.Markers.end()) {
            marker.Start = it->second.first;
            marker.Length = it->second.second;
        }
        // The start is clamped first because the room left for the length depends on it: in 1000
        // frames, a marker at 1200 of length 50 ends up at 1000 with length 0.
        marker.Start = std::clamp<Int64>(marker.Start, 0, Length());
        marker.Length = std::clamp<Int64>(marker.Length, 0, Length() - marker.Start);
    }
    ClampView();
    PositionChanged(before);
}

// Must run before the document changes, as it saves the current state. Any new edit makes the redo
// steps invalid. Inside an edit group no step is pushed; the flag alone makes CanUndo true.
void TAudioEditorEngine::RememberForUndo()
{
    FRedo.clear();
    if (FGroupDepth > 0) {
        FGroupChanged = true;
        return;
    }
    FUndo.push_back(Snapshot());
    constexpr std::size_t MaxUndo = 100;
    // The 101st step pushes out the oldest one.
    if (FUndo.size() > MaxUndo) {
        FUndo.erase(FUndo.begin());
    }
}

void TAudioEditorEngine::ClampView()
{
    const Int64 n = Length();
    FSelStart = std::clamp<Int64>(FSelStart, 0, n);
    // Uses the start just clamped, so start <= end holds afterwards; the view's end below follows
    // the same rule.
    FSelEnd = std::clamp<Int64>(FSelEnd, FSelStart, n);
    FCursor = std::clamp<Int64>(FCursor, 0, n);
    FViewStart = std::clamp<Int64>(FViewStart, 0, n);
    FViewEnd = std::clamp<Int64>(FViewEnd, FViewStart, n);
    if (FViewEnd == FViewStart && n > 0) { // never an empty view of a non-empty document
        FViewStart = 0;
        FViewEnd = n;
    }
}

void TAudioEditorEngine::PositionChanged(const TPositions &before)
{
    if (FEvents && !(before == Positions())) {
        FEvents->OnChangePosition();
    }
}

void TAudioEditorEngine::ApplyEdit(Int64 from, Int64 to, const TBlockList &with, bool keepCursor)
{
    const Int64 inserted = with.Frames();
    // Comes before any change, as does Replaced below: an exception from either leaves the
    // document, the undo steps and the redo steps as they were.
    CheckAudioLength(Length() - (to - from) + inserted, QStringLiteral("The document"));
    // Carries an old position over to the new audio. Replacing 100..200 by 50 frames keeps 80,
    // scales 150 to 125 and shifts 300 to 250. With nothing inserted, positions inside the range
    // fall on its start. For a pure insertion, a position exactly at the insertion point moves
    // behind the new audio.
    const auto map = [&](Int64 position) -> Int64 {
        if (from == to) {
            return position >= from ? position + inserted : position;
        }
        if (position <= from) {
            return position;
        }
        if (position >= to) {
            return position - (to - from) + inserted;
        }
        return from + (position - from) * inserted / (to - from);
    };
    TBlockList next = FAudio.Replaced(from, to, with);
    RememberForUndo();
    const TPositions before = Positions();
    // The zoom is the view's width: an edit keeps it, so the waveform shows as many samples per
    // pixel as the user chose, and what follows the edit moves into view. A view of the whole
    // document goes on showing the whole document.
    const bool wholeInView = FViewStart == 0 && FViewEnd == Length();
    const Int64 viewWidth = FViewEnd - FViewStart;
    // An empty selection at the cursor is where the cursor is: an insertion there leaves both
    // before the inserted audio, so the selection's times shown and the cursor line agree.
    const bool selectionIsCursor = keepCursor && FSelStart == FSelEnd && FSelStart == FCursor;
    FAudio = std::move(next);
    if (!selectionIsCursor) {
        FSelStart = map(FSelStart);
        FSelEnd = map(FSelEnd);
    }
    if (!keepCursor) {
        FCursor = map(FCursor);
    }
    for (TMarker &marker : FMarkers) {
        // The end is mapped before marker.Start is overwritten, since it is computed from the old
        // start. Deleting 100..200 turns a region 50..150 into 50..100; a marker that is no region
        // keeps length 0.
        const Int64 end = map(marker.Start + marker.Length);
        marker.Start = map(marker.Start);
        marker.Length = marker.Region ? std::max<Int64>(end - marker.Start, 0) : 0;
    }
    if (wholeInView) {
        FViewStart = 0;
        FViewEnd = Length();
    } else {
        FViewEnd = FViewStart + viewWidth;
        // Near the end the view slides back to keep its width: 100..300 in a document cut to 250
        // frames becomes 50..250. It narrows only when the whole document is shorter than the
        // view.
        if (FViewEnd > Length()) {
            FViewEnd = Length();
            FViewStart = std::max<Int64>(FViewEnd - viewWidth, 0);
        }
    }
    ClampView();
    PositionChanged(before);
    KeepMemoryWarm();
}

void TAudioEditorEngine::ResetDocument(TBlockList audio, Integer rate)
{
    const TPositions before = Positions();
    FAudio = std::move(audio);
    FRate = rate;
    FOpen = true;
    FSelStart = FSelEnd = FCursor = 0;
    FViewStart = 0;
    FViewEnd = Length();
    FMarkers.clear();
    FUndo.clear();
    FRedo.clear();
    FGroupDepth = 0;
    FGroupChanged = false;
    // An open group's snapshot belongs to the previous document and must not be restored into this
    // one.
    FGroupStart.reset();
    PositionChanged(before);
}

void TAudioEditorEngine::KeepMemoryWarm() const
{
    if (!FKeepMemoryWarm) {
        return;
    }
    // The size in bytes of the whole document as floats: ten minutes of stereo at 44100 Hz are
    // 26460000 frames, or 211680000 bytes.
    sample_memory::WarmInBackground(std::size_t(Length()) * std::size_t(Channels())
                                    * sizeof(float));
}

// ---- playback -------------------------------------------------------------------------------

void TAudioEditorEngine::Play(Integer mode)
{
    if (!FOpen) {
        NoDocument();
    }
    if (FPlayState != PlayStateIdle) {
        Stop();
    }
    if (!FPlayback) {
        // Made at the first Play and kept for later ones. If none can be made, FPlayback stays
        // null and the next Play tries again.
        FPlayback = FPlaybackFactory ? FPlaybackFactory() : MakeDocumentPlayback();
        if (!FPlayback) {
            throw EAudioDeviceError(audio_result::Device,
                                    QStringLiteral("No sound output device is available."));
        }
    }
    TPlaybackRequest r;
    r.Audio = FAudio;
    r.Channels = Channels();
    r.SampleRate = FRate;
    const bool selected = FSelEnd > FSelStart;
    r.Loop = mode == 3;
    // With 100..200 selected and the cursor at 150 of 1000 frames, mode 3 loops 100..200, mode 1
    // plays 100..200 without looping, and other modes play 150..1000. Without a selection, mode 3
    // loops the whole document and mode 1 plays from the cursor.
    if (mode == 3) {
        r.First = selected ? FSelStart : 0;
        r.Last = selected ? FSelEnd : Length();
    } else if (mode == 1 && selected) {
        r.First = FSelStart;
        r.Last = FSelEnd;
    } else {
        r.First = FCursor;
        r.Last = Length();
    }
    if (!FPlayback->Start(r, *FPlaybackSink)) {
        throw EAudioDeviceError(audio_result::Device,
                                QStringLiteral("The sound output device cannot be started."));
    }
    // Reached only after a successful start; a failed one leaves the state idle.
    FPlayState = PlayStatePlaying;
}

void TAudioEditorEngine::Stop()
{
    // Read before the state is reset below. Paused playback counts too, while a Stop when idle
    // sends no meter event.
    const bool sounding = FPlayback && FPlayState != PlayStateIdle;
    if (sounding) {
        FPlayback->Stop();
    }
    FPlayState = PlayStateIdle;
    if (sounding && FEvents) {
        FEvents->OnMeter(0, 0);
    }
}

void TAudioEditorEngine::Pause()
{
    if (FPlayback && FPlayState == PlayStatePlaying) {
        FPlayback->Pause();
        FPlayState = PlayStatePaused;
    }
}

void TAudioEditorEngine::Resume()
{
    if (FPlayback && FPlayState == PlayStatePaused) {
        FPlayback->Resume();
        FPlayState = PlayStatePlaying;
    }
}

// ---- view -----------------------------------------------------------------------------------

void TAudioEditorEngine::SetView(Integer first, Integer last)
{
    const TPositions before = Positions();
    // The two ends may come in either order. If they are equal, ClampView widens the view to the
    // whole document.
    FViewStart = std::clamp<Int64>(std::min(first, last), 0, Length());
    FViewEnd = std::clamp<Int64>(std::max(first, last), FViewStart, Length());
    ClampView();
    PositionChanged(before);
}

void TAudioEditorEngine::ZoomToSelection()
{
    // Without this test an empty selection would reach SetView as an empty range and show the
    // whole document.
    if (FSelEnd > FSelStart) {
        SetView(Clamp32(FSelStart), Clamp32(FSelEnd));
    }
}

void TAudioEditorEngine::ZoomOut()
{
    // Doubles the width about the centre, then shifts the range back inside the document. In 1000
    // frames, 100..200 becomes 50..250, 0..100 becomes 0..200 and 900..1000 becomes 800..1000. The
    // minimum of 2 lets an empty view grow.
    const Int64 w = std::max<Int64>(2 * (FViewEnd - FViewStart), 2);
    const Int64 centre = (FViewStart + FViewEnd) / 2;
    Int64 a = centre - w / 2;
    Int64 b = a + w;
    if (a < 0) {
        b -= a;
        a = 0;
    }
    if (b > Length()) {
        a -= b - Length();
        b = Length();
    }
    // A doubled view wider than the document has a negative start by now; it is cut to 0, which
    // shows everything.
    SetView(Clamp32(std::max<Int64>(a, 0)), Clamp32(b));
}

void TAudioEditorEngine::ZoomFull()
{
    SetView(0, Clamp32(Length()));
}

void TAudioEditorEngine::SetSelectionStart(Int64 value)
{
    const TPositions before = Positions();
    FSelStart = std::clamp<Int64>(value, 0, Length());
    // A start past the end collapses the selection: 100..200 with the start set to 300 becomes
    // 300..300.
    FSelEnd = std::max(FSelEnd, FSelStart);
    FCursor = FSelStart;
    PositionChanged(before);
}

void TAudioEditorEngine::SetSelectionEnd(Int64 value)
{
    const TPositions before = Positions();
    FSelEnd = std::clamp<Int64>(value, 0, Length());
    // The cursor follows only when the end passes the start: 100..200 with the end set to 50
    // becomes 50..50 with the cursor at 50.
    if (FSelStart > FSelEnd) {
        FSelStart = FCursor = FSelEnd;
    }
    PositionChanged(before);
}

void TAudioEditorEngine::SetCursor(Int64 value)
{
    const TPositions before = Positions();
    FCursor = std::clamp<Int64>(value, 0, Length());
    // In selection mode the cursor moves alone; otherwise it takes an empty selection with it and
    // drops any real one.
    if (!FSelectionMode) {
        FSelStart = FSelEnd = FCursor;
    }
    PositionChanged(before);
}

void TAudioEditorEngine::SetPositions(
    Int64 selStart, Int64 selEnd, Int64 cursor, Int64 viewStart, Int64 viewEnd)
{
    const TPositions before = Positions();
    const Int64 n = Length();
    FSelStart = std::clamp<Int64>(std::min(selStart, selEnd), 0, n);
    FSelEnd = std::clamp<Int64>(std::max(selStart, selEnd), FSelStart, n);
    FCursor = std::clamp<Int64>(cursor, 0, n);
    FViewStart = std::clamp<Int64>(std::min(viewStart, viewEnd), 0, n);
    FViewEnd = std::clamp<Int64>(std::max(viewStart, viewEnd), FViewStart, n);
    ClampView();
    PositionChanged(before);
}

void TAudioEditorEngine::SetViewStart(Int64 value)
{
    // A start at or past the view's end gives SetView an empty range, so the whole document is
    // shown.
    SetView(Clamp32(value), Clamp32(std::max(value, FViewEnd)));
}

void TAudioEditorEngine::SetViewEnd(Int64 value)
{
    // Likewise, an end at or before the view's start shows the whole document rather than swapping
    // the two.
    SetView(Clamp32(std::min(value, FViewStart)), Clamp32(value));
}
