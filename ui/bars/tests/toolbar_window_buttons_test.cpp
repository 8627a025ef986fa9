// The toolbar window's own buttons and its move handle: the main menu bar's close button takes
// room at the bar's end, a press holds it until the release, and only a release on it tells the
// program; a toolbar that moves to another docking style is reported once per move; the grip of
// a docked toolbar shows the move cursor.

#include "dock_fixture.h"
#include "platform/win/messages.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "ui/bars/toolbars/toolbar_drag.h"
#include "ui/common/core/geometry.h"

#include <vector>

using namespace dock_test;

namespace {

// Sets up a main menu bar of two 40 by 20 items with the manager's close button switched on. The
// tests ask the bar's window about its button 2, the close button, and read Clicks to learn
// whether the program was told.
class MainMenuCloseButtonTest : public DockFixture
{
protected:
    MainMenuCloseButtonTest()
    {
        Menu = AddToolbar(QStringLiteral("MainMenu"), 0, {{40, 20}, {40, 20}});
        Menu->SetIsMainMenu(true);
        Menu->SetAllowQuickCustomizing(false);
        Menu->SetVisible(true);
        // The sender has to be the manager, not the bar or its window, since the close button
        // belongs to the manager's settings.
        Manager->OnCloseButtonClick = [this](TObject *Sender) {
            EXPECT_EQ(Sender, Manager);
            ++Clicks;
        };
        Manager->SetShowCloseButton(true);
    }

    TqxBarControl *Window() const { return Menu->Control(); }
    TPoint CloseCentre() const
    {
        // The rectangle is read afresh on each call, so the point follows the current layout. A
        // button from 180 to 196 across gives x = 188.
        const TRect r = Window()->GetMDIButtonRect(2);
        return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    void Mouse(UINT AMessage, const TPoint &APoint)
    {
        SimulateMouse(Window()->Handle(), AMessage, APoint);
    }

    TqxBar *Menu = nullptr;
    Integer Clicks = 0;
};

} // namespace

TEST_F(MainMenuCloseButtonTest, TheButtonSitsAtTheEndOfTheMenuBarOnlyWhileShown)
{
    ASSERT_TRUE(Window()->HasMDIOrCloseButtons());
    const TRect close = Window()->GetMDIButtonRect(2);
    ASSERT_FALSE(close.IsEmpty());
    // The button ends where the mark's strip begins: in a client area 200 wide with a mark of 12,
    // its right edge has to be 188.
    EXPECT_EQ(close.Right, Window()->ClientWidth() - Window()->GetMarkSize());
    // Shown links count from 0, so link 1 is the second and last item; it may touch the button but
    // not run under it.
    const TRect lastItem = Menu->ItemLinks()->GetShownLink(1)->ItemRect();
    EXPECT_LE(lastItem.Right, close.Left);
    EXPECT_GE(close.Top, 0);
    EXPECT_LE(close.Bottom, Window()->ClientHeight());

    // An ordinary toolbar of the same manager gets no button, although the manager's switch is
    // still on.
    TqxBar *tools = AddToolbar(QStringLiteral("Tools"), 1, {{23, 22}});
    tools->SetVisible(true);
    EXPECT_FALSE(tools->Control()->HasMDIOrCloseButtons());
    Manager->SetShowCloseButton(false);
    EXPECT_FALSE(Window()->HasMDIOrCloseButtons());
}

TEST_F(MainMenuCloseButtonTest, OnlyAReleaseOnThePressedButtonTellsTheProgram)
{
    const TPoint on = CloseCentre();
    // Same height as the button but near the bar's left edge, so only the horizontal move takes
    // the pointer off it.
    const TPoint off{2, on.Y};
    Mouse(WM_LBUTTONDOWN, on);
    EXPECT_EQ(GetCapture(), Window()->Handle());
    // The states seen in these tests are 0 at rest, 2 under the pointer, 3 pressed with the
    // pointer moved away, and 4 pressed with the pointer on it.
    EXPECT_EQ(Window()->GetMDIButtonState(2), 4);
    Mouse(WM_MOUSEMOVE, off);
    EXPECT_EQ(Window()->GetMDIButtonState(2), 3);
    Mouse(WM_LBUTTONUP, off);
    EXPECT_EQ(Clicks, 0);
    EXPECT_EQ(Window()->GetMDIButtonState(2), 0);
    // The capture ends with the release even when the release did not count as a click; otherwise
    // the window would go on taking the mouse.
    EXPECT_NE(GetCapture(), Window()->Handle());

    // Moving back onto it before the release shows it pressed again and counts.
    Mouse(WM_LBUTTONDOWN, on);
    Mouse(WM_MOUSEMOVE, off);
    Mouse(WM_MOUSEMOVE, on);
    EXPECT_EQ(Window()->GetMDIButtonState(2), 4);
    Mouse(WM_LBUTTONUP, on);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(MainMenuCloseButtonTest, ThePointerMakesTheButtonHotAndCustomizingDisablesThePress)
{
    Mouse(WM_MOUSEMOVE, CloseCentre());
    EXPECT_EQ(Window()->GetMDIButtonState(2), 2);
    Mouse(WM_MOUSEMOVE, TPoint{2, CloseCentre().Y});
    EXPECT_EQ(Window()->GetMDIButtonState(2), 0);

    Manager->SetIsCustomizing(true);
    // Press and release both come while customizing, so a count here could only come from a press
    // that should have been ignored.
    Mouse(WM_LBUTTONDOWN, CloseCentre());
    Mouse(WM_LBUTTONUP, CloseCentre());
    Manager->SetIsCustomizing(false);
    EXPECT_EQ(Clicks, 0);
}

TEST_F(DockFixture, AToolbarMovedToAnotherDockingStyleIsReportedOncePerMove)
{
    TqxBar *bar = AddToolbar(QStringLiteral("Tools"), 0, {{23, 22}});
    bar->SetVisible(true);
    std::vector<TqxBarDockingStyle> log;
    // The style is read from the bar inside the handler, so the log also proves that the new style
    // is already in place when the event fires.
    Manager->OnBarDockingStyleChange
        = [&](TqxBarManager *, TqxBar *ABar) { log.push_back(ABar->GetDockingStyle()); };
    // Cleared by hand, so the mark found after the next call was set by that call.
    bar->ChangedMark = false;
    bar->SetDockingStyle(dsNone);
    EXPECT_TRUE(bar->ChangedMark);
    // Setting the style the bar already has is no move and must add nothing to the log.
    bar->SetDockingStyle(dsNone);
    bar->SetDockControl(Manager->Bars()->DefaultDockControl(dsLeft));
    bar->DockTo(dsBottom, nullptr);
    // The user's double click on the toolbar floats it.
    ToggleBarDocking(bar);
    // Five calls leave four entries: the repeated dsNone is missing, while the dock control,
    // DockTo and the toggle are each logged once.
    EXPECT_EQ(log, (std::vector<TqxBarDockingStyle>{dsNone, dsLeft, dsBottom, dsNone}));
}

TEST_F(DockFixture, TheGripOfADockedToolbarShowsTheMoveCursor)
{
    TqxBar *bar = AddToolbar(QStringLiteral("Tools"), 0, {{23, 22}});
    bar->SetVisible(true);
    // WM_SETCURSOR carries a hit code but no position, so the real pointer is moved first for the
    // window to find it there. The answer is the cursor the window then holds.
    auto cursorAt = [&](TPoint AClient) {
        TqxBarControl *window = bar->Control();
        const TPoint screen = window->ClientToScreen(AClient);
        SetCursorPos(screen.X, screen.Y);
        SendMessage(window->Handle(),
                    WM_SETCURSOR,
                    reinterpret_cast<WPARAM>(window->Handle()),
                    MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return window->Cursor();
    };
    // Client x = -2 lies left of the client area, in the window's frame, where the grip is; x = 5
    // is inside the client area.
    EXPECT_EQ(cursorAt(TPoint{-2, 5}), crSizeAll);
    EXPECT_EQ(cursorAt(TPoint{5, 5}), crDefault);
    bar->SetBorderStyle(bbsNone);
    EXPECT_EQ(cursorAt(TPoint{-2, 5}), crDefault) << "without a border there is no grip";
}
