#include "app/main_form/bar_buttons.h"

#include <array>

namespace {

using enum TEnableCondition;

// Name, caption, hint, check mark, own command, enabling, enabled with a document.
// clang-format off
constexpr std::array<TBarButtonInfo, 32> Buttons = {{
    {u"qxBarButtonQuickBar", u"Quick Bar", u"Show Command Bar", false, true, ByConcern, false},
    {u"qxBarButtonHorizontalScale", u"Horizontal Scale", u"Horizontal Scale", false, true, ByConcern, true},
    {u"qxBarButtonVerticalScale", u"Vertical Scale", u"Vertical Scale", false, true, ByConcern, true},
    {u"qxBarButtonLeftChannel", u"Left Channel", u"Show Left Channel Only", false, true, ByConcern, true},
    {u"qxBarButtonRightChannel", u"Right Channel", u"Show Right Channel Only", false, true, ByConcern, true},
    {u"qxBarButtonBothChannels", u"Both Channels", u"Show Both Channels", false, true, ByConcern, true},
    {u"qxBarButtonFAQ1", u"1. Change audio source in Windows Vista", u"", false, true, ByConcern, false},
    {u"qxBarButtonFAQ2", u"2. Record Quick Tour", u"", false, true, ByConcern, false},
    {u"qxBarButtonFAQ3", u"3. Importing Audio Tracks from CDs", u"", false, true, ByConcern, false},
    {u"qxBarButtonFAQ4", u"4. Basic Audio Editing", u"", false, true, ByConcern, false},
    {u"qxBarButtonFAQ5", u"5. Connecting Your Stereo Equipment", u"", false, true, ByConcern, false},
    {u"qxBarButtonFAQ6", u"6. Bookmarks and Regions", u"", false, true, ByConcern, false},
    {u"qxBarButtonKeyboard", u"&Keyboard Shortcuts", u"", false, true, ByConcern, false},
    {u"qxBarButtonCassetteNoiseReduction", u"Cassette Noise Reduction", u"", false, true, NonEmpty, false},
    {u"qxBarButtonVoiceBreathNoiseReduction", u"Voice Breath Noise Reduction", u"", false, true, NonEmpty, false},
    {u"qxBarButtonVibrato", u"Vibrato", u"", false, true, NonEmpty, false},
    {u"qxBarButtonPeakEQ", u"Peak EQ", u"", false, true, NonEmpty, false},
    {u"qxBarButtonNotchFilter", u"Notch Filter", u"", false, true, NonEmpty, false},
    {u"qxBarButtonBandPass", u"Band Pass", u"", false, true, NonEmpty, false},
    {u"qxBarButtonLowPass", u"Low Pass", u"", false, true, NonEmpty, false},
    {u"qxBarButtonLowShelf", u"Low Shelf", u"", false, true, NonEmpty, false},
    {u"qxBarButtonHighShelf", u"High Shelf", u"", false, true, NonEmpty, false},
    {u"qxBarButtonInvert", u"Invert", u"", false, true, NonEmpty, false},
    {u"qxBarButtonFavorites", u"&Favorites", u"", false, true, ByConcern, false},
    {u"qxBarButtonAddFavorite", u"&Add to Favorites...", u"", false, true, ByConcern, false},
    {u"qxBarButtonEditFavorites", u"&Edit Favorites...", u"", false, true, ByConcern, false},
    {u"qxBarButtonShowCommandBar", u"Show Command Bar", u"", true, false, ByConcern, false},
    {u"qxBarButtonBarOntheLeft", u"On the Left", u"", true, false, ByConcern, false},
    {u"qxBarButtonBarOntheRight", u"On the Right", u"", true, false, ByConcern, false},
    {u"qxBarButtonSelect", nullptr, nullptr, false, true, NonEmpty, false},
    {u"qxBarButtonEffect", nullptr, nullptr, false, true, NonEmpty, false},
    {u"qxBarLargeButtonToolbarKey", nullptr, nullptr, false, true, ByConcern, false},
}};
// clang-format on

} // namespace

std::span<const TBarButtonInfo> BarButtonTable()
{
    return Buttons;
}
