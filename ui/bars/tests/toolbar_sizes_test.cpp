// What a toolbar window answers the dock site about its sizes, where its rows leave room for a
// drop, wherever the window is at the moment it is asked, and what of it a changed control repaints.

#include "dock_fixture.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/control_container_item.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/geometry.h"

using namespace dock_test;

namespace {

/// A look whose mark is wider than the smallest floating toolbar.
class TWideMarkPainter : public TqxBarFlatPainter
{
    FW_CLASS(TWideMarkPainter, TqxBarFlatPainter)

public:
    TWideMarkPainter()
        : TqxBarFlatPainter(nullptr)
    {}
    Integer GetMarkSize() const override { return 40; }
    /// A close button wider than the system's small caption.
    TSize GetCaptionButtonSize() const override { return TSize{25, 25}; }
};

class ToolbarSizesTest : public DockFixture
{
protected:
    ToolbarSizesTest()
    {
        Form->SetClientWidth(400);
        Form->SetClientHeight(300);
        Bar = AddToolbar(QStringLiteral("Tools"), 0, {{23, 22}, {23, 22}});
        Bar->SetVisible(true);
        Application->ProcessMessages();
    }
    ~ToolbarSizesTest() override
    {
        if (Bar->Control() != nullptr) {
            Bar->Control()->SetOwnPainter(nullptr);
        }
    }

    TqxBarControl *Window() const { return Bar->Control(); }

