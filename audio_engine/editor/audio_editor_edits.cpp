#include "audio_engine/audio_limits.h"
#include "audio_engine/codec/sample_converter.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/editor/long_operation.h"
#include "vendor_audio/audio_error.h"

#include <algorithm>
#include <cmath>

// The editor's edits: sample arrays in and out, undo and redo, the clipboard, mixing and the
// format conversion.

namespace {

/// Frames `frames` frames at `from` Hz become at `to` Hz (rounded up; the resampler may round
/// either way).
Int64 ConvertedFrames(Int64 frames, Integer from, Integer to)
{
    return from > 0 ? (frames * to + from - 1) / from : frames;
}

} // namespace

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
    TReadNote note;
    const TBlockList audio = DecodeToDocumentFormat(fileName, op, 0.0, 1.0, note);
    ApplyEdit(FCursor, FCursor, audio, true);
    TellReadNote(note);
}

void TAudioEditorEngine::Mix(const TBlockList &source,
                             Single selectionPercent,
                             Single sourcePercent,
                             TLongOperation &op)
{
    // Mixed-in audio longer than the selection is mixed whole from the selection's start, as far
    // as the document reaches: cutting it at the selection's end would leave a mix at a bare
    // cursor with nothing to change.
    const Int64 first = FSelStart;
    const Int64 last = MixEnd(FSelStart, FSelEnd, Length(), source.Frames());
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
    TReadNote note;
    const TBlockList audio = DecodeToDocumentFormat(fileName, op, 0.0, 0.5, note);
    Mix(audio, selectionPercent, filePercent, op);
    TellReadNote(note);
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
