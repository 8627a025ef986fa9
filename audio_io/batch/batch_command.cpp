#include "audio_io/batch/batch_command.h"

#include "audio_io/documents/sample_rate_lists.h"

#include <array>

namespace {

using TField = Integer TGlobalVars::*;

struct TCommandInfo
{
    const char *Name;
    /// printf format over the fields in order; empty for the equalizer's fixed text.
    const char *Format;
    std::vector<TField> Fields;
};

const char *const DelayMixFeedback
    = "Delay Time (ms) = %d, Mix Depth (%%) = %d, Feedback Gain (%%) = %d";
const char *const SweepFormat = "Delay Rate (%%) = %d, Mix Depth (%%) = %d, Feedback Gain (%%) = "
                                "%d, Sweep Depth (%%) = %d, Sweep Rate (%%) = %d, Sweep Phase "
                                "(Deg) = %d";

const std::array<TCommandInfo, BatchCommandCount> &Commands()
{
    using G = TGlobalVars;
    static const std::array<TCommandInfo, BatchCommandCount> table = {{
        {"Insert Silence At The Start", "Silence Time (ms) = %d", {&G::InsertSilenceTime}},
        {"Insert Silence At The End", "Silence Time (ms) = %d", {&G::InsertSilenceTime}},
        {"Amplify", "Amplify Gain (%%) = %d", {&G::DefAmplify}},
        {"Normalize", "Normalize Peak Level (%%) = %d", {&G::DefNormalize}},
        {"High-Pass Filter", "Frequency (Hz) = %d", {&G::DefHighPass}},
        {"Equalizer",
         "",
         {&G::EqualizerBuf1,
          &G::EqualizerBuf2,
          &G::EqualizerBuf3,
          &G::EqualizerBuf4,
          &G::EqualizerBuf5,
          &G::EqualizerBuf6,
          &G::EqualizerBuf7,
          &G::EqualizerBuf8,
          &G::EqualizerBuf9,
          &G::EqualizerBuf10,
          &G::EqualizerBuf11,
          &G::EqualizerBuf12}},
        {"Echo",
         DelayMixFeedback,
         {&G::DefEchoDelayTime, &G::DefEchoMixDepth, &G::DefEchoFeedbackGain}},
        {"Reverb",
         "Delay Time (ms) = %d, Mix Depth (%%) = %d, Feedback Gain (%%) = %dReverb Gain (%%) = "
         "%d, Reverb Frequency: (Hz) = %d, Taps Before delay Feedback = %d",
         {&G::DefReverbDelayTime,
          &G::DefReverbMixDepth,
          &G::DefReverbFeedbackGain,
          &G::DefReverbGain,
          &G::DefReverbFrequency,
          &G::DefReverbTaps}},
        {"Noise Reduction",
         "Threshold (dB) = %d, Rate (%%) = %d, Root-Mean-Square Time (ms) = %d",
         {&G::DefNoiseReductionThreshold, &G::DefNoiseReductionRate, &G::DefNoiseReductionRMSTime}},
        {"Speed Change", "Speed Adjust (%%) = %d", {&G::DefSpeedChange}},
        {"Pitch Change", "Pitch Adjust (%%) = %d", {&G::DefPitchChange}},
        {"Dynamic Range Compressor",
         "Threshold (dB) = %d, Rate (%%) = %d",
         {&G::DefCompressorThreshold, &G::DefCompressorRate}},
        // Its two fields have no setting: they start at 44100 Hz, stereo.
        {"Convert Sample Rate And Channel", "", {}},
        {"Mix Stereo Channels",
         "New Left Channel, Left (%%) = %d, New Left Channel, Right (%%) = %d, New Right "
         "Channel, Left (%%) = %d, New Right Channel, Right (%%) = %d",
         {&G::DefMixChanLL, &G::DefMixChanLR, &G::DefMixChanRL, &G::DefMixChanRR}},
        {"Phaser",
         DelayMixFeedback,
         {&G::DefPhaserDelayTime, &G::DefPhaserMixDepth, &G::DefPhaserFeedbackGain}},
        {"Flanger",
         SweepFormat,
         {&G::DefFlangerDelayRate,
          &G::DefFlangerMixDepth,
          &G::DefFlangerFeedbackGain,
          &G::DefFlangerSweepDepth,
          &G::DefFlangerSweepRate,
          &G::DefFlangerSweepPhase}},
        {"Chorus",
         SweepFormat,
         {&G::DefChorusDelayRate,
          &G::DefChorusMixDepth,
          &G::DefChorusFeedbackGain,
          &G::DefChorusSweepDepth,
          &G::DefChorusSweepRate,
          &G::DefChorusSweepPhase}},
    }};
    return table;
}

const TCommandInfo &Info(TBatchCommandKind Kind)
{
    return Commands().at(static_cast<std::size_t>(Kind));
}

constexpr Integer InitialRateIndex = DefaultRateIndex;

/// The format with each "%d" replaced by the next value (0 when the values run out) and "%%" by a
/// percent sign.
QString FormatValues(const char *Format, const std::vector<Integer> &Values)
{
    QString text;
    std::size_t next = 0;
    for (const char *c = Format; *c != 0; ++c) {
        if (c[0] == '%' && c[1] == '%') {
            text += QLatin1Char('%');
            ++c;
        } else if (c[0] == '%' && c[1] == 'd') {
            text += QString::number(next < Values.size() ? Values[next] : 0);
            ++next;
            ++c;
        } else {
            text += QLatin1Char(*c);
        }
    }
    return text;
}

} // namespace

QString BatchCommandName(TBatchCommandKind Kind)
{
    return QString::fromLatin1(Info(Kind).Name);
}

std::optional<TBatchCommandKind> BatchCommandFromName(const QString &Name)
{
    for (Integer i = 0; i < BatchCommandCount; ++i) {
        if (Name == QLatin1String(Commands()[static_cast<std::size_t>(i)].Name)) {
            return static_cast<TBatchCommandKind>(i);
        }
    }
    return std::nullopt;
}

Integer BatchCommandFieldCount(TBatchCommandKind Kind)
{
    if (Kind == TBatchCommandKind::ConvertSampleType) {
        return 2;
    }
    return static_cast<Integer>(Info(Kind).Fields.size());
}

TBatchCommand MakeBatchCommand(TBatchCommandKind Kind, const TGlobalVars &Vars)
{
    TBatchCommand command;
    command.Kind = Kind;
    if (Kind == TBatchCommandKind::ConvertSampleType) {
        command.Values = {InitialRateIndex, BatchChannelStereo};
        return command;
    }
    for (TField field : Info(Kind).Fields) {
        command.Values.push_back(Vars.*field);
    }
    return command;
}

Integer BatchConvertRate(Integer RateIndex)
{
    return ConvertRateFromIndex(RateIndex);
}

QString BatchSettingsText(const TBatchCommand &Command)
{
    switch (Command.Kind) {
    case TBatchCommandKind::Equalizer:
        return QStringLiteral("Click on Settings to view or change.");
    case TBatchCommandKind::ConvertSampleType: {
        const Integer rateIndex = Command.Values.empty() ? InitialRateIndex : Command.Values[0];
        const Integer mode = Command.Values.size() < 2 ? BatchChannelStereo : Command.Values[1];
        return QStringLiteral("Convert Sample Rate = ")
               + QString::number(BatchConvertRate(rateIndex))
               + (mode == BatchChannelMono ? QStringLiteral(", Convert Channel = Mono")
                                           : QStringLiteral(", Convert Channel = Stereo"));
    }
    default:
        return FormatValues(Info(Command.Kind).Format, Command.Values);
    }
}
