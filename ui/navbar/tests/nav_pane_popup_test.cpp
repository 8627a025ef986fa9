/*
 * Exercises the popup that a collapsed navigation pane opens beside itself to show its active
 * group's links. The tests fill groups, collapse the pane and call Open(), then drive the popup
 * through simulated mouse and key messages or its own methods. Its inner bar mirrors the group's
 * links while it is open, and closing it hands the links and the selection handler back to the
 * group it was opened for. The sizing tests share one sequence: grab the right edge, move, then
 * release or press Escape.
 */
#include "ui/navbar/control/nav_pane_popup.h"

#include "platform/fw/graphics/cursors.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "testing/support/pixel_matcher.h"
#include "ui/navbar/tests/nav_pane_fixture.h"
#include "ui/navbar/views/office12_views.h"

#include <QCoreApplication>

namespace {

using navbar_test::NavPaneFixture;

// Receives TNotifyEvent callbacks, which bind an object and one of its methods, and counts clicks
// apart from selection changes.
class TClickCounter : public TObject
{
public:
    void Click(TObject *) { ++Clicks; }
    void Changed(TObject *) { ++Changes; }
    Integer Clicks = 0;
    Integer Changes = 0;
};

class NavPanePopup : public NavPaneFixture
{
protected:
    // Makes the pane collapsible but leaves it expanded. Each test adds its groups first and then
    // calls Collapse() itself.
    NavPanePopup()
    {
        MakeCollapsible();
        Show();
    }
    // Closes a popup that a test left open while the bar still exists. Objects waiting for
    // deferred deletion are then destroyed at once, because no event loop runs here that would do
    // it later.
    ~NavPanePopup() override
    {
        if (TqxNavBarPopupControl *popup = PaneController()->PopupControl()) {
            popup->ClosePopup();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void Collapse() { Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(true); }
    // Lays the bar out first, so that the popup is filled and placed from the current state. The
    // pane must already be collapsed.
    TqxNavBarPopupControl *Open()
    {
        Layout();
        PaneController()->ShowPopup();
        return PaneController()->PopupControl();
    }
    TqxNavBarGroup *Active() { return Bar->GetActiveGroup(); }
    /// The captions of the group's links, joined with ",".
    static QString Captions(TqxNavBarGroup *AGroup)
    {
        // The captions come in link order, so comparing one string checks both the links and their
        // order. An empty group gives an empty string.
        QStringList captions;
        for (Integer i = 0; i < AGroup->LinkCount(); ++i) {
            captions << AGroup->Link(i)->Item()->Caption();
        }
        return captions.join(QLatin1Char(','));
    }
};

TEST_F(NavPanePopup, OpensBesideThePaneWithTheActiveGroupsLinks)
{
    AddGroupWithLinks(QStringLiteral("Mail"), {"Inbox", "Sent", "Drafts"});
    AddGroupWithLinks(QStringLiteral("Notes"), {"n"});
    Collapse();
    TqxNavBarPopupControl *popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(PaneController()->GetPartState({nppCollapseBar, -1}), nppsDroppedDown);
    TqxNavBarPopupInnerControl *inner = popup->InnerBar();
    EXPECT_EQ(Captions(inner->GetActiveGroup()), QStringLiteral("Inbox,Sent,Drafts"));
    EXPECT_TRUE(inner->IsPopupInnerBar());
    EXPECT_NE(dynamic_cast<TqxNavBarPopupInnerControlController *>(inner->Controller()), nullptr);
    // Content width plus 2 + 2; beside the pane, one pixel over its right frame line.
    EXPECT_EQ(popup->Width(), 150 + 4);
    // The popup overlaps the bar's last column and the header's last row. For a bar 26 pixels wide
    // the left edge lies on its column 25.
    const TPoint corner = Bar->ClientToScreen({Bar->Width() - 1, Pane()->HeaderRect.Height() - 1});
    EXPECT_EQ(popup->Left(), corner.X);
    EXPECT_EQ(popup->Top(), corner.Y);
    // The inner bar fills exactly what the popup's frame leaves free.
    EXPECT_EQ(inner->BoundsRect(), popup->PopupViewInfo()->ContentRect());
}

/// An item class whose links are laid out 40 pixels high.
class TTallItem : public TqxNavBarItem
{
    FW_CLASS(TTallItem, TqxNavBarItem)

public:
    using TqxNavBarItem::TqxNavBarItem;

    // Ignores the item's content and gives each link a 40 x 40 square at (X, Y), with the caption
    // inset by 4 on every side, so 32 x 32. The fixed height makes the item class recognisable in
    // a layout.
    class TCalculator : public TqxNavBarCustomGroupItemCalculator
    {
    public:
        void CalculateBounds(Integer X, Integer Y, TqxNavBarLinkViewInfo *ALink) const override
        {
            ALink->Bounds = {X, Y, X + 40, Y + 40};
            ALink->CaptionBounds = {X + 4, Y + 4, X + 36, Y + 36};
        }
    };
    // The calculator has no state, so one static object serves all items of the class and the
    // returned reference stays valid after an item is gone.
    const TqxNavBarCustomGroupItemCalculator &GetCalculatorClass() const override
    {
        static const TCalculator calculator;
        return calculator;
    }
};

TEST_F(NavPanePopup, TheInnerBarsItemsKeepTheClassesOfThePanesItems)
{
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("Mail"), {"Inbox"});
    // Creates the item through its class reference, next to a plain one, so the group holds items
    // of two classes.
    TqxNavBarItem *tall = Bar->Items()->AddItemOfClass(TClassOf<TqxNavBarItem>::Of<TTallItem>());
    tall->SetCaption(QStringLiteral("Tall"));
    group->CreateLink(tall);
    Collapse();
    TqxNavBarPopupControl *popup = Open();
    ASSERT_NE(popup, nullptr);
    TqxNavBarPopupInnerControl *inner = popup->InnerBar();
    ASSERT_EQ(inner->Items()->Count(), 2);
    EXPECT_EQ(inner->Items()->Items(0)->ClassType(), TqxNavBarItem::StaticClass());
    EXPECT_EQ(inner->Items()->Items(1)->ClassType(), TTallItem::StaticClass());
    // The inner bar lays the link out as the item's class does.
    inner->Painter()->CheckViewInfo();
    // Brings the inner bar's layout up to date; the link's bounds are read from it below.
    inner->Painter()->CheckViewInfoBounds();
    TqxNavBarItemLink *innerLink = inner->GetActiveGroup()->Link(1);
    // The 40 comes from TCalculator, which shows that the inner item has more than the right class
    // name: its class also does the layout.
    EXPECT_EQ(inner->ViewInfo()->GetLinkViewInfoByLink(innerLink)->Bounds.Height(), 40);
}

TEST_F(NavPanePopup, TheInnerBarIsDrawnWithThePanesOwnPainterSettings)
{
    Bar->SetView(17);
    auto *painter = dynamic_cast<TqxNavBarOffice12NavPanePainter *>(Bar->Painter());
    ASSERT_NE(painter, nullptr);
    // Remembered so that the last line can put the default scheme back. That default reaches
    // beyond this bar, and leaving it at "Silver" would change painters created by later tests.
    const TqxSkinName before = painter->GetColorSchemeName();
    painter->SetColorSchemeName(QStringLiteral("Black"));
    // Another bar's later choice becomes the default for new painters, not this pane's scheme.
    TqxNavBarOffice12PainterHelper other(QStringLiteral("Silver"));
    other.SetSkinName(QStringLiteral("Silver"));
    AddGroupWithLinks(QStringLiteral("Mail"), {"Inbox"});
    Collapse();
    TqxNavBarPopupControl *popup = Open();
    ASSERT_NE(popup, nullptr);
    auto *inner = dynamic_cast<TqxNavBarOffice12NavPanePainter *>(popup->InnerBar()->Painter());
    ASSERT_NE(inner, nullptr);
    // "Black" can have come from the pane's painter alone, since the default for new painters is
    // "Silver" by now.
    EXPECT_EQ(inner->GetColorSchemeName(), QStringLiteral("Black"));
    other.SetSkinName(before);
}

TEST_F(NavPanePopup, AShortGroupTakesItsHeightPlusFourALongOneIsCut)
{
    QStringList many;
    for (Integer i = 0; i < 40; ++i) {
        many << QStringLiteral("link %1").arg(i);
    }
    AddGroupWithLinks(QStringLiteral("Short"), {"a"});
    AddGroupWithLinks(QStringLiteral("Long"), many);
    Collapse();
    // Used on its own, without a popup window, to check just the size calculation.
    TqxNavBarPopupControlViewInfo info(Bar);
    const struct
    {
        Integer Group;
        bool Cut;
    } cases[] = {{0, false}, {1, true}};
    for (const auto &c : cases) {
        Bar->SetActiveGroupIndex(c.Group);
        Layout();
        // Lays the active group out separately from y = 0, which gives the natural height that the
        // popup's height is compared with.
        std::unique_ptr<TqxNavBarGroupViewInfo> group
            = Bar->Painter()->CreateGroupViewInfo(Bar->ViewInfo(), Active(), true, false);
        group->CreateInfo();
        Integer y = 0;
        group->CalculateBounds(0, y);
        // 100 is the content width; the frame adds 2 pixels on each side, which gives the 104
        // checked below.
        info.Calculate(100);
        // The popup may be as high as the client area less two header heights. With a client
        // height of 300 and a header of 24 the limit would be 252; the group of 40 links is cut to
        // it, the short one stays below.
        const Integer maxHeight = Bar->ClientHeight() - 2 * Pane()->GetHeaderHeight();
        EXPECT_EQ(info.GetMaxHeight(), maxHeight);
        EXPECT_EQ(info.PopupRect.Height(), c.Cut ? maxHeight : group->Bounds.Height() + 4)
            << c.Group;
        EXPECT_EQ(info.PopupRect.Width(), 104);
    }
}

TEST_F(NavPanePopup, TheCollapsedPaneAnswersTheMouse)
{
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("Mail"), {"Inbox", "Sent"});
    Integer clicks = 0;
    group->Link(1)->Item()->OnClick = [&](TObject *) { ++clicks; };
    Collapse();
    TqxNavBarItemPanelViewInfo *panel = Pane()->ItemPanel();
    ASSERT_EQ(panel->Count(), 2);
    const TPoint entry = Center(panel->Items(1).ItemRect);
    const TPoint collapseBar = Center(panel->CollapseBarRect);
    // Checks the hit testing first, so that a failure further down points to the click handling
    // and not to a wrong position.
    EXPECT_EQ(PaneController()->HitTest(entry), (TqxNavBarPartCode{nppItemPanelItem, 1}));
    EXPECT_EQ(PaneController()->HitTest(collapseBar), (TqxNavBarPartCode{nppCollapseBar, -1}));

