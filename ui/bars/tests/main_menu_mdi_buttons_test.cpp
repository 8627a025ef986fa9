// The main menu bar of an MDI parent form with a maximized child: the child's minimize, restore
// and close buttons appear at the bar's end only while the active child is maximized, are drawn
// by the painter in their normal, hot and pressed looks, and a click sends their command to the
// child through real mouse input.

#include "dock_fixture.h"
#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/mdi_forms.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/menus/system_menu.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/system_menu_item.h"
#include "ui/bars/windows/system_menu_item_control.h"
#include "ui/common/windows/window_utils.h"

#include <QImage>

#include <vector>

using namespace dock_test;

namespace {

// Fixture with an MDI main form, a main menu bar holding two items, and one child that is shown
// but not maximized. Tests call Maximize themselves, so each can look at the state before it. The
// form style is set before the child is created, because the child needs an MDI parent.
class MainMenuMDIButtonsTest : public DockFixture
{
protected:
    MainMenuMDIButtonsTest()
    {
        AppForms().FormCreated(Form.get()); // the main form; it forgets it when freed
        Form->SetFormStyle(fsMDIForm);
        Form->SetBounds(20, 20, 500, 360);
        Menu = AddToolbar(QStringLiteral("MainMenu"), 0, {{40, 20}, {40, 20}});
        Menu->SetIsMainMenu(true);
        Menu->SetAllowQuickCustomizing(false);
        Menu->SetVisible(true);
        Child = new TForm(Form.get());
        Child->SetFormStyle(fsMDIChild);
        Child->SetBounds(10, 10, 200, 120);
        Child->Show();
    }

