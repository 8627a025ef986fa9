#include "ui/navbar/nav_bar_library.h"

#include "platform/fw/forms/screen.h"
#include "platform/win/gdi/cursor_handles.h"
#include "ui/navbar/texts/nav_bar_texts.h"
#include "ui/navbar/views/base_views.h"
#include "ui/navbar/views/derived_views.h"

void InitializeNavBarLibrary()
{
    RegisterNavBarTexts();
    RegisterBaseViews();
    RegisterDerivedViews();
    // The bar's drag and link cursors, as the framework's shared shapes.
    if (Screen != nullptr) {
        Screen->SetCursors(qxcrDrag, StandardCursor(TCursorShape::Drag));
        Screen->SetCursors(qxcrDragCopy, StandardCursor(TCursorShape::MultiDrag));
        Screen->SetCursors(qxcrLinks, StandardCursor(TCursorShape::Hand));
    }
}

void FinalizeNavBarLibrary()
{
    UnregisterDerivedViews();
    UnregisterBaseViews();
    UnregisterNavBarTexts();
}
