/*
 * Tests the date combo without a toolbar: how typed text is read and shown, how plus and minus
 * step a date, how the start choice and limits act, and how the drop-down and the dialog hand a
 * date back. The dialog is not run modally; a subclass passes its form to a script set by the
 * test, which works the dialog's edit, calendar and buttons and returns the modal result. That
 * result decides whether RunClick changes the combo. A fake clock set before the combo is created
 * fixes what today means.
 */
#include "ui/bars/dates/date_combo.h"

#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_management.h"
#include "testing/support/fake_clock.h"
#include "ui/bars/dates/date_navigator.h"
#include "ui/bars/library/bar_unit.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_registry.h"
#include "ui/bars/tests/date_fixture.h"

#include <QCoreApplication>
#include <QEvent>

#include <functional>
#include <optional>

namespace {

// A date combo whose dialog is answered by the test.
class TScriptedDateCombo : public TqxBarDateCombo
{
public:
    using TqxBarDateCombo::TqxBarDateCombo;

    // Runs inside RunClick while the dialog exists; left empty, the dialog counts as cancelled.
    std::function<TModalResult(TForm *)> Script;
    int DialogsShown = 0;

protected:
    // Stands in for the modal loop. The count goes up before the script runs, so a cancelled
    // dialog is counted too.
    TModalResult ExecuteDialog(TForm *Form) override
    {
        ++DialogsShown;
        return Script ? Script(Form) : mrCancel;
    }
};

// Today is Wednesday 2024-01-17.
class TDateComboTest : public TDateLocaleTest
{
protected:
    TDateComboTest()
    {
        // Must precede the combo, which starts on today's date.
        SetToday(QDate(2024, 1, 17));
        InitializeBarUnit();
        Form.reset(new TForm(nullptr));
        Manager = new TqxBarManager(Form.get());
        Combo = new TScriptedDateCombo(Form.get());
    }
    ~TDateComboTest() override
    {
        // The form goes first and takes the manager and combo it owns with it; deferred deletions
        // are flushed while the bar unit is still initialized.
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FinalizeBarUnit();
    }

    // Can be called again in the middle of a test. The old clock is destroyed before the next is
    // built, so two fakes never exist at once.
    void SetToday(const QDate &date)
    {
        FClock.reset();
        FClock.emplace(1'000'000, EncodeDateTime(date, QTime(11, 0)));
    }
    // Finds a dialog button by its Tag among the components the form owns, or returns null. In the
    // dialog test, tag 1 puts today into the edit and tag 2 empties it.
    static TButton *DialogButton(TForm *form, LongInt tag)
    {
        for (Integer index = 0; index < form->ComponentCount(); ++index) {
            auto *button = dynamic_cast<TButton *>(form->Components(index));
            if (button != nullptr && button->Tag() == tag) {
                return button;
            }
        }
        return nullptr;
    }

