/*
 * Holds the installed layout pointer, which callers must test for null, and shapes the paths and
 * delimiters of stored names.
 */
#include "ui/bars/base/bar_manager_layout.h"

namespace {

IqxBarManagerLayout *Layout = nullptr;

} // namespace

QString NormalizeRegistryPath(const QString &APath)
{
    // Without this early return an empty path would come out as "\".
    if (APath.isEmpty()) {
        return APath;
    }
    QString path = APath;
    if (!path.startsWith(QLatin1Char('\\'))) {
        path.prepend(QLatin1Char('\\'));
    }
    // Tested after the prepend, so "\" stays single while "A\B" becomes "\A\B\".
    if (!path.endsWith(QLatin1Char('\\'))) {
        path.append(QLatin1Char('\\'));
    }
    return path;
}

QString GetLayoutNameDelimiter(bool ARegistry)
{
    return ARegistry ? QStringLiteral("\\") : QStringLiteral(".");
}

IqxBarManagerLayout *BarManagerLayout()
{
    return Layout;
}

IqxBarManagerLayout *SetBarManagerLayout(IqxBarManagerLayout *ALayout)
{
    IqxBarManagerLayout *old = Layout;
    Layout = ALayout;
    return old;
}
