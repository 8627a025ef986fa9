// The floating caption's close button and caption buttons: a press holds the mouse until the
// release, the button shows pressed only while the pointer is on it, and only a release on the
// pressed button acts.

#include "dock_fixture.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/accessibility/bar_control_helpers.h"
#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/toolbars/caption_buttons.h"
#include "ui/bars/toolbars/caption_press.h"
#include "ui/bars/toolbars/toolbar_drag.h"
#include "ui/common/core/geometry.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace dock_test;

namespace {

constexpr UINT WM_RUN_SCRIPT = WM_APP + 7;

class ToolbarCaptionPressTest : public DockFixture
{
protected:
    ToolbarCaptionPressTest()
    {
        Bar = AddToolbar(QStringLiteral("Tools"), 0, {{23, 22}, {23, 22}, {23, 22}});
        Bar->SetVisible(true);
        ToggleBarDocking(Bar);
        // In one row: room for two caption buttons beside the floating mark and the close button.
        Window()->SetBounds(Window()->Left(), Window()->Top(), 100, Window()->Height());
        Manager->OnBarClose = [this](TqxBarManager *, TqxBar *ABar) {
            Log.push_back("closed " + ABar->Caption().toStdString());
        };
        SavedFormProc = Form->WindowProc();
        Form->SetWindowProc([this](TMessage &Message) {
            if (Message.Msg == WM_RUN_SCRIPT) {
                // The input belongs to the press loop: while the press is still getting ready
                // (closing menus, activating the form) the script waits its turn.
                if (Script && GetCapture() == nullptr && ++ScriptDelays < 100) {
                    PostMessage(Form->Handle(), WM_RUN_SCRIPT, 0, 0);
                    return;
                }
                if (Script) {
                    Script();
                }
                return;
            }
            SavedFormProc(Message);
        });
    }
    ~ToolbarCaptionPressTest() override { Form->SetWindowProc(SavedFormProc); }

    TqxBarControl *Window() const { return Bar->Control(); }

    /// A window point as the client point the mouse messages carry.
    TPoint ToClient(const TPoint &AWindowPoint) const
    {
        const TRect m = Window()->GetNonClientMargins();
        return TPoint{AWindowPoint.X - m.Left, AWindowPoint.Y - m.Top};
    }

    static TPoint Centre(const TRect &R)
    {
        return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }

    /// Presses at a window point; once the press loop runs, a message it passes on to the form
    /// posts the moves and the release for the loop. (Input made ahead of the press would share
    /// the pointer's state with it: Qt keeps one state per pointer.)
    void Press(const std::vector<TPoint> &AMoves, const TPoint &ARelease, const TPoint &APress)
    {
        HWND window = Window()->Handle();
        Script = [=, this] {
            for (const TPoint &point : AMoves) {
                SimulateMouse(window, WM_MOUSEMOVE, ToClient(point), 0, TInputDelivery::Post);
            }
            SimulateMouse(window, WM_LBUTTONUP, ToClient(ARelease), 0, TInputDelivery::Post);
        };
        ScriptDelays = 0;
        PostMessage(Form->Handle(), WM_RUN_SCRIPT, 0, 0);
        SimulateMouse(window, WM_LBUTTONDOWN, ToClient(APress));
        Script = nullptr;
    }

