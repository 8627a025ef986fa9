/*
 * Checks what a toolbar does as a program sets its properties, mostly by comparing the bar object
 * with the window behind Control(). A bar starts floating, hidden and without a window; showing it
 * makes the window, and docking, turning, font and style changes then have to reach that window.
 * The fixture supplies the form, the manager and the top dock site that the tests share. Control()
 * is asked for again after a bar moves between sites or starts to float, so no test relies on the
 * window surviving such a move. The last tests cover separator records, shadows and the pointer
 * over a floating frame.
 */
#include "dock_fixture.h"
#include "platform/win/messages.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/toolbars/caption_buttons.h"
#include "ui/bars/windows/bar_view_info.h"
#include "ui/bars/windows/popup_menu.h"

#include <string>
#include <vector>

namespace {

using dock_test::DockFixture;

class BarModelTest : public DockFixture
{};

TEST_F(BarModelTest, ANewBarFloatsHiddenAndItsWindowFloatsWhereItWasPut)
{
    TqxBar *bar = AddBar(QStringLiteral("Floating"));
    EXPECT_EQ(bar->GetDockingStyle(), dsNone);
    EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(bar->Control(), nullptr);
    EXPECT_EQ(bar->GetEffectiveDockControl(), nullptr);

    bar->ItemLinks()->AddItem(AddItem<dock_test::TSizedButton>(QStringLiteral("A")));
    // A floating bar may stand left of the screen's origin, so the negative value is kept and
    // reaches the window.
    bar->SetFloatLeft(-10);
    bar->SetFloatTop(60);
    bar->SetVisible(true);
    ASSERT_NE(bar->Control(), nullptr);
    EXPECT_FALSE(bar->Control()->IsDocked());
    EXPECT_TRUE(bar->IsFloatingWithWindow());
    EXPECT_EQ(bar->Control()->Left(), -10);
    // One button alone does not make the window narrower than the minimum for floating toolbars.
    EXPECT_GE(bar->Control()->ClientWidth(), MinFloatingToolbarWidth);
}

TEST_F(BarModelTest, AFreedBarSaysSoFirstWhileItIsStillListedAndShown)
{
    TqxBar *bar = AddToolbar(QStringLiteral("Going"), 0, {{23, 22}});
    bar->SetVisible(true);
    std::vector<std::string> heard;
    // What the bar still is when each one hears of it going.
    const auto state = [&] {
        // Built anew inside each handler, so every entry records what held at that moment. A part
        // is added only while it is still true, which makes a missing part in the expected text as
        // telling as a present one.
        return std::string(Manager->Bars()->IndexOf(bar) >= 0 ? ", listed" : "")
               + (bar->Visible() && bar->Control() != nullptr ? ", shown" : "")
               + (bar->DockRow() != nullptr ? ", in its row" : "");
    };
    bar->OnDestroy = [&](TObject *ASender) {
        heard.push_back((ASender == bar ? "destroy" : "destroy of another") + state());
    };
    Manager->OnBarDelete = [&](TqxBarManager *, TqxBar *ABar) {
        heard.push_back((ABar == bar ? "deleted" : "deleted another") + state());
    };
    // Only the event is recorded, not which bar it was for: the freed bar is the only one whose
    // state is being read.
    Manager->OnBarVisibleChange
        = [&](TqxBarManager *, TqxBar *) { heard.push_back("visible" + state()); };
    bar->Free();
    // The order is the contract: the bar's own event, then the manager's, both while everything
    // still stands, and only then the hiding. The last entry lacks "shown", but the bar is still
    // listed and in its row. Comparing the whole list also rules out further events.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"destroy, listed, shown, in its row",
                                        "deleted, listed, shown, in its row",
                                        "visible, listed, in its row"}));
    // The handlers hold references to locals of this test, and the manager outlives them.
    Manager->OnBarDelete = nullptr;
    Manager->OnBarVisibleChange = nullptr;
}

