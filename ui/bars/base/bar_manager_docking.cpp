/*
 * Keeps the installed docking side and substitutes a do-nothing object while there is none, so
 * callers can use the result without a null check. The installed object is not owned here.
 */
#include "ui/bars/base/bar_manager_docking.h"

namespace {

/// No dock sites installed: none answers and none is laid out.
class TqxNoBarManagerDocking final : public IqxBarManagerDocking
{
public:
    void ManagerGone(TqxDockControl *) override {}
    bool IsDockSiteDestroying(TqxDockControl *) override { return false; }
    bool IsMainDockSite(TqxDockControl *) override { return false; }
    TqxDockControl *BarWindowDockSite(TqxBar *) override { return nullptr; }
    void UpdateDockSite(TqxDockControl *, bool) override {}
    void UpdateDockSiteColor(TqxDockControl *) override {}
    IqxBarDockSite *DockSite(TqxDockControl *) override { return nullptr; }
};

TqxNoBarManagerDocking NoDocking;
IqxBarManagerDocking *Docking = nullptr;

} // namespace

IqxBarManagerDocking *BarManagerDocking()
{
    return Docking != nullptr ? Docking : &NoDocking;
}

IqxBarManagerDocking *SetBarManagerDocking(IqxBarManagerDocking *ADocking)
{
    IqxBarManagerDocking *old = Docking;
    Docking = ADocking;
    return old;
}