    TqxBarControl *Window() const { return Menu->Control(); }
    TPoint ButtonCentre(Integer AIndex) const
    {
        // The rectangle is asked for on each call, so the point follows the current layout. It is
        // in the bar window's client coordinates, the same ones Mouse uses.
        const TRect r = Window()->GetMDIButtonRect(AIndex);
        return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    void Mouse(UINT AMessage, const TPoint &APoint)
    {
        SimulateMouse(Window()->Handle(), AMessage, APoint);
    }
    void Click(Integer AIndex)
    {
        // The move comes first, as with a real pointer, so the button is hot before it is pressed.
        // Press and release both land on the same button, which is what makes a click.
        Mouse(WM_MOUSEMOVE, ButtonCentre(AIndex));
        Mouse(WM_LBUTTONDOWN, ButtonCentre(AIndex));
        Mouse(WM_LBUTTONUP, ButtonCentre(AIndex));
    }
    // Sends the system command a user's maximize would send, so the bar has to notice the change
    // by itself.
    void Maximize() { SendMessage(Child->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0); }

    /// The pixels of a DC inside a rectangle, its edge of one pixel left out.
    static QImage InsideOf(HDC ADC, const TRect &R)
    {
        // The image is two pixels smaller each way. For a rectangle 20 wide, x runs from 0 to 17
        // and reads columns Left + 1 to Left + 18, which skips both edges.
        QImage image(R.Width() - 2, R.Height() - 2, QImage::Format_RGB32);
        for (Integer y = 0; y < image.height(); ++y) {
            for (Integer x = 0; x < image.width(); ++x) {
                // COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the channels
                // are taken apart and put together again instead of copying the value.
                const COLORREF c = GetPixel(ADC, R.Left + 1 + x, R.Top + 1 + y);
                image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
            }
        }
        return image;
    }
    /// The bar window's client pixels inside a button (its edge of one pixel left out, which
    /// the painter does not draw).
    QImage ShownButton(Integer AIndex) const
    {
        HWND window = Window()->Handle();
        // Carries out any pending paint first; without it the pixels read below could still show
        // the previous state.
        UpdateWindow(window);
        const TRect r = Window()->GetMDIButtonRect(AIndex);
        HDC dc = GetDC(window);
        QImage image = InsideOf(dc, r);
        ReleaseDC(window, dc);
        return image;
    }
    /// What the painter draws for the button in a drawing state, on a surface of the window's
    /// client size filled with a colour the painter never uses.
    QImage PaintedButton(Integer AIndex, Integer AState) const
    {
        // The surface is as large as the client area, so the button can be drawn at its real place
        // and r needs no shifting.
        const TRect client = Window()->ClientRect();
        const TRect r = Window()->GetMDIButtonRect(AIndex);
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        // The bitmap is made compatible with the screen, because a new memory DC starts with a
        // monochrome bitmap and one made to match it would have no colours.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, client.Width(), client.Height());
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        // The odd fill colour makes any pixel the painter leaves out stand out as a difference
        // from the window.
        HBRUSH fill = CreateSolidBrush(RGB(1, 2, 3));
        FillRect(dc, &client, fill);
        DeleteObject(fill);
        Window()->GetPainter()->DrawMDIButton(Window(), dc, AIndex, AState, r);
        QImage image = InsideOf(dc, r);
        // The old bitmap goes back in first, since a bitmap must not be deleted while it is
        // selected into a DC.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return image;
    }

    TqxBar *Menu = nullptr;
    TForm *Child = nullptr;
};

} // namespace

TEST_F(MainMenuMDIButtonsTest, TheActiveChildOfTheActiveMainFormCountsAsActive)
{
    SetActiveWindow(Form->Handle());
    auto *other = new TForm(Form.get());
    other->SetFormStyle(fsMDIChild);
    other->Show();
    EXPECT_TRUE(IsFormActive(other));
    EXPECT_FALSE(IsFormActive(Child));
    // Showing the second child made it the active one. This asks the MDI client window to activate
    // the first child again, and the answers must swap.
    SendMessage(MDIClientOf(Form.get())->Handle(),
                WM_MDIACTIVATE,
                reinterpret_cast<WPARAM>(Child->Handle()),
                0);
    EXPECT_TRUE(IsFormActive(Child));
    EXPECT_FALSE(IsFormActive(other));
}

TEST_F(MainMenuMDIButtonsTest, TheButtonsShowOnlyWhileTheActiveChildIsMaximized)
{
    ASSERT_EQ(GetActiveMDIChildHandle(), Child->Handle());
    EXPECT_FALSE(Window()->HasMDIButtons());
    EXPECT_FALSE(Window()->HasMDIOrCloseButtons());
    // The same picture is taken before, during and after the maximized state: the middle one must
    // differ and the last must equal this one.
    const QImage before = ShownButton(2);

    Maximize();
    EXPECT_TRUE(Manager->IsMDIChildMaximized());
    ASSERT_TRUE(Window()->HasMDIButtons());
    // Three buttons at the bar's end, close set apart by 2 pixels, after the last item.
    const Integer width = Window()->GetMDIButtonRect(0).Width();
    EXPECT_EQ(Window()->GetMDIButtonsWidth(), 3 * width + 2);
    // The close button ends where the bar's mark begins, not at the window's edge.
    EXPECT_EQ(Window()->GetMDIButtonRect(2).Right,
              Window()->ClientWidth() - Window()->GetMarkSize());
    EXPECT_EQ(Window()->GetMDIButtonRect(1).Left, Window()->GetMDIButtonRect(0).Right);
    EXPECT_EQ(Window()->GetMDIButtonRect(2).Left, Window()->GetMDIButtonRect(1).Right + 2);
    EXPECT_LE(Menu->ItemLinks()->GetShownLink(1)->ItemRect().Right,
              Window()->GetMDIButtonRect(0).Left);
    for (Integer i = 0; i < 3; ++i) {
        // State 0 is the normal look. Comparing with a direct painter call checks both that the
        // bar paints the button and that it passes the right state.
        EXPECT_EQ(ShownButton(i), PaintedButton(i, 0)) << i;
    }
    EXPECT_NE(ShownButton(2), before);

    // Restored by other means, the buttons go again.
    SendMessage(Child->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(Manager->IsMDIChildMaximized());
    EXPECT_FALSE(Window()->HasMDIButtons());
    EXPECT_EQ(ShownButton(2), before);
}

TEST_F(MainMenuMDIButtonsTest, TheBarMakesRoomForAllThreeButtonsAfterItsItems)
{
    Maximize();
    ASSERT_TRUE(Window()->HasMDIButtons());
    TqxBarItemLinks *links = Menu->ItemLinks();
    Integer items = 0;
    // Adds up every shown link, including the system menu item that leads the bar while the child
    // is maximized.
    for (Integer i = 0; i < links->GetShownCount(); ++i) {
        items += links->GetShownLink(i)->ItemRect().Width();
    }
    const Integer buttons = Window()->GetMDIButtonsWidth();
    const Integer mark = Window()->GetMarkSize();
    EXPECT_EQ(Window()->GetMaxWidth(dsTop), items + buttons + mark);
    // The window may be wider than its contents need but never narrower, whereas the computed
    // maximum above must match exactly.
    EXPECT_GE(Window()->ClientWidth(), items + buttons + mark);
    const TqxBarItemLink *last = links->GetShownLink(links->GetShownCount() - 1);
    // An empty rectangle would pass the next check without proving anything, so the last item must
    // really have been laid out.
    EXPECT_FALSE(last->ItemRect().IsEmpty());
    EXPECT_LE(last->ItemRect().Right, Window()->GetMDIButtonRect(0).Left);
}

TEST_F(MainMenuMDIButtonsTest, OnASideDockedMenuTheButtonsStandOneUnderTheOther)
{
    Maximize();
    Menu->SetDockingStyle(dsLeft);
    ASSERT_TRUE(Window()->IsVertical());
    ASSERT_TRUE(Window()->HasMDIButtons());
    const TRect client = Window()->ClientRect();
    // Holds the rectangle of the button before. It is empty in the first round, which is why the
    // comparisons start with the second button.
    TRect previous{};
    for (Integer i = 0; i < 3; ++i) {
        const TRect r = Window()->GetMDIButtonRect(i);
        SCOPED_TRACE(i);
        EXPECT_FALSE(r.IsEmpty());
        EXPECT_GE(r.Left, client.Left);
        EXPECT_LE(r.Right, client.Right);
        EXPECT_LE(r.Bottom, client.Bottom);
        EXPECT_GT(r.Height(), 0);
        if (i > 0) {
            EXPECT_EQ(r.Left, previous.Left) << "one column";
            EXPECT_GE(r.Top, previous.Bottom) << "each under the one before";
        }
        previous = r;
    }
    // The last of the items ends above the first button.
    const TqxBarItemLinks *links = Menu->ItemLinks();
    const TqxBarItemLink *last = links->GetShownLink(links->GetShownCount() - 1);
    EXPECT_LE(last->ItemRect().Bottom, Window()->GetMDIButtonRect(0).Top);
}

TEST_F(MainMenuMDIButtonsTest, OnAMenuThatWrapsTheButtonsSitAtTheEndOfItsLastRow)
{
    // Six further titles on a form only 200 wide cannot fit in one row together with the buttons,
    // which forces the bar to wrap.
    for (Integer i = 0; i < 6; ++i) {
        auto *item = AddItem<TqxBarButton>(QStringLiteral("Title%1").arg(i));
        Menu->ItemLinks()->AddItem(item);
    }
    Form->SetBounds(20, 20, 200, 360);
    Maximize();
    ASSERT_TRUE(Window()->HasMDIButtons());
    ASSERT_TRUE(Window()->IsMultiRow());
    const TqxBarItemLinks *links = Menu->ItemLinks();
    const TRect first = links->GetShownLink(0)->ItemRect();
    const TRect r0 = Window()->GetMDIButtonRect(0);
    const TRect r2 = Window()->GetMDIButtonRect(2);
    // The first link stands for the whole first row: buttons that start at or below its bottom are
    // on a later row.
    EXPECT_GE(r0.Top, first.Bottom) << "below the first row";
    // No control of the last row reaches into their band: they take the bar's bottom edge.
    EXPECT_EQ(r0.Bottom, Window()->ClientRect().Bottom);
    EXPECT_EQ(r2.Top, r0.Top) << "one row";
    EXPECT_LE(r2.Bottom, Window()->ClientRect().Bottom);
    EXPECT_GT(r2.Right, r0.Right) << "left to right";
}

TEST_F(MainMenuMDIButtonsTest, ThePointerAndAPressShowTheButtonsHotAndPressed)
{
    Maximize();
    ASSERT_TRUE(Window()->HasMDIButtons());
    Mouse(WM_MOUSEMOVE, ButtonCentre(0));
    // The states as these tests see them: 0 normal, 1 disabled, 2 hot, 3 pressed with the pointer
    // off the button, 4 pressed with the pointer on it.
    EXPECT_EQ(Window()->GetMDIButtonState(0), 2);
    EXPECT_EQ(ShownButton(0), PaintedButton(0, 2));
    EXPECT_EQ(Window()->GetMDIButtonState(2), 0);

    Mouse(WM_MOUSEMOVE, ButtonCentre(2));
    Mouse(WM_LBUTTONDOWN, ButtonCentre(2));
    // The press takes the capture, so the bar keeps getting moves and the release when the pointer
    // leaves the button.
    EXPECT_EQ(GetCapture(), Window()->Handle());
    EXPECT_EQ(Window()->GetMDIButtonState(2), 4);
    EXPECT_EQ(ShownButton(2), PaintedButton(2, 4));
    // Button 0 was hot at first and must have been redrawn as normal when the pointer went to
    // button 2.
    EXPECT_EQ(ShownButton(0), PaintedButton(0, 0));
    // Off the button while held: pressed with the pointer outside; the release sends nothing.
    Mouse(WM_MOUSEMOVE, ButtonCentre(0));
    EXPECT_EQ(Window()->GetMDIButtonState(2), 3);
    EXPECT_EQ(ShownButton(2), PaintedButton(2, 3));
    Mouse(WM_LBUTTONUP, ButtonCentre(0));
    // The release came over minimize while close was held. The child is still maximized and
    // visible, so neither command was sent.
    EXPECT_TRUE(IsZoomed(Child->Handle()));
    EXPECT_TRUE(IsWindowVisible(Child->Handle()));
}

TEST_F(MainMenuMDIButtonsTest, AClickOnRestoreRestoresTheChild)
{
    Maximize();
    Click(1);
    EXPECT_FALSE(IsZoomed(Child->Handle()));
    // The bounds given before maximizing come back: 10, 10 with a size of 200 by 120 ends at 210,
    // 130.
    EXPECT_EQ(Child->BoundsRect(), (TRect{10, 10, 210, 130}));
    EXPECT_FALSE(Window()->HasMDIButtons());
}

TEST_F(MainMenuMDIButtonsTest, AClickOnMinimizeMinimizesTheChild)
{
    Maximize();
    Click(0);
    // A minimized child is no longer maximized, so the buttons leave the bar here as well.
    EXPECT_TRUE(IsIconic(Child->Handle()));
    EXPECT_FALSE(Window()->HasMDIButtons());
}

TEST_F(MainMenuMDIButtonsTest, AClickOnCloseClosesTheChild)
{
    // The handler asks for the form to be freed, so closing must end with the window destroyed and
    // not merely hidden.
    Child->OnClose = [](TObject *, TCloseAction &Action) { Action = caFree; };
    // The handle is saved up front because Child must not be used after the form has been freed.
    // IsWindow can still be asked about the old handle.
    HWND child = Child->Handle();
    Maximize();
    Click(2);
    Application->ProcessMessages(); // the release message frees it
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(GetActiveMDIChildHandle(), nullptr);
    EXPECT_FALSE(Manager->IsMDIChildMaximized());
    EXPECT_FALSE(Window()->HasMDIButtons());
}

TEST_F(MainMenuMDIButtonsTest, AButtonGrayedInTheChildsSystemMenuIsDrawnDisabledAndCannotBePressed)
{
    Maximize();
    // Passing false gives the child's own copy of the system menu, so graying an entry there
    // affects this window alone.
    EnableMenuItem(GetSystemMenu(Child->Handle(), false), SC_CLOSE, MF_GRAYED);
    EXPECT_EQ(Window()->GetMDIButtonState(2), 1);
    // The state is read from the menu at once, but changing the menu does not paint the bar, so
    // the repaint is requested before the pixels are compared.
    Window()->RepaintBar();
    EXPECT_EQ(ShownButton(2), PaintedButton(2, 1));
    Click(2);
    EXPECT_TRUE(IsWindowVisible(Child->Handle()));
    // A disabled button does not even begin a press: no capture is taken, and the child stays
    // open.
    EXPECT_NE(GetCapture(), Window()->Handle());
    // Restore stays enabled whatever the menu says.
    EnableMenuItem(GetSystemMenu(Child->Handle(), false), SC_RESTORE, MF_GRAYED);
    EXPECT_EQ(Window()->GetMDIButtonState(1), 0);
}

TEST_F(MainMenuMDIButtonsTest, TheSystemMenuItemLeadsTheMenuBarAndOffersTheChildsCommands)
{
    // The item exists only while a child is maximized. It is missing here and gone again at the
    // end of the test.
    EXPECT_EQ(Manager->SystemMenuItem(), nullptr);
    Maximize();
    auto *item = dynamic_cast<TSystemMenuSubItem *>(Manager->SystemMenuItem());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ChildWindow(), Child->Handle());
    TqxBarItemLink *first = Menu->ItemLinks()->GetShownLink(0);
    ASSERT_EQ(first->Item(), item);

    // Clicking it opens the child's system menu, built afresh.
    const TRect r = first->ItemRect();
    const TPoint centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    Mouse(WM_MOUSEMOVE, centre);
    Mouse(WM_LBUTTONDOWN, centre);
    Mouse(WM_LBUTTONUP, centre);
    TqxBarItemLinks *links = item->ItemLinks();
    // The window belongs to the item's link list and exists only while the menu is open, so it
    // tells whether the click worked.
    ASSERT_NE(links->BarControl(), nullptr); // the menu is open
    std::vector<QString> captions;
    std::vector<bool> enabled;
    for (Integer i = 0; i < links->Count(); ++i) {
        captions.push_back(links->Links(i)->Item()->Caption());
        enabled.push_back(links->Links(i)->Item()->GetEnabled());
    }
    EXPECT_EQ(captions,
              (std::vector<QString>{QStringLiteral("&Restore"),
                                    QStringLiteral("&Move"),
                                    QStringLiteral("&Size"),
                                    QStringLiteral("Mi&nimize"),
                                    QStringLiteral("Ma&ximize"),
                                    QStringLiteral("&Close"),
                                    QStringLiteral("Nex&t")}));
    // For a maximized child Move, Size and Maximize are disabled, while Restore, Minimize, Close
    // and Next remain available.
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, false, true, false, true, true}));
    // The separator before Close is expected as a group start on the link, not as an entry of its
    // own, so Close is at index 5.
    EXPECT_TRUE(links->Links(5)->GetBeginGroup());
    EXPECT_EQ(links->Links(5)->Item()->ShortCut(), TextToShortCut(QStringLiteral("Ctrl+F4")));

    // Its Restore entry sends the command; the item goes with the maximized state.
    TqxBarItemLink *restore = links->Links(0);
    const TRect e = restore->ItemRect();
    const TPoint onRestore{(e.Left + e.Right) / 2, (e.Top + e.Bottom) / 2};
    // These messages go to the menu's window and not to the bar, because the entry's rectangle is
    // in that window's coordinates.
    SimulateMouse(restore->BarControl()->Handle(), WM_MOUSEMOVE, onRestore);
    SimulateMouse(restore->BarControl()->Handle(), WM_LBUTTONDOWN, onRestore);
    SimulateMouse(restore->BarControl()->Handle(), WM_LBUTTONUP, onRestore);
    EXPECT_FALSE(IsZoomed(Child->Handle()));
    EXPECT_EQ(Manager->SystemMenuItem(), nullptr);
    // The item is used only as an address here, since it went away with the maximized state and
    // must not be read any more.
    EXPECT_NE(Menu->ItemLinks()->GetShownLink(0)->Item(), item);
}

