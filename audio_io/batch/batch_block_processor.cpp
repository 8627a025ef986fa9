#include "audio_io/batch/batch_block_processor.h"

#include "vendor_audio/audio_error.h"

#include <array>

namespace {

/// Centre frequencies of the equalizer's twelve bands, in Hz.
constexpr std::array<float, EqualizerBandCount> EqualizerCentres
    = {31.25f, 62.5f, 125, 250, 500, 1000, 2000, 4000, 6000, 9000, 12000, 16000};

Single F(const TBatchCommand &command, std::size_t index)
{
    return index < command.Values.size() ? static_cast<Single>(command.Values[index]) : 0.0f;
}

/// Turns block mode on for both processors for the life of the scope.
class TBlockModeScope
{
public:
    TBlockModeScope(IAudioTransform2 &left, IAudioTransform2 &right)
        : FLeft(left)
        , FRight(right)
    {
        FLeft.SetBlockMode(WordTrue);
        FRight.SetBlockMode(WordTrue);
    }
    ~TBlockModeScope()
    {
        FLeft.SetBlockMode(WordFalse);
        FRight.SetBlockMode(WordFalse);
    }
    TBlockModeScope(const TBlockModeScope &) = delete;
    TBlockModeScope &operator=(const TBlockModeScope &) = delete;

private:
    IAudioTransform2 &FLeft;
    IAudioTransform2 &FRight;
};

} // namespace

TSampleArray BatchSilence(Integer frames, Integer channels, Integer sampleRate)
{
    const std::size_t count = static_cast<std::size_t>(std::max(frames, 0))
                              * static_cast<std::size_t>(std::max(channels, 1));
    return TSampleArray::Zeros(count, channels, sampleRate);
}

TBatchBlockProcessor::TBatchBlockProcessor(IAudioTransform2 &left,
                                           IAudioTransform2 &right,
                                           std::vector<TBatchCommand> commands)
    : FLeft(left)
    , FRight(right)
    , FCommands(std::move(commands))
{}

void TBatchBlockProcessor::Start(Integer sampleRate)
{
    FSampleRate = sampleRate;
    FLeft.SetSampleRate(sampleRate);
    FRight.SetSampleRate(sampleRate);
}

TSampleArray TBatchBlockProcessor::ProcessBlock(TSampleArray block, bool mono)
{
    if (FCommands.empty()) {
        return block;
    }
    if (mono) {
        block = FLeft.MonoToStereo(block);
    }
    TSampleArray left = FLeft.GetLeftChannel(block);
    TSampleArray right = FRight.GetRightChannel(block);
    block.Clear();
    {
        TBlockModeScope blockMode(FLeft, FRight);
        ApplyCommands(FLeft, left);
        ApplyCommands(FRight, right);
    }
    return FLeft.JoinChannels(left, right);
}

TSampleArray TBatchBlockProcessor::Finish()
{
    if (FCommands.empty()) {
        return TSampleArray::Empty();
    }
    // A chain that starts with an empty half ends the stream and gives out what each effect held.
    TSampleArray left = TSampleArray::Empty(1, FSampleRate);
    TSampleArray right = TSampleArray::Empty(1, FSampleRate);
    {
        TBlockModeScope blockMode(FLeft, FRight);
        ApplyCommands(FLeft, left);
        ApplyCommands(FRight, right);
    }
    if (left.IsEmpty() && right.IsEmpty()) {
        return TSampleArray::Empty(2, FSampleRate);
    }
    return FLeft.JoinChannels(left, right);
}

void TBatchBlockProcessor::ApplyCommands(IAudioTransform2 &transform, TSampleArray &half) const
{
    for (const TBatchCommand &c : FCommands) {
        switch (c.Kind) {
        case TBatchCommandKind::Amplify:
            transform.Amplify(half, F(c, 0));
            break;
        case TBatchCommandKind::Normalize:
            transform.Normalize(half, F(c, 0), -1);
            break;
        case TBatchCommandKind::HighPass:
            transform.HighPass(half, F(c, 0), 100.0f);
            break;
        case TBatchCommandKind::Equalizer: {
            std::vector<float> gains;
            for (std::size_t i = 0; i < EqualizerCentres.size(); ++i) {
                gains.push_back(F(c, i) / 100.0f);
            }
            transform.Equalizer(
                half,
                TSampleArray::FromValues(std::move(gains)),
                TSampleArray::FromValues(EqualizerCentres.data(), EqualizerCentres.size()));
            break;
        }
        case TBatchCommandKind::Echo:
            transform.Echo(half, F(c, 0), F(c, 1), F(c, 2));
            break;
        case TBatchCommandKind::Reverb:
            transform.Reverb(half,
                             F(c, 0),
                             F(c, 1),
                             F(c, 2),
                             F(c, 3),
                             F(c, 4),
                             c.Values.size() > 5 ? c.Values[5] : 0);
            break;
        case TBatchCommandKind::NoiseReduction:
            transform.NoiseReduction(half, F(c, 0), F(c, 1), F(c, 2));
            break;
        case TBatchCommandKind::SpeedChange:
            transform.SpeedChange(half, F(c, 0));
            break;
        case TBatchCommandKind::PitchChange:
            transform.PitchChange(half, F(c, 0));
            break;
        case TBatchCommandKind::Compressor:
            transform.DynamicRangeCompressor(half, F(c, 0), F(c, 1), 100.0f);
            break;
        case TBatchCommandKind::MixStereoChannels:
            transform.MixStereoChannels(half, F(c, 0), F(c, 1), F(c, 2), F(c, 3));
            break;
        case TBatchCommandKind::Phaser:
            transform.Phaser(half, F(c, 0), F(c, 1), F(c, 2));
            break;
        case TBatchCommandKind::Flanger:
            transform.Flanger(half, F(c, 0), F(c, 1), F(c, 2), F(c, 3), F(c, 4), F(c, 5));
            break;
        case TBatchCommandKind::Chorus:
            transform.Chorus(half, F(c, 0), F(c, 1), F(c, 2), F(c, 3), F(c, 4), F(c, 5));
            break;
        case TBatchCommandKind::InsertSilenceAtTheStart:
        case TBatchCommandKind::InsertSilenceAtTheEnd:
        case TBatchCommandKind::ConvertSampleType:
            continue;
        }
        if (half.IsNull()) {
            throw EAudioError(audio_result::Fail,
                              QStringLiteral("The command \"%1\" could not be applied.")
                                  .arg(BatchCommandName(c.Kind)));
        }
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
