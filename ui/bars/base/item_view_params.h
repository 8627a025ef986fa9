#pragma once

// The values a style gives an item to draw with, which its control hands its painter.

#include "platform/fw/graphics/graphics_objects.h"
#include "ui/common/styles/styles.h"

/// The values of a style an item draws with: each one the style assigns, else the default.
struct TqxBarItemViewParams
{
    TBitmap *Bitmap = nullptr;
    TColor Color = clDefault;
    TFont *Font = nullptr;
    TColor TextColor = clDefault;
};

TqxBarItemViewParams GetViewParamsOfStyle(const TqcStyle *AStyle);
