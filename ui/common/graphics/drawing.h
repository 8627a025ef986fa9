#pragma once

// Drawing and text routines that work on device contexts, fonts, image lists and controls:
// image drawing with effects (disabled, faded, grey, light, shadowed) composed over the real
// background, bitmap output, text measuring and drawing on device contexts (single line, wrapped
// to a line limit, with ellipsis), word wrapping into a string list, controls that paint their
// parent's background beneath them, named colours and a few small helpers.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/string_list.h"
#include "platform/win/gdi/gdi_types.h"
#include "ui/common/graphics/canvas.h"

#include <vector>

class TWinControl;
class TControl;

/// Draw modes of DrawImageOrGlyph.
enum TqcImageDrawMode : Integer {
    idmNormal = 0,
    idmDisabled = 1,
    idmFaded = 2,
    idmGrayScale = 3,
    idmLight = 4,
    idmShadowed = 5
};

/// Replaces DrawImageOrGlyph's own image step when it reports that it drew (on the composition
/// canvas, at the image rectangle).
using TqcImageDrawHook = bool (*)(TqcCanvas *ACanvas,
                                  TCustomImageList *AImageList,
                                  Integer AImageIndex,
                                  Integer ADrawMode,
                                  const TRect &AImageRect,
                                  TBitmap *AGlyph);

/// Replaces the list in AField: leaves the old list's notifications, joins the new one's, and
/// makes the change link signal a change. Nothing when it is the same list.
void AssignImageList(TCustomImageList *ANewList,
                     TCustomImageList *&AField,
                     TChangeLink *AChangeLink,
                     TComponent *AOwner);
void DeflateRectInPlace(TRect &R, const TRect &AMargins);
bool IsGlyphNonEmpty(TBitmap *AGlyph);
bool IsImageIndexValid(TCustomImageList *AImageList, Integer AIndex);
void BlitRect(HDC ADestDC,
              HDC ASourceDC,
              const TRect &ADestRect,
              const TPoint &ASourcePoint,
              DWORD ARop = SRCCOPY);
void DrawBitmapToDC(HDC ADestDC,
                    TBitmap *ASource,
                    const TRect &ADestRect,
                    const TPoint &ASourcePoint,
                    DWORD ARop = SRCCOPY);
/// Draws the glyph (when not empty) or the list's image into AImageRect, composed over what lies
/// under ADrawRect (or over the background brush), in one of the draw modes.
void DrawImageOrGlyph(HDC DC,
                      const TRect &AImageRect,
                      const TRect &ADrawRect,
                      bool AUseGlyphTransparentColor,
                      TColor ATransparentColor,
                      HBRUSH ABackgroundBrush,
                      bool ASmooth,
                      Integer ADrawMode,
                      Integer AImageIndex,
                      TCustomImageList *AImageList,
                      TBitmap *AGlyph);
/// A two-colour checker hatch blended over the rectangle.
void DrawAlphaHatch(
    HDC DC, const TRect &R, TColor AColor1, TColor AColor2, Byte AStep, Byte AAlpha1, Byte AAlpha2);
/// A light green (0) or light red (1) mark with diagonal lines and a frame, then excluded from
/// the clip together with its one-pixel shadow.
void DrawHatchedMarkRect(TqcCanvas *ACanvas, const TRect &R, Integer AMarkIndex);

// Text on device contexts.
bool GetTextExtentOnDC(HDC DC, const QString &AText, TSize &ASize, Integer ACount = -1);
Integer DrawTextOnDC(HDC DC, const QString &AText, TRect &R, UINT AFormat, Integer ACount = -1);
bool ExtTextOutOnDC(HDC DC,
                    const QString &AText,
                    const TPoint &P,
                    const TRect *AClip,
                    UINT AOptions,
                    Integer ACount = -1);
void InvalidateWindowRect(HWND AWindow, const TRect &R, bool AErase = true);
void InvalidateWindow(HWND AWindow, bool AErase = true);
/// Measured on the shared screen canvas with a copy of the font (at APointSize when not 0).
TSize MeasureFontTextExtent(TFont *AFont, const QString &AText, Integer APointSize = 0);
Integer MeasureFontTextWidth(TFont *AFont, const QString &AText, Integer APointSize = 0);
Integer MeasureFontTextHeight(TFont *AFont, const QString &AText, Integer APointSize = 0);
/// The narrowest rectangle in which the text wraps into at most ALineLimit lines (0: no limit).
void CalcTextRectForLines(
    HDC DC, const QString &AText, Integer ALineLimit, bool ASetBottom, TRect &R);
void CalcTextRectWithFont(TFont *AFont, const QString &AText, Integer ALineLimit, TRect &R);
void TextSizeOnDC(HDC DC, const QString &AText, TSize &ASize);
/// Splits the text into lines that fit the rectangle's width (a word wider stands alone).
void WrapTextToLines(const QString &AText, TqcCanvas *ACanvas, const TRect &R, TStrings *ALines);
/// Ellipsis kinds of EllipsizeText.
enum TqcEllipsisKind : Integer { ekEnd = 0, ekPath = 1 };
/// The text as shown in AWidth pixels with an ellipsis (the screen's context when DC is null).
QString EllipsizeText(HDC DC, HFONT AFont, const QString &AText, Integer AWidth, Integer AKind);
/// Axis 0 vertical, 1 horizontal.
Integer GetScreenPixelsPerInch(Integer AAxis);
bool GetBitmapLogInfo(HBITMAP AHandle, BITMAP &AInfo);
bool GetBrushLogInfo(HBRUSH AHandle, LOGBRUSH &AInfo);
bool GetFontLogInfo(HFONT AHandle, LOGFONT &AInfo);
bool GetPenLogInfo(HPEN AHandle, LOGPEN &AInfo);
bool PrefersLastCharOfDayName(Byte ACharset, const QString &ADayName);
void ResetFontToDefault(TFont *AFont);
/// Case-insensitive lookup among the named colours; false when absent.
bool FindNamedColor(const QString &AName, TColor &AColor);
/// Number of named colours (for completeness checks).
Integer NamedColorCount();

/// Paints the control (and its windowed children, up to the first one in AStopList) into the
/// canvas at the offset.
void PaintControlTo(TWinControl *AControl,
                    TqcCanvas *ACanvas,
                    Integer AX,
                    Integer AY,
                    const TRect &R,
                    bool ADrawBorder,
                    const std::vector<TControl *> *AStopList = nullptr);
/// Paints what the parent shows beneath the control into the rectangle (control coordinates).
void DrawParentBackground(TWinControl *AControl, TqcCanvas *ACanvas, const TRect &R);
