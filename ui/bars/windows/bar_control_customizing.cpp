// What a bar window does with the mouse while its manager customizes: a press selects the link
// under the pointer (a sub item's menu opens or closes with it), a move past the drag threshold
// drags the link with the item drag (moved, copied with Ctrl, removed off the bars), and a right
// click on a menu entry shows what can be changed on its link. The design controller keeps the
// selection, draws its marks and runs the drag; without one nothing is selected.

#include "platform/win/gdi/system_tables.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "ui/bars/base/bar_cursors.h"
#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

namespace {

/// Whether the link is one of the window's own (links are freed while windows live on).
bool ShowsLink(const TCustomqxBarControl *AWindow, TqxBarItemLink *ALink)
{
    return ALink != nullptr && AWindow->ItemLinks() != nullptr
           && AWindow->ItemLinks()->IndexOfLink(ALink) >= 0;
}

} // namespace

TObject *TCustomqxBarControl::GetSelectableOwner() const
{
    return nullptr;
}

TObject *TqxBarSubMenuControl::GetSelectableOwner() const
{
    // The menu's entry in the window that opened it, or the owner of the links (a popup menu).
    TCustomqxBarControl *parent = ParentBar();
    if (parent != nullptr && IsBarControlAlive(parent) && parent->SelectedLink() != nullptr) {
        return parent->SelectedLink();
    }
    return ItemLinks() != nullptr ? ItemLinks()->GetOwnerObject() : nullptr;
}

Integer TCustomqxBarControl::GetDesignSelectionOperation(TMouseButton Button,
                                                         TShiftState Shift,
                                                         TObject *AObject) const
{
    IqxBarDesignController *controller = QueryBarDesignController();
    const bool selected = controller != nullptr && controller->IsSelected(AObject);
    if (Button == mbRight) {
        if (!selected) {
            return soAlone;
        }
        TqxBarItemLink *link = dynamic_cast<TqxBarItemLink *>(AObject);
        TqxBarManager *manager = link != nullptr ? link->GetBarManager() : nullptr;
        return controller->SelectionHasSharedItems(manager) ? soAlone : soReplace;
    }
    if (Shift.Contains(ssShift) && !Shift.Contains(ssCtrl)) {
        return selected ? soRecheck : soReplace;
    }
    return soAlone;
}

void TCustomqxBarControl::DrawDesignSelection(TCanvas *ACanvas,
                                              TqxBarItemControl *AControl,
                                              const TRect &ARect)
{
    IqxBarDesignController *controller = QueryBarDesignController();
    TqxBarItemLink *link = AControl != nullptr ? AControl->Link() : nullptr;
    TqxBarManager *manager = GetBarManager();
    if (controller == nullptr || link == nullptr || manager == nullptr || !manager->IsDesigning()
        || !controller->IsSelected(link)) {
        return;
    }
    controller->DrawSelectionMark(ACanvas->Handle(), ARect, link);
}

bool TCustomqxBarControl::IsCustomizable() const
{
    return GetBarManager() != nullptr && GetBarManager()->IsDesigning();
}

bool TqxBarSubMenuControl::IsCustomizable() const
{
    TObject *owner = ItemLinks() != nullptr ? ItemLinks()->GetOwnerObject() : nullptr;
    const auto *subItem = dynamic_cast<const TqxBarSubItem *>(owner);
    return TCustomqxBarControl::IsCustomizable()
           || (subItem != nullptr && subItem->AllowCustomizing)
           || dynamic_cast<const TqxBarPopupMenu *>(owner) != nullptr;
}

