/*
 * Builds the dialog tables of nine effects that work on level, speed, pitch and channels.
 * LevelDialogSpec picks the builder by kind, and each builder makes a fresh table with its rows,
 * ranges, presets and, for some effects, a check with its message. Preset values match the rows by
 * position unless PresetOrder says otherwise, so rows and presets have to be changed together. The
 * rows only point at the TGlobalVars members that hold the stored values.
 */
#include "effects/dialogs/effect_kinds.h"
#include "effects/dialogs/internal/param_rows.h"

namespace {

using G = TGlobalVars;

// The number is a percentage of the present volume: the presets give 50 for half and 200 for
// double. The upper limit 999 is the largest number that three characters can hold.
TEffectDialogSpec Amplify()
{
    TEffectDialogSpec spec
        = DialogHead(QStringLiteral("TAmplifyForm"), QStringLiteral("Amplify"), 331, 115);
    spec.Params = {EditRow(QStringLiteral("Amplify"),
                           QStringLiteral("&Amplify Gain (%):"),
                           0,
                           999,
                           3,
                           &G::DefAmplify)};
    spec.Presets = {{QStringLiteral("Quarter Volume"), {25}},
                    {QStringLiteral("Half Volume"), {50}},
                    {QStringLiteral("Double Volume"), {200}},
                    {QStringLiteral("Triple Volume"), {300}}};
    return spec;
}

// Unlike the speed and pitch dialogs, which use vcOnExitAndOk, this one asks for its check with
// vcOnOk.
TEffectDialogSpec Normalize()
{
    TEffectDialogSpec spec
        = DialogHead(QStringLiteral("TNormalizeForm"), QStringLiteral("Normalize"), 281, 114);
    spec.Params = {EditRow(QStringLiteral("NormalizePeak"),
                           QStringLiteral("&Normalize Peak Level:"),
                           0,
                           500,
                           3,
                           &G::DefNormalize)};
    // The presets stay within 100, though the row accepts peaks up to 500.
    spec.Presets = {{QStringLiteral("Very Soft Audio Level"), {20}},
                    {QStringLiteral("Soft Audio Level"), {40}},
                    {QStringLiteral("Normal Audio Level"), {75}},
                    {QStringLiteral("Maximun Audio Level"), {100}}};
    spec.Check = vcOnOk;
    spec.CheckMessage
        = QStringLiteral("Normailze Peak Level must be less than 500%. Please try again.");
    // Gives the preset label a name of its own; the other builders here leave this field at its
    // default.
    spec.PresetLabelName = QStringLiteral("LabelNewSampleRate");
    return spec;
}

// The number is a percentage of the present speed: 200 doubles it, while 70 slows it down.
TEffectDialogSpec SpeedChange()
{
    TEffectDialogSpec spec
        = DialogHead(QStringLiteral("TSpeedChangeForm"), QStringLiteral("Speed Change"), 331, 115);
    spec.Params = {EditRow(QStringLiteral("SpeedAdjust"),
                           QStringLiteral("Speed Adjust (%)"),
                           0,
                           300,
                           3,
                           &G::DefSpeedChange)};
    spec.Presets = {{QStringLiteral("Double Speed"), {200}},
                    {QStringLiteral("Slow Down"), {70}},
                    {QStringLiteral("Speed Up"), {150}}};
    // Check and CheckMessage belong together. The limit in the text is written out by hand, so a
    // change of the row's range has to be repeated there.
    spec.Check = vcOnExitAndOk;
    spec.CheckMessage
        = QStringLiteral("Speed Change Percent must be less than 300. Please try again.");
    return spec;
}

// The scale runs against intuition: the "Helium" preset is 60 and "Bass" is 170, so a larger
// number stands for a deeper voice. The row starts at 10, where the other percentage boxes in this
// group start at 0.
TEffectDialogSpec PitchChange()
{
    TEffectDialogSpec spec
        = DialogHead(QStringLiteral("TPitchChangeForm"), QStringLiteral("Pitch Change"), 331, 115);
    spec.Params = {EditRow(QStringLiteral("PitchAdjust"),
                           QStringLiteral("Pitch Adjust (%)"),
                           10,
                           300,
                           3,
                           &G::DefPitchChange)};
    spec.Presets = {{QStringLiteral("Alto"), {140}},
                    {QStringLiteral("Bass"), {170}},
                    {QStringLiteral("Helium"), {60}},
                    {QStringLiteral("Soprano"), {80}}};
    // The message names both ends of the range, 10 and 300, as plain text; it does not follow the
    // row when that changes.
    spec.Check = vcOnExitAndOk;
    spec.CheckMessage = QStringLiteral(
        "Pitch Change Percent must be less than 300 and more than 10. Please try again.");
    return spec;
}

// Has a frequency but no steepness, so it does not fit the shared band filter table and is built
// here with a single edit box. Its frequency ends at 9999, the most that four characters can hold.
TEffectDialogSpec HighPass()
{
    TEffectDialogSpec spec
        = DialogHead(QStringLiteral("THighPassForm"), QStringLiteral("High-Pass Filter"), 326, 113);
    spec.Params = {EditRow(QStringLiteral("Frequency"),
                           QStringLiteral("Frequency (Hz):"),
                           0,
                           9999,
                           4,
                           &G::DefHighPass)};
    spec.Presets = {{QStringLiteral("General Audio Cleanup"), {200}},
                    {QStringLiteral("Radio / Telephone Quality Audio"), {4000}}};
    return spec;
}

// Two sliders give the amplification at the start and at the end, so the same dialog serves fades
// in both directions: a start below the end fades in, a start above it fades out.
TEffectDialogSpec CrossFade()
{
    TEffectDialogSpec spec
        = DialogHead(QStringLiteral("TCossFadeForm"), QStringLiteral("Coss Fade"), 356, 179);
    spec.OkFocusStep = true;
    const QString percent = QStringLiteral("%");
    spec.Params = {SliderRow(QStringLiteral("Initial"),
                             QStringLiteral("Initial &Amplification:"),
                             0,
                             100,
                             percent,
                             3,
                             &G::DefFadeInt),
                   SliderRow(QStringLiteral("Final"),
                             QStringLiteral("&Final Amplification:"),
                             0,
                             100,
                             percent,
                             3,
                             &G::DefFadeFin)};
    // Has to follow the assignment to Params, which replaces the whole list; set earlier, there
    // would be no first row to change.
    spec.Params[0].CaptionName = QStringLiteral("LabelMixDepth");
    // Each pair is start, then end. The percentage in a "Soft" name is the size of the change, not
    // a level: "Soft Fade In 80%" runs from 20 to 100, and "Soft Fade Out 80%" from 100 to 20.
    spec.Presets = {{QStringLiteral("Full Fade In"), {0, 100}},
                    {QStringLiteral("Soft Fade In 80%"), {20, 100}},
                    {QStringLiteral("Soft Fade In 50%"), {50, 100}},
                    {QStringLiteral("Full Fade Out"), {100, 0}},
                    {QStringLiteral("Soft Fade Out 50%"), {100, 50}},
                    {QStringLiteral("Soft Fade Out 80%"), {100, 20}}};
    return spec;
}

TEffectDialogSpec Compressor()
{
    TEffectDialogSpec spec = DialogHead(QStringLiteral("TDynamicRangeCompressorForm"),
                                        QStringLiteral("Dynamic Range Compressor"),
                                        335,
                                        171);
    spec.OkFocusStep = true;
    // The threshold lies at or below zero, so its box needs ekSigned for the minus sign; the rate
    // keeps the default ekDigits.
    spec.Params = {SliderRow(QStringLiteral("Threshold"),
                             QStringLiteral("&Threshold:"),
                             -40,
                             0,
                             QStringLiteral("dB"),
                             4,
                             &G::DefCompressorThreshold,
                             ekSigned),
                   SliderRow(QStringLiteral("Rate"),
                             QStringLiteral("&Rate:"),
                             0,
                             100,
                             QStringLiteral("%"),
                             3,
                             &G::DefCompressorRate)};
    // The presets set the rate first.
    spec.PresetOrder = {1, 0};
    // Read through PresetOrder {1, 0}: in {50, -10} the 50 goes to row 1, the rate, and -10 to row
    // 0, the threshold. Taken in row order, 50 would fall outside the threshold's range of -40 to
    // 0.
    spec.Presets = {{QStringLiteral("General Voice Level"), {50, -10}},
                    {QStringLiteral("TV / Radio Advertisement"), {50, -6}}};
    return spec;
}

// The three rows also fix the order of a favourite's parameter text for this effect. The default
// favourite "Cassette Noise Reduce" holds "-13,99,55", the same numbers as the preset of that
// name, so reordering the rows would change what saved favourites mean.
TEffectDialogSpec NoiseReduction()
{
    TEffectDialogSpec spec = DialogHead(
        QStringLiteral("TNoiseReductionForm"), QStringLiteral("Noise Reduction"), 391, 217);
    // "Root-Mean-Square Time:" needs a wider caption column than the usual one.
    spec.CaptionExtra = 48;
    spec.OkFocusStep = true;
    // The threshold reaches from -96 up to 10, so both signs occur. The rate starts at 1, not at 0
    // as in the compressor.
    spec.Params = {SliderRow(QStringLiteral("Threshold"),
                             QStringLiteral("&Threshold:"),
                             -96,
                             10,
                             QStringLiteral("dB"),
                             4,
                             &G::DefNoiseReductionThreshold,
                             ekSigned),
                   SliderRow(QStringLiteral("Rate"),
                             QStringLiteral("&Rate:"),
                             1,
                             100,
                             QStringLiteral("%"),
                             3,
                             &G::DefNoiseReductionRate),
                   SliderRow(QStringLiteral("RMSTime"),
                             QStringLiteral("&Root-Mean-Square Time:"),
                             0,
                             1000,
                             QStringLiteral("ms"),
                             4,
                             &G::DefNoiseReductionRMSTime)};
    // Values are threshold, rate and time: "Expand -30dB" means -30 dB, 100 % and 100 ms.
    spec.Presets = {{QStringLiteral("Cassette Noise Reduce"), {-13, 99, 55}},
                    {QStringLiteral("Expand for Music"), {-12, 40, 100}},
                    {QStringLiteral("Expand -30dB"), {-30, 100, 100}},
                    {QStringLiteral("Expand -40dB"), {-40, 100, 100}},
                    {QStringLiteral("Expand -50dB"), {-50, 100, 100}},
                    {QStringLiteral("Soft Expand for Music"), {-15, 20, 100}},
                    {QStringLiteral("Voice Breath Reduce"), {-30, 25, 30}}};
    return spec;
}

// Four sliders form a two by two matrix: for each new channel, the share taken from the old left
// and from the old right. The last two letters of each stored member name the new channel, then
// the old one.
TEffectDialogSpec MixStereo()
{
    TEffectDialogSpec spec = DialogHead(
        QStringLiteral("TMixStereoForm"), QStringLiteral("Mix Stereo Channels"), 340, 317);
    const QString percent = QStringLiteral("%");
    spec.Groups
        = {{QStringLiteral("GroupBoxNewLeftChannel"), QStringLiteral("New &Left Channel:")},
           {QStringLiteral("GroupBoxNewRightChannel"), QStringLiteral("New &Right Channel:")}};
    spec.Params = {SliderRow(QStringLiteral("NewLeftChannelLeft"),
                             QStringLiteral("&Left:"),
                             0,
                             100,
                             percent,
                             3,
                             &G::DefMixChanLL),
                   SliderRow(QStringLiteral("NewLeftChannelRight"),
                             QStringLiteral("&R&ight:"),
                             0,
                             100,
                             percent,
                             3,
                             &G::DefMixChanLR),
                   SliderRow(QStringLiteral("NewRightChannelLeft"),
                             QStringLiteral("&Left:"),
                             0,
                             100,
                             percent,
                             3,
                             &G::DefMixChanRL),
                   SliderRow(QStringLiteral("NewRightChannelRight"),
                             QStringLiteral("&R&ight:"),
                             0,
                             100,
                             percent,
                             3,
                             &G::DefMixChanRR)};
    // Group is an index into Groups: rows 0 and 1 go to the new left channel's box, rows 2 and 3
    // to the right one's. As these lines change existing rows, they must come after Params is
    // filled.
    spec.Params[0].Group = 0;
    spec.Params[1].Group = 0;
    spec.Params[2].Group = 1;
    spec.Params[3].Group = 1;
    // The first two values make the new left channel, the last two the new right one. "Swap
    // Channels" {0, 100, 100, 0} takes left wholly from the old right and right wholly from the
    // old left. "Full Mix" is the only preset whose shares exceed 100 in total per channel; they
    // come to 200.
    spec.Presets = {{QStringLiteral("50/50 Mixing"), {50, 50, 50, 50}},
                    {QStringLiteral("Both = Left"), {100, 0, 100, 0}},
                    {QStringLiteral("Both = Right"), {0, 100, 0, 100}},
                    {QStringLiteral("Full Mix"), {100, 100, 100, 100}},
                    {QStringLiteral("Less Stereo -20%"), {80, 20, 20, 80}},
                    {QStringLiteral("Less Stereo -30%"), {70, 30, 30, 70}},
                    {QStringLiteral("Swap Channels"), {0, 100, 100, 0}}};
    return spec;
}

} // namespace

// A new effect in this group needs its builder above and a case here; without the case its kind
// ends in the default branch.
TEffectDialogSpec LevelDialogSpec(TEffectKind Kind)
{
    switch (Kind) {
    case ekAmplify:
        return Amplify();
    case ekNormalize:
        return Normalize();
    case ekSpeedChange:
        return SpeedChange();
    case ekPitchChange:
        return PitchChange();
    case ekHighPass:
        return HighPass();
    case ekCrossFade:
        return CrossFade();
    case ekCompressor:
        return Compressor();
    case ekNoiseReduction:
        return NoiseReduction();
    case ekMixStereo:
        return MixStereo();
    // Kinds that are not built here get a default table, as FilterDialogSpec does for those it
    // does not know.
    default:
        return {};
    }
}
