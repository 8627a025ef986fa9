#pragma once

// Services of the desktop that this program only asks about, with fixed answers:
// - visual styles: active with the blue colour scheme; no theme part opens unless the drawn
//   parts are switched on (theme_parts.h: the classes and parts this platform draws itself), so
//   painters take their non-themed drawing with the scheme's colours; tests can switch visual
//   styles off to cover the classic path;
// - desktop composition: off (tests can switch it on); its library exports only the composition
//   query;
// - the alpha-blend and gradient exports: absent, so callers take their software paths;
// - sounds: nothing is played; beeps are counted.

#include "platform/win/gdi/gdi_types.h"

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = HRESULT(0x80004005);
inline constexpr HRESULT E_HANDLE = HRESULT(0x80070006);

// Visual styles.
class TThemeData;
using HTHEME = TThemeData *;
using HPAINTBUFFER = void *;

/// Switches the stand-in between "visual styles active, blue scheme" (the default) and "classic
/// display, no visual styles".
void SetVisualStylesEnabled(bool enabled);
BOOL IsThemeActive();
BOOL IsAppThemed();
/// The current theme's file, colour scheme and size names; E_FAIL without visual styles.
HRESULT GetCurrentThemeName(QString *fileName, QString *colorName, QString *sizeName);
/// A drawn class of the list while visual styles are on and theme parts are available
/// (theme_parts.h); null otherwise.
HTHEME OpenThemeData(HWND window, const QString &classList);
HRESULT CloseThemeData(HTHEME theme);
// The drawing and query calls answer for the drawn parts; for anything else they fail.
HRESULT DrawThemeBackground(
    HTHEME theme, HDC dc, Integer part, Integer state, const TRect *rect, const TRect *clip);
HRESULT DrawThemeParentBackground(HWND window, HDC dc, const TRect *rect);
HRESULT DrawThemeText(HTHEME theme,
                      HDC dc,
                      Integer part,
                      Integer state,
                      const QString &text,
                      Integer count,
                      DWORD flags,
                      DWORD flags2,
                      const TRect *rect);
HRESULT DrawThemeEdge(HTHEME theme,
                      HDC dc,
                      Integer part,
                      Integer state,
                      const TRect *rect,
                      UINT edge,
                      UINT flags,
                      TRect *content);
HRESULT GetThemeBackgroundContentRect(
    HTHEME theme, HDC dc, Integer part, Integer state, const TRect *bounds, TRect *content);
HRESULT GetThemePartSize(HTHEME theme,
                         HDC dc,
                         Integer part,
                         Integer state,
                         const TRect *rect,
                         Integer sizeKind,
                         TSize *size);
HRESULT GetThemeBackgroundRegion(
    HTHEME theme, HDC dc, Integer part, Integer state, const TRect *rect, HRGN *region);
HRESULT GetThemeColor(HTHEME theme, Integer part, Integer state, Integer property, COLORREF *color);
BOOL IsThemeBackgroundPartiallyTransparent(HTHEME theme, Integer part, Integer state);
HPAINTBUFFER
BeginBufferedPaint(HDC target, const TRect *rect, DWORD format, const void *params, HDC *paintDc);
HRESULT EndBufferedPaint(HPAINTBUFFER buffer, BOOL updateTarget);
HRESULT BufferedPaintSetAlpha(HPAINTBUFFER buffer, const TRect *rect, Byte alpha);

// Desktop composition.
/// Switches the stand-in's desktop composition on or off (off, as the desktop answers).
void SetDesktopCompositionEnabled(bool enabled);
HRESULT DwmIsCompositionEnabled(BOOL *enabled);
using TDwmIsCompositionEnabledProc = HRESULT (*)(BOOL *);
/// The composition library's exports, looked up by name: "DwmIsCompositionEnabled" is there,
/// every other name is absent.
void *GetCompositionLibraryExport(const char *name);

// Blending: the description the layered-window update and the alpha-blend export take.
inline constexpr Byte AC_SRC_OVER = 0x00;
inline constexpr Byte AC_SRC_ALPHA = 0x01;
struct BLENDFUNCTION
{
    Byte BlendOp = AC_SRC_OVER;
    Byte BlendFlags = 0;
    Byte SourceConstantAlpha = 255;
    Byte AlphaFormat = 0;
};

struct TRIVERTEX
{
    LONG x = 0;
    LONG y = 0;
    Word Red = 0;
    Word Green = 0;
    Word Blue = 0;
    Word Alpha = 0;
};
struct GRADIENT_RECT
{
    UINT UpperLeft = 0;
    UINT LowerRight = 0;
};
inline constexpr DWORD GRADIENT_FILL_RECT_H = 0;
inline constexpr DWORD GRADIENT_FILL_RECT_V = 1;

using TAlphaBlendProc = BOOL (*)(HDC,
                                 Integer,
                                 Integer,
                                 Integer,
                                 Integer,
                                 HDC,
                                 Integer,
                                 Integer,
                                 Integer,
                                 Integer,
                                 BLENDFUNCTION);
using TGradientFillProc = BOOL (*)(HDC, TRIVERTEX *, UINT, void *, UINT, DWORD);
/// The image library's exports, looked up by name ("AlphaBlend", "GradientFill",
/// "TransparentBlt"): all absent.
void *GetImageLibraryExport(const char *name);

// Sounds.
inline constexpr DWORD SND_SYNC = 0x0000;
inline constexpr DWORD SND_ASYNC = 0x0001;
inline constexpr DWORD SND_NODEFAULT = 0x0002;
inline constexpr DWORD SND_NOSTOP = 0x0010;
inline constexpr DWORD SND_PURGE = 0x0040;
inline constexpr DWORD SND_APPLICATION = 0x0080;
inline constexpr DWORD SND_NOWAIT = 0x00002000;
inline constexpr DWORD SND_ALIAS = 0x00010000;
inline constexpr DWORD SND_FILENAME = 0x00020000;
inline constexpr DWORD SND_RESOURCE = 0x00040004;

/// Plays nothing and reports success; the request is counted (tests check what was asked for).
BOOL PlaySound(const QString &sound, void *module, DWORD flags);
/// PlaySound requests since the start, and the sound named by the last one (empty: stop).
Integer PlaySoundCount();
QString LastPlaySound();
/// A short beep through the desktop (counted, see BeepCount).
BOOL MessageBeep(UINT type);
BOOL Beep(DWORD frequency, DWORD duration);
/// Beeps asked for since the start (tests check that a beep happened).
Integer BeepCount();
