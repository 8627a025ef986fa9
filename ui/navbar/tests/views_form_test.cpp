// DerivedViewsForm.DISABLED_Show keeps one bar per derived view side by side on the screen for a
// look at them, DISABLED_ShowPanePopup a collapsed pane with its popup open
// (--gtest_also_run_disabled_tests; NAVBAR_FORM_SECONDS, default 5).

#include "ui/navbar/control/nav_pane_popup.h"
#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/views/nav_pane_controller.h"

#include <QEventLoop>
#include <QTimer>

namespace {

// Adds nothing to the fixture but a suite name of its own, by which these two tests can be picked
// with a filter.
class DerivedViewsForm : public navbar_test::NavBarFixture
{};

TEST_F(DerivedViewsForm, DISABLED_Show)
{
    // Two rows of six.
    const Integer views[] = {2, 3, 4, 8, 9, 16, 12, 5, 6, 7, 11};
    // Room for six columns of 190 and two rows of 330 with a margin, 1160 by 690 in all.
    Form->SetBounds(20, 20, 6 * 190 + 20, 2 * 330 + 30);
    // The fixture's own bar would lie over the grid, so it is hidden.
    Bar->SetVisible(false);
    Integer index = 0;
    for (Integer view : views) {
        auto *bar = new TqxNavBar(Form.get());
        bar->SetParent(Form.get());
        // Column and row follow from the index: index 6, view 12, starts the second row at 8, 338.
        // A bar is 10 pixels smaller than its cell both ways, which leaves the gap.
        bar->SetBounds(8 + (index % 6) * 190, 8 + (index / 6) * 330, 180, 320);
        bar->SetView(view);
        ++index;
        TqxNavBarGroup *files = bar->Groups()->Add();
        files->SetCaption(QStringLiteral("Files"));
        for (const char *caption : {"Open", "Save", "Close"}) {
            TqxNavBarItem *item = bar->Items()->Add();
            item->SetCaption(QString::fromUtf8(caption));
            files->CreateLink(item);
        }
        TqxNavBarGroup *edit = bar->Groups()->Add();
        edit->SetCaption(QStringLiteral("Edit"));
        for (const char *caption : {"Cut", "Copy"}) {
            TqxNavBarItem *item = bar->Items()->Add();
            item->SetCaption(QString::fromUtf8(caption));
            edit->CreateLink(item);
        }
        // Collapsed so that each bar shows a closed group beside an open one.
        edit->SetExpanded(false);
        TqxNavBarGroup *effects = bar->Groups()->Add();
        effects->SetCaption(QStringLiteral("Effects"));
        effects->SetAlign(vaBottomAligned);
        TqxNavBarItem *item = bar->Items()->Add();
        item->SetCaption(QStringLiteral("Amplify"));
        effects->CreateLink(item);
        bar->OptionsView()->SetShowSpecialGroup(true);
        // Gives view 4 a selected link, "Save", to look at.
        if (view == 4) {
            files->SetSelectedLinkIndex(1);
        }
    }
    Show();
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("NAVBAR_FORM_SECONDS", &ok);
    QEventLoop loop;
    // A variable that is unset or not a number leaves ok false and gives 5 seconds; "2" gives 2000
    // ms. The loop keeps handling events until then, so the windows stay painted.
    QTimer::singleShot((ok ? seconds : 5) * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

// A collapsed navigation pane with its popup open beside it.
TEST_F(DerivedViewsForm, DISABLED_ShowPanePopup)
{
    Form->SetBounds(20, 20, 420, 360);
    // The controller cast below depends on this view.
    Bar->SetView(13);
    Bar->SetBounds(8, 8, 180, 320);
    Bar->OptionsView()->SetShowOverflowPanel(false);
    // Collapsing is allowed first, then done once the groups are in place.
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    for (const char *caption : {"Files", "Edit"}) {
        TqxNavBarGroup *group = Bar->Groups()->Add();
        group->SetCaption(QString::fromUtf8(caption));
        for (const char *link : {"Open", "Save", "Close"}) {
            TqxNavBarItem *item = Bar->Items()->Add();
            item->SetCaption(QString::fromUtf8(link));
            group->CreateLink(item);
        }
    }
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(true);
    // The form must be on the screen before the popup opens beside the pane.
    Show();
    Bar->Repaint();
    auto *controller = static_cast<TqxNavBarNavigationPaneController *>(Bar->Controller());
    controller->ShowPopup();
    // The popup and the bar inside it are repainted one by one, so that both are drawn before the
    // wait begins.
    controller->PopupControl()->Repaint();
    controller->PopupControl()->InnerBar()->Repaint();
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("NAVBAR_FORM_SECONDS", &ok);
    QEventLoop loop;
    QTimer::singleShot((ok ? seconds : 5) * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace
