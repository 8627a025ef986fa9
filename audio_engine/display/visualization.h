#pragma once

// The analysis display: the samples handed in with SetArray (mixed to one channel), shown as an
// oscilloscope trace (view 0) or as their level spectrum in one of five styles: 1 a line, 2 plain
// bars, 3 bars shading from red to yellow, 4 pale bars with a bright top, 5 bars shading from dark
// to bright green. Spectra run from 0 Hz at the left to half the sample rate at the right and from
// -100 dB at the bottom to 0 dB at the top; they average the Hann-windowed FFTs of the array's
// WindowArraySize-long halves, each weighted by the window WindowFFTType names. Moving the mouse raises OnMouseMove with the sample offset (view 0)
// or the frequency in Hz under the mouse, and the level in dB shown there.

#include "audio_engine/display/pixel_view.h"
#include "audio_engine/display/spectrum_fft.h"
#include "platform/fw/controls/custom_control.h"
#include "vendor_audio/audio_devices.h"

#include <memory>
#include <vector>

class TAudioVisualization2
    : public TCustomControl
    , public IAudioVisualization2
{
    FW_CLASS(TAudioVisualization2, TCustomControl)

public:
    explicit TAudioVisualization2(TComponent *AOwner);
    ~TAudioVisualization2() override;

    void SetEvents(IAudioVisualization2Events *sink) override { FEvents = sink; }
    Integer GetVisType() override { return FVisType; }
    /// 0..5; other values show the oscilloscope.
    void SetVisType(Integer type) override;
    Integer GetWindowArraySize() override { return FWindowSize; }
    void SetWindowArraySize(Integer size) override;
    /// 0 Hann, 1 Hamming, 2 Blackman, 3 none (other values: Hann).
    void SetWindowFFTType(Integer type) override;
    void SetFont(const TAudioFont &font) override;
    void SetArray(const TSampleArray &samples) override;

    /// Levels in dB of the last array, bin k at k x rate / WindowArraySize Hz.
    const std::vector<float> &Levels() const { return FLevels; }
    Integer SampleRate() const { return FRate; }
    /// The graph inside the label strip, in client coordinates.
    TRect GraphRect();
    static constexpr float FloorDb = -100.0f;

protected:
    void Paint() override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;

private:
    void Analyse();
    /// Level shown at graph column x (the loudest bin the column covers).
    float LevelAtColumn(Integer x, Integer width) const;
    Integer YOfDb(float db, const TRect &g) const;

    IAudioVisualization2Events *FEvents = nullptr;
    Integer FVisType = 0;
    Integer FWindowSize = 1024;
    Integer FFftType = 0;
    TAudioFont FFont{QStringLiteral("Tahoma"), 7, 0xF8DCA8};
    std::vector<float> FMono;
    Integer FRate = 44100;
    std::vector<float> FLevels;
    std::unique_ptr<TSpectrumFft> FFft;
    TOwnedPtr<TBitmap> FBuffer;
};
