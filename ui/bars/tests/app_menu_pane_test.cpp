// The application menu's extra pane as toolbar machinery (a hidden bar docked in a site of its
// own inside the menu), the menu's keyboard cycle and access keys over all its parts, its key-tip
// parent and child helpers, its layout records and the parts that exist only outside
// customizing.

#include "app_menu_fixture.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/accessibility/app_menu_helper.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/screen_tips.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/toolbars/app_menu_view_info.h"
#include "ui/bars/toolbars/extra_pane.h"
#include "ui/bars/windows/button_controls.h"
#include "ui/bars/windows/item_view_info.h"
#include "ui/common/core/object_links.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST_F(AppMenuKeysTest, ThePaneIsAHiddenBarsToolbarThatFillsASiteOfItsOwnInsideTheMenu)
{
    TqxBar *bar = Window->ExtraPaneBar();
    TqxBarExtraPaneDockControl *site = Window->ExtraPaneDockControl();
    TqxBarExtraPaneControl *pane = Window->ExtraPane();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(site, nullptr);
    ASSERT_NE(pane, nullptr);
    // The bar: hidden, neither customized nor floated, without a border, shown in the site.
    EXPECT_TRUE(bar->Hidden());
    EXPECT_FALSE(bar->AllowCustomizing());
    EXPECT_FALSE(bar->AllowQuickCustomizing());
    EXPECT_EQ(bar->NotDocking(), TqxBarDockingStyles{dsNone});
    EXPECT_EQ(bar->BorderStyle(), bbsNone);
    EXPECT_EQ(bar->Control(), pane);
    EXPECT_EQ(bar->DockControl(), site);
    EXPECT_EQ(Window->GetExtraPaneLinks(), bar->ItemLinks());
    // The site: a child of the menu that takes no other toolbar.
    EXPECT_EQ(site->Parent(), Window);
    EXPECT_EQ(site->DockAlign(), dalNone);
    EXPECT_FALSE(site->AllowDocking());
    TqxBar *toolbar = Manager->Bars()->Add();
    EXPECT_FALSE(site->CanDock(toolbar));
    // The pane's window asks the menu for its look and behaviour.
    EXPECT_EQ(pane->GetApplicationMenuControl(), Window);
    EXPECT_EQ(pane->GetPainter(), &Painter);
    EXPECT_EQ(pane->GetBehaviorFlags(), 158);
    EXPECT_FALSE(pane->CanDock());
    EXPECT_FALSE(pane->IsMarkVisible());
    EXPECT_EQ(pane->Width(), pane->ClientWidth());
    // Resizing the site resizes the pane with it.
    site->SetBounds(site->Left(), site->Top(), site->Width() - 10, site->Height() - 20);
    EXPECT_EQ(pane->Width(), site->ClientWidth());
    EXPECT_EQ(pane->Height(), site->ClientHeight());
    // An internal bar: a layout written while the menu is open leaves it out.
    EXPECT_TRUE(bar->ItemLinks()->Internal);
    // The bar and the site go with the menu.
    TqcObjectLinkScope barAlive(bar);
    TqcObjectLinkScope siteAlive(site);
    Menu->Links->FreeBarControl();
    EXPECT_FALSE(barAlive.Alive());
    EXPECT_FALSE(siteAlive.Alive());
}

TEST_F(AppMenuKeysTest, ThePanesEmptyPartTakesNoHoldAndARightClickOpensNoToolbarsPopup)
{
    TqxBarExtraPaneControl *pane = Window->ExtraPane();
    TqxBar *bar = Window->ExtraPaneBar();
    // Below the last entry the pane is empty.
    const TPoint empty{pane->ClientWidth() / 2, pane->ClientHeight() - 2};
    ASSERT_EQ(pane->GetControlAtPos(empty), nullptr);
    EXPECT_FALSE(pane->IsDragPoint(empty));
    SimulateMouse(pane->Handle(), WM_LBUTTONDBLCLK, empty);
    EXPECT_EQ(bar->DockControl(), Window->ExtraPaneDockControl());
    EXPECT_TRUE(bar->Control() != nullptr && bar->Control()->IsDocked());
    SimulateMouse(pane->Handle(), WM_RBUTTONDOWN, empty);
    SimulateMouse(pane->Handle(), WM_RBUTTONUP, empty);
    EXPECT_EQ(BarDesignController()->ToolbarsPopup(), nullptr);
}

