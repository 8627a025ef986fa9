// An MDI child form with a bar manager and a main menu of its own inside an MDI parent form whose
// manager has a main menu: the child's menu joins the parent's while the child is maximized (or
// always, with AlwaysMerge) and leaves it, shown again, when the child is restored, closed or
// loses the activation; the system-menu item at the menu's start shows the child's icon and its
// menu's standard entries carry their glyphs. DISABLED_Show keeps such a frame on the screen for
// a look at it (--gtest_also_run_disabled_tests; BARS_FORM_SECONDS, default 5).

#include "mdi_frame_fixture.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/mdi_forms.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/menus/system_menu.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/system_menu_item.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/bars/windows/system_menu_item_control.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

/// A main menu of sub items, docked at the top of its manager's form.
TqxBar *AddMainMenu(TqxBarManager *AManager, TComponent *AOwner, const QStringList &ACaptions)
{
    TqxBar *menu = AManager->Bars()->Add();
    menu->SetName(QStringLiteral("MainMenu"));
    menu->SetCaption(QStringLiteral("Main Menu"));
    menu->SetIsMainMenu(true);
    menu->SetAllowQuickCustomizing(false);
    for (const QString &caption : ACaptions) {
        auto *item = new TqxBarSubItem(AOwner);
        item->SetCaption(caption);
        item->MergeKind = mkMergeByCaption;
        menu->ItemLinks()->AddItem(item);
    }
    menu->SetDockingStyle(dsTop);
    menu->SetVisible(true);
    return menu;
}

/// The captions of a link list.
std::vector<QString> Captions(TqxBarItemLinks *ALinks)
{
    std::vector<QString> captions;
    for (Integer i = 0; i < ALinks->Count(); ++i) {
        captions.push_back(ALinks->Links(i)->Item()->Caption());
    }
    return captions;
}

class MDIMenuMergeTest : public TMDIFrameFixture
{
protected:
    MDIMenuMergeTest()
    {
        Menu = AddMainMenu(Manager, Form.get(), {QStringLiteral("&File"), QStringLiteral("&Help")});
        Menu->ItemLinks()->Links(1)->Item()->SetMergeOrder(10);
        Child = MakeChild(QStringLiteral("Take 1"));
        ChildManager = new TqxBarManager(Child);
        ChildMenu
            = AddMainMenu(ChildManager, Child, {QStringLiteral("&File"), QStringLiteral("&Edit")});
        ChildMenu->ItemLinks()->Links(1)->Item()->MergeKind = mkAdd;
        ChildMenu->ItemLinks()->Links(1)->Item()->SetMergeOrder(5);
        auto *command = new TqxBarButton(Child);
        command->SetCaption(QStringLiteral("Save &Take"));
        static_cast<TqxBarSubItem *>(ChildMenu->ItemLinks()->Links(0)->Item())
            ->ItemLinks()
            ->AddItem(command);
        Child->Show();
        SetActiveWindow(Form->Handle());
    }

    TqxBarItemLinks *MainFileLinks() const
    {
        return static_cast<TqxBarSubItem *>(Menu->ItemLinks()->Links(FileIndex())->Item())
            ->ItemLinks();
    }
    Integer FileIndex() const { return Manager->SystemMenuItem() != nullptr ? 1 : 0; }
    void Command(TForm *AChild, UINT ACommand)
    {
        SendMessage(AChild->Handle(), WM_SYSCOMMAND, ACommand, 0);
    }
    std::vector<QString> MenuCaptions() const { return Captions(Menu->ItemLinks()); }

    TqxBar *Menu = nullptr;
    TForm *Child = nullptr;
    TqxBarManager *ChildManager = nullptr;
    TqxBar *ChildMenu = nullptr;
};

const std::vector<QString> FrameMenu{QStringLiteral("&File"), QStringLiteral("&Help")};
const std::vector<QString> MergedMenu{
    QString(), QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Help")};

} // namespace

TEST_F(MDIMenuMergeTest, MaximizingMergesTheChildsMenuAndRestoringTakesItApart)
{
    EXPECT_EQ(MenuCaptions(), FrameMenu);
    EXPECT_TRUE(ChildMenu->Visible());

    Command(Child, SC_MAXIMIZE);
    // The system-menu item first, the child's Edit by its merge order, its File into the frame's.
    EXPECT_EQ(MenuCaptions(), MergedMenu);
    EXPECT_EQ(Captions(MainFileLinks()), (std::vector<QString>{QStringLiteral("Save &Take")}));
    EXPECT_FALSE(ChildMenu->Visible());
    EXPECT_EQ(ChildMenu->MergeData()->MergedInto, Menu);
    EXPECT_TRUE(IsZoomed(Child->Handle()));

    Command(Child, SC_RESTORE);
    EXPECT_EQ(MenuCaptions(), FrameMenu);
    EXPECT_TRUE(Captions(MainFileLinks()).empty());
    EXPECT_TRUE(ChildMenu->Visible());
    EXPECT_EQ(ChildMenu->MergeData()->MergedInto, nullptr);
    EXPECT_EQ(Child->BoundsRect(), (TRect{16, 16, 276, 176}));
    // The child's own menu kept its links.
    EXPECT_EQ(Captions(ChildMenu->ItemLinks()),
              (std::vector<QString>{QStringLiteral("&File"), QStringLiteral("&Edit")}));
}

