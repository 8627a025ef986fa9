#pragma once

// The shape of a registry key path the bar layouts are stored under.

#include <QString>

/// The path made to begin and end with "\"; empty stays empty.
QString NormalizeRegistryPath(const QString &APath);