    // An entry clicks its link; the collapse bar opens the popup.
    Click(entry);
    EXPECT_EQ(clicks, 1);
    Click(collapseBar);
    TqxNavBarPopupControl *popup = PaneController()->PopupControl();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShown());
    // A press on the pane closes the open popup and goes no further: it opens no new one.
    Click(collapseBar);
    EXPECT_FALSE(popup->IsShown());
    // An empty pressed part shows that the press was used up by closing the popup. Had it been
    // recorded, the release would have completed a click on the collapse bar and opened the popup
    // again.
    EXPECT_EQ(PaneController()->PressedPart(), TqxNavBarPartCode{});
    EXPECT_EQ(clicks, 1);
}

TEST_F(NavPanePopup, EscapeAndAPressOutsideCloseItAndItOpensAgain)
{
    AddGroupWithLinks(QStringLiteral("Mail"), {"Inbox"});
    Collapse();
    // The second pass also proves that the popup opens again after it was closed with Escape.
    for (const bool escape : {true, false}) {
        TqxNavBarPopupControl *popup = Open();
        ASSERT_TRUE(popup->IsShown()) << escape;
        if (escape) {
            SimulateKeyPress(popup->Handle(), VK_ESCAPE);
        } else {
            // A second bar on the same form, placed so that the press lands in another control. It
            // is owned by the form, so it is not deleted here.
            auto *other = new TqxNavBar(Form.get());
            other->SetParent(Form.get());
            other->SetBounds(250, 10, 100, 100);
            SimulateMouse(other->Handle(), WM_LBUTTONDOWN, TPoint{5, 5});
        }
        EXPECT_FALSE(popup->IsShown()) << escape;
        // The view info goes away with closing, so read it while the popup is open.
        EXPECT_EQ(popup->PopupViewInfo(), nullptr);
        EXPECT_EQ(PaneController()->GetPartState({nppCollapseBar, -1}), nppsNormal) << escape;
    }
    // The pane collapsing or expanding closes an open popup too (seen on its next layout).
    TqxNavBarPopupControl *popup = Open();
    ASSERT_TRUE(popup->IsShown());
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(false);
    Paint();
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(NavPanePopup, ChoosingALinkClosesItAndClicksThePanesLinkOnce)
{
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("Mail"), {"Inbox", "Sent"});
    // Without this option a click would not select the link, and neither the selected index nor
    // the change event could be checked.
    Bar->OptionsBehavior()->SideBar()->SetAllowSelectLinks(true);
    TClickCounter counter;
    group->Link(1)->Item()->OnClick = TNotifyEvent(&counter, &TClickCounter::Click);
    group->OnSelectedLinkChanged = TNotifyEvent(&counter, &TClickCounter::Changed);
    Collapse();
    TqxNavBarPopupControl *popup = Open();
    TqxNavBarPopupInnerControl *inner = popup->InnerBar();
    // The handler goes with the group on the screen.
    EXPECT_FALSE(group->OnSelectedLinkChanged);
    EXPECT_TRUE(inner->GetActiveGroup()->OnSelectedLinkChanged);
    // Calls the inner bar's controller directly, as a click on the link would. The popup has to
    // close and pass the click on to the pane's own link.
    inner->Controller()->DoLinkClick(inner, inner->GetActiveGroup()->Link(1));
    EXPECT_FALSE(popup->IsShown());
    // The inner link and the pane's link stand for the same entry, so a click handled for both
    // would show up here as 2.
    EXPECT_EQ(counter.Clicks, 1);
    EXPECT_EQ(group->SelectedLinkIndex(), 1);
    // Just a lower bound, because the test does not fix how often the event is raised while the
    // selection is handed back.
    EXPECT_GE(counter.Changes, 1);
    EXPECT_TRUE(group->OnSelectedLinkChanged);
    EXPECT_FALSE(inner->GetActiveGroup()->OnSelectedLinkChanged);
}

TEST_F(NavPanePopup, LinksMadeOrDeletedInThePopupReachThePanesGroupInOrder)
{
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("Mail"), {"a", "b", "c"});
    // Becomes item 3, after a, b and c. The inner bar keeps the items in the same order, which the
    // Items(3) below relies on.
    AddItem(QStringLiteral("new"));
    Collapse();
    TqxNavBarPopupControl *popup = Open();
    TqxNavBarGroup *inner = popup->InnerBar()->GetActiveGroup();
    inner->RemoveLink(0);                                    // b, c
    inner->CreateLink(popup->InnerBar()->Items()->Items(3)); // b, c, new
    inner->Link(1)->SetIndex(0);                             // c, b, new
    popup->ClosePopup();
    EXPECT_EQ(Captions(group), QStringLiteral("c,b,new"));
    // Reopening mirrors the new state.
    popup = Open();
    EXPECT_EQ(Captions(popup->InnerBar()->GetActiveGroup()), QStringLiteral("c,b,new"));
}

// The popup is not modal, so the pane can change while it is open. Choosing a link closes it,
// gives the links back to the group it shows and clicks that group's link, whatever group is
// active by then; a group freed meanwhile takes nothing with it.
TEST_F(NavPanePopup, ClosingGivesTheLinksBackOnlyToTheGroupItShows)
{
    for (const bool freed : {false, true}) {
        SCOPED_TRACE(freed ? "the shown group was freed" : "another group became active");
        // Empties the bar, so that the second pass does not meet the groups and items of the
        // first.
        Bar->Groups()->Clear();
        Bar->Items()->Clear();
        TqxNavBarGroup *shown = AddGroupWithLinks(QStringLiteral("Mail"), {"Inbox", "Sent"});
        TqxNavBarGroup *other = AddGroupWithLinks(QStringLiteral("Notes"), {"n1", "n2", "n3"});
        Bar->SetActiveGroup(shown);
        Integer clicks = 0;
        Integer otherClicks = 0;
        shown->Link(1)->Item()->OnClick = [&](TObject *) { ++clicks; };
        other->Link(0)->Item()->OnClick = [&](TObject *) { ++otherClicks; };
        // Does nothing when called. It is there so that the end of the test can tell whether
        // closing the popup took the handler away from the wrong group.
        other->OnSelectedLinkChanged = [](TObject *) {};
        Collapse();
        TqxNavBarPopupControl *popup = Open();
        ASSERT_NE(popup, nullptr);
        TqxNavBarPopupInnerControl *inner = popup->InnerBar();
        // Makes the popup's links differ from the ones it started with. If they were given to the
        // wrong group, that group would lose its n1, n2 and n3.
        inner->GetActiveGroup()->RemoveLink(0); // the popup keeps "Sent" only
        if (freed) {
            delete shown;
        } else {
            Bar->SetActiveGroup(other);
        }
        // After the removal, link 0 of the popup is "Sent", so the click counts on the item that
        // was the shown group's link 1.
        inner->Controller()->DoLinkClick(inner, inner->GetActiveGroup()->Link(0));
        EXPECT_FALSE(popup->IsShown());
        EXPECT_EQ(Captions(other), QStringLiteral("n1,n2,n3"));
        EXPECT_TRUE(other->OnSelectedLinkChanged);
        EXPECT_EQ(otherClicks, 0);
        // After the deletion shown no longer points to a group, so it is read in the other case
        // alone.
        if (!freed) {
            EXPECT_EQ(Captions(shown), QStringLiteral("Sent"));
            EXPECT_EQ(clicks, 1);
        }
    }
}

