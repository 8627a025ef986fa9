#include "bar_fixture.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/control_container_item.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/toolbars/quick_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/control_container_control.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/core/core_services.h"
#include "ui/common/styles/styles.h"

namespace {

/// A panel that puts a procedure of its own in front of its window procedure each time its
/// window is made, as controls that subclass their window do; each such procedure notes the
/// messages it sees under its own number.
class TSubclassingPanel : public TPanel
{
public:
    using TPanel::TPanel;
    Integer Windows = 0;
    std::vector<Integer> Seen;

protected:
    void CreateWnd() override
    {
        TPanel::CreateWnd();
        const Integer number = ++Windows;
        const TWndMethod inner = WindowProc();
        SetWindowProc([this, number, inner](TMessage &Message) {
            Seen.push_back(number);
            inner(Message);
        });
    }
};

/// A toolbar with a button and a container item hosting a panel of the form.
class ControlContainerTest : public TBarFixture
{
protected:
    ControlContainerTest()
    {
        Form->Show();
        Manager->SetStyle(bmsStandard);
        Panel = new TPanel(Form.get());
        Panel->SetName(QStringLiteral("VolumePanel"));
        Panel->SetParent(Form.get());
        Panel->SetBounds(0, 0, 70, 18);
        Container = AddItem<TqxBarControlContainerItem>(QStringLiteral("Volume"));
        Container->SetName(QStringLiteral("VolumeItem"));
        Bar = AddBar(QStringLiteral("Tools"));
        Bar->ItemLinks()->AddItem(AddItem(QStringLiteral("Play")));
        Bar->ItemLinks()->AddItem(Container);
        Bar->Show();
        Container->SetControl(Panel);
    }

    TqxBarControlContainerControl *HostControl() const
    {
        return dynamic_cast<TqxBarControlContainerControl *>(Bar->ItemLinks()->Links(1)->Control());
    }

    /// Narrows the form until the toolbar hides its last items, opens the toolbar's
    /// quick-customization bar and answers the container's entry there.
    TqxBarControlContainerControl *OpenQuickEntry()
    {
        Bar->SetAllowQuickCustomizing(false);
        Bar->SetMultiLine(false);
        Bar->SetDockingStyle(dsTop);
        Form->SetWidth(60);
        PaintBar();
        TqxBarControl *toolbar = Bar->Control();
        EXPECT_TRUE(toolbar->Truncated());
        BarDesignController()->ShowQuickCustomizationBar(toolbar, toolbar->GetMarkRect());
        return QuickEntry();
    }

    /// The container's entry in the open quick-customization bar, if any.
    TqxBarControlContainerControl *QuickEntry() const
    {
        TqxBarQuickControl *quick = BarDesignController()->QuickControl();
        if (quick == nullptr) {
            return nullptr;
        }
        for (Integer i = 0; i < quick->ItemLinks()->Count(); ++i) {
            TqxBarItemLink *link = quick->ItemLinks()->Links(i);
            if (link->Item() == Container) {
                return dynamic_cast<TqxBarControlContainerControl *>(link->Control());
            }
        }
        return nullptr;
    }

    /// Paints the toolbar window as the window system would.
    void PaintBar() const
    {
        HWND window = Bar->Control()->Handle();
        InvalidateRect(window, nullptr, 0);
        UpdateWindow(window);
    }

    TPanel *Panel = nullptr;
    TqxBarControlContainerItem *Container = nullptr;
    TqxBar *Bar = nullptr;
};

} // namespace

TEST_F(ControlContainerTest, ThePaintedBarHostsTheControlOverTheItem)
{
    EXPECT_EQ(Container->GetItemControlClass(), TqxBarControlContainerControl::StaticClass());
    TqxBarControlContainerControl *control = HostControl();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetItemRect().Width(), 70);
    EXPECT_FALSE(control->CanSelect());
    EXPECT_FALSE(control->IsClickable());
    PaintBar();
    TPlaceForm *form = Container->PlaceForm();
    EXPECT_TRUE(control->PlacedControl());
    EXPECT_EQ(form->BarItemControl, control);
    EXPECT_EQ(form->ParentWindow(), Bar->Control()->Handle());
    EXPECT_EQ(GetParent(form->Handle()), Bar->Control()->Handle());
    EXPECT_EQ(form->BoundsRect(), control->GetItemRect());
    EXPECT_EQ(Panel->Parent(), form);
    EXPECT_EQ(Panel->BoundsRect(), form->ClientRect());
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(Panel->Visible());
}

