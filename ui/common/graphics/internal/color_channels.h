#pragma once

// Channel arithmetic shared by the colour-set and gradient units of this folder.

#include "platform/win/colors.h"
#include "platform/win/gdi/gdi_types.h"
#include "ui/common/graphics/bitmaps.h"

namespace color_channels {

inline COLORREF Rgb(TColor AColor)
{
    return static_cast<COLORREF>(ColorToRGB(AColor));
}

struct TChannels
{
    Integer R, G, B;
};

inline TChannels Channels(TColor AColor)
{
    const COLORREF c = Rgb(AColor);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

/// Each channel clamped to 0..255.
inline COLORREF Pack(const TChannels &C)
{
    return RGB(Byte(ClampChannel(C.R)), Byte(ClampChannel(C.G)), Byte(ClampChannel(C.B)));
}

} // namespace color_channels
