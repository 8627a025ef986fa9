// What a bar's window frame looks like to its painter, for a bar and a docking style: the dock
// sites measure their rows with it, and the toolbar window draws its frame by it.

#include "ui/bars/toolbars/bar_borders.h"

#include "ui/bars/model/bar.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_control.h"

TqxToolbarFrameInfo MakeToolbarFrameInfo(TqxBar *ABar, TqxBarDockingStyle AStyle)
{
    TqxToolbarFrameInfo info;
    // The docking values of the frame record follow the order of the docking styles.
    info.DockingStyle = Integer(AStyle);
    TCustomqxBarControl *window = ABar != nullptr ? ABar->Window() : nullptr;
    info.BarWindow = window;
    info.HasWindow = window != nullptr;
    info.ShowsFloatingCaption = window == nullptr || window->HasFloatingCaption();
    info.SingleBorder = ABar == nullptr || ABar->BorderStyle() == bbsSingle;
    info.StatusBarLike = ABar != nullptr && ABar->IsStatusBarLike();
    info.MainMenu = ABar != nullptr && ABar->IsMainMenu();
    // The grip is there to drag the bar to another dock: a bar that may not dock anywhere shows
    // none. Only a window can show one; a bar without one is measured with the plain indent.
    const auto *toolbar = dynamic_cast<const TqxBarControl *>(window);
    info.ShowsGrip
        = window != nullptr && (toolbar != nullptr ? toolbar->CanDock() : ABar->CanDock());
    info.Manager = ABar != nullptr ? ABar->BarManager() : nullptr;
    if (window != nullptr) {
        info.ClientSize = TSize{window->ClientWidth(), window->ClientHeight()};
    }
    return info;
}

TRect CalcBarNonClientMargins(TqxBarPainter *APainter,
                              TqxBar *ABar,
                              TqxBarDockingStyle AStyle,
                              bool AHasSizeGrip)
{
    return APainter->CalcNonClientMargins(MakeToolbarFrameInfo(ABar, AStyle), AHasSizeGrip);
}

namespace {

TRect BarBorders(TqxBar *ABar, TqxBarDockingStyle AStyle)
{
    TCustomqxBarControl *window = ABar != nullptr ? ABar->Window() : nullptr;
    TqxBarPainter *painter = window != nullptr ? window->GetPainter() : nullptr;
    return painter != nullptr ? CalcBarNonClientMargins(painter, ABar, AStyle, ABar->HasSizeGrip())
                              : TRect{};
}

} // namespace

Integer GetBarBorderWidth(TqxBar *ABar, TqxBarDockingStyle AStyle)
{
    const TRect m = BarBorders(ABar, AStyle);
    return m.Left + m.Right;
}

Integer GetBarBorderHeight(TqxBar *ABar, TqxBarDockingStyle AStyle)
{
    const TRect m = BarBorders(ABar, AStyle);
    return m.Top + m.Bottom;
}