TEST_F(ControlContainerTest, AResizedControlRebuildsTheBarButItsPlacementDoesNot)
{
    PaintBar();
    TqxBarControlContainerControl *before = HostControl();
    // The placement gives the control the item's size: no rebuild follows.
    before->RefreshPlacement();
    EXPECT_EQ(HostControl(), before);
    Panel->SetWidth(120);
    TqxBarControlContainerControl *after = HostControl();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetItemRect().Width(), 120);
    PaintBar();
    EXPECT_EQ(Container->PlaceForm()->Width(), 120);
    EXPECT_EQ(Panel->Width(), 120);
    EXPECT_EQ(HostControl(), after);

    // A window made anew keeps the item listening to the control's size.
    Panel->HandleNeeded();
    Panel->RecreateWnd();
    Panel->HandleNeeded();
    Panel->SetWidth(90);
    ASSERT_NE(HostControl(), nullptr);
    EXPECT_EQ(HostControl()->GetItemRect().Width(), 90);
}

TEST_F(ControlContainerTest, AControlIsHostedByOneItemOnly)
{
    auto *second = AddItem<TqxBarControlContainerItem>(QStringLiteral("Again"));
    auto *other = new TPanel(Form.get());
    second->SetControl(other);
    try {
        second->SetControl(Panel);
        ADD_FAILURE() << "a second host was accepted";
    } catch (const EqxException &error) {
        EXPECT_EQ(error.Message(), GetLocalizedResString(&qxSBAR_CANTASSIGNCONTROL));
    }
    EXPECT_EQ(second->Control(), other);
    EXPECT_EQ(Container->Control(), Panel);
    second->SetControl(nullptr);
}

TEST_F(ControlContainerTest, ReplacingOrFreeingTheControlGivesItBack)
{
    PaintBar();
    Container->SetControl(nullptr);
    EXPECT_EQ(Panel->Parent(), nullptr);
    EXPECT_FALSE(Container->PlaceForm()->Visible());
    // Its own window procedure is back: a resize no longer reaches the item.
    TqxBarControlContainerControl *placeholder = HostControl();
    Panel->SetParent(Form.get());
    Panel->SetWidth(150);
    EXPECT_EQ(HostControl(), placeholder);
    Container->SetControl(Panel);
    PaintBar();
    EXPECT_EQ(HostControl()->GetItemRect().Width(), 150);
    // A freed control is dropped without touching it again.
    Panel->Free();
    Panel = nullptr;
    EXPECT_EQ(Container->Control(), nullptr);
    EXPECT_FALSE(Container->PlaceForm()->Visible());
    PaintBar();
}

TEST_F(ControlContainerTest, WithoutAControlThePlaceIsAHatchedPlaceholder)
{
    Container->SetControl(nullptr);
    TqxBarControlContainerControl *control = HostControl();
    ASSERT_NE(control, nullptr);
    const TRect rect = control->GetItemRect();
    EXPECT_GT(rect.Width(), 0);
    TTestSurface surface(rect.Right + 4, rect.Bottom + 4, 0x204060);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    control->DrawOnCanvas(&canvas, rect, 0);
    // The frame in the shadow colour, hatch lines inside.
    EXPECT_EQ(GetPixel(surface.Dc(), rect.Left, rect.Top), GetSysColor(COLOR_BTNSHADOW));
    Integer shadow = 0;
    for (Integer x = rect.Left + 1; x < rect.Left + 12; ++x) {
        if (GetPixel(surface.Dc(), x, rect.Top + 1) == GetSysColor(COLOR_BTNSHADOW)) {
            ++shadow;
        }
    }
    EXPECT_GT(shadow, 0);
    EXPECT_LT(shadow, 11);
    EXPECT_FALSE(Container->PlaceForm()->Visible());
}

TEST_F(ControlContainerTest, InAMenuTheControlShowsWhileTheMenuIsOpen)
{
    Container->SetControl(nullptr);
    auto *sub = AddItem<TqxBarSubItem>(QStringLiteral("More"));
    auto *menuHost = AddItem<TqxBarControlContainerItem>(QStringLiteral("Level"));
    sub->ItemLinks()->AddItem(menuHost);
    Bar->ItemLinks()->AddItem(sub);
    menuHost->SetControl(Panel);
    auto *subControl = dynamic_cast<TqxBarSubItemControl *>(Bar->ItemLinks()->Links(2)->Control());
    ASSERT_NE(subControl, nullptr);
    subControl->DropDown(false);
    TqxBarSubMenuControl *menu = subControl->SubMenu();
    ASSERT_NE(menu, nullptr);
    HWND menuWindow = menu->Handle();
    InvalidateRect(menuWindow, nullptr, 0);
    UpdateWindow(menuWindow);
    TPlaceForm *form = menuHost->PlaceForm();
    EXPECT_EQ(form->ParentWindow(), menuWindow);
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(Panel->Parent(), form);
    subControl->CloseUp(true);
    EXPECT_FALSE(form->Visible() && IsWindowVisible(form->Handle()));
}

TEST_F(ControlContainerTest, AnItemThatGetsNoRoomOnTheToolbarTakesItsControlAway)
{
    Bar->SetMultiLine(false);
    Bar->SetDockingStyle(dsTop);
    PaintBar();
    TqxBarControlContainerControl *control = HostControl();
    TPlaceForm *form = Container->PlaceForm();
    ASSERT_TRUE(form->Visible());
    // Too narrow a window truncates the toolbar after its first button.
    const Integer width = Form->Width();
    Form->SetWidth(60);
    PaintBar();
    ASSERT_EQ(HostControl(), control);
    EXPECT_TRUE(control->GetItemRect().IsEmpty());
    EXPECT_FALSE(form->Visible());
    Form->SetWidth(width);
    PaintBar();
    EXPECT_FALSE(HostControl()->GetItemRect().IsEmpty());
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(form->BoundsRect(), HostControl()->GetItemRect());
}

TEST_F(ControlContainerTest, ALinkLeftOutOfTheRecentlyUsedOnesTakesItsHostedControlAway)
{
    Manager->SetStyle(bmsFlat);
    Bar->SetMultiLine(false);
    Bar->SetDockingStyle(dsTop);
    TqxBarItemLinks *links = Bar->ItemLinks();
    ASSERT_TRUE(links->IsRecentItemsMode());
    PaintBar();
    TqxBarItemLink *link = links->Links(1);
    // Play was used last: it is the one a short window keeps.
    links->Links(0)->SetRecentIndex(0);
    auto *control = dynamic_cast<TqxBarControlContainerControl *>(link->Control());
    ASSERT_NE(control, nullptr);
    TPlaceForm *form = Container->PlaceForm();
    ASSERT_TRUE(form->Visible());

    // Too narrow a window shows the first recently used link only; the other keeps its
    // control for the mark's popup, but gives back the form it placed: hidden and no longer a
    // child of the toolbar window.
    const Integer width = Form->Width();
    Form->SetWidth(60);
    PaintBar();
    ASSERT_EQ(links->ShownLimit(), 1);
    ASSERT_EQ(links->GetShownIndexOf(link), -1);
    ASSERT_EQ(link->Control(), control);
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(form->ParentWindow(), nullptr);
    EXPECT_EQ(form->BarItemControl, nullptr);

    Form->SetWidth(width);
    PaintBar();
    EXPECT_EQ(links->ShownLimit(), -1);
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(form->BoundsRect(), link->Control()->GetItemRect());
}

TEST_F(ControlContainerTest, AToolbarWindowTheWindowSystemTakesGivesItsControlBackFirst)
{
    Panel->SetText(QStringLiteral("Level"));
    PaintBar();
    TPlaceForm *form = Container->PlaceForm();
    ASSERT_EQ(Panel->Parent(), form);
    HWND formWindow = form->Handle();
    // The window system destroys the whole tree under the form's window, the toolbar's first.
    DestroyWindow(Form->Handle());
    EXPECT_EQ(Panel->Parent(), nullptr);
    EXPECT_EQ(Panel->Text(), QStringLiteral("Level"));
    EXPECT_EQ(form->ParentWindow(), nullptr);
    EXPECT_FALSE(form->Visible());
    // Its window went the framework's way, which keeps what the window held.
    EXPECT_FALSE(IsWindow(formWindow));
}