TEST_F(BarModelTest, RowsBeyondTheLastAreAddedOneAtATimeOutsideAnUpdate)
{
    AddToolbar(QStringLiteral("A"), 0, {{23, 22}});
    AddToolbar(QStringLiteral("B"), 1, {{23, 22}});
    ASSERT_EQ(Top->GetRowCount(), 2);
    // Rows 0 and 1 exist, so a request for row 5 outside an update is cut down to the next free
    // one, row 2.
    TqxBar *c = AddToolbar(QStringLiteral("C"), 5, {{23, 22}});
    EXPECT_EQ(Top->GetRowCount(), 3);
    EXPECT_EQ(c->GetRow(), 2);

    Manager->BeginUpdate();
    TqxBar *d = AddToolbar(QStringLiteral("D"), 5, {{23, 22}});
    // Inside the update the request is taken literally: rows 3, 4 and 5 are added to the three
    // that exist, which makes six.
    EXPECT_EQ(Top->GetRowCount(), 6);
    EXPECT_EQ(d->GetRow(), 5);
    // The end of the block drops the rows nothing came into; the order stays.
    Manager->EndUpdate();
    // Rows 3 and 4 stayed empty and are dropped, 6 - 2 = 4, so D slides from row 5 to row 3, while
    // C in row 2 has nothing removed in front of it.
    EXPECT_EQ(Top->GetRowCount(), 4);
    EXPECT_EQ(d->GetRow(), 3);
    EXPECT_EQ(c->GetRow(), 2);
}

TEST_F(BarModelTest, ABarAloneOnItsRowShownInAnUpdateTakesARowOfItsOwn)
{
    // Outside a loaded or restored layout an update block is no reason to share a row: a bar
    // that wants its row alone gets a new one, here in front of the one already there.
    TqxBar *a = AddToolbar(QStringLiteral("A"), 0, {{23, 22}});
    TqxBar *b = AddToolbar(QStringLiteral("B"), 0, {{23, 22}}, 40);
    ASSERT_EQ(b->GetRow(), 0) << "two bars share the first row";
    TqxBar *c = AddBar(QStringLiteral("C"));
    c->ItemLinks()->AddItem(AddItem<dock_test::TSizedButton>(QStringLiteral("C0")));
    c->SetOneOnRow(true);
    c->SetDockingStyle(dsNone);
    c->SetVisible(true);
    // Set while the bar still floats, so it only names the row that the docking below will ask
    // for.
    c->SetRow(0);
    Manager->BeginUpdate();
    c->DockTo(dsTop, Top);
    Manager->EndUpdate();
    // C gets a new row at index 0, and the row shared by A and B moves down to 1 as a whole.
    EXPECT_EQ(c->GetRow(), 0);
    EXPECT_EQ(a->GetRow(), 1);
    EXPECT_EQ(b->GetRow(), 1);
    EXPECT_EQ(Top->GetRowCount(), 2);
}

TEST_F(BarModelTest, OneMainMenuThatSpansItsRowAndWrapsItsTitles)
{
    TqxBar *first = AddBar(QStringLiteral("First"));
    TqxBar *second = AddBar(QStringLiteral("Second"));
    // Becoming the main menu switches on the whole row and the wrapping without either being set
    // here.
    first->SetIsMainMenu(true);
    EXPECT_TRUE(first->WholeRow());
    EXPECT_TRUE(first->MultiLine());
    // A manager has one main menu at a time, so naming the second takes the role from the first,
    // and its wrapping with it.
    second->SetIsMainMenu(true);
    EXPECT_FALSE(first->IsMainMenu());
    EXPECT_FALSE(first->MultiLine());
    EXPECT_EQ(Manager->GetMainMenuBar(), second);
    second->SetMultiLine(false);
    // For a main menu the wrapping cannot be switched off: the setter is accepted, but the answer
    // stays true.
    EXPECT_TRUE(second->MultiLine());
    EXPECT_FALSE(second->CanCloseBar());
}

TEST_F(BarModelTest, PositionsCaptionsAndDockingRefusals)
{
    TqxBar *bar = AddBar(QStringLiteral("Bar"));
    TqxBar *other = AddBar(QStringLiteral("Other"));
    bar->SetDockedLeft(-10);
    // A docked position is cut off at 0, while the floating position below keeps its sign.
    EXPECT_EQ(bar->DockedLeft(), 0);
    bar->SetFloatLeft(-10);
    EXPECT_EQ(bar->FloatLeft(), -10);

    // A caption another bar has is refused without a word.
    bar->SetCaption(QStringLiteral("Other"));
    // Nothing is raised or returned, so a caller has to read the caption back to learn whether it
    // was taken.
    EXPECT_EQ(bar->Caption(), QStringLiteral("Bar"));
    // Frees the caption, after which the very call that was refused goes through.
    other->SetCaption(QStringLiteral("Renamed"));
    bar->SetCaption(QStringLiteral("Other"));
    EXPECT_EQ(bar->Caption(), QStringLiteral("Other"));

    const TqxBarDockingStyles sides{dsLeft, dsTop, dsRight, dsBottom};
    bar->SetNotDocking(sides);
    // Floating counts as a docking style too. With the four sides forbidden dsNone is still open,
    // so the answer stays true until that is forbidden as well.
    EXPECT_TRUE(bar->CanDock());
    bar->SetNotDocking(TqxBarDockingStyles{dsNone, dsLeft, dsTop, dsRight, dsBottom});
    EXPECT_FALSE(bar->CanDock());
    bar->SetNotDocking({});
    // The bar's own set is empty again by now, so the refusal comes from the manager's set alone.
    Manager->SetNotDocking(TqxBarDockingStyles{dsNone, dsLeft, dsTop, dsRight, dsBottom});
    EXPECT_FALSE(bar->CanDock());
}

TEST_F(BarModelTest, OnlyAToolbarTheUserMadeCanBeDeletedAndTheNextBarWrapsAround)
{
    // The designed layout is kept under the form's and the manager's names.
    Form->SetName(QStringLiteral("MainForm"));
    Manager->SetName(QStringLiteral("BarManager"));
    TqxBar *designed = AddToolbar(QStringLiteral("Designed"), 0, {{23, 22}});
    EXPECT_EQ(designed->GetFollowingSelectable(), nullptr) << "a bar alone has no next one";
    TqxBar *second = AddToolbar(QStringLiteral("Second"), 0, {{23, 22}});
    for (TqxBar *bar : {designed, second}) {
        // The buttons are named after their bars, so the two names differ.
        bar->ItemLinks()->Links(0)->Item()->SetName(bar->Name() + QStringLiteral("Button"));
    }
    // Draws the line: the bars that exist now count as designed, and one added later counts as
    // made by the user.
    Manager->SaveInitialState();
    TqxBar *own = AddToolbar(QStringLiteral("Own"), 1, {{23, 22}});
    EXPECT_FALSE(designed->IsDeletable(true));
    EXPECT_TRUE(own->IsDeletable(true));
    own->SetAllowClose(false);
    EXPECT_FALSE(own->IsDeletable(true)) << "nor one that may not be closed";
    EXPECT_EQ(designed->GetFollowingSelectable(), second);
    EXPECT_EQ(second->GetFollowingSelectable(), own);
    // The walk goes in the order in which the bars were added and returns from the last to the
    // first.
    EXPECT_EQ(own->GetFollowingSelectable(), designed);
}

TEST_F(BarModelTest, DockingToAnotherSideMovesTheWindowAcross)
{
    TqxBar *bar = AddToolbar(QStringLiteral("A"), 0, {{23, 22}, {23, 22}});
    bar->SetVisible(true);
    ASSERT_EQ(bar->Control()->DockControl(), Top);
    // With null for the site, the bar goes to the default site of the given side.
    bar->DockTo(dsLeft, nullptr);
    TqxDockControl *left = Manager->Bars()->DefaultDockControl(dsLeft);
    ASSERT_NE(bar->Control(), nullptr);
    EXPECT_EQ(bar->Control()->DockControl(), left);
    EXPECT_EQ(bar->GetDockingStyle(), dsLeft);
    // A site that has lost its last bar shrinks to nothing.
    EXPECT_EQ(Top->Height(), 0);
    // At the left the two buttons stand one below the other, so one button's width counts, 23 + 4
    // = 27, and not the 46 of both.
    EXPECT_EQ(left->Width(), 23 + 4);

    // A placed site of another manager is refused.
    // Released through Free as the program releases them, so the manager leaves the shared
    // lists before its window hooks can see it half destroyed.
    TOwnedPtr<TForm> otherForm(new TForm(nullptr));
    auto *otherManager = new TqxBarManager(otherForm.get());
    auto *foreign = new TqxBarDockControl(otherForm.get());
    foreign->SetBarManager(otherManager);
    // Refused without an error, like a caption that is taken: the bar names no placed site
    // afterwards.
    bar->SetDockControl(foreign);
    EXPECT_EQ(bar->DockControl(), nullptr);
}

