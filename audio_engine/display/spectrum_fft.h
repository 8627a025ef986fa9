#pragma once

// Level spectrum of a block of samples: a window (0 Hann, 1 Hamming, 2 Blackman, 3 none; other
// values Hann), FFmpeg's real FFT, and the level of each bin in dB of full scale (a full-scale
// sine centred on a bin reads 0 dB there, whatever the window).

#include "platform/win/types.h"

#include <memory>
#include <vector>

class TSpectrumFft
{
public:
    /// `size` is a power of two from 16 to 65536; anything else raises EAudioArgumentError.
    explicit TSpectrumFft(Integer size, Integer window = 0);
    ~TSpectrumFft();
    TSpectrumFft(const TSpectrumFft &) = delete;
    TSpectrumFft &operator=(const TSpectrumFft &) = delete;

    Integer Size() const { return FSize; }
    Integer Window() const { return FWindowType; }
    /// Bins of the result: Size / 2 + 1, bin k at k x rate / Size Hz.
    Integer Bins() const { return FSize / 2 + 1; }
    /// Levels in dB (floored at -200) of `Size` samples taken `stride` floats apart.
    void Levels(const float *samples, Integer stride, std::vector<float> &out);
    /// The same as magnitudes relative to full scale (1 for a full-scale sine on its bin), of
    /// which Levels takes 20 log10 (a magnitude of 1e-10 or less reads -200 dB).
    void Magnitudes(const float *samples, Integer stride, std::vector<double> &out);
    /// The level in dB that Levels gives for a magnitude.
    static float Decibels(double magnitude);

private:
    struct TContext;
    Integer FSize;
    Integer FWindowType;
    std::unique_ptr<TContext> FContext;
    std::vector<float> FWindow;
    std::vector<float> FInput;
    std::vector<double> FMagnitudes;
    double FGain = 1.0; // 2 / sum of the window: a full-scale sine's bin reads 1
};
