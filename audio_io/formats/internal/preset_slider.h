#pragma once

// The slider the format dialogs pick presets and qualities with. The platform's track bar stands
// in until the image slider is on the main line; only this header names the control.

#include "platform/fw/stdctrls/ranges.h"

using TPresetSlider = TTrackBar;

inline Integer SliderValue(const TPresetSlider &Slider)
{
    return Slider.Position();
}

inline void SetSliderValue(TPresetSlider &Slider, Integer Value)
{
    Slider.SetPosition(Value);
}

inline void SetSliderRange(TPresetSlider &Slider, Integer Min, Integer Max)
{
    Slider.SetMin(Min);
    Slider.SetMax(Max);
    Slider.SetLineSize(1);
    Slider.SetPageSize(1);
    Slider.SetFrequency(Max - Min > 20 ? 10 : 1);
}