    std::optional<testing_support::TFakeClock> FClock;
    TOwnedPtr<TForm> Form;
    TqxBarManager *Manager = nullptr;
    TScriptedDateCombo *Combo = nullptr;
};

TEST_F(TDateComboTest, TypedTextBecomesTheShortDate)
{
    EXPECT_EQ(Combo->Text(), u"Wed 1/17/2024");
    struct TCase
    {
        const char16_t *Typed;
        const char16_t *Shown;
    };
    // Read on Wednesday the 17th. A day name means the next such day, counting today, so friday is
    // the 19th and wednesday the 17th itself. Tomorrow is the 18th, and seven more days give the
    // 25th. Numbers are month first: 5/7 is 7 May. Unreadable text ends as an empty text.
    const TCase cases[] = {
        {u"friday", u"Fri 1/19/2024"},
        {u"FRIDAY", u"Fri 1/19/2024"},
        {u"wednesday", u"Wed 1/17/2024"},
        {u"tomorrow+7", u"Thu 1/25/2024"},
        {u"5/7/2024", u"Tue 5/7/2024"},
        // A day name before the date is dropped, whichever day it names.
        {u"Sun 5/7/2024", u"Tue 5/7/2024"},
        {u"blah", u""},
        {u"", u""},
    };
    for (const TCase &testCase : cases) {
        Combo->SetText(QString::fromUtf16(testCase.Typed));
        EXPECT_EQ(Combo->Text(), QString::fromUtf16(testCase.Shown))
            << QString::fromUtf16(testCase.Typed).toStdString();
    }
    // The day name is display only: switching it back on rewrites the text around the same date.
    Combo->SetShowDayText(false);
    Combo->SetText(QStringLiteral("Friday"));
    EXPECT_EQ(Combo->Text(), u"1/19/2024");
    Combo->SetShowDayText(true);
    EXPECT_EQ(Combo->Text(), u"Fri 1/19/2024");
    EXPECT_EQ(Combo->GetDate(), Day(2024, 1, 19));
    // With today now a Friday, friday gives today and not the 26th.
    SetToday(QDate(2024, 1, 19));
    Combo->SetText(QStringLiteral("friday"));
    EXPECT_EQ(Combo->GetDate(), Day(2024, 1, 19));
}

TEST_F(TDateComboTest, PlusAndMinusStepTheEditedDate)
{
    struct TCase
    {
        const char16_t *Edit;
        char16_t Key;
        bool Handled;
        const char16_t *After;
    };
    // The step works on the date, not the digits, so 31 January plus one is 1 February. With empty
    // or unreadable text the sign is still handled, so it is never typed, but the text stays as it
    // was. Other characters pass through.
    const TCase cases[] = {
        {u"Wed 1/17/2024", u'+', true, u"Thu 1/18/2024"},
        {u"Wed 1/31/2024", u'+', true, u"Thu 2/1/2024"},
        {u"Wed 1/17/2024", u'-', true, u"Tue 1/16/2024"},
        {u"", u'+', true, u""},
        {u"nonsense", u'-', true, u"nonsense"},
        {u"Wed 1/17/2024", u'x', false, u"Wed 1/17/2024"},
    };
    for (const TCase &testCase : cases) {
        QString edit = QString::fromUtf16(testCase.Edit);
        QChar key(testCase.Key);
        EXPECT_EQ(TqxBarDateComboEditKeys::FilterChar(Combo, edit, key), testCase.Handled);
        EXPECT_EQ(edit, QString::fromUtf16(testCase.After));
        // A handled key comes back as a null character, which leaves the edit nothing to insert.
        EXPECT_EQ(key.isNull(), testCase.Handled);
    }
}

TEST_F(TDateComboTest, StartChoiceAndLimits)
{
    // The start choice takes effect through Loaded, called by hand here. An empty text that comes
    // from the choice itself is not stored.
    Combo->SetDateOnStart(bdsNullDate);
    Combo->Loaded();
    EXPECT_EQ(Combo->Text(), QString());
    EXPECT_FALSE(Combo->IsTextStored());
    // Setting a text turns the start choice into the custom one, and from then on the text is
    // stored.
    Combo->SetText(QStringLiteral("1/2/2024"));
    EXPECT_EQ(Combo->DateOnStart(), bdsCustom);
    EXPECT_TRUE(Combo->IsTextStored());
    Combo->SetDateOnStart(bdsToday);
    EXPECT_EQ(Combo->GetDate(), Day(2024, 1, 17));

    // The maximum first, then a minimum above it: both end on the maximum.
    Combo->SetMaxDate(Day(2024, 1, 10));
    // Setting the limit moves the current date at once, from the 17th back to the 10th.
    EXPECT_EQ(Combo->GetDate(), Day(2024, 1, 10));
    Combo->SetMinDate(Day(2024, 1, 20));
    EXPECT_EQ(Combo->MinDate(), Day(2024, 1, 10));
    EXPECT_EQ(Combo->MaxDate(), Day(2024, 1, 10));
    // Clearing stays possible under limits.
    Combo->SetText(QString());
    EXPECT_EQ(Combo->Text(), QString());

    // A minimum alone bounds from below; a maximum of 0 bounds nothing.
    auto *other = new TScriptedDateCombo(Form.get());
    // The new combo starts on 17 January and is moved up to 1 February as soon as the minimum is
    // set.
    other->SetMinDate(Day(2024, 2, 1));
    EXPECT_EQ(other->MinDate(), Day(2024, 2, 1));
    EXPECT_EQ(other->GetDate(), Day(2024, 2, 1));
    other->SetText(QStringLiteral("12/31/2099"));
    EXPECT_EQ(other->GetDate(), Day(2099, 12, 31));
    // A date typed below the minimum is raised to it, not rejected.
    other->SetText(QStringLiteral("1/1/2024"));
    EXPECT_EQ(other->GetDate(), Day(2024, 2, 1));
}

TEST_F(TDateComboTest, DropDownOpensOnTheDateAndPicksIntoTheText)
{
    // With no date of its own, the combo opens the calendar on today. The view date is the first
    // day of the month shown, the pick the 17th.
    Combo->SetText(QString());
    Combo->SetShowClearButton(false);
    Combo->DropDown(TPoint{50, 60});
    TqxBarDateNavigator *navigator = Combo->DropDownCalendar();
    ASSERT_TRUE(Combo->DroppedDown());
    EXPECT_EQ(navigator->ViewDate(), Day(2024, 1, 1));
    EXPECT_EQ(navigator->GetPickFirst(), Day(2024, 1, 17));
    EXPECT_TRUE(navigator->ShowToday());
    EXPECT_FALSE(navigator->ShowClear());
    // These calls only tell which keys belong to the calendar; the pick stays on the 17th and
    // nothing closes. Tab is not one of them.
    EXPECT_TRUE(Combo->PassKeyToDropDown(VK_RETURN, {}));
    EXPECT_TRUE(Combo->PassKeyToDropDown(VK_DOWN, {}));
    EXPECT_FALSE(Combo->PassKeyToDropDown(VK_TAB, {}));
    // Down is one week, from the 17th to the 24th; Return then takes it.
    navigator->NavigateByKey(VK_DOWN, {});
    navigator->NavigateByKey(VK_RETURN, {});
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Combo->GetDate(), Day(2024, 1, 24));
}

