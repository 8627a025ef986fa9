#pragma once

// The commands of the batch converter: which ones exist, the values each carries (in the order the
// settings text and the processing read them), their initial values from the effect defaults, and
// the settings text a command row shows.

#include "effects/dialogs/effect_kinds.h"
#include "platform/win/types.h"
#include "program/settings/global_vars.h"

#include <QString>

#include <optional>
#include <vector>

/// The commands in the order the command picker lists them. The effect rows are named here for
/// the batch's code; which effect each applies, and its caption and settings text, is the effect
/// table's (its BatchRow, effects/dialogs/effect_table.h). The batch's own rows are the two
/// silences and the sample-rate conversion.
enum class TBatchCommandKind : Integer {
    InsertSilenceAtTheStart = 0,
    InsertSilenceAtTheEnd,
    Amplify,
    Normalize,
    HighPass,
    Equalizer,
    Echo,
    Reverb,
    NoiseReduction,
    SpeedChange,
    PitchChange,
    Compressor,
    ConvertSampleType,
    MixStereoChannels,
    Phaser,
    Flanger,
    Chorus,
};

inline constexpr Integer BatchCommandCount = 17;
inline constexpr Integer EqualizerBandCount = 12;

/// One command row's record: the kind and its integer fields in order (the sample-rate command's
/// two byte fields are RateIndex and ChannelMode).
struct TBatchCommand
{
    TBatchCommandKind Kind = TBatchCommandKind::Amplify;
    std::vector<Integer> Values;
    friend bool operator==(const TBatchCommand &, const TBatchCommand &) = default;
};

/// The effect the effect table places at the command's row (its name, settings text and fields
/// are the effect table's too); none for the silence and sample-rate rows.
std::optional<TEffectKind> BatchCommandEffect(TBatchCommandKind Kind);

/// The row caption of a command ("Amplify", "Insert Silence At The Start", ...).
QString BatchCommandName(TBatchCommandKind Kind);

/// The kind whose name equals Name exactly, if any.
std::optional<TBatchCommandKind> BatchCommandFromName(const QString &Name);

/// The number of integer fields of a command.
Integer BatchCommandFieldCount(TBatchCommandKind Kind);

/// A new command with the initial values read from the settings at this moment.
TBatchCommand MakeBatchCommand(TBatchCommandKind Kind, const TGlobalVars &Vars);

/// The settings text of a command row (the equalizer shows a fixed text).
QString BatchSettingsText(const TBatchCommand &Command);

/// Sample-rate command: RateIndex 0..9 -> 96000 .. 6000 Hz, the sample-rate dialog's list (44100
/// outside it).
Integer BatchConvertRate(Integer RateIndex);
/// Sample-rate command: ChannelMode 0 stereo, 1 mono.
inline constexpr Integer BatchChannelStereo = 0;
inline constexpr Integer BatchChannelMono = 1;
