/*
 * Checks the pixel layout of docked toolbars and the way a dragged toolbar picks its place, on the
 * form, manager and top site that the fixture supplies. The layout tests give bars a row, an
 * offset and buttons of fixed size, show them, and compare the resulting bounds with sums built
 * from the constants below. The drag tests instead feed screen points to the manager's bars object
 * and read back the chosen side or the window's new place. Bounds are read only while a bar is
 * shown, because hiding it leaves it without a control.
 */
#include "dock_fixture.h"

namespace {

using dock_test::DockFixture;

class ToolbarDockingTest : public DockFixture
{};

// Base look: a docked frame of 2 pixels on each side, a mark of 11 while it shows.
constexpr Integer Frame = 4;
constexpr Integer Mark = 11;
/// The default look's grip line with its spacing, at the start of a docked toolbar.
constexpr Integer Grip = 6;

TEST_F(ToolbarDockingTest, ToolbarsSharingARowKeepTheirStoredPlacesWhenAllFit)
{
    TqxBar *a = AddToolbar(QStringLiteral("A"), 0, {{23, 22}, {23, 22}, {23, 22}}, 0);
    TqxBar *b = AddToolbar(QStringLiteral("B"), 0, {{23, 22}, {23, 22}}, 200);
    a->SetVisible(true);
    b->SetVisible(true);

    ASSERT_EQ(Top->GetRowCount(), 1);
    EXPECT_EQ(Top->GetRow(0)->GetColCount(), 2);
    // Three buttons take 69 pixels, and mark, frame and grip add 21, so A ends at 90. B starts at
    // 200 and is 46 + 21 = 67 wide, so the two don't meet and neither has to move.
    EXPECT_EQ(Bounds(a), (TRect{0, 0, 3 * 23 + Mark + Frame + Grip, 22 + Frame}));
    EXPECT_EQ(Bounds(b), (TRect{200, 0, 200 + 2 * 23 + Mark + Frame + Grip, 22 + Frame}));
    EXPECT_EQ(Top->Height(), 22 + Frame);
    EXPECT_FALSE(a->OneOnRow());
    EXPECT_FALSE(b->OneOnRow());

    // Hiding stores the place; showing again puts the toolbar back there.
    b->SetVisible(false);
    EXPECT_EQ(b->Control(), nullptr);
    // The control is gone by now, so the offset has to be kept by the bar itself for the next
    // showing to use.
    EXPECT_EQ(b->DockedLeft(), 200);
    EXPECT_TRUE(a->OneOnRow());
    b->SetVisible(true);
    EXPECT_EQ(Bounds(b).Left, 200);
}

TEST_F(ToolbarDockingTest, AShortRowShrinksTheLastToolbarWhichHidesItsTrailingButtons)
{
    Form->SetClientWidth(200);
    ASSERT_EQ(Top->ClientWidth(), 200);
    TqxBar *a
        = AddToolbar(QStringLiteral("A"), 0, {{23, 22}, {23, 22}, {23, 22}, {23, 22}, {23, 22}});
    TqxBar *b = AddToolbar(
        QStringLiteral("B"), 0, {{23, 22}, {23, 22}, {23, 22}, {23, 22}, {23, 22}}, 150);
    a->SetVisible(true);
    b->SetVisible(true);

    // 115 for the buttons plus 21 makes 136. Two such bars need 272 of the 200 pixels, so B gives
    // up its stored 150, moves left to A's edge at 136 and keeps the remaining 64.
    const Integer full = 5 * 23 + Mark + Frame + Grip;
    EXPECT_EQ(Bounds(a), (TRect{0, 0, full, 22 + Frame}));
    EXPECT_EQ(Bounds(b), (TRect{full, 0, 200, 22 + Frame}));
    EXPECT_FALSE(a->Control()->Truncated());
    EXPECT_TRUE(b->Control()->Truncated());
    // 64 - 4 frame - 6 grip - 11 mark leaves room for one button: the toolbar shows the most
    // recently used one and its mark offers the rest.
    Integer placed = 0;
    for (Integer i = 0; i < 5; ++i) {
        // An empty rectangle means the link wasn't placed. The test counts placed links and
        // doesn't name one, since the button that stays depends on recent use.
        placed += b->ItemLinks()->Links(i)->ItemRect().IsEmpty() ? 0 : 1;
    }
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(b->ItemLinks()->ShownLimit(), 1);
    // -1 stands for no limit: A has its full width and shows all its buttons.
    EXPECT_EQ(a->ItemLinks()->ShownLimit(), -1);
}

TEST_F(ToolbarDockingTest, TheMainMenuWrapsItsTitlesAboveALargeBarAndTwoToolbarsInARow)
{
    Form->SetClientWidth(250);
    TqxBar *menu = AddBar(QStringLiteral("MainMenu"));
    menu->SetIsMainMenu(true);
    menu->SetAllowQuickCustomizing(false);
    for (Integer i = 0; i < 9; ++i) {
        auto *title = AddItem<dock_test::TSizedButton>(QStringLiteral("T%1").arg(i));
        title->FixedWidth = 40;
        title->FixedHeight = 20;
        menu->ItemLinks()->AddItem(title);
    }
    menu->SetDockingStyle(dsTop);
    menu->SetRow(0);
    TqxBar *large = AddToolbar(QStringLiteral("File"), 1, {{40, 38}, {40, 38}});
    TqxBar *effect = AddToolbar(QStringLiteral("Effect"), 2, {{23, 22}, {23, 22}});
    TqxBar *transport = AddToolbar(QStringLiteral("Transport"), 2, {{23, 22}, {23, 22}}, 120);
    for (TqxBar *bar : {menu, large, effect, transport}) {
        bar->SetVisible(true);
    }

    // 246 pixels inside the frame hold six 40-pixel titles a row: two rows.
    EXPECT_TRUE(menu->WholeRow());
    EXPECT_TRUE(menu->MultiLine());
    // The menu spans the site's width, and its height is two title rows plus the frame: 40 + 4 =
    // 44. The rows below build on that figure.
    EXPECT_EQ(Bounds(menu), (TRect{0, 0, 250, 2 * 20 + Frame}));
    EXPECT_EQ(menu->ItemLinks()->Links(5)->ItemRect(), (TRect{200, 0, 240, 20}));
    // Item rectangles are measured from inside the frame. The sixth title ends at 240, a seventh
    // would need 280 of the 246 pixels, so it starts the second line at 0, 20.
    EXPECT_EQ(menu->ItemLinks()->Links(6)->ItemRect(), (TRect{0, 20, 40, 40}));
    EXPECT_FALSE(menu->Control()->IsMarkVisible());

    EXPECT_EQ(Bounds(large), (TRect{0, 44, 2 * 40 + Mark + Frame + Grip, 44 + 38 + Frame}));
    // The large bar's row begins at 44 and is 38 + 4 = 42 high, which puts the third row at 86.
    EXPECT_EQ(Bounds(effect).Top, 86);
    EXPECT_EQ(Bounds(transport),
              (TRect{120, 86, 120 + 2 * 23 + Mark + Frame + Grip, 86 + 22 + Frame}));
    EXPECT_EQ(Top->GetRowCount(), 3);
    EXPECT_EQ(Top->Height(), 44 + 42 + 26);
    EXPECT_TRUE(menu->OneOnRow());
    EXPECT_TRUE(large->OneOnRow());
    EXPECT_FALSE(effect->OneOnRow());
}

TEST_F(ToolbarDockingTest, AWholeRowBarNeverSharesItsRow)
{
    TqxBar *a = AddToolbar(QStringLiteral("A"), 0, {{23, 22}});
    TqxBar *b = AddToolbar(QStringLiteral("B"), 0, {{23, 22}}, 100);
    a->SetVisible(true);
    b->SetVisible(true);
    ASSERT_EQ(Top->GetRowCount(), 1);

    b->SetWholeRow(true);
    // The change takes effect on a bar already shown: the shared row splits at once, without
    // hiding and showing B.
    ASSERT_EQ(Top->GetRowCount(), 2);
    EXPECT_EQ(b->Control()->Width(), Top->ClientWidth());
    EXPECT_TRUE(a->OneOnRow());
    EXPECT_TRUE(b->OneOnRow());

    // A toolbar dropped into the whole row's row opens a row of its own.
    const TqxDockRow *wholeRow = b->DockRow();
    // The drop point is taken from B's current bounds, as the split may have moved its row. It
    // lies two pixels below the row's top edge, in screen coordinates.
    const TPoint inside = Top->ClientToScreen(TPoint{150, Bounds(b).Top + 2});
    Top->MoveBarControl(a->Control(), inside);
    EXPECT_NE(a->DockRow(), wholeRow);
    EXPECT_EQ(wholeRow->GetColCount(), 1);
}

TEST_F(ToolbarDockingTest, ARightSiteGrowsLeftwardsKeepingItsEdge)
{
    TqxDockControl *right = Manager->Bars()->DefaultDockControl(dsRight);
    // The edge is noted before the bar appears, so the later comparison shows that the site
    // widened by moving its left side.
    const Integer edge = right->Left() + right->Width();
    TqxBar *bar = AddBar(QStringLiteral("Side"));
    auto *button = AddItem<dock_test::TSizedButton>(QStringLiteral("S"));
    bar->ItemLinks()->AddItem(button);
    bar->SetDockingStyle(dsRight);
    bar->SetVisible(true);

    ASSERT_TRUE(bar->Control()->IsVertical());
    EXPECT_EQ(right->Width(), 23 + Frame);
    EXPECT_EQ(right->Left() + right->Width(), edge);
    // A column: one button wide, the button and the mark along.
    EXPECT_EQ(bar->Control()->Height(), 22 + Mark + Frame + Grip);
}

TEST_F(ToolbarDockingTest, AnEmptySiteTakesNoRoomAndRowsGoWithTheirLastBar)
{
    EXPECT_EQ(Top->Height(), 0);
    TqxBar *bar = AddToolbar(QStringLiteral("A"), 0, {{23, 22}});
    bar->SetVisible(true);
    EXPECT_EQ(Top->Height(), 26);
    bar->SetVisible(false);
    EXPECT_EQ(Top->Height(), 0);
    bar->Free();
    // With its only bar freed, the site still reports one row, and that row holds no bars. Code
    // that walks the rows has to cope with an empty one.
    EXPECT_EQ(Top->GetRowCount(), 1);
    EXPECT_EQ(Top->GetRow(0)->BarCount(), 0);
}

} // namespace

