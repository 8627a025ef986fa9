// DateForm.DISABLED_Show keeps a date navigator and a drop-down navigator with its buttons on the
// screen for a look at them (--gtest_also_run_disabled_tests; DATE_FORM_SECONDS, default 5).

#include "platform/fw/forms/forms.h"
#include "ui/bars/dates/date_navigator.h"
#include "ui/bars/tests/date_fixture.h"

#include <QEventLoop>
#include <QTimer>

namespace {

using DateForm = TDateLocaleTest;

// Builds one form with two date navigators side by side, the second with frame style 0 and a date
// picked nine days after its view date, and a third navigator without a parent in drop-down mode.
// A local event loop then keeps them painted until the timer quits it; nothing is asserted.
TEST_F(DateForm, DISABLED_Show)
{
    CalendarFirstWeekDay = 0;
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(40, 40, 420, 260);
    form->SetCaption(QStringLiteral("Dates"));
    auto *framed = new TqxBarDateNavigator(form.get());
    framed->SetParent(form.get());
    framed->SetLeft(10);
    framed->SetTop(10);
    framed->SetVisible(true);
    auto *plain = new TqxBarDateNavigator(form.get());
    plain->SetFrameStyle(0);
    plain->SetParent(form.get());
    plain->SetLeft(220);
    plain->SetTop(10);
    plain->SetVisible(true);
    plain->PickDate(plain->ViewDate() + 9);
    form->Show();
    TOwnedPtr<TqxBarDateNavigator> dropDown(new TqxBarDateNavigator(nullptr));
    dropDown->SetDropDownMode(true);
    dropDown->SetShowClear(true);
    dropDown->SetBounds(60, 320, dropDown->Width(), dropDown->Height());
    dropDown->SetVisible(true);
    bool ok = false;
    // An unset or non-numeric variable leaves ok false, so 5 seconds apply; an explicit 0 counts
    // as valid and ends the loop almost at once.
    const int seconds = qEnvironmentVariableIntValue("DATE_FORM_SECONDS", &ok);
    QEventLoop loop;
    QTimer::singleShot((ok ? seconds : 5) * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace
