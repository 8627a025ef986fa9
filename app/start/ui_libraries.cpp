#include "app/start/ui_libraries.h"

#include "ui/bars/core/item_registry.h"
#include "ui/graphics/controls/rx_cursors.h"
#include "ui/navbar/nav_bar_library.h"

TUiLibraries::TUiLibraries()
{
    RegisterRxCursors();
    InitializeBarUnit();
    InitializeNavBarLibrary();
}

TUiLibraries::~TUiLibraries()
{
    FinalizeNavBarLibrary();
    FinalizeBarUnit();
}
