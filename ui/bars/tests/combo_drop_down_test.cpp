// A string combo's dropped list: written in the edit's colours as the box above it, and kept on
// the work area at its edges (below the box on a toolbar, beside it in a menu, flipped to the
// side with more room).

#include "edit_combo_fixture.h"
#include "menu_fixture.h"
#include "platform/win/colors.h"
#include "platform/win/window/window_geometry.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/common/styles/styles.h"

#include <functional>

namespace {

using namespace edit_testing;

/// The toolbar with the edit and the combo on a screen whose work area is 800 by 600.
class ComboDropDownTest
    : public TMenuEnvironment
    , public EditComboTest
{
protected:
    /// The combo's box on the screen, and its list as it drops from there.
    struct TDropped
    {
        TRect Item;
        TRect List;
    };
    // Opens the list, measures it and closes it again, so calls can follow one another. If there
    // is no control or no visible list, it records a failure and returns the rectangles unfilled
    // or half filled, and the caller's own comparisons then run on those.
    TDropped Drop(TqxBarComboControl *AControl)
    {
        TDropped dropped;
        if (AControl == nullptr) {
            ADD_FAILURE() << "no combo control";
            return dropped;
        }
        Press(AControl, Centre(AControl->GetPartRect(epText)));
        // Set explicitly, so the list is open here whatever the click on the text did.
        AControl->SetDroppedDown(true);
        const TRect item = AControl->GetItemRect();
        // Only the corner is converted to screen coordinates. The size is the same in both systems
        // and is added to it.
        const TPoint topLeft = AControl->BarControl()->ClientToScreen(item.TopLeft());
        dropped.Item
            = TRect{topLeft.X, topLeft.Y, topLeft.X + item.Width(), topLeft.Y + item.Height()};
        TqxBarDropDownListBox *list = Combo->ListBox();
        if (list == nullptr || !list->Visible()) {
            ADD_FAILURE() << "the list did not drop";
            return dropped;
        }
        // Read while the list is still open, since closing it may hide or move its window.
        GetWindowRect(list->Handle(), &dropped.List);
        AControl->SetDroppedDown(false);
        return dropped;
    }
};

TEST_F(ComboDropDownTest, TheListIsWrittenInTheEditsTextColour)
{
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    style->SetColor(clYellow);
    style->SetTextColor(clMaroon);
    Combo->SetStyleEdit(style.get());
    TqxBarDropDownListBox *list = DropComboList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ColorToRGB(list->Font()->Color()), ColorToRGB(clMaroon));
    // The canvas has a font of its own, so a right list font alone would not prove that the rows
    // are written in this colour.
    EXPECT_EQ(ColorToRGB(list->Canvas()->Font()->Color()), ColorToRGB(clMaroon));
    EXPECT_EQ(ColorToRGB(list->Color()), ColorToRGB(clYellow));
    ComboControl()->SetDroppedDown(false);
    Combo->SetStyleEdit(nullptr);
}

