// A toolbar window while its manager customizes: the bar is what a press beside the links
// selects, its selection mark is drawn around the whole window, and a bar that allows
// customizing can be customized while the manager is not designed.

#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/toolbars/toolbar_control.h"

TObject *TqxBarControl::GetSelectableOwner() const
{
    return Bar();
}

void TqxBarControl::DrawDesignSelection(TCanvas *ACanvas)
{
    IqxBarDesignController *controller = QueryBarDesignController();
    TqxBarManager *manager = GetBarManager();
    if (controller == nullptr || Bar() == nullptr || manager == nullptr || !manager->IsDesigning()
        || IsBarDestroying() || !controller->IsSelected(Bar())) {
        return;
    }
    controller->DrawSelectionMark(ACanvas->Handle(), ClientRect(), Bar());
}

bool TqxBarControl::IsCustomizable() const
{
    return TCustomqxBarControl::IsCustomizable() || (Bar() != nullptr && Bar()->AllowCustomizing());
}

void TqxBarControl::ShowCustomizingPopup(TqxBarItemControl *AControl)
{
    // The right press outside customizing shows the toolbars popup of the window's manager.
    if (IsCustomizing()) {
        TCustomqxBarControl::ShowCustomizingPopup(AControl);
    } else if (GetBarManager() != nullptr) {
        if (IqxBarDesignController *controller = QueryBarDesignController()) {
            controller->ShowToolbarsPopup(GetBarManager());
        }
    }
}

void TqxBarControl::DoContextPopup(TPoint MousePos, bool &Handled)
{
    // The popup opened on the right press; the release's context menu stops here.
    TCustomqxBarControl::DoContextPopup(MousePos, Handled);
    Handled = true;
}