TEST_F(NavPanePopup, DraggingTheRightEdgeResizesAboveTheMinimumOnly)
{
    AddGroupWithLinks(QStringLiteral("Mail"), {"Inbox"});
    Collapse();
    // Width is the content's width afterwards: 150 plus the drag of 40, or 150 if cancelled. The
    // pane's own width follows to 190 when AdjustWidthByPopup is set and stays at 150 otherwise.
    const struct
    {
        bool Adjust;
        bool Cancel;
        Integer Drag;
        Integer Width;
        Integer Original;
    } cases[] = {
        {false, false, 40, 150 + 40, 150},
        {true, false, 40, 150 + 40, 190},
        {false, true, 40, 150, 150},
    };
    for (const auto &c : cases) {
        Bar->SetOriginalWidth(150);
        Bar->OptionsBehavior()->NavigationPane()->AdjustWidthByPopup = c.Adjust;
        TqxNavBarPopupControl *popup = Open();
        // Brings the content back to 150 whatever width the case before left. With a content of
        // 190 in a window of 194 the call gets 194 - 40 = 154, which is 150 plus the frame.
        popup->SetPopupWidth(popup->Width() - (popup->PopupWidth() - 150));
        const TPoint grab{popup->Width() - 1, 10};
        ASSERT_TRUE(popup->PopupViewInfo()->IsSizingZone(grab));
        popup->BeginSizing(popup, grab);
        ASSERT_TRUE(popup->IsSizing());
        // Below the minimum the frame keeps its last accepted width.
        SimulateMouse(popup->Handle(), WM_MOUSEMOVE, TPoint{grab.X + c.Drag, 10});
        const Integer accepted = popup->SizeFrameRect().Width();
        EXPECT_EQ(accepted, popup->Width() + c.Drag);
        // At x = 2 the popup would be almost closed. Such a move is ignored, so the frame keeps
        // the width it had.
        SimulateMouse(popup->Handle(), WM_MOUSEMOVE, TPoint{2, 10});
        EXPECT_EQ(popup->SizeFrameRect().Width(), accepted);
        // Moves back to the accepted position, so that the release or the Escape happens there.
        SimulateMouse(popup->Handle(), WM_MOUSEMOVE, TPoint{grab.X + c.Drag, 10});
        if (c.Cancel) {
            // During sizing Escape ends just the sizing and the popup stays open. Without sizing
            // the same key closes it.
            SimulateKeyPress(popup->Handle(), VK_ESCAPE);
            EXPECT_TRUE(popup->IsShown());
        } else {
            SimulateMouse(popup->Handle(), WM_LBUTTONUP, TPoint{grab.X + c.Drag, 10});
        }
        EXPECT_FALSE(popup->IsSizing());
        EXPECT_TRUE(popup->SizeFrameRect().IsEmpty());
        EXPECT_EQ(popup->PopupWidth(), c.Width) << c.Adjust << c.Cancel;
        EXPECT_EQ(Bar->OriginalWidth(), c.Original) << c.Adjust << c.Cancel;
        popup->ClosePopup();
    }
}