    TqxBar *Bar = nullptr;
    TWideMarkPainter WideMark;
};

TEST_F(ToolbarSizesTest, AFloatingToolbarCountsItsMarkLikeADockedOne)
{
    Bar->SetAllowClose(true);
    Bar->SetDockingStyle(dsNone);
    ASSERT_NE(Window(), nullptr);
    ASSERT_FALSE(Window()->IsDocked());
    Window()->SetOwnPainter(&WideMark);
    Window()->CalcViewInfo();
    ASSERT_TRUE(Window()->IsMarkVisible());
    ASSERT_EQ(Window()->GetMarkSize(), 40);
    ASSERT_TRUE(Window()->HasCloseButton());

    // The caption holds the mark and the look's close button: the window is never narrower.
    EXPECT_EQ(Window()->GetMinWidth(dsNone), 40 + 25);
    // Asked for a docked size (a drag towards a site), the mark stands at the row's end.
    EXPECT_EQ(Window()->GetMaxWidth(dsTop), 23 + 23 + 40);
    EXPECT_EQ(Window()->GetMaxHeight(dsLeft), 22 + 22 + 40);
}

TEST_F(ToolbarSizesTest, OffTheLinksTheRowUnderThePointTakesADrop)
{
    // Two rows across the whole site: a tall button and, after a group gap, a short one;
    // then, in a group of its own, a wide button alone in the second row, pushed to its end.
    Bar->SetWholeRow(true);
    Bar->SetMultiLine(true);
    // The rest of the row is the last link's to align itself in.
    Bar->SetUseRestSpace(true);
    TqxBarItemLinks *links = Bar->ItemLinks();
    static_cast<TSizedButton *>(links->Links(0)->Item())->FixedHeight = 40;
    links->Links(1)->SetBeginGroup(true);
    auto *pushed = AddItem<TSizedButton>(QStringLiteral("Pushed"));
    pushed->FixedWidth = 340;
    pushed->SetAlign(iaRight);
    links->AddItem(pushed)->SetBeginGroup(true);
    Application->ProcessMessages();
    ASSERT_NE(Window(), nullptr);
    TqxBarItemLink *tall = links->Links(0);
    TqxBarItemLink *shortOne = links->Links(1);
    TqxBarItemLink *last = links->Links(2);
    ASSERT_TRUE(Window()->IsLastInRow(shortOne));
    ASSERT_TRUE(Window()->IsLastInRow(last));
    const TRect s = shortOne->ItemRect();
    const TRect l = last->ItemRect();
    ASSERT_GT(l.Top, s.Bottom);
    ASSERT_GT(l.Left, 30);
    const Integer shortMiddle = (s.Top + s.Bottom) / 2;
    const Integer lastMiddle = (l.Top + l.Bottom) / 2;

    struct Case
    {
        const char *Name;
        TPoint Point;
        TqxBarItemLink *Link;
        bool Before;
        bool OnSeparator = false;
    };
    const Case cases[] = {
        {"the group gap's far side: the link beginning the group, on its separator",
         {s.Left - 1, shortMiddle},
         shortOne,
         false,
         true},
        {"past the row's last link", {s.Right + 20, shortMiddle}, shortOne, false},
        {"before a control pushed to the end", {l.Left - 30, lastMiddle}, last, true},
        {"above the short button, outside its row", {s.Right + 20, s.Top - 1}, nullptr, false},
        {"outside the client area", {-1, shortMiddle}, nullptr, false},
    };
    for (const Case &c : cases) {
        TqxBarItemLink *link = nullptr;
        bool vertical = true;
        bool before = false;
        bool onSeparator = true;
        Window()->GetDropTarget(c.Point, link, vertical, before, onSeparator);
        EXPECT_EQ(link, c.Link) << c.Name;
        EXPECT_EQ(before, c.Before) << c.Name;
        if (c.Link != nullptr) {
            EXPECT_FALSE(vertical) << c.Name;
            EXPECT_EQ(onSeparator, c.OnSeparator) << c.Name;
        }
    }

    // A link the caller's search hit stays.
    TqxBarItemLink *link = tall;
    bool vertical = false;
    bool before = true;
    bool onSeparator = false;
    Window()->GetDropTarget(TPoint{s.Right + 20, shortMiddle}, link, vertical, before, onSeparator);
    EXPECT_EQ(link, tall);
    EXPECT_TRUE(before);
}

TEST_F(ToolbarSizesTest, ARowEndingInAHostedControlTakesADropPastIt)
{
    // A container's control cannot be selected outside design time, yet it is this manager's item
    // and so a place the customizing user may drop beside.
    Bar->SetWholeRow(true);
    auto *container = AddItem<TqxBarControlContainerItem>(QStringLiteral("Volume"));
    Bar->ItemLinks()->AddItem(container);
    Manager->SetIsCustomizing(true);
    Application->ProcessMessages();
    ASSERT_NE(Window(), nullptr);
    TqxBarItemLink *hosted = Bar->ItemLinks()->Links(2);
    ASSERT_NE(hosted->Control(), nullptr);
    ASSERT_FALSE(hosted->Control()->CanSelect());
    ASSERT_TRUE(Window()->IsLastInRow(hosted));
    const TRect r = hosted->ItemRect();
    ASSERT_LT(r.Right + 5, Window()->ClientRect().Right);

    TqxBarItemLink *link = nullptr;
    bool vertical = true;
    bool before = true;
    bool onSeparator = true;
    Window()->GetDropTarget(
        TPoint{r.Right + 5, (r.Top + r.Bottom) / 2}, link, vertical, before, onSeparator);
    EXPECT_EQ(link, hosted);
    EXPECT_FALSE(before);
    EXPECT_FALSE(vertical);
    EXPECT_FALSE(onSeparator);
    Manager->SetIsCustomizing(false);
}

TEST_F(ToolbarSizesTest, AnItemAlignsItselfOnlyAsTheLastLinkOfABarThatUsesTheRestOfItsRow)
{
    // A right-aligned button between the others, or last; on a bar that uses the rest of its
    // row or not.
    auto *pushed = AddItem<TSizedButton>(QStringLiteral("Pushed"));
    pushed->SetAlign(iaRight);
    TqxBarItemLinks *links = Bar->ItemLinks();
    struct TCase
    {
        const char *What;
        bool UseRestSpace;
        Integer Index;
        TqxBarItemAlign Align;
    };
    for (const TCase &c : {TCase{"last, the bar takes the rest of its row", true, 2, iaRight},
                           TCase{"last, an ordinary bar", false, 2, iaLeft},
                           TCase{"between the others", true, 1, iaLeft}}) {
        SCOPED_TRACE(c.What);
        Bar->SetUseRestSpace(c.UseRestSpace);
        TqxBarItemLink *link = links->AddItem(pushed);
        link->SetIndex(c.Index);
        Application->ProcessMessages();
        ASSERT_NE(link->Control(), nullptr);
        EXPECT_EQ(link->Control()->GetAlign(), c.Align);
        // Aligned, the button ends at the row's end; otherwise it follows the link before it.
        const TRect rect = link->ItemRect();
        if (c.Align == iaRight) {
            EXPECT_GT(rect.Left, links->Links(1)->ItemRect().Right);
        } else {
            EXPECT_EQ(rect.Left, links->Links(c.Index - 1)->ItemRect().Right);
        }
        link->Free();
    }
}

TEST_F(ToolbarSizesTest, TheBoundsOfADockedWindowEndWhereItsSiteShowsThem)
{
    ASSERT_NE(Window(), nullptr);
    const HWND window = Window()->Handle();
    TRect whole;
    GetWindowRect(window, &whole);
    EXPECT_EQ(Window()->GetBoundsRect(), whole);

    // Pushed half past the site's right edge, the window is cut there.
    const Integer siteWidth = Top->ClientWidth();
    SetWindowPos(
        window, nullptr, siteWidth - 20, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(window, &whole);
    TPoint siteOrigin{0, 0};
    ClientToScreen(Top->Handle(), &siteOrigin);
    const TRect bounds = Window()->GetBoundsRect();
    EXPECT_EQ(bounds.Left, whole.Left);
    EXPECT_EQ(bounds.Right, siteOrigin.X + siteWidth);
    EXPECT_EQ(bounds.Height(), whole.Height());

    // A floating window is not cut.
    Bar->SetDockingStyle(dsNone);
    ASSERT_FALSE(Window()->IsDocked());
    GetWindowRect(Window()->Handle(), &whole);
    EXPECT_EQ(Window()->GetBoundsRect(), whole);
}

TEST_F(ToolbarSizesTest, AControlIsPaintedAgainAloneInItsPartOfTheRow)
{
    TqxBarControl *window = Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsDocked());
    HWND handle = window->Handle();
    UpdateWindow(handle);
    TRect pending;
    ASSERT_FALSE(GetUpdateRect(handle, &pending, false));
    TqxBarItemControl *second = Bar->ItemLinks()->Links(1)->Control();
    ASSERT_NE(second, nullptr);
    second->Repaint();
    ASSERT_TRUE(GetUpdateRect(handle, &pending, false));
    EXPECT_EQ(pending, window->GetItemControlRect(second));
    EXPECT_TRUE(RectContainsRect(pending, Bar->ItemLinks()->Links(1)->ItemRect()));
    // Its neighbour and the rest of the bar keep what they show.
    EXPECT_FALSE(RectContainsRect(pending, Bar->ItemLinks()->Links(0)->ItemRect()));
}

TEST_F(ToolbarSizesTest, InADialogTheToolbarTakesArrowsTabAndEveryOtherKey)
{
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(SendMessage(Window()->Handle(), WM_GETDLGCODE, 0, 0), 7);
}

} // namespace