TEST_F(ComboDropDownTest, OnAToolbarTheListStaysOnTheWorkAreaAndFlipsAboveWhenRoomIsThere)
{
    // The work area's edges are put beside the combo's box.
    const TDropped free = Drop(ComboControl());
    const TRect item = free.Item;
    EXPECT_EQ(free.List.Top, item.Bottom) << "below the box";
    struct TCase
    {
        const char *What;
        TRect Work;
        // Where the list's top-left corner goes, from the box and the list.
        std::function<TPoint(const TDropped &)> Expected;
    };
    const TCase cases[] = {
        {"at the right edge",
         {0, 0, free.List.Right - 5, 600},
         [&](const TDropped &) {
             // The edge cuts 5 pixels off the list, so the list moves left by 5 and still drops
             // below the box.
             return TPoint{free.List.Left - 5, item.Bottom};
         }},
        {"at the bottom edge",
         {0, item.Top - 200, 800, item.Bottom + 10},
         [&](const TDropped &D) {
             // Only 10 pixels are left below the box but 200 above it, so the list's bottom meets
             // the box's top.
             return TPoint{D.List.Left, item.Top - D.List.Height()};
         }},
        {"right of the box's left end",
         {item.Left + 30, 0, 800, 600},
         [&](const TDropped &) {
             // The work area starts 30 pixels into the box, and the list starts there too instead
             // of at the box's left end.
             return TPoint{item.Left + 30, item.Bottom};
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        Layout.SetMonitors({TMonitorDesc{c.Work, c.Work}});
        const TDropped dropped = Drop(ComboControl());
        // The expected corners use the box as first measured, so it must not have moved with the
        // new work area.
        ASSERT_EQ(dropped.Item, item);
        const TPoint expected = c.Expected(dropped);
        EXPECT_EQ(dropped.List.Left, expected.X);
        EXPECT_EQ(dropped.List.Top, expected.Y);
    }
    // Puts the fixture's 800 by 600 screen back.
    Layout.SetMonitors({TMonitorDesc{TRect{0, 0, 800, 600}, TRect{0, 0, 800, 600}}});
}

TEST_F(ComboDropDownTest, InAMenuTheListOpensBesideTheBoxAndFlipsLeftAtTheRightEdge)
{
    auto *popup = new TqxBarPopupMenu(Form.get());
    popup->SetBarManager(Manager);
    popup->ItemLinks()->AddItem(Combo);
    struct TCase
    {
        const char *What;
        TPoint MenuAt;
        std::function<TPoint(const TDropped &)> Expected;
    };
    const TCase cases[] = {
        {"room on the right",
         {100, 100},
         [](const TDropped &D) {
             // In a menu the list opens level with the box, at its right, so it does not cover the
             // menu items below.
             return TPoint{D.Item.Right, D.Item.Top};
         }},
        {"at the right edge",
         {640, 100},
         [](const TDropped &D) {
             // From 640 the menu and the list do not both fit within 800, so the list's right edge
             // meets the box's left.
             return TPoint{D.Item.Left - D.List.Width(), D.Item.Top};
         }},
        {"at the bottom edge",
         {100, 570},
         [](const TDropped &D) {
             // The list stays on the right but slides up until it ends at 600, the bottom of the
             // work area.
             return TPoint{D.Item.Right, 600 - D.List.Height()};
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        popup->PopupWithOwner(c.MenuAt.X, c.MenuAt.Y, nullptr, false, TRect{}, false, 0, 0);
        ASSERT_NE(popup->GetBarControl(), nullptr);
        // Fetched after the popup opens, and anew for each case, because the previous menu has
        // been closed.
        auto *control = dynamic_cast<TqxBarComboControl *>(popup->ItemLinks()->Links(0)->Control());
        const TDropped dropped = Drop(control);
        const TPoint expected = c.Expected(dropped);
        EXPECT_EQ(dropped.List.Left, expected.X);
        EXPECT_EQ(dropped.List.Top, expected.Y);
        popup->ClosePopup();
    }
}

} // namespace

TEST_F(ComboDropDownTest, TheOpenListFollowsTheTextInTheBox)
{
    // Rows enough that the list scrolls.
    for (Integer i = 0; i < 16; ++i) {
        // The combo already has three rows, so "Cherry 0" is row 3 and "Cherry 7" is row 10.
        Combo->Items()->Add(QStringLiteral("Cherry %1").arg(i));
    }
    Combo->SetItemIndex(1);
    TqxBarDropDownListBox *list = DropComboList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ItemIndex(), 1) << "the chosen row is selected as the list opens";
    struct Case
    {
        const char *Text;
        Integer ListIndex; // -1: no row selected, the match scrolled to the top
        Integer Match;
    };
    // A full match selects its row whatever the case of the letters: "cherry 1" takes row 4, not
    // "Cherry 10" further down. A mere beginning such as "b" selects nothing and only scrolls row
    // 2 to the top.
    const Case cases[] = {{"banana", 2, 2}, {"b", -1, 2}, {"Cherry 7", 10, 10}, {"cherry 1", 4, 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        ComboControl()->InnerEdit()->SetText(QString::fromLatin1(c.Text));
        EXPECT_EQ(list->ItemIndex(), c.ListIndex);
        if (c.ListIndex < 0) {
            EXPECT_EQ(list->TopIndex(), c.Match);
        }
        // The control remembers the matching row even when the list shows none as selected.
        EXPECT_EQ(ComboControl()->LocalItemIndex(), c.Match);
    }
    ComboControl()->SetDroppedDown(false);
}
