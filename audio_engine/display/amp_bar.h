#pragma once

// The level bar: a value 0..100 shown as a lit part of the bar, green up to 60 %, yellow up to
// 85 %, red above. Orientation 1 fills upward from the bottom, 0 rightward from the left.
// Style 1 draws segments (two pixels lit, one pixel of background between them), 0 one solid
// part. Unlit segments (or the unlit part) take TickBackColor, the gaps and the rest BackColor.
// BorderStyle 1 draws a one-pixel frame, 0 none.

#include "platform/fw/controls/custom_control.h"
#include "vendor_audio/audio_devices.h"

class TAudioAmpBar2
    : public TCustomControl
    , public IAudioAmpBar2
{
    FW_CLASS(TAudioAmpBar2, TCustomControl)

public:
    explicit TAudioAmpBar2(TComponent *AOwner);

    Integer GetValue() override { return FValue; }
    /// Clamped to 0..100.
    void SetValue(Integer value) override;
    void SetBorderStyle(Integer style) override;
    void SetStyle(Integer style) override;
    void SetOrientation(Integer orientation) override;
    void SetBackColor(TColor color) override;
    void SetTickBackColor(TColor color) override;

    /// Colours of the lit part by position (0..1 along the bar).
    static TColor LitColor(double position);
    /// Pixels between the starts of two segments.
    static constexpr Integer SegmentPitch = 3;

protected:
    void Paint() override;

private:
    Integer FValue = 0;
    Integer FBorderStyle = 0;
    Integer FStyle = 1;
    Integer FOrientation = 1;
    TColor FBackColor = 0xFFFFFF;
    TColor FTickBackColor = 0xFFFFFF;
};
