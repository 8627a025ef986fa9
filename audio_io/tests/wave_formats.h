#pragma once

// Wave formats for the tests of the audio components.

#include "audio_io/conversion/wave_format.h"

namespace audio_test {

/// Fills the format's fields for whole-byte samples, the rest as the defaults leave them.
inline void
SetFormat(TdeWaveFormat &format, DWORD rate, Word bits, Word channels, Word tag = WAVE_FORMAT_PCM)
{
    format.SetFormatTag(tag);
    format.SetSamplesPerSec(rate);
    format.SetBitsPerSample(bits);
    format.SetChannels(channels);
    format.SetBlockAlign(Word(bits / 8 * channels));
    format.SetAvgBytesPerSec(rate * format.BlockAlign());
}

} // namespace audio_test