TEST_F(BarModelTest, ASiteThatLeavesTheManagerTakesNoBarWithIt)
{
    auto *placed = new TqxBarDockControl(Form.get());
    placed->SetParent(Form.get());
    placed->SetDockAlign(dalTop);
    placed->SetBarManager(Manager);
    TqxBar *shown = AddToolbar(QStringLiteral("Shown"), 0, {{23, 22}});
    // Moves the bar from the top site, where it was added, to the placed one.
    shown->SetDockControl(placed);
    shown->SetVisible(true);
    ASSERT_EQ(shown->Control()->DockControl(), placed);
    TqxBar *floating = AddToolbar(QStringLiteral("Floating"), 0, {{23, 22}});
    // Only remembers the placed site as the one to dock to; the bar itself floats from the next
    // line on.
    floating->SetDockedDockControl(placed);
    floating->SetDockingStyle(dsNone);
    floating->SetVisible(true);
    TqxBar *onTop = AddToolbar(QStringLiteral("OnTop"), 0, {{23, 22}});
    onTop->SetVisible(true);
    ASSERT_EQ(onTop->Control()->DockControl(), Top);

    // Three bars, three outcomes: the one docked there is hidden and loses its site, the floating
    // one stays shown and only forgets the site, and the one on another site is not touched.
    placed->SetBarManager(nullptr);
    EXPECT_EQ(shown->DockControl(), nullptr);
    EXPECT_FALSE(shown->Visible());
    EXPECT_EQ(floating->DockedDockControl(), nullptr);
    EXPECT_TRUE(floating->Visible());
    EXPECT_TRUE(onTop->Visible());
    for (Integer i = 0; i < Manager->DockControlCount(); ++i) {
        EXPECT_NE(Manager->GetDockControl(i), placed);
    }

    // The form's own site at the top, too, hides what it shows and is its side's site no more.
    Top->SetBarManager(nullptr);
    EXPECT_FALSE(onTop->Visible());
    // Asking for the default site of this side must not hand back one that no longer belongs to
    // the manager.
    EXPECT_NE(Manager->Bars()->DefaultDockControl(dsTop), Top);
}

TEST_F(BarModelTest, AToolbarDockedAtASideTurnsItsLinksUnlessItIsToldNotTo)
{
    TqxBar *bar = AddBar(QStringLiteral("Transport"));
    auto *record = AddItem(QStringLiteral("Record the selection"));
    record->SetPaintStyle(psCaption);
    bar->ItemLinks()->AddItem(record);
    bar->SetDockingStyle(dsTop);
    bar->SetVisible(true);
    ASSERT_NE(bar->Control(), nullptr);
    EXPECT_FALSE(bar->Control()->IsRotated());
    bar->DockTo(dsLeft, nullptr);
    ASSERT_NE(bar->Control(), nullptr);
    EXPECT_TRUE(bar->Control()->IsRotated());
    // The paint type follows the turn: 2 while the bar is turned, 0 again once it is told to stay
    // upright.
    EXPECT_EQ(bar->Control()->GetPaintType(), 2);
    // Changed while the bar is docked and shown, so the option has to act at once and not only at
    // the next docking.
    bar->SetRotateWhenVertical(false);
    ASSERT_NE(bar->Control(), nullptr);
    EXPECT_FALSE(bar->Control()->IsRotated());
    EXPECT_EQ(bar->Control()->GetPaintType(), 0);
    bar->SetRotateWhenVertical(true);
    EXPECT_TRUE(bar->Control()->IsRotated());
    // Floating, nothing turns.
    bar->SetDockingStyle(dsNone);
    ASSERT_NE(bar->Control(), nullptr);
    EXPECT_FALSE(bar->Control()->IsRotated());
}

