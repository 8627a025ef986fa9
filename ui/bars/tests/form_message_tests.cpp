// The owner form's messages as the manager sees them: floating toolbars follow the activation,
// and floating toolbars are kept inside the work area.

#include "platform/win/messages.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/persistence/bar_layout.h"
#include "ui/bars/tests/bar_fixture.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/common/windows/window_utils.h"

namespace {

class FormMessageTest : public TBarFixture
{
protected:
    // The floating toolbar is given its place in the position store before it is shown, so that it
    // first appears floating. The docked one gets no stored position and shows with what a new bar
    // has.
    FormMessageTest()
    {
        Form->Show();
        Floating = AddBar(QStringLiteral("Floating"));
        Floating->ItemLinks()->AddItem(AddItem(QStringLiteral("Play")));
        TqxBarStoredPosition position;
        position.DockingStyle = TqxBarStoredPosition::DockedFloating;
        Manager->PositionStore()->SetBarPosition(Floating, position);
        Floating->Show();
        Docked = AddBar(QStringLiteral("Docked"));
        Docked->ItemLinks()->AddItem(AddItem(QStringLiteral("Stop")));
        Docked->Show();
    }

    // Goes directly to the manager without changing the real active window. AOther is passed as
    // the LPARAM, which in WM_ACTIVATE names the other window of the switch.
    void Activate(WPARAM AState, HWND AOther = nullptr)
    {
        Manager->ProcessFormMessage(
            Form->Handle(), WM_ACTIVATE, AState, reinterpret_cast<LPARAM>(AOther));
    }
    // Looks at the window itself, since the bar's Visible() stays true while the deactivation
    // hides it.
    bool Shows(TqxBar *ABar) { return IsWindowVisible(ABar->Control()->Handle()); }

    TqxBar *Floating = nullptr;
    TqxBar *Docked = nullptr;
};

TEST_F(FormMessageTest, FloatingToolbarsHideWithTheActivationAndComeBack)
{
    Activate(WA_ACTIVE);
    ASSERT_TRUE(Shows(Floating));
    // No other window is named here, which counts as leaving the program's windows; the step with
    // the docked toolbar's handle is the contrast.
    Activate(WA_INACTIVE);
    EXPECT_FALSE(Shows(Floating));
    EXPECT_TRUE(Shows(Docked));
    EXPECT_TRUE(Floating->Visible()) << "the bar stays visible; only its window hides";
    Activate(WA_ACTIVE);
    EXPECT_TRUE(Shows(Floating));

    // Another window of the program that is not a form keeps them.
    Activate(WA_INACTIVE, Docked->Control()->Handle());
    EXPECT_TRUE(Shows(Floating));
    Activate(WA_ACTIVE);

    // Without the option only the activation is recorded.
    Manager->SetHideFloatingBarsWhenInactive(false);
    // The option is off by now, so the manager must note the lost activation and still leave the
    // window alone.
    Activate(WA_INACTIVE);
    EXPECT_FALSE(Manager->MainFormActive());
    EXPECT_TRUE(Shows(Floating));
}

TEST_F(FormMessageTest, FloatingToolbarsAreKeptInTheWorkAreaAtTheOwnersCentre)
{
    TqxBar *away = AddBar(QStringLiteral("Away"));
    // The same point that the expected places depend on: the middle of the owner form picks the
    // work area.
    const TRect work = GetWorkAreaAtPoint(
        TPoint{Form->Left() + Form->Width() / 2, Form->Top() + Form->Height() / 2});
    struct Case
    {
        Integer Left, Top;
        Integer ExpectedLeft, ExpectedTop;
    };
    // The size counted here is the client size alone, 80 by 30: with a right edge of 1600, a left
    // of 1700 is moved back to 1600 - 80 = 1520. A place that already fits isn't touched.
    const Case cases[] = {
        {-500, -500, work.Left, work.Top},
        {work.Right + 100, work.Bottom + 100, work.Right - 80, work.Bottom - 30},
        {work.Left + 10, work.Top + 20, work.Left + 10, work.Top + 20},
    };
    for (const Case &c : cases) {
        // A new position for each row, so nothing moved in the row before is carried over.
        TqxBarStoredPosition position;
        position.DockingStyle = TqxBarStoredPosition::DockedFloating;
        position.FloatLeft = c.Left;
        position.FloatTop = c.Top;
        position.FloatClientWidth = 80;
        position.FloatClientHeight = 30;
        Manager->PositionStore()->SetBarPosition(away, position);
        Manager->KeepFloatingBarsInWorkArea();
        // Read back from the store, because the toolbar is never shown in this test and the store
        // is where its place was set.
        const TqxBarStoredPosition moved = Manager->PositionStore()->GetBarPosition(away);
        EXPECT_EQ(moved.FloatLeft, c.ExpectedLeft) << c.Left;
        EXPECT_EQ(moved.FloatTop, c.ExpectedTop) << c.Top;
    }
}

} // namespace
