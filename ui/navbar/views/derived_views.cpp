/*
 * Registers the derived views from one table of view number, name and painter class, and removes
 * them through the same table, so the two operations cannot drift apart. The Office 12 default
 * scheme is reset before the views are registered and cleared after they are removed.
 */
#include "ui/navbar/views/derived_views.h"

#include "ui/navbar/views/adv_explorer_view.h"
#include "ui/navbar/views/explorer_views.h"
#include "ui/navbar/views/nav_pane_painter.h"
#include "ui/navbar/views/office11_explorer_view.h"
#include "ui/navbar/views/office12_views.h"
#include "ui/navbar/views/office_views.h"
#include "ui/navbar/views/task_pane_view.h"
#include "ui/navbar/views/toolbox_view.h"
#include "ui/navbar/views/view_registry.h"
#include "ui/navbar/views/vista_view.h"
#include "ui/navbar/views/xp_explorer_view.h"
#include "ui/navbar/views/xp_views.h"

#include <array>

namespace {

template<class TPainter>
TqxNavBarPainterClass PainterOf()
{
    return TqxNavBarPainterClass::Of<TPainter>();
}

/// In the order the view units register them at start (and remove them at the end).
const std::array<TqxNavBarViewEntry, 16> &DerivedViews()
{
    // Built on the first call and kept until the program ends. The array size has to follow the
    // list: too many entries do not compile, and missing ones are not reported as such. The
    // numbers are keys, not positions, so the rows need not be sorted by them.
    static const std::array<TqxNavBarViewEntry, 16> views{{
        {8, "ExplorerBarView", PainterOf<TqxNavBarExplorerBarPainter>()},
        {9, "UltraFlatExplorerBarView", PainterOf<TqxNavBarUltraFlatExplorerBarPainter>()},
        {10, "AdvExplorerBarView", PainterOf<TqxNavBarAdvExplorerBarPainter>()},
        {2, "Office1View", PainterOf<TqxNavBarOffice1Painter>()},
        {3, "Office2View", PainterOf<TqxNavBarOffice2Painter>()},
        {4, "Office3View", PainterOf<TqxNavBarOffice3Painter>()},
        {6, "XP1View", PainterOf<TqxNavBarXP1Painter>()},
        {7, "XP2View", PainterOf<TqxNavBarXP2Painter>()},
        {11, "XPExplorerBarView", PainterOf<TqxNavBarXPExplorerBarPainter>()},
        {12, "Office11TaskPaneView", PainterOf<TqxNavBarOffice11Painter>()},
        {16, "Office11ExplorerBarView", PainterOf<TqxNavBarOffice11ExplorerBarPainter>()},
        {13, "Office11NavigationPaneView", PainterOf<TqxNavBarOffice11NavPanePainter>()},
        {17, "Office12NavigationPaneView", PainterOf<TqxNavBarOffice12NavPanePainter>()},
        {18, "Office12ExplorerBarView", PainterOf<TqxNavBarOffice12ExplorerBarPainter>()},
        {5, "VSToolBoxView", PainterOf<TqxNavBarVSToolBoxPainter>()},
        {19, "VistaExplorerBarView", PainterOf<TqxNavBarVistaExplorerBarPainter>()},
    }};
    return views;
}

} // namespace

void RegisterDerivedViews()
{
    // Done first, so that the scheme is set up before the views that belong to it can be found in
    // the registry.
    ResetOffice12DefaultScheme();
    RegisterViews(DerivedViews());
}

void UnregisterDerivedViews()
{
    // The reverse of registration: the views go before the scheme does.
    UnregisterViews(DerivedViews());
    ClearOffice12DefaultScheme();
}
