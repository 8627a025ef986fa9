#pragma once

// Access to the desktop's visual styles: the library is reached through one replaceable binding
// (the platform's stand-in by default, a fake in tests), wrapped entry points, and a theme
// manager that keeps one open theme handle per themed object type for the whole process,
// closes them all when the theme changes and then tells its listeners. Callers ask
// CanUseVisualStyles or CanUseVisualStyleOf first and draw their classic look when the answer
// is no.

#include "platform/fw/events.h"
#include "platform/win/gdi/stand_ins.h"

#include <QByteArray>
#include <QString>

/// The visual-styles library as the libraries bind it.
class IqxVisualStylesLibrary
{
public:
    virtual ~IqxVisualStylesLibrary() = default;
    /// Whether the library is present at all.
    virtual bool Loaded() const = 0;
    virtual BOOL IsThemeActive() = 0;
    virtual HRESULT GetCurrentThemeName(QString *FileName, QString *ColorName, QString *SizeName)
        = 0;
    virtual HTHEME OpenThemeData(HWND Window, const QString &ClassList) = 0;
    virtual HRESULT CloseThemeData(HTHEME Theme) = 0;
    virtual HRESULT DrawThemeBackground(
        HTHEME Theme, HDC DC, Integer Part, Integer State, const TRect *R, const TRect *Clip)
        = 0;
    virtual HRESULT DrawThemeText(HTHEME Theme,
                                  HDC DC,
                                  Integer Part,
                                  Integer State,
                                  const QString &Text,
                                  Integer Count,
                                  DWORD Flags,
                                  DWORD Flags2,
                                  const TRect *R)
        = 0;
    virtual HRESULT GetThemeBackgroundContentRect(
        HTHEME Theme, HDC DC, Integer Part, Integer State, const TRect *Bounds, TRect *Content)
        = 0;
    virtual HRESULT GetThemePartSize(HTHEME Theme,
                                     HDC DC,
                                     Integer Part,
                                     Integer State,
                                     const TRect *R,
                                     Integer SizeKind,
                                     TSize *Size)
        = 0;
    virtual HRESULT GetThemeBackgroundRegion(
        HTHEME Theme, HDC DC, Integer Part, Integer State, const TRect *R, HRGN *Region)
        = 0;
    virtual HRESULT DrawThemeEdge(HTHEME Theme,
                                  HDC DC,
                                  Integer Part,
                                  Integer State,
                                  const TRect *R,
                                  UINT Edge,
                                  UINT Flags,
                                  TRect *Content)
        = 0;
    virtual BOOL IsThemeBackgroundPartiallyTransparent(HTHEME Theme, Integer Part, Integer State)
        = 0;
    virtual HRESULT
    GetThemeColor(HTHEME Theme, Integer Part, Integer State, Integer Property, COLORREF *Color)
        = 0;
    virtual HPAINTBUFFER
    BeginBufferedPaint(HDC Target, const TRect *R, DWORD Format, const void *Params, HDC *PaintDC)
        = 0;
    virtual HRESULT EndBufferedPaint(HPAINTBUFFER Buffer, BOOL UpdateTarget) = 0;
    virtual HRESULT BufferedPaintSetAlpha(HPAINTBUFFER Buffer, const TRect *R, Byte Alpha) = 0;
};

/// The library in use (the platform's stand-in unless another is installed).
IqxVisualStylesLibrary &VisualStylesLibrary();
/// Installs a library (null: the stand-in again) and returns the previous one. The theme
/// manager ends with the old library (its handles are closed) and starts with the new one.
IqxVisualStylesLibrary *SetVisualStylesLibrary(IqxVisualStylesLibrary *ALibrary);

// Wrappers: each calls the library function of the same purpose.
bool UxThemeLibraryLoaded();
HTHEME UxOpenThemeData(HWND Window, const QString &ClassList);
HRESULT UxCloseThemeData(HTHEME Theme);
HRESULT UxDrawThemeBackground(
    HTHEME Theme, HDC DC, Integer Part, Integer State, const TRect *R, const TRect *Clip = nullptr);
HRESULT UxDrawThemeBackgroundRect(
    HTHEME Theme, HDC DC, Integer Part, Integer State, const TRect *R, const TRect *Clip = nullptr);
HRESULT UxDrawThemeTextW(HTHEME Theme,
                         HDC DC,
                         Integer Part,
                         Integer State,
                         const QString &Text,
                         Integer Count,
                         DWORD Flags,
                         DWORD Flags2,
                         const TRect *R);
