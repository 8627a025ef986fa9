/*
 * Does the docking work for a manager's bar collection: makes and frees default dock sites, tells
 * whether a site takes a bar at a screen point, and moves toolbar windows between sites and the
 * floating state. OffersDocking tests one site; PlaceMovingWindow puts a window at a given style
 * and site and calls back into TqxBars to dock it. The object keeps no state of its own, since
 * windows, bars, sites and rows hold it. InstallBarsDocking registers it and UninstallBarsDocking
 * clears the registration.
 */
#include "ui/bars/toolbars/bars_docking.h"

#include "platform/fw/controls/win_control.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bars_docking.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/common/core/geometry.h"

namespace {

// A site whose holder is hidden behind a sibling window at the point (a panel over another
// panel) offers no docking there: the user cannot see the zone.
bool IsDockControlCovered(TqxDockControl *ADock, const TPoint &AScreenPoint)
{
    TWinControl *holder = ADock->Parent();
    TWinControl *outer = holder != nullptr ? holder->Parent() : nullptr;
    // A dock lying directly on a top-level form has no outer window, so no sibling can cover its
    // holder. Both handles must exist before windows can be compared.
    if (outer == nullptr || !outer->HandleAllocated() || !holder->HandleAllocated()) {
        return false;
    }
    const HWND hit = ChildWindowFromPointEx(
        outer->Handle(), outer->ScreenToClient(AScreenPoint), CWP_SKIPINVISIBLE);
    // ChildWindowFromPointEx looks at the direct children of outer and returns outer itself when
    // the point is on none of them, so a point beside the holder counts as covered too. Null means
    // the point lies outside outer and counts as not covered.
    return hit != nullptr && hit != holder->Handle();
}

class TqxBarsDocking final : public IqxBarsDocking
{
public:
    TqxDockControl *CreateDefaultDockSite(TqxBarManager *ABarManager,
                                          TqxBarDockingStyle AStyle,
                                          TWinControl *AForm) override
    {
        auto *dock = new TqxDockControl(nullptr, AStyle, ABarManager);
        dock->SetParent(AForm);
        return dock;
    }

    void DetachDockSite(TqxDockControl *ADockControl) override
    {
        ADockControl->SetBarManager(nullptr);
    }

    void FreeDockSite(TqxDockControl *ADockControl) override { ADockControl->Free(); }

    void AddToDockSite(TqxDockControl *ADockControl,
                       TqxBarControl *AControl,
                       const TPoint &AScreenPoint) override
    {
        ADockControl->AddBarControl(AControl, AScreenPoint, true);
    }

    void RemoveFromDockSite(TqxDockControl *ADockControl, TqxBarControl *AControl) override
    {
        ADockControl->RemoveBarControl(AControl, nullptr, true);
    }

    void RemoveFromDockRow(TqxDockRow *ARow, TqxBarControl *AControl, bool ARelayout) override
    {
        const Integer index = ARow->IndexOfBarControl(AControl);
        // A negative index means that the window is not in this row; then neither the row nor the
        // layout is touched.
        if (index >= 0) {
            ARow->DeleteCol(index);
            if (ARelayout) {
                ARow->DockControl()->UpdateLayout();
            }
        }
    }

    bool CanDock(TqxDockControl *ADockControl, TqxBar *ABar) override
    {
        return ADockControl->CanDock(ABar);
    }

    // ADesigning waives just the CanFocus test; the style, CanDock, the docking zone and the cover
    // test count in design mode too.
    bool OffersDocking(TqxDockControl *ADockControl,
                       TqxBar *ABar,
                       TqxBarDockingStyle AStyle,
                       bool ADesigning,
                       const TPoint &AScreenPoint) override
    {
        // A site the user cannot reach (hidden or disabled, or on a hidden or disabled panel)
        // takes no toolbar; a designed form offers every site.
        if (ADockControl->GetDockingStyle() != AStyle || !ADockControl->CanDock(ABar)
            || !(ADesigning || ADockControl->CanFocus())) {
            return false;
        }
        TRect zone;
        ADockControl->GetDockingZone(zone);
        return PointInRect(zone, AScreenPoint) && !IsDockControlCovered(ADockControl, AScreenPoint);
    }

    TqxBar *BarOfWindow(TqxBarControl *AControl) override { return AControl->Bar(); }

    TqxBarDockingStyle WindowDockingStyle(TqxBarControl *AControl) override
    {
        return AControl->DockingStyle();
    }

    void SetWindowMoving(TqxBarControl *AControl, bool AMoving) override
    {
        AControl->SetMoving(AMoving);
    }

    void PlaceMovingWindow(TqxBars *ABars,
                           TqxBarControl *AControl,
                           TqxBarDockingStyle AStyle,
                           TqxDockControl *ADockControl,
                           const TPoint &APoint) override
    {
        TqxBar *bar = AControl->Bar();
        // Style and site stay the same, so the window is moved in place without being taken out of
        // its site.
        if (AStyle == AControl->DockingStyle() && ADockControl == AControl->DockControl()) {
            if (AControl->IsDocked() && ADockControl != nullptr) {
                ADockControl->MoveBarControl(AControl, APoint);
            } else {
                // Subtracting the grab offset keeps the pointer at the place where it holds the
                // window: APoint (500, 300) with a grab of (40, 10) puts the corner at (460, 290).
                const TPoint grab = AControl->GetSizeForDockingStyle(AStyle);
                AControl->SetBounds(
                    APoint.X - grab.X, APoint.Y - grab.Y, AControl->Width(), AControl->Height());
            }
            return;
        }
        AControl->HideAll();
        // The old site is left before ChangeDocking, while DockControl() still names it.
        if (AControl->IsDocked() && AControl->DockControl() != nullptr) {
            AControl->DockControl()->RemoveBarControl(AControl, nullptr, true);
            bar->ItemLinks()->SetShownLimit(-1);
        }
        AControl->BeginInternalChange();
        {
            // The inner block ends the internal change right after ChangeDocking, even if that
            // throws, so the steps below run outside it.
            const TFinallyScope endChange([AControl] { AControl->EndInternalChange(); });
            AControl->ChangeDocking(AStyle, ADockControl);
        }
        bar->NoteDocking(AStyle, ADockControl);
        if (AStyle != dsNone) {
            ABars->DockBarControlAt(AStyle, ADockControl, AControl, APoint);
        } else {
            // Measured once the window floats: while still docked it measures its floating
            // size from a docked layout, and the pointer would slip off the place it held.
            const TPoint size = AControl->CalcBarSize(dsNone);
            const TPoint grab = AControl->GetSizeForDockingStyle(dsNone);
            AControl->SetBounds(APoint.X - grab.X, APoint.Y - grab.Y, size.X, size.Y);
        }
        // Showing comes last, once the window has its dock place or its floating bounds.
        AControl->SetVisible(true);
    }
};

TqxBarsDocking Docking;

} // namespace

void InstallBarsDocking()
{
    SetBarsDocking(&Docking);
}

void UninstallBarsDocking()
{
    SetBarsDocking(nullptr);
}
