#include "app/shared/form_fonts.h"

#include "platform/win/gdi/system_tables.h"

QString HintFontName()
{
    NONCLIENTMETRICS metrics;
    if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) == 0) {
        return QString();
    }
    return GetLogFontFaceName(metrics.lfStatusFont);
}