TEST_F(TDateComboTest, KeysThatReachTheDroppedDownCalendarMoveAndTakeThePick)
{
    Combo->SetText(QString());
    Combo->DropDown(TPoint{50, 60});
    TqxBarDateNavigator *navigator = Combo->DropDownCalendar();
    ASSERT_TRUE(Combo->DroppedDown());
    // The keys as the combo's edit passes them on: as messages to the calendar's window.
    navigator->Perform(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(navigator->GetPickFirst(), Day(2024, 1, 24));
    navigator->Perform(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(Combo->GetDate(), Day(2024, 1, 24));

    // A calendar that is not a drop-down leaves its keys to its own window.
    TOwnedPtr<TqxBarDateNavigator> plain(new TqxBarDateNavigator(nullptr));
    plain->SetParent(Form.get());
    plain->HandleNeeded();
    // The window exists by now, so the unchanged pick shows that the key was ignored, not that it
    // had nowhere to go.
    const TDateTime before = plain->GetPickFirst();
    plain->Perform(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(plain->GetPickFirst(), before);
}

TEST_F(TDateComboTest, DialogEditsTheDate)
{
    // The edit and the calendar follow each other: text that reads as a date moves the pick. The
    // script returns OK with the edit emptied, which clears the combo's date.
    Combo->Script = [this](TForm *form) {
        EXPECT_EQ(Combo->DialogEdit()->Text(), u"Wed 1/17/2024");
        EXPECT_EQ(Combo->DialogCalendar()->GetPickFirst(), Day(2024, 1, 17));
        Combo->DialogEdit()->SetText(QStringLiteral("tomorrow"));
        EXPECT_EQ(Combo->DialogCalendar()->GetPickFirst(), Day(2024, 1, 18));
        // Unreadable text leaves the pick alone.
        Combo->DialogEdit()->SetText(QStringLiteral("tomorr"));
        EXPECT_EQ(Combo->DialogCalendar()->GetPickFirst(), Day(2024, 1, 18));
        DialogButton(form, 2)->Click();
        EXPECT_EQ(Combo->DialogEdit()->Text(), QString());
        return mrOk;
    };
    Combo->RunClick();
    EXPECT_EQ(Combo->DialogsShown, 1);
    EXPECT_EQ(Combo->Text(), QString());
    // The dialog lives only during RunClick, so its edit and calendar can be used only from within
    // the script.
    EXPECT_EQ(Combo->Dialog(), nullptr);

    // The combo is empty now. Today's button and a picked 29 February both change the dialog, yet
    // cancelling must leave the combo empty.
    Combo->Script = [this](TForm *form) {
        DialogButton(form, 1)->Click();
        EXPECT_EQ(Combo->DialogEdit()->Text(), u"Wed 1/17/2024");
        Combo->DialogCalendar()->PickDate(Day(2024, 2, 29));
        Combo->DialogCalendar()->DoDatePicked();
        return mrCancel;
    };
    Combo->RunClick();
    EXPECT_EQ(Combo->Text(), QString());

    // With a click handler or read-only, no dialog.
    Combo->SetReadOnly(true);
    // The script from the second run is still set, so a dialog opened here would raise
    // DialogsShown above the 2 checked at the end.
    Combo->RunClick();
    Combo->SetReadOnly(false);
    int clicks = 0;
    Combo->OnClick = [&clicks](TObject *) { ++clicks; };
    Combo->RunClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Combo->DialogsShown, 2);
}

// Runs twice, on a day and on the month's title. The title case shows that the closing depends on
// a day being hit, not on the double click alone.
TEST_F(TDateComboTest, ADoubleClickOnADayInTheDialogClosesItWithThatDay)
{
    struct Case
    {
        const char *Where;
        bool OnADay;
    };
    for (const Case &c : {Case{"a day", true}, Case{"the title", false}}) {
        SCOPED_TRACE(c.Where);
        // Puts the date back for each round, as the first one leaves the combo on the clicked day.
        Combo->SetDate(Day(2024, 1, 17));
        TDateTime clicked = NoDate;
        TModalResult seen = mrNone;
        Combo->Script = [&](TForm *form) {
            // The messages below need a real window on screen, and ExecuteDialog here does not
            // show the form.
            form->Show();
            TqxBarDateNavigator *calendar = Combo->DialogCalendar();
            const TRect body = calendar->MonthBodyRect();
            const TRect title = calendar->MonthTitleRect();
            // The fourth day of the fourth week, or the month's title.
            const TPoint point
                = c.OnADay ? TPoint{body.Left + calendar->SideMargin() + 3 * calendar->CellWidth()
                                        + calendar->CellWidth() / 2,
                                    body.Top + calendar->WeekdayRowHeight()
                                        + 3 * calendar->CellHeight() + calendar->CellHeight() / 2}
                           : TPoint{(title.Left + title.Right) / 2, (title.Top + title.Bottom) / 2};
            // Records which day the calendar itself sees at the point: 24 January for the cell,
            // NoDate for the title.
            clicked = calendar->DateAtPoint(point);
            const TPoint screen = calendar->ClientToScreen(point);
            // Keeps the real cursor in step with the position carried by the messages, which is in
            // client coordinates.
            SetCursorPos(screen.X, screen.Y);
            HWND window = calendar->WindowHandle();
            const LPARAM at = MAKELPARAM(Word(point.X), Word(point.Y));
            // Windows reports the second press of a double click as WM_LBUTTONDBLCLK in place of
            // another WM_LBUTTONDOWN, so the sequence is down, up, double click, up.
            SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessage(window, WM_LBUTTONUP, 0, at);
            SendMessage(window, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
            SendMessage(window, WM_LBUTTONUP, 0, at);
            // Read before the script returns, as this is what the double click itself set; mrNone
            // means the dialog would have stayed open.
            seen = form->ModalResult();
            return seen == mrOk ? mrOk : mrCancel;
        };
        Combo->RunClick();
        if (c.OnADay) {
            // Without a day under the point, the comparison with the combo's date below would
            // prove nothing.
            ASSERT_NE(clicked, NoDate);
            EXPECT_EQ(seen, mrOk);
            EXPECT_EQ(Combo->GetDate(), clicked);
        } else {
            EXPECT_EQ(clicked, NoDate);
            EXPECT_EQ(seen, mrNone);
            EXPECT_EQ(Combo->GetDate(), Day(2024, 1, 17));
        }
    }
}

} // namespace
