#include "ui/navbar/views/derived_views.h"

#include "ui/navbar/views/adv_explorer_view.h"
#include "ui/navbar/views/explorer_views.h"
#include "ui/navbar/views/nav_pane_painter.h"
#include "ui/navbar/views/office11_explorer_view.h"
#include "ui/navbar/views/office12_views.h"
#include "ui/navbar/views/office_views.h"
#include "ui/navbar/views/task_pane_view.h"
#include "ui/navbar/views/toolbox_view.h"
#include "ui/navbar/views/vista_view.h"
#include "ui/navbar/views/xp_views.h"

void RegisterDerivedViews()
{
    RegisterOfficeViews();
    RegisterExplorerViews();
    RegisterAdvExplorerView();
    RegisterNavigationPaneView();
    RegisterOffice11ExplorerView();
    RegisterTaskPaneView();
    RegisterToolBoxView();
    RegisterXPViews();
    RegisterOffice12Views();
    RegisterVistaView();
}

void UnregisterDerivedViews()
{
    UnregisterVistaView();
    UnregisterOffice12Views();
    UnregisterXPViews();
    UnregisterToolBoxView();
    UnregisterTaskPaneView();
    UnregisterOffice11ExplorerView();
    UnregisterNavigationPaneView();
    UnregisterAdvExplorerView();
    UnregisterExplorerViews();
    UnregisterOfficeViews();
}