TEST_F(BarModelTest, ATurnedToolbarMeasuresItsLinksAlongItsLengthAndIsAsThinAsARow)
{
    TqxBar *bar = AddBar(QStringLiteral("Transport"));
    auto *record = AddItem(QStringLiteral("Record the selection"));
    record->SetPaintStyle(psCaption);
    auto *split = AddItem(QStringLiteral("Loop"));
    split->SetButtonStyle(bsDropDown);
    split->SetDropDownMenu(new TqxBarPopupMenu(Form.get()));
    bar->ItemLinks()->AddItem(record);
    bar->ItemLinks()->AddItem(split);
    bar->SetDockingStyle(dsTop);
    bar->SetVisible(true);
    // A link without a control gives an empty size instead of being skipped, so the positions in
    // the result match those of the links.
    auto sizes = [bar] {
        std::vector<TSize> result;
        for (Integer i = 0; i < bar->ItemLinks()->Count(); ++i) {
            TqxBarItemControl *control = bar->ItemLinks()->Links(i)->Control();
            result.push_back(control != nullptr
                                 ? TSize{control->MeasureWidth(), control->MeasureHeight()}
                                 : TSize{});
        }
        return result;
    };
    const std::vector<TSize> flat = sizes();
    ASSERT_EQ(flat.size(), 2u);
    // The caption makes the first link long along the bar, the arrow the second.
    ASSERT_GT(flat[0].cx, 2 * flat[0].cy);
    ASSERT_GT(flat[1].cx, flat[1].cy);

    // At a side the bar turns: each link lies along its length. A caption is as thick as the
    // buttons around it, and the button turns with the bar: its width now lies across. The
    // arrow part stays beside the button (the looks split a button side by side), so its room
    // moves from the length to the thickness.
    const TSize button = bar->ItemLinks()->Links(0)->Control()->DrawParams()->ButtonSize;
    // A square button measures the same either way round, and the checks below could not tell
    // turned from upright.
    ASSERT_NE(button.cx, button.cy) << "the button's turn would not show";
    EXPECT_EQ(flat[0].cy, button.cy);
    bar->DockTo(dsLeft, nullptr);
    ASSERT_TRUE(bar->Control()->IsRotated());
    const std::vector<TSize> turned = sizes();
    EXPECT_EQ(turned[0].cx, button.cx);
    // What was the link's length along the top is now its height down the side.
    EXPECT_EQ(turned[0].cy, flat[0].cx);
    // What the split button takes across beyond the button itself is the arrow. Say a button is 23
    // wide and its arrow 11: flat, the link is 34 wide; turned, it is 34 across, which gives 34 -
    // 23 = 11 for the arrow, and 34 - 11 = 23 along the bar.
    const Integer arrow = turned[1].cx - button.cx;
    EXPECT_GT(arrow, 0);
    EXPECT_EQ(turned[1].cy, flat[1].cx - arrow);
    // The gain from turning: the bar at the side is narrower than the caption is long.
    EXPECT_LT(bar->Control()->ClientWidth(), flat[0].cx);

    // Told not to turn, the links stand as they do on top: the bar is as wide as the widest.
    bar->SetRotateWhenVertical(false);
    // Compared with the sizes measured at the top, not with the turned ones, so switching the
    // option off has to undo the turn completely.
    const std::vector<TSize> upright = sizes();
    for (size_t i = 0; i < flat.size(); ++i) {
        EXPECT_EQ(upright[i].cx, flat[i].cx) << i;
        EXPECT_EQ(upright[i].cy, flat[i].cy) << i;
    }
    EXPECT_GE(bar->Control()->ClientWidth(), flat[0].cx);
}

TEST_F(BarModelTest, AFloatingToolbarFollowsItsCloseAndTransparencyOptionsAtOnce)
{
    TqxBar *bar = AddToolbar(QStringLiteral("Zoom"), 0, {{23, 22}, {23, 22}});
    bar->SetDockingStyle(dsNone);
    bar->SetVisible(true);
    // Kept for the whole test: the options changed below have to act on the window that is already
    // there.
    TqxBarControl *window = bar->Control();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->HasCloseButton());
    TqxBarCaptionButton *pin = bar->CaptionButtons()->Add();
    // Sent by hand so that the new caption button is laid out before its bounds are read; the
    // check below stops the test if that did not happen.
    window->Perform(WM_SIZE, 0, 0);
    const TRect withClose = pin->Bounds();
    ASSERT_FALSE(withClose.IsEmpty());
    // Without its close button the caption's own buttons move into its place.
    bar->SetAllowClose(false);
    EXPECT_FALSE(window->HasCloseButton());
    // The close button stands to the right, so the pin moves right when it goes. Its return has to
    // give back exactly the old bounds.
    EXPECT_GT(pin->Bounds().Left, withClose.Left);
    bar->SetAllowClose(true);
    EXPECT_EQ(pin->Bounds(), withClose);
    // Nor has a floating main menu one.
    bar->SetIsMainMenu(true);
    EXPECT_GT(pin->Bounds().Left, withClose.Left);
    bar->SetIsMainMenu(false);
    EXPECT_EQ(pin->Bounds(), withClose);

    Byte alpha = 0;
    bar->SetAlphaBlendValue(128);
    // Asks the system rather than the bar, so it shows that the value arrived at the window. The
    // call fails for a window that has no such attributes set.
    ASSERT_TRUE(GetLayeredWindowAttributes(window->Handle(), nullptr, &alpha, nullptr));
    EXPECT_EQ(alpha, 128);
    // A second value, because the first one made the window transparent and a later change has to
    // reach it as well.
    bar->SetAlphaBlendValue(200);
    GetLayeredWindowAttributes(window->Handle(), nullptr, &alpha, nullptr);
    EXPECT_EQ(alpha, 200);
}

