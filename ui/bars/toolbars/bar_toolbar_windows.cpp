/*
 * Answers a bar's questions about its toolbar window and dock site by walking up the live control
 * tree, and passes repaint and drag requests on. The one object has no fields;
 * InstallBarToolbarWindows registers it and UninstallBarToolbarWindows clears the registration.
 * The position and repaint calls accept a bar that has no window.
 */
#include "ui/bars/toolbars/bar_toolbar_windows.h"

#include "platform/fw/controls/win_control.h"
#include "platform/fw/forms/forms.h"
#include "ui/bars/base/bar_toolbar_windows.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/toolbars/toolbar_drag.h"

namespace {

class TqxBarToolbarWindows final : public IqxBarToolbarWindows
{
public:
    bool WindowEndsAtFormBottom(const TqxBar *ABar) override
    {
        TqxBarControl *window = ABar->Control();
        if (window == nullptr || window->Parent() == nullptr) {
            return true;
        }
        // Only a bar whose bottom edge lies on its form's bottom can size the form: an MDI child
        // is sized within its frame, so the walk ends there.
        for (TControl *control = window; control->Parent() != nullptr;
             control = control->Parent()) {
            TWinControl *parent = control->Parent();
            // The edges must meet at each level: Top 370 plus Height 30 matches a ClientHeight of
            // 400 and the walk goes on, while Top 344 gives 374 and ends it with false.
            if (control->Top() + control->Height() != parent->ClientHeight()) {
                return false;
            }
            auto *form = dynamic_cast<TCustomForm *>(parent);
            if (parent->Parent() == nullptr
                || (form != nullptr && form->FormStyle() == fsMDIChild)) {
                break;
            }
        }
        return true;
    }

    // The search starts at the dock site itself. Null means that the bar has no site or that no
    // class on the way up is registered.
    TObject *NamedDockParent(const TqxBar *ABar) override
    {
        for (TControl *control = ABar->DockControl(); control != nullptr;
             control = control->Parent()) {
            if (GetClass(control->ClassName()) != nullptr) {
                return control;
            }
        }
        return nullptr;
    }

    void InvalidateWindow(const TqxBar *ABar) override
    {
        if (TqxBarControl *window = ABar->Control()) {
            window->Invalidate();
        }
    }

    void DragWindow(TqxBars *ABars, TqxBarControl *AControl) override
    {
        DragToolbarWindow(ABars, AControl);
    }
};

TqxBarToolbarWindows ToolbarWindows;

} // namespace

void InstallBarToolbarWindows()
{
    SetBarToolbarWindows(&ToolbarWindows);
}

void UninstallBarToolbarWindows()
{
    SetBarToolbarWindows(nullptr);
}