void TCustomqxBarControl::SelectInDesign(TqxBarItemControl *AControl,
                                         TMouseButton Button,
                                         TShiftState Shift)
{
    TqcObjectLinkScope self(this);
    TObject *object = nullptr;
    if (AControl != nullptr) {
        TqcObjectLinkScope control(AControl);
        TqxBarItemLink *link = AControl->Link();
        SelectItemControl(AControl);
        if (!self.Alive() || !control.Alive()) {
            return;
        }
        object = link;
        if (Button == mbRight) {
            // The right button only selects: an open menu of the control closes.
            if (TqxBarItemControl *selected = GetSelectedControl();
                selected != nullptr && selected->Active()) {
                selected->DeactivateControl(true);
                if (!self.Alive() || !control.Alive()) {
                    return;
                }
            }
            if (GetSelectedControl() == AControl) {
                if (TqxBarManager *manager = GetBarManager()) {
                    manager->ChangeSelectedItemControl(AControl);
                }
                if (!self.Alive() || !control.Alive()) {
                    return;
                }
            }
            SetSelectedControl(AControl);
        } else if (Button == mbLeft) {
            // A window that lays out no controls takes no design selection from the press.
            if (ViewInfo()->GetItemControlCount() == 0) {
                return;
            }
            // Only what the customizing may change is opened and tracked.
            if (AControl->CanCustomize()) {
                if (GetSelectedControl() == AControl) {
                    // A press on the selected sub item opens its menu, or closes it when open.
                    if (AControl->Active()) {
                        AControl->DeactivateControl(true);
                    } else {
                        AControl->ActivateControl(true);
                    }
                    if (!self.Alive() || !control.Alive()) {
                        return;
                    }
                    if (TqxBarManager *manager = GetBarManager()) {
                        manager->ChangeSelectedItemControl(AControl);
                    }
                    if (!self.Alive() || !control.Alive()) {
                        return;
                    }
                }
                TrackControl(AControl);
            }
        }
        if (!self.Alive()) {
            return;
        }
    } else {
        object = GetSelectableOwner();
    }
    if (IqxBarDesignController *controller = QueryBarDesignController()) {
        const TShiftState shift = Button == mbRight ? TShiftState() : Shift;
        controller->ChangeSelection(object, GetDesignSelectionOperation(Button, shift, object));
    }
}

TqxBarItemControl *TCustomqxBarControl::GetLastSelectedControl() const
{
    IqxBarDesignController *controller = QueryBarDesignController();
    auto *link = controller != nullptr ? dynamic_cast<TqxBarItemLink *>(controller->LastSelected())
                                       : nullptr;
    return ShowsLink(this, link) ? link->Control() : nullptr;
}

void TCustomqxBarControl::BeginDragItemControl(TPoint APoint)
{
    TqxBarItemControl *control = GetLastSelectedControl();
    if (control == nullptr || !control->CanCustomize() || control->Link() == nullptr
        || control->Link()->Item() == nullptr || !HandleAllocated()) {
        return;
    }
    if (control->IsSizingZone(APoint)) {
        // On the edge of the selected edit: its width follows the pointer instead of a drag.
        FreeObjectLink(FResizingControl);
        FResizingControl = NewObjectLink(control);
        control->BeginSizing(APoint);
        SetCapture(Handle());
        ::SetCursor(BarEditSizingCursor());
        return;
    }
    FDragPoint = APoint;
    FDraggingLink = control->Link();
    FDragPending = true;
    SetCapture(Handle());
}

bool TCustomqxBarControl::IsItemResizing() const
{
    return FResizingControl != nullptr && FResizingControl->Target != nullptr;
}

void TCustomqxBarControl::EndItemResizing(bool AApply)
{
    TqcObjectLink *link = FResizingControl;
    FResizingControl = nullptr;
    if (link != nullptr && link->Target != nullptr) {
        static_cast<TqxBarItemControl *>(link->Target)->EndSizing(AApply);
    }
    FreeObjectLink(link);
    if (HandleAllocated() && GetCapture() == Handle()) {
        ReleaseCapture();
    }
}

void TCustomqxBarControl::CancelPendingDrag()
{
    FDragPending = false;
    FDraggingLink = nullptr;
    if (HandleAllocated() && GetCapture() == Handle()) {
        ReleaseCapture();
    }
}

bool TCustomqxBarControl::DragPendingMove(TPoint APoint)
{
    const Integer width = GetSystemMetrics(SM_CXDRAG);
    const Integer height = GetSystemMetrics(SM_CYDRAG);
    const TRect threshold{FDragPoint.X - width / 2,
                          FDragPoint.Y - height / 2,
                          FDragPoint.X - width / 2 + width,
                          FDragPoint.Y - height / 2 + height};
    if (PointInRect(threshold, APoint)) {
        return false;
    }
    TqxBarItemLink *link = FDraggingLink;
    CancelPendingDrag();
    TqxBarManager *manager = GetBarManager();
    if (manager == nullptr || !ShowsLink(this, link) || link->Item() == nullptr) {
        return true;
    }
    TqcObjectLinkScope linkAlive(link);
    if (TqxBarItemControl *control = link->Control()) {
        // A dragged sub item's menu closes for the drag.
        control->DeactivateControl(true);
    }
    if (linkAlive.Alive()) {
        if (IqxBarDesignController *controller = QueryBarDesignController()) {
            controller->DragItem(manager, link->Item(), link);
        }
    }
    return true;
}

void TqxBarSubMenuControl::DoContextPopup(TPoint MousePos, bool &Handled)
{
    // The right press opened the link's popup already; the release's context menu stops here.
    TCustomqxBarControl::DoContextPopup(MousePos, Handled);
    Handled = true;
}
