// The manager's watch over the pointer: a toolbar lit by the pointer goes cold once the pointer
// has left it (without a message from the window system), the pointer moving on to another
// toolbar takes the light with it at once, a window that goes ends its watch, and what counts as
// still over a window.

#include "platform/fw/forms/forms.h"
#include "platform/win/messages.h"
#include "platform/win/window/input_state.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/tests/menu_fixture.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/common/windows/message_windows.h"

namespace {

/// Two toolbars at the top of the form: Tools (Play, then Stop beginning a group) and View
/// (Zoom).
class BarMouseTrackingTest : public TMenuFixture
{
protected:
    BarMouseTrackingTest()
    {
        Play = Command(QStringLiteral("Play"));
        Stop = Command(QStringLiteral("Stop"));
        Zoom = Command(QStringLiteral("Zoom"));
        Tools = AddBar(QStringLiteral("Tools"));
        Tools->SetDockingStyle(dsTop);
        Tools->ItemLinks()->AddItem(Play);
        Tools->ItemLinks()->AddItem(Stop)->SetBeginGroup(true);
        Tools->Show();
        View = AddBar(QStringLiteral("View"));
        View->SetDockingStyle(dsTop);
        View->ItemLinks()->AddItem(Zoom);
        View->Show();
    }
    ~BarMouseTrackingTest() override
    {
        // The pointer leaves the form so that no watch outlives the test.
        SetCursorPos(790, 590);
        Clock.Advance(20);
    }

    TqxBarItemLink *LinkOf(TqxBar *ABar, Integer AIndex) const
    {
        return ABar->ItemLinks()->Links(AIndex);
    }
    static TPoint OnScreen(TqxBarItemLink *ALink)
    {
        return ALink->BarControl()->ClientToScreen(Centre(ALink->ItemRect()));
    }

    TqxBarButton *Play = nullptr;
    TqxBarButton *Stop = nullptr;
    TqxBarButton *Zoom = nullptr;
    TqxBar *Tools = nullptr;
    TqxBar *View = nullptr;
};

TEST_F(BarMouseTrackingTest, AToolbarGoesColdOnceThePointerHasLeftIt)
{
    const Integer watchesBefore = MouseTrackingCount();
    TqxBarControl *tools = Tools->Control();
    HoverLink(LinkOf(Tools, 0));
    ASSERT_EQ(SelectedCaption(tools), "Play");
    EXPECT_EQ(tools->ViewState(), 1);
    EXPECT_TRUE(Manager->IsMouseTrackingControl(tools));
    EXPECT_EQ(MouseTrackingCount(), watchesBefore + 1);

    // Over another control of the same window the watch goes on.
    HoverLink(LinkOf(Tools, 1));
    Clock.Advance(50);
    EXPECT_EQ(SelectedCaption(tools), "Stop");
    EXPECT_TRUE(Manager->IsMouseTrackingControl(tools));

    // The pointer leaves without the window hearing of it: the watch finds out.
    SetCursorPos(600, 500);
    Clock.Advance(20);
    EXPECT_EQ(tools->GetSelectedControl(), nullptr);
    EXPECT_EQ(tools->TrackedLink(), nullptr);
    EXPECT_EQ(tools->ViewState(), 0);
    EXPECT_FALSE(Manager->IsMouseTrackingControl(tools));
    EXPECT_EQ(MouseTrackingCount(), watchesBefore);
}

TEST_F(BarMouseTrackingTest, ThePointerMovingToAnotherToolbarTakesTheLightWithItAtOnce)
{
    TqxBarControl *tools = Tools->Control();
    TqxBarControl *view = View->Control();
    HoverLink(LinkOf(Tools, 0));
    ASSERT_EQ(SelectedCaption(tools), "Play");

    HoverLink(LinkOf(View, 0));
    EXPECT_EQ(SelectedCaption(view), "Zoom");
    EXPECT_EQ(tools->GetSelectedControl(), nullptr);
    EXPECT_EQ(tools->ViewState(), 0);
    EXPECT_TRUE(Manager->IsMouseTrackingControl(view));
    EXPECT_FALSE(Manager->IsMouseTrackingControl(tools));
}

TEST_F(BarMouseTrackingTest, AWindowThatGoesWhileWatchedEndsItsWatch)
{
    const Integer watchesBefore = MouseTrackingCount();
    HoverLink(LinkOf(View, 0));
    ASSERT_TRUE(Manager->IsMouseTrackingControl(View->Control()));
    View->Free();
    EXPECT_EQ(Manager->MouseTrackingControl(), nullptr);
    EXPECT_EQ(MouseTrackingCount(), watchesBefore);
    Clock.Advance(50);
}

TEST_F(BarMouseTrackingTest, WhatCountsAsStillOverTheWindow)
{
    TqxBarControl *tools = Tools->Control();
    const TRect stop = LinkOf(Tools, 1)->ItemRect();
    // The gap before Stop's group is the window's own, with no control in it.
    const TPoint gap{stop.Left - 2, (stop.Top + stop.Bottom) / 2};
    ASSERT_EQ(tools->GetControlAtPos(gap), nullptr);
    const TPoint play = Centre(LinkOf(Tools, 0)->ItemRect());
    const TPoint outside{tools->Width() + 300, tools->Height() + 200};

    // Another window lies over the whole toolbar.
    TOwnedPtr<TForm> cover(new TForm(nullptr));
    const TPoint origin = tools->ClientToScreen(TPoint{0, 0});
    cover->SetBounds(origin.X - 5, origin.Y - 5, tools->Width() + 10, tools->Height() + 10);

    struct TCase
    {
        const char *Name;
        TPoint Point;
        bool Covered;
        bool MenuMode;
        bool Inside;
    };
    const TCase cases[] = {
        {"on a control", play, false, false, true},
        {"on the window's own gap", gap, false, false, true},
        {"away from the window", outside, false, false, false},
        {"on a control under another window", play, true, false, true},
        {"on the gap under another window", gap, true, false, false},
        {"on the gap under another window in menu mode", gap, true, true, true},
        {"away from the window in menu mode", outside, false, true, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Covered) {
            cover->Show();
        } else {
            cover->Hide();
        }
        if (c.MenuMode) {
            tools->BarGetFocus(nullptr);
            ASSERT_TRUE(tools->IsFocusedBar());
        }
        EXPECT_EQ(tools->IsTrackedPointInside(c.Point), c.Inside);
        if (c.MenuMode) {
            tools->BarLostFocus();
        }
    }
}

} // namespace
