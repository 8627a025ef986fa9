/*
 * Checks the accessibility objects that the navigation pane hangs under the bar: their place in
 * the tree, the state flags they report, and how they take the focus and keys.
 * NavPaneAccessibility shows the form and hands key-downs and key-ups straight to one object, so
 * that the moment between the two can be looked at. NavPaneFocusTree goes through the bar instead:
 * it looks objects up by screen position and sends keys to the bar's window. Which objects exist
 * depends on the settings, so a test changes these before it fetches the objects they affect.
 */
#include "ui/navbar/views/nav_pane_accessibility.h"

#include "platform/win/virtual_keys.h"
#include "ui/navbar/control/nav_pane_popup.h"
#include "ui/navbar/tests/nav_pane_fixture.h"
#include "ui/navbar/views/nav_pane_painter.h"

#include <QCoreApplication>

#include <functional>

namespace {

using navbar_test::NavPaneFixture;
using navbar_test::RecordingMenus;

constexpr Cardinal Invisible = STATE_SYSTEM_INVISIBLE;
constexpr Cardinal Unavailable = STATE_SYSTEM_UNAVAILABLE;

class NavPaneAccessibility : public NavPaneFixture
{
protected:
    NavPaneAccessibility() { Show(); }
    static Cardinal State(TqcAccessibilityHelper *AHelper)
    {
        return AHelper->GetStateFlags(CHILDID_SELF);
    }
    /// The bar's own object, which the pane's objects hang under.
    TqxNavBarCustomAccessibilityHelper *Root() { return Bar->GetAccessibilityHelper(); }
    /// The bar takes the input focus and gives it to the object.
    void Focus(TqxNavBarCustomAccessibilityHelper *AHelper)
    {
        Bar->SetFocus();
        Bar->SetFocusedAccessibleObject(AHelper);
    }
    // Gives the object a key-down alone, without a window message. Release() sends the other half,
    // and between the two a test can check that an object is pressed but has not acted yet.
    static void Press(TqxNavBarCustomAccessibilityHelper *AHelper, Word AKey)
    {
        AHelper->KeyDown(AKey);
    }
    static void Release(TqxNavBarCustomAccessibilityHelper *AHelper, Word AKey)
    {
        AHelper->KeyUp(AKey);
    }
    TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper *Overflow()
    {
        return Pane()->OverflowPanel()->AccessibilityHelper();
    }
    TqxNavBarItemPanelAccessibilityHelper *ItemPanel()
    {
        return Pane()->ItemPanel()->AccessibilityHelper();
    }
};

// Three groups with a limit of one visible button leave two for the overflow panel. Hence the
// counts below: four pane objects plus three groups under the bar, and two entries plus the sign
// under the panel.
TEST_F(NavPaneAccessibility, TheObjectsHangUnderTheBarInTheirOrder)
{
    AddGroups(3);
    Bar->OptionsView()->SetMaxVisibleGroups(1);
    TqxNavBarCustomAccessibilityHelper *root = Root();
    // The pane's objects are attached first, then the groups follow as the bar's own children.
    ASSERT_EQ(root->GetChildHelperCount(), 4 + 3);
    EXPECT_EQ(root->GetChildHelper(4), Bar->Groups()->Items(0)->GetAccessibilityHelper());
    EXPECT_EQ(root->GetChildHelper(0), ItemPanel());
    EXPECT_EQ(root->GetChildHelper(1), Pane()->ActiveGroupCaptionPanelAccessibilityHelper());
    EXPECT_EQ(root->GetChildHelper(2), Pane()->HeaderSignAccessibilityHelper());
    EXPECT_EQ(root->GetChildHelper(3), Overflow());
    // The overflow panel: one object per entry, then its sign.
    ASSERT_EQ(Overflow()->GetChildHelperCount(), 3);
    EXPECT_EQ(Overflow()->GetChildHelper(2), Overflow()->SignHelper());
    EXPECT_EQ(
        static_cast<TqxNavBarItemCollectionItemAccessibilityHelper *>(Overflow()->GetChildHelper(1))
            ->EntryIndex(),
        1);
    EXPECT_EQ(Overflow()->GetChildHelper(0)->GetParentHelper(), Overflow());
    EXPECT_EQ(Overflow()->GetParentHelper(), root);
    EXPECT_EQ(Overflow()->GetRootHelper(), root);
    // The item panel: no entries while expanded, only its collapse bar.
    EXPECT_EQ(ItemPanel()->GetChildHelperCount(), 1);
    EXPECT_EQ(ItemPanel()->GetChildHelper(0), ItemPanel()->CollapseBarHelper());
}

// One bar serves the whole table in order and nothing is undone in between: a case with an empty
// setup looks at another object under the settings left by the cases before it. Moving or removing
// a case can change what later ones see.
TEST_F(NavPaneAccessibility, VisibilityFollowsTheSettingsOfThePane)
{
    AddGroups(3);
    struct TCase
    {
        const char *Name;
        std::function<void()> Setup;
        std::function<TqcAccessibilityHelper *()> Object;
        Cardinal State;
    };
    const TCase cases[] = {
        {"overflow shown", [] {}, [this] { return Overflow(); }, 0},
        {"overflow hidden",
         [this] { Bar->OptionsView()->SetShowOverflowPanel(false); },
         [this] { return Overflow(); },
         Invisible},
        {"its sign too", [] {}, [this] { return Overflow()->SignHelper(); }, Invisible},
        {"header sign of a fixed pane",
         [] {},
         [this] { return Pane()->HeaderSignAccessibilityHelper(); },
         Invisible | Unavailable},
        {"item panel while expanded", [] {}, [this] { return ItemPanel(); }, Invisible},
        {"collapse bar while expanded",
         [] {},
         [this] { return ItemPanel()->CollapseBarHelper(); },
         Invisible},
        {"active button",
         [] {},
         [this] { return Pane()->ActiveGroupCaptionPanelAccessibilityHelper(); },
         0},
        {"header sign of a collapsible pane",
         [this] { Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true); },
         [this] { return Pane()->HeaderSignAccessibilityHelper(); },
         0},
        {"active group in the overflow panel",
         [this] {
             // The second case hid the overflow panel, so it is shown again here. With a limit of
             // 0 the active group becomes an entry of that panel and has no button, which makes
             // the button's object both invisible and unavailable.
             Bar->OptionsView()->SetShowOverflowPanel(true);
             Bar->OptionsView()->SetMaxVisibleGroups(0);
         },
         [this] { return Pane()->ActiveGroupCaptionPanelAccessibilityHelper(); },
         Invisible | Unavailable},
        {"item panel while collapsed",
         [this] { Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(true); },
         [this] { return ItemPanel(); },
         0},
    };
    for (const TCase &c : cases) {
        c.Setup();
        Pane();
        EXPECT_EQ(State(c.Object()), c.State) << c.Name;
    }
}

