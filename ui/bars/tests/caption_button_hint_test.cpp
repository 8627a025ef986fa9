// A floating toolbar's caption button gives the bar hint its own hint: when it turns hot under
// the pointer or by the keyboard, placed by the look from the button's bounds, and gone when it
// turns normal again, leaving another object's hint alone.

#include "fading_look.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "testing/support/fake_clock.h"
#include "ui/bars/accessibility/bar_control_helpers.h"
#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/hints/bar_hint_window.h"
#include "ui/bars/hints/bar_hints.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/toolbars/caption_buttons.h"
#include "ui/bars/toolbars/toolbar_control.h"

namespace {

/// Places a hint at the bottom left of the rectangle it is shown for.
class TRectHintPainter : public TqxBarEnhancedPainter
{
    FW_CLASS(TRectHintPainter, TqxBarEnhancedPainter)

public:
    using TqxBarEnhancedPainter::TqxBarEnhancedPainter;
    TPoint CalcHintPosition(TCustomqxBarControl *ABarWindow,
                            const TRect &AItemRect,
                            TSize,
                            TPoint) const override
    {
        return ABarWindow->ClientToScreen(TPoint{AItemRect.Left, AItemRect.Bottom});
    }
};

class CaptionButtonHintTest : public TFadingBarFixture
{
protected:
    CaptionButtonHintTest()
    {
        Manager->UseLook(TRectHintPainter::StaticClass());
        Manager->SetHideFloatingBarsWhenInactive(false);
        auto *play = new TqxBarButton(Form.get());
        play->SetCaption(QStringLiteral("Play"));
        Bar->ItemLinks()->AddItem(play);
        Button = Bar->CaptionButtons()->Add();
        Button->SetHint(QStringLiteral("Pin the bar"));
        Bar->SetDockingStyle(dsNone);
        Window()->SetBounds(Window()->Left(), Window()->Top(), 160, Window()->Height());
    }

    TqxBarControl *Window() const { return Bar->Control(); }
    /// The button's bounds on the screen.
    TRect ScreenBounds() const
    {
        const TRect window = Window()->BoundsRect();
        const TRect bounds = Button->Bounds();
        return TRect{window.Left + bounds.Left,
                     window.Top + bounds.Top,
                     window.Left + bounds.Right,
                     window.Top + bounds.Bottom};
    }
    /// The pointer over a window point, as the mouse messages carry it.
    void MoveTo(const TPoint &AWindowPoint)
    {
        const TRect m = Window()->GetNonClientMargins();
        SimulateMouse(Window()->Handle(),
                      WM_MOUSEMOVE,
                      TPoint{AWindowPoint.X - m.Left, AWindowPoint.Y - m.Top});
    }
    TPoint HintTopLeft() const
    {
        const TRect r = BarHintWindow()->BoundsRect();
        return TPoint{r.Left, r.Top};
    }

    testing_support::TFakeClock Clock;
    TqxBarCaptionButton *Button = nullptr;
};

} // namespace

TEST_F(CaptionButtonHintTest, TheHotButtonsHintStandsWhereTheLookPutsItsBounds)
{
    ASSERT_FALSE(Button->Bounds().IsEmpty());
    const TRect bounds = Button->Bounds();
    MoveTo(TPoint{(bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2});
    ASSERT_EQ(Button->State(), cbsHot);
    Clock.Advance(1000);
    ASSERT_TRUE(Manager->IsHintShowing());
    EXPECT_EQ(HintTopLeft(), (TPoint{ScreenBounds().Left, ScreenBounds().Bottom}));

    // Off the button onto the bar's item: the button's hint goes, the item's may come.
    const TRect item = Bar->ItemLinks()->Links(0)->ItemRect();
    const TRect m = Window()->GetNonClientMargins();
    MoveTo(TPoint{m.Left + (item.Left + item.Right) / 2, m.Top + (item.Top + item.Bottom) / 2});
    EXPECT_EQ(Button->State(), cbsNormal);
    EXPECT_NE(Manager->HintObject(), Button);
}

TEST_F(CaptionButtonHintTest, AButtonChosenByTheKeyboardShowsItsHint)
{
    const TRect window = Window()->BoundsRect();
    SetCursorPos(window.Left + 10, window.Bottom + 40);
    BarNavigationController()->ChangeSelection(false, GetBarObjectHelper(Button), nullptr);
    ASSERT_EQ(Button->State(), cbsHot);
    EXPECT_EQ(Manager->HintObject(), Button);
    Clock.Advance(1000);
    ASSERT_TRUE(Manager->IsHintShowing());
    EXPECT_EQ(HintTopLeft(), (TPoint{ScreenBounds().Left, ScreenBounds().Bottom}));
    BarNavigationController()->EndKeyboardNavigation();
    EXPECT_EQ(Button->State(), cbsNormal);
    EXPECT_FALSE(Manager->IsHintShowing());
}
