#include "audio_engine/audio_limits.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/editor/block_pipeline.h"
#include "audio_engine/editor/long_operation.h"
#include "vendor_audio/audio_error.h"

#include <algorithm>

// Effects on the selection, the structural transforms the editor does itself, and markers.

// ---- transforms -----------------------------------------------------------------------------

TEffectFactory &TAudioEditorEngine::Effects()
{
    return FEffects ? *FEffects : EffectFactory();
}

void TAudioEditorEngine::RunEffect(std::unique_ptr<TEffectProcessor> processor)
{
    const Int64 first = FSelStart;
    const Int64 last = FSelEnd;
    if (!processor || last <= first) {
        return;
    }
    TLongOperation op(*this);
    TEffectInput input;
    input.Channels = Channels();
    input.SampleRate = FRate;
    input.TotalFrames = last - first;
    input.ChannelPeaks = FAudio.Peaks(first, last);
    processor->Start(input);
    const std::vector<float> gains = processor->ChannelGains();
    const std::shared_ptr<const TFrameMap> map = gains.empty() ? processor->FrameMap() : nullptr;
    if (!gains.empty() || map) {
        // A plain gain, or an effect that maps each frame by its place alone (a fade, the stereo
        // mix), keeps the selection's blocks and computes the frames as they are read: new
        // memory costs far more than the arithmetic, and undo keeps the old blocks anyway. Only
        // what is already such a view is written out.
        CheckNewSamples(
            FAudio.ScaledFrames(first, last), Channels(), QStringLiteral("The effect's result"));
        const TBlockList views = ViewsOnAllCores(
            FAudio, first, last, [&](const TBlockPtr &block, Integer a, Integer b, Int64 at) {
                return map ? TSampleBlock::Mapped(block, a, b, map, at)
                           : TSampleBlock::Scaled(block, a, b, gains);
            });
        op.Report(1.0);
        ApplyEdit(first, last, views, false);
        return;
    }
    // A speed change makes up to ten times the selection: stop before memory runs out.
    const TSampleBudget budget(Channels(), QStringLiteral("The effect's result"));
    TBlockBuilder builder(Channels());
    if (processor->KeepsLength()) {
        budget.Check(last - first);
        const std::vector<std::unique_ptr<TEffectProcessor>> parts = processor->ChannelParts();
        if (!parts.empty()) {
            // Channels worked on alone run side by side, a core each.
            ApplyEdit(first,
                      last,
                      ChannelsSideBySide(
                          FAudio, first, last, parts, [&](double share) { op.Report(share); }),
                      false);
            return;
        }
        // The selection is read straight into the new blocks and processed where it lies, a
        // piece at a time while it is in the cache: on other cores the reading and summarising
        // would cost more in moving the samples than they take.
        Int64 reported = first;
        for (Int64 at = first; at < last;) {
            Integer n = Integer(std::min<Int64>(TBlockBuilder::PieceFrames, last - at));
            float *space = builder.Space(n);
            FAudio.Read(at, n, space);
            processor->ProcessInPlace(space, n);
            builder.Commit(n);
            at += n;
            if (at - reported >= TSampleBlock::MaxFrames || at == last) {
                reported = at;
                op.Report(double(at - first) / double(last - first));
            }
        }
        std::vector<float> tail;
        processor->Finish(tail);
        builder.Write(tail.data(), Int64(tail.size()) / Channels());
        ApplyEdit(first, last, builder.Take(), false);
        return;
    }
    std::vector<float> out;
    Int64 done = 0;
    FAudio.Visit(first, last, [&](const float *p, Integer frames) {
        out.clear();
        processor->Process(p, frames, out);
        builder.Write(out.data(), Int64(out.size()) / Channels());
        budget.Check(builder.Frames());
        done += frames;
        op.Report(double(done) / double(last - first));
    });
    out.clear();
    processor->Finish(out);
    builder.Write(out.data(), Int64(out.size()) / Channels());
    ApplyEdit(first, last, builder.Take(), false);
}

void TAudioEditorEngine::ReverseSelection()
{
    const Int64 first = FSelStart;
    const Int64 last = FSelEnd;
    if (last <= first) {
        return;
    }
    CheckNewSamples(last - first, Channels(), QStringLiteral("The reversed selection"));
    const std::size_t ch = std::size_t(Channels());
    const TBlockList part = FAudio.Slice(first, last);
    TBlockList reversed(Channels());
    for (auto it = part.Blocks().rbegin(); it != part.Blocks().rend(); ++it) {
        const TBlockPtr &b = *it;
        const std::size_t frames = std::size_t(b->Frames());
        TSampleVector v(frames * ch);
        b->Read(0, b->Frames(), v.data());
        for (std::size_t f = 0; f < frames / 2; ++f) {
            std::swap_ranges(
                v.data() + f * ch, v.data() + (f + 1) * ch, v.data() + (frames - 1 - f) * ch);
        }
        reversed.Append(TSampleBlock::Make(std::move(v), Channels()));
    }
    ApplyEdit(first, last, reversed, false);
}

void TAudioEditorEngine::InvertSelection()
{
    const Int64 first = FSelStart;
    const Int64 last = FSelEnd;
    if (last <= first) {
        return;
    }
    CheckNewSamples(last - first, Channels(), QStringLiteral("The inverted selection"));
    TBlockBuilder builder(Channels());
    std::vector<float> v;
    FAudio.Visit(first, last, [&](const float *p, Integer frames) {
        v.assign(p, p + std::size_t(frames) * std::size_t(Channels()));
        for (float &x : v) {
            x = -x;
        }
        builder.Write(v.data(), frames);
    });
    ApplyEdit(first, last, builder.Take(), false);
}

namespace {

TBlockList SilenceOf(Int64 frames, Integer channels)
{
    TBlockList out(channels);
    while (frames > 0) {
        const Integer n = Integer(std::min<Int64>(frames, TSampleBlock::MaxFrames));
        out.Append(TSampleBlock::Silence(n, channels));
        frames -= n;
    }
    return out;
}

} // namespace

void TAudioEditorEngine::SilenceSelection()
{
    if (FSelEnd > FSelStart) {
        ApplyEdit(FSelStart, FSelEnd, SilenceOf(FSelEnd - FSelStart, Channels()), false);
    }
}

void TAudioEditorEngine::InsertSilenceAtCursor(Integer ms)
{
    const Int64 frames = Int64(std::max(ms, 0)) * FRate / 1000;
    if (frames <= 0) {
        return;
    }
    // Silence shares its blocks and costs no memory, but its length must stay addressable.
    CheckAudioLength(Length() + frames, QStringLiteral("The document"));
    ApplyEdit(FCursor, FCursor, SilenceOf(frames, Channels()), true);
}

// ---- markers --------------------------------------------------------------------------------

Integer TAudioEditorEngine::AddMarker(Int64 start, Int64 length, const QString &name, bool region)
{
    TMarker m;
    m.Id = FNextMarkerId++;
    m.Start = std::clamp<Int64>(start, 0, Length());
    m.Length = region ? std::clamp<Int64>(length, 0, Length() - m.Start) : 0;
    m.Name = name;
    m.Region = region;
    FMarkers.push_back(std::move(m));
    return Integer(FMarkers.size());
}

void TAudioEditorEngine::DeleteMarker(std::size_t index)
{
    if (index < FMarkers.size()) {
        FMarkers.erase(FMarkers.begin() + std::ptrdiff_t(index));
    }
}
