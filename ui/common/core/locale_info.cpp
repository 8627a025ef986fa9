/*
 * Reads one locale item, falling back to the caller's default.
 */
#include "ui/common/core/locale_info.h"

QString GetLocaleInfoString(LCID ALocale, LCTYPE AItem, const QString &ADefault)
{
    QString text;
    return GetLocaleInfo(ALocale, AItem, text) > 0 ? text : ADefault;
}
