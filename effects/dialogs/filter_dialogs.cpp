/*
 * Builds the tables behind the six band filter dialogs and the vibrato dialog. FilterDialogSpec is
 * the way in: it sends ekVibrato to its own builder and looks the other kinds up in BandFilters,
 * whose matching row BandFilter turns into a full table. Rows hold pointers to TGlobalVars
 * members, so building a table neither reads nor changes a stored value. A new band filter
 * therefore needs a row in BandFilters, not another builder.
 */
#include "effects/dialogs/effect_kinds.h"
#include "effects/dialogs/internal/param_rows.h"

namespace {

using G = TGlobalVars;

// Holds what sets one band filter's dialog apart; ranges, units and preset numbers are shared and
// sit in BandFilter.
struct TBandFilter
{
    TEffectKind Kind;
    const char *ClassName;
    const char *Caption;
    /// The preset names' stem ("Notch Filter" gives "Notch Filter 10kHz" ...).
    const char *PresetStem;
    Integer G::*Frequency;
    Integer G::*Steepness;
    /// Null for the filters without a gain.
    Integer G::*Gain;
};

// Searched by Kind from the top, so the order is free, but of two rows with the same Kind only the
// first would be used.
const TBandFilter BandFilters[] = {
    {ekNotch,
     "TNotchForm",
     "Notch Filter",
     "Notch Filter",
     &G::DefNotchFrequency,
     &G::DefNotchSteepness,
     nullptr},
    {ekBandPass,
     "TBandPassForm",
     "BandPass Filter",
     "BandPass Filter",
     &G::DefBandPassFrequency,
     &G::DefBandPassSteepness,
     nullptr},
    {ekLowPass,
     "TLowPassForm",
     "LowPass Filter",
     "LowPass Filter",
     &G::DefLowPassFrequency,
     &G::DefLowPassSteepness,
     nullptr},
    {ekLowShelf,
     "TLowShelfForm",
     "LowShelf Filter",
     "LowShelf Filter",
     &G::DefLowShelfFrequency,
     &G::DefLowShelfSteepness,
     &G::DefLowShelfGain},
    {ekHighShelf,
     "THighShelfForm",
     "HighShelf Filter",
     "HighShelf Filter",
     &G::DefHighShelfFrequency,
     &G::DefHighShelfSteepness,
     &G::DefHighShelfGain},
    {ekPeakEQ,
     "TPeakEQForm",
     "PeakEQ Filter",
     "PeakEQ Filter",
     &G::DefPeakEQFrequency,
     &G::DefPeakEQSteepness,
     &G::DefPeakEQGain},
};

// Gain decides three things that have to agree: the dialog's height, the third row, and the third
// value of each preset.
TEffectDialogSpec BandFilter(const TBandFilter &Filter)
{
    // A dialog with a gain is 30 higher, 194 against 164, to make room for the extra slider row.
    TEffectDialogSpec spec = DialogHead(QString::fromLatin1(Filter.ClassName),
                                        QString::fromLatin1(Filter.Caption),
                                        338,
                                        Filter.Gain != nullptr ? 194 : 164);
    spec.OkFocusStep = true;
    // Five digits reach exactly 99999, so the length limit and the range of the frequency agree;
    // change them together.
    spec.Params = {EditRow(QStringLiteral("Frequency"),
                           QStringLiteral("Frequency (Hz):"),
                           0,
                           99999,
                           5,
                           Filter.Frequency),
                   SliderRow(QStringLiteral("Steepness"),
                             QStringLiteral("&Steepness (%):"),
                             0,
                             100,
                             QStringLiteral("%"),
                             4,
                             Filter.Steepness)};
    // Gain must stay the last row, because the presets below append its value last. The range goes
    // below zero, hence ekSigned in place of the default ekDigits.
    if (Filter.Gain != nullptr) {
        spec.Params.push_back(SliderRow(QStringLiteral("Gain"),
                                        QStringLiteral("&Gain (dB):"),
                                        -90,
                                        90,
                                        QStringLiteral("dB"),
                                        4,
                                        Filter.Gain,
                                        ekSigned));
    }
    const QString stem = QString::fromLatin1(Filter.PresetStem);
    const std::pair<const char *, Integer> frequencies[]
        = {{"10kHz", 10000}, {"1kHz", 1000}, {"200Hz", 200}};
    // Each filter gets three presets with the steepness fixed at 50. For the notch the first is
    // "Notch Filter 10kHz" with {10000, 50}; for the low shelf it is "LowShelf Filter 10kHz" with
    // {10000, 50, -10}.
    for (const auto &[suffix, frequency] : frequencies) {
        std::vector<Integer> values{frequency, 50};
        if (Filter.Gain != nullptr) {
            values.push_back(-10);
        }
        spec.Presets.push_back({stem + QLatin1Char(' ') + QString::fromLatin1(suffix), values});
    }
    return spec;
}

TEffectDialogSpec Vibrato()
{
    TEffectDialogSpec spec
        = DialogHead(QStringLiteral("TVibratoForm"), QStringLiteral("Vibrato"), 377, 213);
    spec.OkFocusStep = true;
    spec.Params = {SliderRow(QStringLiteral("SweepDepth"),
                             QStringLiteral("Sweep Depth (%):"),
                             0,
                             100,
                             QStringLiteral("%"),
                             3,
                             &G::DefVibratoSweepDepth),
                   SliderRow(QStringLiteral("SweepRate"),
                             QStringLiteral("Sweep Frequency (hz):"),
                             0,
                             50,
                             QStringLiteral("hz"),
                             3,
                             &G::DefVibratoSweepRate),
                   SliderRow(QStringLiteral("SweepPhase"),
                             QStringLiteral("Sweep Phase (Deg):"),
                             0,
                             359,
                             QStringLiteral("Deg"),
                             3,
                             &G::DefVibratoSweepPhase)};
    // Values follow the rows above: "Fast Vibrato" sets a depth of 40 %, a rate of 15 hz and a
    // phase of 95 degrees. Moving a row means reordering these as well.
    spec.Presets = {{QStringLiteral("Fast Vibrato"), {40, 15, 95}},
                    {QStringLiteral("Robotic Voice"), {70, 20, 90}},
                    {QStringLiteral("Slow Vibrato"), {40, 1, 95}}};
    return spec;
}

} // namespace

TEffectDialogSpec FilterDialogSpec(TEffectKind Kind)
{
    // Vibrato has no row in BandFilters, so without this test it would fall through to the empty
    // table.
    if (Kind == ekVibrato) {
        return Vibrato();
    }
    for (const TBandFilter &filter : BandFilters) {
        if (filter.Kind == Kind) {
            return BandFilter(filter);
        }
    }
    // A kind that is not built here yields a default table without a class name or rows from this
    // code, not an error.
    return {};
}
