// GroupControlForm.DISABLED_Show keeps an explorer bar on the screen whose two groups host a
// nested bar each, the second one resizable by its splitter (--gtest_also_run_disabled_tests;
// NAVBAR_FORM_SECONDS, default 5).

#include "ui/navbar/groupcontrol/group_control.h"
#include "ui/navbar/model/group_control_options.h"
#include "ui/navbar/tests/nav_bar_fixture.h"

namespace {

class GroupControlForm : public navbar_test::NavBarFixture
{
protected:
    /// A bar filling the group's control, with one group of links.
    void Nest(TqxNavBarGroup *AGroup,
              Integer AHeight,
              const QString &ACaption,
              const QStringList &ALinks)
    {
        AGroup->SetUseControl(true);
        TqxNavBarGroupControl *control = AGroup->Control();
        control->SetOriginalHeight(AHeight);
        control->SetColor(clWhite);
        auto *inner = new TqxNavBar(Form.get());
        inner->SetParent(control);
        inner->SetAlign(alClient);
        inner->SetView(8);
        inner->OptionsBehavior()->Common()->ShowLinksHint = true;
        TqxNavBarGroup *group = inner->Groups()->Add();
        group->SetCaption(ACaption);
        for (const QString &caption : ALinks) {
            TqxNavBarItem *item = inner->Items()->Add();
            item->SetCaption(caption);
            group->CreateLink(item);
        }
    }
};

TEST_F(GroupControlForm, DISABLED_Show)
{
    Form->SetBounds(40, 40, 280, 520);
    Bar->SetView(16);
    Bar->SetBounds(8, 8, 240, 480);
    TqxNavBarGroup *favorites = AddGroup(QStringLiteral("&Favorites"));
    TqxNavBarGroup *quick = AddGroup(QStringLiteral("&Quick Edit"));
    Nest(favorites,
         93,
         QStringLiteral("Recent"),
         {QStringLiteral("Intro.wav"), QStringLiteral("Take 2.mp3")});
    Nest(quick,
         239,
         QStringLiteral("Edit"),
         {QStringLiteral("Cut"),
          QStringLiteral("Copy"),
          QStringLiteral("Paste"),
          QStringLiteral("Trim"),
          QStringLiteral("Amplify")});
    quick->OptionsGroupControl()->SetAllowControlResizing(true);
    Show();
    KeepOnScreen();
}

} // namespace
