// A collapsed pane whose active group hosts a control lends the control to its popup while the
// popup is open.

#include "ui/common/core/geometry.h"
#include "ui/navbar/control/nav_pane_popup.h"
#include "ui/navbar/tests/group_control_probe.h"
#include "ui/navbar/tests/nav_pane_fixture.h"

#include <QCoreApplication>

namespace {

using navbar_test::GroupControlParent;

class NavPanePopupControl : public navbar_test::NavPaneFixture
{
protected:
    NavPanePopupControl()
    {
        MakeCollapsible();
        Hosting = AddGroupWithLinks(QStringLiteral("Mixer"), {"a"});
        Hosting->SetUseControl(true);
        Control = Hosting->Control();
        navbar_test::SetGroupControlHeight(Control, 60);
        Edit = navbar_test::AddEditTo(Control);
        AddGroupWithLinks(QStringLiteral("Notes"), {"n"});
        Show();
    }
    ~NavPanePopupControl() override
    {
        if (TqxNavBarPopupControl *popup = PaneController()->PopupControl()) {
            popup->ClosePopup();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TqxNavBarPopupControl *Open()
    {
        Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(true);
        Layout();
        PaneController()->ShowPopup();
        return PaneController()->PopupControl();
    }

    TqxNavBarGroup *Hosting;
    TqxNavBarGroupControl *Control;
    TWinControl *Edit;
};

TEST_F(NavPanePopupControl, TheControlMovesIntoThePopupAndBackWhenItCloses)
{
    TqxNavBarPopupControl *popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsShown());
    TqxNavBarPopupInnerControl *inner = popup->InnerBar();
    TqxNavBarGroup *innerGroup = inner->GetActiveGroup();
    EXPECT_EQ(GroupControlParent(Control), inner);
    EXPECT_EQ(innerGroup->Control(), Control);
    EXPECT_TRUE(innerGroup->UseControl());
    EXPECT_TRUE(innerGroup->ShowControl());
    // The owner's group still knows its control, but its layout leaves it to the popup.
    EXPECT_EQ(Hosting->Control(), Control);
    Layout();
    inner->Painter()->CheckViewInfo();
    inner->Painter()->CheckViewInfoBounds();
    EXPECT_TRUE(navbar_test::GroupControlVisible(Control));
    const TRect bounds = navbar_test::GroupControlBounds(Control);
    EXPECT_TRUE(PointInRect(inner->ClientRect(), {bounds.Left, bounds.Top}));
    // A hosted control gets the popup's full height, the inner bar takes no tab stop and the
    // control's first field has the focus.
    EXPECT_EQ(popup->ActiveControl(), Edit);
    EXPECT_EQ(popup->Height(), popup->PopupViewInfo()->GetMaxHeight());
    EXPECT_FALSE(inner->TabStop());

    popup->ClosePopup();
    EXPECT_EQ(GroupControlParent(Control), Bar);
    EXPECT_EQ(Hosting->Control(), Control);
    EXPECT_TRUE(Hosting->UseControl());
    EXPECT_EQ(innerGroup->Control(), nullptr);
    EXPECT_FALSE(innerGroup->UseControl());
    // Opened again, the same control goes back into the popup.
    popup = Open();
    EXPECT_EQ(GroupControlParent(Control), popup->InnerBar());
}

TEST_F(NavPanePopupControl, AHiddenControlStaysHiddenAndAGroupWithoutOneLendsNothing)
{
    Hosting->SetShowControl(false);
    TqxNavBarPopupControl *popup = Open();
    TqxNavBarGroup *innerGroup = popup->InnerBar()->GetActiveGroup();
    EXPECT_EQ(innerGroup->Control(), Control);
    EXPECT_FALSE(innerGroup->ShowControl());
    popup->ClosePopup();
    EXPECT_FALSE(Hosting->ShowControl());
    EXPECT_EQ(GroupControlParent(Control), Bar);
    // The other group has no control: its popup shows links only.
    Bar->SetActiveGroupIndex(1);
    popup = Open();
    EXPECT_EQ(popup->InnerBar()->GetActiveGroup()->Control(), nullptr);
    EXPECT_FALSE(popup->InnerBar()->GetActiveGroup()->UseControl());
    EXPECT_EQ(GroupControlParent(Control), Bar);
}

TEST_F(NavPanePopupControl, AGroupFreedWhileItsControlIsLentTakesItAndTheNextOpeningShowsLinks)
{
    TqxNavBarPopupControl *popup = Open();
    TqxNavBarGroup *innerGroup = popup->InnerBar()->GetActiveGroup();
    ASSERT_EQ(innerGroup->Control(), Control);
    delete Hosting;
    Hosting = nullptr;
    EXPECT_EQ(innerGroup->Control(), nullptr);
    popup->ClosePopup();
    popup = Open();
    ASSERT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->InnerBar()->GetActiveGroup()->LinkCount(), 1);
    EXPECT_FALSE(popup->InnerBar()->GetActiveGroup()->UseControl());
}

} // namespace
