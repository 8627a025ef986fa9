/*
 * Holds the one installed IqxBarPlacement and a fallback that answers for it while none is
 * installed. BarPlacement picks between the two on each call, so a caller can use the result
 * without a null check. SetBarPlacement swaps the installed object and hands back the one before
 * it. Nothing here locks the pointer, and nothing here frees the object it points to.
 */
#include "ui/bars/base/bar_placement.h"

namespace {

/// No toolbars installed: no bar has a window, no site answers, no caption buttons are made.
class TqxNoBarPlacement final : public IqxBarPlacement
{
public:
    // The parameters of this class's methods are unnamed and unread, so no bar, site or row passed
    // in is touched.
    TCustomqxBarControl *CreateWindow(TqxBar *, TqxDockControl *) override { return nullptr; }
    void WindowBarGone(TCustomqxBarControl *) override {}
    bool IsWindowDestroying(const TqxBar *) override { return false; }
    bool IsWindowDocked(const TqxBar *) override { return false; }
    bool IsWindowMoving(const TqxBar *) override { return false; }
    bool WindowHasFloatingCaption(const TqxBar *) override { return false; }
    TqxBarDockingStyle WindowDockingStyle(const TqxBar *) override { return dsNone; }
    TqxDockControl *WindowDockSite(const TqxBar *) override { return nullptr; }
    void RefreshWindowFont(TqxBar *) override {}
    void RefreshWindowFrame(TqxBar *) override {}
    void UpdateWindowCaption(TqxBar *) override {}
    void RefreshWindowCaption(TqxBar *) override {}
    void WindowDockingStyleChanged(TqxBar *) override {}
    void WindowCaptionButtonsChanged(TqxBar *) override {}
    void SaveWindowPosition(TqxBar *) override {}
    void DockWindow(TqxBar *, TqxDockControl *, const TPoint &) override {}
    void UndockWindow(TqxBar *) override {}
    void SetWindowFloatBounds(TqxBar *, Integer, Integer) override {}
    void ShowWindow(TqxBar *) override {}
    void RemoveWindowFromRow(TqxBar *, TqxDockRow *) override {}
    TqxBarDockingStyle DockSiteStyle(const TqxDockControl *) override { return dsNone; }
    TqxBarManager *DockSiteManager(const TqxDockControl *) override { return nullptr; }
    bool IsDockSiteHandleGoing(const TqxDockControl *) override { return false; }
    void UpdateDockSiteLayout(TqxDockControl *) override {}
    TqxDockRow *DockSiteRow(TqxDockControl *, Integer, bool) override { return nullptr; }
    // The interface's answer for a row without a place; 0 would name a site's first row.
    Integer DockRowIndex(TqxDockRow *) override { return -1; }
    void AddBarToRow(TqxDockRow *, TqxBar *) override {}
    void RemoveBarFromRow(TqxDockRow *, TqxBar *) override {}
    TqxBarCaptionButtons *CreateCaptionButtons(TqxBar *, TqcCollectionChangeEvent) override
    {
        return nullptr;
    }
    void FreeCaptionButtons(TqxBarCaptionButtons *) override {}
    void AssignCaptionButtons(TqxBarCaptionButtons *, TqxBarCaptionButtons *) override {}
};

TqxNoBarPlacement NoPlacement;
// Null means the fallback answers. The object is not owned, and the interface's protected
// destructor keeps it from being deleted through this pointer.
IqxBarPlacement *Placement = nullptr;

} // namespace

IqxBarPlacement *BarPlacement()
{
    return Placement != nullptr ? Placement : &NoPlacement;
}

IqxBarPlacement *SetBarPlacement(IqxBarPlacement *APlacement)
{
    // The raw pointer, not BarPlacement's result: null comes back as null, so passing it in again
    // restores the earlier state.
    IqxBarPlacement *old = Placement;
    Placement = APlacement;
    return old;
}
