#include "ui/navbar/views/derived_views.h"

#include "ui/navbar/views/explorer_views.h"
#include "ui/navbar/views/office_views.h"

void RegisterDerivedViews()
{
    RegisterOfficeViews();
    RegisterExplorerViews();
}

void UnregisterDerivedViews()
{
    UnregisterExplorerViews();
    UnregisterOfficeViews();
}
