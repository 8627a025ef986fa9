#pragma once

// Text output and measuring with the font selected into a device context. Text needs Qt's font
// engine (a GUI application); without one these calls fail.

#include "platform/win/gdi/gdi_types.h"

/// Writes text at the reference point given by the text alignment; in OPAQUE mode the cell
/// behind it is filled with the background colour. count < 0 means the whole text.
BOOL TextOut(HDC dc, Integer x, Integer y, const QString &text, Integer count = -1);
/// As TextOut; ETO_OPAQUE fills rect with the background colour, ETO_CLIPPED clips to rect.
/// advances (may be null) gives each character's advance.
BOOL ExtTextOut(HDC dc,
                Integer x,
                Integer y,
                UINT options,
                const TRect *rect,
                const QString &text,
                Integer count = -1,
                const Integer *advances = nullptr);
BOOL GetTextExtentPoint32(HDC dc, const QString &text, Integer count, TSize *size);
/// Measures text and tells how many characters fit into maxExtent (fit may be null); partial
/// receives the extent after each character (may be null).
BOOL GetTextExtentExPoint(HDC dc,
                          const QString &text,
                          Integer count,
                          Integer maxExtent,
                          Integer *fit,
                          Integer *partial,
                          TSize *size);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC *metrics);
/// The face name of the selected font (as requested, before substitution).
QString GetTextFace(HDC dc);

/// Lays out and draws text in a rectangle with DT_* flags (see the constants); returns the
/// height of the text, or with DT_VCENTER/DT_BOTTOM the offset from the top to the text's
/// bottom; 0 on failure. DT_CALCRECT measures only and adjusts rect.
Integer DrawText(HDC dc, const QString &text, Integer count, TRect *rect, UINT format);
/// As DrawText; with DT_MODIFYSTRING the text receives what was shown (with the ellipsis).
Integer DrawText(HDC dc, QString *text, Integer count, TRect *rect, UINT format);

struct DRAWTEXTPARAMS
{
    UINT cbSize = sizeof(DRAWTEXTPARAMS);
    Integer iTabLength = 0;
    Integer iLeftMargin = 0;
    Integer iRightMargin = 0;
    UINT uiLengthDrawn = 0;
};

/// DrawText with margins and a tab length in average character widths.
Integer
DrawTextEx(HDC dc, QString *text, Integer count, TRect *rect, UINT format, DRAWTEXTPARAMS *params);
