#pragma once

// The slider the format dialogs pick presets and qualities with: the image slider of the effect
// dialogs, stepping by one.

#include "effects/slider/image_slider.h"

using TPresetSlider = TImageSlider;

inline Integer SliderValue(const TPresetSlider &Slider)
{
    return Slider.Value();
}

inline void SetSliderValue(TPresetSlider &Slider, Integer Value)
{
    Slider.SetValue(Value);
}

/// The range, stepping by one; a smooth slider's thumb follows the pointer between the steps and
/// shows no ticks. Either shows its focus frame while the arrow keys move it.
inline void SetSliderRange(TPresetSlider &Slider, Integer Min, Integer Max, bool Smooth = false)
{
    Slider.SetRange(Min, Max);
    Slider.SetIncrement(1);
    if (Smooth) {
        Slider.SetOptions(TSliderOptions{soShowFocus, soSmooth});
    }
}
