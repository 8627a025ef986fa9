#include "ui/navbar/views/derived_views.h"

#include "ui/navbar/views/office_views.h"

void RegisterDerivedViews()
{
    RegisterOfficeViews();
}

void UnregisterDerivedViews()
{
    UnregisterOfficeViews();
}
