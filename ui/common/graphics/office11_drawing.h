#pragma once

// Two-colour gradient fills (the platform's gradient function when present, else bands) and the
// small Office 2003 drawing routines: grip dots, size grip, item arrows and the selection frame.

#include "platform/win/colors.h"
#include "platform/win/gdi/gdi_types.h"

void GradientFillRect(HDC DC, const TRect &R, TColor AColor1, TColor AColor2, bool AHorizontal);
void FillTwoPartGradientRect(
    HDC DC, const TRect &R, TColor AColor1, TColor AColor2, bool AHorizontal);
TColor GetGradientColorAt(
    const TRect &R, Integer APosition, TColor AColor1, TColor AColor2, bool AHorizontal);
void FillRectWithColor(HDC DC, const TRect &R, TColor AColor);
void FrameRectWithColor(HDC DC, const TRect &R, TColor AColor);
void FrameOffice11SelectedRect(HDC DC, const TRect &R);
/// Null brushes take the grip brushes of the set.
void DrawOffice11GripDots(HDC DC,
                          const TRect &R,
                          bool AVerticalRun,
                          HBRUSH ADarkBrush = nullptr,
                          HBRUSH ALightBrush = nullptr);
/// clDefault takes the grip brushes of the set.
void DrawOffice11SizeGrip(HDC DC,
                          const TRect &R,
                          TColor ADarkColor = clDefault,
                          TColor ALightColor = clDefault);
void DrawOffice11ItemArrow(
    HDC DC, const TRect &R, bool ADownward, bool AEnabled, bool ASelected, bool AFlat = false);
void DrawOffice11ItemArrowSized(HDC DC,
                                const TRect &R,
                                bool ADownward,
                                Integer ASize,
                                bool ASelected,
                                bool AEnabled,
                                bool AFlat = false);
