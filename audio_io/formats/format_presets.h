#pragma once

// What the format dialogs show: the name and description of each quality preset, the slider's
// range and initial preset, and the one-line summary of the detailed settings. The summaries are
// built from the stored settings, never from a dialog's controls.

#include "audio_io/formats/output_format_setup.h"

#include <QString>

/// The preset labels of one preset.
struct TFormatPreset
{
    const char16_t *Name;
    const char16_t *Description;
};

/// The presets of a format, in slider order.
struct TFormatPresetTable
{
    const TFormatPreset *Presets;
    Integer Count;
    /// The slider's initial value.
    Integer Initial;
};

TFormatPresetTable FormatPresets(TSaveFormat Format);

/// The preset at Index; false (labels stay as they are) outside the table.
bool FindFormatPreset(TSaveFormat Format, Integer Index, TFormatPreset &Preset);

/// "WAV, 44,100 Hz, 16 bits, Stereo", with "Unknow" texts for indexes outside the tables.
QString WavSettingsSummary(const TGlobalVars &Vars);
/// "MPEG 1, Layer 3, 192kbps, Stereo" or the variable-bit-rate text.
QString Mp3SettingsSummary(const TGlobalVars &Vars);
/// "Variable bit rate 60%, Stereo" or "Average Bit Rate: 192 kbps, Stereo".
QString OggSettingsSummary(const TGlobalVars &Vars);
