#include "audio_engine/editor/audio_editor_engine.h"

#include "audio_engine/audio_limits.h"
#include "audio_engine/codec/audio_decoder.h"
#include "audio_engine/codec/audio_encoder.h"
#include "audio_engine/codec/ffmpeg_support.h"
#include "audio_engine/codec/mp3_frames.h"
#include "audio_engine/codec/sample_converter.h"
#include "audio_engine/document/mapped_wave.h"
#include "audio_engine/editor/editor_parts.h"
#include "audio_engine/editor/long_operation.h"
#include "vendor_audio/audio_error.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Integer ChunkFrames = TSampleBlock::MaxFrames;

[[noreturn]] void NoDocument()
{
    throw EAudioStateError(audio_result::NoDocument, QStringLiteral("No audio document is open."));
}

Integer Clamp32(Int64 value)
{
    return Integer(std::clamp<Int64>(value, 0, 0x7FFFFFFF));
}

/// Frames `frames` frames at `from` Hz become at `to` Hz (rounded up; the resampler may round
/// either way).
Int64 ConvertedFrames(Int64 frames, Integer from, Integer to)
{
    return from > 0 ? (frames * to + from - 1) / from : frames;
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
        FEngine.FPlayState = 0;
        if (FEngine.FEvents) {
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
}

TAudioEditorEngine::~TAudioEditorEngine()
{
    if (FPlayback) {
        FPlayback->Stop();
    }
}

// ---- state helpers -------------------------------------------------------------------------

void TAudioEditorEngine::CheckEditable() const
{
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
    TSnapshot s{FAudio, FRate, FSelStart, FSelEnd, FCursor, {}};
    s.Markers.reserve(FMarkers.size());
    for (const TMarker &m : FMarkers) {
        s.Markers.push_back({m.Id, {m.Start, m.Length}});
    }
    return s;
}

void TAudioEditorEngine::Restore(const TSnapshot &snapshot)
{
    const TPositions before = Positions();
    FAudio = snapshot.Audio;
    FRate = snapshot.Rate;
    FSelStart = snapshot.SelStart;
    FSelEnd = snapshot.SelEnd;
    FCursor = snapshot.Cursor;
    // Markers keep their membership (adding and deleting markers is not an edit); those that
    // existed in the snapshot get their positions back, the others are kept inside the document.
    for (TMarker &marker : FMarkers) {
        const auto it = std::find_if(snapshot.Markers.begin(),
                                     snapshot.Markers.end(),
                                     [&](const auto &saved) { return saved.first == marker.Id; });
        if (it != snapshot.Markers.end()) {
            marker.Start = it->second.first;
            marker.Length = it->second.second;
        }
        marker.Start = std::clamp<Int64>(marker.Start, 0, Length());
        marker.Length = std::clamp<Int64>(marker.Length, 0, Length() - marker.Start);
    }
    ClampView();
    PositionChanged(before);
}

void TAudioEditorEngine::RememberForUndo()
{
    FRedo.clear();
    if (FGroupDepth > 0) {
        FGroupChanged = true;
        return;
    }
    FUndo.push_back(Snapshot());
    constexpr std::size_t MaxUndo = 100;
    if (FUndo.size() > MaxUndo) {
        FUndo.erase(FUndo.begin());
    }
}

void TAudioEditorEngine::ClampView()
{
    const Int64 n = Length();
    FSelStart = std::clamp<Int64>(FSelStart, 0, n);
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
    CheckAudioLength(Length() - (to - from) + inserted, QStringLiteral("The document"));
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
    FAudio = std::move(next);
    FSelStart = map(FSelStart);
    FSelEnd = map(FSelEnd);
    if (!keepCursor) {
        FCursor = map(FCursor);
    }
    for (TMarker &marker : FMarkers) {
        const Int64 end = map(marker.Start + marker.Length);
        marker.Start = map(marker.Start);
        marker.Length = marker.Region ? std::max<Int64>(end - marker.Start, 0) : 0;
    }
    if (FViewEnd >= to) {
        FViewEnd = map(FViewEnd);
    }
    ClampView();
    PositionChanged(before);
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
    FGroupStart.reset();
    PositionChanged(before);
}

// ---- document -------------------------------------------------------------------------------

TBlockList TAudioEditorEngine::DecodeToDocumentFormat(const QString &fileName,
                                                      TLongOperation &op,
                                                      double from,
                                                      double to)
{
    TAudioDecoder dec(fileName);
    const TDecodedFacts &f = dec.Facts();
    const Integer outRate = FOpen ? FRate : f.SampleRate;
    const Integer outCh = FOpen ? Channels() : f.Channels;
    TSampleConverter conv(f.SampleRate, f.Channels, outRate, outCh);
    const TSampleBudget budget(outCh, QStringLiteral("The decoded file"));
    TBlockBuilder builder(outCh);
    std::vector<float> buf(std::size_t(ChunkFrames) * std::size_t(f.Channels));
    std::vector<float> out;
    while (Integer got = dec.Read(buf.data(), ChunkFrames)) {
        if (conv.IsIdentity()) {
            builder.Write(buf.data(), got);
        } else {
            out.clear();
            conv.Push(buf.data(), got, out);
            builder.Write(out.data(), Int64(out.size()) / outCh);
        }
        budget.Check(builder.Frames());
        op.Report(from + (to - from) * dec.Progress());
    }
    out.clear();
    conv.Finish(out);
    builder.Write(out.data(), Int64(out.size()) / outCh);
    return builder.Take();
}

TBlockList
TAudioEditorEngine::MapWave(const QString &fileName, const TDecodedFacts &facts, TLongOperation &op)
{
    if (facts.CodecName != QLatin1String("pcm_s16le")) {
        return TBlockList(facts.Channels);
    }
    const std::shared_ptr<const TMappedWave> wave = TMappedWave::Open(fileName);
    // The decoder read the same header; where the two disagree the decoder is right.
    if (!wave || wave->Channels() != facts.Channels || wave->SampleRate() != facts.SampleRate
        || wave->Frames() != facts.Frames) {
        return TBlockList(facts.Channels);
    }
    const Integer ch = wave->Channels();
    TBlockList list(ch);
    for (Int64 at = 0; at < wave->Frames(); at += TSampleBlock::MaxFrames) {
        const Integer frames
            = Integer(std::min<Int64>(TSampleBlock::MaxFrames, wave->Frames() - at));
        const std::int16_t *samples = wave->Samples() + at * ch;
        std::vector<float> summary;
        TSampleBlock::Summarize(samples, frames, ch, summary);
        list.Append(TSampleBlock::MakePcm16View(wave, samples, frames, ch, std::move(summary)));
        op.Report(double(at + frames) / double(wave->Frames()));
    }
    return list;
}

TBlockList
TAudioEditorEngine::MapMp3(const QString &fileName, TAudioDecoder &dec, TLongOperation &op)
{
    // Bigger files are decoded: the copy taken when another program writes to the file must be
    // quick (leased_file.h).
    constexpr Int64 MaxMappedBytes = Int64(1) << 30;
    const TDecodedFacts &facts = dec.Facts();
    const Integer ch = facts.Channels;
    if (facts.CodecName != QLatin1String("mp3float") && facts.CodecName != QLatin1String("mp3")) {
        return TBlockList(ch);
    }
    std::shared_ptr<const TLeasedFile> file = TLeasedFile::Open(fileName, MaxMappedBytes);
    if (!file) {
        return TBlockList(ch);
    }
    const auto frames = std::make_shared<TMp3Frames>(std::move(file));
    TBlockList list(ch);
    // Each block is summarised from the first pass's samples, gathered a block at a time.
    std::vector<float> block(std::size_t(TSampleBlock::MaxFrames) * std::size_t(ch));
    Integer filled = 0;
    Int64 at = 0;
    const auto close = [&] {
        std::vector<float> summary;
        TSampleBlock::Summarize(block.data(), filled, ch, summary);
        list.Append(TSampleBlock::MakeSourceView(frames, at, filled, std::move(summary)));
        at += filled;
        filled = 0;
    };
    const bool scanned = frames->Scan(
        fileName,
        [&](const float *p, Integer n) {
            if (frames->Channels() != ch) {
                return; // refused below
            }
            while (n > 0) {
                const Integer take = std::min(n, TSampleBlock::MaxFrames - filled);
                std::copy_n(p,
                            std::size_t(take) * std::size_t(ch),
                            block.data() + std::size_t(filled) * std::size_t(ch));
                filled += take;
                p += std::size_t(take) * std::size_t(ch);
                n -= take;
                if (filled == TSampleBlock::MaxFrames) {
                    close();
                }
            }
        },
        [&](double progress) { op.Report(progress); });
    if (!scanned || frames->Channels() != ch || frames->SampleRate() != facts.SampleRate) {
        return TBlockList(ch);
    }
    if (filled > 0) {
        close();
    }
    if (list.Frames() != frames->Frames()) {
        return TBlockList(ch);
    }
    dec.CheckComplete(frames->Frames());
    return list;
}

void TAudioEditorEngine::Open(const QString &fileName, Integer)
{
    if (FBusy) {
        CheckEditable();
    }
    Stop();
    TLongOperation op(*this);
    TAudioDecoder dec(fileName);
    const TDecodedFacts facts = dec.Facts();
    const TSampleBudget budget(facts.Channels, QStringLiteral("The decoded file"));
    TBlockList mapped = MapWave(fileName, facts, op);
    if (mapped.Empty()) {
        mapped = MapMp3(fileName, dec, op);
    }
    if (!mapped.Empty()) {
        ResetDocument(std::move(mapped), facts.SampleRate);
        FTags = facts.Tags;
        FDescription = facts.Description;
        FFileName = fileName;
        return;
    }
    TBlockBuilder builder(facts.Channels);
    // Decoded straight into the blocks, a cache-sized piece at a time so the builder summarises
    // each piece while it is hot; progress (which asks the file its size) once per block. 16-bit
    // PCM stays 16-bit until it is changed (document/sample_block.h).
    const bool pcm16 = dec.HoldsPcm16();
    for (Int64 pieces = 0;; ++pieces) {
        Integer room = TBlockBuilder::PieceFrames;
        Integer got = 0;
        if (pcm16) {
            std::int16_t *space = builder.SpacePcm16(room);
            got = dec.ReadPcm16(space, room);
            builder.CommitPcm16(got);
        } else {
            float *space = builder.Space(room);
            got = dec.Read(space, room);
            builder.Commit(got);
        }
        if (got == 0) {
            break;
        }
        if (pieces % (ChunkFrames / TBlockBuilder::PieceFrames) == 0) {
            budget.Check(builder.Frames());
            op.Report(dec.Progress());
        }
    }
    ResetDocument(builder.Take(), facts.SampleRate);
    FTags = facts.Tags;
    FDescription = facts.Description;
    FFileName = fileName;
}

void TAudioEditorEngine::NewDocument(Integer sampleRate, Integer channels)
{
    if (FBusy) {
        CheckEditable();
    }
    if (sampleRate < 1000 || sampleRate > 384000 || channels < 1 || channels > 8) {
        throw EAudioArgumentError(
            audio_result::InvalidArg,
            QStringLiteral("A document of %1 Hz and %2 channel(s) cannot be made.")
                .arg(sampleRate)
                .arg(channels));
    }
    Stop();
    ResetDocument(TBlockList(channels), sampleRate);
    FTags = {};
    FFileName.clear();
    FDescription = QStringLiteral("New, ") + RateText(sampleRate) + QStringLiteral(", ")
                   + ChannelText(channels);
}

TOutputFormat TAudioEditorEngine::OutputFormatFor(TOutputKind kind) const
{
    if (const auto &f = FFormats[int(kind)]) {
        return *f;
    }
    switch (kind) {
    case TOutputKind::Wave:
        return WaveFormat(FRate, Channels(), 16);
    case TOutputKind::Mp3: {
        TOutputFormat f = Mp3CbrFormat(44100, 128, 2);
        f.SampleRate = 0; // the document's rate where MP3 has it
        f.Channels = std::min(Channels(), 2);
        return f;
    }
    case TOutputKind::Ogg:
        return OggFormat(FRate, std::min(Channels(), 2), 0, 0, 0, 500);
    case TOutputKind::Wma:
        return WmaProfileFormat(10);
    }
    return WaveFormat(FRate, Channels(), 16);
}

void TAudioEditorEngine::SetOutputFormat(TOutputKind kind, const TOutputFormat &format)
{
    FFormats[int(kind)] = format;
}

void TAudioEditorEngine::SaveAs(const QString &fileName, WordBool selectionOnly, Integer formatCode)
{
    CheckEditable();
    const TOutputFormat format = OutputFormatFor(KindFromCode(formatCode));
    const Int64 first = selectionOnly ? FSelStart : 0;
    const Int64 last = selectionOnly ? FSelEnd : Length();
    TLongOperation op(*this);
    TSafeFileWriter safe(fileName);
    TEncodedFacts facts;
    {
        TAudioEncoder enc(safe.TempName(), format, FTags, FRate, Channels());
        const double total = double(std::max<Int64>(last - first, 1));
        Int64 done = 0;
        FAudio.Visit(first, last, [&](const float *p, Integer frames) {
            enc.Write(p, frames);
            done += frames;
            op.Report(done / total);
        });
        enc.Finish();
        facts = enc.Facts();
    }
    safe.Commit();
    if (!selectionOnly) {
        FFileName = fileName;
        FDescription = facts.Description;
    }
}

void TAudioEditorEngine::Close()
{
    if (FBusy) {
        CheckEditable();
    }
    Stop();
    ResetDocument(TBlockList(2), 44100);
    FOpen = false;
    FTags = {};
    FDescription.clear();
    FFileName.clear();
}

// ---- playback -------------------------------------------------------------------------------

void TAudioEditorEngine::Play(Integer mode)
{
    if (!FOpen) {
        NoDocument();
    }
    if (FPlayState != 0) {
        Stop();
    }
    if (!FPlayback) {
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
    FPlayState = 1;
}

void TAudioEditorEngine::Stop()
{
    if (FPlayback && FPlayState != 0) {
        FPlayback->Stop();
    }
    FPlayState = 0;
}

void TAudioEditorEngine::Pause()
{
    if (FPlayback && FPlayState == 1) {
        FPlayback->Pause();
        FPlayState = 5;
    }
}

void TAudioEditorEngine::Resume()
{
    if (FPlayback && FPlayState == 5) {
        FPlayback->Resume();
        FPlayState = 1;
    }
}

// ---- arrays ---------------------------------------------------------------------------------

TSampleArray TAudioEditorEngine::GetSamples(Integer count)
{
    if (!FOpen) {
        return TSampleArray::Empty();
    }
    const Int64 n = std::clamp<Int64>(count, 0, Length() - FSelStart);
    CheckNewSamples(n, Channels(), QStringLiteral("The array"));
    TSampleArray a
        = TSampleArray::Zeros(std::size_t(n) * std::size_t(Channels()), Channels(), FRate);
    FAudio.Read(FSelStart, n, a.Data());
    return a;
}

TBlockList TAudioEditorEngine::Converted(const TBlockList &source, Integer sourceRate) const
{
    if (source.Channels() == Channels() && sourceRate == FRate) {
        return source;
    }
    CheckNewSamples(ConvertedFrames(source.Frames(), sourceRate, FRate),
                    Channels(),
                    QStringLiteral("The converted audio"));
    TSampleConverter conv(sourceRate, source.Channels(), FRate, Channels());
    TBlockBuilder builder(Channels());
    std::vector<float> out;
    source.Visit(0, source.Frames(), [&](const float *p, Integer frames) {
        out.clear();
        conv.Push(p, frames, out);
        builder.Write(out.data(), Int64(out.size()) / Channels());
    });
    out.clear();
    conv.Finish(out);
    builder.Write(out.data(), Int64(out.size()) / Channels());
    return builder.Take();
}

void TAudioEditorEngine::InsertSamples(const TSampleArray &samples)
{
    CheckEditable();
    if (samples.IsEmpty()) {
        return;
    }
    const Integer ch = samples.Channels() > 0 ? samples.Channels() : Channels();
    if (samples.Count() % std::size_t(ch) != 0) {
        throw EAudioArgumentError(
            audio_result::InvalidArg,
            QStringLiteral("The array does not hold whole frames of %1 channel(s).").arg(ch));
    }
    TBlockBuilder builder(ch);
    builder.Write(samples.Data(), Int64(samples.Count() / std::size_t(ch)));
    const TBlockList source = builder.Take();
    ApplyEdit(FCursor,
              FCursor,
              Converted(source, samples.SampleRate() > 0 ? samples.SampleRate() : FRate),
              true);
}

// ---- view -----------------------------------------------------------------------------------

void TAudioEditorEngine::SetView(Integer first, Integer last)
{
    const TPositions before = Positions();
    FViewStart = std::clamp<Int64>(std::min(first, last), 0, Length());
    FViewEnd = std::clamp<Int64>(std::max(first, last), FViewStart, Length());
    ClampView();
    PositionChanged(before);
}

void TAudioEditorEngine::ZoomToSelection()
{
    if (FSelEnd > FSelStart) {
        SetView(Clamp32(FSelStart), Clamp32(FSelEnd));
    }
}

void TAudioEditorEngine::ZoomOut()
{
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
    FSelEnd = std::max(FSelEnd, FSelStart);
    FCursor = FSelStart;
    PositionChanged(before);
}

void TAudioEditorEngine::SetSelectionEnd(Int64 value)
{
    const TPositions before = Positions();
    FSelEnd = std::clamp<Int64>(value, 0, Length());
    if (FSelStart > FSelEnd) {
        FSelStart = FCursor = FSelEnd;
    }
    PositionChanged(before);
}

void TAudioEditorEngine::SetCursor(Int64 value)
{
    const TPositions before = Positions();
    FCursor = std::clamp<Int64>(value, 0, Length());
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
    SetView(Clamp32(value), Clamp32(std::max(value, FViewEnd)));
}

void TAudioEditorEngine::SetViewEnd(Int64 value)
{
    SetView(Clamp32(std::min(value, FViewStart)), Clamp32(value));
}

// ---- edits ----------------------------------------------------------------------------------

void TAudioEditorEngine::Undo()
{
    CheckEditable();
    if (FGroupDepth > 0) {
        throw EAudioStateError(audio_result::Unexpected,
                               QStringLiteral("Undo is not possible inside an edit group."));
    }
    if (FUndo.empty()) {
        return;
    }
    FRedo.push_back(Snapshot());
    TSnapshot s = std::move(FUndo.back());
    FUndo.pop_back();
    Restore(s);
}

void TAudioEditorEngine::Redo()
{
    CheckEditable();
    if (FGroupDepth > 0) {
        throw EAudioStateError(audio_result::Unexpected,
                               QStringLiteral("Redo is not possible inside an edit group."));
    }
    if (FRedo.empty()) {
        return;
    }
    FUndo.push_back(Snapshot());
    TSnapshot s = std::move(FRedo.back());
    FRedo.pop_back();
    Restore(s);
}

void TAudioEditorEngine::BeginEditGroup()
{
    CheckEditable();
    if (FGroupDepth++ == 0) {
        FGroupStart = Snapshot();
        FGroupChanged = false;
    }
}

void TAudioEditorEngine::EndEditGroup()
{
    if (FGroupDepth == 0) {
        return;
    }
    if (--FGroupDepth == 0) {
        if (FGroupChanged && FGroupStart) {
            FUndo.push_back(std::move(*FGroupStart));
        }
        FGroupStart.reset();
        FGroupChanged = false;
    }
}

void TAudioEditorEngine::Copy()
{
    CheckEditable();
    if (FSelEnd <= FSelStart) {
        return;
    }
    FClipboard = FAudio.Slice(FSelStart, FSelEnd);
    FClipboardRate = FRate;
}

void TAudioEditorEngine::Cut()
{
    CheckEditable();
    if (FSelEnd <= FSelStart) {
        return;
    }
    Copy();
    ApplyEdit(FSelStart, FSelEnd, TBlockList(Channels()), false);
}

void TAudioEditorEngine::Paste()
{
    CheckEditable();
    if (FClipboard.Empty()) {
        return;
    }
    ApplyEdit(FCursor, FCursor, Converted(FClipboard, FClipboardRate), true);
}

void TAudioEditorEngine::DeleteSelection()
{
    CheckEditable();
    if (FSelEnd <= FSelStart) {
        return;
    }
    ApplyEdit(FSelStart, FSelEnd, TBlockList(Channels()), false);
}

void TAudioEditorEngine::InsertFile(const QString &fileName)
{
    CheckEditable();
    TLongOperation op(*this);
    const TBlockList audio = DecodeToDocumentFormat(fileName, op, 0.0, 1.0);
    ApplyEdit(FCursor, FCursor, audio, true);
}

void TAudioEditorEngine::Mix(const TBlockList &source,
                             Single selectionPercent,
                             Single sourcePercent,
                             TLongOperation &op)
{
    const Int64 first = FSelStart;
    const Int64 last = FSelEnd;
    if (last <= first) {
        return;
    }
    const float a = std::isfinite(selectionPercent) ? selectionPercent / 100.0f : 1.0f;
    const float b = std::isfinite(sourcePercent) ? sourcePercent / 100.0f : 1.0f;
    CheckNewSamples(last - first, Channels(), QStringLiteral("The mixed selection"));
    const std::size_t ch = std::size_t(Channels());
    TBlockBuilder builder(Channels());
    std::vector<float> mixed;
    std::vector<float> other;
    Int64 at = 0;
    const double total = double(last - first);
    FAudio.Visit(first, last, [&](const float *p, Integer frames) {
        mixed.assign(p, p + std::size_t(frames) * ch);
        for (float &v : mixed) {
            v *= a;
        }
        other.assign(std::size_t(frames) * ch, 0.0f);
        const Int64 got = source.Read(at, frames, other.data());
        for (std::size_t i = 0; i < std::size_t(got) * ch; ++i) {
            mixed[i] += b * other[i];
        }
        builder.Write(mixed.data(), frames);
        at += frames;
        op.Report(0.5 + 0.5 * double(at) / total);
    });
    ApplyEdit(first, last, builder.Take(), false);
}

void TAudioEditorEngine::PasteMix(Single selectionPercent, Single clipboardPercent)
{
    CheckEditable();
    TLongOperation op(*this);
    Mix(Converted(FClipboard.Channels() > 0 ? FClipboard : TBlockList(Channels()),
                  FClipboardRate > 0 ? FClipboardRate : FRate),
        selectionPercent,
        clipboardPercent,
        op);
}

void TAudioEditorEngine::MixFile(Single selectionPercent,
                                 const QString &fileName,
                                 Single filePercent)
{
    CheckEditable();
    TLongOperation op(*this);
    const TBlockList audio = DecodeToDocumentFormat(fileName, op, 0.0, 0.5);
    Mix(audio, selectionPercent, filePercent, op);
}

void TAudioEditorEngine::ConvertFormat(Integer sampleRate, Integer channels)
{
    CheckEditable();
    if (sampleRate < 1000 || sampleRate > 384000 || channels < 1 || channels > 8) {
        throw EAudioArgumentError(
            audio_result::InvalidArg,
            QStringLiteral("The format %1 Hz, %2 channel(s) is not supported.")
                .arg(sampleRate)
                .arg(channels));
    }
    if (sampleRate == FRate && channels == Channels()) {
        return;
    }
    CheckNewSamples(ConvertedFrames(Length(), FRate, sampleRate),
                    channels,
                    QStringLiteral("The converted document"));
    TLongOperation op(*this);
    TSampleConverter conv(FRate, Channels(), sampleRate, channels);
    TBlockBuilder builder(channels);
    std::vector<float> out;
    Int64 done = 0;
    const double total = double(std::max<Int64>(Length(), 1));
    FAudio.Visit(0, Length(), [&](const float *p, Integer frames) {
        out.clear();
        conv.Push(p, frames, out);
        builder.Write(out.data(), Int64(out.size()) / channels);
        done += frames;
        op.Report(done / total);
    });
    out.clear();
    conv.Finish(out);
    builder.Write(out.data(), Int64(out.size()) / channels);

    RememberForUndo();
    const TPositions before = Positions();
    auto scale = [&](Int64 p) { return Int64(std::llround(double(p) * sampleRate / FRate)); };
    FAudio = builder.Take();
    FSelStart = scale(FSelStart);
    FSelEnd = scale(FSelEnd);
    FCursor = scale(FCursor);
    FViewStart = scale(FViewStart);
    FViewEnd = scale(FViewEnd);
    for (TMarker &m : FMarkers) {
        m.Length = scale(m.Start + m.Length) - scale(m.Start);
        m.Start = scale(m.Start);
    }
    FRate = sampleRate;
    ClampView();
    for (TMarker &m : FMarkers) {
        m.Start = std::clamp<Int64>(m.Start, 0, Length());
        m.Length = std::clamp<Int64>(m.Length, 0, Length() - m.Start);
    }
    PositionChanged(before);
}
