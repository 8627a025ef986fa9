/*
 * Adds a backslash at either end where one is missing: Software\Bars becomes \Software\Bars\, and
 * a lone backslash stays as it is.
 */
#include "ui/bars/base/registry_paths.h"

QString NormalizeRegistryPath(const QString &APath)
{
    if (APath.isEmpty()) {
        return APath;
    }
    QString path = APath;
    if (!path.startsWith(QLatin1Char('\\'))) {
        path.prepend(QLatin1Char('\\'));
    }
    if (!path.endsWith(QLatin1Char('\\'))) {
        path.append(QLatin1Char('\\'));
    }
    return path;
}
