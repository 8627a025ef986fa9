// Where an item dragged over a bar window lands: in a toolbar a control counts across its whole
// row, and the group separator in front of a control is the control's, split along the row; in a
// menu the separator above an entry is the entry's and everything splits by height.

#include "dock_fixture.h"
#include "menu_fixture.h"
#include "platform/fw/application.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"

using namespace dock_test;

namespace {

struct TDropCase
{
    const char *Name;
    TPoint Point;
    Integer Link; // index of the link hit; -1: none
    bool Before;
    bool OnSeparator;
};

/// Asks the window about every case, starting from what a caller with nothing found gives.
void ExpectDropTargets(TCustomqxBarControl *AWindow,
                       bool AVertical,
                       std::initializer_list<TDropCase> ACases)
{
    TqxBarItemLinks *links = AWindow->ItemLinks();
    for (const TDropCase &c : ACases) {
        SCOPED_TRACE(c.Name);
        TqxBarItemLink *link = nullptr;
        bool vertical = !AVertical;
        bool before = false;
        bool onSeparator = false;
        AWindow->GetDropTarget(c.Point, link, vertical, before, onSeparator);
        EXPECT_EQ(link, c.Link < 0 ? nullptr : links->Links(c.Link));
        EXPECT_EQ(vertical, AVertical);
        EXPECT_EQ(before, c.Before);
        EXPECT_EQ(onSeparator, c.OnSeparator);
    }
}

/// A toolbar of a tall button and, beginning a group, a short one.
class ToolbarDropTargetTest : public TMenuFixture
{
protected:
    ToolbarDropTargetTest()
    {
        RegisterBarItem(TSizedButton::StaticClass(), TSizedButtonControl::StaticClass(), false);
        Bar = AddBar(QStringLiteral("Tools"));
        for (const auto &[width, height] : {std::pair{23, 40}, std::pair{30, 22}}) {
            auto *button = AddItem<TSizedButton>(QStringLiteral("Button"));
            button->FixedWidth = width;
            button->FixedHeight = height;
            Bar->ItemLinks()->AddItem(button);
        }
        Bar->ItemLinks()->Links(1)->SetBeginGroup(true);
        Bar->SetDockingStyle(dsTop);
        Bar->SetVisible(true);
    }
    ~ToolbarDropTargetTest() override { UnregisterBarItem(TSizedButton::StaticClass()); }

    TqxBar *Bar = nullptr;
};

TEST_F(ToolbarDropTargetTest, AControlCountsAcrossItsRowAndItsSeparatorSplitsAlongIt)
{
    TqxBarControl *window = Bar->Control();
    ASSERT_NE(window, nullptr);
    TqxBarItemControl *shortOne = Bar->ItemLinks()->Links(1)->Control();
    const TRect s = shortOne->GetItemRect();
    ASSERT_EQ(s.Height(), 22);
    const TRect stretched = window->GetItemControlRect(shortOne);
    EXPECT_EQ(stretched, (TRect{s.Left, s.Top - 9, s.Right, s.Top - 9 + 40}));
    EXPECT_FALSE(window->IsItemsVertical());

    Integer index = -1;
    ASSERT_TRUE(window->ViewInfo()->FindSeparatorOfControl(shortOne, index));
    const TRect gap = window->ViewInfo()->Separator(index).Bounds;
    ASSERT_GT(gap.Width(), 1);
    const Integer middle = (s.Top + s.Bottom) / 2;
    ExpectDropTargets(
        window,
        false,
        {
            {"left half of the short button", {s.Left + 3, middle}, 1, true, false},
            {"its exact middle counts as after", {s.Left + 15, middle}, 1, false, false},
            {"above it, still in its row", {s.Right - 3, stretched.Top + 1}, 1, false, false},
            {"the group gap's near side", {gap.Left, middle}, 1, true, true},
            {"the group gap's far side", {gap.Right - 1, middle}, 1, false, true},
            {"the tall button", {3, 20}, 0, true, false},
        });
}

/// A menu: Echo, then Fade beginning a group, then Normalize.
class MenuDropTargetTest : public TMenuFixture
{
protected:
    MenuDropTargetTest()
    {
        Popup = new TqxBarPopupMenu(Form.get());
        for (const char *caption : {"Echo", "Fade", "Normalize"}) {
            Popup->ItemLinks()->AddItem(Command(QString::fromLatin1(caption)));
        }
        Popup->ItemLinks()->Links(1)->SetBeginGroup(true);
        Menu = OpenAt(Popup, 100, 100);
    }

    TqxBarPopupMenu *Popup = nullptr;
    TqxBarSubMenuControl *Menu = nullptr;
};

TEST_F(MenuDropTargetTest, TheSeparatorAboveAnEntryIsItsAndEverythingSplitsByHeight)
{
    ASSERT_NE(Menu, nullptr);
    EXPECT_TRUE(Menu->IsItemsVertical());
    TqxBarItemControl *fade = Popup->ItemLinks()->Links(1)->Control();
    const TRect f = fade->GetItemRect();
    const Integer separator = Menu->GetPainter()->GetMenuSeparatorHeight();
    EXPECT_EQ(Menu->GetItemControlHitRect(fade, false), f);
    EXPECT_EQ(Menu->GetItemControlHitRect(fade, true),
              (TRect{f.Left, f.Top - separator, f.Right, f.Bottom}));
    // The top entry has no separator above it, even when it begins a group (the change makes
    // the menu's controls anew).
    Popup->ItemLinks()->Links(0)->SetBeginGroup(true);
    TqxBarItemControl *echo = Popup->ItemLinks()->Links(0)->Control();
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(Menu->GetItemControlHitRect(echo, true), echo->GetItemRect());
    Popup->ItemLinks()->Links(0)->SetBeginGroup(false);

    const Integer x = (f.Left + f.Right) / 2;
    ExpectDropTargets(Menu,
                      true,
                      {
                          {"the top of Fade", {x, f.Top + 1}, 1, true, false},
                          {"the bottom of Fade", {x, f.Bottom - 1}, 1, false, false},
                          {"the separator's upper half", {x, f.Top - separator + 1}, 1, true, true},
                          {"the separator's lower half", {x, f.Top - 1}, 1, false, true},
                          {"below the entries", {x, f.Bottom + 200}, -1, false, false},
                      });
}

} // namespace
