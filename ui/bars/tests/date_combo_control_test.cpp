#include "platform/fw/stdctrls/edits.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "testing/support/fake_clock.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/item_registry.h"
#include "ui/bars/dates/date_combo.h"
#include "ui/bars/dates/date_navigator.h"
#include "ui/bars/tests/date_fixture.h"
#include "ui/bars/toolbars/bar.h"
#include "ui/bars/windows/bar_control.h"

#include <QCoreApplication>
#include <QEvent>

#include <optional>

namespace {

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
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FinalizeBarUnit();
    }

    TqxBarDateComboControl *Control() const
    {
        return dynamic_cast<TqxBarDateComboControl *>(Bar->ItemLinks()->Links(0)->Control());
    }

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
    inner->Perform(WM_CHAR, u'+', 0);
    inner->Perform(WM_CHAR, u'+', 0);
    inner->Perform(WM_CHAR, u'-', 0);
    EXPECT_EQ(control->GetInnerText(), u"Thu 1/18/2024");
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
    navigator->NavigateByKey(VK_RIGHT, {});
    navigator->NavigateByKey(VK_RETURN, {});
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_FALSE(navigator->Visible());
    EXPECT_EQ(Combo->Text(), u"Thu 1/18/2024");
}