TEST_F(BarModelTest, ACopiedBarLeavesItsKeyTipAndGlyphBehind)
{
    TqxBar *source = AddBar(QStringLiteral("Source"));
    source->SetKeyTip(QStringLiteral("ZS"));
    TOwnedPtr<TBitmap> picture(new TBitmap);
    // A size is enough to make the picture count as not empty.
    picture->SetSize(16, 16);
    source->SetGlyph(picture.get());
    EXPECT_EQ(source->KeyTip(), QStringLiteral("ZS"));
    EXPECT_EQ(source->Glyph()->Width(), 16);
    TqxBar *copy = AddBar(QStringLiteral("Copy"));
    // Copies the bar without these two properties, so code that wants them on the copy has to set
    // them itself.
    copy->Assign(source);
    EXPECT_TRUE(copy->KeyTip().isEmpty());
    EXPECT_TRUE(copy->Glyph()->Empty());
}

TEST_F(BarModelTest, CaptionButtonsFollowThePointerUnlessDisabledOrChosenByKeyboard)
{
    TqxBar *bar = AddBar(QStringLiteral("Bar"));
    TqxBarCaptionButtons *buttons = bar->CaptionButtons();
    EXPECT_TRUE(buttons->GetBoundsRect().IsEmpty());
    TqxBarCaptionButton *a = buttons->Add();
    TqxBarCaptionButton *b = buttons->Add();
    TqxBarCaptionButton *c = buttons->Add();
    // Buttons without bounds of their own add nothing to the common rectangle.
    EXPECT_TRUE(buttons->GetBoundsRect().IsEmpty());
    // Set by hand because the bar was never shown and no window lays its buttons out.
    a->SetBounds(TRect{0, 0, 10, 10});
    b->SetBounds(TRect{10, 0, 20, 10});
    c->SetBounds(TRect{20, 0, 30, 10});
    b->SetEnabled(false);
    // From the left of the first to the right of the last button; the disabled one in the middle
    // belongs to the area too.
    EXPECT_EQ(buttons->GetBoundsRect(), (TRect{0, 0, 30, 10}));

    struct TCase
    {
        TPoint Point;
        bool Pressed;
        Integer A, B, C;
        // The index expected from GetButtonAtPos, or -1 where no button answers.
        Integer AtPos;
    } cases[] = {
        {{5, 5}, false, cbsHot, cbsDisabled, cbsNormal, 0},
        {{5, 5}, true, cbsPressed, cbsDisabled, cbsNormal, 0},
        {{15, 5}, true, cbsNormal, cbsDisabled, cbsNormal, -1},
        {{25, 5}, false, cbsNormal, cbsDisabled, cbsHot, 2},
    };
    // The point (15, 5) lies on the second button, which spans 10 to 20. Being disabled it neither
    // changes its state nor is found, so the index is -1 and not 1. The point (25, 5) finds the
    // third button at index 2.
    for (const TCase &t : cases) {
        buttons->RefreshStates(t.Point, t.Pressed);
        EXPECT_EQ(a->State(), t.A);
        EXPECT_EQ(b->State(), t.B);
        EXPECT_EQ(c->State(), t.C);
        EXPECT_EQ(buttons->GetButtonAtPos(t.Point), t.AtPos);
    }
    a->SetKeyboardSelected(true);
    // The point is far from the buttons, so the hot state can only come from the choice by
    // keyboard.
    buttons->RefreshStates(TPoint{100, 100}, false);
    EXPECT_EQ(a->State(), cbsHot);
    QString hint;
    QString shortcut;
    a->SetHint(QStringLiteral("Pin"));
    EXPECT_TRUE(a->GetHintText(hint, shortcut));
    EXPECT_EQ(hint, QStringLiteral("Pin"));
    // Without a hint of its own a button answers false, and the caller has no text to show.
    EXPECT_FALSE(c->GetHintText(hint, shortcut));

    Integer clicks = 0;
    c->SetOnClick([&clicks](TObject *) { ++clicks; });
    c->DoClick();
    EXPECT_EQ(clicks, 1);
}