TEST_F(MainMenuMDIButtonsTest, ADoubleClickOnTheChildsIconClosesItsMenuAndTheChild)
{
    // Close is the default entry of a maximized child's system menu.
    Child->OnClose = [](TObject *, TCloseAction &Action) { Action = caFree; };
    HWND child = Child->Handle();
    Maximize();
    auto *item = dynamic_cast<TSystemMenuSubItem *>(Manager->SystemMenuItem());
    ASSERT_NE(item, nullptr);
    TqxBarItemLink *icon = Menu->ItemLinks()->GetShownLink(0);
    ASSERT_EQ(icon->Item(), item);
    const TRect r = icon->ItemRect();
    const TPoint centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    Mouse(WM_MOUSEMOVE, centre);
    Mouse(WM_LBUTTONDOWN, centre);
    Mouse(WM_LBUTTONUP, centre);
    // The first click has already opened the menu, so the double click must close it as well as
    // the child.
    ASSERT_NE(item->ItemLinks()->BarControl(), nullptr);
    // Windows replaces the second press of a double click with this message, so the full sequence
    // is down, up, double click, up.
    Mouse(WM_LBUTTONDBLCLK, centre);
    Mouse(WM_LBUTTONUP, centre);
    Application->ProcessMessages(); // the release message frees it
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(GetActiveBarControl(), nullptr);
    EXPECT_FALSE(Window()->HasMDIButtons());
}

