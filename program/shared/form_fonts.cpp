/*
 * Swaps one font name for another throughout a tree of controls, provided the screen knows the new
 * font. ReplaceFormFont makes the checks once, then ReplaceInChildren walks the tree.
 */
#include "program/shared/form_fonts.h"

#include "platform/win/gdi/system_tables.h"
#include "program/shared/screen_services.h"

namespace {

void ReplaceInChildren(IFontedControl *Control, const QString &OldName, const QString &NewName)
{
    for (Integer i = 0; i < Control->ChildCount(); ++i) {
        IFontedControl *child = Control->Child(i);
        // The match is exact, letter case included, so a control with another font keeps it.
        if (child->FontName() == OldName) {
            child->SetFontName(NewName);
        }
        // The descent does not depend on whether the child's own font matched.
        if (child->IsWindowed()) {
            ReplaceInChildren(child, OldName, NewName);
        }
    }
}

} // namespace

QString HintFontName()
{
    NONCLIENTMETRICS metrics;
    if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) == 0) {
        return QString();
    }
    return GetLogFontFaceName(metrics.lfStatusFont);
}

void ReplaceFormFont(IFontedControl *Control, const QString &OldName, const QString &NewName)
{
    if (Control == nullptr || NewName == OldName
        || !AppScreen().Fonts().contains(NewName, Qt::CaseInsensitive)) {
        return;
    }
    // Starts at the children, so the font of Control itself stays as it is.
    ReplaceInChildren(Control, OldName, NewName);
}