TEST_F(BarModelTest, AWindowMadeAfterTheManagersFontChangedTakesTheNewFont)
{
    TqxBar *early = AddBar(QStringLiteral("Early"));
    early->ItemLinks()->AddItem(AddItem(QStringLiteral("Play")));
    TqxBar *shown = AddBar(QStringLiteral("Shown"));
    shown->ItemLinks()->AddItem(AddItem(QStringLiteral("Stop")));
    shown->SetVisible(true);
    // Measured before the font changes, to prove afterwards that a window already on screen grew
    // with it.
    const Integer plainHeight = shown->Control()->Height();
    // Unscaled, the height given is the height the bars take.
    Manager->SetScaled(false);
    // A negative font height gives the size of the characters themselves, so -25 is a larger font
    // than -11.
    Manager->Font()->SetHeight(-25);
    // Shown only now: its window takes the font the manager has now.
    early->SetVisible(true);
    ASSERT_NE(early->Control(), nullptr);
    EXPECT_EQ(early->Font()->Height(), -25);
    EXPECT_EQ(early->Control()->Font()->Height(), -25);
    EXPECT_EQ(shown->Control()->Font()->Height(), -25);
    EXPECT_GT(shown->Control()->Height(), plainHeight);
    // Whether the window was made before or after the change makes no difference to its height.
    EXPECT_EQ(early->Control()->Height(), shown->Control()->Height());
}

TEST_F(BarModelTest, ABarFollowsTheManagersFontUntilItIsGivenOneOfItsOwn)
{
    TqxBar *early = AddBar(QStringLiteral("Early"));
    early->ItemLinks()->AddItem(AddItem(QStringLiteral("Play")));
    // Unscaled, the heights given are the heights the bars take.
    Manager->SetScaled(false);
    Manager->Font()->SetHeight(-19);
    // Shown only now: its window takes the font the manager has now.
    early->SetVisible(true);
    ASSERT_NE(early->Control(), nullptr);
    EXPECT_FALSE(early->UseOwnFont());
    EXPECT_EQ(early->Font()->Height(), -19);
    EXPECT_EQ(early->Control()->Font()->Height(), -19);
    // Taken at -19, to be compared with the height at -11 further down.
    const Integer tallHeight = early->Control()->Height();

    // A font set by hand is the bar's own: the manager's next change passes it by.
    TqxBar *own = AddBar(QStringLiteral("Own"));
    // Changing the font object is enough to make it the bar's own; no separate switch is needed.
    own->Font()->SetHeight(-25);
    EXPECT_TRUE(own->UseOwnFont());
    EXPECT_EQ(own->EditFont()->Height(), -25);
    Manager->Font()->SetHeight(-11);
    EXPECT_EQ(own->Font()->Height(), -25);
    EXPECT_EQ(early->Font()->Height(), -11);
    EXPECT_FALSE(early->UseOwnFont()) << "the manager's change is not a change by hand";
    EXPECT_EQ(early->Control()->Font()->Height(), -11);
    // The window has to be laid out again for the smaller font, not just painted with it.
    EXPECT_LT(early->Control()->Height(), tallHeight);

    // Given up, the bar takes the manager's font again without counting it as its own.
    own->SetUseOwnFont(false);
    EXPECT_FALSE(own->UseOwnFont());
    // The bar takes what the manager has at this moment, -11, and not the -19 that was in force
    // when the bar was made.
    EXPECT_EQ(own->Font()->Height(), -11);
}

TEST_F(BarModelTest, AFreedScreenTipIsForgotten)
{
    TqxBar *bar = AddBar(QStringLiteral("Bar"));
    TqxBarCaptionButton *button = bar->CaptionButtons()->Add();
    // Made without an owner, so the test itself has to free it.
    auto *tip = new TComponent(nullptr);
    button->SetScreenTip(tip);
    EXPECT_EQ(button->ScreenTip(), tip);
    // The button keeps only a reference and has to hear of the freeing, or it would go on handing
    // out a pointer to a freed object.
    tip->Free();
    EXPECT_EQ(button->ScreenTip(), nullptr);
}

TEST(BarViewInfo, ARecordStartsEmptyAndFindsSeparatorsByControl)
{
    // Made without a bar window, so what is checked here must work on the record alone.
    TCustomqxBarControlViewInfo info(nullptr);
    Integer index = 7;
    EXPECT_FALSE(info.FindSeparatorOfControl(nullptr, index));
    // A failed search leaves the caller's index as it was, so only the returned value tells
    // whether it may be used.
    EXPECT_EQ(index, 7);
    // Made-up addresses that are only compared. They stand for two different controls and must not
    // be followed.
    auto *first = reinterpret_cast<TqxBarItemControl *>(0x10);
    auto *second = reinterpret_cast<TqxBarItemControl *>(0x20);
    info.AddSeparator(TRect{0, 0, 6, 20}, true, first);
    info.AddSeparator(TRect{10, 0, 16, 20}, true, second);
    info.AddSeparator(TRect{20, 0, 26, 20}, false, second);
    EXPECT_TRUE(info.FindSeparatorOfControl(second, index));
    // The second control has separators at 1 and 2, and the search returns the first of them.
    EXPECT_EQ(index, 1);
    TRect bounds;
    bool vertical = false;
    info.GetSeparatorInfo(2, bounds, vertical);
    EXPECT_EQ(bounds, (TRect{20, 0, 26, 20}));
    EXPECT_FALSE(vertical);
    // Starts by dropping what was recorded, and with no bar window there is nothing to fill in
    // again.
    info.Calculate();
    EXPECT_EQ(info.GetSeparatorCount(), 0);
    EXPECT_EQ(info.GetItemControlCount(), 0);
}

} // namespace