TEST_F(ControlContainerTest, TheFormFollowsItsBarWindowBeingHiddenAndShown)
{
    Bar->SetDockingStyle(dsNone);
    PaintBar();
    TPlaceForm *form = Container->PlaceForm();
    ASSERT_TRUE(form->Visible());
    Bar->Control()->SetVisible(false);
    EXPECT_FALSE(form->Visible());
    Bar->Control()->SetVisible(true);
    EXPECT_TRUE(form->Visible());

    // A second toolbar holding the item took the form since: hiding the first leaves it.
    TqxBar *second = AddBar(QStringLiteral("MoreTools"));
    second->ItemLinks()->AddItem(Container);
    second->Show();
    HWND window = second->Control()->Handle();
    InvalidateRect(window, nullptr, 0);
    UpdateWindow(window);
    ASSERT_EQ(form->ParentWindow(), window);
    Bar->Control()->SetVisible(false);
    EXPECT_TRUE(form->Visible());
}

TEST_F(ControlContainerTest, InTheQuickCustomizationBarTheItemIsACommandThatKeepsTheMouse)
{
    TqxBarControlContainerControl *entry = OpenQuickEntry();
    ASSERT_NE(entry, nullptr);
    TqxBarQuickControl *quick = BarDesignController()->QuickControl();
    TqxBarItemLink *link = entry->Link();
    EXPECT_TRUE(entry->CanSelect());
    EXPECT_TRUE(entry->IsClickable());
    EXPECT_TRUE(entry->NeedsMouseCapture());
    EXPECT_FALSE(entry->CanPlace());
    // A press there makes it the clicked control, with the mouse kept until the release.
    const TRect rect = link->ItemRect();
    const TPoint point{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
    SimulateMouse(quick->Handle(), WM_MOUSEMOVE, point);
    SimulateMouse(quick->Handle(), WM_LBUTTONDOWN, point);
    EXPECT_EQ(quick->ClickedControl(), entry);
    EXPECT_EQ(GetCapture(), quick->Handle());
    // On the toolbar it is no command.
    EXPECT_FALSE(HostControl()->NeedsMouseCapture());
    EXPECT_EQ(static_cast<TqxBarItemControl *>(HostControl())->GetHostedControl(), Panel);
}

TEST_F(ControlContainerTest, WhatTheControlHooksWhenItsWindowIsMadeAgainOutlivesTheItem)
{
    Container->SetControl(nullptr);
    auto *panel = new TSubclassingPanel(Form.get());
    panel->SetParent(Form.get());
    panel->HandleNeeded();
    Container->SetControl(panel);
    PaintBar();
    const Integer before = panel->Windows;
    panel->RecreateWnd();
    panel->HandleNeeded();
    ASSERT_EQ(panel->Windows, before + 1);
    // The item still follows the control's size.
    panel->SetWidth(110);
    EXPECT_EQ(HostControl()->GetItemRect().Width(), 110);
    // Released, the control keeps the procedure it put in place with its latest window.
    Container->SetControl(nullptr);
    panel->Seen.clear();
    panel->Perform(WM_NULL, 0, 0);
    ASSERT_FALSE(panel->Seen.empty());
    EXPECT_EQ(panel->Seen.front(), panel->Windows);
}

TEST_F(ControlContainerTest, TheQuickCustomizationEntryIsAsWideAsItsShownCaption)
{
    TqxBarControlContainerControl *entry = OpenQuickEntry();
    ASSERT_NE(entry, nullptr);
    ASSERT_FALSE(Container->HasImage());
    const Integer plain = entry->CalcWidth();
    ASSERT_GT(plain, 0);
    // The accelerator mark is shown as an underline, so it takes no room.
    Container->SetCaption(QStringLiteral("&Volume"));
    entry = QuickEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->CalcWidth(), plain);
    // The caption is shown in the item's own font: a larger one makes the entry wider.
    Container->SetCaption(QStringLiteral("Volume"));
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    style->Font()->SetHeight(-40);
    Container->SetStyle(style.get());
    entry = QuickEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_GT(entry->CalcWidth(), plain + 20);
    Container->SetStyle(nullptr);
}
