// Whether a bar looks like a status bar, and whether such a bar carries the grip that sizes
// its form.

#include "platform/fw/forms/forms.h"
#include "ui/bars/base/bar_toolbar_windows.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"

bool TqxBar::IsStatusBarLike() const
{
    return FBorderStyle == bbsNone && GetDockingStyle() == dsBottom && FWholeRow;
}

bool TqxBar::HasSizeGrip() const
{
    if (!IsStatusBarLike() || !FSizeGrip) {
        return false;
    }
    // A maximized form cannot be sized by its corner.
    if (TCustomForm *form
        = FBarManager != nullptr ? GetManagerFormOfKind(FBarManager, fkAny) : nullptr;
        form != nullptr && form->WindowState() == wsMaximized) {
        return false;
    }
    if (FControl == nullptr) {
        return true;
    }
    return BarToolbarWindows()->WindowEndsAtFormBottom(this);
}
