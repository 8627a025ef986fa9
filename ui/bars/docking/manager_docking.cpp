// The manager's side of the dock sites: which sites it knows and the options they share.

#include "ui/bars/core/bar_manager.h"
#include "ui/bars/docking/dock_control.h"

#include <algorithm>

void TqxBarManager::AddDockControl(TqxDockControl *ADockControl)
{
    if (std::find(FDockControls.begin(), FDockControls.end(), ADockControl)
        == FDockControls.end()) {
        FDockControls.push_back(ADockControl);
    }
}

void TqxBarManager::RemoveDockControl(TqxDockControl *ADockControl)
{
    std::erase(FDockControls, ADockControl);
}

void TqxBarManager::UpdateDockControls(bool AFrames)
{
    for (TqxDockControl *dock : std::vector<TqxDockControl *>(FDockControls)) {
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
        for (TqxDockControl *dock : FDockControls) {
            dock->UpdateColor();
        }
    }
}

void TqxBarManager::SetDockColor(TColor Value)
{
    if (FDockColor != Value) {
        FDockColor = Value;
        for (TqxDockControl *dock : FDockControls) {
            dock->UpdateColor();
        }
    }
}
