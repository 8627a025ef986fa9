// The drop-down menu window: placement against the work area, scrolling a menu taller than the
// screen, and menus that show their recently used links until they are expanded (and then paint
// the links they hid on a lighter background).

#include "menu_fixture.h"
#include "platform/fw/actions/shortcuts.h"
#include "platform/win/arithmetic.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/palettes.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/hints/bar_hint_window.h"
#include "ui/bars/hints/bar_hints.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/bars/windows/item_control.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace {

// Checks where menu windows are placed, how they scroll, and how a menu that shows only recently
// used links expands and paints the others. Three fixtures supply the menus: a short popup, one of
// thirty entries in a work area ten rows high, and a File menu with two recent links out of five.
// The inherited Layout stands in for the monitors and must be set before a menu is opened or
// placed, while Clock moves the timers, so delays are tested to the millisecond without waiting.
// Tests that read pixels force a painting first.
class MenuPlacementTest : public TMenuFixture
{
protected:
    MenuPlacementTest()
    {
        Popup = new TqxBarPopupMenu(Form.get());
        for (const char *caption : {"&Cut", "C&opy", "&Paste"}) {
            Popup->ItemLinks()->AddItem(Command(QString::fromLatin1(caption)));
        }
    }

    TqxBarPopupMenu *Popup = nullptr;
};

TEST_F(MenuPlacementTest, FlipsAgainstTheWorkAreaOfTheMonitorAtItsAnchor)
{
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    const Integer cx = menu->Width();
    const Integer cy = menu->Height();
    // The cases below rely on this size. With a work area of cx + 20 and the point at cx / 2, the
    // menu fails to fit on the right only if cx / 2 + cx is more than cx + 20, that is, if cx is
    // over 40.
    ASSERT_GT(cx, 40);
    ASSERT_GT(cy, 40);
    // The first rectangle is the whole monitor, the second its work area; placement goes by the
    // second, which some cases make smaller.
    const TMonitorDesc screen{TRect{0, 0, 800, 600}, TRect{0, 0, 800, 600}};

    struct TCase
    {
        const char *What;
        std::vector<TMonitorDesc> Monitors;
        TPoint Anchor;
        // The width of an owner the menu opens beside, or 0 at a point. The anchor is then the
        // owner's right edge: at 780 with a width of 120, a flipped menu ends at 660, the owner's
        // left edge.
        Integer ExtentX;
        // The height of an owner the menu hangs below, or 0 at a point. With the owner's bottom at
        // 590 and a height of 20, a menu flipped above it ends at 570.
        Integer ExtentY;
        TRect Expected; // left, top, width, height
        bool FlippedX;
        bool FlippedY;
    };
    // Two cases shorten the menu. Below an owner it runs from 40 to the work area's end at cy +
    // 30, which leaves cy - 10. Above an owner whose bottom is 70 and height 20, only 0 to 50 is
    // free. The pushed menu ends at cx + 20 and so starts at 20.
    const TCase cases[] = {
        {"room at a point", {screen}, {100, 100}, 0, 0, {100, 100, cx, cy}, false, false},
        {"a point near the right edge opens to its left",
         {screen},
         {790, 100},
         0,
         0,
         {790 - cx, 100, cx, cy},
         true,
         false},
        {"a point near the bottom opens above it",
         {screen},
         {100, 590},
         0,
         0,
         {100, 590 - cy, cx, cy},
         false,
         true},
        {"a point in the bottom-right corner opens left and above",
         {screen},
         {790, 590},
         0,
         0,
         {790 - cx, 590 - cy, cx, cy},
         true,
         true},
        {"no room left of the point: pushed to end at the right edge",
         {{TRect{0, 0, 800, 600}, TRect{0, 0, cx + 20, 600}}},
         {cx / 2, 100},
         0,
         0,
         {20, 100, cx, cy},
         false,
         false},
        {"wider than the work area: the left edge wins",
         {{TRect{0, 0, 800, 600}, TRect{0, 0, cx - 10, 600}}},
         {5, 100},
         0,
         0,
         {0, 100, cx, cy},
         false,
         false},
        {"below an owner near the bottom with more room above: above the owner",
         {screen},
         {100, 590},
         0,
         20,
         {100, 570 - cy, cx, cy},
         false,
         true},
        {"below an owner with more room below: stays below, shorter",
         {{TRect{0, 0, 800, 600}, TRect{0, 0, 800, cy + 30}}},
         {100, 40},
         0,
         20,
         {100, 40, cx, cy - 10},
         false,
         false},
        {"above an owner but taller than the room there: cut at the top",
         {{TRect{0, 0, 800, 600}, TRect{0, 0, 800, 100}}},
         {100, 70},
         0,
         20,
         {100, 0, cx, 50},
         false,
         true},
        {"beside an owner near the right edge: on the owner's left",
         {screen},
         {780, 100},
         120,
         0,
         {780 - 120 - cx, 100, cx, cy},
         true,
         false},
        {"a second monitor's work area",
         {screen, {TRect{800, 0, 1600, 600}, TRect{800, 0, 1600, 560}}},
         {1590, 550},
         0,
         0,
         {1590 - cx, 550 - cy, cx, cy},
         true,
         true},
    };
    for (const TCase &c : cases) {
        // One open menu serves all the cases, so the monitors, the extents and the anchor are set
        // anew for each of them.
        Layout.SetMonitors(c.Monitors);
        menu->SetOwnerExtents(c.ExtentX, c.ExtentY);
        // Left and Top carry the anchor into CalcBounds and the placed corner out of it, so the
        // result of one case would be the anchor of the next without this.
        menu->SetLeft(c.Anchor.X);
        menu->SetTop(c.Anchor.Y);
        bool flippedX = false;
        bool flippedY = false;
        // A zero size leaves the menu to measure itself. The case cut to a height of 50 is
        // followed by one that expects the full cy again, so no size may linger from the call
        // before.
        menu->CalcBounds(TSize{0, 0}, flippedX, flippedY);
        EXPECT_EQ((TRect{menu->Left(), menu->Top(), menu->Width(), menu->Height()}), c.Expected)
            << c.What;
        EXPECT_EQ(flippedX, c.FlippedX) << c.What;
        EXPECT_EQ(flippedY, c.FlippedY) << c.What;
    }
}

TEST_F(MenuPlacementTest, AnEmptyMenuIsOneLineTallAndAHundredWide)
{
    TOwnedPtr<TqxBarPopupMenu> empty(new TqxBarPopupMenu(Form.get()));
    TqxBarSubMenuControl *menu = OpenAt(empty.get(), 50, 50);
    ASSERT_NE(menu, nullptr);
    const TRect margins = menu->GetItemsMargins();
    // The hundred is the width of the space for items; the margins on both sides come on top, as
    // they do for the height below.
    EXPECT_EQ(menu->Width(), 100 + margins.Left + margins.Right);
    EXPECT_EQ(menu->Height(), menu->TextSize() + margins.Top + margins.Bottom);
    menu->Repaint();
    empty->ClosePopup();
    EXPECT_EQ(empty->GetBarControl(), nullptr);
}

TEST_F(MenuPlacementTest, LargeEntriesAreTallerAndWideEnoughForTwoLinesOfDescription)
{
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
    // Copied out while the menu is open, since these two numbers are compared after it has been
    // closed and opened in another size.
    const Integer textSize = menu->TextSize();
    const Integer normalWidth = menu->Width();
    TqxBarItemControl *first = Popup->ItemLinks()->Links(0)->Control();
    EXPECT_EQ(first->GetDefaultViewSize(), 0);
    Popup->ClosePopup();

    const QString description = QStringLiteral(
        "Cuts the selection out of the sound and keeps it on the clipboard for later");
    Popup->ItemLinks()->Links(0)->Item()->SetDescription(description);
    Popup->ItemLinks()->ItemOptions()->SetSize(misLarge);
    struct TCase
    {
        bool Descriptions;
        // With descriptions the entry takes two and a half text lines, rounded to even at a half:
        // a text size of 13 gives 32.5 and so 32, while 15 gives 37.5 and so 38. A plain rounding
        // here would differ by a pixel for some fonts.
        Integer Height;
    };
    for (const TCase &c :
         {TCase{false, 2 * textSize}, TCase{true, Integer(RoundBankers(textSize * 2.5))}}) {
        // Changed while the popup is closed, so the menu opened next is measured with the new
        // options from the start.
        Popup->ItemLinks()->ItemOptions()->SetShowDescriptions(c.Descriptions);
        menu = OpenAt(Popup, 100, 100);
        ASSERT_NE(menu, nullptr);
        TqxBarItemLink *link = Popup->ItemLinks()->Links(0);
        EXPECT_EQ(menu->GetItemTextSize(link->Control()), c.Height) << c.Descriptions;
        EXPECT_GE(link->ItemRect().Height(), c.Height) << c.Descriptions;
        EXPECT_EQ(link->Control()->GetDefaultViewSize(), 2);
        EXPECT_EQ(link->Control()->IsMultiLineDescriptionMenu(), c.Descriptions);
        // Half the description's width is more than the short captions need.
        if (c.Descriptions) {
            EXPECT_GT(menu->Width(), normalWidth + menu->Canvas()->TextWidth(description) / 3);
        }
        Popup->ClosePopup();
    }
}

TEST_F(MenuPlacementTest, TheGlyphColumnIsAsWideAsTheRowItemsAreHigh)
{
    // In every look the column of pictures is the menu's row item height, so that a large
    // entry's picture (40 pixels of column at the reference text size) stays inside it and
    // the captions start past it.
    TOwnedPtr<TBitmap> large(new TBitmap);
    large->SetSize(32, 32);
    large->Canvas()->Brush()->SetColor(clRed);
    large->Canvas()->FillRect(TRect{0, 0, 32, 32});
    Popup->ItemLinks()->Links(0)->Item()->SetLargeGlyph(large.get());
    for (const TqxBarManagerStyle style : {bmsStandard, bmsFlat, bmsOffice11}) {
        Manager->SetStyle(style);
        for (const TqxBarMenuItemSize size : {misNormal, misLarge}) {
            SCOPED_TRACE(testing::Message() << Integer(style) << " " << Integer(size));
            Popup->ItemLinks()->ItemOptions()->SetSize(size);
            TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
            ASSERT_NE(menu, nullptr);
            TqxBarItemLink *link = Popup->ItemLinks()->Links(0);
            TqxBarItemControl *control = link->Control();
            const Integer column = menu->BarItemHeight();
            // The menu and the entry's control each report the width of this column. They must
            // agree, or the entry would place its picture and caption against another column than
            // the menu paints.
            EXPECT_EQ(menu->GetGlyphAreaWidth(), column);
            EXPECT_EQ(control->GetIconAreaWidth(), column);
            menu->Repaint();
            const TRect image = control->ViewInfo()->ImageBounds;
            const TRect item = link->ItemRect();
            EXPECT_FALSE(image.IsEmpty());
            EXPECT_GE(image.Left, item.Left);
            // Both ends are checked, because a 32 pixel picture centred in too narrow a column
            // would stick out on the left as well as on the right.
            EXPECT_LE(image.Right, item.Left + column);
            Popup->ClosePopup();
        }
    }
}

TEST_F(MenuPlacementTest, ASideBarStripWidensTheMenuOnTheLeft)
{
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
    const Integer plain = menu->Width();
    Popup->ClosePopup();
    // A negative width is taken as 0, meaning no strip, and does not narrow the menu.
    Popup->SetBarSize(-5);
    EXPECT_EQ(Popup->BarSize(), 0);
    Popup->SetBarSize(24);
    TRect painted;
    Popup->OnPaintBar = [&painted](TObject *, TCanvas *, const TRect &ARect) { painted = ARect; };
    menu = OpenAt(Popup, 100, 100);
    EXPECT_EQ(menu->Width(), plain + 24);
    EXPECT_EQ(menu->GetItemsRect().Left, menu->GetItemIndent() + 24);
    menu->Repaint();
    // The strip fills the space between the menu's indent and its items: it starts at the indent,
    // and the items start 24 pixels further on.
    EXPECT_EQ(painted.Left, menu->GetItemIndent());
    EXPECT_EQ(painted.Right - painted.Left, 24);
}

