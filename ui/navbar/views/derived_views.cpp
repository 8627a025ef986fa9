#include "ui/navbar/views/derived_views.h"

#include "ui/navbar/views/explorer_views.h"
#include "ui/navbar/views/office11_explorer_view.h"
#include "ui/navbar/views/office_views.h"

void RegisterDerivedViews()
{
    RegisterOfficeViews();
    RegisterExplorerViews();
    RegisterOffice11ExplorerView();
}

void UnregisterDerivedViews()
{
    UnregisterOffice11ExplorerView();
    UnregisterExplorerViews();
    UnregisterOfficeViews();
}