TEST_F(AppMenuKeysTest, APictureOnThePanesBarFillsThePane)
{
    TqxBarExtraPaneControl *pane = Window->ExtraPane();
    const TPoint empty{pane->ClientWidth() / 2, pane->ClientHeight() - 2};
    ASSERT_EQ(pane->GetControlAtPos(empty), nullptr);
    const auto pixel = [&] {
        RedrawWindow(pane->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetDC(pane->Handle());
        const COLORREF colour = GetPixel(dc, empty.X, empty.Y);
        ReleaseDC(pane->Handle(), dc);
        return colour;
    };
    const COLORREF plain = pixel();
    ASSERT_NE(plain, RGB(0, 128, 0));
    TBitmap picture(4, 4, pf24bit);
    picture.Canvas()->Brush()->SetColor(clGreen);
    picture.Canvas()->FillRect(TRect{0, 0, 4, 4});
    Window->ExtraPaneBar()->SetBackgroundBitmap(&picture);
    EXPECT_EQ(pixel(), RGB(0, 128, 0));
}

TEST_F(AppMenuKeysTest, InTheOffice2003LookAnOpenEntryOfThePaneRunsItsGradientAcrossIt)
{
    // The pane is a vertical window though its bar is docked along the top of its site.
    TqxBarExtraPaneControl *pane = Window->ExtraPane();
    ASSERT_TRUE(pane->IsVertical());
    // An entry's draw params name the window it stands in; the look reads only those.
    TqxBarItemControl *entry = Window->ItemLinks()->Links(0)->Control();
    ASSERT_NE(entry, nullptr);
    TqxBarItemControlDrawParams &params = *entry->DrawParams();
    params.Window.BarWindow = pane;
    params.Window.DockingStyle = qxDockTop;
    params.OpensChildMenu = true;
    params.HasBackgroundBrush = false;
    const TqxBarOffice11Painter painter(nullptr);
    TTestSurface surface(24, 24, RGB(255, 0, 255));
    painter.DrawGlyphFrame(
        entry, surface.Dc(), nullptr, false, TRect{0, 0, 24, 24}, ptHorz, {.DroppedDown = true});
    // Across: the colour changes from left to right and stays down each column.
    EXPECT_NE(surface.Color(1, 12), surface.Color(22, 12));
    EXPECT_EQ(surface.Color(12, 1), surface.Color(12, 22));
}

TEST_F(AppMenuTest, WhileCustomizingNeitherThePaneNorTheButtonsExist)
{
    Menu->Links->AddItem(AddItem(QStringLiteral("Open")));
    Menu->AddButton(AddItem(QStringLiteral("Exit")));
    Menu->PaneList = AddItem<TqxBarExtraPaneListItem>(QStringLiteral("Recent"));
    Menu->AddEntry(QStringLiteral("First.wav"));
    Menu->PaneRatio = 0.5;
    const Integer bars = Manager->Bars()->Count();
    Manager->SetIsCustomizing(true);
    TqxBarApplicationMenuControl *menu = Menu->Open();
    EXPECT_EQ(menu->ExtraPaneBar(), nullptr);
    EXPECT_EQ(menu->ExtraPaneDockControl(), nullptr);
    EXPECT_EQ(menu->ExtraPane(), nullptr);
    EXPECT_EQ(menu->GetExtraPaneLinks(), nullptr);
    EXPECT_EQ(menu->ButtonLinks()->Count(), 0);
    EXPECT_EQ(menu->ExtraPaneSize(), 0);
    TRect rect;
    EXPECT_FALSE(menu->GetExtraPaneScreenRect(rect));
    EXPECT_EQ(Manager->Bars()->Count(), bars);
    Menu->Links->FreeBarControl();
    Manager->SetIsCustomizing(false);
    // Outside customizing both are back.
    menu = Menu->Open();
    EXPECT_NE(menu->ExtraPane(), nullptr);
    EXPECT_EQ(menu->ButtonLinks()->Count(), 1);
    EXPECT_TRUE(menu->GetExtraPaneScreenRect(rect));
    const TRect pane = menu->ExtraPaneRect();
    EXPECT_EQ((TPoint{rect.Left, rect.Top}), menu->ClientToScreen(TPoint{pane.Left, pane.Top}));
}

TEST_F(AppMenuKeysTest, UpWithoutASelectionStartsAtTheFirstCommandAsDownDoes)
{
    ASSERT_EQ(Selection(), "");
    PressKey(VK_UP);
    EXPECT_EQ(Selection(), "New recording");
}

TEST_F(AppMenuKeysTest, APaneShowingASingleLinkIsLeftOutOfTheWalk)
{
    Menu->Links->FreeBarControl();
    Menu->PaneList = nullptr;
    Window = Menu->Open();
    TqxBarItemLinks *pane = Window->GetExtraPaneLinks();
    pane->AddItem(Command(QStringLiteral("Pin")));
    Window->ExtraPane()->CalcLayout();
    HoverLink(Menu->Links->GetShownLink(3));
    PressKey(VK_DOWN);
    EXPECT_EQ(Selection(), "Options");
    // With a second link the pane takes part.
    pane->AddItem(Command(QStringLiteral("Unpin")));
    Window->ExtraPane()->CalcLayout();
    for (const char *expected : {"Unpin", "Pin", "Open a recording"}) {
        PressKey(VK_UP);
        EXPECT_EQ(Selection(), expected);
    }
}

/// The pane's links as captions, generated entries included (as text, so a failure reads).
std::string PaneCaptions(TqxBarItemLinks *APane)
{
    QStringList captions;
    for (Integer i = 0; i < APane->Count(); ++i) {
        captions << APane->Links(i)->Item()->Caption();
    }
    return captions.join(QStringLiteral(", ")).toStdString();
}

TEST_F(AppMenuKeysTest, AListLinkedTwiceInThePaneAsksForItsDataOnce)
{
    Menu->Links->FreeBarControl();
    Menu->PaneList = nullptr;
    Window = Menu->Open();
    auto *sizes = AddItem<TqxBarListItem>(QStringLiteral("Sizes"));
    sizes->ShowNumbers = false;
    Integer asked = 0;
    sizes->OnGetData = [&asked, sizes](TObject *) {
        ++asked;
        sizes->Items()->Clear();
        sizes->Items()->Add(QStringLiteral("Size %1").arg(asked));
    };
    // The links are put in at once, and the pane then builds its controls anew.
    TqxBarItemLinks *pane = Window->GetExtraPaneLinks();
    Manager->BeginUpdate();
    pane->AddItem(sizes);
    pane->AddItem(Command(QStringLiteral("Pin")));
    pane->AddItem(sizes);
    ASSERT_EQ(asked, 0);
    Manager->EndUpdate();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(PaneCaptions(pane), "Sizes, Size 1, Pin, Sizes, Size 1");
    // Another link makes the pane build its controls anew: each list's entries leave from behind
    // their own link, and the user's links between them stay.
    Manager->BeginUpdate();
    pane->AddItem(Command(QStringLiteral("Last")));
    Manager->EndUpdate();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(PaneCaptions(pane), "Sizes, Size 2, Pin, Sizes, Size 2, Last");
    // With its controls gone the pane holds exactly the links the user put in.
    ASSERT_NE(Window->ExtraPane(), nullptr);
    Window->ExtraPane()->DestroyItemControls();
    EXPECT_EQ(PaneCaptions(pane), "Sizes, Pin, Sizes, Last");
    Window->ExtraPane()->CreateItemControls();
    EXPECT_EQ(PaneCaptions(pane), "Sizes, Size 3, Pin, Sizes, Size 3, Last");
}

/// A button whose link can be selected (and so found by its access key) while it is disabled.
class TSelectableWhenDisabled : public TqxBarButton
{
    FW_CLASS(TSelectableWhenDisabled, TqxBarButton)

public:
    using TqxBarButton::TqxBarButton;
    bool CanSelectLink(TqxBarItemLink *) const override { return true; }
};

TEST_F(AppMenuTest, AKeySharedWithADisabledEntryOnlySelectsAndThenFindsNothing)
{
    Menu->Links->AddItem(Command(QStringLiteral("&Open")));
    TqxBarButton *other = AddItem<TSelectableWhenDisabled>(QStringLiteral("&Other"));
    other->SetEnabled(false);
    Menu->Links->AddItem(other);
    TqxBarApplicationMenuControl *menu = Menu->Open();
    PressKey('O');
    EXPECT_EQ(SelectedCaption(menu), "&Open");
    EXPECT_TRUE(Log.empty());
    // The next match is disabled: the search answers none, and the selection stays.
    bool notUnique = false;
    EXPECT_EQ(menu->FindAccessKeyLink('O', 0, notUnique, menu->SelectedLink()), nullptr);
    PressKey('O');
    EXPECT_EQ(SelectedCaption(menu), "&Open");
    EXPECT_TRUE(Log.empty());
    // The search ran over copies of the menu's links, each remembering its original.
    TqxBarItemLinks *all = menu->GetAllLinks();
    ASSERT_EQ(all->Count(), 2);
    EXPECT_EQ(all->Links(1)->SourceLink(), Menu->Links->Links(1));
}

TEST_F(AppMenuKeysTest, AButtonCarriesItsItemsScreenTip)
{
    auto *tip = new TqxBarScreenTip(Form.get());
    Menu->Buttons.Items(0)->Item()->SetScreenTip(tip);
    Menu->Links->FreeBarControl();
    Window = Menu->Open();
    TqxBarApplicationMenuButtonItem *internal = Menu->Buttons.Items(0)->InternalItem();
    EXPECT_EQ(internal->ScreenTip(), tip);
    // A freed tip is forgotten by both items; a button without an item shows none.
    delete tip;
    EXPECT_EQ(internal->ScreenTip(), nullptr);
    EXPECT_EQ(Menu->Buttons.Items(0)->Item()->ScreenTip(), nullptr);
    Menu->Buttons.Items(1)->Item()->SetScreenTip(new TqxBarScreenTip(Form.get()));
    Menu->Buttons.Items(1)->SetItem(nullptr);
    EXPECT_EQ(Menu->Buttons.Items(1)->InternalItem()->ScreenTip(), nullptr);
}

TEST_F(AppMenuTest, TheButtonsCollectionAddsAssignsAndRefusesIndexesOutsideIt)
{
    TOwnedPtr<TComponent> owner(new TComponent(nullptr));
    TqxBarApplicationMenuButtons buttons(Menu, owner.get());
    EXPECT_EQ(buttons.GetOwner(), static_cast<IqxBarApplicationMenu *>(Menu));
    buttons.Add()->SetWidth(40);
    buttons.Add()->SetWidth(70);
    EXPECT_EQ(buttons.Count(), 2);
    EXPECT_EQ(buttons.Items(1)->Width(), 70);
    EXPECT_EQ(buttons.Items(1)->InternalItem()->Owner(), owner.get());
    TqxBarApplicationMenuButtons copy(Menu, owner.get());
    copy.Assign(buttons);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Items(0)->Width(), 40);
    copy.Delete(0);
    EXPECT_EQ(copy.Items(0)->Width(), 70);
    try {
        copy.Items(1);
        ADD_FAILURE() << "no error for index 1 of 1";
    } catch (const EListError &e) {
        EXPECT_EQ(e.Message(), u"List index out of bounds (1)");
    }
}

