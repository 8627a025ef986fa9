// The collapsed pane's popup lends its size grip to the group control shown in it and to a
// view 16 bar nested in that control: each draws the grip over its corner, shows the sizing
// cursor over it and sizes the popup when pressed there; outside a popup none of them does.

#include "ui/navbar/groupcontrol/popup_size_grip.h"

#include "platform/fw/graphics/cursors.h"
#include "platform/fw/stdctrls/panels.h"
#include "ui/navbar/groupcontrol/group_control.h"
#include "ui/navbar/tests/group_control_probe.h"
#include "ui/navbar/tests/nav_pane_fixture.h"
#include "ui/navbar/tests/nav_pane_popup_probe.h"
#include "ui/navbar/views/office11_explorer_view.h"

#include <QCoreApplication>

namespace {

using navbar_test::PopupInnerBar;
using navbar_test::PopupSizing;
using navbar_test::PopupWindow;

class PopupSizeGrip : public navbar_test::NavPaneFixture
{
protected:
    PopupSizeGrip()
    {
        MakeCollapsible();
        TqxNavBarGroup *hosting = AddGroupWithLinks(QStringLiteral("Mixer"), {"a"});
        hosting->SetUseControl(true);
        Control = hosting->Control();
        Control->SetOriginalHeight(60);
        Show();
    }
    ~PopupSizeGrip() override
    {
        if (TqxNavBarPopupControl *popup = PaneController()->PopupControl()) {
            navbar_test::ClosePopup(popup);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TqxNavBarPopupControl *Open()
    {
        Bar->OptionsBehavior()->NavigationPane()->SetCollapsed(true);
        Layout();
        PaneController()->ShowPopup();
        TqxNavBarPopupControl *popup = PaneController()->PopupControl();
        TqxNavBarBase *inner = PopupInnerBar(popup);
        inner->Painter()->CheckViewInfo();
        inner->Painter()->CheckViewInfoBounds();
        return popup;
    }
    /// A view 16 bar filling the control, with one group of links.
    TqxNavBar *NestBar()
    {
        auto *nested = new TqxNavBar(Control);
        nested->SetParent(Control);
        nested->SetView(16);
        nested->SetAlign(alClient);
        TqxNavBarGroup *group = nested->Groups()->Add();
        group->SetCaption(QStringLiteral("Edit"));
        TqxNavBarItem *item = nested->Items()->Add();
        item->SetCaption(QStringLiteral("Cut"));
        group->CreateLink(item);
        return nested;
    }
    static QImage PixelsOf(TWinControl *AControl)
    {
        AControl->Repaint();
        return framework_bridge::WindowBackBuffer(AControl->WindowHandle());
    }
    /// The grip's three black lines at R (a grip rectangle of the image's window), one pixel
    /// in from its right and bottom edges.
    static bool GripDrawn(const QImage &AImage, const TRect &R)
    {
        for (Integer k = 1; k <= 3; ++k) {
            const Integer x = R.Right - 1 - 2 * k;
            const Integer y = R.Bottom - 2 - 2 * k;
            if (!AImage.valid(x, y) || (AImage.pixel(x, y) & 0xFFFFFF) != 0) {
                return false;
            }
        }
        return true;
    }
    /// The grip rectangle a popup would lend: 15 pixels square at the window's corner.
    static TRect CornerOf(TWinControl *AControl)
    {
        const Integer w = AControl->ClientWidth();
        const Integer h = AControl->ClientHeight();
        return {w - 14, h - 14, w + 1, h + 1};
    }
    /// Presses at P of ASource (the grip), drags the popup 30 pixels wider and lets go; the
    /// popup's width before.
    Integer DragGrip(TqxNavBarPopupControl *APopup, TWinControl *ASource, TPoint P)
    {
        TWinControl *window = PopupWindow(APopup);
        const Integer start = window->Width();
        SimulateMouse(ASource->WindowHandle(), WM_LBUTTONDOWN, P);
        EXPECT_TRUE(PopupSizing(APopup));
        const TPoint inPopup = window->ScreenToClient(ASource->ClientToScreen(P));
        SimulateMouse(window->WindowHandle(), WM_MOUSEMOVE, {inPopup.X + 30, inPopup.Y});
        SimulateMouse(window->WindowHandle(), WM_LBUTTONUP, {inPopup.X + 30, inPopup.Y});
        EXPECT_FALSE(PopupSizing(APopup));
        return start;
    }

    TqxNavBarGroupControl *Control;
};

TEST_F(PopupSizeGrip, TheLentGroupControlDrawsTheGripAndSizesThePopupFromIt)
{
    // On the expanded pane: no grip, and the pointer keeps the control's cursor.
    Layout();
    EXPECT_TRUE(Control->GetSizeGripRect().IsEmpty());
    const TRect corner = CornerOf(Control);
    SimulateMouse(Control->WindowHandle(), WM_MOUSEMOVE, Center(corner));
    EXPECT_FALSE(Control->SizeCursor());
    EXPECT_EQ(Control->Cursor(), crDefault);
    EXPECT_FALSE(GripDrawn(PixelsOf(Control), corner));

    Control->SetCursor(crHandPoint);
    TqxNavBarPopupControl *popup = Open();
    TqxNavBarBase *inner = PopupInnerBar(popup);
    ASSERT_EQ(Control->Parent(), inner);
    const TRect grip = Control->GetSizeGripRect();
    const TRect innerGrip
        = static_cast<TqxNavBarNavigationPaneViewInfo *>(inner->ViewInfo())->SizeGripRect;
    ASSERT_EQ(grip.Width(), 15);
    EXPECT_EQ(grip.Left, innerGrip.Left - Control->Left());
    EXPECT_EQ(grip.Top, innerGrip.Top - Control->Top());
    EXPECT_TRUE(GripDrawn(PixelsOf(Control), grip));

    // The sizing cursor over the grip only, and the control's own cursor back after it.
    SimulateMouse(Control->WindowHandle(), WM_MOUSEMOVE, Center(grip));
    EXPECT_TRUE(Control->SizeCursor());
    EXPECT_EQ(Control->Cursor(), crSizeWE);
    SimulateMouse(Control->WindowHandle(), WM_MOUSEMOVE, {2, 2});
    EXPECT_EQ(Control->Cursor(), crHandPoint);
    SimulateMouse(Control->WindowHandle(), WM_MOUSEMOVE, Center(grip));

    const Integer controlWidth = Control->Width();
    const Integer start = DragGrip(popup, Control, Center(grip));
    EXPECT_EQ(PopupWindow(popup)->Width(), start + 30);
    inner->Painter()->CheckViewInfo();
    inner->Painter()->CheckViewInfoBounds();
    EXPECT_EQ(Control->Width(), controlWidth + 30);
    // The grip follows the wider corner.
    EXPECT_TRUE(GripDrawn(PixelsOf(Control), Control->GetSizeGripRect()));
}

TEST_F(PopupSizeGrip, AView16BarNestedInTheLentControlDrawsTheGripAndSizesThePopup)
{
    TqxNavBar *nested = NestBar();
    Layout();
    auto *controller = dynamic_cast<TqxNavBarOffice11ExplorerBarController *>(nested->Controller());
    ASSERT_NE(controller, nullptr);
    // Outside the popup: no grip and no sizing cursor.
    const TRect corner = CornerOf(nested);
    SimulateMouse(nested->WindowHandle(), WM_MOUSEMOVE, Center(corner));
    EXPECT_FALSE(controller->IsSizingPopup());
    EXPECT_NE(controller->GetCursor(), crSizeWE);
    EXPECT_FALSE(GripDrawn(PixelsOf(nested), corner));

    TqxNavBarPopupControl *popup = Open();
    nested->Painter()->CheckViewInfo();
    nested->Painter()->CheckViewInfoBounds();
    const TRect grip = GetNavBarPopupSizeGripRect(Control, nested);
    ASSERT_EQ(grip.Width(), 15);
    EXPECT_EQ(grip.Right, nested->ClientWidth() + 1);
    EXPECT_TRUE(GripDrawn(PixelsOf(nested), grip));

    SimulateMouse(nested->WindowHandle(), WM_MOUSEMOVE, Center(grip));
    EXPECT_TRUE(controller->IsSizingPopup());
    EXPECT_EQ(controller->GetCursor(), crSizeWE);
    SimulateMouse(nested->WindowHandle(), WM_MOUSEMOVE, {4, 4});
    EXPECT_FALSE(controller->IsSizingPopup());
    nested->Repaint(); // the hot caption's layout, as the next paint brings it
    SimulateMouse(nested->WindowHandle(), WM_MOUSEMOVE, Center(grip));
    ASSERT_TRUE(controller->IsSizingPopup());

    const Integer nestedWidth = nested->Width();
    const Integer start = DragGrip(popup, nested, Center(grip));
    EXPECT_EQ(PopupWindow(popup)->Width(), start + 30);
    PopupInnerBar(popup)->Painter()->CheckViewInfo();
    PopupInnerBar(popup)->Painter()->CheckViewInfoBounds();
    EXPECT_EQ(nested->Width(), nestedWidth + 30);
}

TEST(ControlClientToParent, AddsTheOffsetsUpToTheParentAndRefusesOthers)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    TOwnedPtr<TForm> stranger(new TForm(nullptr));
    auto *outer = new TPanel(form.get());
    outer->SetParent(form.get());
    outer->SetBounds(10, 20, 100, 100);
    auto *inner = new TPanel(form.get());
    inner->SetName(QStringLiteral("Inner"));
    inner->SetParent(outer);
    inner->SetBounds(3, 4, 50, 50);
    EXPECT_EQ(ControlClientToParent(inner, {1, 1}, nullptr), (TPoint{4, 5}));
    EXPECT_EQ(ControlClientToParent(inner, {1, 1}, outer), (TPoint{4, 5}));
    EXPECT_EQ(ControlClientToParent(inner, {1, 1}, form.get()), (TPoint{14, 25}));
    try {
        ControlClientToParent(inner, {0, 0}, stranger.get());
        ADD_FAILURE() << "a stranger was taken for a parent";
    } catch (const EInvalidOperation &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Parent given is not a parent of 'Inner'"));
    }
    inner->SetParent(nullptr);
    try {
        ControlClientToParent(inner, {0, 0}, nullptr);
        ADD_FAILURE() << "a control without a parent was placed";
    } catch (const EInvalidOperation &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Control 'Inner' has no parent window"));
    }
}

} // namespace
