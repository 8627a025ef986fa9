#include "audio_io/batch/batch_block_processor.h"

#include "effects/dialogs/effect_table.h"
#include "vendor_audio/audio_error.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

Single F(const TBatchCommand &command, std::size_t index)
{
    return index < command.Values.size() ? static_cast<Single>(command.Values[index]) : 0.0f;
}

/// Turns block mode on for the processor for the life of the scope.
class TBlockModeScope
{
public:
    explicit TBlockModeScope(IAudioTransform2 &transform)
        : FTransform(transform)
    {
        FTransform.SetBlockMode(WordTrue);
    }
    ~TBlockModeScope() { FTransform.SetBlockMode(WordFalse); }
    TBlockModeScope(const TBlockModeScope &) = delete;
    TBlockModeScope &operator=(const TBlockModeScope &) = delete;

private:
    IAudioTransform2 &FTransform;
};

} // namespace

TSampleArray BatchSilence(Integer frames, Integer channels, Integer sampleRate)
{
    const std::size_t count = static_cast<std::size_t>(std::max(frames, 0))
                              * static_cast<std::size_t>(std::max(channels, 1));
    return TSampleArray::Zeros(count, channels, sampleRate);
}

TBatchBlockProcessor::TBatchBlockProcessor(IAudioTransform2 &transform,
                                           std::vector<TBatchCommand> commands)
    : FTransform(transform)
    , FCommands(std::move(commands))
    , FRowPeaks(FCommands.size())
{}

void TBatchBlockProcessor::Start(Integer sampleRate)
{
    FSampleRate = sampleRate;
    FTransform.SetSampleRate(sampleRate);
    FRowPeaks.assign(FCommands.size(), std::nullopt);
    FMeasured.clear();
}

std::optional<std::size_t> TBatchBlockProcessor::NextUnmeasured() const
{
    for (std::size_t row = 0; row < FCommands.size(); ++row) {
        if (FCommands[row].Kind == TBatchCommandKind::Normalize && !FRowPeaks[row]) {
            return row;
        }
    }
    return std::nullopt;
}

TSampleArray TBatchBlockProcessor::Stereo(TSampleArray block, bool mono)
{
    return mono ? FTransform.MonoToStereo(block) : block;
}

void TBatchBlockProcessor::AddPeaks(const TSampleArray &block)
{
    const std::size_t channels = static_cast<std::size_t>(std::max<Integer>(block.Channels(), 1));
    if (FMeasured.size() < channels) {
        FMeasured.resize(channels, 0.0f);
    }
    const float *values = block.Data();
    for (std::size_t i = 0; i < block.Count(); ++i) {
        float &peak = FMeasured[i % channels];
        peak = std::max(peak, std::fabs(values[i]));
    }
}

void TBatchBlockProcessor::MeasureBlock(TSampleArray block, bool mono)
{
    const std::optional<std::size_t> row = NextUnmeasured();
    if (!row) {
        return;
    }
    block = Stereo(std::move(block), mono);
    ApplyCommands(block, *row);
    AddPeaks(block);
}

void TBatchBlockProcessor::EndMeasure()
{
    const std::optional<std::size_t> row = NextUnmeasured();
    if (!row) {
        return;
    }
    // What the rows above hold back at the end belongs to the measured input as well.
    TSampleArray tail = TSampleArray::Empty(2, FSampleRate);
    ApplyCommands(tail, *row);
    AddPeaks(tail);
    FRowPeaks[*row] = std::move(FMeasured);
    FMeasured.clear();
    FTransform.SetSampleRate(FSampleRate); // the next pass starts a new stream
}

TSampleArray TBatchBlockProcessor::ProcessBlock(TSampleArray block, bool mono)
{
    if (FCommands.empty()) {
        return block;
    }
    block = Stereo(std::move(block), mono);
    ApplyCommands(block, FCommands.size());
    return block;
}

TSampleArray TBatchBlockProcessor::Finish()
{
    if (FCommands.empty()) {
        return TSampleArray::Empty();
    }
    // A chain that starts with an empty block ends the stream and gives out what each effect held.
    TSampleArray tail = TSampleArray::Empty(2, FSampleRate);
    ApplyCommands(tail, FCommands.size());
    return tail;
}

void TBatchBlockProcessor::ApplyCommands(TSampleArray &block, std::size_t end)
{
    TBlockModeScope blockMode(FTransform);
    for (std::size_t row = 0; row < end && row < FCommands.size(); ++row) {
        ApplyCommand(FCommands[row], row, block);
    }
}

void TBatchBlockProcessor::ApplyCommand(const TBatchCommand &c,
                                        std::size_t row,
                                        TSampleArray &block)
{
    const std::optional<TEffectKind> effect = BatchCommandEffect(c.Kind);
    if (!effect) {
        return; // the silence and sample-rate rows work outside the blocks
    }
    if (*effect == ekNormalize) {
        // Measured before the blocks (NeedsMeasuring); a row never measured keeps the level.
        FTransform.NormalizeToPeaks(
            block, F(c, 0), -1, TSampleArray::FromValues(FRowPeaks[row].value_or(TPeaks{})));
    } else {
        EffectFacts(*effect).Processor(FTransform, block, c.Values);
    }
    if (block.IsNull()) {
        throw EAudioError(audio_result::Fail,
                          QStringLiteral("The command \"%1\" could not be applied.")
                              .arg(BatchCommandName(c.Kind)));
    }
}

Integer TBatchBlockProcessor::SilenceFrames(TBatchCommandKind kind) const
{
    Int64 frames = 0;
    for (const TBatchCommand &c : FCommands) {
        if (c.Kind == kind && !c.Values.empty() && c.Values[0] > 0) {
            frames += static_cast<Int64>(c.Values[0]) * FSampleRate / 1000;
        }
    }
    return static_cast<Integer>(std::min<Int64>(frames, std::numeric_limits<Integer>::max()));
}
