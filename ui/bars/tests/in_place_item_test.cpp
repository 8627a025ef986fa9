#include "menu_fixture.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/accessibility/bar_control_helpers.h"
#include "ui/bars/model/toolbar_list_items.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/in_place_controls.h"
#include "ui/common/graphics/office11_colors.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

/// A popup menu with an in-place sub item "Recent" (two links of its own) and a command.
class InPlaceItemTest : public TMenuFixture
{
protected:
    InPlaceItemTest()
    {
        Recent = AddItem<TqxBarInPlaceSubItem>(QStringLiteral("Recent"));
        Recent->ItemLinks()->AddItem(Command(QStringLiteral("One.wav")));
        Recent->ItemLinks()->AddItem(Command(QStringLiteral("Two.wav")));
        Recent->OnClick = [this](TObject *) { Log.push_back("click"); };
        Recent->OnAfterExpand = [this](TqxBarInPlaceSubItem *AItem, TqxBarItemLink *) {
            Log.push_back(AItem->Expanded() ? "after expand:expanded" : "after expand:collapsed");
        };
        Recent->OnBeforeCollapse = [this](TqxBarInPlaceSubItem *AItem, TqxBarItemLink *) {
            Log.push_back(AItem->Expanded() ? "before collapse:expanded"
                                            : "before collapse:collapsed");
        };
        Popup = new TqxBarPopupMenu(Form.get());
        Popup->ItemLinks()->AddItem(Recent);
        Popup->ItemLinks()->AddItem(Command(QStringLiteral("Close")));
    }

    TqxBarInPlaceSubItemControl *Header() const
    {
        return dynamic_cast<TqxBarInPlaceSubItemControl *>(Recent->GetLink(0)->Control());
    }

    TqxBarInPlaceSubItem *Recent = nullptr;
    TqxBarPopupMenu *Popup = nullptr;
};

TEST_F(InPlaceItemTest, AKeyTipOnTheHeaderInAMenuCountsAsOpened)
{
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(Header(), nullptr);
    auto *helper = dynamic_cast<TqxBarInPlaceSubItemControlAccessibilityHelper *>(
        GetBarObjectHelper(Header()));
    ASSERT_NE(helper, nullptr);
    // The key tip's target stays in its menu: the navigation goes on there with fresh key tips.
    EXPECT_TRUE(helper->OpenByKeyTip());
    EXPECT_NE(Header(), nullptr);
}

TEST_F(InPlaceItemTest, InAMenuRightExpandsAndLeftCollapses)
{
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(Header(), nullptr);
    EXPECT_TRUE(Header()->IsExpandedInMenu());
    EXPECT_FALSE(Header()->CanOpenMenu());
    struct
    {
        bool Expanded;
        Word Key;
        bool Wanted;
    } const keys[] = {
        {false, VK_RIGHT, true},
        {false, VK_LEFT, false},
        {true, VK_LEFT, true},
        {true, VK_RIGHT, false},
        {false, VK_RETURN, false},
        {true, VK_DOWN, false},
    };
    for (const auto &k : keys) {
        Recent->SetExpanded(k.Expanded);
        ASSERT_NE(Header(), nullptr);
        EXPECT_EQ(Header()->WantsKey(k.Key), k.Wanted) << k.Expanded << " " << k.Key;
    }
    Recent->SetExpanded(false);
    Log.clear();
    menu->ChangeSelectedControl(Header());
    Word key = VK_RIGHT;
    Header()->KeyDown(key);
    EXPECT_TRUE(Recent->Expanded());
    // The header keeps the selection through the menu's rebuild.
    EXPECT_EQ(SelectedCaption(menu), "Recent");
    key = VK_LEFT;
    Header()->KeyDown(key);
    EXPECT_FALSE(Recent->Expanded());
    EXPECT_EQ(SelectedCaption(menu), "Recent");
    EXPECT_EQ(Log,
              (std::vector<std::string>{
                  "click", "after expand:expanded", "click", "before collapse:expanded"}));
    EXPECT_FALSE(Recent->ExpandedChanging());
}

TEST_F(InPlaceItemTest, OpeningAndClosingItInAnOpenMenuShowsAndTakesAwayItsEntries)
{
    Recent->SetExpanded(false);
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    TqxBarItemLinks *links = Popup->ItemLinks();
    const Integer shut = links->GetShownCount();
    const Integer stored = links->Count();
    Recent->SetExpanded(true);
    const Integer open = links->GetShownCount();
    EXPECT_GT(open, shut) << "its entries show at once";
    Recent->SetExpanded(false);
    EXPECT_EQ(links->GetShownCount(), shut);
    // Closed and opened again, the menu holds what it held: no entry stayed behind.
    menu->Hide();
    ASSERT_EQ(links->Count(), stored);
    menu = OpenAt(Popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(links->GetShownCount(), shut);
    Recent->SetExpanded(true);
    EXPECT_EQ(links->GetShownCount(), open) << "no second copy";
}

TEST_F(InPlaceItemTest, OnAToolbarTheItemOpensItsMenuLikeAContainer)
{
    TqxBar *bar = AddBar(QStringLiteral("Files"));
    bar->ItemLinks()->AddItem(Recent);
    bar->Show();
    auto *control
        = dynamic_cast<TqxBarInPlaceSubItemControl *>(bar->ItemLinks()->Links(0)->Control());
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->IsExpandedInMenu());
    EXPECT_TRUE(control->CanOpenMenu());
    EXPECT_TRUE(control->WantsKey(VK_RETURN));
    Log.clear();
    Recent->SetExpanded(true);
    // Expanding rebuilds menus only; the toolbar keeps its control. Every link (the popup
    // menu's and the toolbar's) hears of the expansion.
    EXPECT_EQ(bar->ItemLinks()->Links(0)->Control(), control);
    EXPECT_EQ(Log, (std::vector<std::string>{"after expand:expanded", "after expand:expanded"}));
}

TEST_F(InPlaceItemTest, OnAToolbarEnterAndDownOpenItsMenuButNotWhileCustomizing)
{
    TqxBar *bar = AddBar(QStringLiteral("Files"));
    bar->ItemLinks()->AddItem(Recent);
    bar->ItemLinks()->AddItem(Command(QStringLiteral("Play")));
    bar->Show();
    const auto control = [bar] { return bar->ItemLinks()->Links(0)->Control(); };
    for (const Word key : {Word(VK_RETURN), Word(VK_DOWN)}) {
        SCOPED_TRACE(key);
        // Selected from the keyboard, as the arrows leave it.
        TqxBarControl *window = bar->Control();
        window->SetIsActive(true);
        SetActiveBarControl(window);
        window->SetSelectedControl(control());
        ASSERT_EQ(window->GetSelectedControl(), control());
        PressKey(key);
        TCustomqxBarControl *menu = Recent->ItemLinks()->BarControl();
        ASSERT_NE(menu, nullptr) << "the key opened no menu";
        EXPECT_EQ(menu->ItemLinks(), Recent->ItemLinks());
        EXPECT_EQ(window->ChildBar(), menu);
        CloseActiveBarControl();
        EXPECT_EQ(Recent->ItemLinks()->BarControl(), nullptr);
    }
    // While the bars are customized the entry is pressed and dragged, never expanded.
    Manager->SetIsCustomizing(true);
    auto *customized = dynamic_cast<TqxBarInPlaceSubItemControl *>(control());
    ASSERT_NE(customized, nullptr);
    EXPECT_FALSE(customized->CanExpand());
    customized->DropDown(false);
    EXPECT_EQ(Recent->ItemLinks()->BarControl(), nullptr);
    Manager->SetIsCustomizing(false);
    EXPECT_TRUE(dynamic_cast<TqxBarInPlaceSubItemControl *>(control())->CanExpand());
}

TEST_F(InPlaceItemTest, InAMenuTheHeaderIsABandWhoseArrowTurnsDownWhenExpanded)
{
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    const auto pixel = [menu](Integer X, Integer Y) {
        RedrawWindow(menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetDC(menu->Handle());
        const COLORREF color = GetPixel(dc, X, Y);
        ReleaseDC(menu->Handle(), dc);
        return color;
    };
    // The arrow's ink: the box of the pixels that are not the band's in the part of the band
    // the arrow is drawn in (from the text size left of the right edge; the last row is the
    // menu's own background), relative to that part's left edge. Every row is looked at: a
    // down arrow narrows to its tip, so one row alone does not give its leftmost column.
    const auto arrowInk = [&] {
        RedrawWindow(menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetDC(menu->Handle());
        const TRect item = Header()->GetItemRect();
        const COLORREF band = GetPixel(dc, item.Right - 1, item.Top + 1);
        const Integer from = item.Right - menu->TextSize();
        TRect ink{item.Right - from, item.Bottom, 0, item.Top};
        for (Integer y = item.Top; y < item.Bottom - 1; ++y) {
            for (Integer x = from; x < item.Right; ++x) {
                if (GetPixel(dc, x, y) != band) {
                    ink = TRect{std::min(ink.Left, x - from),
                                std::min(ink.Top, y),
                                std::max(ink.Right, x - from + 1),
                                std::max(ink.Bottom, y + 1)};
                }
            }
        }
        ReleaseDC(menu->Handle(), dc);
        return ink;
    };
    const TRect item = Header()->GetItemRect();
    // The band in the look's header colour over a last row of the menu's own background.
    const COLORREF header = ColorToRGB(Office11Colors().Office11HeaderColor);
    ASSERT_NE(header, ColorToRGB(GetBarOffice11Colors().Office11MenuColor));
    EXPECT_EQ(pixel(item.Left + 1, item.Top + 1), header);
    EXPECT_NE(pixel(item.Left + 1, item.Bottom - 1), header);

    // Hot: the look's highlight inside its selection frame.
    SimulateMouse(menu->Handle(), WM_MOUSEMOVE, Centre(item));
    ASSERT_TRUE(Header()->GetDrawSelected());
    const TqxBarOffice11Colors colors = GetBarOffice11Colors();
    EXPECT_EQ(pixel(item.Left, item.Top), ColorToRGB(colors.Office11SelectedBorderColor));
    EXPECT_EQ(pixel(item.Left + 2, item.Top + 2), ColorToRGB(colors.Office11HotFillColor));
    SimulateMouse(menu->Handle(), WM_MOUSEMOVE, TPoint{item.Left + 1, item.Bottom + 20});

    const TRect collapsed = arrowInk();
    Recent->SetExpanded(true);
    const TRect expanded = arrowInk();
    ASSERT_FALSE(collapsed.IsEmpty());
    ASSERT_FALSE(expanded.IsEmpty());
    // A right arrow as wide as the down arrow is high: both are of the arrow height.
    EXPECT_GT(collapsed.Height(), collapsed.Width()) << "collapsed, it points right";
    EXPECT_GT(expanded.Width(), expanded.Height()) << "expanded, it points down";
    const Integer arrowHeight = expanded.Height();
    EXPECT_EQ(collapsed.Width(), arrowHeight);
    // Collapsed, the arrow's room starts one arrow height further right. Each arrow is centred
    // in its room, the right one half as wide as the down one, so its leftmost column lands
    // the arrow height (less the half pixel centring rounds away) right of the down arrow's.
    const Integer shift = collapsed.Left - expanded.Left;
    EXPECT_GE(shift, arrowHeight - 1);
    EXPECT_LE(shift, arrowHeight);
    Recent->SetExpanded(false);
}

TEST_F(InPlaceItemTest, AnExpandedItemShowsItsEntriesAndKeepsTheNextEntryParted)
{
    Recent->KeepBeginGroupWhileExpanded = true;
    TqxBar *bar = AddBar(QStringLiteral("Files"));
    bar->ItemLinks()->AddItem(Recent);
    TqxBarItemLink *onToolbar = bar->ItemLinks()->AddItem(Command(QStringLiteral("Save")));
    bar->Show();
    Recent->SetExpanded(true);
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    // The header, its two files, then Close.
    TqxBarItemLinks *shown = menu->ItemLinks();
    ASSERT_EQ(shown->GetShownCount(), 4);
    TqxBarItemLink *close = shown->GetShownLink(3);
    EXPECT_EQ(close->Item()->Caption(), QStringLiteral("Close"));

    for (bool expanded : {false, true, false}) {
        Recent->SetExpanded(expanded);
        EXPECT_EQ(close->StoredBeginGroup(), expanded) << expanded;
        // A toolbar shows no block: its next button is left alone.
        EXPECT_FALSE(onToolbar->StoredBeginGroup()) << expanded;
    }
}

} // namespace

TEST_F(InPlaceItemTest, InAMenuTheHeaderMeasuresItsCaptionAndADoubleClickPressesIt)
{
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(Header(), nullptr);
    // As wide as the gap before the caption, the caption (its accelerator mark not counted)
    // and the arrow's room of one text size after it; one pixel taller than a plain entry.
    TqxBarPainter *painter = Header()->Painter();
    ASSERT_NE(painter, nullptr);
    const Integer captionWidth = menu->Canvas()->TextWidth(QStringLiteral("Recent"));
    for (const char *caption : {"Recent", "&Recent"}) {
        SCOPED_TRACE(caption);
        Recent->SetCaption(QString::fromLatin1(caption));
        ASSERT_NE(Header(), nullptr);
        EXPECT_EQ(Header()->CalcWidth(),
                  painter->GetInPlaceSubItemGap() + captionWidth + menu->TextSize());
    }
    TqxBarItemControl *close = Popup->ItemLinks()->Links(1)->Control();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(Header()->CalcHeight(), close->CalcHeight() + 1);

    // The window's double click on a header that cannot expand is one more press: enabled, it
    // toggles the item and the header keeps the selection; disabled, nothing happens.
    menu->ChangeSelectedControl(Header());
    Log.clear();
    menu->DoubleClickControl(Header());
    EXPECT_TRUE(Recent->Expanded());
    EXPECT_EQ(SelectedCaption(menu), "&Recent");
    menu->DoubleClickControl(Header());
    EXPECT_FALSE(Recent->Expanded());
    EXPECT_EQ(Log,
              (std::vector<std::string>{
                  "click", "after expand:expanded", "click", "before collapse:expanded"}));
    Recent->SetEnabled(false);
    ASSERT_NE(Header(), nullptr);
    Log.clear();
    menu->DoubleClickControl(Header());
    EXPECT_FALSE(Recent->Expanded());
    EXPECT_TRUE(Log.empty());
}
