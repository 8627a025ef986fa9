#include "ui/navbar/nav_bar_library.h"

#include "ui/navbar/nav_bar_texts.h"
#include "ui/navbar/views/base_views.h"

void InitializeNavBarLibrary()
{
    RegisterNavBarTexts();
    RegisterBaseViews();
}

void FinalizeNavBarLibrary()
{
    UnregisterBaseViews();
    UnregisterNavBarTexts();
}
