#include "platform/win/gdi/stand_ins.h"

#include "platform/win/gdi/theme_parts.h"

#include <QApplication>

#include <cstring>

namespace {

bool &StylesEnabled()
{
    static bool enabled = true;
    return enabled;
}

bool &CompositionEnabled()
{
    static bool enabled = false;
    return enabled;
}

Integer &Beeps()
{
    static Integer count = 0;
    return count;
}

Integer &PlaySoundRequests()
{
    static Integer requests = 0;
    return requests;
}

QString &LastPlaySoundRequest()
{
    static QString sound;
    return sound;
}

void Ring()
{
    ++Beeps();
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr) {
        QApplication::beep();
    }
}

} // namespace

void SetVisualStylesEnabled(bool enabled)
{
    StylesEnabled() = enabled;
}

BOOL IsThemeActive()
{
    return StylesEnabled() ? 1 : 0;
}

BOOL IsAppThemed()
{
    return StylesEnabled() ? 1 : 0;
}

HRESULT GetCurrentThemeName(QString *fileName, QString *colorName, QString *sizeName)
{
    if (!StylesEnabled()) {
        return E_FAIL;
    }
    if (fileName != nullptr) {
        *fileName = QStringLiteral("Luna.msstyles");
    }
    if (colorName != nullptr) {
        *colorName = QStringLiteral("NormalColor");
    }
    if (sizeName != nullptr) {
        *sizeName = QStringLiteral("NormalSize");
    }
    return S_OK;
}

HTHEME OpenThemeData(HWND window, const QString &classList)
{
    (void)window;
    if (!StylesEnabled() || !ThemePartsAvailable()) {
        return nullptr;
    }
    return theme_parts::Open(classList);
}

HRESULT CloseThemeData(HTHEME theme)
{
    return theme_parts::Known(theme) ? S_OK : E_HANDLE;
}

HRESULT DrawThemeBackground(
    HTHEME theme, HDC dc, Integer part, Integer state, const TRect *rect, const TRect *clip)
{
    (void)clip; // the context's own clipping applies
    if (rect == nullptr) {
        return E_FAIL;
    }
    return theme_parts::DrawBackground(theme, dc, part, state, *rect);
}

HRESULT DrawThemeParentBackground(HWND, HDC, const TRect *)
{
    return E_FAIL;
}

HRESULT
DrawThemeText(HTHEME, HDC, Integer, Integer, const QString &, Integer, DWORD, DWORD, const TRect *)
{
    return E_HANDLE;
}

HRESULT DrawThemeEdge(HTHEME, HDC, Integer, Integer, const TRect *, UINT, UINT, TRect *)
{
    return E_HANDLE;
}

HRESULT GetThemeBackgroundContentRect(
    HTHEME theme, HDC dc, Integer part, Integer state, const TRect *bounds, TRect *content)
{
    (void)dc;
    if (bounds == nullptr) {
        return E_FAIL;
    }
    return theme_parts::ContentRect(theme, part, state, *bounds, content);
}

HRESULT GetThemePartSize(HTHEME theme,
                         HDC dc,
                         Integer part,
                         Integer state,
                         const TRect *rect,
                         Integer sizeKind,
                         TSize *size)
{
    (void)dc;
    (void)sizeKind;
    return theme_parts::PartSize(theme, part, state, rect, size);
}

HRESULT GetThemeBackgroundRegion(HTHEME, HDC, Integer, Integer, const TRect *, HRGN *)
{
    return E_HANDLE;
}

HRESULT GetThemeColor(HTHEME theme, Integer part, Integer state, Integer property, COLORREF *color)
{
    return theme_parts::Color(theme, part, state, property, color);
}

BOOL IsThemeBackgroundPartiallyTransparent(HTHEME, Integer, Integer)
{
    return 0;
}

HPAINTBUFFER BeginBufferedPaint(HDC, const TRect *, DWORD, const void *, HDC *paintDc)
{
    if (paintDc != nullptr) {
        *paintDc = nullptr;
    }
    return nullptr;
}

HRESULT EndBufferedPaint(HPAINTBUFFER, BOOL)
{
    return E_HANDLE;
}

HRESULT BufferedPaintSetAlpha(HPAINTBUFFER, const TRect *, Byte)
{
    return E_HANDLE;
}

void SetDesktopCompositionEnabled(bool enabled)
{
    CompositionEnabled() = enabled;
}

HRESULT DwmIsCompositionEnabled(BOOL *enabled)
{
    if (enabled == nullptr) {
        return E_FAIL;
    }
    *enabled = CompositionEnabled() ? 1 : 0;
    return S_OK;
}

void *GetCompositionLibraryExport(const char *name)
{
    if (name != nullptr && std::strcmp(name, "DwmIsCompositionEnabled") == 0) {
        return reinterpret_cast<void *>(&DwmIsCompositionEnabled);
    }
    return nullptr;
}

void *GetImageLibraryExport(const char *name)
{
    (void)name;
    return nullptr;
}

BOOL PlaySound(const QString &sound, void *module, DWORD flags)
{
    (void)module;
    (void)flags;
    LastPlaySoundRequest() = sound;
    ++PlaySoundRequests();
    return 1;
}

Integer PlaySoundCount()
{
    return PlaySoundRequests();
}

QString LastPlaySound()
{
    return LastPlaySoundRequest();
}

BOOL MessageBeep(UINT type)
{
    (void)type;
    Ring();
    return 1;
}

BOOL Beep(DWORD frequency, DWORD duration)
{
    if (frequency < 37 || frequency > 32767) {
        return 0;
    }
    (void)duration;
    Ring();
    return 1;
}

Integer BeepCount()
{
    return Beeps();
}
