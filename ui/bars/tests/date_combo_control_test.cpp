/*
 * Drives a date combo through its control on a real toolbar. Mouse messages go to the bar's window
 * at points taken from the control's part rectangles, while characters and Return go to the edit
 * inside the control. Results are read back from the combo, its drop-down calendar or the pixels
 * on screen. Each test runs on a form, manager, combo and bar built by the fixture, with the clock
 * fixed first so that expected dates stay constant.
 */
#include "platform/fw/stdctrls/edits.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/fake_clock.h"
#include "ui/bars/dates/date_combo.h"
#include "ui/bars/dates/date_navigator.h"
#include "ui/bars/library/bar_unit.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/item_registry.h"
#include "ui/bars/tests/date_fixture.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/common/styles/styles.h"

#include <QCoreApplication>
#include <QEvent>

#include <optional>

namespace {

// Integer halves, so an odd sum loses its half pixel; for a part rectangle that is still inside
// the part.
TPoint Centre(const TRect &R)
{
    return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

// A date combo on a toolbar; today is Wednesday 2024-01-17.
class TDateComboControlTest : public TDateLocaleTest
{
protected:
    TDateComboControlTest()
    {
        // The clock comes before the combo, because a new combo takes today as its date.
        FClock.emplace(1'000'000, EncodeDateTime(QDate(2024, 1, 17), QTime(11, 0)));
        InitializeBarUnit();
        Form.reset(new TForm(nullptr));
        Form->SetBounds(20, 20, 400, 300);
        Manager = new TqxBarManager(Form.get());
        Manager->SetStyle(bmsStandard);
        Form->Show();
        Combo = new TqxBarDateCombo(Form.get());
        Combo->SetCaption(QStringLiteral("Due"));
        Combo->SetWidth(120);
        Bar = Manager->Bars()->Add();
        Bar->ItemLinks()->AddItem(Combo);
        Bar->Show();
    }
    ~TDateComboControlTest() override
    {
        // Only the form is released by hand: the manager and combo were created with it as owner.
        // Posted deferred deletions are then flushed, so those objects are gone before the bar
        // unit is finalized.
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FinalizeBarUnit();
    }

    // Looked up afresh at each call instead of being kept, and null if the first link has no
    // control of this class. The combo is the one item added to the bar, hence link 0.
    TqxBarDateComboControl *Control() const
    {
        return dynamic_cast<TqxBarDateComboControl *>(Bar->ItemLinks()->Links(0)->Control());
    }

    // Move, press and release at one point of the bar's window. Control() must not be null here.
    void Press(TPoint APoint) const
    {
        HWND window = Control()->BarControl()->Handle();
        SimulateMouse(window, WM_MOUSEMOVE, APoint);
        SimulateMouse(window, WM_LBUTTONDOWN, APoint);
        SimulateMouse(window, WM_LBUTTONUP, APoint);
    }

    std::optional<testing_support::TFakeClock> FClock;
    TOwnedPtr<TForm> Form;
    TqxBarManager *Manager = nullptr;
    TqxBarDateCombo *Combo = nullptr;
    TqxBar *Bar = nullptr;
};

} // namespace

TEST_F(TDateComboControlTest, PlusAndMinusStepTheEditedDateAndAreNeverTyped)
{
    EXPECT_EQ(Combo->GetItemControlClass(), TqxBarDateComboControl::StaticClass());
    TqxBarDateComboControl *control = Control();
    ASSERT_NE(control, nullptr);
    Press(Centre(control->GetPartRect(epText)));
    ASSERT_TRUE(control->Focused());
    TWinControl *inner = control->GetInnerWindow();
    // Two steps forward and one back from the 17th: 18, 19, 18.
    inner->Perform(WM_CHAR, u'+', 0);
    inner->Perform(WM_CHAR, u'+', 0);
    inner->Perform(WM_CHAR, u'-', 0);
    EXPECT_EQ(control->GetInnerText(), u"Thu 1/18/2024");
    // Until Return the date is checked in the inner edit; after it the combo itself holds the
    // text.
    inner->Perform(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(Combo->Text(), u"Thu 1/18/2024");
    // An empty edit swallows the sign and stays empty.
    control = Control();
    Press(Centre(control->GetPartRect(epText)));
    control->SetInnerText(QString());
    control->GetInnerWindow()->Perform(WM_CHAR, u'+', 0);
    EXPECT_EQ(control->GetInnerText(), QString());
}

TEST_F(TDateComboControlTest, TheButtonDropsTheNavigatorDownAndAPickCloses)
{
    TqxBarDateComboControl *control = Control();
    Press(Centre(control->GetPartRect(epDropDown)));
    ASSERT_TRUE(Combo->DroppedDown());
    EXPECT_TRUE(control->IsDroppedDown());
    TqxBarDateNavigator *navigator = Combo->DropDownCalendar();
    EXPECT_TRUE(navigator->Visible());
    EXPECT_EQ(Combo->GetDropDownWindow(), navigator);
    // Right moves the pick from the 17th to the 18th, and Return takes it and closes the calendar.
    navigator->NavigateByKey(VK_RIGHT, {});
    navigator->NavigateByKey(VK_RETURN, {});
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_FALSE(navigator->Visible());
    EXPECT_EQ(Combo->Text(), u"Thu 1/18/2024");
}

TEST_F(TDateComboControlTest, APickFromTheDropDownCountsAsAUseOfItsLink)
{
    // Uses are counted where the look orders links by their use.
    Manager->SetStyle(bmsOffice11);
    TqxBarItemLink *link = Bar->ItemLinks()->Links(0);
    // Read before the drop-down opens, so the difference covers opening and picking together:
    // exactly one use.
    const Integer uses = link->UseCount();
    Press(Centre(Control()->GetPartRect(epDropDown)));
    ASSERT_TRUE(Combo->DroppedDown());
    Combo->DropDownCalendar()->NavigateByKey(VK_RETURN, {});
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(link->UseCount(), uses + 1);
}

TEST_F(TDateComboControlTest, TheDropDownTakesTheEditColoursOfTheCombo)
{
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    const TColor back = TColor(0x00D0F0FF);
    const TColor text = TColor(0x00602000);
    style->SetColor(back);
    style->SetTextColor(text);
    Combo->SetStyleEdit(style.get());
    TqxBarDateComboControl *control = Control();
    Press(Centre(control->GetPartRect(epDropDown)));
    ASSERT_TRUE(Combo->DroppedDown());
    TqxBarDateNavigator *navigator = Combo->DropDownCalendar();
    EXPECT_EQ(navigator->Color(), back);
    EXPECT_EQ(navigator->Font()->Color(), text);
    // A day that is neither picked nor today shows on the edit colour.
    const TRect body = navigator->MonthBodyRect();
    // One pixel inside the first cell of the fourth week, Sunday 21 January, so neither the pick
    // nor today (both the 17th) colours it.
    const TPoint corner{body.Left + navigator->SideMargin() + 1,
                        body.Top + navigator->WeekdayRowHeight() + 3 * navigator->CellHeight() + 1};
    // Paints at once, so that GetPixel below reads a finished picture.
    RedrawWindow(navigator->WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(navigator->WindowHandle());
    EXPECT_EQ(GetPixel(dc, corner.X, corner.Y), ColorToRGB(back));
    ReleaseDC(navigator->WindowHandle(), dc);
    // A window made anew while the combo is active keeps them.
    navigator->RecreateWnd();
    // Forces the new window into being before the colour is checked again.
    navigator->HandleNeeded();
    EXPECT_EQ(navigator->Color(), back);
    // The style is a local and dies before the fixture's combo, so it is detached first.
    Combo->SetStyleEdit(nullptr);
}