TEST_F(MainMenuMDIButtonsTest, AltStartsOnTheFirstTitleNotOnTheChildsSystemMenu)
{
    Child->SetFocus();
    Maximize();
    ASSERT_NE(Manager->SystemMenuItem(), nullptr);
    ASSERT_EQ(Menu->ItemLinks()->GetShownLink(0)->Item(), Manager->SystemMenuItem());
    // The system menu item takes index 0 while the child is maximized, so the first real title is
    // at index 1.
    TqxBarItemLink *first = Menu->ItemLinks()->GetShownLink(1);

    // The key goes to the child, which has the focus, so the bar must pick up Alt although its own
    // window does not receive it.
    SimulateKeyPress(Child->Handle(), VK_MENU);
    ASSERT_TRUE(BarNavigationController()->InNavigationMode());
    TqxBarItemControl *selected = Window()->GetSelectedControl();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetItem(), first->Item()) << selected->GetCaption().toStdString();

    SimulateKeyPress(Form->Handle(), VK_ESCAPE);
    EXPECT_EQ(GetActiveBarControl(), nullptr);
    // The table has one byte for each virtual key, and zero means up. Writing it back keeps a
    // simulated key from staying down in later tests.
    Byte keys[256] = {};
    SetKeyboardState(keys);
}

