// What a drag shows and allows on its way: the inverted insertion mark taken away from the window
// it was drawn in, in the figure it was drawn in (a menu's mark lies across, a toolbar's stands
// up), and a drop-down button's own command kept out of the menu it drops down.

#include "dock_fixture.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/design/drag_info.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/button_controls.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/bars/windows/sub_menu_control.h"

#include <vector>

using namespace dock_test;

namespace {

/// Two toolbars of three and two buttons while the bars are customized, and a popup menu of two
/// entries that A0 drops down.
class ItemDragFeedbackTest : public DockFixture
{
protected:
    ItemDragFeedbackTest()
    {
        Form->SetClientWidth(400);
        Form->SetClientHeight(300);
        A = AddToolbar(QStringLiteral("A"), 0, {{23, 22}, {23, 22}, {23, 22}});
        B = AddToolbar(QStringLiteral("B"), 1, {{23, 22}, {23, 22}});
        A->SetVisible(true);
        B->SetVisible(true);
        Menu = new TqxBarPopupMenu(Form.get());
        Menu->SetBarManager(Manager);
        for (const char *caption : {"M0", "M1"}) {
            auto *entry = AddItem<TSizedButton>(QLatin1String(caption));
            entry->FixedWidth = 80;
            Menu->ItemLinks()->AddItem(entry);
        }
        Effect = static_cast<TqxBarButton *>(Link(A, 0)->Item());
        Effect->SetButtonStyle(bsDropDown);
        Effect->SetDropDownMenu(Menu);
        Manager->SetIsCustomizing(true);
    }
    ~ItemDragFeedbackTest() override
    {
        CloseActiveBarControl();
        Manager->SetIsCustomizing(false);
    }

    static TqxBarItemLink *Link(TqxBar *ABar, Integer AIndex)
    {
        return ABar->ItemLinks()->Links(AIndex);
    }

    /// A screen point of a link: its rectangle's centre moved by (DX, DY).
    static TPoint At(TqxBarItemLink *ALink, Integer DX = 0, Integer DY = 0)
    {
        const TRect r = ALink->ItemRect();
        return ALink->BarControl()->ClientToScreen(
            TPoint{(r.Left + r.Right) / 2 + DX, (r.Top + r.Bottom) / 2 + DY});
    }

    /// The menu opened where a press on A0 opens it while the bars are customized.
    TqxBarSubMenuControl *OpenMenu()
    {
        if (Menu->GetBarControl() == nullptr) {
            const TPoint below = A->Control()->ClientToScreen(TPoint{0, 40});
            Menu->PopupWithOwner(below.X, below.Y, nullptr, false, TRect{}, false, 0, 0);
        }
        return Menu->GetBarControl();
    }

    /// The client pixels of a window as they are now on the screen.
    static std::vector<COLORREF> Pixels(TCustomqxBarControl *AWindow)
    {
        UpdateWindow(AWindow->Handle());
        std::vector<COLORREF> pixels;
        HDC dc = GetDC(AWindow->Handle());
        for (Integer y = 0; y < AWindow->ClientHeight(); ++y) {
            for (Integer x = 0; x < AWindow->ClientWidth(); ++x) {
                pixels.push_back(GetPixel(dc, x, y));
            }
        }
        ReleaseDC(AWindow->Handle(), dc);
        return pixels;
    }

    /// The same once the window has painted itself anew: what it shows without any mark.
    static std::vector<COLORREF> Repainted(TCustomqxBarControl *AWindow)
    {
        RedrawWindow(AWindow->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return Pixels(AWindow);
    }

    TqxBar *A = nullptr;
    TqxBar *B = nullptr;
    TqxBarPopupMenu *Menu = nullptr;
    TqxBarButton *Effect = nullptr;
};

} // namespace

TEST_F(ItemDragFeedbackTest, TheMarkGoesFromItsWindowInTheFigureItWasDrawnIn)
{
    const TPoint away = Form->ClientToScreen(TPoint{380, 280});
    struct TCase
    {
        const char *What;
        bool FromMenu;
        bool ToMenu;
        bool ToNothing;
    };
    const TCase cases[] = {
        {"from a menu onto a toolbar", true, false, false},
        {"from a menu off every bar", true, false, true},
        {"from a toolbar into a menu", false, true, false},
    };
    TqxBarItem *command = Link(B, 1)->Item();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        TqxBarSubMenuControl *menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        const TPoint menuEntry = At(Menu->ItemLinks()->Links(1), 0, 3);
        const TPoint toolbarButton = At(Link(B, 0), 5);
        SetCursorPos(away.X, away.Y);
        TqxBarDragInfo drag(Manager);
        // A new command is copied wherever it goes, so the mark shows on both kinds of window.
        drag.StartDrag(command, nullptr);
        drag.MouseMove(c.FromMenu ? menuEntry : toolbarButton);
        ASSERT_TRUE(drag.MarkVisible());
        TCustomqxBarControl *marked = drag.TargetWindow();
        ASSERT_NE(marked, nullptr);
        const std::vector<COLORREF> withMark = Pixels(marked);
        drag.MouseMove(c.ToNothing ? away : (c.ToMenu ? menuEntry : toolbarButton));
        EXPECT_NE(drag.TargetWindow(), marked);
        const std::vector<COLORREF> left = Pixels(marked);
        const std::vector<COLORREF> clean = Repainted(marked);
        EXPECT_NE(withMark, clean) << "no mark was seen";
        EXPECT_EQ(left, clean) << "the window keeps lines of the mark";
        drag.EndDrag();
    }
}

TEST_F(ItemDragFeedbackTest, TheSecondHalfOfALinkMarksTheNextLinkUnlessTheTargetEndsItsRow)
{
    // A tall button before two small ones: the row centres them, so their tops differ.
    TqxBar *mixed = AddToolbar(QStringLiteral("C"), 2, {{23, 40}, {23, 22}, {23, 22}});
    mixed->SetVisible(true);
    TqxBarItem *command = Link(B, 1)->Item();
    struct TCase
    {
        const char *What;
        TqxBarDockingStyle Side;
        Integer Target;
        Integer Marked;
    };
    const TCase cases[] = {
        {"a tall button before a small one", dsTop, 0, 1},
        {"the row's last button", dsTop, 2, 2},
        {"a button docked at the side", dsLeft, 0, 1},
        {"the side-docked column's last button", dsLeft, 2, 2},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        mixed->SetDockingStyle(c.Side);
        TqxBarControl *window = mixed->Control();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->IsVertical(), c.Side == dsLeft);
        const TRect target = Link(mixed, c.Target)->ItemRect();
        // A few pixels into the target's second half, along its row.
        const TPoint point = window->IsVertical()
                                 ? At(Link(mixed, c.Target), 0, target.Height() / 4)
                                 : At(Link(mixed, c.Target), target.Width() / 4);
        TqxBarDragInfo drag(Manager);
        drag.StartDrag(command, nullptr);
        drag.MouseMove(point);
        ASSERT_EQ(drag.TargetWindow(), window);
        EXPECT_TRUE(drag.MarkVisible());
        EXPECT_EQ(drag.MarkRect(), Link(mixed, c.Marked)->ItemRect());
        drag.EndDrag();
    }
}

TEST_F(ItemDragFeedbackTest, ADropDownButtonsOwnCommandStaysOutOfItsMenu)
{
    // The drag loop marks the controller as dragging: the windows ask it what may open.
    TqxBarDesignController *controller = BarDesignController();
    const auto drag = [&](TqxBarItem *AItem, auto AFollow) {
        SetCursorPos(0, 0);
        TqxBarDragInfo info(Manager);
        info.StartDrag(AItem, nullptr);
        controller->Dragging = true;
        controller->DraggingItem = AItem;
        AFollow(info);
        info.Drop();
        controller->Dragging = false;
        controller->DraggingItem = nullptr;
        info.EndDrag();
    };

    // Pointed at, the button keeps its menu shut.
    bool shut = false;
    drag(Effect, [&](TqxBarDragInfo &AInfo) {
        AInfo.MouseMove(At(Link(A, 0)));
        shut = Menu->GetBarControl() == nullptr;
    });
    EXPECT_TRUE(shut);
    EXPECT_EQ(Menu->ItemLinks()->Count(), 2);

    // Opened before, the menu takes nothing of it: no mark, nothing aimed at, and Ctrl changes
    // nothing; another command is taken there.
    struct TSeen
    {
        TqxBarDragState State = bdsNone;
        bool Mark = true;
        TqxBarItemLink *Target = nullptr;
        TqxBarDragState WithCtrl = bdsNone;
    };
    const auto into = [&](TqxBarItem *AItem) {
        TSeen seen;
        if (OpenMenu() == nullptr) {
            ADD_FAILURE() << "the menu did not open";
            return seen;
        }
        drag(AItem, [&](TqxBarDragInfo &AInfo) {
            AInfo.MouseMove(At(Menu->ItemLinks()->Links(1), 0, 3));
            seen.State = AInfo.State();
            seen.Mark = AInfo.MarkVisible();
            seen.Target = AInfo.TargetLink();
            AInfo.SetCtrlDown(true);
            seen.WithCtrl = AInfo.State();
        });
        return seen;
    };
    const TSeen own = into(Effect);
    EXPECT_EQ(own.State, bdsNoDrop);
    EXPECT_FALSE(own.Mark);
    EXPECT_EQ(own.Target, nullptr);
    EXPECT_EQ(own.WithCtrl, bdsNoDrop);
    ASSERT_EQ(Menu->ItemLinks()->Count(), 2);

    const TSeen other = into(Link(B, 0)->Item());
    EXPECT_EQ(other.State, bdsCopy);
    EXPECT_TRUE(other.Mark);
    EXPECT_EQ(other.Target, Menu->ItemLinks()->Links(1));
    ASSERT_EQ(Menu->ItemLinks()->Count(), 3);
    EXPECT_EQ(Menu->ItemLinks()->Links(2)->Item(), Link(B, 0)->Item());
}
