#include "app/start/ui_libraries.h"

#include "ui/bars/core/item_registry.h"
#include "ui/navbar/nav_bar_library.h"

TUiLibraries::TUiLibraries()
{
    InitializeBarUnit();
    InitializeNavBarLibrary();
}

TUiLibraries::~TUiLibraries()
{
    FinalizeNavBarLibrary();
    FinalizeBarUnit();
}
