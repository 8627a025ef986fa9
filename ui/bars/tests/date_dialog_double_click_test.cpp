// A double click on a day of the date dialog's calendar closes the dialog with OK and the combo
// takes that day; a double click beside the days leaves the dialog open.

#include "platform/fw/forms/forms.h"
#include "platform/win/messages.h"
#include "platform/win/window/input_state.h"
#include "testing/support/fake_clock.h"
#include "ui/bars/dates/date_combo.h"
#include "ui/bars/dates/date_navigator.h"
#include "ui/bars/library/bar_unit.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/tests/date_fixture.h"

#include <QCoreApplication>
#include <QEvent>

#include <functional>

namespace {

/// A date combo whose dialog the test shows and answers with what the dialog says.
class TShownDialogDateCombo : public TqxBarDateCombo
{
public:
    using TqxBarDateCombo::TqxBarDateCombo;

    std::function<void(TqxBarDateNavigator *)> Use;

protected:
    TModalResult ExecuteDialog(TForm *Form) override
    {
        Form->Show();
        if (Use) {
            Use(DialogCalendar());
        }
        return Form->ModalResult() != mrNone ? Form->ModalResult() : mrCancel;
    }
};

// Today is Wednesday 2024-01-17; the dialog opens on January 2024.
class DateDialogDoubleClickTest : public TDateLocaleTest
{
protected:
    DateDialogDoubleClickTest()
    {
        InitializeBarUnit();
        Form.reset(new TForm(nullptr));
        Manager = new TqxBarManager(Form.get());
        Combo = new TShownDialogDateCombo(Form.get());
    }
    ~DateDialogDoubleClickTest() override
    {
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FinalizeBarUnit();
    }

    /// The middle of a day cell of the calendar's month (column 0 the first weekday).
    static TPoint Cell(TqxBarDateNavigator *ANavigator, Integer AColumn, Integer ARow)
    {
        const TRect body = ANavigator->MonthBodyRect();
        return TPoint{body.Left + ANavigator->SideMargin() + AColumn * ANavigator->CellWidth()
                          + ANavigator->CellWidth() / 2,
                      body.Top + ANavigator->WeekdayRowHeight() + ARow * ANavigator->CellHeight()
                          + ANavigator->CellHeight() / 2};
    }

    /// Press, release, the second press with its double-click flag and release, the cursor on
    /// the point as a real double click leaves it.
    static void DoubleClick(TqxBarDateNavigator *ANavigator, TPoint APoint)
    {
        const TPoint screen = ANavigator->ClientToScreen(APoint);
        SetCursorPos(screen.X, screen.Y);
        const LPARAM at = MAKELPARAM(Word(APoint.X), Word(APoint.Y));
        HWND window = ANavigator->WindowHandle();
        SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessage(window, WM_LBUTTONUP, 0, at);
        SendMessage(window, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        SendMessage(window, WM_LBUTTONUP, 0, at);
    }

    testing_support::TFakeClock FClock{1'000'000, EncodeDateTime(QDate(2024, 1, 17), QTime(11, 0))};
    TOwnedPtr<TForm> Form;
    TqxBarManager *Manager = nullptr;
    TShownDialogDateCombo *Combo = nullptr;
};

TEST_F(DateDialogDoubleClickTest, ADoubleClickOnADayClosesTheDialogWithThatDay)
{
    struct TCase
    {
        const char *Name;
        bool OnDay; // else on the month's title
        TModalResult Result;
    };
    const TCase cases[] = {
        {"on Wednesday the 24th", true, mrOk},
        {"on the month's title", false, mrNone},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Combo->SetText(QString());
        TModalResult result = mrNone;
        Combo->Use = [&](TqxBarDateNavigator *ANavigator) {
            ASSERT_NE(ANavigator, nullptr);
            ASSERT_TRUE(ANavigator->HandleAllocated());
            TPoint point = Cell(ANavigator, 3, 3);
            ASSERT_EQ(ANavigator->DateAtPoint(point), Day(2024, 1, 24));
            if (!c.OnDay) {
                const TRect title = ANavigator->MonthTitleRect();
                point = TPoint{(title.Left + title.Right) / 2, (title.Top + title.Bottom) / 2};
                ASSERT_EQ(ANavigator->DateAtPoint(point), NoDate);
            }
            DoubleClick(ANavigator, point);
            result = Combo->Dialog()->ModalResult();
        };
        Combo->RunClick();
        EXPECT_EQ(result, c.Result);
        if (c.Result == mrOk) {
            EXPECT_EQ(Combo->GetDate(), Day(2024, 1, 24));
        } else {
            EXPECT_EQ(Combo->Text(), QString());
        }
        EXPECT_EQ(Combo->Dialog(), nullptr);
    }
}

} // namespace
