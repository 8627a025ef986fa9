#include "platform/win/gdi/system_tables.h"

#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/internal/object_store.h"
#include "platform/win/gdi/internal/screen_info.h"

#include <cstring>

using namespace gdi_internal;

namespace {

// Non-client sizes of the classic look.
constexpr Integer CaptionHeight = 18;
constexpr Integer SmallCaptionWidth = 12;
constexpr Integer SmallCaptionHeight = 15;
constexpr Integer MenuHeight = 18;
constexpr Integer ScrollSize = 17;
constexpr Integer FixedFrame = 3;
constexpr Integer BorderWidth = 1;
constexpr Integer SizeFrame = FixedFrame + BorderWidth;

struct TParameters
{
    BOOL MenuAnimation = 1;
    BOOL MenuFade = 1;
    BOOL TooltipAnimation = 1;
    BOOL TooltipFade = 1;
    BOOL ComboBoxAnimation = 1;
    BOOL ListBoxSmoothScrolling = 1;
    BOOL GradientCaptions = 1;
    BOOL KeyboardCues = 0;
    BOOL HotTracking = 1;
    BOOL SelectionFade = 1;
    BOOL CursorShadow = 1;
    BOOL FlatMenu = 0;
    BOOL DropShadow = 1;
    BOOL UiEffects = 1;
    BOOL DragFullWindows = 1;
    UINT WheelScrollLines = 3;
    UINT WheelScrollChars = 3;
    UINT MenuShowDelay = 400;
    UINT MouseHoverTime = 400;
    bool HasCustomMetrics = false;
    NONCLIENTMETRICS Metrics;
};

TParameters &Parameters()
{
    static TParameters parameters;
    return parameters;
}

LOGFONT SystemLogFont(Integer weight)
{
    LOGFONT log;
    log.lfHeight = -12;
    log.lfWeight = weight;
    log.lfCharSet = ANSI_CHARSET;
    log.lfQuality = DEFAULT_QUALITY;
    log.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    SetLogFontFaceName(log, QStringLiteral("Segoe UI"));
    return log;
}

NONCLIENTMETRICS DefaultMetrics()
{
    NONCLIENTMETRICS m;
    m.iBorderWidth = BorderWidth;
    m.iScrollWidth = ScrollSize;
    m.iScrollHeight = ScrollSize;
    m.iCaptionWidth = CaptionHeight;
    m.iCaptionHeight = CaptionHeight;
    m.lfCaptionFont = SystemLogFont(FW_BOLD);
    m.iSmCaptionWidth = SmallCaptionWidth;
    m.iSmCaptionHeight = SmallCaptionHeight;
    m.lfSmCaptionFont = SystemLogFont(FW_BOLD);
    m.iMenuWidth = MenuHeight;
    m.iMenuHeight = MenuHeight;
    m.lfMenuFont = SystemLogFont(FW_NORMAL);
    m.lfStatusFont = SystemLogFont(FW_NORMAL);
    m.lfMessageFont = SystemLogFont(FW_NORMAL);
    m.iPaddedBorderWidth = 0;
    return m;
}

const NONCLIENTMETRICS &CurrentMetrics()
{
    TParameters &p = Parameters();
    if (!p.HasCustomMetrics) {
        p.Metrics = DefaultMetrics();
    }
    return p.Metrics;
}

template<class T>
BOOL Write(void *out, const T &value)
{
    if (out == nullptr) {
        return 0;
    }
    std::memcpy(out, &value, sizeof(T));
    return 1;
}

BOOL *FlagOf(UINT action)
{
    TParameters &p = Parameters();
    switch (action) {
    case SPI_GETMENUANIMATION:
    case SPI_SETMENUANIMATION:
        return &p.MenuAnimation;
    case SPI_GETMENUFADE:
    case SPI_SETMENUFADE:
        return &p.MenuFade;
    case SPI_GETTOOLTIPANIMATION:
    case SPI_SETTOOLTIPANIMATION:
        return &p.TooltipAnimation;
    case SPI_GETTOOLTIPFADE:
    case SPI_SETTOOLTIPFADE:
        return &p.TooltipFade;
    case SPI_GETKEYBOARDCUES:
    case SPI_SETKEYBOARDCUES:
        return &p.KeyboardCues;
    case SPI_GETUIEFFECTS:
    case SPI_SETUIEFFECTS:
        return &p.UiEffects;
    case SPI_GETCOMBOBOXANIMATION:
        return &p.ComboBoxAnimation;
    case SPI_GETLISTBOXSMOOTHSCROLLING:
        return &p.ListBoxSmoothScrolling;
    case SPI_GETGRADIENTCAPTIONS:
        return &p.GradientCaptions;
    case SPI_GETHOTTRACKING:
        return &p.HotTracking;
    case SPI_GETSELECTIONFADE:
        return &p.SelectionFade;
    case SPI_GETCURSORSHADOW:
        return &p.CursorShadow;
    case SPI_GETFLATMENU:
        return &p.FlatMenu;
    case SPI_GETDROPSHADOW:
        return &p.DropShadow;
    case SPI_GETDRAGFULLWINDOWS:
        return &p.DragFullWindows;
    default:
        return nullptr;
    }
}

bool IsSetter(UINT action)
{
    return action == SPI_SETMENUANIMATION || action == SPI_SETMENUFADE
           || action == SPI_SETTOOLTIPANIMATION || action == SPI_SETTOOLTIPFADE
           || action == SPI_SETKEYBOARDCUES || action == SPI_SETUIEFFECTS;
}

} // namespace