TEST_F(MenuPlacementTest, ASubItemPaintsTheSideBarStripOfItsOwnMenu)
{
    auto *file = AddItem<TqxBarSubItem>(QStringLiteral("&File"));
    file->ItemLinks()->AddItem(Command(QStringLiteral("&New")));
    file->ItemLinks()->AddItem(Command(QStringLiteral("&Quit")));
    file->SetBarSize(-3);
    EXPECT_EQ(file->BarSize(), 0);
    file->SetBarSize(20);
    const TColor stripColor = TColor(0x1EC80A);
    TRect painted;
    Integer paints = 0;
    // Does two jobs: it records the rectangle and the sender it was given, and it fills the strip
    // with a known colour, so the pixels can show that the painting really reached the window.
    file->OnPaintBar = [&](TObject *Sender, TCanvas *ACanvas, const TRect &ARect) {
        EXPECT_EQ(Sender, file);
        painted = ARect;
        ++paints;
        ACanvas->Brush()->SetColor(stripColor);
        ACanvas->FillRect(ARect);
    };
    TqxBar *mainMenu = AddBar(QStringLiteral("MainMenu"));
    mainMenu->SetIsMainMenu(true);
    mainMenu->ItemLinks()->AddItem(file);
    mainMenu->Show();

    // Opened by a click on its title, as the user opens it.
    ClickLink(mainMenu->ItemLinks()->Links(0));
    auto *menu = dynamic_cast<TqxBarSubMenuControl *>(file->ItemLinks()->BarControl());
    ASSERT_NE(menu, nullptr);
    // With RDW_UPDATENOW the painting happens before the call returns, so the count, the rectangle
    // and the pixels can be read straight after it.
    RedrawWindow(menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // Without a painting the rectangle would still be empty and the comparisons below would blame
    // the wrong thing.
    ASSERT_GT(paints, 0);
    const TRect items = menu->GetItemsRect();
    EXPECT_EQ(painted.Right, items.Left);
    EXPECT_EQ(painted.Right - painted.Left, 20);
    EXPECT_EQ(painted.Top, items.Top);
    EXPECT_EQ(painted.Bottom, items.Bottom);
    HDC dc = GetDC(menu->Handle());
    // Ten pixels in is the middle of the 20 pixel strip, halfway down. The second sample lies two
    // pixels inside the entries, to show that the fill stops at the strip.
    const COLORREF inStrip = GetPixel(dc, painted.Left + 10, (painted.Top + painted.Bottom) / 2);
    const COLORREF pastStrip = GetPixel(dc, items.Left + 2, (items.Top + items.Bottom) / 2);
    ReleaseDC(menu->Handle(), dc);
    EXPECT_EQ(inStrip, ColorToRGB(stripColor));
    EXPECT_NE(pastStrip, ColorToRGB(stripColor));
}

TEST_F(MenuPlacementTest, AShortcutStaysClearOfTheLongestCaption)
{
    TOwnedPtr<TqxBarPopupMenu> popup(new TqxBarPopupMenu(Form.get()));
    TqxBarButton *longest = Command(QStringLiteral("Open Bookmark List"));
    longest->SetShortCut(scShift | scCtrl | 'B');
    popup->ItemLinks()->AddItem(longest);
    popup->ItemLinks()->AddItem(Command(QStringLiteral("Undo")));
    TqxBarSubMenuControl *menu = OpenAt(popup.get(), 50, 50);
    ASSERT_NE(menu, nullptr);
    TqxBarItemControl *control = popup->ItemLinks()->Links(0)->Control();
    // Fills the draw parameters that the painter is handed two lines on; they must be up to date
    // before the text rectangle is asked for.
    control->CalcDrawParams();
    const TRect item = popup->ItemLinks()->Links(0)->ItemRect();
    const TRect text = control->Painter()->GetMenuItemTextRect(*control->DrawParams(), item);
    TCanvas *canvas = control->GetCanvas();
    // The caption has no access key mark, so the width measured is that of the text as shown.
    const Integer captionEnd = text.Left + canvas->TextWidth(QStringLiteral("Open Bookmark List"));
    // The shortcut is set against the right end of the text rectangle, a text size and 5 pixels
    // in. With that end at 200, a text size of 13 and a shortcut 70 wide, it starts at 200 - 18 -
    // 70 = 112.
    const Integer shortcutStart = text.Right - (menu->TextSize() + 5)
                                  - canvas->TextWidth(ShortCutToText(longest->ShortCut()));
    EXPECT_GE(shortcutStart - captionEnd, 6)
        << "the caption ends at " << captionEnd << ", its shortcut starts at " << shortcutStart;
    popup->ClosePopup();
}

/// Thirty entries in a work area ten rows high.
class MenuScrollTest : public TMenuFixture
{
protected:
    MenuScrollTest()
    {
        Popup = new TqxBarPopupMenu(Form.get());
        for (Integer i = 0; i < 30; ++i) {
            Popup->ItemLinks()->AddItem(Command(QStringLiteral("Entry %1").arg(i)));
        }
        // Opened once only to measure a row and the margins. It is closed again before the
        // monitors change, so the tests open a menu that meets the small work area from the start.
        TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 0);
        RowHeight = Popup->ItemLinks()->Links(0)->ItemRect().Bottom
                    - Popup->ItemLinks()->Links(0)->ItemRect().Top;
        const TRect margins = menu->GetItemsMargins();
        Popup->ClosePopup();
        // The margins are added to the ten rows because the menu's border takes its share of the
        // height; without them fewer than ten whole rows would fit.
        Layout.SetMonitors({{TRect{0, 0, 800, 600},
                             TRect{0, 0, 800, 10 * RowHeight + margins.Top + margins.Bottom}}});
    }

    TqxBarPopupMenu *Popup = nullptr;
    // The height of the first entry as measured in the constructor. Tests multiply it, which works
    // because the entries are alike.
    Integer RowHeight = 0;
};

TEST_F(MenuScrollTest, RestingOnTheBottomButtonScrollsOneRowPerIntervalToTheEnd)
{
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 0);
    ASSERT_GT(RowHeight, 0);
    EXPECT_EQ(menu->Top(), 0);
    EXPECT_FALSE(menu->IsTopScrollButtonVisible());
    ASSERT_TRUE(menu->IsBottomScrollButtonVisible());
    // The buttons cover the first and last rows.
    EXPECT_EQ(menu->GetFirstVisibleIndex(), 0);
    // Ten rows fit, entries 0 to 9, and the bottom button covers the last of them, so entry 8 is
    // the last one fully in view.
    EXPECT_EQ(menu->GetLastVisibleIndex(), 8);
    EXPECT_EQ(menu->GetScrollInterval(), 80);

    SimulateMouse(menu->Handle(), WM_MOUSEMOVE, Centre(menu->GetBottomScrollButtonRect()));
    EXPECT_TRUE(menu->IsScrolling());
    // One millisecond short of the interval and then the last one: a timer that fires early or
    // late fails on one side or the other.
    Clock.Advance(79);
    EXPECT_EQ(menu->ScrollIndex(), 0);
    Clock.Advance(1);
    EXPECT_EQ(menu->ScrollIndex(), 1);
    EXPECT_TRUE(menu->IsTopScrollButtonVisible());
    // Scrolled by one, the rows hold entries 1 to 10. The top button now shows and covers entry 1,
    // so the first one visible is 2.
    EXPECT_EQ(menu->GetFirstVisibleIndex(), 2);

    // Thirty more intervals, though nineteen are enough. The surplus shows that scrolling stops by
    // itself at the end.
    Clock.Advance(80 * 30);
    // Thirty entries less ten rows leave 20 as the highest index. The bottom button goes there,
    // and entry 29 is in view.
    EXPECT_EQ(menu->ScrollIndex(), 20);
    EXPECT_FALSE(menu->IsScrolling());
    EXPECT_FALSE(menu->IsBottomScrollButtonVisible());
    EXPECT_EQ(menu->GetLastVisibleIndex(), 29);

    // Keys bring the selection into view again.
    PressKey(VK_HOME);
    EXPECT_EQ(SelectedCaption(menu), "Entry 0");
    EXPECT_EQ(menu->ScrollIndex(), 0);
    PressKey(VK_END);
    EXPECT_EQ(SelectedCaption(menu), "Entry 29");
    EXPECT_EQ(menu->ScrollIndex(), 20);
    // Down on the last entry wraps round to the first, so the menu has to scroll the whole way
    // back.
    PressKey(VK_DOWN);
    EXPECT_EQ(SelectedCaption(menu), "Entry 0");
    EXPECT_EQ(menu->ScrollIndex(), 0);
    menu->Repaint();
}

TEST_F(MenuScrollTest, ARowCutOffByTheWorkAreaLiesUnderTheBottomButtonWhenItStartsAboveIt)
{
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 0);
    // The look's scroll button is a text line high at the bottom of the visible rows.
    const Integer button = menu->TextSize();
    const TRect margins = menu->GetItemsMargins();
    Popup->ClosePopup();
    // The spare height must stay below a full row, or the eleventh entry would simply fit and
    // nothing would be cut off.
    ASSERT_LT(button + 1, RowHeight);
    const struct
    {
        const char *What;
        // Pixels left below the tenth row. The button's top lies at ten rows plus this less the
        // button's own height.
        Integer Spare;
        // With a spare of button + 1 the eleventh row begins one pixel above the button, so it
        // counts as the covered row and entry 9 stays visible. With a spare of exactly button it
        // would begin at the button's top, so it is not shown; the button then covers entry 9 and
        // the last visible one is 8.
        Integer LastVisible;
    } cases[] = {
        {"the eleventh row starts above the button", button + 1, 9},
        {"the eleventh row would start on the button", button, 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        Layout.SetMonitors(
            {{TRect{0, 0, 800, 600},
              TRect{0, 0, 800, 10 * RowHeight + c.Spare + margins.Top + margins.Bottom}}});
        menu = OpenAt(Popup, 100, 0);
        ASSERT_TRUE(menu->IsBottomScrollButtonVisible());
        EXPECT_EQ(menu->GetLastVisibleIndex(), c.LastVisible);
        EXPECT_EQ(menu->GetLastVisibleItemControl(),
                  Popup->ItemLinks()->Links(c.LastVisible)->Control());
        // The button's part of the menu starts where the last row shown ends.
        EXPECT_EQ(menu->GetBottomScrollButtonRect().Top,
                  Popup->ItemLinks()->Links(c.LastVisible)->ItemRect().Bottom);
        Popup->ClosePopup();
    }
}

/// A menu window that asks to be placed once more at a size of its own.
class TTwicePlacedMenu : public TqxBarSubMenuControl
{
public:
    using TqxBarSubMenuControl::TqxBarSubMenuControl;
    // Counts how often the placement asked, since the flag returned below cannot tell that.
    Integer Passes = 0;

protected:
    // Says yes every time it is asked, so it is the caller's task to stop after one repetition.
    bool NeedsSecondPlacement(TSize &ASize) override
    {
        ++Passes;
        ASize = (TSize{300, 200});
        return true;
    }
};

TEST_F(MenuPlacementTest, AWindowThatAsksForASecondPlacementIsPlacedOnceMoreAtItsSize)
{
    auto *menu = new TTwicePlacedMenu(Manager);
    // Near the right edge: the second size no longer fits right of the point, so it opens to
    // its left, and that flip is the result.
    menu->SetLeft(600);
    menu->SetTop(100);
    bool flippedX = false;
    bool flippedY = false;
    menu->CalcBounds(TSize{100, 50}, flippedX, flippedY);
    EXPECT_EQ(menu->Passes, 1) << "the second pass asks no more";
    EXPECT_EQ((TSize{menu->Width(), menu->Height()}), (TSize{300, 200}));
    // The second size is 300 wide, so opening left of the point at 600 puts the left edge at 600 -
    // 300. The first size, 100 wide, would have given another value on either side.
    EXPECT_EQ(menu->Left(), 300);
    EXPECT_TRUE(flippedX);
    EXPECT_FALSE(flippedY);
    // Created directly and not through a popup's links, so the test frees it itself.
    menu->Free();
}

/// The File menu of a main menu in a manager that shows recently used links first: two of its
/// five entries were used often.
class MenuRecentTest : public TMenuFixture
{
protected:
    MenuRecentTest()
    {
        File = AddItem<TqxBarSubItem>(QStringLiteral("&File"));
        for (const char *caption : {"&New", "&Open", "&Save", "E&xport", "&Quit"}) {
            File->ItemLinks()->AddItem(Command(QString::fromLatin1(caption)));
        }
        // Save and then New are made recent, which leaves Open, Export and Quit hidden while the
        // menu is collapsed. The tests count on this pattern of shown and hidden entries. It is
        // set before the menu is ever opened.
        for (Integer index : {2, 0}) {
            TqxBarItemLink *link = File->ItemLinks()->Links(index);
            link->SetUseCount(100);
            link->BringToRecentFront(false);
        }
        MainMenu = AddBar(QStringLiteral("MainMenu"));
        MainMenu->SetIsMainMenu(true);
        MainMenu->ItemLinks()->AddItem(File);
        MainMenu->Show();
    }

    // Null when the click opened no menu window, so callers assert before they use it.
    TqxBarSubMenuControl *OpenFile()
    {
        ClickLink(MainMenu->ItemLinks()->Links(0));
        return dynamic_cast<TqxBarSubMenuControl *>(File->ItemLinks()->BarControl());
    }

    TqxBarSubItem *File = nullptr;
    TqxBar *MainMenu = nullptr;
};

TEST_F(MenuRecentTest, EveryTriggerExpandsTheMenuInPlace)
{
    struct TCase
    {
        const char *What;
        // Gets the open, collapsed menu and does what a user would do; the checks after it are the
        // same whatever the trigger was.
        std::function<void(TqxBarSubMenuControl *)> Trigger;
        const char *Selected; // after the expansion
    };
    const TCase cases[] = {
        {"resting after opening",
         [this](TqxBarSubMenuControl *) { Clock.Advance(TqxBarSubMenuControl::ExpandDelay); },
         ""},
        {"Ctrl+Down",
         [this](TqxBarSubMenuControl *) {
             // Control is held down around the Down key and let go again, so its state does not
             // leak into the cases that follow.
             SimulateKey(Form->Handle(), VK_CONTROL, true);
             PressKey(VK_DOWN);
             SimulateKey(Form->Handle(), VK_CONTROL, false);
         },
         ""},
        {"a click on the expand button",
         [](TqxBarSubMenuControl *menu) {
             const TPoint point = Centre(menu->GetMarkRect());
             SimulateMouse(menu->Handle(), WM_MOUSEMOVE, point);
             SimulateMouse(menu->Handle(), WM_LBUTTONDOWN, point);
             SimulateMouse(menu->Handle(), WM_LBUTTONUP, point);
         },
         ""},
        {"resting on the expand button",
         [this](TqxBarSubMenuControl *menu) {
             SimulateMouse(menu->Handle(), WM_MOUSEMOVE, Centre(menu->GetMarkRect()));
             // The wait is asked of the hint window and not written as a number, as the button
             // shares its delay.
             Clock.Advance(BarHintWindow()->GetShowDelay());
         },
         ""},
        {"a double click on the menu's title",
         [this](TqxBarSubMenuControl *) {
             // The double click goes to the window of the bar that holds the title, not to the
             // menu, which is why the point is taken from the title's rectangle.
             TqxBarItemLink *title = MainMenu->ItemLinks()->Links(0);
             const TPoint point = Centre(title->ItemRect());
             SimulateMouse(title->BarControl()->Handle(), WM_LBUTTONDBLCLK, point);
             SimulateMouse(title->BarControl()->Handle(), WM_LBUTTONUP, point);
         },
         ""},
        {"Down past the last shown link",
         [this](TqxBarSubMenuControl *) {
             // Only New and Save are shown. The first two presses select them, and the third finds
             // nothing further down, expands the menu and moves on to Export, which follows Save
             // in the full order.
             PressKey(VK_DOWN);
             PressKey(VK_DOWN);
             PressKey(VK_DOWN);
         },
         "E&xport"},
    };
    for (const TCase &c : cases) {
        TqxBarSubMenuControl *menu = OpenFile();
        ASSERT_NE(menu, nullptr) << c.What;
        ASSERT_TRUE(menu->IsMarkVisible()) << c.What;
        ASSERT_EQ(File->ItemLinks()->GetShownCount(), 2) << c.What;
        const Integer collapsedHeight = menu->Height();
        c.Trigger(menu);
        // The window must be the same one as before: expanding enlarges the open menu and does not
        // close it and open another.
        ASSERT_EQ(File->ItemLinks()->BarControl(), menu) << c.What;
        EXPECT_FALSE(menu->IsMarkVisible()) << c.What;
        EXPECT_EQ(File->ItemLinks()->GetShownCount(), 5) << c.What;
        EXPECT_GT(menu->Height(), collapsedHeight) << c.What;
        EXPECT_EQ(SelectedCaption(menu), c.Selected) << c.What;
        // The links that were hidden are marked for the light background.
        std::vector<bool> nonRecent;
        // Runs over the full list and not the shown one, to check that an entry's mark records how
        // it stood before the expansion. New and Save, at 0 and 2, are the ones left unmarked.
        for (Integer i = 0; i < 5; ++i) {
            nonRecent.push_back(File->ItemLinks()->Links(i)->Control()->NonRecent);
        }
        EXPECT_EQ(nonRecent, (std::vector<bool>{false, true, false, true, true})) << c.What;
        menu->Repaint();
        // Ends the chain, so the next case starts from a collapsed menu again, as the assertions
        // at the top of the loop require.
        CloseActiveBarControl();
        EXPECT_EQ(File->ItemLinks()->BarControl(), nullptr) << c.What;
    }
}

TEST_F(MenuRecentTest, TheExpandButtonWaitsAsLongAsTheHintWindowBeforeItExpands)
{
    ASSERT_NE(BarHintWindow(), nullptr);
    // The two modes of the hint window wait for different times. The menu is checked one
    // millisecond before each of them and exactly at it, so a fixed delay in the menu would fail
    // in one mode.
    for (const auto &[screenTips, delay] : {std::pair{false, 1000}, std::pair{true, 900}}) {
        SCOPED_TRACE(screenTips ? "screen tips" : "plain hints");
        BarHintWindow()->SetScreenTipMode(screenTips);
        TqxBarSubMenuControl *menu = OpenFile();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->IsMarkVisible());
        SimulateMouse(menu->Handle(), WM_MOUSEMOVE, Centre(menu->GetMarkRect()));
        Clock.Advance(delay - 1);
        EXPECT_TRUE(menu->IsMarkVisible());
        EXPECT_EQ(File->ItemLinks()->GetShownCount(), 2);
        Clock.Advance(1);
        EXPECT_FALSE(menu->IsMarkVisible());
        EXPECT_EQ(File->ItemLinks()->GetShownCount(), 5);
        CloseActiveBarControl();
    }
    // The hint window is shared and not part of this fixture, so its mode is put back for the
    // tests that run later.
    BarHintWindow()->SetScreenTipMode(false);
}

TEST_F(MenuRecentTest, LooksThatOffsetARunOfRecentLinksLeaveAPixelAboveItsFirstEntry)
{
    // Expanded, the marks run {recent, non-recent, recent, non-recent, non-recent}: Open, Save
    // and Export start runs, Quit does not.
    for (const auto &[style, gap] : {std::pair{bmsEnhanced, 1}, std::pair{bmsOffice11, 0}}) {
        SCOPED_TRACE(int(style));
        Manager->SetStyle(style);
        TqxBarSubMenuControl *menu = OpenFile();
        ASSERT_NE(menu, nullptr);
        menu->ExpandMenu();
        // The rectangles read below belong to the expanded state, so the layout is brought up to
        // date before they are asked for.
        menu->CalcLayout();
        TqxBarItemLinks *links = File->ItemLinks();
        ASSERT_EQ(links->GetShownCount(), 5);
        std::vector<Integer> gaps;
        // Starts at the second entry, as a gap is measured from the bottom of the one before. Quit
        // follows Export with the same mark, which is why the last value stays 0 in both looks.
        for (Integer i = 1; i < 5; ++i) {
            gaps.push_back(links->Links(i)->ItemRect().Top
                           - links->Links(i - 1)->ItemRect().Bottom);
        }
        EXPECT_EQ(gaps, (std::vector<Integer>{gap, gap, gap, 0}));
        CloseActiveBarControl();
    }
}

TEST_F(MenuRecentTest, AGroupLineOverTheFirstOfARunOfHiddenLinksEndsAPixelHigher)
{
    Manager->SetStyle(bmsEnhanced);
    TqxBarItemLinks *links = File->ItemLinks();
    // Open was hidden until the menu expanded; Save is a recent one. Both start a run.
    links->Links(1)->SetBeginGroup(true);
    links->Links(2)->SetBeginGroup(true);
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    menu->ExpandMenu();
    menu->CalcLayout();
    // The second number is the distance in pixels between the line and its entry: 1 above Open, a
    // hidden link, and 0 above Save, a recent one.
    for (const auto &[index, raised] : {std::pair{1, 1}, std::pair{2, 0}}) {
        TqxBarItemLink *link = links->Links(index);
        SCOPED_TRACE(link->Item()->Caption().toStdString());
        Integer separator = -1;
        // The index is filled in only when a separator belongs to the entry, so the result is
        // asserted before the index is used.
        ASSERT_TRUE(menu->ViewInfo()->FindSeparatorOfControl(link->Control(), separator));
        const TRect line = menu->ViewInfo()->Separator(separator).Bounds;
        EXPECT_EQ(line.Bottom, link->ItemRect().Top - raised);
        // The height is the look's usual one in both cases, so the line over a hidden link is
        // moved up and not cut short.
        EXPECT_EQ(line.Height(), menu->GetPainter()->GetMenuSeparatorHeight());
    }
    CloseActiveBarControl();
}

TEST_F(MenuRecentTest, AnAccessKeyOfAHiddenLinkExpandsFirstAndRunsIt)
{
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsMarkVisible());
    // Quit is not among the two links shown, so the key can only find it once the menu has
    // expanded.
    PressKey('Q');
    // Compared as a whole list, so a command that ran twice, or another one beside it, fails too.
    EXPECT_EQ(Log, std::vector<std::string>{"&Quit"});
    EXPECT_EQ(File->ItemLinks()->BarControl(), nullptr);
    // Running a command closes the whole chain, not only the menu the entry was in.
    EXPECT_EQ(GetActiveBarControl(), nullptr);
}

TEST_F(MenuRecentTest, ANewChainStartsCollapsedAndMovingOnRestartsTheWait)
{
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    menu->ExpandMenu();
    EXPECT_FALSE(menu->IsMarkVisible());
    CloseActiveBarControl();
    menu = OpenFile();
    ASSERT_TRUE(menu->IsMarkVisible());
    // A selection change waits anew and then only highlights the button.
    Clock.Advance(3000);
    // Selecting the second shown link restarts the wait. By the next check 6000 milliseconds have
    // passed since opening but only 3000 since this move, so the button is neither lit nor used.
    HoverLink(File->ItemLinks()->GetShownLink(1));
    Clock.Advance(3000);
    EXPECT_TRUE(menu->IsMarkVisible());
    EXPECT_EQ(menu->GetMarkState(), 0);
    Clock.Advance(1000);
    // The wait that a selection restarted ends in a lit button, state 1, and not in an expanded
    // menu as after opening.
    EXPECT_TRUE(menu->IsMarkVisible());
    EXPECT_EQ(menu->GetMarkState(), 1);
}

} // namespace

// MenuForm.DISABLED_Show keeps a main menu with its File menu open (recent links and the expand
// button) and a scrolled context menu on the screen for a look at them
// (--gtest_also_run_disabled_tests; MENU_FORM_SECONDS, default 5).
class MenuForm : public MenuRecentTest
{};

// Nothing is checked here beyond the menu opening; the windows are set up and an event loop keeps
// them painted and usable until a timer ends it.
TEST_F(MenuForm, DISABLED_Show)
{
    TqxBarPopupMenu *popup = new TqxBarPopupMenu(Form.get());
    for (Integer i = 0; i < 30; ++i) {
        popup->ItemLinks()->AddItem(Command(QStringLiteral("Entry %1").arg(i)));
    }
    // Low enough that thirty entries do not fit, so the context menu has something to scroll. It
    // is set before either menu is shown, as placement reads it.
    Layout.SetMonitors({{TRect{0, 0, 800, 600}, TRect{0, 0, 800, 400}}});
    ASSERT_NE(OpenFile(), nullptr);
    // A context menu would close the open chain: this one is shown by hand beside it.
    auto *context = static_cast<TqxBarSubMenuControl *>(popup->ItemLinks()->AttachBarControl());
    // Shown at a fixed point directly, without the popup's own opening, so the File menu beside it
    // stays where it is.
    context->ShowAt(300, 60);
    context->SetScrollIndex(3);
    bool ok = false;
    // A variable that is absent or not a number leaves ok false and gives the default. A value of
    // 0 counts as valid and ends the loop almost at once.
    const int seconds = qEnvironmentVariableIntValue("MENU_FORM_SECONDS", &ok);
    QEventLoop loop;
    QTimer::singleShot((ok ? seconds : 5) * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

namespace {

TEST_F(MenuRecentTest, AClickOnTheExpandButtonOnlyExpandsTheMenu)
{
    // The press expands the menu, which puts an entry under the pointer: the release of that
    // press clicks nothing, whether the menu fades in or not.
    for (TqxBarMenuAnimations kind : {maNone, maFade}) {
        Manager->SetMenuAnimations(kind);
        TqxBarSubMenuControl *menu = OpenFile();
        ASSERT_NE(menu, nullptr);
        // Gives a fade time to run, yet is far too short for the menu to expand by itself, so the
        // expansion below comes from the press.
        Clock.Advance(200);
        const TPoint point = Centre(menu->GetMarkRect());
        SimulateMouse(menu->Handle(), WM_MOUSEMOVE, point);
        SimulateMouse(menu->Handle(), WM_LBUTTONDOWN, point);
        // The press already expands the menu. Had it waited for the release, there would be no
        // entry under the pointer to click by mistake.
        ASSERT_FALSE(menu->IsMarkVisible()) << int(kind);
        // Makes sure the danger is present: an entry now lies where the button was, and the
        // release below lands on it.
        ASSERT_NE(menu->GetControlAtPos(point), nullptr) << int(kind);
        SimulateMouse(menu->Handle(), WM_MOUSEMOVE, point);
        SimulateMouse(menu->Handle(), WM_LBUTTONUP, point);
        Clock.Advance(200);
        // The release must neither run the entry, which would show in the log, nor close the menu.
        EXPECT_EQ(File->ItemLinks()->BarControl(), menu) << int(kind);
        EXPECT_TRUE(Log.empty()) << int(kind);
        CloseActiveBarControl();
    }
}

TEST_F(MenuRecentTest, ThePointerDoesNotLightTheExpandButtonWhileAnEntryIsEdited)
{
    auto *edit = AddItem<TqxBarEdit>(QStringLiteral("&Find"));
    File->ItemLinks()->AddItem(edit);
    TqxBarItemLink *editLink = File->ItemLinks()->Links(5);
    // Made recent like New and Save; otherwise the edit would be among the hidden links and could
    // not be used while the menu is collapsed and its button shows.
    editLink->SetUseCount(100);
    editLink->BringToRecentFront(false);
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsMarkVisible());
    auto *control = dynamic_cast<TqxBarWinControl *>(editLink->Control());
    ASSERT_NE(control, nullptr);
    // Selected first and focused afterwards, as when a user moves onto the edit and begins to
    // type.
    menu->SetSelectedControl(control);
    control->SetFocused(true);
    ASSERT_TRUE(control->Focused());

    SimulateMouse(menu->Handle(), WM_MOUSEMOVE, Centre(menu->GetMarkRect()));
    EXPECT_EQ(menu->GetMarkState(), 0);

    // Once the edit is left, the button lights under the pointer again.
    control->SetFocused(false);
    const TPoint beside = Centre(menu->GetMarkRect());
    // One pixel beside the last position, so this is a movement and not a repeat of the same
    // point.
    SimulateMouse(menu->Handle(), WM_MOUSEMOVE, TPoint{beside.X + 1, beside.Y});
    EXPECT_EQ(menu->GetMarkState(), 1);
    CloseActiveBarControl();
}

// The colour expected behind hidden links: the button face with 20 added to each channel. It is
// worked out here from the system colour, so the tests hold under any colour scheme.
COLORREF LightFace()
{
    const TColor face = ColorToRGB(clBtnFace);
    // The sum is made as an int and capped before it is narrowed. A channel of 240 gives 260 and
    // so 255; narrowed without the cap it would wrap round to 4.
    return RGB(Byte(std::min(GetRValue(face) + 20, 255)),
               Byte(std::min(GetGValue(face) + 20, 255)),
               Byte(std::min(GetBValue(face) + 20, 255)));
}

TEST_F(MenuRecentTest, HiddenLinksSitOnTheLightBrushUnlessTheLookPaintsThemItself)
{
    struct TCase
    {
        TqxBarManagerStyle Style;
        // Whether the look leaves the background of hidden links to the light brush. Where it is
        // false, the look paints them in its own way and the light colour must not appear.
        bool Light;
    };
    for (const TCase c : {TCase{bmsEnhanced, true}, TCase{bmsOffice11, false}}) {
        SCOPED_TRACE(int(c.Style));
        Manager->SetStyle(c.Style);
        ClickLink(MainMenu->ItemLinks()->Links(0));
        auto *menu = dynamic_cast<TqxBarSubMenuControl *>(File->ItemLinks()->BarControl());
        ASSERT_NE(menu, nullptr);
        menu->ExpandMenu();
        TqxBarItemControl *open = File->ItemLinks()->Links(1)->Control();
        ASSERT_TRUE(open->NonRecent);
        ASSERT_FALSE(File->ItemLinks()->Links(0)->Control()->NonRecent);
        // Invalidates the whole window, and the update that follows paints it at once, so the
        // pixels read below show the expanded state.
        InvalidateRect(menu->Handle(), nullptr, 0);
        UpdateWindow(menu->Handle());

        const TRect rect = open->Link()->ItemRect();
        const Integer middle = (rect.Top + rect.Bottom) / 2;
        HDC dc = GetDC(menu->Handle());
        // Close to the right end of the entry, where only the background is expected and not the
        // caption.
        const COLORREF inside = GetPixel(dc, rect.Right - 2, middle);
        // The look's frame part carries the light band out to the menu's inner border.
        const COLORREF beside = GetPixel(dc, rect.Right + 1, middle);
        const COLORREF recent
            = GetPixel(dc, rect.Right - 2, File->ItemLinks()->Links(0)->ItemRect().Top + 2);
        ReleaseDC(menu->Handle(), dc);
        EXPECT_EQ(inside == LightFace(), c.Light);
        if (c.Light) {
            EXPECT_EQ(beside, LightFace());
        }
        // Holds for both looks: the light background must not spread to the recent entry at the
        // top.
        EXPECT_NE(recent, LightFace());
        CloseActiveBarControl();
    }
}

TEST_F(MenuRecentTest, ALineOverTheBottomScrollButtonMarksTheEdgeOfARunOfHiddenLinks)
{
    Manager->SetStyle(bmsEnhanced);
    for (Integer i = 0; i < 60; ++i) {
        File->ItemLinks()->AddItem(Command(QStringLiteral("Take %1").arg(i)));
    }
    // Every other entry used often: each entry starts a run of the other mark.
    for (Integer i = 0; i < File->ItemLinks()->Count(); i += 2) {
        // Entries with an even index become recent and those with an odd one stay hidden links.
        // New and Save, at 0 and 2, already fit this pattern.
        TqxBarItemLink *link = File->ItemLinks()->Links(i);
        link->SetUseCount(100);
        link->BringToRecentFront(false);
    }
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    menu->ExpandMenu();
    ASSERT_TRUE(menu->IsBottomScrollButtonVisible());
    // One row of scrolling puts the next entry under the button. As the marks alternate, the two
    // rounds cover a hidden link and a recent one, and so both colours of the line.
    for (const Integer scrolled : {0, 1}) {
        SCOPED_TRACE(scrolled);
        if (scrolled == 1) {
            menu->SetScrollIndex(menu->ScrollIndex() + 1);
        }
        InvalidateRect(menu->Handle(), nullptr, 0);
        UpdateWindow(menu->Handle());
        // The entry right after the last visible one is the first that the button covers, and its
        // mark decides the line.
        const TqxBarItemControl *covered
            = File->ItemLinks()->GetShownLink(menu->GetLastVisibleIndex() + 1)->Control();
        ASSERT_TRUE(covered->StartsRecentGroup);
        const TRect button = menu->GetBottomScrollButtonRect();
        HDC dc = GetDC(menu->Handle());
        const COLORREF line = GetPixel(dc, (button.Left + button.Right) / 2, button.Top);
        // One row further down must differ, which shows that the line is a single pixel high and
        // not the colour of the button.
        const COLORREF below = GetPixel(dc, (button.Left + button.Right) / 2, button.Top + 1);
        ReleaseDC(menu->Handle(), dc);
        // The edge is dark where a run of hidden links begins and light where a run of recent ones
        // begins.
        EXPECT_EQ(line, ColorToRGB(covered->NonRecent ? clBtnShadow : clBtnHighlight));
        EXPECT_NE(below, line);
    }
}

TEST_F(MenuRecentTest, InOffice2003TheBandDarkensBehindTheHiddenLinksOnly)
{
    Manager->SetStyle(bmsOffice11);
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    menu->ExpandMenu();
    TqxBarItemControl *open = File->ItemLinks()->Links(1)->Control();
    ASSERT_TRUE(open->NonRecent);
    InvalidateRect(menu->Handle(), nullptr, 0);
    UpdateWindow(menu->Handle());

    // What the look lays at a column of the band, plain and for hidden links.
    auto *painter = dynamic_cast<TqxBarOffice11Painter *>(menu->GetPainter());
    ASSERT_NE(painter, nullptr);
    const TRect client = menu->ClientRect();
    // Has the look paint its band alone on a separate surface and returns the colour at one
    // column. The expected colours thus come from the painter and not from fixed numbers.
    const auto band = [&](bool ADark, Integer X) {
        // As wide as the menu's client area, so that a colour which changes across the width falls
        // on the same columns as in the window. Four rows are enough, since only row 1 is read.
        TTestSurface surface(client.Width(), 4);
        TqxSubMenuPaintInfo info = menu->MakePaintInfo();
        info.NonRecentBand = ADark;
        painter->FillSubMenuBand(
            info, surface.Dc(), painter->GetSubMenuBrush(info), TRect{0, 0, client.Width(), 4});
        return surface.Color(X, 1);
    };
    HDC dc = GetDC(menu->Handle());
    // Reads the window at a distance from the entry's left edge, halfway down, for comparison with
    // the band at the same column.
    const auto at = [&](TqxBarItemLink *ALink, Integer ADx) {
        const TRect rect = ALink->ItemRect();
        return GetPixel(dc, rect.Left + ADx, (rect.Top + rect.Bottom) / 2);
    };
    // The entry's frame column and its glyph area.
    for (Integer dx : {0, 1}) {
        const Integer x = open->Link()->ItemRect().Left + dx;
        // If the plain and the dark band had the same colour at this column, the comparisons below
        // could not tell them apart.
        ASSERT_NE(band(true, x), band(false, x));
        EXPECT_EQ(at(open->Link(), dx), band(true, x)) << dx;
        // The recent entry must show the plain band, so the darkening ends with the entry it was
        // meant for.
        EXPECT_EQ(at(File->ItemLinks()->Links(0), dx), band(false, x)) << dx;
    }
    ReleaseDC(menu->Handle(), dc);
    // The mark goes back when the entry is painted.
    EXPECT_FALSE(menu->IsDrawingNonRecentItem());
    CloseActiveBarControl();
}

/// A menu window that believes the screen shows 256 colours.
class TFewColoursMenu : public TqxBarSubMenuControl
{
public:
    using TqxBarSubMenuControl::TqxBarSubMenuControl;
    // May be changed before the window is created; the test sets it to 32 for the counterpart
    // without a palette.
    Integer Bits = 8;

protected:
    // Takes the place of the real screen's depth, so the case of few colours can be tested on any
    // machine.
    Integer ScreenBitsPerPixel() const override { return Bits; }
};

TEST_F(MenuRecentTest, OnAScreenOfFewColoursTheLightBrushComesWithAPaletteOfItsColour)
{
    for (Integer bits : {8, 32}) {
        SCOPED_TRACE(bits);
        auto *menu = new TFewColoursMenu(Manager);
        menu->Bits = bits;
        // Creates the window without showing it. The depth is set before this, so whatever is made
        // along with the window already goes by it.
        menu->HandleNeeded();
        ASSERT_NE(menu->NonRecentBrush(), nullptr);
        LOGBRUSH brush;
        // GetObject gives 0 when it cannot describe the brush, and the structure would then hold
        // nothing to compare.
        ASSERT_NE(GetObject(menu->NonRecentBrush(), &brush), 0);
        EXPECT_EQ(brush.lbColor, LightFace());
        if (bits == 8) {
            ASSERT_NE(menu->NonRecentPalette(), nullptr);
            PALETTEENTRY entry;
            // Asks for the first entry only and must get exactly one. That entry has to match the
            // brush, so a 256-colour screen can show the shade itself.
            ASSERT_EQ(GetPaletteEntries(menu->NonRecentPalette(), 0, 1, &entry), 1u);
            EXPECT_EQ(RGB(entry.peRed, entry.peGreen, entry.peBlue), LightFace());
        } else {
            EXPECT_EQ(menu->NonRecentPalette(), nullptr);
        }
        // These windows belong to no popup, so each round frees its own.
        menu->Free();
    }
}

} // namespace
