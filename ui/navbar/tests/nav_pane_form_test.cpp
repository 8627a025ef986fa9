// NavPaneForm.DISABLED_Show keeps four bars on the screen for a look at them
// (--gtest_also_run_disabled_tests; NAVBAR_FORM_SECONDS, default 5): the pane as the main window
// sets it up, a pane with header, splitter and overflow panel, a collapsed pane, and view 10.

#include "ui/navbar/tests/nav_bar_fixture.h"

#include <QEventLoop>
#include <QTimer>

namespace {

class NavPaneForm : public navbar_test::NavBarFixture
{
protected:
    // The form is passed both as owner and as parent, so callers use the returned pointer without
    // deleting it. Top 8 and height 320 are fixed here to line every added bar up with the
    // fixture's own.
    TqxNavBar *AddBar(Integer ALeft, Integer AWidth, Integer AView)
    {
        auto *bar = new TqxNavBar(Form.get());
        bar->SetParent(Form.get());
        bar->SetBounds(ALeft, 8, AWidth, 320);
        bar->SetView(AView);
        return bar;
    }
    static void Fill(TqxNavBar *ABar, const QStringList &AGroups)
    {
        // The counter runs on across groups, so captions stay unique within a bar: the first group
        // gets Link 1 to Link 3, the second starts at Link 4.
        Integer n = 0;
        for (const QString &caption : AGroups) {
            TqxNavBarGroup *group = ABar->Groups()->Add();
            group->SetCaption(caption);
            for (Integer i = 0; i < 3; ++i) {
                TqxNavBarItem *item = ABar->Items()->Add();
                item->SetCaption(QStringLiteral("Link %1").arg(++n));
                group->CreateLink(item);
            }
        }
    }
};

// Nothing is asserted here, so a run passes whatever is drawn and only the eye can judge it.
TEST_F(NavPaneForm, DISABLED_Show)
{
    Form->SetBounds(40, 40, 760, 340);
    Bar->SetBounds(8, 8, 180, 320);
    Bar->SetView(13);
    Bar->OptionsView()->SetShowHeader(false);
    Bar->OptionsView()->SetShowOverflowPanel(false);
    Fill(Bar, {QStringLiteral("&Favorites"), QStringLiteral("&Quick Edit")});

    // Each left edge is the previous bar's right edge plus 8: 8 + 180 + 8 = 196, then 404, then
    // 552. The last bar ends at 752, which leaves the same 8 before the form's width of 760. A
    // changed width means moving every bar after it.
    TqxNavBar *full = AddBar(196, 200, 13);
    Fill(full,
         {QStringLiteral("Mail"),
          QStringLiteral("Calendar"),
          QStringLiteral("Contacts"),
          QStringLiteral("Tasks"),
          QStringLiteral("Notes"),
          QStringLiteral("Folders")});
    full->OptionsBehavior()->NavigationPane()->SetCollapsible(true);

    TqxNavBar *collapsed = AddBar(404, 140, 13);
    Fill(collapsed, {QStringLiteral("Mail"), QStringLiteral("Notes")});
    collapsed->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    collapsed->OptionsBehavior()->NavigationPane()->SetCollapsed(true);

    TqxNavBar *adv = AddBar(552, 200, 10);
    Fill(adv, {QStringLiteral("Tasks"), QStringLiteral("Places"), QStringLiteral("Details")});
    adv->Groups()->Items(1)->SetExpanded(false);

    Show();
    // An unset or non-numeric variable leaves this false and the default of 5 applies, while an
    // explicit 0 still counts as a value.
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("NAVBAR_FORM_SECONDS", &ok);
    // The local loop keeps paint and mouse events flowing while the test waits. A plain sleep
    // would leave the bars undrawn and unresponsive.
    QEventLoop loop;
    QTimer::singleShot((ok ? seconds : 5) * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace
