// CustomizingShow.DISABLED_Show keeps the main-window form on the screen while its bars are
// customized, with the File menu open and the popup of a right-clicked entry over it
// (--gtest_also_run_disabled_tests; BARS_FORM_SECONDS, default 5).

#include "main_window_fixture.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/windows/popup_menu.h"

#include <QTimer>

namespace {

using CustomizingShow = TMainWindowForm;

TEST_F(CustomizingShow, DISABLED_Show)
{
    Build(420);
    Form->SetCaption(QStringLiteral("Main window"));
    Manager->SetIsCustomizing(true);
    if (TCustomForm *form = GetActiveCustomizationForm()) {
        form->SetBounds(460, 40, form->Width(), form->Height());
    }
    ClickLink(MainMenu->ItemLinks()->Links(0));
    ASSERT_NE(MenuOf(File), nullptr);

    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("BARS_FORM_SECONDS", &ok);
    QTimer::singleShot((ok ? seconds : 5) * 1000, [] {
        if (TqxBarPopupMenu *popup = BarDesignController()->CustomizingPopup()) {
            popup->ClosePopup();
        }
    });
    // The popup runs until the timer closes it.
    TqxBarItemLink *open = File->ItemLinks()->Links(1);
    HWND menu = MenuOf(File)->Handle();
    const TPoint point = Centre(open->ItemRect());
    SimulateMouse(menu, WM_RBUTTONDOWN, point);
    SimulateMouse(menu, WM_RBUTTONUP, point);
    EXPECT_NE(MenuOf(File), nullptr);
    Manager->SetIsCustomizing(false);
}

} // namespace
