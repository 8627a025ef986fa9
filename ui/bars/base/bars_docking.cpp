#include "ui/bars/base/bars_docking.h"

namespace {

/// No toolbars installed: no site is made and no window moves.
class TqxNoBarsDocking final : public IqxBarsDocking
{
public:
    TqxDockControl *
    CreateDefaultDockSite(TqxBarManager *, TqxBarDockingStyle, TWinControl *) override
    {
        return nullptr;
    }
    void DetachDockSite(TqxDockControl *) override {}
    void FreeDockSite(TqxDockControl *) override {}
    void AddToDockSite(TqxDockControl *, TqxBarControl *, const TPoint &) override {}
    void RemoveFromDockSite(TqxDockControl *, TqxBarControl *) override {}
    void RemoveFromDockRow(TqxDockRow *, TqxBarControl *, bool) override {}
    bool CanDock(TqxDockControl *, TqxBar *) override { return false; }
    bool
    OffersDocking(TqxDockControl *, TqxBar *, TqxBarDockingStyle, bool, const TPoint &) override
    {
        return false;
    }
    TqxBar *BarOfWindow(TqxBarControl *) override { return nullptr; }
    // dsNone is also the style that means floating in PlaceMovingWindow, so no dock site is
    // implied.
    TqxBarDockingStyle WindowDockingStyle(TqxBarControl *) override { return dsNone; }
    void SetWindowMoving(TqxBarControl *, bool) override {}
    void PlaceMovingWindow(
        TqxBars *, TqxBarControl *, TqxBarDockingStyle, TqxDockControl *, const TPoint &) override
    {}
};

TqxNoBarsDocking NoBarsDocking;
IqxBarsDocking *Docking = nullptr;

} // namespace

IqxBarsDocking *BarsDocking()
{
    return Docking != nullptr ? Docking : &NoBarsDocking;
}

IqxBarsDocking *SetBarsDocking(IqxBarsDocking *ADocking)
{
    IqxBarsDocking *old = Docking;
    Docking = ADocking;
    return old;
}
