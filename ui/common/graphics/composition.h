#pragma once

// Desktop composition (present from version 6 of the platform on) and the two 8 x 8 monochrome
// pattern brushes of the libraries: the checker brush (rows alternating 55h and AAh) and the
// plain brush (all bits 0).

#include "platform/win/gdi/gdi_types.h"

/// Binds the composition library: nothing below major version 6. Returns whether it is loaded.
bool BindDwm(DWORD MajorVersion);
/// Whether the composition library was bound (bound from the platform profile on first use).
bool DwmLoaded();
/// The library's answer when it is bound; false otherwise, without asking it.
bool IsDwmCompositionEnabled();

/// A new pattern brush (the caller deletes it): the checker pattern, or all zeros when APlain.
HBRUSH CreatePatternBrush8x8(bool APlain);
/// The shared brushes, made on first use.
HBRUSH QcCheckerBrush();
HBRUSH QcPlainBrush();
