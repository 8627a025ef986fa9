// DockingForm.DISABLED_Show keeps a form with a top dock site on the screen for a look at it: the
// main menu in a row of its own, a bar of large buttons, and two toolbars sharing a row
// (--gtest_also_run_disabled_tests; BARS_FORM_SECONDS, default 5).

#include "bar_fixture.h"
#include "ui/bars/toolbars/dock_control.h"

#include <QEventLoop>
#include <QTimer>

namespace {

// Adds to the common bar fixture a helper for plain toolbars docked at the top.
class DockingForm : public TBarFixture
{
protected:
    // Fills a bar with one new item per caption, then docks it at the top in the given row. ALeft
    // is its offset within that row, so bars sharing a row need different values. The caller still
    // has to make the bar visible.
    TqxBar *
    MakeBar(const QString &AName, Integer ARow, const QStringList &ACaptions, Integer ALeft = 0)
    {
        TqxBar *bar = AddBar(AName);
        for (const QString &caption : ACaptions) {
            bar->ItemLinks()->AddItem(AddItem(caption));
        }
        bar->SetDockingStyle(dsTop);
        bar->SetRow(ARow);
        bar->SetDockedLeft(ALeft);
        return bar;
    }
};

TEST_F(DockingForm, DISABLED_Show)
{
    Form->SetBounds(40, 40, 520, 300);
    Form->Show();
    TqxBar *menu = AddBar(QStringLiteral("MainMenu"));
    menu->SetIsMainMenu(true);
    menu->SetAllowQuickCustomizing(false);
    for (const char *title :
         {"&File", "&Edit", "&View", "Effe&cts", "&Tools", "&Favorites", "&Window", "&Help"}) {
        // The ampersand marks the access key, as c in "Effe&cts".
        menu->ItemLinks()->AddItem(AddItem<TqxBarSubItem>(QString::fromLatin1(title)));
    }
    menu->SetDockingStyle(dsTop);
    menu->SetRow(0);
    TqxBar *file = AddBar(QStringLiteral("File"));
    for (const char *caption : {"New", "Open", "Save", "Record"}) {
        file->ItemLinks()->AddItem(AddItem<TqxBarLargeButton>(QString::fromLatin1(caption)));
    }
    file->SetDockingStyle(dsTop);
    file->SetRow(1);
    TqxBar *effect
        = MakeBar(QStringLiteral("Effect"),
                  2,
                  {QStringLiteral("Amplify"), QStringLiteral("Echo"), QStringLiteral("Fade")});
    // Links count from zero, so the group starts at the third button, Fade.
    effect->ItemLinks()->Links(2)->SetBeginGroup(true);
    TqxBar *transport
        = MakeBar(QStringLiteral("Transport"),
                  2,
                  {QStringLiteral("Play"), QStringLiteral("Stop"), QStringLiteral("Pause")},
                  260);
    // Bars are shown only after their items, dock side and row are set.
    for (TqxBar *bar : {menu, file, effect, transport}) {
        bar->SetVisible(true);
    }
    bool ok = false;
    // ok stays false when the variable is missing or not a whole number, and the default of 5
    // seconds then applies. An explicit 0 is accepted and ends the loop almost at once.
    const int seconds = qEnvironmentVariableIntValue("BARS_FORM_SECONDS", &ok);
    QEventLoop loop;
    // The timer must be started before exec, which blocks until quit is called. The local loop
    // keeps the form painting and responding meanwhile.
    QTimer::singleShot((ok ? seconds : 5) * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace
