// A dock site's window: toolbars whose windows go with the site's are recorded and hidden while
// it goes, and shown again once a placed site has a window anew; a press on a site brings its
// main form forward; at idle the site has the shown bars' items follow their actions; while
// designed, a placed site shows where it is; a site laying out its rows comes above the form's
// other children, and a resized site lays them out once; a placed site growing under an open
// menu closes only the menus of toolbars in placed sites, and never an open quick-customization
// bar or a menu that holds the pointer.

#include "dock_fixture.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/application.h"
#include "platform/fw/controls/custom_control.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/forms.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/window_routines.h"
#include "ui/bars/toolbars/quick_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/common/popups/custom_popup_window.h"

#include <functional>

using namespace dock_test;

namespace {

class TCountingSite : public TqxBarDockControl
{
public:
    using TqxBarDockControl::TqxBarDockControl;
    void ArrangeRows() override
    {
        ++Arranged;
        TqxBarDockControl::ArrangeRows();
    }
    Integer Arranged = 0;
};

class DockSiteWindowTest : public DockFixture
{
protected:
    DockSiteWindowTest()
    {
        Site = new TqxBarDockControl(Form.get());
        Site->SetParent(Form.get());
        Site->SetBarManager(Manager);
        Placed = AddToolbar(QStringLiteral("Placed"), 0, {{23, 22}, {23, 22}});
        Placed->SetDockControl(Site);
        Side = AddToolbar(QStringLiteral("Side"), 0, {{23, 22}});
        for (TqxBar *bar : {Placed, Side}) {
            bar->SetVisible(true);
        }
        Application->ProcessMessages();
    }

