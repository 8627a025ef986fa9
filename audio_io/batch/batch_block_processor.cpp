/*
 * Runs a list of commands over audio that arrives block by block, measuring peaks beforehand for
 * the Normalize rows. After Start, while NextUnmeasured names a row, the whole input goes through
 * MeasureBlock and then EndMeasure, one pass for each such row; the last pass uses ProcessBlock,
 * and Finish returns the tail. Both kinds of pass share ApplyCommands and differ in the row where
 * it stops. FRowPeaks keeps finished peaks by row, FMeasured the running peaks of the current
 * pass.
 */
#include "audio_io/batch/batch_block_processor.h"

#include "effects/dialogs/effect_table.h"
#include "vendor_audio/audio_error.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A value missing from the command's list counts as 0.
Single F(const TBatchCommand &Command, std::size_t Index)
{
    return Index < Command.Values.size() ? static_cast<Single>(Command.Values[Index]) : 0.0f;
}

/// Turns block mode on for the processor for the life of the scope.
class TBlockModeScope
{
public:
    explicit TBlockModeScope(IAudioTransform2 &Transform)
        : FTransform(Transform)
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

TSampleArray BatchSilence(Integer Frames, Integer Channels, Integer SampleRate)
{
    // Counts single values, not frames: 100 stereo frames make 200 zeros. A negative frame count
    // gives an empty array.
    const std::size_t count = static_cast<std::size_t>(std::max(Frames, 0))
                              * static_cast<std::size_t>(std::max(Channels, 1));
    return TSampleArray::Zeros(count, Channels, SampleRate);
}

// Commands has been moved from by the time FRowPeaks is sized, so the size comes from the member;
// FCommands must stay declared before FRowPeaks.
TBatchBlockProcessor::TBatchBlockProcessor(IAudioTransform2 &Transform,
                                           std::vector<TBatchCommand> Commands)
    : FTransform(Transform)
    , FCommands(std::move(Commands))
    , FRowPeaks(FCommands.size())
{}

void TBatchBlockProcessor::Start(Integer SampleRate)
{
    FSampleRate = SampleRate;
    FTransform.SetSampleRate(SampleRate);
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

TSampleArray TBatchBlockProcessor::Stereo(TSampleArray Block, bool Mono)
{
    return Mono ? FTransform.MonoToStereo(Block) : Block;
}

void TBatchBlockProcessor::AddPeaks(const TSampleArray &Block)
{
    const std::size_t channels = static_cast<std::size_t>(std::max<Integer>(Block.Channels(), 1));
    if (FMeasured.size() < channels) {
        FMeasured.resize(channels, 0.0f);
    }
    // Channels are interleaved, so i % channels picks the channel: stereo values 0.2, -0.9, 0.5,
    // 0.1 give the peaks 0.5 and 0.9.
    const float *values = Block.Data();
    for (std::size_t i = 0; i < Block.Count(); ++i) {
        float &peak = FMeasured[i % channels];
        peak = std::max(peak, std::fabs(values[i]));
    }
}

void TBatchBlockProcessor::MeasureBlock(TSampleArray Block, bool Mono)
{
    const std::optional<std::size_t> row = NextUnmeasured();
    if (!row) {
        return;
    }
    Block = Stereo(std::move(Block), Mono);
    // Stops before the row being measured. With Normalize in rows 1 and 3, the first pass applies
    // row 0 and the second rows 0 to 2, where row 1 already uses its own peaks.
    ApplyCommands(Block, *row);
    AddPeaks(Block);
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
    // Even an empty result fills the optional, so NextUnmeasured moves on to the next Normalize
    // row.
    FRowPeaks[*row] = std::move(FMeasured);
    FMeasured.clear();
    FTransform.SetSampleRate(FSampleRate); // the next pass starts a new stream
}

TSampleArray TBatchBlockProcessor::ProcessBlock(TSampleArray Block, bool Mono)
{
    // Without commands a mono block stays mono; with even one row, a silence row included, it
    // comes out as stereo.
    if (FCommands.empty()) {
        return Block;
    }
    Block = Stereo(std::move(Block), Mono);
    ApplyCommands(Block, FCommands.size());
    return Block;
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

void TBatchBlockProcessor::ApplyCommands(TSampleArray &Block, std::size_t End)
{
    TBlockModeScope blockMode(FTransform);
    for (std::size_t row = 0; row < End && row < FCommands.size(); ++row) {
        ApplyCommand(FCommands[row], row, Block);
    }
}

void TBatchBlockProcessor::ApplyCommand(const TBatchCommand &C,
                                        std::size_t Row,
                                        TSampleArray &Block)
{
    const std::optional<TEffectKind> effect = BatchCommandEffect(C.Kind);
    if (!effect) {
        return; // the silence and sample-rate rows work outside the blocks
    }
    if (*effect == ekNormalize) {
        // Measured before the blocks (NeedsMeasuring); a row never measured keeps the level.
        FTransform.NormalizeToPeaks(
            Block, F(C, 0), -1, TSampleArray::FromValues(FRowPeaks[Row].value_or(TPeaks{})));
    } else {
        EffectFacts(*effect).Processor(FTransform, Block, C.Values);
    }
    // A null block counts as failure of the effect; the exception passes through ApplyCommands,
    // whose scope object still turns block mode off.
    if (Block.IsNull()) {
        throw EAudioError(audio_result::Fail,
                          QStringLiteral("The command \"%1\" could not be applied.")
                              .arg(BatchCommandName(C.Kind)));
    }
}

Integer TBatchBlockProcessor::SilenceFrames(TBatchCommandKind Kind) const
{
    Int64 frames = 0;
    for (const TBatchCommand &c : FCommands) {
        if (c.Kind == Kind && !c.Values.empty() && c.Values[0] > 0) {
            // The value is in milliseconds: 1500 at 44100 Hz adds 66150 frames. The product is
            // formed in 64 bits, as 100000 ms at that rate already passes the 32-bit range, and
            // each row is rounded down by itself.
            frames += static_cast<Int64>(c.Values[0]) * FSampleRate / 1000;
        }
    }
    return static_cast<Integer>(std::min<Int64>(frames, std::numeric_limits<Integer>::max()));
}