// A group in the overflow panel keeps its object whether or not its button fits. Entry 1 is the
// last that has room and reports 0; entry 2 is the first that has none and reports invisible.
TEST_F(NavPaneAccessibility, EntriesThatDoNotFitAreInvisibleButExist)
{
    AddGroups(5);
    Bar->OptionsView()->SetMaxVisibleGroups(0);
    // The sum is 69 pixels, room for two entry buttons and not for a third; the assertion below
    // confirms this before the objects are asked.
    Bar->SetBounds(0, 0, 2 + 18 + 2 * 22 + 5, 300);
    ASSERT_EQ(Pane()->OverflowPanel()->VisibleItemCount, 2);
    EXPECT_EQ(Overflow()->ItemHelperCount(), 5);
    EXPECT_EQ(State(Overflow()->ItemHelper(1)), 0u);
    EXPECT_EQ(State(Overflow()->ItemHelper(2)), Invisible);
    EXPECT_EQ(Overflow()->ItemHelper(1)->GetBounds(), Pane()->OverflowPanel()->Items(1).ButtonRect);
}

TEST_F(NavPaneAccessibility, ActionKeysPressOnKeyDownAndActOnKeyUp)
{
    AddGroups(2);
    // In a fixed pane the header sign is invisible and unavailable, so the pane must be
    // collapsible for the sign to act.
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    TqxNavBarPaneAccessibilityHelper *sign = Pane()->HeaderSignAccessibilityHelper();
    Focus(sign);
    Press(sign, VK_RETURN);
    EXPECT_TRUE(sign->IsPressed());
    EXPECT_FALSE(Bar->OptionsBehavior()->NavigationPane()->Collapsed());
    // The painter shows the pressed sign meanwhile.
    auto *painter = static_cast<TqxNavBarNavigationPanePainter *>(Bar->Painter());
    EXPECT_EQ(painter->GetPartState({nppHeaderSign, -1}), nppsPressed);
    Release(sign, VK_RETURN);
    EXPECT_FALSE(sign->IsPressed());
    EXPECT_TRUE(Bar->OptionsBehavior()->NavigationPane()->Collapsed());
    // Focused but not pressed: drawn hot.
    EXPECT_EQ(painter->GetPartState({nppHeaderSign, -1}), nppsHot);
    // Another key neither presses nor acts.
    Press(sign, VK_LEFT);
    EXPECT_FALSE(sign->IsPressed());
    Release(sign, VK_LEFT);
    // Still collapsed: had the Left key acted, the sign would have expanded the pane again.
    EXPECT_TRUE(Bar->OptionsBehavior()->NavigationPane()->Collapsed());
}

// A collapsed pane shows the active group's links as entries of its item panel, so entry 1 stands
// for link 1. The handler sits on that link's item alone: a count of 1 shows that the right link
// was clicked, and that key-down and key-up together make a single click.
TEST_F(NavPaneAccessibility, SpaceOnACollapseBarEntryClicksItsLink)
{
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("G"), {"one", "two"});
    Integer clicks = 0;
    group->Link(1)->Item()->OnClick = [&](TObject *) { ++clicks; };
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(true);
    Bar->SetBounds(0, 0, 150, 400);
    Pane();
    ASSERT_EQ(ItemPanel()->ItemHelperCount(), 2);
    TqxNavBarPaneAccessibilityHelper *entry = ItemPanel()->ItemHelper(1);
    EXPECT_TRUE(entry->CanTakeEntryFocus());
    Press(entry, VK_SPACE);
    Release(entry, VK_SPACE);
    EXPECT_EQ(clicks, 1);
}

TEST_F(NavPaneAccessibility, TheKeysOpenTheCustomizeMenuAtTheSignsCentreAndThePopup)
{
    AddGroups(4);
    Bar->OptionsView()->SetMaxVisibleGroups(1);
    Pane();
    RecordingMenus menus;
    Integer signState = -1;
    // Read inside the callback, because the state of interest lasts only while the menu is up.
    menus.OnPopup = [&] { signState = PaneController()->GetPartState({nppOverflowPanelSign, -1}); };
    TqxNavBarPaneAccessibilityHelper *sign = Overflow()->SignHelper();
    Focus(sign);
    Press(sign, VK_RETURN);
    EXPECT_EQ(menus.Menu, nullptr);
    Release(sign, VK_RETURN);
    ASSERT_NE(menus.Menu, nullptr);
    EXPECT_GT(menus.Menu->Items()->Count(), 0);
    const TRect r = Pane()->OverflowPanel()->SignRect;
    // The keyboard opens the menu at the middle of the sign, whereas a click opens it at the
    // middle of the sign's right edge. The recorded point is in screen coordinates, so the client
    // point is converted.
    EXPECT_EQ(menus.Point, Bar->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
    // Unlike a click, the keyboard does not show the button dropped down under its menu.
    EXPECT_NE(signState, nppsDroppedDown);

    // The collapse bar of the collapsed pane opens the popup with the active group's links.
    MakeCollapsible();
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(true);
    Pane();
    TqxNavBarPaneAccessibilityHelper *collapseBar = ItemPanel()->CollapseBarHelper();
    Focus(collapseBar);
    Press(collapseBar, VK_SPACE);
    EXPECT_EQ(PaneController()->PopupControl(), nullptr);
    Release(collapseBar, VK_SPACE);
    TqxNavBarPopupControl *popup = PaneController()->PopupControl();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpen());
    popup->ClosePopup();
    // No event loop runs here, so pending deferred deletions are carried out by hand before the
    // fixture takes down the bar and its form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Hiding a group removes its overflow entry and the entry's object. If that object had the focus,
// the bar must let go of it as well, or it would go on pointing at an object without an entry.
TEST_F(NavPaneAccessibility, ALostEntryReleasesItsObjectAndTheFocus)
{
    AddGroups(4);
    Bar->OptionsView()->SetMaxVisibleGroups(0);
    Pane();
    ASSERT_EQ(Overflow()->ItemHelperCount(), 4);
    Focus(Overflow()->ItemHelper(3));
    ASSERT_EQ(Bar->FocusedObject(), Overflow()->ItemHelper(3));
    Bar->Groups()->Items(3)->SetVisible(false);
    Pane();
    EXPECT_EQ(Overflow()->ItemHelperCount(), 3);
    EXPECT_EQ(Bar->FocusedObject(), nullptr);
}

// The active group has two objects, the pane's button and the group's own caption. The focus is
// given to the button only, yet both report themselves focused, while the header sign does not.
TEST_F(NavPaneAccessibility, TheActiveButtonIsFocusedTogetherWithItsPartner)
{
    AddGroups(2);
    TqxNavBarPaneAccessibilityHelper *button = Pane()->ActiveGroupCaptionPanelAccessibilityHelper();
    EXPECT_TRUE(button->CanTakeEntryFocus());
    EXPECT_TRUE(button->CanFocus(true));
    EXPECT_EQ(button->GetBounds(), Pane()->GetActiveGroupButton()->Bounds);
    Focus(button);
    EXPECT_TRUE(button->IsFocused());
    // The active group's own caption is drawn focused with it.
    EXPECT_TRUE(Bar->GetActiveGroup()->GetCaptionPanelAccessibilityHelper()->IsFocused());
    EXPECT_FALSE(Pane()->HeaderSignAccessibilityHelper()->IsFocused());
}

TEST_F(NavPaneAccessibility, TheActiveGroupsOwnCaptionHandsItsFocusToThePanesButton)
{
    AddGroups(2);
    Pane();
    TqxNavBarGroup *active = Bar->GetActiveGroup();
    Focus(active->GetCaptionPanelAccessibilityHelper());
    // Re-creating the view triggers the hand-over: the focus given to the active group's caption
    // is found on the pane's button afterwards.
    Bar->InvalidateAll(doRecreate);
    TqxNavBarPaneAccessibilityHelper *button = Pane()->ActiveGroupCaptionPanelAccessibilityHelper();
    EXPECT_EQ(Bar->FocusedObject(), button);
    // Another group's caption keeps its focus.
    TqxNavBarGroup *other
        = Bar->Groups()->Items(1) == active ? Bar->Groups()->Items(0) : Bar->Groups()->Items(1);
    Focus(other->GetCaptionPanelAccessibilityHelper());
    Bar->InvalidateAll(doRecreate);
    Pane();
    EXPECT_EQ(Bar->FocusedObject(), other->GetCaptionPanelAccessibilityHelper());
}

} // namespace

namespace {

/// The pane's objects as parts of the bar's own focus tree: a press finds them, the arrow keys
/// move between them and their action keys act through the bar.
class NavPaneFocusTree : public NavPaneAccessibility
{
protected:
    // The rectangle is in client coordinates but the lookup takes a screen point, so the centre is
    // converted first. The search starts at the bar's own object.
    TqxNavBarCustomAccessibilityHelper *ObjectAt(const TRect &AClientRect)
    {
        Layout();
        const TPoint screen = Bar->ClientToScreen(Center(AClientRect));
        return GetAccessibleObjectAtPos(Root(), screen);
    }
    // Goes to the bar's window and not to an object, as Press() and Release() do, so it also
    // covers how the bar passes a key to the object that has the focus.
    void Key(Word AKey) { SimulateKeyPress(Bar->WindowHandle(), AKey); }
};

// The cases share one bar and run in order: the first five look at the expanded pane, the sixth
// collapses it and the seventh relies on that. With four groups and a limit of two, two groups are
// left to be overflow entries.
TEST_F(NavPaneFocusTree, APressFindsThePartsObject)
{
    AddGroups(4);
    Bar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    Bar->OptionsView()->SetMaxVisibleGroups(2);
    struct TCase
    {
        const char *Name;
        std::function<void()> Setup;
        std::function<TRect()> Where;
        std::function<TqxNavBarCustomAccessibilityHelper *()> Expected;
    };
    const TCase cases[] = {
        {"header sign",
         [] {},
         [this] { return Pane()->HeaderSignRect; },
         [this] { return Pane()->HeaderSignAccessibilityHelper(); }},
        {"the active group's button",
         [] {},
         [this] { return Pane()->GetActiveGroupButton()->Bounds; },
         [this] { return Pane()->ActiveGroupCaptionPanelAccessibilityHelper(); }},
        {"an overflow button",
         [] {},
         [this] { return Pane()->OverflowPanel()->Items(0).ButtonRect; },
         [this] { return Overflow()->ItemHelper(0); }},
        {"the overflow sign",
         [] {},
         [this] { return Pane()->OverflowPanel()->SignRect; },
         [this] { return Overflow()->SignHelper(); }},
        {"a link of the active group",
         [] {},
         [this] { return Layout()->GetLinkViewInfoByLink(Bar->GetActiveGroup()->Link(0))->Bounds; },
         [this] { return Bar->GetActiveGroup()->Link(0)->GetAccessibilityHelper(); }},
        {"the collapse bar",
         [this] { Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(true); },
         [this] { return Pane()->ItemPanel()->CollapseBarRect; },
         [this] { return ItemPanel()->CollapseBarHelper(); }},
        {"a collapsed entry",
         [] {},
         [this] { return Pane()->ItemPanel()->Items(0).ItemRect; },
         [this] { return ItemPanel()->ItemHelper(0); }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Setup();
        Layout();
        const TRect where = c.Where();
        // An empty rectangle would mean that the part is not shown, and its centre would probe
        // some unrelated point.
        ASSERT_FALSE(where.IsEmpty());
        EXPECT_EQ(ObjectAt(where), c.Expected());
    }
}

// With a limit of one, groups 1 to 3 are the overflow entries 0 to 2 and the sign is the last
// stop. Right goes from 0 to 1, 2 and the sign, and Left from the sign goes back to 2.
TEST_F(NavPaneFocusTree, ArrowKeysWalkTheOverflowButtonsAndEnterActivatesOne)
{
    AddGroups(4);
    Bar->OptionsView()->SetMaxVisibleGroups(1);
    Layout();
    ASSERT_GE(Overflow()->ItemHelperCount(), 3);
    Focus(Overflow()->ItemHelper(0));
    Key(VK_RIGHT);
    EXPECT_EQ(Bar->FocusedObject(), Overflow()->ItemHelper(1));
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    EXPECT_EQ(Bar->FocusedObject(), Overflow()->SignHelper());
    Key(VK_LEFT);
    EXPECT_EQ(Bar->FocusedObject(), Overflow()->ItemHelper(2));
    // Up leaves the panel for the group buttons above it.
    Key(VK_UP);
    EXPECT_EQ(Bar->FocusedObject(), Pane()->ActiveGroupCaptionPanelAccessibilityHelper());
    Focus(Overflow()->ItemHelper(2));
    // Taken before the key is sent, since activating a group may change the layout that the entry
    // is read from.
    TqxNavBarGroup *group = Pane()->OverflowPanel()->Items(2).Group;
    Key(VK_RETURN);
    EXPECT_EQ(Bar->GetActiveGroup(), group);
}

} // namespace
