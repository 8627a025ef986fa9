// The manager's side of the dock sites: which sites it knows and the options they share.

#include "ui/bars/core/bar_manager.h"
#include "ui/bars/docking/dock_control.h"

#include <algorithm>

TqxBarManager::TDockControlList::~TDockControlList()
{
    const std::vector<TqxDockControl *> docks = std::move(Items);
    for (TqxDockControl *dock : docks) {
        dock->BarManagerGone();
    }
}

void TqxBarManager::AddDockControl(TqxDockControl *ADockControl)
{
    if (std::find(FDockControls.Items.begin(), FDockControls.Items.end(), ADockControl)
        == FDockControls.Items.end()) {
        FDockControls.Items.push_back(ADockControl);
    }
}

void TqxBarManager::RemoveDockControl(TqxDockControl *ADockControl)
{
    std::erase(FDockControls.Items, ADockControl);
}

void TqxBarManager::UpdateDockControls(bool AFrames)
{
    for (TqxDockControl *dock : std::vector<TqxDockControl *>(FDockControls.Items)) {
        if (AFrames) {
            dock->UpdateFrames();
        } else {
            dock->UpdateLayout();
        }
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
            dock->UpdateColor();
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
            dock->UpdateColor();
        }
    }
}
