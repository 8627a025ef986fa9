// Which manager a popup menu serves: the one it is placed on, the one of the form it is placed on,
// else the first one made; with none at all it cannot be made. A closed popup menu's commands
// keep their shortcuts.

#include "bar_fixture.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/common/core/core_services.h"

namespace {

using PopupMenuManagerTest = TBarFixture;

TEST_F(PopupMenuManagerTest, APopupServesItsOwnersManagerElseTheFirstAndNeedsOne)
{
    TOwnedPtr<TForm> second(new TForm(nullptr));
    auto *secondManager = new TqxBarManager(second.get());
    TOwnedPtr<TForm> bare(new TForm(nullptr));
    struct TCase
    {
        const char *Owner;
        TComponent *Component;
        TqxBarManager *Expected;
    };
    for (const TCase &c : {TCase{"a manager", secondManager, secondManager},
                           TCase{"a form with a manager", second.get(), secondManager},
                           TCase{"a form without one", bare.get(), Manager}}) {
        TOwnedPtr<TqxBarPopupMenu> popup(new TqxBarPopupMenu(c.Component));
        EXPECT_EQ(popup->GetBarManager(), c.Expected) << c.Owner;
    }

    second.reset();
    Form.reset();
    try {
        TOwnedPtr<TqxBarPopupMenu> popup(new TqxBarPopupMenu(bare.get()));
        ADD_FAILURE() << "a popup menu was made without any manager";
    } catch (const EqxException &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("There are no TqxBarManagers available"));
    }
}

TEST_F(PopupMenuManagerTest, AClosedPopupMenusCommandAnswersItsShortcut)
{
    auto *popup = new TqxBarPopupMenu(Form.get());
    TqxBarButton *keep = AddItem<TqxBarButton>(QStringLiteral("&Keep"));
    keep->SetShortCut(TShortCut(scCtrl | 'K'));
    Integer clicks = 0;
    keep->OnClick = [&](TObject *) { ++clicks; };
    popup->ItemLinks()->AddItem(keep);
    // No bar holds the command: only the popup menu, which is not showing.
    ASSERT_EQ(keep->GetLinkCount(), 1);
    EXPECT_TRUE(Manager->HandleShortCut(TShortCut(scCtrl | 'K')));
    EXPECT_EQ(clicks, 1);
    keep->SetEnabled(false);
    EXPECT_FALSE(Manager->HandleShortCut(TShortCut(scCtrl | 'K')));
    EXPECT_EQ(clicks, 1);
}

} // namespace
