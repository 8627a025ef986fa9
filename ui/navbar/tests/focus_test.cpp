// The keyboard focus inside a bar: where entering puts it, where the arrow keys move it over a
// laid-out bar, what action keys do to captions and links, and which elements can never hold it.

#include "platform/fw/graphics/image_list.h"
#include "platform/win/virtual_keys.h"
#include "ui/navbar/focus/nav_bar_focus_objects.h"
#include "ui/navbar/groupcontrol/group_control.h"
#include "ui/navbar/tests/nav_bar_fixture.h"

namespace {

class NavBarFocusTest : public navbar_test::NavBarFixture
{
protected:
    NavBarFocusTest()
    {
        Bar->SetView(8);
        Bar->SetTabStop(true);
        Files = AddGroupWithLinks(QStringLiteral("Files"), {"Open", "Save"});
        Edit = AddGroupWithLinks(QStringLiteral("Edit"), {"Cut", "Copy", "Paste"});
        Show();
        Bar->SetFocus();
        Layout();
    }
    /// What holds the focus: a group's caption, a link's caption, or "(none)".
    QString Focused()
    {
        TqxNavBarCustomAccessibilityHelper *focused = Bar->FocusedObject();
        if (auto *caption
            = dynamic_cast<TqxNavBarGroupCaptionPanelAccessibilityHelper *>(focused)) {
            return caption->Group()->Caption();
        }
        if (auto *link = dynamic_cast<TqxNavBarItemLinkAccessibilityHelper *>(focused)) {
            return link->Link()->Item()->Caption();
        }
        return QStringLiteral("(none)");
    }
    void Key(Word AKey) { SimulateKeyPress(Bar->WindowHandle(), AKey); }
    void KeyDown(Word AKey) { SimulateKey(Bar->WindowHandle(), AKey, true); }
    void KeyUp(Word AKey) { SimulateKey(Bar->WindowHandle(), AKey, false); }
    void Focus(TqxNavBarCustomAccessibilityHelper *AHelper)
    {
        Bar->SetFocusedAccessibleObject(AHelper);
        Layout();
    }

