#pragma once

// Small drawing steps the commands-list painters share.

#include "platform/fw/graphics/canvas.h"
#include "platform/win/gdi/text.h"

namespace customization_paint {

// One line, vertically centred, unclipped, without accelerator prefixes.
inline constexpr UINT EntryTextFlags = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX;

inline void FillWith(TCanvas *ACanvas, const TRect &ARect, TColor AColor)
{
    ACanvas->Brush()->SetColor(AColor);
    ACanvas->FillRect(ARect);
}

inline void FrameWith(TCanvas *ACanvas, const TRect &ARect, TColor AColor)
{
    ACanvas->Brush()->SetColor(AColor);
    ACanvas->FrameRect(ARect);
}

} // namespace customization_paint
