// SkinViewsForm.DISABLED_Show keeps the skin-based views side by side on the screen for a look
// at them: the navigation pane in the blue and black schemes, the explorer bar in the silver and
// blue ones, the desktop-style explorer bar and a collapsed pane in the silver scheme (--gtest_also_run_disabled_tests;
// NAVBAR_FORM_SECONDS, default 5).

#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/views/skin_painter_helper.h"

namespace {

class SkinViewsForm : public navbar_test::NavBarFixture
{
protected:
    TqxNavBar *AddBar(Integer AIndex, Integer AView, const char *AScheme)
    {
        auto *bar = new TqxNavBar(Form.get());
        bar->SetParent(Form.get());
        bar->SetBounds(8 + AIndex * 190, 8, 180, 360);
        bar->SetView(AView);
        if (auto *data = dynamic_cast<TqxNavBarSkinBasedPainterData *>(bar->Painter());
            data != nullptr && AScheme != nullptr) {
            data->SetColorSchemeName(QString::fromLatin1(AScheme));
        }
        TqxNavBarGroup *files = AddGroupTo(bar, "Files", {"Open", "Save", "Close"});
        files->SetSelectedLinkIndex(1);
        AddGroupTo(bar, "Edit", {"Cut", "Copy", "Paste"})->SetExpanded(false);
        AddGroupTo(bar, "Effects", {"Amplify", "Echo"});
        AddGroupTo(bar, "Tools", {"Record"});
        return bar;
    }
    static TqxNavBarGroup *
    AddGroupTo(TqxNavBar *ABar, const char *ACaption, std::initializer_list<const char *> ALinks)
    {
        TqxNavBarGroup *group = ABar->Groups()->Add();
        group->SetCaption(QString::fromLatin1(ACaption));
        for (const char *caption : ALinks) {
            TqxNavBarItem *item = ABar->Items()->Add();
            item->SetCaption(QString::fromLatin1(caption));
            group->CreateLink(item);
        }
        return group;
    }
};

TEST_F(SkinViewsForm, DISABLED_Show)
{
    Form->SetBounds(20, 20, 5 * 190 + 100, 390);
    Bar->SetVisible(false);
    AddBar(0, 17, "Blue")->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    AddBar(1, 17, "Black");
    AddBar(2, 18, "Silver");
    AddBar(3, 18, "Blue");
    AddBar(4, 19, nullptr);
    // A collapsed pane: the strip with its collapse bar and the active group's links.
    TqxNavBar *collapsed = AddBar(5, 17, "Silver");
    collapsed->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    collapsed->OptionsBehavior()->NavigationPane()->SetCollapsed(true);
    Show();
    KeepOnScreen();
}

} // namespace
