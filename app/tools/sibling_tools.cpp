/*
 * Exact, case-sensitive title matches decide the edition, and the Pro title also counts as a web
 * edition.
 */
#include "app/tools/sibling_tools.h"

QString SiblingToolArgument()
{
    return QStringLiteral("-Tessmere");
}

bool IsProEdition(const QString &Title)
{
    return Title == QStringLiteral("Quillon Pro");
}

bool IsWebEdition(const QString &Title)
{
    return Title == QStringLiteral("Quillon") || IsProEdition(Title);
}
