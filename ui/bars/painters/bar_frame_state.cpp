#include "ui/bars/painters/bar_frame_state.h"

#include "ui/bars/toolbars/bar.h"
#include "ui/bars/windows/bar_windows.h"

TqxBarFrameState MakeBarFrameState(const TCustomqxBarControl *AWindow)
{
    TqxBarFrameState state;
    if (AWindow == nullptr) {
        return state;
    }
    state.Manager = AWindow->GetBarManager();
    state.Width = AWindow->Width();
    state.Height = AWindow->Height();
    state.DockClientRect = TRect{0, 0, state.Width, state.Height};
    if (const auto *toolbar = dynamic_cast<const TqxBarControl *>(AWindow)) {
        state.Dock = bfdTop;
        state.MainMenu = toolbar->Bar() != nullptr && toolbar->Bar()->IsMainMenu();
    } else {
        state.Dock = bfdFloating;
        state.CanDock = false;
    }
    return state;
}

TqxBarMenuFrameState MakeBarMenuFrameState(const TCustomqxBarControl *AMenu)
{
    TqxBarMenuFrameState state;
    state.Window = MakeBarFrameState(AMenu);
    if (AMenu != nullptr) {
        state.IconAreaSize = AMenu->BarItemHeight();
        state.OwnerEdgeRect = AMenu->GetOwnerEdgeRect(false);
    }
    return state;
}
