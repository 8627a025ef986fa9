/*
 * Copies what painters need from a live bar window into plain records, so that drawing can work
 * from the record. MakeToolbarFrameInfo starts from the record made for the bar and its docking
 * style, refines it with the toolbar's own state, then fills in manager and size for every kind of
 * window. The dock site comes last because it replaces defaults set just before. The record keeps
 * plain pointers to the window, manager and dock site, so it must not outlive them.
 */
#include "ui/bars/base/bar_frame_state.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/win/window/window_geometry.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/popup_menu_links.h"
#include "ui/bars/toolbars/bar_borders.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/common/core/geometry.h"

namespace {

bool HasPicture(const TBitmap *ABitmap)
{
    return ABitmap != nullptr && !ABitmap->Empty();
}

/// A toolbar shows a picture of its own, its manager's picture for all toolbars, or that of
/// the dock site it lies in.
bool ToolbarHasBackgroundBitmap(const TqxBarControl *AToolbar)
{
    const TqxBar *bar = AToolbar->Bar();
    const TqxBarManager *manager = AToolbar->GetBarManager();
    // A floating toolbar is given no site here, so a picture on a dock site counts only while the
    // toolbar is docked.
    const TqxDockControl *dock
        = AToolbar->DockingStyle() != dsNone ? AToolbar->DockControl() : nullptr;
    return (dock != nullptr && dock->HasBackgroundBitmap())
           || (bar != nullptr && HasPicture(bar->BackgroundBitmap()))
           || (manager != nullptr && HasPicture(manager->Backgrounds()->Bar()));
}

/// The menu's background picture (a popup menu's own, else the manager's for all menus).
TBitmap *SubMenuBackgroundBitmap(TCustomqxBarControl *AMenu)
{
    // The cast yields null for a null menu as well as for a window of another kind; both end up
    // without a picture.
    const auto *menu = dynamic_cast<const TqxBarSubMenuControl *>(AMenu);
    return menu != nullptr ? menu->GetBackgroundBitmap() : nullptr;
}

/// A docked toolbar's frame blends into the dock site's background where the window lies: the
/// site's client area, the window's corner in it, and the site's own painting there.
void PlaceInDockSite(TqxBarControl *AToolbar, TqxToolbarFrameInfo &AState)
{
    TqxDockControl *dock = AToolbar->DockControl();
    // Both windows must exist before their screen positions can be read. Leaving early keeps the
    // caller's default rectangle.
    if (dock == nullptr || AToolbar->DockingStyle() == dsNone || !dock->HandleAllocated()
        || !AToolbar->HandleAllocated()) {
        return;
    }
    TRect bounds;
    GetWindowRect(AToolbar->Handle(), &bounds);
    const TPoint siteOrigin = dock->ClientToScreen(TPoint{0, 0});
    AState.DockClientRect = dock->ClientRect();
    // Window corner and site origin are both in screen coordinates: a window at (110, 60) over a
    // site whose client area starts at (100, 50) gets position (10, 10).
    AState.Position = TPoint{bounds.Left - siteOrigin.X, bounds.Top - siteOrigin.Y};
    // Copied so that the closure holds the value itself; the record it came from is returned by
    // value and may move.
    const TPoint position = AState.Position;
    AState.DrawDockBackground = [dock, position](HDC DC, const TRect &ARect) {
        TCanvas canvas;
        canvas.SetHandle(DC);
        dock->DrawBackground(
            &canvas, ARect, dock->Color(), RectOffsetXY(ARect, position.X, position.Y));
        canvas.SetHandle(nullptr);
    };
}

} // namespace

TqxToolbarFrameInfo MakeToolbarFrameInfo(TCustomqxBarControl *AWindow)
{
    TqxToolbarFrameInfo state;
    if (AWindow == nullptr) {
        return state;
    }
    auto *toolbar = dynamic_cast<TqxBarControl *>(AWindow);
    if (toolbar != nullptr) {
        // Replaces the whole record, so it has to come before the single fields set below.
        state = MakeToolbarFrameInfo(toolbar->Bar(), toolbar->DockingStyle());
        state.HasBackgroundBitmap = ToolbarHasBackgroundBitmap(toolbar);
        state.MarkVisible = toolbar->IsMarkVisible();
        state.MarkState = toolbar->GetMarkState();
        if (state.MarkState == 2) {
            state.MarkChildWindow = toolbar->QuickPopup();
        }
        state.Truncated = toolbar->Truncated();
        // A size of zero or less leaves the mark size already in the record.
        if (toolbar->MarkSizeField() > 0) {
            state.MarkSize = toolbar->MarkSizeField();
        }
    } else {
        state.DockingStyle = qxDockFloating;
        state.ShowsGrip = false;
    }
    state.BarWindow = AWindow;
    state.QuickChain = AWindow->IsInQuickPopupChain();
    state.Manager = AWindow->GetBarManager();
    state.WindowSize.cx = AWindow->Width();
    state.WindowSize.cy = AWindow->Height();
    // The default for windows outside a dock site is their own rectangle at the origin.
    // PlaceInDockSite must run after this, or its rectangle would be lost.
    state.DockClientRect = TRect{0, 0, state.WindowSize.cx, state.WindowSize.cy};
    if (toolbar != nullptr) {
        PlaceInDockSite(toolbar, state);
    }
    return state;
}

TqxSubMenuPaintInfo MakeSubMenuPaintInfo(TCustomqxBarControl *AMenu)
{
    TqxSubMenuPaintInfo state;
    state.Window = AMenu;
    // A null menu gives a record with a null window and otherwise default values.
    if (AMenu != nullptr) {
        state.Manager = AMenu->GetBarManager();
        state.IconColumnWidth = AMenu->BarItemHeight();
        state.OwnerEdgeRect = AMenu->GetOwnerEdgeRect(false);
        state.BackgroundBitmap = SubMenuBackgroundBitmap(AMenu);
        if (const auto *menu = dynamic_cast<const TqxBarSubMenuControl *>(AMenu)) {
            state.NonRecentBand = menu->IsDrawingNonRecentItem();
        }
    }
    return state;
}
