#pragma once

// System metrics, system-colour brushes and system parameters of the classic desktop look at 96
// pixels per inch, from fixed tables so that painted output is the same on every machine. The
// system colours themselves (GetSysColor) are in platform/win/colors.h.

#include "platform/win/colors.h"
#include "platform/win/gdi/gdi_types.h"

/// A solid stock brush of a system colour (index 0..30); null for other indexes.
HBRUSH GetSysColorBrush(Integer index);

// System metrics.
inline constexpr Integer SM_CXSCREEN = 0;
inline constexpr Integer SM_CYSCREEN = 1;
inline constexpr Integer SM_CXVSCROLL = 2;
inline constexpr Integer SM_CYHSCROLL = 3;
inline constexpr Integer SM_CYCAPTION = 4;
inline constexpr Integer SM_CXBORDER = 5;
inline constexpr Integer SM_CYBORDER = 6;
inline constexpr Integer SM_CXDLGFRAME = 7;
inline constexpr Integer SM_CXFIXEDFRAME = 7;
inline constexpr Integer SM_CYDLGFRAME = 8;
inline constexpr Integer SM_CYFIXEDFRAME = 8;
inline constexpr Integer SM_CYVTHUMB = 9;
inline constexpr Integer SM_CXHTHUMB = 10;
inline constexpr Integer SM_CXICON = 11;
inline constexpr Integer SM_CYICON = 12;
inline constexpr Integer SM_CXCURSOR = 13;
inline constexpr Integer SM_CYCURSOR = 14;
inline constexpr Integer SM_CYMENU = 15;
inline constexpr Integer SM_CXFULLSCREEN = 16;
inline constexpr Integer SM_CYFULLSCREEN = 17;
inline constexpr Integer SM_CYKANJIWINDOW = 18;
inline constexpr Integer SM_MOUSEPRESENT = 19;
inline constexpr Integer SM_CYVSCROLL = 20;
inline constexpr Integer SM_CXHSCROLL = 21;
inline constexpr Integer SM_DEBUG = 22;
inline constexpr Integer SM_SWAPBUTTON = 23;
inline constexpr Integer SM_CXMIN = 28;
inline constexpr Integer SM_CYMIN = 29;
inline constexpr Integer SM_CXSIZE = 30;
inline constexpr Integer SM_CYSIZE = 31;
inline constexpr Integer SM_CXFRAME = 32;
inline constexpr Integer SM_CXSIZEFRAME = 32;
inline constexpr Integer SM_CYFRAME = 33;
inline constexpr Integer SM_CYSIZEFRAME = 33;
inline constexpr Integer SM_CXMINTRACK = 34;
inline constexpr Integer SM_CYMINTRACK = 35;
inline constexpr Integer SM_CXDOUBLECLK = 36;
inline constexpr Integer SM_CYDOUBLECLK = 37;
inline constexpr Integer SM_CXICONSPACING = 38;
inline constexpr Integer SM_CYICONSPACING = 39;
inline constexpr Integer SM_MENUDROPALIGNMENT = 40;
inline constexpr Integer SM_DBCSENABLED = 42;
inline constexpr Integer SM_CMOUSEBUTTONS = 43;
inline constexpr Integer SM_CXEDGE = 45;
inline constexpr Integer SM_CYEDGE = 46;
inline constexpr Integer SM_CXMINSPACING = 47;
inline constexpr Integer SM_CYMINSPACING = 48;
inline constexpr Integer SM_CXSMICON = 49;
inline constexpr Integer SM_CYSMICON = 50;
inline constexpr Integer SM_CYSMCAPTION = 51;
inline constexpr Integer SM_CXSMSIZE = 52;
inline constexpr Integer SM_CYSMSIZE = 53;
inline constexpr Integer SM_CXMENUSIZE = 54;
inline constexpr Integer SM_CYMENUSIZE = 55;
inline constexpr Integer SM_ARRANGE = 56;
inline constexpr Integer SM_CXMINIMIZED = 57;
inline constexpr Integer SM_CYMINIMIZED = 58;
inline constexpr Integer SM_CXMAXTRACK = 59;
inline constexpr Integer SM_CYMAXTRACK = 60;
inline constexpr Integer SM_CXMAXIMIZED = 61;
inline constexpr Integer SM_CYMAXIMIZED = 62;
inline constexpr Integer SM_NETWORK = 63;
inline constexpr Integer SM_CLEANBOOT = 67;
inline constexpr Integer SM_CXDRAG = 68;
inline constexpr Integer SM_CYDRAG = 69;
inline constexpr Integer SM_SHOWSOUNDS = 70;
inline constexpr Integer SM_CXMENUCHECK = 71;
inline constexpr Integer SM_CYMENUCHECK = 72;
inline constexpr Integer SM_SLOWMACHINE = 73;
inline constexpr Integer SM_MIDEASTENABLED = 74;
inline constexpr Integer SM_MOUSEWHEELPRESENT = 75;
inline constexpr Integer SM_XVIRTUALSCREEN = 76;
inline constexpr Integer SM_YVIRTUALSCREEN = 77;
inline constexpr Integer SM_CXVIRTUALSCREEN = 78;
inline constexpr Integer SM_CYVIRTUALSCREEN = 79;
inline constexpr Integer SM_CMONITORS = 80;
inline constexpr Integer SM_SAMEDISPLAYFORMAT = 81;
inline constexpr Integer SM_IMMENABLED = 82;
inline constexpr Integer SM_CXFOCUSBORDER = 83;
inline constexpr Integer SM_CYFOCUSBORDER = 84;
inline constexpr Integer SM_TABLETPC = 86;
inline constexpr Integer SM_MEDIACENTER = 87;
inline constexpr Integer SM_REMOTESESSION = 0x1000;