namespace {

class FloatingShadowTest : public dock_test::DockFixture
{};

TEST_F(FloatingShadowTest, AFloatingToolbarCastsTheShadowItsLookAsksFor)
{
    TqxBar *bar = AddBar(QStringLiteral("Floating"));
    bar->ItemLinks()->AddItem(AddItem<dock_test::TSizedButton>(QStringLiteral("A")));
    bar->SetFloatLeft(100);
    bar->SetFloatTop(100);
    bar->SetVisible(true);
    // The plain look draws no shadow.
    EXPECT_FALSE(bar->Control()->HasShadow());
    // Hidden before the style changes, so the next showing happens under the new look.
    bar->SetVisible(false);

    Manager->SetStyle(bmsFlat);
    bar->SetVisible(true);
    TqxBarControl *window = bar->Control();
    ASSERT_TRUE(window->HasShadow());
    ASSERT_NE(window->Shadow(), nullptr);
    EXPECT_TRUE(window->Shadow()->Visible());
    // One strip lies along the bottom edge and one along the right edge.
    ASSERT_EQ(window->Shadow()->PartCount(), 2);
    const Integer S = window->Shadow()->GetShadowSize();
    EXPECT_EQ(window->Shadow()->Part(0)->Top(), window->Top() + window->Height());
    EXPECT_EQ(window->Shadow()->Part(1)->Left(), window->Left() + window->Width());
    // The right strip starts one shadow size below the window's top. With a top of 100 and a size
    // of 4, say, it would begin at 104.
    EXPECT_EQ(window->Shadow()->Part(1)->Top(), window->Top() + S);

    // Hidden as the form hides its floating bars (the window, not the bar's Visible), its strips
    // go with it, and come back when it is shown again.
    ShowWindow(window->Handle(), SW_HIDE);
    EXPECT_FALSE(window->Shadow()->Visible());
    // Shows the window without giving it the focus, and without the bar's own Visible being
    // touched.
    ShowWindow(window->Handle(), SW_SHOWNOACTIVATE);
    EXPECT_TRUE(window->Shadow()->Visible());

    // Docked, it casts none.
    bar->DockTo(dsTop, nullptr);
    // Docking may replace the window, so the pointer kept above is not used any more.
    ASSERT_NE(bar->Control(), nullptr);
    EXPECT_FALSE(bar->Control()->HasShadow());
}

TEST_F(DockFixture, APointerOnAFloatingToolbarsFrameIsOverTheToolbar)
{
    TqxBar *floating = AddToolbar(QStringLiteral("Floating"), 0, {{23, 22}});
    floating->SetDockingStyle(dsNone);
    floating->SetVisible(true);
    TCustomqxBarControl *window = floating->Control();
    ASSERT_NE(window, nullptr);
    TRect frame;
    // The window's rectangle includes the frame, while the client origin taken next lies inside
    // it. The gap between the two is the strip this test is about.
    ASSERT_TRUE(GetWindowRect(window->Handle(), &frame));
    const TPoint client = window->ClientToScreen(TPoint{0, 0});
    ASSERT_GT(client.X, frame.Left) << "a floating toolbar has a frame";
    // The points sit right at the edges. The left edge is the first column of the window, so one
    // less is outside. The bottom edge of a window rectangle is exclusive, so that very row is
    // already below the window.
    const struct
    {
        const char *Where;
        TPoint At;
        bool Outside;
    } cases[] = {
        {"on the left frame", {frame.Left, client.Y + 2}, false},
        {"inside", {client.X + 2, client.Y + 2}, false},
        {"left of the window", {frame.Left - 1, client.Y + 2}, true},
        {"below the window", {client.X + 2, frame.Bottom}, true},
    };
    for (const auto &c : cases) {
        // The question takes no point and goes by where the pointer is, so the real cursor has to
        // be moved for each case.
        SetCursorPos(c.At.X, c.At.Y);
        EXPECT_EQ(window->IsMouseOutside(false), c.Outside) << c.Where;
    }
}

} // namespace
