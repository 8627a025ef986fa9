#pragma once

// Small helpers of the visual-style painter: its state maps and the theme calls it repeats.

#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/themes.h"
#include "ui/common/painters/painter.h"

namespace theme_parts {

// Kinds of part size.
inline constexpr Integer SizeMin = 0;
inline constexpr Integer SizeTrue = 1;
inline constexpr Integer SizeDraw = 2;

// Theme properties.
inline constexpr Integer FillColorProperty = 204;
inline constexpr Integer BorderColorProperty = 3801;
inline constexpr Integer TextColorProperty = 3803;

/// Tab items, small close buttons, combo drop-downs, check boxes, scroll-bar parts: default and
/// normal 1, hot 2, pressed 3, disabled 4.
inline Integer SimpleState(TqcElementState AState)
{
    switch (AState) {
    case cesHot:
        return 2;
    case cesPressed:
        return 3;
    case cesDisabled:
        return 4;
    default:
        return 1;
    }
}

/// Push buttons: as simple, with 5 for the default state.
inline Integer ElementStateToPushButtonState(TqcElementState AState)
{
    return AState == cesDefault ? 5 : SimpleState(AState);
}

/// Tool buttons: default and normal 2, hot 5, pressed 3, disabled 4.
inline Integer ToolButtonState(TqcElementState AState)
{
    switch (AState) {
    case cesHot:
        return 5;
    case cesPressed:
        return 3;
    case cesDisabled:
        return 4;
    default:
        return 2;
    }
}

/// Headers and explorer-bar expand buttons: as simple, with 1 for the disabled state.
inline Integer HeaderState(TqcElementState AState)
{
    return AState == cesDisabled ? 1 : SimpleState(AState);
}

/// Check boxes and radio buttons: the simple state, 4 more when checked.
inline Integer CheckState(TqcElementState AState, bool AChecked)
{
    return SimpleState(AState) + (AChecked ? 4 : 0);
}

inline void DrawPart(HTHEME ATheme,
                     TqcCanvas *ACanvas,
                     Integer APart,
                     Integer AState,
                     const TRect &R,
                     const TRect *AClip = nullptr)
{
    UxDrawThemeBackground(ATheme, ACanvas->GetHandle(), APart, AState, &R, AClip);
}

/// The content rect of a part drawn over the bounds (the bounds when the theme gives none).
inline TRect ContentRect(HTHEME ATheme, Integer APart, Integer AState, const TRect &ABounds)
{
    TRect content = ABounds;
    UxGetThemeBackgroundContentRect(ATheme, nullptr, APart, AState, &ABounds, &content);
    return content;
}

/// The content rect of a part drawn over (0, 0, 100, 100).
inline TRect ContentRect100(HTHEME ATheme, Integer APart, Integer AState)
{
    return ContentRect(ATheme, APart, AState, {0, 0, 100, 100});
}

/// A colour property of a part, or AFallback when the theme has none.
inline TColor
PartColor(HTHEME ATheme, Integer APart, Integer AState, Integer AProperty, TColor AFallback)
{
    COLORREF color = 0;
    if (UxGetThemeColor(ATheme, APart, AState, AProperty, &color) != S_OK) {
        return AFallback;
    }
    return static_cast<TColor>(color);
}

/// A size of a part; false when the theme gives none.
inline bool PartSize(HTHEME ATheme, Integer APart, Integer AState, Integer AKind, TSize &ASize)
{
    ASize = {0, 0};
    return UxGetThemePartSizeNoRect(ATheme, nullptr, APart, AState, AKind, &ASize) == S_OK;
}

} // namespace theme_parts