TEST_F(MainMenuMDIButtonsTest, ACancelledModeLetsGoOfAHeldButtonAndItsReleaseDoesNothing)
{
    Maximize();
    ASSERT_TRUE(Window()->HasMDIButtons());
    Mouse(WM_MOUSEMOVE, ButtonCentre(2));
    Mouse(WM_LBUTTONDOWN, ButtonCentre(2));
    ASSERT_EQ(GetCapture(), Window()->Handle());
    ASSERT_EQ(Window()->GetMDIButtonState(2), 4);

    // Windows sends this message when a window has to give up a mode such as a mouse capture, for
    // example when a dialog appears.
    SendMessage(Window()->Handle(), WM_CANCELMODE, 0, 0);
    EXPECT_NE(GetCapture(), Window()->Handle());
    EXPECT_EQ(Window()->GetMDIButtonState(2), 0);
    EXPECT_EQ(ShownButton(2), PaintedButton(2, 0));
    // The release lands on the very button that was pressed, yet the press was already dropped, so
    // the child is not closed.
    Mouse(WM_LBUTTONUP, ButtonCentre(2));
    EXPECT_TRUE(IsZoomed(Child->Handle()));
    EXPECT_TRUE(IsWindowVisible(Child->Handle()));
}

TEST_F(MainMenuMDIButtonsTest, ThePointerLeavingDropsAHotButtonButNotOneHeldWithTheCapture)
{
    Maximize();
    ASSERT_TRUE(Window()->HasMDIButtons());
    // Held: the bar keeps the capture, so the pointer leaving the window is only a drag off it.
    Mouse(WM_MOUSEMOVE, ButtonCentre(0));
    Mouse(WM_LBUTTONDOWN, ButtonCentre(0));
    ASSERT_EQ(GetCapture(), Window()->Handle());
    // The leave message is delivered directly, so the test does not depend on where the real
    // pointer is.
    Window()->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(GetCapture(), Window()->Handle());
    EXPECT_EQ(Window()->GetMDIButtonState(0), 4);
    // Releasing at a point outside the window ends the press without a click, so the child is
    // still maximized for the second half.
    Mouse(WM_LBUTTONUP, TPoint{-5, -5});
    ASSERT_TRUE(IsZoomed(Child->Handle()));

    // Only hot: leaving the window cools it.
    Mouse(WM_MOUSEMOVE, ButtonCentre(1));
    ASSERT_EQ(Window()->GetMDIButtonState(1), 2);
    // The missing capture is what sets this half apart: the same leave message now clears the
    // button's state.
    ASSERT_NE(GetCapture(), Window()->Handle());
    Window()->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(Window()->GetMDIButtonState(1), 0);
}
