// The manager's side of the dock sites: which sites it knows and the options they share.

#include "platform/win/messages.h"
#include "ui/bars/docking/dock_control.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/windows/bar_control.h"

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
        FDockControls.Sites.push_back(ADockControl);
    }
}

void TqxBarManager::RemoveDockControl(TqxDockControl *ADockControl)
{
    // A site that leaves the manager takes no bar with it: a bar shown in it is hidden, and no
    // bar keeps it as its place or as the place it last docked in. A site being freed has done
    // this for itself already and keeps its bar windows until it goes.
    if (FBars != nullptr && !ADockControl->IsDestroying()) {
        std::vector<TqxBar *> bars;
        for (Integer i = 0; i < FBars->Count(); ++i) {
            bars.push_back(FBars->Items(i));
        }
        for (TqxBar *bar : bars) {
            if (bar->Window() != nullptr && bar->Window()->DockControl() == ADockControl) {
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
    std::erase(FDockControls.Items, ADockControl);
    std::erase(FDockControls.Sites, static_cast<IqxBarDockSite *>(ADockControl));
    if (FBars != nullptr && ADockControl->IsMainDock()) {
        FBars->DockControlDestroyed(ADockControl);
    }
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

// --- what the manager asks of a site ---

void TqxDockControl::SetDrawingSuspended(bool ASuspended)
{
    if (Visible() && HandleAllocated()) {
        SendMessage(WindowHandle(), WM_SETREDRAW, WPARAM(ASuspended ? 0 : 1), 0);
    }
}

void TqxDockControl::FinishBarsUpdate()
{
    for (Integer r = GetRowCount() - 1; r >= 0; --r) {
        TqxDockRow *row = GetRow(r);
        if (row->BarCount() == 0 && row->GetColCount() == 0) {
            ExtractRow(row);
            delete row;
        }
    }
    if (Visible() && HandleAllocated()) {
        UpdateLayout();
        SendMessage(WindowHandle(), WM_NCPAINT, 0, 0);
    }
}

void TqxDockControl::RefreshLook()
{
    ClearBackgroundCache();
    UpdateLayout();
    UpdateFrames();
    Invalidate();
}