namespace {

class ToolbarDragTest : public DockFixture
{};

// The corner points lie in two zones at once, which is what makes the order visible: 2, 2 is near
// both the left and the top side and goes to the left, and 298, 2 goes to the right before the
// top.
TEST_F(ToolbarDragTest, TheSidesAreTriedLeftRightTopBottom)
{
    Form->SetClientWidth(300);
    Form->SetClientHeight(200);
    TqxBar *bar = AddToolbar(QStringLiteral("A"), 0, {{23, 22}});
    const TPoint origin = Form->ClientToScreen(TPoint{0, 0});
    struct TCase
    {
        TPoint Point;
        TqxBarDockingStyle Style;
    } cases[] = {
        {{2, 2}, dsLeft},
        {{298, 2}, dsRight},
        {{150, 5}, dsTop},
        {{150, 195}, dsBottom},
        {{150, 100}, dsNone},
    };
    for (const TCase &c : cases) {
        TqxDockControl *dock = nullptr;
        const TPoint screen{origin.X + c.Point.X, origin.Y + c.Point.Y};
        EXPECT_EQ(Manager->Bars()->FindDockTarget(bar, screen, dock), c.Style)
            << c.Point.X << "," << c.Point.Y;
        EXPECT_EQ(dock, Manager->Bars()->DefaultDockControl(c.Style));
    }
    // With the left side barred, the same corner point falls through to the next side that accepts
    // it, the top.
    bar->SetNotDocking(TqxBarDockingStyles{dsLeft});
    TqxDockControl *dock = nullptr;
    EXPECT_EQ(Manager->Bars()->FindDockTarget(bar, TPoint{origin.X + 2, origin.Y + 2}, dock),
              dsTop);
}

TEST_F(ToolbarDragTest, DraggingMovesAlongTheSiteFloatsAndDocksOnlyAfterTheWait)
{
    Form->SetClientWidth(300);
    Form->SetClientHeight(200);
    TqxBar *bar = AddToolbar(QStringLiteral("A"), 0, {{23, 22}, {23, 22}});
    bar->SetVisible(true);
    TqxBarControl *window = bar->Control();
    TqxBars *bars = Manager->Bars();
    const TPoint origin = Form->ClientToScreen(TPoint{0, 0});
    // The zero offset puts the window's corner right at the pointer, so the positions expected
    // below equal the pointer's own.
    bars->SetMoving(true, window, TPoint{0, 0});

    bars->MoveBarControl(window, TPoint{origin.X + 100, origin.Y + 3});
    EXPECT_EQ(window->DockControl(), Top);
    EXPECT_EQ(window->Left(), 100);

    bars->MoveBarControl(window, TPoint{origin.X + 120, origin.Y + 110});
    EXPECT_FALSE(window->IsDocked());
    EXPECT_EQ(bar->GetDockingStyle(), dsNone);
    // A floating window's position is in screen coordinates, while a docked one's counts from its
    // site, hence the origin here and the plain 100 and 60 elsewhere.
    EXPECT_EQ(window->Left(), origin.X + 120);
    EXPECT_EQ(Top->Height(), 0);

    // Back over the top zone: it stays floating until the wait is over.
    bars->MoveBarControl(window, TPoint{origin.X + 60, origin.Y + 4});
    EXPECT_FALSE(window->IsDocked());
    EXPECT_TRUE(bars->DockPending());
    // The flag stands in for the timer running out, so the test needn't wait. The same point that
    // only left docking pending now docks the window.
    bars->SetDockingByTimer(true);
    bars->MoveBarControl(window, TPoint{origin.X + 60, origin.Y + 4});
    bars->SetDockingByTimer(false);
    EXPECT_EQ(window->DockControl(), Top);
    EXPECT_EQ(bar->GetDockingStyle(), dsTop);
    EXPECT_EQ(window->Left(), 60);
    bars->SetMoving(false, window, TPoint{});
    // Storing follows the end of the move, and the column then holds the dropped offset of 60, not
    // the 100 from the first step.
    Top->StoreColPositions();
    EXPECT_EQ(window->GetDockCol()->Pos().X, 60);
}

} // namespace