// The popup's right frame, two pixels wide, is its sizing edge: the pointer over it shows the
// sizing cursor, and a press on it starts sizing from that point.
TEST_F(NavPanePopup, APressOnTheRightFrameStartsSizing)
{
    AddGroupWithLinks(QStringLiteral("Mail"), {"Inbox"});
    Collapse();
    // In a popup 154 pixels wide, columns 153 and 152 start sizing and column 151 does not.
    const struct
    {
        Integer FromRight; // pixels left of the popup's right edge
        bool Sizing;
    } cases[] = {{1, true}, {2, true}, {3, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FromRight);
        TqxNavBarPopupControl *popup = Open();
        // Read again in each pass, because the pass before may have left the popup wider.
        const Integer width = popup->Width();
        const TPoint grab{width - c.FromRight, 10};
        SimulateMouse(popup->Handle(), WM_MOUSEMOVE, grab);
        EXPECT_EQ(popup->Cursor(), c.Sizing ? crSizeWE : crDefault);
        SimulateMouse(popup->Handle(), WM_LBUTTONDOWN, grab);
        EXPECT_EQ(popup->IsSizing(), c.Sizing);
        // Sent in the last case too, where no sizing has begun, to show that the movement then
        // leaves the width alone.
        SimulateMouse(popup->Handle(), WM_MOUSEMOVE, TPoint{grab.X + 30, 10});
        SimulateMouse(popup->Handle(), WM_LBUTTONUP, TPoint{grab.X + 30, 10});
        EXPECT_FALSE(popup->IsSizing());
        EXPECT_EQ(popup->Width(), c.Sizing ? width + 30 : width);
        // Leaving the frame puts the ordinary cursor back.
        SimulateMouse(popup->Handle(), WM_MOUSEMOVE, TPoint{popup->Width() / 2, 10});
        EXPECT_EQ(popup->Cursor(), crDefault);
        if (popup->IsShown()) {
            popup->ClosePopup();
        }
    }
}