    TqxBarDockControl *Site = nullptr;
    TqxBar *Placed = nullptr;
    TqxBar *Side = nullptr;
};

TEST_F(DockSiteWindowTest, AToolbarWhoseWindowWentWithItsSitesIsShownAgainWhenTheSiteHasAWindowAnew)
{
    Placed->SetCaption(QStringLiteral("Placed tools"));
    ASSERT_NE(Placed->Control(), nullptr);
    ASSERT_EQ(Placed->Control()->Parent(), Site);

    // The site's window is destroyed behind the toolbars' backs.
    DestroyWindow(Site->Handle());
    EXPECT_FALSE(Placed->Visible());
    EXPECT_EQ(Placed->Control(), nullptr);
    EXPECT_EQ(Manager->RecordedBarsToRestore(), std::vector<TqxBar *>{Placed});
    EXPECT_TRUE(Manager->IsRecordingBarsToRestore());
    // A bar on another site is left alone.
    EXPECT_TRUE(Side->Visible());
    EXPECT_NE(Side->Control(), nullptr);
    // The waiting toolbar's keys still work.
    Integer clicks = 0;
    TqxBarItem *first = Placed->ItemLinks()->Links(0)->Item();
    first->SetShortCut(TShortCut(scCtrl | 'K'));
    first->OnClick = [&clicks](TObject *) { ++clicks; };
    EXPECT_TRUE(Manager->HandleShortCut(TShortCut(scCtrl | 'K')));
    EXPECT_EQ(clicks, 1);
    first->OnClick = nullptr;

    Site->HandleNeeded();
    EXPECT_TRUE(Placed->Visible());
    ASSERT_NE(Placed->Control(), nullptr);
    EXPECT_EQ(Placed->Control()->Parent(), Site);
    EXPECT_EQ(GetParent(Placed->Control()->Handle()), Site->Handle());
    EXPECT_TRUE(Placed->Control()->Visible());
    // The new window is named after its bar.
    EXPECT_EQ(GetWindowText(Placed->Control()->Handle()), QStringLiteral("Placed tools"));
    EXPECT_TRUE(Manager->RecordedBarsToRestore().empty());
    EXPECT_FALSE(Manager->IsRecordingBarsToRestore());
    EXPECT_FALSE(Manager->IsShowingRestoredBars());
}

TEST_F(DockSiteWindowTest, ABarHiddenAgainWhileItWaitsForItsSiteStaysHidden)
{
    DestroyWindow(Site->Handle());
    ASSERT_EQ(Manager->RecordedBarsToRestore(), std::vector<TqxBar *>{Placed});
    Placed->SetVisible(false);
    EXPECT_TRUE(Manager->RecordedBarsToRestore().empty());
    Site->HandleNeeded();
    EXPECT_FALSE(Placed->Visible());
    EXPECT_EQ(Placed->Control(), nullptr);
}

TEST_F(DockSiteWindowTest,
       AToolbarWindowDestroyedAloneHidesItsBarAndIsRecordedWhileTheManagerRecords)
{
    struct TCase
    {
        const char *What;
        bool Floating;
        bool Recording;
    };
    for (const TCase &c : {TCase{"docked, nothing recorded", false, false},
                           TCase{"floating, nothing recorded", true, false},
                           TCase{"floating, while the manager records", true, true}}) {
        SCOPED_TRACE(c.What);
        Side->SetDockingStyle(c.Floating ? dsNone : dsTop);
        Side->SetVisible(true);
        ASSERT_NE(Side->Control(), nullptr);
        if (c.Recording) {
            Manager->BeginBarRestoring();
        }
        const Integer live = LiveBarControlCount();
        // The window goes behind the toolbar's back.
        DestroyWindow(Side->Control()->Handle());
        EXPECT_FALSE(Side->Visible());
        EXPECT_EQ(Side->Control(), nullptr);
        EXPECT_EQ(Manager->RecordedBarsToRestore().size(), c.Recording ? 1U : 0U);
        // The control left behind goes once its window procedure has returned.
        Application->ProcessMessages();
        EXPECT_EQ(LiveBarControlCount(), live - 1);
        if (c.Recording) {
            Manager->ShowBarsToRestore(nullptr);
            EXPECT_TRUE(Side->Visible());
            EXPECT_NE(Side->Control(), nullptr);
        }
    }
    // The framework making the window anew is no loss: the bar stays.
    Side->SetVisible(true);
    Side->Control()->RecreateWnd();
    Side->Control()->HandleNeeded();
    EXPECT_TRUE(Side->Visible());
}

TEST_F(DockSiteWindowTest, AWindowLeftBehindNeitherTakesItsBarsNewWindowNorOutlivesItsBar)
{
    // Shown again before the window left behind is freed: freeing it leaves the new one.
    DestroyWindow(Side->Control()->Handle());
    ASSERT_EQ(Side->Control(), nullptr);
    Side->SetVisible(true);
    TqxBarControl *again = Side->Control();
    ASSERT_NE(again, nullptr);
    Application->ProcessMessages();
    EXPECT_EQ(Side->Control(), again);
    EXPECT_TRUE(Side->Visible());

    // The bar freed before the window left behind: that window lets go of it.
    const Integer live = LiveBarControlCount();
    DestroyWindow(Side->Control()->Handle());
    TqxBarControl *left = nullptr;
    for (Integer i = 0; i < Manager->ComponentCount(); ++i) {
        if (auto *control = dynamic_cast<TqxBarControl *>(Manager->Components(i));
            control != nullptr && control->Bar() == Side) {
            left = control;
        }
    }
    ASSERT_NE(left, nullptr);
    Side->Free();
    Side = nullptr;
    EXPECT_EQ(left->Bar(), nullptr);
    Application->ProcessMessages();
    EXPECT_EQ(LiveBarControlCount(), live - 1);
}

TEST_F(DockSiteWindowTest, ABarFreedWhileRecordedIsForgottenAndFrameworkRecreationHidesNothing)
{
    DestroyWindow(Site->Handle());
    ASSERT_EQ(Manager->RecordedBarsToRestore(), std::vector<TqxBar *>{Placed});
    Placed->Free();
    Placed = nullptr;
    Site->HandleNeeded();
    EXPECT_TRUE(Manager->RecordedBarsToRestore().empty());

    // The framework's own recreation takes the toolbar windows first, outside any record: the
    // bars stay as they are.
    TqxBar *again = AddToolbar(QStringLiteral("Again"), 0, {{23, 22}});
    again->SetDockControl(Site);
    again->SetVisible(true);
    ASSERT_NE(again->Control(), nullptr);
    Site->RecreateWnd();
    Site->HandleNeeded();
    Application->ProcessMessages();
    EXPECT_TRUE(again->Visible());
    EXPECT_TRUE(Manager->RecordedBarsToRestore().empty());
}

/// What a left press on the site answers to the window activation it comes with.
LRESULT PressActivation(TWinControl *ASite)
{
    return SendMessage(ASite->Handle(), WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
}

TEST_F(DockSiteWindowTest, ASiteBelongsToItsFormsAndAPressOnItBringsTheMainFormForward)
{
    // Another top-level window, made before there is a main form to own it.
    TOwnedPtr<TForm> other(new TForm(nullptr));
    other->SetBounds(40, 40, 200, 200);
    other->HandleNeeded();
    AppForms().FormCreated(Form.get()); // the main form; it forgets it when freed
    Form->SetFormStyle(fsMDIForm);
    Form->SetBounds(20, 20, 500, 360);
    auto *child = new TForm(Form.get());
    child->SetFormStyle(fsMDIChild);
    child->SetBounds(10, 10, 200, 120);
    child->Show();
    auto *childSite = new TqxBarDockControl(child);
    childSite->SetParent(child);
    childSite->SetBarManager(Manager);
    // A site on no form at all answers its manager's forms.
    TOwnedPtr<TqxBarDockControl> loose(new TqxBarDockControl(nullptr));
    loose->SetBarManager(Manager);

    struct Case
    {
        TqxDockControl *Site;
        TCustomForm *Main, *MainOrMDIChild, *Any;
    };
    const Case cases[] = {
        {Site, Form.get(), Form.get(), Form.get()},
        {childSite, Form.get(), child, child},
        {loose.get(), Form.get(), Form.get(), Form.get()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.Site->GetMainForm(), c.Main) << c.Site->Name().toStdString();
        EXPECT_EQ(c.Site->GetMainOrMDIChildForm(), c.MainOrMDIChild);
        EXPECT_EQ(c.Site->GetAnyForm(), c.Any);
    }
    loose->SetBarManager(nullptr);

    // The other window is in front: a press on the child's site raises and activates the
    // frame, not only the child inside it, and the site itself takes no activation.
    other->Show();
    SetActiveWindow(other->Handle());
    ASSERT_TRUE(IsAbove(other->Handle(), Form->Handle()));
    const LRESULT answer = PressActivation(childSite);
    EXPECT_EQ(answer, MA_NOACTIVATE);
    EXPECT_TRUE(IsAbove(Form->Handle(), other->Handle()));
    EXPECT_EQ(GetActiveWindow(), Form->Handle());
}

TEST_F(DockSiteWindowTest, ASiteInsideADropDownLeavesTheActivationAlone)
{
    TOwnedPtr<TqcCustomPopupWindow> dropDown(new TqcCustomPopupWindow(Form.get()));
    dropDown->SetBounds(30, 30, 200, 100);
    dropDown->HandleNeeded();
    auto *inner = new TqxBarDockControl(dropDown.get());
    inner->SetParent(dropDown.get());
    inner->SetBarManager(Manager);
    inner->HandleNeeded();
    EXPECT_EQ(GetOwningPopupWindow(inner, true), dropDown.get());
    EXPECT_EQ(GetOwningPopupWindow(Site, true), nullptr);
    EXPECT_EQ(GetOwningPopupWindow(dropDown.get(), true), nullptr);

    TOwnedPtr<TForm> other(new TForm(nullptr));
    other->SetBounds(40, 40, 200, 200);
    other->Show();
    SetActiveWindow(other->Handle());
    const LRESULT answer = PressActivation(inner);
    EXPECT_NE(answer, MA_NOACTIVATE);
    EXPECT_TRUE(IsAbove(other->Handle(), Form->Handle()));
    EXPECT_EQ(GetActiveWindow(), other->Handle());
    inner->SetBarManager(nullptr);
}

TEST_F(DockSiteWindowTest, AMovedOrSizedBottomSiteHasItsStatusBarRedrawItsFrame)
{
    TqxDockControl *bottom = Manager->Bars()->DefaultDockControl(dsBottom);
    TqxBar *status = AddToolbar(QStringLiteral("Status"), 0, {{23, 22}});
    status->SetBorderStyle(bbsNone);
    status->SetWholeRow(true);
    status->SetDockControl(bottom);
    status->SetVisible(true);
    Application->ProcessMessages();
    ASSERT_TRUE(status->IsStatusBarLike());
    const HWND window = status->Control()->Handle();
    Integer frames = 0;
    TWndMethod previous = SetWindowProc(window, [&frames, &previous, window](TMessage &M) {
        if (M.Msg == WM_NCCALCSIZE) {
            ++frames;
        }
        M.Result = CallWindowProc(previous, window, M.Msg, M.WParam, M.LParam);
    });
    // Neither moved nor sized: nothing to redraw.
    SetWindowPos(bottom->Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(frames, 0);
    SetWindowPos(bottom->Handle(),
                 nullptr,
                 bottom->Left(),
                 bottom->Top() - 3,
                 0,
                 0,
                 SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_GT(frames, 0);
    SetWindowProc(window, previous);
}

TEST_F(DockSiteWindowTest, AtIdleTheShownBarsItemsFollowTheirActions)
{
    TOwnedPtr<TAction> action(new TAction(nullptr));
    Integer updates = 0;
    action->OnUpdate = [&](TObject *) {
        ++updates;
        action->SetEnabled(false);
    };
    TqxBarItem *shown = Placed->ItemLinks()->Links(0)->Item();
    TqxBarItem *hidden = Side->ItemLinks()->Links(0)->Item();
    shown->SetAction(action.get());
    hidden->SetAction(action.get());
    Side->SetVisible(false);
    updates = 0;

    Site->InitiateAction();
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(shown->GetEnabled());
    shown->SetAction(nullptr);
    hidden->SetAction(nullptr);
}

TEST_F(DockSiteWindowTest, WhileDesignedAPlacedSiteShowsADottedFrame)
{
    // The site's right edge column, past its toolbar: how many pixels the frame's pen drew.
    const auto framePixels = [this] {
        HWND window = Site->Handle();
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        HDC dc = GetDC(window);
        Integer count = 0;
        for (Integer y = 0; y < Site->ClientHeight(); ++y) {
            count += GetPixel(dc, Site->ClientWidth() - 1, y) == 0 ? 1 : 0;
        }
        ReleaseDC(window, dc);
        return count;
    };
    ASSERT_GT(Site->ClientHeight(), 4);
    ASSERT_FALSE(Site->NeedsDesignFrame());
    EXPECT_EQ(framePixels(), 0);
    Site->SetDesigning(true, false);
    EXPECT_TRUE(Site->NeedsDesignFrame());
    const Integer drawn = framePixels();
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, Site->ClientHeight()) << "dotted, not solid";
    Site->SetDesigning(false, false);
    EXPECT_EQ(framePixels(), 0);
}

TEST_F(DockSiteWindowTest, ASiteLayingOutItsRowsComesAboveTheFormsOtherChildren)
{
    auto *panel = new TCustomControl(Form.get());
    panel->SetParent(Form.get());
    panel->SetBounds(0, 0, 200, 60);
    // Whether the site lies above the panel among the form's children.
    const auto above = [this, panel] {
        for (HWND w = GetWindow(Form->Handle(), GW_CHILD); w != nullptr;
             w = GetWindow(w, GW_HWNDNEXT)) {
            if (w == Site->Handle() || w == panel->Handle()) {
                return w == Site->Handle();
            }
        }
        return false;
    };
    panel->BringToFront();
    ASSERT_FALSE(above());
    Site->UpdateLayout();
    EXPECT_TRUE(above());
    // In the designer the form's children keep the order they were given.
    panel->BringToFront();
    Manager->SetDesigning(true, false);
    Site->UpdateLayout();
    EXPECT_FALSE(above());
    Manager->SetDesigning(false, false);
}

TEST_F(DockSiteWindowTest, AResizedSiteLaysItsRowsOutOnce)
{
    auto *site = new TCountingSite(Form.get());
    site->SetParent(Form.get());
    site->SetBarManager(Manager);
    Placed->SetDockControl(site);
    Application->ProcessMessages();
    ASSERT_EQ(Placed->Control()->DockControl(), site);
    site->Arranged = 0;
    const Integer width = site->Width();
    Form->SetClientWidth(Form->ClientWidth() - 40);
    ASSERT_EQ(site->Width(), width - 40);
    EXPECT_EQ(site->Arranged, 1);
}

} // namespace

namespace {

TEST_F(DockSiteWindowTest, APlacedSiteWithoutRowsKeepsItsEmptySizeWhateverItIsSizedTo)
{
    struct TCase
    {
        bool WithManager;
        TqxBarDockAlign Align;
        bool Designing;
        bool AllowZero;
        Integer Size;
    };
    const TCase cases[] = {{false, dalTop, false, false, 0},
                           {false, dalLeft, false, false, 0},
                           {false, dalTop, true, false, 3},
                           {false, dalTop, true, true, 0},
                           {true, dalBottom, false, false, 0}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "manager " << c.WithManager << ", align " << Integer(c.Align)
                     << ", designing " << c.Designing << ", zero allowed " << c.AllowZero);
        auto *site = new TqxBarDockControl(Form.get());
        site->SetParent(Form.get());
        site->SetBarManager(c.WithManager ? Manager : nullptr);
        site->SetDockAlign(c.Align);
        site->SetDesigning(c.Designing, false);
        site->SetAllowZeroSizeInDesignTime(c.AllowZero);
        ASSERT_TRUE(site->HandleAllocated());
        const bool vertical = c.Align == dalLeft;
        if (vertical) {
            site->SetWidth(40);
        } else {
            site->SetHeight(40);
        }
        EXPECT_EQ(vertical ? site->ClientWidth() : site->ClientHeight(), c.Size);
        site->Free();
    }
}

} // namespace

namespace {

TEST_F(DockSiteWindowTest, APlacedSiteChangingItsThicknessClosesOnlyTheMenusOfToolbarsInPlacedSites)
{
    auto *entry = AddItem(QStringLiteral("Entry"));
    TqxBarItemLink *menus[2] = {};
    for (Integer i = 0; i < 2; ++i) {
        auto *menu = AddItem<TqxBarSubItem>(QStringLiteral("Menu") + QString::number(i));
        menu->ItemLinks()->AddItem(entry);
        menus[i] = (i == 0 ? Placed : Side)->ItemLinks()->AddItem(menu);
    }
    TqxBar *extra = AddToolbar(QStringLiteral("Extra"), 1, {{23, 22}});
    extra->SetDockControl(Site);
    // A row of its own, whatever the point it is shown at.
    extra->SetWholeRow(true);
    Application->ProcessMessages();
    const struct
    {
        const char *Where;
        TqxBarItemLink *Menu;
        bool Closes;
    } cases[] = {{"a toolbar in the placed site", menus[0], true},
                 {"a toolbar in a side site", menus[1], false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Where);
        HWND window = c.Menu->BarControl()->Handle();
        const TRect r = c.Menu->ItemRect();
        const TPoint point{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
        SimulateMouse(window, WM_MOUSEMOVE, point);
        SimulateMouse(window, WM_LBUTTONDOWN, point);
        SimulateMouse(window, WM_LBUTTONUP, point);
        ASSERT_NE(GetActiveBarControl(), nullptr);
        // A second row makes the placed site thicker under the open menu.
        const Integer height = Site->Height();
        extra->SetVisible(true);
        ASSERT_GT(Site->Height(), height);
        EXPECT_EQ(GetActiveBarControl() == nullptr, c.Closes);
        if (GetActiveBarControl() != nullptr) {
            GetActiveBarControl()->HideAll();
        }
        extra->SetVisible(false);
    }
}

TEST_F(DockSiteWindowTest, AQuickBarOrAMenuHoldingThePointerStaysWhileTheSiteChangesThickness)
{
    // A look whose toolbars show their mark, and a toolbar in the form's top site.
    Manager->SetStyle(bmsOffice11);
    auto *menu = AddItem<TqxBarSubItem>(QStringLiteral("Menu"));
    menu->ItemLinks()->AddItem(AddItem(QStringLiteral("Entry")));
    TqxBarItemLink *menuLink = Side->ItemLinks()->AddItem(menu);
    TqxBar *extra = AddToolbar(QStringLiteral("Extra"), 1, {{23, 22}});
    extra->SetWholeRow(true);
    Application->ProcessMessages();
    TqxBarControl *toolbar = Side->Control();
    ASSERT_NE(toolbar, nullptr);
    ASSERT_EQ(toolbar->DockControl(), Top);
    ASSERT_TRUE(toolbar->IsMarkVisible());
    const auto click = [](TCustomqxBarControl *AWindow, const TRect &R) {
        const TPoint point{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
        SimulateMouse(AWindow->Handle(), WM_MOUSEMOVE, point);
        SimulateMouse(AWindow->Handle(), WM_LBUTTONDOWN, point);
        SimulateMouse(AWindow->Handle(), WM_LBUTTONUP, point);
    };
    struct TCase
    {
        const char *What;
        std::function<void()> Open;
        bool Stays;
    };
    const TCase cases[] = {
        {"the quick bar of the toolbar's mark, with its menu",
         [&] {
             click(toolbar, toolbar->GetMarkRect());
             if (TqxBarQuickControl *quick = BarDesignController()->QuickControl()) {
                 click(quick, quick->ItemLinks()->Links(0)->ItemRect());
             }
         },
         true},
        {"a menu of the toolbar", [&] { click(toolbar, menuLink->ItemRect()); }, false},
        {"a menu of the toolbar holding the pointer",
         [&] {
             click(toolbar, menuLink->ItemRect());
             if (TCustomqxBarControl *active = GetActiveBarControl()) {
                 SetCapture(active->Handle());
             }
         },
         true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        c.Open();
        TCustomqxBarControl *open = GetActiveBarControl();
        ASSERT_NE(open, nullptr);
        ASSERT_NE(open, toolbar);
        // A second row makes the site thicker.
        const Integer height = Top->Height();
        extra->SetVisible(true);
        ASSERT_GT(Top->Height(), height);
        EXPECT_EQ(GetActiveBarControl() == open, c.Stays);
        ReleaseCapture();
        if (TCustomqxBarControl *active = GetActiveBarControl()) {
            active->HideAll();
        }
        extra->SetVisible(false);
    }
}

} // namespace
