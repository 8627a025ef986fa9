// An explorer bar brings a group into view: the group the user just expanded at the next
// layout, and a group asked for by the keyboard focus, opened or not as the caller says.

#include "platform/win/virtual_keys.h"
#include "ui/navbar/base/nav_bar_scroll_bar.h"
#include "ui/navbar/focus/nav_bar_focus_objects.h"
#include "ui/navbar/tests/nav_bar_fixture.h"

namespace {

class GroupIntoView : public navbar_test::NavBarFixture
{
protected:
    GroupIntoView()
    {
        // The look of the main window's quick-edit bar.
        Bar->SetView(16);
        Files = AddGroupWithLinks(QStringLiteral("Files"), Captions(QStringLiteral("File"), 6));
        Tools = AddGroupWithLinks(QStringLiteral("Tools"), Captions(QStringLiteral("Tool"), 4));
        Tools->SetExpanded(false);
        Show();
        // Everything fits: the collapsed caption is the last thing above the bottom edge.
        FitClientHeight(Info(Tools)->CaptionBounds.Bottom + 5);
    }
    void FitClientHeight(Integer AHeight)
    {
        const Integer frame = Bar->Height() - ClientHeight();
        Bar->SetBounds(0, 0, 150, AHeight + frame);
        Layout();
    }
    static QStringList Captions(const QString &APrefix, int ACount)
    {
        QStringList captions;
        for (int i = 0; i < ACount; ++i) {
            captions << QStringLiteral("%1 %2").arg(APrefix).arg(i);
        }
        return captions;
    }
    TqxNavBarGroupViewInfo *Info(TqxNavBarGroup *AGroup)
    {
        return Layout()->GetGroupViewInfoByGroup(AGroup);
    }
    Integer ClientHeight() { return Layout()->GetClientHeight(); }

    TqxNavBarGroup *Files;
    TqxNavBarGroup *Tools;
};

TEST_F(GroupIntoView, ClickingALowerCaptionOpensTheGroupAndScrollsItIntoView)
{
    ASSERT_FALSE(Bar->ScrollBar()->Visible());
    // The collapsed group's caption shows at the bottom; its links will fall below the edge.
    Click(Center(Info(Tools)->CaptionBounds));
    ASSERT_TRUE(Tools->Expanded());
    const TqxNavBarGroupViewInfo *tools = Info(Tools);
    ASSERT_TRUE(Bar->ScrollBar()->Visible());
    EXPECT_GT(Bar->ScrollBar()->Position(), 0);
    // Its bottom now sits on the client's bottom edge (no space between this view's groups).
    EXPECT_EQ(tools->Bounds.Bottom, ClientHeight());
    EXPECT_GE(tools->Bounds.Top, 0);
    EXPECT_EQ(Bar->Groups()->JustExpandedGroup(), nullptr);
    // The mark is gone: later layouts keep the position the user scrolls to.
    Integer top = 0;
    Bar->ScrollBar()->Scroll(scTop, top);
    EXPECT_EQ(Info(Files)->Bounds.Top, 0);
}

TEST_F(GroupIntoView, AGroupTallerThanTheBarShowsItsTop)
{
    Tools->CreateLink(AddItem(QStringLiteral("more")));
    for (const QString &caption : Captions(QStringLiteral("Extra"), 30)) {
        Tools->CreateLink(AddItem(caption));
    }
    Layout();
    Tools->SetExpanded(true);
    const TqxNavBarGroupViewInfo *tools = Info(Tools);
    ASSERT_GT(tools->Bounds.Height(), ClientHeight());
    EXPECT_EQ(tools->Bounds.Top, 0);
}

TEST_F(GroupIntoView, MakeGroupVisibleOpensOnlyWhenAsked)
{
    AddGroupWithLinks(QStringLiteral("Help"), Captions(QStringLiteral("Help"), 20));
    const Integer filesBottom = Info(Files)->Bounds.Bottom;
    const Integer toolsCaptionBottom = Info(Tools)->CaptionBounds.Bottom;
    const struct
    {
        Integer Client;
        bool Expand;
        bool AtTop;
        bool ExpandedAfter;
        Integer CaptionTop; // -1: the caption's bottom on the client's bottom edge
    } cases[] = {
        {filesBottom - 20, false, false, false, -1},
        {filesBottom - 20, true, false, true, -1},
        {toolsCaptionBottom + 40, false, true, false, 2},
        {toolsCaptionBottom + 40, false, false, false, Info(Tools)->CaptionBounds.Top},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "client " << c.Client << " expand " << c.Expand << " at top " << c.AtTop);
        Tools->SetExpanded(false);
        Bar->Groups()->SetJustExpandedGroup(nullptr);
        Bar->ScrollBar()->SetPosition(0);
        FitClientHeight(c.Client);
        Layout()->MakeGroupVisible(Tools, c.Expand, c.AtTop);
        EXPECT_EQ(Tools->Expanded(), c.ExpandedAfter);
        const TRect caption = Info(Tools)->CaptionBounds;
        if (c.CaptionTop >= 0) {
            EXPECT_EQ(caption.Top, c.CaptionTop);
        } else {
            EXPECT_EQ(caption.Bottom, ClientHeight());
        }
    }
}

TEST_F(GroupIntoView, TheFocusScrollsToACollapsedCaptionWithoutOpeningIt)
{
    Bar->SetTabStop(true);
    Bar->SetFocus();
    FitClientHeight(Info(Files)->Bounds.Bottom - 20);
    ASSERT_GT(Info(Tools)->CaptionBounds.Top, ClientHeight());
    Bar->SetFocusedAccessibleObject(Files->Link(5)->GetAccessibilityHelper());
    Layout();
    SimulateKeyPress(Bar->WindowHandle(), VK_DOWN);
    ASSERT_EQ(Bar->FocusedObject(), Tools->GetCaptionPanelAccessibilityHelper());
    EXPECT_FALSE(Tools->Expanded());
    const TRect caption = Info(Tools)->CaptionBounds;
    EXPECT_GE(caption.Top, 0);
    EXPECT_LE(caption.Bottom, ClientHeight());
}

} // namespace
