#pragma once

// Decoded samples of any of FFmpeg's sample formats, packed or planar, to the interleaved 32-bit
// floats the engine keeps, in one pass written so the compiler vectorises it. Integers scale as
// FFmpeg's own conversion does (a 16-bit sample by 1/32768), so both give the same values.

#include <cstddef>
#include <cstdint>

/// Most channels ToInterleavedFloat converts.
constexpr int MaxConvertChannels = 64;

/// True when `format` (an AVSampleFormat) with `channels` channels is what ToInterleavedFloat
/// converts.
bool CanConvertToFloat(int format, int channels);

/// Writes frames first..first+frames of `channels` channels as interleaved floats to `out`.
/// `planes` holds one pointer for a packed format and one per channel for a planar one. Does
/// nothing unless CanConvertToFloat(format, channels).
void ToInterleavedFloat(const std::uint8_t *const *planes,
                        int format,
                        std::size_t first,
                        std::size_t frames,
                        int channels,
                        float *out);

/// Decoded values beyond this (in either direction) hold no audio: a lossy coding of any signal
/// within full scale overshoots it by far less, and a frame of MPEG audio whose side information is
/// damaged decodes to values hundreds or thousands of times full scale.
constexpr float FarBeyondFullScale = 2.0f;

/// True when a value of the `frames` frames of `channels` channels in `planes`, in `format` as for
/// ToInterleavedFloat, lies beyond FarBeyondFullScale or is no number. Integer formats never do.
bool HoldsValuesFarBeyondFullScale(const std::uint8_t *const *planes,
                                   int format,
                                   std::size_t frames,
                                   int channels);