    TqxNavBarGroup *Files;
    TqxNavBarGroup *Edit;
};

TEST_F(NavBarFocusTest, ArrowKeysWalkTheBarByGeometry)
{
    EXPECT_EQ(Focused(), QStringLiteral("Files")); // entering focuses the topmost caption
    struct TStep
    {
        Word Key;
        const char *Expected;
    };
    const TStep steps[] = {
        {VK_DOWN, "Open"},
        {VK_DOWN, "Save"},
        {VK_DOWN, "Edit"}, // from the last link to the next group's caption
        {VK_DOWN, "Cut"},
        {VK_RIGHT, "Cut"}, // nothing on that side: the focus stays
        {VK_LEFT, "Cut"},
        {VK_UP, "Edit"},
        {VK_UP, "Save"},
        {VK_DOWN, "Edit"},
        {VK_DOWN, "Cut"},
        {VK_DOWN, "Copy"},
        {VK_DOWN, "Paste"},
        {VK_DOWN, "Paste"}, // the bottom
    };
    for (const TStep &step : steps) {
        Key(step.Key);
        Layout();
        EXPECT_EQ(Focused(), QString::fromLatin1(step.Expected)) << "after key " << step.Key;
    }
}

TEST_F(NavBarFocusTest, EntrySkipsWhatCannotTakeTheFocus)
{
    struct TCase
    {
        const char *Name;
        bool ShowFiles;
        bool ShowEdit;
        const char *Expected;
    };
    const TCase cases[] = {
        {"all groups", true, true, "Files"},
        {"hidden first group", false, true, "Edit"},
        {"no visible groups", false, false, "(none)"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Files->SetVisible(c.ShowFiles);
        Edit->SetVisible(c.ShowEdit);
        Layout();
        Bar->SetFocusedAccessibleObject(nullptr);
        Bar->SetFocusedAccessibleObject(Bar->GetAccessibilityHelper()->NextObject(nfdNone));
        EXPECT_EQ(Focused(), QString::fromLatin1(c.Expected));
    }
}

TEST_F(NavBarFocusTest, DisabledLinksAreSkippedAndGiveTheFocusToTheirCaption)
{
    Files->Link(1)->Item()->SetEnabled(false);
    Focus(Files->Link(0)->GetAccessibilityHelper());
    Key(VK_DOWN);
    EXPECT_EQ(Focused(), QStringLiteral("Edit"));

    // A press on a disabled link focuses nothing.
    Bar->SetFocusedAccessibleObject(nullptr);
    Click(Center(Layout()->GetLinkViewInfoByLink(Files->Link(1))->CaptionBounds));
    EXPECT_EQ(Focused(), QStringLiteral("(none)"));
    Click(Center(Layout()->GetLinkViewInfoByLink(Files->Link(0))->CaptionBounds));
    EXPECT_EQ(Focused(), QStringLiteral("Open"));

    // The focused link becomes disabled: at the next paint its caption takes over.
    Files->Link(0)->Item()->SetEnabled(false);
    Paint();
    EXPECT_EQ(Focused(), QStringLiteral("Files"));
}

TEST_F(NavBarFocusTest, AFocusedLinkTheChangeTakesOutOfTheLayoutHandsTheFocusToItsCaption)
{
    // Each change leaves the link's group with a caption that can take the focus; the paint
    // that lays the change out moves the focus there, so the frame never stays on a link that
    // is not drawn.
    struct TCase
    {
        const char *Name;
        Integer View;
        void (*Change)(TqxNavBar *ABar, TqxNavBarGroup *AFiles, TqxNavBarGroup *AEdit);
    };
    const TCase cases[] = {
        {"group collapsed",
         8,
         [](TqxNavBar *, TqxNavBarGroup *AFiles, TqxNavBarGroup *) { AFiles->SetExpanded(false); }},
        {"another group made active",
         0,
         [](TqxNavBar *ABar, TqxNavBarGroup *, TqxNavBarGroup *AEdit) {
             ABar->SetActiveGroup(AEdit);
         }},
        {"group showing its control",
         8,
         [](TqxNavBar *, TqxNavBarGroup *AFiles, TqxNavBarGroup *) {
             AFiles->SetUseControl(true);
             AFiles->Control()->SetOriginalHeight(40);
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Bar->SetView(c.View);
        Files->SetUseControl(false);
        Files->SetExpanded(true);
        Bar->SetActiveGroup(Files);
        Focus(Files->Link(0)->GetAccessibilityHelper());
        Paint();
        ASSERT_EQ(Focused(), QStringLiteral("Open"));
        c.Change(Bar, Files, Edit);
        Paint();
        EXPECT_EQ(Layout()->GetLinkViewInfoByLink(Files->Link(0)), nullptr);
        EXPECT_EQ(Focused(), QStringLiteral("Files"));
    }
}

TEST_F(NavBarFocusTest, AFocusedLinkOrGroupThatIsFreedLeavesTheBarWithNothingFocused)
{
    // The favourites are rebuilt this way: every link goes, the focused one too.
    Focus(Files->Link(1)->GetAccessibilityHelper());
    ASSERT_EQ(Focused(), QStringLiteral("Save"));
    Files->RemoveLink(1);
    EXPECT_EQ(Bar->FocusedObject(), nullptr);
    Paint();
    EXPECT_EQ(Focused(), QStringLiteral("(none)"));

    Focus(Edit->Link(0)->GetAccessibilityHelper());
    ASSERT_EQ(Focused(), QStringLiteral("Cut"));
    Edit->ClearLinks();
    EXPECT_EQ(Bar->FocusedObject(), nullptr);
    Paint();

    Focus(Edit->GetCaptionPanelAccessibilityHelper());
    ASSERT_EQ(Focused(), QStringLiteral("Edit"));
    Edit->Free();
    Edit = nullptr;
    EXPECT_EQ(Bar->FocusedObject(), nullptr);
    Paint();
    EXPECT_EQ(Focused(), QStringLiteral("(none)"));
}

TEST_F(NavBarFocusTest, GroupShowingItsControlHasNoFocusableLinks)
{
    Files->SetUseControl(true);
    Files->Control()->SetOriginalHeight(40);
    Layout();
    EXPECT_FALSE(Files->GetLinkContainerAccessibilityHelper()->IsVisible());
    Focus(Files->GetCaptionPanelAccessibilityHelper());
    Key(VK_DOWN);
    EXPECT_EQ(Focused(), QStringLiteral("Edit"));
    Files->SetVisible(false);
    Layout();
    EXPECT_FALSE(Files->GetAccessibilityHelper()->IsVisible());
    EXPECT_FALSE(Files->GetCaptionPanelAccessibilityHelper()->CanFocus(false));
}

TEST_F(NavBarFocusTest, CaptionKeysOpenAndCloseGroupsOfExplorerViews)
{
    struct TCase
    {
        Word Key;
        bool ExpandedBefore;
        bool Expandable;
        bool ExpandedAfter;
    };
    const TCase cases[] = {
        {VK_SUBTRACT, true, true, false},
        {VK_ADD, false, true, true},
        {VK_ADD, true, true, true},
        {VK_SPACE, true, true, false},
        {VK_SPACE, false, true, true},
        {VK_RETURN, true, true, true},
        {VK_SPACE, true, false, true},
        {VK_SUBTRACT, true, false, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.Key << " expanded " << c.ExpandedBefore
                                        << " expandable " << c.Expandable);
        Files->SetExpandable(true);
        Files->SetExpanded(c.ExpandedBefore);
        Files->SetExpandable(c.Expandable);
        Focus(Files->GetCaptionPanelAccessibilityHelper());
        KeyDown(c.Key);
        // The action waits for the release; until then the caption is drawn pressed.
        EXPECT_EQ(Files->Expanded(), c.ExpandedBefore);
        EXPECT_EQ(Files->GetCaptionPanelAccessibilityHelper()->IsPressed(),
                  c.Expandable && c.Key != VK_RETURN);
        KeyUp(c.Key);
        EXPECT_FALSE(Files->GetCaptionPanelAccessibilityHelper()->IsPressed());
        EXPECT_EQ(Files->Expanded(), c.ExpandedAfter);
    }
}

TEST_F(NavBarFocusTest, ActiveGroupViewsClickCaptionsAndLinksWithEnterAndSpace)
{
    Bar->SetView(0);
    Layout();
    Focus(Edit->GetCaptionPanelAccessibilityHelper());
    Key(VK_ADD);
    EXPECT_EQ(Bar->GetActiveGroup(), Files);
    Key(VK_RETURN);
    EXPECT_EQ(Bar->GetActiveGroup(), Edit);

    Layout();
    TqxNavBarItemLink *clicked = nullptr;
    struct TRecorder
    {
        TqxNavBarItemLink **Target;
        void Clicked(TObject *, TqxNavBarItemLink *ALink) { *Target = ALink; }
    } recorder{&clicked};
    Bar->OnLinkClick = TqxNavBarLinkEvent(&recorder, &TRecorder::Clicked);
    Focus(Edit->Link(1)->GetAccessibilityHelper());
    Key(VK_SPACE);
    EXPECT_EQ(clicked, Edit->Link(1));
}

TEST_F(NavBarFocusTest, UpAndDownInARowOfIconsGoToTheIconInTheSameColumn)
{
    Bar->SetView(0);
    auto *images = new TCustomImageList(16, 16, Form.get());
    TBitmap picture(16, 16, pf24bit);
    images->Add(&picture, nullptr);
    Bar->OptionsImage()->SetImages(TqxNavBarImageOptions::Small, images);
    // Six icons a row in a bar 150 pixels wide: "a" to "f", then "g" to "i".
    TqxNavBarGroup *icons
        = AddGroupWithLinks(QStringLiteral("Icons"), {"a", "b", "c", "d", "e", "f", "g", "h", "i"});
    for (Integer i = 0; i < icons->LinkCount(); ++i) {
        icons->Link(i)->Item()->SetSmallImageIndex(0);
    }
    icons->SetShowAsIconView(true);
    Bar->SetActiveGroup(icons);
    Layout();
    ASSERT_EQ(Layout()->GetLinkViewInfoByLink(icons->Link(6))->Bounds.Left,
              Layout()->GetLinkViewInfoByLink(icons->Link(0))->Bounds.Left);
    // Every icon of the next row lies as near; the one whose left edge is nearest wins, not
    // the first of the row.
    const struct
    {
        Integer From;
        Word Key;
        const char *Expected;
    } steps[] = {{1, VK_DOWN, "h"}, {8, VK_UP, "c"}, {2, VK_DOWN, "i"}, {4, VK_DOWN, "i"}};
    for (const auto &step : steps) {
        Focus(icons->Link(step.From)->GetAccessibilityHelper());
        Key(step.Key);
        EXPECT_EQ(Focused(), QString::fromLatin1(step.Expected)) << step.From;
    }
}

TEST_F(NavBarFocusTest, OfCandidatesEquallyNearAndEquallyFarAsideTheFirstInTheTreeWins)
{
    // Objects of fixed bounds attached to the bar, placed below and right of everything the bar
    // lays out so that only they are candidates.
    class TFixedHelper final : public TqxNavBarCustomAccessibilityHelper
    {
    public:
        TFixedHelper(TqxNavBarBase *ABar, TRect ABounds)
            : TqxNavBarCustomAccessibilityHelper(nullptr, ABar)
            , FBounds(ABounds)
        {}
        TRect GetBounds() override { return FBounds; }
        bool IsContainer() override { return false; }
        TqcAccessibilityHelper *GetParentHelper() override
        {
            return OwnerControl()->GetAccessibilityHelper();
        }

    private:
        TRect FBounds;
    };
    // Before and After lie on either side of From's edge, as far from it as from each other;
    // each is attached first once.
    const struct
    {
        TqxNavBarFocusDirection Direction;
        TRect From;
        TRect Before;
        TRect After;
    } cases[] = {
        {nfdDown, {1040, 1000, 1060, 1010}, {1020, 1020, 1040, 1030}, {1060, 1020, 1080, 1030}},
        {nfdRight, {1000, 1040, 1010, 1060}, {1020, 1020, 1030, 1040}, {1020, 1060, 1030, 1080}},
    };
    TqxNavBarCustomAccessibilityHelper *root = Bar->GetAccessibilityHelper();
    for (const auto &c : cases) {
        for (const bool beforeFirst : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "direction " << c.Direction << ", before first " << beforeFirst);
            auto *from = new TFixedHelper(Bar, c.From);
            auto *before = new TFixedHelper(Bar, c.Before);
            auto *after = new TFixedHelper(Bar, c.After);
            TFixedHelper *first = beforeFirst ? before : after;
            TFixedHelper *second = beforeFirst ? after : before;
            root->AddChildHelper(from);
            root->AddChildHelper(first);
            root->AddChildHelper(second);
            EXPECT_EQ(from->GetNextObject(c.Direction), first);
            for (TFixedHelper *helper : {from, first, second}) {
                root->RemoveChildHelper(helper);
            }
        }
    }
}

TEST_F(NavBarFocusTest, DownReachesLinksScrolledOutOfTheActiveGroup)
{
    Bar->SetView(0);
    Bar->SetBounds(0, 0, 150, 120);
    for (const char *caption : {"Trim", "Fade", "Normalize", "Echo", "Reverse", "Invert"}) {
        Files->CreateLink(AddItem(QString::fromLatin1(caption)));
    }
    Bar->SetActiveGroup(Files);
    TqxNavBarViewInfo *info = Layout();
    ASSERT_TRUE(info->IsBottomScrollButtonVisible());
    Focus(Files->Link(0)->GetAccessibilityHelper());
    QStringList visited;
    for (Integer i = 0; i < Files->LinkCount() - 1; ++i) {
        Key(VK_DOWN);
        Layout();
        visited << Focused();
    }
    EXPECT_EQ(visited,
              QString::fromLatin1("Save Trim Fade Normalize Echo Reverse Invert")
                  .split(QLatin1Char(' ')));
    // The focused link was scrolled into view.
    EXPECT_GT(Files->TopVisibleLinkIndex(), 0);
    EXPECT_NE(Layout()->GetLinkViewInfoByLink(Files->Link(Files->LinkCount() - 1)), nullptr);
}

} // namespace