TEST_F(MDIMenuMergeTest, AltInAMergedChildStartsOnTheFramesMenu)
{
    // The child's manager keeps no menu window of its own while merged: Alt goes on to the frame.
    Child->SetFocus();
    Command(Child, SC_MAXIMIZE);
    ASSERT_EQ(MenuCaptions(), MergedMenu);
    SimulateKeyPress(Child->Handle(), VK_MENU);
    EXPECT_TRUE(BarNavigationController()->InNavigationMode());
    ASSERT_NE(Menu->Control(), nullptr);
    TqxBarItemControl *selected = Menu->Control()->GetSelectedControl();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetItem(), Menu->ItemLinks()->Links(FileIndex())->Item());

    SimulateKeyPress(Form->Handle(), VK_ESCAPE);
    EXPECT_EQ(GetActiveBarControl(), nullptr);
    Byte keys[256] = {};
    SetKeyboardState(keys);
}

TEST_F(MDIMenuMergeTest, AChildsMenuOpenedFromTheFramesMenuIsAWindowOfTheFrame)
{
    // Looks apart, so that the window shows whose it is.
    Manager->SetStyle(bmsOffice11);
    ChildManager->SetStyle(bmsStandard);
    Command(Child, SC_MAXIMIZE);
    ASSERT_EQ(MenuCaptions(), MergedMenu);
    TqxBarItemLink *edit = Menu->ItemLinks()->Links(2);
    auto *item = dynamic_cast<TqxBarSubItem *>(edit->Item());
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetBarManager(), ChildManager);
    ASSERT_NE(edit->Control(), nullptr);
    edit->Control()->PressControl(false);
    auto *window = dynamic_cast<TqxBarSubMenuControl *>(item->ItemLinks()->BarControl());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetBarManager(), Manager);
    EXPECT_EQ(window->GetPainter(), Menu->Control()->GetPainter());
    // The window that shows the link owns the menu's window.
    EXPECT_EQ(window->ParentWnd(), Menu->Control()->WindowHandle());
    window->HideAll();
}

TEST_F(MDIMenuMergeTest, ClosingOrLeavingAMergedChildTakesItsMenuOut)
{
    // Another child taking the activation: the first one's menu goes back to it, shown.
    TForm *other = MakeChild(QStringLiteral("Take 2"));
    other->OnClose = [](TObject *, TCloseAction &Action) { Action = caFree; };
    Command(Child, SC_MAXIMIZE);
    ASSERT_EQ(MenuCaptions(), MergedMenu);
    other->Show();
    ASSERT_EQ(GetActiveMDIChildHandle(), other->Handle());
    EXPECT_TRUE(IsZoomed(other->Handle())); // the maximized state passes on
    EXPECT_EQ(MenuCaptions(), (std::vector<QString>{QString(), FrameMenu[0], FrameMenu[1]}));
    EXPECT_TRUE(ChildMenu->Visible());

    // Back to the child with the menu, then closing it while maximized.
    SendMessage(MDIClientOf(Form.get())->Handle(),
                WM_MDIACTIVATE,
                reinterpret_cast<WPARAM>(Child->Handle()),
                0);
    ASSERT_EQ(MenuCaptions(), MergedMenu);
    Child->OnClose = [](TObject *, TCloseAction &Action) { Action = caFree; };
    Command(Child, SC_CLOSE);
    Application->ProcessMessages(); // the release message frees it
    ASSERT_EQ(GetActiveMDIChildHandle(), other->Handle());
    EXPECT_EQ(MenuCaptions(), FrameMenu); // the child taking over is not maximized
    EXPECT_TRUE(Captions(MainFileLinks()).empty());
    EXPECT_EQ(Manager->SystemMenuItem(), nullptr);
}

TEST_F(MDIMenuMergeTest, AlwaysMergeKeepsTheMergeWhileTheChildIsActive)
{
    Command(Child, SC_MINIMIZE); // leave the frame's menu as it is, then start again merged
    Manager->SetAlwaysMerge(true);
    TForm *second = MakeChild(QStringLiteral("Take 2"));
    auto *secondManager = new TqxBarManager(second);
    TqxBar *secondMenu = AddMainMenu(secondManager, second, {QStringLiteral("&Tools")});
    second->Show();
    ASSERT_EQ(GetActiveMDIChildHandle(), second->Handle());
    const std::vector<QString> merged{
        QStringLiteral("&File"), QStringLiteral("&Tools"), QStringLiteral("&Help")};
    EXPECT_EQ(MenuCaptions(), merged);
    EXPECT_FALSE(secondMenu->Visible());

    Command(second, SC_MAXIMIZE);
    EXPECT_EQ(Captions(Menu->ItemLinks()).size(), merged.size() + 1); // and the system item
    Command(second, SC_RESTORE);
    EXPECT_EQ(MenuCaptions(), merged);
    EXPECT_FALSE(secondMenu->Visible());

    // The first child takes the activation: its menu in place of the second's.
    SendMessage(MDIClientOf(Form.get())->Handle(),
                WM_MDIACTIVATE,
                reinterpret_cast<WPARAM>(Child->Handle()),
                0);
    EXPECT_TRUE(secondMenu->Visible());
    EXPECT_EQ(MenuCaptions(),
              (std::vector<QString>{
                  QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Help")}));
}

TEST_F(MDIMenuMergeTest, OnMenuMergeLeavesTheMergeToTheProgramAndOnMergeFollows)
{
    std::vector<std::pair<TqxBarManager *, bool>> menuMerges;
    std::vector<std::pair<TqxBarManager *, bool>> merges;
    Manager->OnMenuMerge = [&](TqxBarManager *, TqxBarManager *AChild, bool AMerge) {
        menuMerges.emplace_back(AChild, AMerge);
    };
    Manager->OnMerge = [&](TqxBarManager *, TqxBarManager *AChild, bool AddItems) {
        merges.emplace_back(AChild, AddItems);
    };
    Command(Child, SC_MAXIMIZE);
    EXPECT_EQ(menuMerges, (std::vector<std::pair<TqxBarManager *, bool>>{{ChildManager, true}}));
    EXPECT_EQ(merges, menuMerges);
    // Recorded as merged and hidden, but no link was copied.
    EXPECT_EQ(ChildMenu->MergeData()->MergedInto, Menu);
    EXPECT_FALSE(ChildMenu->Visible());
    EXPECT_EQ(Captions(Menu->ItemLinks()).size(), FrameMenu.size() + 1);

    Command(Child, SC_RESTORE);
    const std::vector<std::pair<TqxBarManager *, bool>> both{{ChildManager, true},
                                                             {ChildManager, false}};
    EXPECT_EQ(menuMerges, both);
    EXPECT_EQ(merges, both);
    EXPECT_EQ(ChildMenu->MergeData()->MergedInto, nullptr);
    EXPECT_TRUE(ChildMenu->Visible());
}

TEST_F(MDIMenuMergeTest, TheSystemMenuItemShowsTheChildsIconAndItsEntriesTheirGlyphs)
{
    // A child icon of one colour, a row of a second one along its top.
    TBitmap picture(32, 32, pf32bit);
    picture.Canvas()->Brush()->SetColor(TColor(RGB(200, 30, 40)));
    picture.Canvas()->FillRect({0, 0, 32, 32});
    picture.Canvas()->Brush()->SetColor(TColor(RGB(20, 160, 60)));
    picture.Canvas()->FillRect({0, 0, 32, 4});
    Child->Icon()->Assign(&picture);
    Command(Child, SC_MAXIMIZE);
    TqxBarItemLink *first = Menu->ItemLinks()->GetShownLink(0);
    ASSERT_TRUE(dynamic_cast<TSystemMenuSubItem *>(first->Item()) != nullptr);
    HWND bar = Menu->Control()->Handle();
    UpdateWindow(bar);
    const TRect r = first->ItemRect();
    EXPECT_EQ(r.Width(), GetSystemMetrics(SM_CXSMICON));
    HDC dc = GetDC(bar);
    EXPECT_EQ(GetPixel(dc, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), RGB(200, 30, 40));
    EXPECT_EQ(GetPixel(dc, (r.Left + r.Right) / 2, r.Top), RGB(20, 160, 60));
    ReleaseDC(bar, dc);

    // Restore, Minimize, Maximize and Close have glyphs of their own; Move, Size and Next none.
    auto *item = static_cast<TSystemMenuSubItem *>(first->Item());
    item->RebuildFromSystemMenu();
    TqxBarItemLinks *links = item->ItemLinks();
    ASSERT_EQ(links->Count(), 7);
    std::vector<bool> glyphs;
    for (Integer i = 0; i < links->Count(); ++i) {
        glyphs.push_back(!links->Links(i)->Item()->Glyph()->Empty());
    }
    EXPECT_EQ(glyphs, (std::vector<bool>{true, false, false, true, true, true, false}));
    // Close is a cross: its centre and corners are drawn, the middle of its edges not.
    TBitmap *close = links->Links(5)->Item()->Glyph();
    ASSERT_EQ(close->Width(), 16);
    EXPECT_TRUE(close->Transparent());
    EXPECT_EQ(close->Canvas()->Pixels(8, 7), clBlack);
    EXPECT_EQ(close->Canvas()->Pixels(4, 4), clBlack);
    EXPECT_EQ(close->Canvas()->Pixels(8, 4), close->Canvas()->Pixels(0, 15));
}

TEST_F(MDIMenuMergeTest, TheMenuBarTakingOtherLinksKeepsTheSystemMenuItemFirst)
{
    Command(Child, SC_MAXIMIZE);
    TqxBarItem *systemItem = Manager->SystemMenuItem();
    ASSERT_NE(systemItem, nullptr);
    TqxBar *other = Manager->Bars()->Add();
    auto *view = new TqxBarSubItem(Form.get());
    view->SetCaption(QStringLiteral("&View"));
    other->ItemLinks()->AddItem(view);
    Menu->ItemLinks()->Assign(other->ItemLinks());
    EXPECT_EQ(MenuCaptions(), (std::vector<QString>{QString(), QStringLiteral("&View")}));
    EXPECT_EQ(Menu->ItemLinks()->Links(0)->Item(), systemItem);
}

TEST_F(MDIMenuMergeTest, AChildWithoutAnIconOfItsOwnShowsTheApplicationIcon)
{
    Command(Child, SC_MAXIMIZE);
    TqxBarItemLink *first = Menu->ItemLinks()->GetShownLink(0);
    HWND bar = Menu->Control()->Handle();
    UpdateWindow(bar);
    const TRect r = first->ItemRect();
    // The application icon drawn alone over the bar's colour gives the same pixels.
    HDC dc = GetDC(bar);
    const COLORREF ground = GetPixel(dc, r.Left, r.Top);
    TTestSurface expected(r.Width(), r.Height(), ground);
    DrawIconEx(expected.Dc(),
               0,
               0,
               LoadIcon(nullptr, IDI_APPLICATION),
               r.Width(),
               r.Height(),
               0,
               nullptr,
               DI_NORMAL);
    Integer drawn = 0;
    Integer differ = 0;
    for (Integer y = 0; y < r.Height(); ++y) {
        for (Integer x = 0; x < r.Width(); ++x) {
            const COLORREF shown = GetPixel(dc, r.Left + x, r.Top + y);
            drawn += shown != ground ? 1 : 0;
            differ += shown != GetPixel(expected.Dc(), x, y) ? 1 : 0;
        }
    }
    ReleaseDC(bar, dc);
    EXPECT_GT(drawn, 50); // something was drawn
    EXPECT_EQ(differ, 0);
}

TEST_F(MDIMenuMergeTest, DISABLED_Show)
{
    auto *second = MakeChild(QStringLiteral("Take 2 - a child minimized"));
    second->SetBounds(300, 40, 240, 150);
    second->Show();
    Command(second, SC_MINIMIZE);
    auto *third = MakeChild(QStringLiteral("Take 3"));
    third->SetBounds(60, 60, 240, 150);
    third->Show();
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("BARS_FORM_SECONDS", &ok);
    QEventLoop loop;
    QTimer::singleShot((ok ? seconds : 5) * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST_F(MDIMenuMergeTest, CustomizingShowsTheMenusApartUntilTheDialogCloses)
{
    Command(Child, SC_MAXIMIZE);
    ASSERT_EQ(MenuCaptions(), MergedMenu);
    Manager->SetIsCustomizing(true);
    ASSERT_NE(GetActiveCustomizationForm(), nullptr);
    // The frame's menu holds only its own entries; the child's menu stays out of sight.
    EXPECT_EQ(ChildMenu->MergeData()->MergedInto, nullptr);
    const std::vector<QString> customized = MenuCaptions();
    EXPECT_EQ(std::count(customized.begin(), customized.end(), QStringLiteral("&Edit")), 0);
    EXPECT_TRUE(Captions(MainFileLinks()).empty());
    EXPECT_FALSE(ChildMenu->Visible());

    Manager->SetIsCustomizing(false);
    ASSERT_EQ(GetActiveCustomizationForm(), nullptr);
    EXPECT_FALSE(Manager->IsCustomizing());
    EXPECT_EQ(ChildMenu->MergeData()->MergedInto, Menu);
    EXPECT_EQ(MenuCaptions(), MergedMenu);
    EXPECT_EQ(Captions(MainFileLinks()), (std::vector<QString>{QStringLiteral("Save &Take")}));
    EXPECT_FALSE(ChildMenu->Visible());
}
