/*
 * Prepares an FFmpeg real transform, a window table and one gain in the constructor, then reuses
 * them for each block of samples. Magnitudes windows the input, transforms it and scales the bins,
 * and Levels runs it into a member buffer and converts that to decibels. The working buffers are
 * members, so two calls on one object must not overlap.
 */
#include "audio_engine/display/spectrum_fft.h"

#include "vendor_audio/audio_error.h"

extern "C" {
#include <libavutil/tx.h>
}

#include <cmath>
#include <numbers>

struct TSpectrumFft::TContext
{
    AVTXContext *Tx = nullptr;
    av_tx_fn Fn = nullptr;
    std::vector<AVComplexFloat> Output;
    // Also runs when the TSpectrumFft constructor throws after FContext is built; av_tx_uninit
    // accepts a context that is still null.
    ~TContext() { av_tx_uninit(&Tx); }
};

TSpectrumFft::TSpectrumFft(Integer size, Integer window)
    : FSize(size)
    , FWindowType(window >= 0 && window <= 3 ? window : 0)
    , FContext(std::make_unique<TContext>())
{
    // A power of two shares no bit with its predecessor: 1024 & 1023 is 0, while 1000 & 999 is
    // 992.
    if (size < 16 || size > 65536 || (size & (size - 1)) != 0) {
        throw EAudioArgumentError(audio_result::InvalidArg,
                                  QStringLiteral("Unsupported FFT size %1.").arg(size));
    }
    const float scale = 1.0f;
    // AV_TX_UNALIGNED is needed because the std::vector buffers do not promise the alignment
    // FFmpeg otherwise expects.
    if (av_tx_init(&FContext->Tx, &FContext->Fn, AV_TX_FLOAT_RDFT, 0, size, &scale, AV_TX_UNALIGNED)
        < 0) {
        throw EAudioError(audio_result::Fail,
                          QStringLiteral("The FFT of size %1 could not be set up.").arg(size));
    }
    FContext->Output.resize(std::size_t(size / 2 + 1));
    FWindow.resize(std::size_t(size));
    FInput.resize(std::size_t(size) + 2);
    double sum = 0.0;
    for (Integer i = 0; i < size; ++i) {
        const double phase = 2.0 * std::numbers::pi * i / size;
        double w = 1.0;
        switch (FWindowType) {
        case 1:
            w = 0.54 - 0.46 * std::cos(phase);
            break;
        case 2:
            w = 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase);
            break;
        case 3:
            break;
        default:
            w = 0.5 - 0.5 * std::cos(phase);
            break;
        }
        FWindow[std::size_t(i)] = float(w);
        sum += w;
    }
    // A full-scale sine on a bin yields half the window's sum there. For Hann at size 1024 the sum
    // is 512, so the bin holds 256 and the gain 1/256 brings it to 1.
    FGain = 2.0 / sum;
}

TSpectrumFft::~TSpectrumFft() = default;

void TSpectrumFft::Magnitudes(const float *samples, Integer stride, std::vector<double> &out)
{
    for (Integer i = 0; i < FSize; ++i) {
        FInput[std::size_t(i)] = samples[std::ptrdiff_t(i) * stride] * FWindow[std::size_t(i)];
    }
    FContext->Fn(FContext->Tx, FContext->Output.data(), FInput.data(), sizeof(float));
    out.resize(std::size_t(Bins()));
    for (Integer k = 0; k < Bins(); ++k) {
        const AVComplexFloat c = FContext->Output[std::size_t(k)];
        out[std::size_t(k)] = std::sqrt(double(c.re) * c.re + double(c.im) * c.im) * FGain;
    }
}

float TSpectrumFft::Decibels(double magnitude)
{
    // The threshold keeps zero away from log10, and 1e-10 is itself -200 dB, so the scale has no
    // jump there.
    return magnitude > 1e-10 ? float(20.0 * std::log10(magnitude)) : -200.0f;
}

void TSpectrumFft::Levels(const float *samples, Integer stride, std::vector<float> &out)
{
    Magnitudes(samples, stride, FMagnitudes);
    out.resize(FMagnitudes.size());
    for (std::size_t k = 0; k < FMagnitudes.size(); ++k) {
        out[k] = Decibels(FMagnitudes[k]);
    }
}
