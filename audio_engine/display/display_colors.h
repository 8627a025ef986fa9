#pragma once

// The seventeen colour slots of the waveform display and the part of the picture each one paints.
// The program sets all of them at start-up; until then the display uses the same values, so it
// looks the same either way: a black waveform area with a blue waveform, the selection as a white
// band, a red cursor, dark blue rulers with white ticks and orange markers and play position.

#include "platform/win/types.h"

#include <array>

namespace display_color {
inline constexpr Integer Background = 1;       // waveform area
inline constexpr Integer Wave = 2;             // waveform
inline constexpr Integer Grid = 3;             // level lines at the vertical ruler's ticks
inline constexpr Integer Frame = 4;            // the flat frame of border style 4
inline constexpr Integer SelectedWave = 5;     // waveform inside the selection
inline constexpr Integer SelectionBack = 6;    // selection band
inline constexpr Integer Cursor = 7;           // cursor line
inline constexpr Integer ChannelSeparator = 8; // line between channel lanes
inline constexpr Integer RulerBack = 9;        // both rulers' background
inline constexpr Integer SpectralFloor = 10;   // spectral view at and below its floor level
inline constexpr Integer MarkerText = 11;      // names on bookmark and region flags
inline constexpr Integer DisabledBack = 12;    // lane of a channel that is switched off
inline constexpr Integer RulerTicks = 13;      // ruler tick marks
inline constexpr Integer CentreLine = 14;      // zero line of each lane
inline constexpr Integer PlayPosition = 15;    // play position while playing or paused
inline constexpr Integer Region = 16;          // region edges and flag
inline constexpr Integer Bookmark = 17;        // bookmark line and flag

/// The start-up colours, slot 1 first (0x00BBGGRR).
inline constexpr std::array<TColor, 17> Defaults{0x000000,
                                                 0xC80000,
                                                 0x000000,
                                                 0x000000,
                                                 0xC80000,
                                                 0xFFFFFF,
                                                 0x0000FF,
                                                 0x000000,
                                                 0x640000,
                                                 0x000000,
                                                 0x000000,
                                                 0x000000,
                                                 0xFFFFFF,
                                                 0x640000,
                                                 0x578EDB,
                                                 0x578EDB,
                                                 0x578EDB};
} // namespace display_color