// A popup widened by hand opens that wide again, unless the pane gives it its own width at every
// opening.
TEST_F(NavPanePopup, ReopeningKeepsTheSizedWidthOrTakesThePanesWidth)
{
    AddGroupWithLinks(QStringLiteral("Mail"), {"Inbox"});
    Collapse();
    // The popup is dragged to 190 and the pane's width is then set to 170. The first case must
    // reopen at the dragged width, the second at the pane's.
    const struct
    {
        bool Adjust;
        Integer Width;
    } cases[] = {
        {false, 150 + 40},
        {true, 170},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Adjust);
        Bar->SetOriginalWidth(150);
        Bar->OptionsBehavior()->NavigationPane()->AdjustWidthByPopup = c.Adjust;
        TqxNavBarPopupControl *popup = Open();
        popup->SetPopupWidth(150 + 4); // the window's width: the content's and the frame
        popup->ClosePopup();
        popup = Open();
        // Confirms a common starting width before the drag: kept from the last opening in the
        // first case, taken from the pane's 150 in the second.
        ASSERT_EQ(popup->Width(), 150 + 4);
        const TPoint grab{popup->Width() - 1, 10};
        popup->BeginSizing(popup, grab);
        SimulateMouse(popup->Handle(), WM_MOUSEMOVE, TPoint{grab.X + 40, 10});
        SimulateMouse(popup->Handle(), WM_LBUTTONUP, TPoint{grab.X + 40, 10});
        popup->ClosePopup();
        // Set between closing and reopening, so that the dragged width and the pane's width differ
        // and the result shows which one was used.
        Bar->SetOriginalWidth(170);
        popup = Open();
        EXPECT_EQ(popup->PopupWidth(), c.Width);
        EXPECT_EQ(popup->Width(), c.Width + 4);
        popup->ClosePopup();
    }
}

