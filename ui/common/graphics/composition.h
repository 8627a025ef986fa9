#pragma once

// Desktop composition (present from version 6 of the platform on) and the two 8 x 8 monochrome
// pattern brushes of the libraries: the checker brush (rows alternating 55h and AAh) and the
// plain brush (all bits 0). The unit binds the composition library and makes both brushes when
// it starts; it frees them and the library when it ends.

#include "platform/win/gdi/gdi_types.h"

/// The entry points of the composition library, in the order they are looked up.
enum TDwmEntryPoint {
    dwmDefWindowProc,
    dwmEnableBlurBehindWindow,
    dwmEnableComposition,
    dwmEnableMMCSS,
    dwmExtendFrameIntoClientArea,
    dwmGetColorizationColor,
    dwmGetWindowAttribute,
    dwmIsCompositionEnabled,
    dwmSetWindowAttribute,
    dwmEntryPointCount
};

/// Binds the composition library: nothing below major version 6; above, the library and every
/// entry point it has (the others stay empty). Returns whether the library is loaded.
bool BindDwm(DWORD MajorVersion);
/// Whether the composition library is loaded (the unit starts on first use).
bool DwmLoaded();
/// An entry point of the bound library; null when the library or the entry point is missing.
void *DwmEntryPoint(TDwmEntryPoint AEntryPoint);
/// The library's answer when it is loaded; false otherwise, without asking it.
bool IsDwmCompositionEnabled();

/// A new pattern brush (the caller deletes it): the checker pattern, or all zeros when APlain.
HBRUSH CreatePatternBrush8x8(bool APlain);
/// The unit's brushes (the unit starts on first use; null after it has ended).
HBRUSH QcCheckerBrush();
HBRUSH QcPlainBrush();

/// Starts the unit, also again after its end: binds the library, then makes the checker brush
/// and the plain brush.
void InitializeCompositionUnit();
/// Ends the unit: deletes both brushes and frees the library; nothing is made again on use.
void FinalizeCompositionUnit();
