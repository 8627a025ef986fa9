#include "effects/dialogs/effect_kinds.h"
#include "effects/dialogs/internal/param_rows.h"

namespace {

using G = TGlobalVars;

std::vector<TEffectParam>
DelayRows(Integer MaxDelay, Integer G::*Delay, Integer G::*Mix, Integer G::*Feedback)
{
    std::vector<TEffectParam> rows{SliderRow(QStringLiteral("DelayTime"),
                                             QStringLiteral("&Delay Time:"),
                                             0,
                                             MaxDelay,
                                             QStringLiteral("ms"),
                                             4,
                                             Delay),
                                   SliderRow(QStringLiteral("MixDepth"),
                                             QStringLiteral("&Mix Depth:"),
                                             0,
                                             100,
                                             QStringLiteral("%"),
                                             3,
                                             Mix),
                                   SliderRow(QStringLiteral("FeedbackGain"),
                                             QStringLiteral("&Feedback &Gain:"),
                                             0,
                                             100,
                                             QStringLiteral("%"),
                                             3,
                                             Feedback)};
    return rows;
}

/// The echo's and the phaser's forms name the label at the start of the delay slider so.
std::vector<TEffectParam> EchoRows(Integer G::*Delay, Integer G::*Mix, Integer G::*Feedback)
{
    std::vector<TEffectParam> rows = DelayRows(5000, Delay, Mix, Feedback);
    rows.front().MinLabelName = QStringLiteral("LabelTDelayTimeMin");
    return rows;
}

std::vector<TEffectParam> SweepRows(Integer G::*Rate,
                                    Integer G::*Depth,
                                    Integer G::*Gain,
                                    Integer G::*SweepDepth,
                                    Integer G::*SweepRate,
                                    Integer G::*SweepPhase)
{
    const QString percent = QStringLiteral("%");
    std::vector<TEffectParam> rows{SliderRow(QStringLiteral("DelayRate"),
                                             QStringLiteral("&Delay Rate (%):"),
                                             0,
                                             100,
                                             percent,
                                             4,
                                             Rate),
                                   SliderRow(QStringLiteral("MixDepth"),
                                             QStringLiteral("Depth &Percent (%):"),
                                             0,
                                             100,
                                             percent,
                                             3,
                                             Depth),
                                   SliderRow(QStringLiteral("FeedbackGain"),
                                             QStringLiteral("&Gain Percent (%):"),
                                             0,
                                             100,
                                             percent,
                                             3,
                                             Gain),
                                   SliderRow(QStringLiteral("SweepDepth"),
                                             QStringLiteral("Sweep Depth (%):"),
                                             0,
                                             100,
                                             percent,
                                             3,
                                             SweepDepth),
                                   SliderRow(QStringLiteral("SweepRate"),
                                             QStringLiteral("Sweep Rate (%):"),
                                             0,
                                             100,
                                             percent,
                                             3,
                                             SweepRate),
                                   SliderRow(QStringLiteral("SweepPhase"),
                                             QStringLiteral("Sweep Phase (Deg):"),
                                             0,
                                             359,
                                             QStringLiteral("Deg"),
                                             3,
                                             SweepPhase)};
    // The flanger's and the chorus's forms name the delay rate's scale labels after a delay time.
    rows.front().MinLabelName = QStringLiteral("LabelDelayTimeMin");
    rows.front().MaxLabelName = QStringLiteral("LabelDelayTimeMax");
    return rows;
}

TEffectDialogSpec
Frame(const QString &ClassName, const QString &Caption, Integer Width, Integer Height)
{
    TEffectDialogSpec spec = DialogHead(ClassName, Caption, Width, Height);
    spec.OkFocusStep = true;
    return spec;
}

TEffectDialogSpec Echo()
{
    TEffectDialogSpec spec = Frame(QStringLiteral("TEchoForm"), QStringLiteral("Echo"), 342, 220);
    spec.Params = EchoRows(&G::DefEchoDelayTime, &G::DefEchoMixDepth, &G::DefEchoFeedbackGain);
    spec.Presets = {{QStringLiteral("Echo"), {200, 70, 40}},
                    {QStringLiteral("Echo Left Channel"), {120, 50, 0}},
                    {QStringLiteral("Echo Right Channel"), {60, 50, 0}},
                    {QStringLiteral("Large Cavern"), {300, 25, 30}},
                    {QStringLiteral("Large Tunnel"), {80, 70, 60}},
                    {QStringLiteral("Many Echoes"), {500, 50, 70}},
                    {QStringLiteral("Phylarmonic hall"), {340, 10, 70}},
                    {QStringLiteral("Psychodelic reverb"), {750, 30, 70}},
                    {QStringLiteral("Small Cavern"), {200, 70, 10}},
                    {QStringLiteral("Small Echo"), {200, 70, 0}},
                    {QStringLiteral("Small Tunnel"), {26, 60, 10}},
                    {QStringLiteral("Very Large Cavern"), {360, 35, 50}}};
    return spec;
}

TEffectDialogSpec Phaser()
{
    TEffectDialogSpec spec
        = Frame(QStringLiteral("TPhaserForm"), QStringLiteral("Phaser"), 343, 220);
    spec.Params
        = EchoRows(&G::DefPhaserDelayTime, &G::DefPhaserMixDepth, &G::DefPhaserFeedbackGain);
    spec.Presets = {{QStringLiteral("Gymnastic Hall"), {300, 30, 45}},
                    {QStringLiteral("Large Hall"), {239, 80, 85}},
                    {QStringLiteral("Shower Room"), {60, 30, 60}},
                    {QStringLiteral("Stadium"), {400, 25, 50}}};
    return spec;
}

TEffectDialogSpec Reverb()
{
    TEffectDialogSpec spec
        = Frame(QStringLiteral("TReverbForm"), QStringLiteral("Reverb"), 413, 339);
    spec.Params
        = DelayRows(1000, &G::DefReverbDelayTime, &G::DefReverbMixDepth, &G::DefReverbFeedbackGain);
    spec.Params.push_back(SliderRow(QStringLiteral("ReverbGain"),
                                    QStringLiteral("&Reverb Gain:"),
                                    0,
                                    100,
                                    QStringLiteral("%"),
                                    3,
                                    &G::DefReverbGain));
    TEffectParam frequency = SliderRow(QStringLiteral("ReverbFrequency"),
                                       QStringLiteral("Reverb &Frequency:"),
                                       10,
                                       22500,
                                       QStringLiteral("Hz"),
                                       5,
                                       &G::DefReverbFrequency);
    frequency.MaxLabel = QStringLiteral("22050 Hz");
    spec.Params.push_back(frequency);
    TEffectParam taps = SliderRow(QStringLiteral("Taps"),
                                  QStringLiteral("Taps Before delay Feedback:"),
                                  0,
                                  10,
                                  QString(),
                                  3,
                                  &G::DefReverbTaps);
    taps.MinLabel = QStringLiteral("1");
    spec.Params.push_back(taps);
    spec.Presets
        = {{QStringLiteral("Allien Saying"), {30, 60, 60, 30, 11025, 8}},
           {QStringLiteral("Cellar"), {30, 60, 25, 60, 11025, 10}},
           {QStringLiteral("Metal"), {25, 40, 8, 40, 11025, 10}},
           {QStringLiteral("Metal Flanger"), {4, 41, 28, 20, 11025, 10}},
           {QStringLiteral("Metal Resonance (Second Metal Voice)"), {4, 10, 97, 0, 11025, 10}},
           {QStringLiteral("Room Left Channel"), {15, 10, 28, 88, 11025, 10}},
           {QStringLiteral("Room Right Channel"), {15, 11, 35, 92, 11025, 10}},
           {QStringLiteral("Small Room Left Channel"), {2, 10, 31, 59, 11025, 10}},
           {QStringLiteral("Small Room Right Channel"), {2, 10, 29, 61, 11025, 10}}};
    return spec;
}

TEffectDialogSpec Flanger()
{
    TEffectDialogSpec spec
        = Frame(QStringLiteral("TFlangerForm"), QStringLiteral("Flanger"), 356, 329);
    spec.Params = SweepRows(&G::DefFlangerDelayRate,
                            &G::DefFlangerMixDepth,
                            &G::DefFlangerFeedbackGain,
                            &G::DefFlangerSweepDepth,
                            &G::DefFlangerSweepRate,
                            &G::DefFlangerSweepPhase);
    spec.Presets = {{QStringLiteral("Blur"), {14, 50, 30, 99, 18, 40}},
                    {QStringLiteral("Classic Flanger"), {14, 50, 30, 99, 10, 70}},
                    {QStringLiteral("Crying Flanger"), {14, 35, 70, 99, 7, 70}},
                    {QStringLiteral("Deep Slow Flanger"), {80, 70, 50, 10, 1, 20}},
                    {QStringLiteral("Fast Sweeping Loop"), {100, 50, 85, 90, 30, 90}},
                    {QStringLiteral("Flanger-Vibrato"), {6, 49, 10, 54, 53, 40}},
                    {QStringLiteral("Light Chorus"), {70, 50, 1, 99, 0, 50}},
                    {QStringLiteral("Light Reflective Room"), {100, 10, 90, 10, 10, 90}},
                    {QStringLiteral("Little Steel Balls"), {100, 50, 85, 99, 100, 90}},
                    {QStringLiteral("Metal Bunker"), {70, 45, 88, 99, 0, 50}},
                    {QStringLiteral("Old TV-Set"), {14, 50, 75, 99, 0, 120}},
                    {QStringLiteral("Receiver"), {100, 50, 85, 80, 15, 90}},
                    {QStringLiteral("Reflective Room"), {14, 8, 41, 1, 42, 40}},
                    {QStringLiteral("Slow & Easy Flanger"), {10, 50, 1, 99, 1, 35}},
                    {QStringLiteral("Slow Flanger"), {3, 35, 10, 40, 4, 40}},
                    {QStringLiteral("Soft Spread"), {15, 72, 18, 22, 11, 12}},
                    {QStringLiteral("Up & Down"), {80, 50, 70, 10, 19, 20}}};
    return spec;
}

TEffectDialogSpec Chorus()
{
    TEffectDialogSpec spec
        = Frame(QStringLiteral("TChorusForm"), QStringLiteral("Chorus"), 356, 329);
    spec.Params = SweepRows(&G::DefChorusDelayRate,
                            &G::DefChorusMixDepth,
                            &G::DefChorusFeedbackGain,
                            &G::DefChorusSweepDepth,
                            &G::DefChorusSweepRate,
                            &G::DefChorusSweepPhase);
    spec.Presets = {{QStringLiteral("Bathroom"), {10, 20, 60, 0, 0, 90}},
                    {QStringLiteral("Bathroom with Light Flanger"), {31, 45, 60, 25, 12, 90}},
                    {QStringLiteral("Cassete Tape Hard Stretched"), {31, 45, 60, 90, 25, 0}},
                    {QStringLiteral("Cassete Tape Light Stretched"), {8, 50, 25, 1, 25, 90}},
                    {QStringLiteral("Electronic Voice"), {7, 60, 0, 15, 90, 90}},
                    {QStringLiteral("Flying Hard Flanger"), {90, 50, 90, 2, 12, 90}},
                    {QStringLiteral("Psychedelic"), {31, 70, 50, 1, 1, 90}},
                    {QStringLiteral("Simple Chorus"), {7, 45, 2, 0, 1, 90}},
                    {QStringLiteral("Slow Metallic Flanger"), {31, 45, 60, 12, 9, 120}},
                    {QStringLiteral("Stereo Chorus Left"), {5, 30, 60, 2, 12, 90}},
                    {QStringLiteral("Stereo Chorus Right"), {7, 30, 60, 3, 10, 90}}};
    return spec;
}

} // namespace

TEffectDialogSpec DelayDialogSpec(TEffectKind Kind)
{
    switch (Kind) {
    case ekEcho:
        return Echo();
    case ekPhaser:
        return Phaser();
    case ekReverb:
        return Reverb();
    case ekFlanger:
        return Flanger();
    case ekChorus:
        return Chorus();
    default:
        return {};
    }
}