TEST_F(NavPanePopup, TheInnerBarsSizeGripStartsSizingThePopup)
{
    AddGroupWithLinks(QStringLiteral("Mail"), {"Inbox"});
    Collapse();
    TqxNavBarPopupControl *popup = Open();
    TqxNavBarPopupInnerControl *inner = popup->InnerBar();
    inner->Painter()->CheckViewInfo();
    inner->Painter()->CheckViewInfoBounds();
    auto *pane = static_cast<TqxNavBarNavigationPaneViewInfo *>(inner->ViewInfo());
    const TRect grip = pane->SizeGripRect;
    ASSERT_EQ(grip.Width(), 15);
    ASSERT_EQ(grip.Right, inner->ClientWidth());
    auto *controller = static_cast<TqxNavBarPopupInnerControlController *>(inner->Controller());
    const TPoint P = Center(grip);
    // The move has to come before the press, because hovering over the grip is what marks the
    // inner bar as about to size the popup.
    SimulateMouse(inner->Handle(), WM_MOUSEMOVE, P);
    EXPECT_TRUE(controller->IsSizingPopup());
    EXPECT_EQ(controller->GetCursor(), crSizeWE);
    SimulateMouse(inner->Handle(), WM_LBUTTONDOWN, P);
    ASSERT_TRUE(popup->IsSizing());
    // The grip's point, in the popup's coordinates, is where the drag is measured from.
    const Integer start = popup->Width();
    // From here on the popup itself handles the mouse, so the point is converted by way of screen
    // coordinates from the inner bar to the popup.
    const TPoint inPopup = popup->ScreenToClient(inner->ClientToScreen(P));
    SimulateMouse(popup->Handle(), WM_MOUSEMOVE, TPoint{inPopup.X + 30, inPopup.Y});
    SimulateMouse(popup->Handle(), WM_LBUTTONUP, TPoint{inPopup.X + 30, inPopup.Y});
    // The width grows by exactly the 30 pixels moved. A start point left in the inner bar's
    // coordinates would add the 2 pixel frame and give 32.
    EXPECT_EQ(popup->Width(), start + 30);
    // The popup has changed its size, so the inner bar is laid out again before the pointer is
    // moved off the grip.
    inner->Painter()->CheckViewInfo();
    inner->Painter()->CheckViewInfoBounds();
    SimulateMouse(inner->Handle(), WM_MOUSEMOVE, TPoint{2, 2});
    EXPECT_FALSE(controller->IsSizingPopup());
}

TEST_F(NavPanePopup, PaintsItsFrameAndTheLightBandAroundTheInnerBar)
{
    AddGroupWithLinks(QStringLiteral("Mail"), {"Inbox"});
    Collapse();
    TqxNavBarPopupControl *popup = Open();
    popup->Repaint();
    // Reads the window's back buffer, which Repaint() has just filled, so the result does not
    // depend on what covers the window on the screen.
    const QImage image = framework_bridge::WindowBackBuffer(popup->WindowHandle());
    ASSERT_FALSE(image.isNull());
    const TColor border = Pane()->GetBorderColor();
    auto at = [&image](Integer X, Integer Y) { return image.pixel(X, Y) & 0xFFFFFF; };
    EXPECT_EQ(at(0, 0), testing_support::RgbOf(border));
    EXPECT_EQ(at(popup->Width() - 1, 5), testing_support::RgbOf(border));
    // Column 1 lies just inside the border line. In the light band's TColor red is the lowest
    // byte, so the colour is red 0xA9, green 0xC6 and blue 0xEE.
    EXPECT_EQ(at(1, 5), testing_support::RgbOf(TColor(0xEEC6A9)));
}

} // namespace
