/*
 * Builds the table of the equalizer dialog: twelve band rows, each tied to the global variable
 * that stores it, and the presets that fill them. Rows, captions, stored variables and preset
 * numbers are matched purely by position, from the lowest band to the highest. The same order
 * carries on into EqualizerGainsOf and EqualizerBandCentres, which turn the stored numbers into
 * the operation's input.
 */
#include "effects/dialogs/effect_kinds.h"
#include "effects/dialogs/internal/param_rows.h"

namespace {

// Pointers to members, not to values: the table can be built without a TGlobalVars, and the reader
// applies them to whichever instance it holds.
Integer TGlobalVars::*const Bands[12] = {&TGlobalVars::EqualizerBuf1,
                                         &TGlobalVars::EqualizerBuf2,
                                         &TGlobalVars::EqualizerBuf3,
                                         &TGlobalVars::EqualizerBuf4,
                                         &TGlobalVars::EqualizerBuf5,
                                         &TGlobalVars::EqualizerBuf6,
                                         &TGlobalVars::EqualizerBuf7,
                                         &TGlobalVars::EqualizerBuf8,
                                         &TGlobalVars::EqualizerBuf9,
                                         &TGlobalVars::EqualizerBuf10,
                                         &TGlobalVars::EqualizerBuf11,
                                         &TGlobalVars::EqualizerBuf12};

// Labels only. The frequencies the operation works with come from EqualizerBandCentres, so
// changing a caption does not move a band.
const char *const BandCaptions[12]
    = {"31", "62", "125", "252", "500", "1k", "2k", "4k", "6k", "9k", "12k", "16k"};

} // namespace

TEffectDialogSpec EqualizerDialogSpec()
{
    TEffectDialogSpec spec
        = DialogHead(QStringLiteral("TEqualizerForm"), QStringLiteral("Equalizer"), 362, 307);
    spec.Layout = rlBands;
    for (Integer i = 0; i < 12; ++i) {
        TEffectParam band;
        // Names count from 1 while the arrays count from 0: i = 0 makes Band1, captioned 31 and
        // stored in EqualizerBuf1.
        band.Name = QStringLiteral("Band%1").arg(i + 1);
        band.Caption = QString::fromLatin1(BandCaptions[i]);
        // In hundredths, so the range reaches the operation as gains from -1.8 to 1.8.
        band.Min = -180;
        band.Max = 180;
        band.MaxChars = 0;
        band.Stored = Bands[i];
        spec.Params.push_back(band);
    }
    // Each preset lists twelve numbers in band order and in the rows' own units, within -180 to
    // 180. In Basic Low Boost the second number, 55, becomes a gain of 0.55 at 62.5 Hz. A new
    // preset needs all twelve, zeros included, to give each band a value.
    spec.Presets = {
        {QStringLiteral("Basic Low Boost"), {30, 55, 30, 15, 0, 0, 0, 0, 0, 0, 0, 0}},
        {QStringLiteral("Basic High Boost"), {0, 0, 0, 0, 0, 0, 10, 20, 30, 40, 50, 60}},
        {QStringLiteral("1960s"), {-50, -180, -50, 0, -30, 80, 0, 75, 45, 30, 15, 0}},
        {QStringLiteral("Classic V"), {0, 20, -30, -55, -90, -80, -60, -50, -20, 10, 10, 0}},
        {QStringLiteral("Basic Mid Boost"), {0, 0, 0, 0, 15, 30, 30, 15, 0, 0, 0, 0}},
        {QStringLiteral("Basic High Cut"), {0, 0, 0, 0, 0, 0, -15, -30, -45, -60, -75, -90}},
        {QStringLiteral("Basic Low Cut"), {-20, -50, -35, -20, -10, 0, 0, 0, 0, 0, 0, 0}},
        {QStringLiteral("Basic Mid Cut"), {0, 0, 0, 0, -20, -40, -40, -10, 0, 0, 0, 0}},
        {QStringLiteral("Ghetto Fab (Attention: extreme  bass boost)"),
         {120, 140, 120, 65, 0, 0, 0, 0, 0, 0, 0, 0}},
        {QStringLiteral("Lo Fi"), {-180, -180, -180, -90, 90, 90, 90, -90, -180, -180, -180, -180}},
        {QStringLiteral("Raver Neighhor"),
         {0, 10, 20, 0, -50, -90, -140, -180, -180, -180, -180, -180}},
        {QStringLiteral("Telephonic"), {-180, -180, 0, 0, 0, 0, -40, -100, -160, -180, -180, -180}},
        {QStringLiteral("Just Bass"), {0, 0, 0, 0, -50, -110, -180, -180, -180, -180, -180, -180}},
        {QStringLiteral("Just Treble"), {-180, -180, -180, -180, -130, -50, 0, 0, 0, 0, 0, 0}},
        {QStringLiteral("1k Notch"), {0, 0, 0, 0, 0, 90, 0, 0, 0, 0, 0, 0}},
        {QStringLiteral("Vocal Presence Boost"), {0, 0, 0, 0, 0, 10, 25, 10, 0, 0, 0, 0}},
        {QStringLiteral("Vocal Presence Cut"), {0, 0, 0, 0, 0, -10, -25, -10, 0, 0, 0, 0}},
        {QStringLiteral("Remove Sub-Bass"), {-180, -50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {QStringLiteral("Notch Every 2nd Octave"),
         {-180, 90, -180, 90, -180, 90, -180, 90, -180, 90, -180, 90}},
        {QStringLiteral("AM Radio"),
         {-55, -180, 0, -115, 20, -10, -40, -70, -100, -130, -160, -180}}};
    return spec;
}