/// The metric's value; 0 for an unknown index.
Integer GetSystemMetrics(Integer index);

// System parameters (the ones the program reads or sets).
inline constexpr UINT SPI_GETBEEP = 0x0001;
inline constexpr UINT SPI_GETKEYBOARDSPEED = 0x000A;
inline constexpr UINT SPI_GETKEYBOARDDELAY = 0x0016;
inline constexpr UINT SPI_GETICONTITLELOGFONT = 0x001F;
inline constexpr UINT SPI_GETDRAGFULLWINDOWS = 0x0026;
inline constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;
inline constexpr UINT SPI_SETNONCLIENTMETRICS = 0x002A;
inline constexpr UINT SPI_GETWORKAREA = 0x0030;
inline constexpr UINT SPI_GETHIGHCONTRAST = 0x0042;
inline constexpr UINT SPI_GETFONTSMOOTHING = 0x004A;
inline constexpr UINT SPI_GETMOUSEHOVERWIDTH = 0x0062;
inline constexpr UINT SPI_GETMOUSEHOVERHEIGHT = 0x0064;
inline constexpr UINT SPI_GETMOUSEHOVERTIME = 0x0066;
inline constexpr UINT SPI_GETWHEELSCROLLLINES = 0x0068;
inline constexpr UINT SPI_GETMENUSHOWDELAY = 0x006A;
inline constexpr UINT SPI_GETWHEELSCROLLCHARS = 0x006C;
inline constexpr UINT SPI_GETMENUANIMATION = 0x1002;
inline constexpr UINT SPI_SETMENUANIMATION = 0x1003;
inline constexpr UINT SPI_GETCOMBOBOXANIMATION = 0x1004;
inline constexpr UINT SPI_GETLISTBOXSMOOTHSCROLLING = 0x1006;
inline constexpr UINT SPI_GETGRADIENTCAPTIONS = 0x1008;
inline constexpr UINT SPI_GETKEYBOARDCUES = 0x100A;
inline constexpr UINT SPI_GETMENUUNDERLINES = SPI_GETKEYBOARDCUES;
inline constexpr UINT SPI_SETKEYBOARDCUES = 0x100B;
inline constexpr UINT SPI_GETHOTTRACKING = 0x100E;
inline constexpr UINT SPI_GETMENUFADE = 0x1012;
inline constexpr UINT SPI_SETMENUFADE = 0x1013;
inline constexpr UINT SPI_GETSELECTIONFADE = 0x1014;
inline constexpr UINT SPI_GETTOOLTIPANIMATION = 0x1016;
inline constexpr UINT SPI_SETTOOLTIPANIMATION = 0x1017;
inline constexpr UINT SPI_GETTOOLTIPFADE = 0x1018;
inline constexpr UINT SPI_SETTOOLTIPFADE = 0x1019;
inline constexpr UINT SPI_GETCURSORSHADOW = 0x101A;
inline constexpr UINT SPI_GETFLATMENU = 0x1022;
inline constexpr UINT SPI_GETDROPSHADOW = 0x1024;
inline constexpr UINT SPI_GETUIEFFECTS = 0x103E;
inline constexpr UINT SPI_SETUIEFFECTS = 0x103F;
inline constexpr UINT SPI_GETFOCUSBORDERWIDTH = 0x200E;
inline constexpr UINT SPI_GETFOCUSBORDERHEIGHT = 0x2010;
inline constexpr UINT SPIF_UPDATEINIFILE = 0x0001;
inline constexpr UINT SPIF_SENDCHANGE = 0x0002;

/// Fonts and sizes of window frames, captions, menus, status bars and message boxes.
struct NONCLIENTMETRICS
{
    UINT cbSize = sizeof(NONCLIENTMETRICS);
    Integer iBorderWidth = 0;
    Integer iScrollWidth = 0;
    Integer iScrollHeight = 0;
    Integer iCaptionWidth = 0;
    Integer iCaptionHeight = 0;
    LOGFONT lfCaptionFont;
    Integer iSmCaptionWidth = 0;
    Integer iSmCaptionHeight = 0;
    LOGFONT lfSmCaptionFont;
    Integer iMenuWidth = 0;
    Integer iMenuHeight = 0;
    LOGFONT lfMenuFont;
    LOGFONT lfStatusFont;
    LOGFONT lfMessageFont;
    Integer iPaddedBorderWidth = 0;
};

struct HIGHCONTRAST
{
    UINT cbSize = sizeof(HIGHCONTRAST);
    DWORD dwFlags = 0;
};

/// Reads or sets one parameter. Readers write through param (a BOOL, UINT or Integer for flags
/// and counts, TRect for the work area, NONCLIENTMETRICS, LOGFONT, HIGHCONTRAST); setters take
/// the value in uiParam (flags in pvParam, as the platform does for the animation switches).
/// Returns 0 for an unknown parameter or a missing or undersized record.
BOOL SystemParametersInfo(UINT action, UINT uiParam, void *pvParam, UINT winIni);

/// Puts every parameter back to its default (tests that changed one call this).
void ResetSystemParameters();
