// The manager's side of the dock sites: what a site tells the manager that keeps it, and how it
// follows the options they share.

#include "ui/bars/toolbars/manager_dock_sites.h"

#include "ui/bars/base/bar_manager_docking.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"

namespace {

// Holds no state: each call names the dock site or bar it is about and passes the question
// straight on to it, so a single object can answer for any number of sites.
class TqxManagerDockSites final : public IqxBarManagerDocking
{
public:
    void ManagerGone(TqxDockControl *ADockControl) override { ADockControl->BarManagerGone(); }
    bool IsDockSiteDestroying(TqxDockControl *ADockControl) override
    {
        return ADockControl->IsDestroying();
    }
    bool IsMainDockSite(TqxDockControl *ADockControl) override
    {
        return ADockControl->IsMainDock();
    }
    // Null for a bar that has no window at the moment, so the caller must be ready for a bar
    // without a site.
    TqxDockControl *BarWindowDockSite(TqxBar *ABar) override
    {
        return ABar->Control() != nullptr ? ABar->Control()->DockControl() : nullptr;
    }
    void UpdateDockSite(TqxDockControl *ADockControl, bool AFrames) override
    {
        // One call does one job: with AFrames set the layout update is not called, and without it
        // the frame update is not.
        if (AFrames) {
            ADockControl->UpdateFrames();
        } else {
            ADockControl->UpdateLayout();
        }
    }
    void UpdateDockSiteColor(TqxDockControl *ADockControl) override { ADockControl->UpdateColor(); }
    IqxBarDockSite *DockSite(TqxDockControl *ADockControl) override { return ADockControl; }
};

// Has static storage, so the pointer registered below stays valid while the program runs and
// nobody has to free it.
TqxManagerDockSites DockSites;

} // namespace

void InstallBarManagerDocking()
{
    SetBarManagerDocking(&DockSites);
}

// Only takes the pointer back; the object itself stays and can be installed again.
void UninstallBarManagerDocking()
{
    SetBarManagerDocking(nullptr);
}
