/*
 * Turns Qt's font database into a LOGFONT and TEXTMETRIC callback sequence, building both records
 * anew for each matching family and passing data through to proc untouched.
 */
#include "platform/win/gdi/font_families.h"

#include "platform/win/gdi/gdi_constants.h"

#include <QFontDatabase>
#include <QStringList>

int EnumFontFamiliesEx(HDC dc, const LOGFONT *font, FONTENUMPROC proc, LPARAM data, DWORD flags)
{
    Q_UNUSED(dc)
    Q_UNUSED(flags)
    if (proc == nullptr) {
        // A missing callback gives the same 1 as a search that matches nothing.
        return 1;
    }
    const QString wanted = font != nullptr ? GetLogFontFaceName(*font) : QString();
    // Stays 1 if no family matches; otherwise it holds proc's latest answer, and a 0 ends the
    // loop.
    int result = 1;
    const QStringList families = QFontDatabase::families();
    for (const QString &family : families) {
        if (!wanted.isEmpty() && family.compare(wanted, Qt::CaseInsensitive) != 0) {
            continue;
        }
        LOGFONT entry;
        if (font != nullptr) {
            entry.lfCharSet = font->lfCharSet;
        }
        SetLogFontFaceName(entry, family);
        const bool outline = QFontDatabase::isSmoothlyScalable(family);
        TEXTMETRIC metrics;
        if (outline) {
            metrics.tmPitchAndFamily = TMPF_TRUETYPE;
        }
        result = proc(&entry, &metrics, outline ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE, data);
        if (result == 0) {
            break;
        }
    }
    return result;
}
