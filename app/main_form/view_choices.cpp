/*
 * Ties stored view settings to commands in a fixed table, handed out whole or one row at a time.
 * The table lasts as long as the program, so the span and the row pointers stay valid.
 */
#include "app/main_form/view_choices.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array Choices = {
    TViewChoice{TViewSetting::HorizontalFormat, 1, TCommandId::HorizontalFormatSample, 1},
    TViewChoice{TViewSetting::HorizontalFormat, 2, TCommandId::HorizontalFormatDecimcal, 2},
    TViewChoice{TViewSetting::VerticalFormat, 1, TCommandId::VerticalFormatSample, 1},
    TViewChoice{TViewSetting::VerticalFormat, 2, TCommandId::VerticalFormatNormalized, 2},
    TViewChoice{TViewSetting::VerticalFormat, 3, TCommandId::VerticalFormatDecibel, 3},
    TViewChoice{TViewSetting::WaveMode, 1, TCommandId::WaveformMode, 0},
    TViewChoice{TViewSetting::WaveMode, 2, TCommandId::SpectralMode, 1},
    TViewChoice{TViewSetting::CommandBarOnTheLeft, 1, TCommandId::BarOntheLeft, 0},
    TViewChoice{TViewSetting::CommandBarOnTheLeft, 0, TCommandId::BarOntheRight, 0},
};

} // namespace

std::span<const TViewChoice> ViewChoices()
{
    return Choices;
}

// The first row matching both arguments wins, so a pair may appear only once. VerticalFormat with
// 3 finds the VerticalFormatDecibel row; with 4 it gives null.
const TViewChoice *ViewChoiceOf(TViewSetting Setting, Integer Value)
{
    const auto found = std::find_if(Choices.begin(), Choices.end(), [&](const TViewChoice &Row) {
        return Row.Setting == Setting && Row.Value == Value;
    });
    return found != Choices.end() ? &*found : nullptr;
}