/// A byte text is converted to wide text first; the count is passed unchanged.
HRESULT UxDrawThemeTextA(HTHEME Theme,
                         HDC DC,
                         Integer Part,
                         Integer State,
                         const QByteArray &Text,
                         Integer Count,
                         DWORD Flags,
                         DWORD Flags2,
                         const TRect *R);
HRESULT UxGetThemeBackgroundContentRect(
    HTHEME Theme, HDC DC, Integer Part, Integer State, const TRect *Bounds, TRect *Content);
HRESULT UxGetThemePartSize(HTHEME Theme,
                           HDC DC,
                           Integer Part,
                           Integer State,
                           const TRect *R,
                           Integer SizeKind,
                           TSize *Size);
HRESULT UxGetThemePartSizeNoRect(
    HTHEME Theme, HDC DC, Integer Part, Integer State, Integer SizeKind, TSize *Size);
HRESULT UxGetThemeBackgroundRegion(
    HTHEME Theme, HDC DC, Integer Part, Integer State, const TRect *R, HRGN *Region);
HRESULT UxDrawThemeEdge(HTHEME Theme,
                        HDC DC,
                        Integer Part,
                        Integer State,
                        const TRect *R,
                        UINT Edge,
                        UINT Flags,
                        TRect *Content);
BOOL UxIsThemeBackgroundPartiallyTransparent(HTHEME Theme, Integer Part, Integer State);
HRESULT
UxGetThemeColor(HTHEME Theme, Integer Part, Integer State, Integer Property, COLORREF *Color);
/// False when the library is missing.
BOOL UxIsThemeActive();
HRESULT UxGetCurrentThemeName(QString *FileName, QString *ColorName, QString *SizeName);
HPAINTBUFFER
UxBeginBufferedPaint(HDC Target, const TRect *R, DWORD Format, const void *Params, HDC *PaintDC);
HRESULT UxEndBufferedPaint(HPAINTBUFFER Buffer, BOOL UpdateTarget);
HRESULT UxBufferedPaintSetAlpha(HPAINTBUFFER Buffer, const TRect *R, Byte Alpha);

/// Themed object types; a set of types is a mask with bit n for type n.
enum TqxThemedObjectType : Integer {
    totButton,
    totClock,
    totComboBox,
    totEdit,
    totExplorerBar,
    totHeader,
    totListBox,
    totListView,
    totMenu,
    totPage,
    totProgress,
    totRebar,
    totScrollBar,
    totSpin,
    totStartPanel,
    totStatus,
    totTab,
    totTaskBand,
    totTaskBar,
    totToolBar,
    totToolTip,
    totTrackBar,
    totTrayNotify,
    totTreeView,
    totWindow
};
inline constexpr Integer ThemedObjectTypeCount = 25;
using TqxThemedObjectTypes = Cardinal;
constexpr TqxThemedObjectTypes ThemedTypeBit(TqxThemedObjectType AType)
{
    return Cardinal{1} << Integer(AType);
}

/// The default class name of a type ("Button", "Clock", ...).
QString ThemedObjectClassName(TqxThemedObjectType AType);

/// Whether the user's visual styles are on (as last read from the library).
bool ThemeActive();
/// Visual styles active, library loaded and every type of the set opens a theme.
bool CanUseVisualStyles(TqxThemedObjectTypes ATypes);
bool CanUseVisualStyleOf(TqxThemedObjectType AType);
/// The cached or newly opened handle (a null class list: the cached list or the default name);
/// 0 when visual styles cannot be used or opening fails.
HTHEME OpenThemeForType(TqxThemedObjectType AType, const QString &AClassList = QString());
/// 1 when visual styles cannot be used; 0 without a cached handle; else the library's answer.
HRESULT CloseThemeForType(TqxThemedObjectType AType);
void CloseAllThemeHandles();
/// The class list a type's handle was (last) opened with.
QString ThemeClassListOf(TqxThemedObjectType AType);
/// The hidden window that receives theme changes (null when the library is missing).
HWND ThemeChangeReceiverWindow();

/// Tells its OnThemeChanged handler after each theme change, in the order of creation.
class TqxThemeChangedNotificator
{
public:
    TqxThemeChangedNotificator();
    ~TqxThemeChangedNotificator();
    TqxThemeChangedNotificator(const TqxThemeChangedNotificator &) = delete;
    TqxThemeChangedNotificator &operator=(const TqxThemeChangedNotificator &) = delete;

    TMethod<void()> OnThemeChanged;
};

/// Number of registered notificators (0 when the library is missing).
Integer ThemeChangedListenerCount();
