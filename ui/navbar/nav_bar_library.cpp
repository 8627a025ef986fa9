#include "ui/navbar/nav_bar_library.h"

#include "platform/fw/forms/screen.h"
#include "platform/win/gdi/cursor_handles.h"
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/groupcontrol/group_control.h"
#include "ui/navbar/model/nav_bar_model.h"
#include "ui/navbar/styles/nav_bar_styles.h"
#include "ui/navbar/texts/nav_bar_texts.h"
#include "ui/navbar/views/base_views.h"
#include "ui/navbar/views/derived_views.h"

#include <array>

namespace {

/// The classes a form's data may name: the bar, its links, groups, items, hosted controls and
/// style items.
std::array<TClass, 7> NavBarClasses()
{
    return {TqxNavBar::StaticClass(),
            TqxNavBarItemLink::StaticClass(),
            TqxNavBarItemLinks::StaticClass(),
            TqxNavBarGroupControl::StaticClass(),
            TqxNavBarGroup::StaticClass(),
            TqxNavBarItem::StaticClass(),
            TqxNavBarStyleItem::StaticClass()};
}

} // namespace

void InitializeNavBarLibrary()
{
    for (TClass navBarClass : NavBarClasses()) {
        RegisterClass(navBarClass);
    }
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
    for (TClass navBarClass : NavBarClasses()) {
        UnRegisterClass(navBarClass);
    }
}
