#pragma once

// A locale's text for one item, as the libraries ask for it: the separators and names their
// date and number fields show.

#include "platform/win/locale.h"

#include <QString>

/// The locale's text for the item, without a terminator; ADefault when the locale has no such
/// item.
QString GetLocaleInfoString(LCID ALocale, LCTYPE AItem, const QString &ADefault);
