#include "ui/bars/painters/bar_frame_state.h"

#include "ui/bars/toolbars/bar.h"
#include "ui/bars/toolbars/bar_borders.h"
#include "ui/bars/windows/bar_windows.h"

TqxToolbarFrameInfo MakeToolbarFrameInfo(TCustomqxBarControl *AWindow)
{
    TqxToolbarFrameInfo state;
    if (AWindow == nullptr) {
        return state;
    }
    if (const auto *toolbar = dynamic_cast<const TqxBarControl *>(AWindow)) {
        state = MakeToolbarFrameInfo(toolbar->Bar(), toolbar->DockingStyle());
    } else {
        state.DockingStyle = qxDockFloating;
        state.ShowsGrip = false;
    }
    state.BarWindow = AWindow;
    state.Manager = AWindow->GetBarManager();
    state.WindowSize.cx = AWindow->Width();
    state.WindowSize.cy = AWindow->Height();
    state.DockClientRect = TRect{0, 0, state.WindowSize.cx, state.WindowSize.cy};
    return state;
}

TqxSubMenuPaintInfo MakeSubMenuPaintInfo(TCustomqxBarControl *AMenu)
{
    TqxSubMenuPaintInfo state;
    state.Window = AMenu;
    if (AMenu != nullptr) {
        state.Manager = AMenu->GetBarManager();
        state.IconColumnWidth = AMenu->BarItemHeight();
        state.OwnerEdgeRect = AMenu->GetOwnerEdgeRect(false);
    }
    return state;
}