    std::function<void()> Script;
    Integer ScriptDelays = 0;
    TWndMethod SavedFormProc;
    TqxBar *Bar = nullptr;
    std::vector<std::string> Log;
};

TEST_F(ToolbarCaptionPressTest, TheCloseButtonShowsPressedOnlyWhileThePointerIsOnIt)
{
    ASSERT_FALSE(Window()->IsDocked());
    const TRect close = Window()->GetCloseButtonWindowRect();
    ASSERT_FALSE(close.IsEmpty());
    const TPoint on = Centre(close);
    const TPoint beside{close.Left - 10, on.Y};
    TqxCaptionButtonPress press(Window());
    EXPECT_FALSE(press.Start(beside));
    ASSERT_TRUE(press.Start(on));
    EXPECT_EQ(Window()->CloseButtonState(), 2);
    press.MouseMove(beside);
    EXPECT_EQ(Window()->CloseButtonState(), 1);
    press.MouseMove(on);
    EXPECT_EQ(Window()->CloseButtonState(), 2);
    EXPECT_TRUE(press.Release(on));
    EXPECT_EQ(Window()->CloseButtonState(), 1);
    ASSERT_TRUE(press.Start(on));
    EXPECT_FALSE(press.Release(beside));
    EXPECT_EQ(Window()->CloseButtonState(), 0);
}

TEST_F(ToolbarCaptionPressTest, TheCloseButtonIsCentredAtTheRightEndOfThePaintersCaption)
{
    ASSERT_FALSE(Window()->IsDocked());
    TqxBarPainter *painter = Window()->GetPainter();
    ASSERT_NE(painter, nullptr);
    const TRect band = Window()->GetCaptionRect();
    EXPECT_EQ(band,
              painter->GetFloatingCaptionRect(TRect{0, 0, Window()->Width(), Window()->Height()}));
    const TRect close = Window()->GetCloseButtonWindowRect();
    const Integer side = painter->GetSmallCaptionHeight();
    const TSize size = painter->GetCaptionButtonSize();
    const TRect cell{band.Right - side, band.Top, band.Right, band.Bottom};
    EXPECT_GE(close.Left, cell.Left);
    EXPECT_LE(close.Right, cell.Right);
    EXPECT_GE(close.Top, cell.Top);
    EXPECT_LE(close.Bottom, cell.Bottom);
    // Centred along a side only where the button is smaller than the cell.
    EXPECT_EQ(close.Width(), std::min(size.cx, cell.Width()));
    EXPECT_EQ(close.Height(), std::min(size.cy, cell.Height()));
    EXPECT_LE(std::abs((close.Left - cell.Left) - (cell.Right - close.Right)), 1);
}

TEST_F(ToolbarCaptionPressTest, TheCloseButtonLightsUnderThePointerInLooksWithAMenuBrush)
{
    struct TCase
    {
        TqxBarManagerStyle Style;
        Integer OnIt;
    };
    // The plain looks draw the system's button, which has no hot look.
    for (const TCase &c : {TCase{bmsOffice11, 1}, TCase{bmsFlat, 1}, TCase{bmsEnhanced, 0}}) {
        SCOPED_TRACE(int(c.Style));
        Manager->SetStyle(c.Style);
        ASSERT_FALSE(Window()->IsDocked());
        const TRect close = Window()->GetCloseButtonWindowRect();
        ASSERT_FALSE(close.IsEmpty());
        const TPoint on = Centre(close);
        HWND window = Window()->Handle();
        SimulateMouse(window, WM_MOUSEMOVE, ToClient(on));
        EXPECT_EQ(Window()->CloseButtonState(), c.OnIt);
        SimulateMouse(window, WM_MOUSEMOVE, ToClient(TPoint{close.Left - 10, on.Y}));
        EXPECT_EQ(Window()->CloseButtonState(), 0);
        SimulateMouse(window, WM_MOUSEMOVE, ToClient(on));
        SimulateMouseLeave(window);
        EXPECT_EQ(Window()->CloseButtonState(), 0);
    }
}

TEST_F(ToolbarCaptionPressTest, TheCloseButtonClosesOnlyOnAReleaseOnIt)
{
    const TRect close = Window()->GetCloseButtonWindowRect();
    const TPoint on = Centre(close);
    const TPoint beside{close.Left - 10, on.Y};
    // Off the button and released there: nothing happens, the look goes back to normal.
    Press({beside}, beside, on);
    EXPECT_TRUE(Bar->Visible());
    EXPECT_EQ(Window()->CloseButtonState(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(Log.empty());
    // Away and back again before the release: the bar closes.
    Press({beside, on}, on, on);
    EXPECT_FALSE(Bar->Visible());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Log, std::vector<std::string>{"closed Tools"});
}

TEST_F(ToolbarCaptionPressTest, ACaptionButtonClicksOnlyWhenReleasedOnItself)
{
    const TRect close = Window()->GetCloseButtonWindowRect();
    TqxBarCaptionButton *first = Bar->CaptionButtons()->Add();
    TqxBarCaptionButton *second = Bar->CaptionButtons()->Add();
    first->SetOnClick([this](TObject *) { Log.push_back("first"); });
    second->SetOnClick([this](TObject *) { Log.push_back("second"); });
    // The window placed them in its caption.
    ASSERT_FALSE(first->Bounds().IsEmpty());
    ASSERT_FALSE(second->Bounds().IsEmpty());
    const TPoint onFirst = Centre(first->Bounds());
    const TPoint onSecond = Centre(second->Bounds());
    const TPoint offWindow{Window()->Width() + 30, Window()->Height() + 30};
    ASSERT_LT(first->Bounds().Right, close.Left);

    TqxCaptionButtonPress press(Window());
    ASSERT_TRUE(press.Start(onFirst));
    EXPECT_EQ(first->State(), cbsPressed);
    press.MouseMove(onSecond);
    EXPECT_EQ(first->State(), cbsNormal);
    EXPECT_FALSE(press.Release(onSecond));

    // Released on another button or off the window: no click.
    Press({onSecond}, onSecond, onFirst);
    EXPECT_TRUE(Log.empty());
    Press({offWindow}, offWindow, onFirst);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(first->State(), cbsNormal);
    EXPECT_EQ(GetCapture(), nullptr);
    Press({onFirst}, onFirst, onFirst);
    EXPECT_EQ(Log, std::vector<std::string>{"first"});
    EXPECT_TRUE(Bar->Visible());
    // A press there does not drag the window.
    EXPECT_FALSE(Window()->IsDragPoint(ToClient(onFirst)));
}

TEST_F(ToolbarCaptionPressTest, ADoubleClickOnTheFloatingMarkWorksTheMarkAndLeavesTheBarFloating)
{
    ASSERT_TRUE(Window()->IsMarkActive());
    const TPoint onMark = ToClient(Centre(Window()->GetMarkWindowRect()));
    ASSERT_LT(onMark.Y, 0) << "the mark lies in the caption";
    EXPECT_FALSE(Window()->IsDragPoint(onMark));
    SimulateMouse(Window()->Handle(), WM_LBUTTONDBLCLK, onMark);
    ASSERT_NE(Window(), nullptr);
    EXPECT_FALSE(Window()->IsDocked());
    EXPECT_EQ(Window()->GetMarkState(), 2);
    Window()->SetMarkState(0);
    // Beside the mark the caption still docks the bar.
    const TRect band = Window()->GetCaptionRect();
    const TRect mark = Window()->GetMarkWindowRect();
    const Integer x
        = mark.Left - band.Left > band.Right - mark.Right ? band.Left + 2 : mark.Right + 2;
    SimulateMouse(Window()->Handle(), WM_LBUTTONDBLCLK, ToClient(TPoint{x, Centre(band).Y}));
    EXPECT_TRUE(Window()->IsDocked());
}

TEST_F(ToolbarCaptionPressTest, CaptionButtonsLineUpInTheFloatingCaptionBeforeTheCloseButton)
{
    struct TCase
    {
        const char *Name;
        bool Docked;
        bool AllowClose;
        Integer Count;
        bool AllShown;
    };
    const TCase cases[] = {
        {"floating with a close button", false, true, 2, true},
        {"floating without a close button", false, false, 2, true},
        {"floating, more than the caption holds", false, true, 40, false},
        {"docked", true, true, 2, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        if (Window()->IsDocked() != c.Docked) {
            ToggleBarDocking(Bar);
        }
        ASSERT_EQ(Window()->IsDocked(), c.Docked);
        Bar->SetAllowClose(c.AllowClose);
        Window()->RefreshFrame();
        Bar->CaptionButtons()->Clear();
        for (Integer i = 0; i < c.Count; ++i) {
            Bar->CaptionButtons()->Add();
        }
        TqxBarCaptionButtons *buttons = Bar->CaptionButtons();
        if (c.Docked) {
            // A docked toolbar has no caption: nothing is placed and nothing can be hit.
            EXPECT_TRUE(buttons->GetBoundsRect().IsEmpty());
            EXPECT_TRUE(Window()->GetCloseButtonWindowRect().IsEmpty());
            continue;
        }
        const TRect band = Window()->GetCaptionRect();
        ASSERT_FALSE(band.IsEmpty());
        const Integer side = band.Height();
        const TRect close = Window()->GetCloseButtonWindowRect();
        EXPECT_EQ(close.IsEmpty(), !c.AllowClose);
        // The row of buttons ends where the close button's square begins (or at the band's end).
        const Integer end = c.AllowClose ? band.Right - side : band.Right;
        Integer shown = 0;
        for (Integer i = 0; i < buttons->Count(); ++i) {
            const TRect r = buttons->Buttons(i)->Bounds();
            if (r.IsEmpty()) {
                continue;
            }
            ++shown;
            EXPECT_EQ(i, shown - 1) << "only leading buttons are shown";
            EXPECT_GE(r.Left, band.Left);
            EXPECT_LE(r.Right, end);
            // Clear of the floating mark, which this look puts at the band's left end.
            const TRect mark = Window()->GetMarkWindowRect();
            EXPECT_TRUE(r.Right <= mark.Left || r.Left >= mark.Right);
            EXPECT_GE(r.Top, band.Top);
            EXPECT_LE(r.Bottom, band.Bottom);
            EXPECT_EQ(buttons->GetButtonAtPos(Centre(r)), i);
            if (i > 0) {
                EXPECT_EQ(r.Left - buttons->Buttons(i - 1)->Bounds().Left, side);
            }
        }
        ASSERT_GT(shown, 0);
        EXPECT_EQ(shown == c.Count, c.AllShown);
        const TRect last = buttons->Buttons(shown - 1)->Bounds();
        EXPECT_GE(end - last.Right, 0);
        EXPECT_LT(end - last.Right, side);
        // The caption still drags the window beside the buttons and the mark.
        const TRect mark = Window()->GetMarkWindowRect();
        TPoint free{band.Left, band.Top + 1};
        while (free.X < band.Right
               && (PointInRect(mark, free) || buttons->GetButtonAtPos(free) >= 0
                   || PointInRect(close, free))) {
            ++free.X;
        }
        ASSERT_LT(free.X, band.Right);
        EXPECT_TRUE(Window()->IsDragPoint(ToClient(free)));
    }
}

TEST_F(ToolbarCaptionPressTest, ACaptionButtonFollowsThePointerAndShowsItsGlyph)
{
    TqxBarCaptionButton *button = Bar->CaptionButtons()->Add();
    TqxBarCaptionButton *disabled = Bar->CaptionButtons()->Add();
    disabled->SetEnabled(false);
    for (TqxBarCaptionButton *b : {button, disabled}) {
        TOwnedPtr<TBitmap> glyph(new TBitmap);
        // White around the edge, the colour that goes transparent; red in the middle.
        glyph->SetSize(7, 7);
        glyph->Canvas()->Brush()->SetColor(clWhite);
        glyph->Canvas()->FillRect(TRect{0, 0, 7, 7});
        glyph->Canvas()->Brush()->SetColor(clRed);
        glyph->Canvas()->FillRect(TRect{2, 2, 5, 5});
        b->SetGlyph(glyph.get());
    }
    button->SetHint(QStringLiteral("Pin the bar"));
    disabled->SetHint(QStringLiteral("Settings"));
    const TPoint on = Centre(button->Bounds());
    HWND window = Window()->Handle();
    SimulateMouse(window, WM_MOUSEMOVE, ToClient(on));
    EXPECT_EQ(button->State(), cbsHot);
    // The hot button's hint is asked for; a disabled button gives none.
    EXPECT_EQ(Manager->HintObject(), button);
    SimulateMouse(window, WM_MOUSEMOVE, ToClient(Centre(disabled->Bounds())));
    EXPECT_EQ(button->State(), cbsNormal);
    EXPECT_EQ(disabled->State(), cbsDisabled);
    EXPECT_EQ(Manager->HintObject(), nullptr);

    HDC dc = GetWindowDC(window);
    EXPECT_EQ(GetPixel(dc, on.X, on.Y), RGB(255, 0, 0));
    const TPoint onDisabled = Centre(disabled->Bounds());
    EXPECT_NE(GetPixel(dc, onDisabled.X, onDisabled.Y), RGB(255, 0, 0));
    ReleaseDC(window, dc);
}

TEST_F(ToolbarCaptionPressTest, APressClosesTheOpenMenuAndBringsTheFormForwardFirst)
{
    auto *menu = AddItem<TqxBarSubItem>(QStringLiteral("Menu"));
    menu->ItemLinks()->AddItem(AddItem(QStringLiteral("Entry")));
    TqxBarItemLink *menuLink = Bar->ItemLinks()->AddItem(menu);
    TqxBarCaptionButton *button = Bar->CaptionButtons()->Add();
    bool menuOpenAtClick = true;
    button->SetOnClick([&](TObject *) {
        menuOpenAtClick = Window()->ChildBar() != nullptr || GetActiveBarControl() != nullptr;
    });
    auto openMenu = [&] {
        HWND window = Window()->Handle();
        const TPoint point = Centre(menuLink->ItemRect());
        SimulateMouse(window, WM_MOUSEMOVE, point);
        SimulateMouse(window, WM_LBUTTONDOWN, point);
        SimulateMouse(window, WM_LBUTTONUP, point);
        ASSERT_NE(Window()->ChildBar(), nullptr);
    };
    // A whole press: the menu is gone by the time the button acts.
    openMenu();
    const TPoint on = Centre(button->Bounds());
    Press({}, on, on);
    EXPECT_FALSE(menuOpenAtClick);
    EXPECT_EQ(GetActiveBarControl(), nullptr);

    // The form comes forward only for toolbars that stay while it is inactive.
    TOwnedPtr<TForm> other(new TForm(nullptr));
    other->SetBounds(500, 20, 100, 100);
    other->Show();
    for (const bool hideWhenInactive : {true, false}) {
        SCOPED_TRACE(hideWhenInactive ? "hidden while inactive" : "shown while inactive");
        Manager->SetHideFloatingBarsWhenInactive(hideWhenInactive);
        openMenu();
        SetActiveWindow(other->Handle());
        EXPECT_TRUE(Window()->PrepareCaptionButtonPress());
        EXPECT_EQ(Window()->ChildBar(), nullptr);
        EXPECT_EQ(GetActiveWindow(), hideWhenInactive ? other->Handle() : Form->Handle());
    }
}

} // namespace

TEST_F(ToolbarCaptionPressTest, TheKeyboardReachesTheCaptionButtonsAfterTheItemsAndPressesThem)
{
    TqxBarCaptionButton *first = Bar->CaptionButtons()->Add();
    TqxBarCaptionButton *second = Bar->CaptionButtons()->Add();
    first->SetOnClick([this](TObject *) { Log.push_back("first"); });
    second->SetOnClick([this](TObject *) { Log.push_back("second"); });
    second->SetKeyTip(QStringLiteral("S"));
    TqxBarAccessibilityHelper *bar = GetBarObjectHelper(Window());
    ASSERT_NE(bar, nullptr);
    // The items, then the buttons' helper, whose children run from the last button.
    ASSERT_EQ(bar->GetChildHelperCount(), 4);
    TqxBarAccessibilityHelper *buttons = bar->ChildHelper(3);
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(bar->GetNavigationChildIndex(buttons), 3);
    EXPECT_EQ(buttons->ParentHelper(), bar);
    ASSERT_EQ(buttons->GetChildHelperCount(), 2);
    EXPECT_EQ(buttons->ChildHelper(0), GetBarObjectHelper(second));
    EXPECT_EQ(buttons->GetNavigationChildIndex(GetBarObjectHelper(first)), 1);
    TqxBarAccessibilityHelper *secondHelper = GetBarObjectHelper(second);
    const TRect screen = secondHelper->ScreenRect();
    EXPECT_EQ(screen.Width(), second->Bounds().Width());
    EXPECT_EQ(secondHelper->GetKeyTipText(), QStringLiteral("S"));
    EXPECT_EQ(GetBarObjectHelper(first)->GetKeyTipText(), QStringLiteral("Y"));
    // Each button's key tip stands centred on it, and shows disabled with the button.
    first->SetEnabled(false);
    for (TqxBarCaptionButton *button : {first, second}) {
        TqxBarKeyTipInfo tip;
        GetBarObjectHelper(button)->GetKeyTipInfo(tip);
        const TRect r = GetBarObjectHelper(button)->ScreenRect();
        EXPECT_TRUE(tip.Visible);
        EXPECT_EQ(tip.BasePoint, (TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
        EXPECT_EQ(tip.HorzAlign, 2);
        EXPECT_EQ(tip.VertAlign, 2);
        EXPECT_EQ(tip.Enabled, button == second);
    }
    first->SetEnabled(true);

    // Menu mode on the last item; Tab goes on to the buttons, Enter clicks the chosen one. The
    // pointer rests below the window, where it lights no button.
    const TRect window = Window()->BoundsRect();
    SetCursorPos(window.Left + 10, window.Bottom + 40);
    BarNavigationController()->ChangeSelection(false, bar->ChildHelper(2), nullptr);
    ASSERT_EQ(GetActiveBarControl(), Window());
    SimulateKeyPress(Form->Handle(), VK_TAB);
    EXPECT_EQ(BarNavigationController()->GetSelectedHelper(), secondHelper);
    EXPECT_EQ(GetActiveBarControl(), Window()) << "the window keeps menu mode";
    EXPECT_EQ(second->State(), cbsHot) << "chosen by keyboard, wherever the pointer is";
    SimulateKeyPress(Form->Handle(), VK_TAB);
    EXPECT_EQ(BarNavigationController()->GetSelectedHelper(), GetBarObjectHelper(first));
    EXPECT_EQ(second->State(), cbsNormal);
    SimulateKeyPress(Form->Handle(), VK_RETURN);
    EXPECT_EQ(Log, std::vector<std::string>{"first"});
    EXPECT_EQ(first->State(), cbsNormal);
    EXPECT_EQ(GetActiveBarControl(), nullptr);

    // Escape on a button leaves menu mode without a click.
    BarNavigationController()->ChangeSelection(false, secondHelper, nullptr);
    EXPECT_EQ(GetActiveBarControl(), Window());
    SimulateKeyPress(Form->Handle(), VK_ESCAPE);
    EXPECT_EQ(GetActiveBarControl(), nullptr);
    EXPECT_EQ(Log.size(), 1u);
}

namespace {

TEST_F(ToolbarCaptionPressTest, WhileAnotherBarsMenuIsOpenTheCaptionButtonsIgnoreThePointer)
{
    TqxBarCaptionButton *button = Bar->CaptionButtons()->Add();
    button->SetHint(QStringLiteral("Pin the bar"));
    TqxBar *other = AddToolbar(QStringLiteral("Other"), 0, {});
    auto *menu = AddItem<TqxBarSubItem>(QStringLiteral("Menu"));
    menu->ItemLinks()->AddItem(AddItem(QStringLiteral("Entry")));
    TqxBarItemLink *menuLink = other->ItemLinks()->AddItem(menu);
    other->SetVisible(true);
    HWND otherWindow = other->Control()->Handle();
    SimulateMouse(otherWindow, WM_LBUTTONDOWN, Centre(menuLink->ItemRect()));
    SimulateMouse(otherWindow, WM_LBUTTONUP, Centre(menuLink->ItemRect()));
    ASSERT_NE(other->Control()->ChildBar(), nullptr);

    const TPoint on = ToClient(Centre(button->Bounds()));
    SimulateMouse(Window()->Handle(), WM_MOUSEMOVE, on);
    EXPECT_EQ(button->State(), cbsNormal);
    EXPECT_EQ(Manager->HintObject(), nullptr);

    other->Control()->HideAll();
    ASSERT_EQ(GetActiveBarControl(), nullptr);
    SimulateMouse(Window()->Handle(), WM_MOUSEMOVE, TPoint{on.X + 1, on.Y});
    EXPECT_EQ(button->State(), cbsHot);
    EXPECT_EQ(Manager->HintObject(), button);
}

} // namespace