/// An application button of the test: the control that opens the menu, handing out the helper
/// of the toolbar it stands on.
class TTestApplicationButtonControl
    : public TqxBarButtonControl
    , public IqxBarApplicationButton
{
public:
    using TqxBarButtonControl::TqxBarButtonControl;
    TqxBarAccessibilityHelper *GetApplicationButtonAccessibilityHelper() override
    {
        return GetBarObjectHelper(BarControl());
    }
};

TEST_F(AppMenuKeysTest, KeyTipsLeadBackToTheApplicationButtonAndThePaneSiteIsTheLastChild)
{
    auto *helper = static_cast<TqxBarApplicationMenuControlAccessibilityHelper *>(
        GetBarObjectHelper(Window));
    // Opened by no application button, the menu's key tips have no parent.
    EXPECT_EQ(helper->GetKeyTipParent(), nullptr);

    TqxBar *toolbar = Manager->Bars()->Add();
    toolbar->ItemLinks()->AddItem(AddItem(QStringLiteral("Menu")));
    toolbar->SetDockingStyle(dsTop);
    toolbar->SetVisible(true);
    TqxBarItemLink *link = toolbar->ItemLinks()->Links(0);
    auto *button = new TTestApplicationButtonControl(link);
    Window->SetOwnerButtonControl(button);
    EXPECT_EQ(helper->GetKeyTipParent(), GetBarObjectHelper(toolbar->Control()));
    Window->SetOwnerButtonControl(nullptr);
    delete button;

    // The children: the menu's entries and buttons, then the pane's dock site.
    const Integer count = helper->GetChildHelperCount();
    TqcAccessibilityHelper *site = helper->GetChildHelper(count - 1);
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site,
              GetBarObjectHelper(
                  dynamic_cast<TObject *>(GetDockSiteView(Window->ExtraPaneDockControl()))));
    EXPECT_EQ(helper->GetChildHelperIndex(site), count - 1);
    EXPECT_EQ(site->GetParentHelper(), helper);
    auto *pane = dynamic_cast<TqxBarExtraPaneControlAccessibilityHelper *>(
        GetBarObjectHelper(Window->ExtraPane()));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetParentHelper(), site);

    // The pane's entries get no key tips; its neighbours are the menu's to find.
    TqxBarKeyTipDataList tips;
    pane->CollectChildKeyTips(tips);
    EXPECT_TRUE(tips.empty());
    TqxBarItemLinks *paneLinks = Window->GetExtraPaneLinks();
    TqxBarItemControl *first = paneLinks->Links(2)->Control();
    EXPECT_EQ(pane->FindItemNeighbour(first, dirDown),
              GetBarObjectHelper(paneLinks->Links(3)->Control()));
    EXPECT_EQ(pane->FindItemNeighbour(first, dirUp),
              GetBarObjectHelper(Menu->Links->GetShownLink(3)->Control()));
    // Tab turns into Down and goes on as the arrow.
    Word key = VK_TAB;
    EXPECT_FALSE(pane->ProcessNavigationKey(key));
    EXPECT_EQ(key, VK_DOWN);
}

TEST_F(AppMenuKeysTest, TheMenusLayoutRecordHoldsItsEntriesGroupLinesAndPlacedButtons)
{
    Menu->Links->FreeBarControl();
    Menu->Links->Links(2)->SetBeginGroup(true);
    Window = Menu->Open();
    auto *record = dynamic_cast<TqxBarApplicationMenuControlViewInfo *>(Window->ViewInfo());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetBarControl(), Window);
    // Four commands, then the two buttons where they were placed.
    ASSERT_EQ(record->GetItemControlCount(), 6);
    for (Integer i = 0; i < 2; ++i) {
        TqxBarItemLink *button = Window->ButtonLinks()->GetShownLink(i);
        EXPECT_EQ(record->GetItemControlViewInfo(4 + i), button->Control()->ViewInfo());
        EXPECT_EQ(button->Control()->ViewInfo()->GetBounds(), button->ItemRect());
    }
    // The third command begins a group: its line lies in the strip above it.
    ASSERT_EQ(record->GetSeparatorCount(), 1);
    const TRect third = Menu->Links->Links(2)->ItemRect();
    EXPECT_EQ(record->Separator(0).Bounds.Bottom, third.Top);
    EXPECT_EQ(record->Separator(0).Bounds.Top, third.Top - Painter.GetMenuSeparatorHeight());
    EXPECT_EQ(record->Separator(0).ItemControl, Menu->Links->Links(2)->Control());
}

TEST_F(AppMenuKeysTest, HotPartsOfThePanesEntriesReachTheMenuAndItsOpener)
{
    std::vector<TqxBarItemControl *> reported;
    // The menu passes hot parts on to the window that opened it; here none did, so the test
    // listens at the menu through a window of its own kind.
    class TListeningMenu : public TqxBarApplicationMenuControl
    {
    public:
        TListeningMenu(TqxBarManager *AOwner, std::vector<TqxBarItemControl *> &AReported)
            : TqxBarApplicationMenuControl(AOwner)
            , Reported(AReported)
        {}
        void ItemHotPartChanged(TqxBarItemControl *AControl) override
        {
            Reported.push_back(AControl);
        }
        std::vector<TqxBarItemControl *> &Reported;
    };
    Menu->Links->FreeBarControl();
    Menu->MakeMenu = [&] { return new TListeningMenu(Manager, reported); };
    Window = Menu->Open();
    TqxBarItemLink *entry = Window->GetExtraPaneLinks()->Links(2);
    HoverLink(entry);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), entry->Control());
}

TEST_F(AppMenuKeysTest, ASubMenuOpenedFromTheMenuCoversThePane)
{
    Menu->Links->FreeBarControl();
    auto *more = AddItem<TqxBarSubItem>(QStringLiteral("More"));
    more->ItemLinks()->AddItem(Command(QStringLiteral("Mix down")));
    Menu->Links->AddItem(more);
    Window = Menu->Open();
    ClickLink(Menu->Links->GetShownLink(4));
    auto *child = dynamic_cast<TqxBarSubMenuControl *>(Window->ChildBar());
    ASSERT_NE(child, nullptr);
    TRect pane;
    ASSERT_TRUE(Window->GetExtraPaneScreenRect(pane));
    EXPECT_EQ((TRect{child->Left(),
                     child->Top(),
                     child->Left() + child->Width(),
                     child->Top() + child->Height()}),
              pane);
}

} // namespace

namespace {

/// The band look drawing its buttons too, for a picture of the whole menu.
class TPictureBandPainter : public TBandPainter
{
    FW_CLASS(TPictureBandPainter, TBandPainter)

public:
    void DrawAppMenuButton(const TqxBarItemControlDrawParams &AParams,
                           const TRect &ARect) const override
    {
        TqxBarStandardPainter::DrawAppMenuButton(AParams, ARect);
    }
};

// Writes /tmp/app_menu.png (the menu's back buffer with the pane's drawn in at its site) to
// look at; it checks nothing.
TEST_F(AppMenuTest, DISABLED_SaveAMenuPicture)
{
    TPictureBandPainter painter;
    Menu->Painter = &painter;
    for (const char *command :
         {"&New recording", "&Open a recording", "&Save the mix", "E&xport", "&Close"}) {
        Menu->Links->AddItem(Command(QString::fromLatin1(command)));
    }
    Menu->Links->Links(2)->SetBeginGroup(true);
    Menu->PaneList = AddItem<TqxBarExtraPaneListItem>(QStringLiteral("Recent recordings"));
    for (const char *name : {"Interview.wav", "Choir take 2.wav", "Street noise.wav"}) {
        Menu->AddEntry(QString::fromLatin1(name));
    }
    Menu->PaneRatio = 1.1;
    Menu->AddButton(Command(QStringLiteral("O&ptions")));
    Menu->AddButton(Command(QStringLiteral("E&xit")));
    TqxBarApplicationMenuControl *menu = Menu->Open();
    HoverLink(Menu->Links->Links(1));
    menu->Repaint();
    menu->ExtraPane()->Repaint();
    QImage image = framework_bridge::WindowBackBuffer(menu->Handle());
    const QImage pane = framework_bridge::WindowBackBuffer(menu->ExtraPane()->Handle());
    {
        QPainter painterOnImage(&image);
        const TRect site = menu->ExtraPaneRect();
        const TPoint origin = menu->ClientToScreen(TPoint{0, 0});
        const TPoint window{menu->Left(), menu->Top()};
        painterOnImage.drawImage(
            site.Left + origin.X - window.X, site.Top + origin.Y - window.Y, pane);
    }
    image.scaled(image.width() * 2, image.height() * 2).save(QStringLiteral("/tmp/app_menu.png"));
}

TEST_F(AppMenuTest, AButtonsAccessKeyRunsItWithoutShowingTheRarelyUsedCommandsFirst)
{
    // A look that hides rarely used commands until the menu expands.
    Manager->SetStyle(bmsOffice11);
    TBandPainter painter;
    Menu->Painter = &painter;
    Menu->Links->SetUseRecentItems(true);
    for (const char *caption : {"&New", "&Open", "&Save", "&Print", "&Quit"}) {
        Menu->Links->AddItem(Command(QString::fromLatin1(caption)));
    }
    for (Integer index : {1, 0}) {
        TqxBarItemLink *link = Menu->Links->Links(index);
        link->SetUseCount(100);
        link->BringToRecentFront(false);
    }
    Menu->AddButton(Command(QStringLiteral("E&xit")));
    TqxBarApplicationMenuControl *menu = Menu->Open();
    ASSERT_TRUE(menu->IsMarkVisible());
    ASSERT_FALSE(TCustomqxBarControl::ChainExpanded());
    PressKey('X');
    EXPECT_EQ(Log, (std::vector<std::string>{"E&xit"}));
    EXPECT_FALSE(TCustomqxBarControl::ChainExpanded());
}

} // namespace