HBRUSH GetSysColorBrush(Integer index)
{
    static HBRUSH brushes[SystemColorCount] = {};
    if (index < 0 || index >= SystemColorCount) {
        return nullptr;
    }
    if (brushes[index] == nullptr) {
        auto brush = std::make_unique<TBrushObject>();
        brush->Style = BS_SOLID;
        brush->Color = GetSysColor(index);
        brushes[index] = static_cast<HBRUSH>(RegisterObject(std::move(brush), OBJ_BRUSH, true));
    }
    return brushes[index];
}

Integer GetSystemMetrics(Integer index)
{
    const TScreenInfo screen = CurrentScreenInfo();
    switch (index) {
    case SM_CXSCREEN:
        return screen.Primary.Width();
    case SM_CYSCREEN:
        return screen.Primary.Height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return ScrollSize;
    case SM_CYCAPTION:
        return CaptionHeight + 1;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER:
        return 1;
    case SM_CXFIXEDFRAME:
    case SM_CYFIXEDFRAME:
        return FixedFrame;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CYMENU:
        return MenuHeight + 1;
    case SM_CXFULLSCREEN:
        return screen.WorkArea.Width();
    case SM_CYFULLSCREEN:
        return screen.WorkArea.Height() - (CaptionHeight + 1);
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_SAMEDISPLAYFORMAT:
        return 1;
    case SM_CXMIN:
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK:
        return 27;
    case SM_CXSIZE:
    case SM_CYSIZE:
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
        return CaptionHeight;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return SizeFrame;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
        return 75;
    case SM_CMOUSEBUTTONS:
        return 3;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXMINSPACING:
    case SM_CXMINIMIZED:
        return 160;
    case SM_CYMINSPACING:
    case SM_CYMINIMIZED:
        return 24;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYSMCAPTION:
        return SmallCaptionHeight + 1;
    case SM_CXSMSIZE:
        return SmallCaptionWidth;
    case SM_CYSMSIZE:
        return SmallCaptionHeight;
    case SM_ARRANGE:
        return 8;
    case SM_CXMAXTRACK:
        return screen.Virtual.Width() + 2 * (SizeFrame + 2);
    case SM_CYMAXTRACK:
        return screen.Virtual.Height() + 2 * (SizeFrame + 2);
    case SM_CXMAXIMIZED:
        return screen.WorkArea.Width() + 2 * SizeFrame;
    case SM_CYMAXIMIZED:
        return screen.WorkArea.Height() + 2 * SizeFrame;
    case SM_NETWORK:
        return 3;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    case SM_XVIRTUALSCREEN:
        return screen.Virtual.Left;
    case SM_YVIRTUALSCREEN:
        return screen.Virtual.Top;
    case SM_CXVIRTUALSCREEN:
        return screen.Virtual.Width();
    case SM_CYVIRTUALSCREEN:
        return screen.Virtual.Height();
    case SM_CMONITORS:
        return screen.MonitorCount;
    default:
        return 0;
    }
}

BOOL SystemParametersInfo(UINT action, UINT uiParam, void *pvParam, UINT winIni)
{
    (void)winIni;
    TParameters &p = Parameters();
    if (BOOL *flag = FlagOf(action)) {
        if (IsSetter(action)) {
            *flag = pvParam != nullptr ? 1 : 0;
            return 1;
        }
        return Write(pvParam, *flag);
    }
    switch (action) {
    case SPI_GETBEEP:
        return Write(pvParam, BOOL(1));
    case SPI_GETKEYBOARDSPEED:
        return Write(pvParam, UINT(31));
    case SPI_GETKEYBOARDDELAY:
        return Write(pvParam, UINT(1));
    case SPI_GETFONTSMOOTHING:
        return Write(pvParam, BOOL(0));
    case SPI_GETWHEELSCROLLLINES:
        return Write(pvParam, p.WheelScrollLines);
    case SPI_GETWHEELSCROLLCHARS:
        return Write(pvParam, p.WheelScrollChars);
    case SPI_GETMENUSHOWDELAY:
        return Write(pvParam, p.MenuShowDelay);
    case SPI_GETMOUSEHOVERTIME:
        return Write(pvParam, p.MouseHoverTime);
    case SPI_GETMOUSEHOVERWIDTH:
    case SPI_GETMOUSEHOVERHEIGHT:
        return Write(pvParam, UINT(4));
    case SPI_GETFOCUSBORDERWIDTH:
    case SPI_GETFOCUSBORDERHEIGHT:
        return Write(pvParam, UINT(1));
    case SPI_GETWORKAREA:
        return Write(pvParam, CurrentScreenInfo().WorkArea);
    case SPI_GETICONTITLELOGFONT:
        if (uiParam != 0 && uiParam < sizeof(LOGFONT)) {
            return 0;
        }
        return Write(pvParam, CurrentMetrics().lfMessageFont);
    case SPI_GETHIGHCONTRAST: {
        auto *hc = static_cast<HIGHCONTRAST *>(pvParam);
        if (hc == nullptr || hc->cbSize < sizeof(HIGHCONTRAST)) {
            return 0;
        }
        hc->dwFlags = 0;
        return 1;
    }
    case SPI_GETNONCLIENTMETRICS: {
        auto *m = static_cast<NONCLIENTMETRICS *>(pvParam);
        if (m == nullptr || m->cbSize < sizeof(NONCLIENTMETRICS)) {
            return 0;
        }
        *m = CurrentMetrics();
        return 1;
    }
    case SPI_SETNONCLIENTMETRICS: {
        const auto *m = static_cast<const NONCLIENTMETRICS *>(pvParam);
        if (m == nullptr || m->cbSize < sizeof(NONCLIENTMETRICS)) {
            return 0;
        }
        p.Metrics = *m;
        p.HasCustomMetrics = true;
        return 1;
    }
    default:
        return 0;
    }
}

void ResetSystemParameters()
{
    Parameters() = TParameters();
}
