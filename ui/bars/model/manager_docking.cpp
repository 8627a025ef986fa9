// The manager's side of the dock sites: which sites it knows and the options they share.

#include "ui/bars/base/bar_manager_docking.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"

#include <algorithm>

TqxBarManager::TDockControlList::~TDockControlList()
{
    const std::vector<TqxDockControl *> docks = std::move(Items);
    for (TqxDockControl *dock : docks) {
        BarManagerDocking()->ManagerGone(dock);
    }
}

void TqxBarManager::AddDockControl(TqxDockControl *ADockControl)
{
    if (std::find(FDockControls.Items.begin(), FDockControls.Items.end(), ADockControl)
        == FDockControls.Items.end()) {
        // The two lists go together: a site's face (null without the dock sites' side) sits at
        // its own index.
        FDockControls.Items.push_back(ADockControl);
        FDockControls.Sites.push_back(BarManagerDocking()->DockSite(ADockControl));
    }
}

void TqxBarManager::RemoveDockControl(TqxDockControl *ADockControl)
{
    // A site that leaves the manager takes no bar with it: a bar shown in it is hidden, and no
    // bar keeps it as its place or as the place it last docked in. A site being freed has done
    // this for itself already and keeps its bar windows until it goes.
    IqxBarManagerDocking *docking = BarManagerDocking();
    if (FBars != nullptr && !docking->IsDockSiteDestroying(ADockControl)) {
        std::vector<TqxBar *> bars;
        for (Integer i = 0; i < FBars->Count(); ++i) {
            bars.push_back(FBars->Items(i));
        }
        for (TqxBar *bar : bars) {
            if (docking->BarWindowDockSite(bar) == ADockControl) {
                bar->SetVisible(false);
            }
            if (bar->DockControl() == ADockControl) {
                bar->SetDockControl(nullptr);
            }
            if (bar->DockedDockControl() == ADockControl) {
                bar->SetDockedDockControl(nullptr);
            }
        }
    }
    const auto it = std::find(FDockControls.Items.begin(), FDockControls.Items.end(), ADockControl);
    if (it != FDockControls.Items.end()) {
        FDockControls.Sites.erase(FDockControls.Sites.begin() + (it - FDockControls.Items.begin()));
        FDockControls.Items.erase(it);
    }
    if (FBars != nullptr && docking->IsMainDockSite(ADockControl)) {
        FBars->DockControlDestroyed(ADockControl);
    }
}

void TqxBarManager::UpdateDockControls(bool AFrames)
{
    IqxBarManagerDocking *docking = BarManagerDocking();
    for (TqxDockControl *dock : std::vector<TqxDockControl *>(FDockControls.Items)) {
        docking->UpdateDockSite(dock, AFrames);
    }
}

void TqxBarManager::SetAutoAlignBars(bool Value)
{
    if (FAutoAlignBars != Value) {
        FAutoAlignBars = Value;
        UpdateDockControls(false);
    }
}

void TqxBarManager::SetSunkenBorder(bool Value)
{
    if (FSunkenBorder != Value) {
        FSunkenBorder = Value;
        UpdateDockControls(true);
    }
}

void TqxBarManager::SetAutoDockColor(bool Value)
{
    if (FAutoDockColor != Value) {
        FAutoDockColor = Value;
        for (TqxDockControl *dock : FDockControls.Items) {
            BarManagerDocking()->UpdateDockSiteColor(dock);
        }
    }
}

void TqxBarManager::SetDockColor(TColor Value)
{
    if (FDockColor != Value) {
        FDockColor = Value;
        // A colour of its own means the sites stop following the system's.
        FAutoDockColor = false;
        for (TqxDockControl *dock : FDockControls.Items) {
            BarManagerDocking()->UpdateDockSiteColor(dock);
        }
    }
}
