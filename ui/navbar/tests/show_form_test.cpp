// NavBarForm.DISABLED_Show keeps a bar with groups, links and its scroll bar on the screen for a
// look at it (--gtest_also_run_disabled_tests; NAVBAR_FORM_SECONDS, default 5).

#include "ui/navbar/tests/nav_bar_fixture.h"

#include <QEventLoop>
#include <QTimer>

namespace {

class NavBarForm : public navbar_test::NavBarFixture
{};

TEST_F(NavBarForm, DISABLED_Show)
{
    Form->SetBounds(40, 40, 260, 340);
    AddGroupWithLinks(QStringLiteral("Files"), {"Open", "Save", "Save as", "Close"});
    AddGroupWithLinks(QStringLiteral("Edit"), {"Cut", "Copy", "Paste"});
    AddGroupWithLinks(QStringLiteral("Effects"), {"Amplify", "Fade in", "Fade out"});
    Bar->SetBounds(8, 8, 180, 300);
    Show();
    Bar->ScrollBar()->SetVisible(true);
    Bar->ScrollBar()->SetScrollParams(0, 100, true, 40, 20);
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("NAVBAR_FORM_SECONDS", &ok);
    QEventLoop loop;
    QTimer::singleShot((ok ? seconds : 5) * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace
