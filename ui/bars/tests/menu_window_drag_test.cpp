// A link dragged over or out of a menu while the bars are customized: the menu the dragged
// entry came from keeps its window, hidden, for the drag when it closes on the way; a long
// menu scrolls under the dragged pointer resting on a scroll button and takes nothing while it
// scrolls; and when the scrolling ends under the resting pointer, the drag follows to the entry
// now under it.

#include "customizing_drag_fixture.h"
#include "platform/fw/application.h"
#include "platform/fw/controls/win_control.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/design/drag_info.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/core/geometry.h"

#include <QCoreApplication>

#include <functional>
#include <optional>
#include <vector>

namespace {

class MenuWindowDragTest : public TCustomizingDragFixture
{
protected:
    TqxBarDragInfo *Running() const { return GetRunningBarDrag(Manager); }
};

} // namespace

TEST_F(MenuWindowDragTest, AMenuClosedUnderItsDraggedEntryKeepsItsWindowHiddenUntilTheDrop)
{
    TqxBarItemLink *file = MainMenu->ItemLinks()->Links(0);
    TqxBarItemLink *edit = MainMenu->ItemLinks()->Links(1);
    ClickLink(file);
    ASSERT_NE(MenuOf(File), nullptr);
    HWND first = MenuOf(File)->Handle();
    HWND second = nullptr;
    struct TSeen
    {
        bool Closed = false;
        bool Window = false;
        bool Visible = true;
        bool Object = true;
        bool Source = false;
    } seen;
    bool secondGone = false;
    bool firstKept = false;
    // Over Edit the File menu closes; back over File it opens anew, and that window, closed
    // over Edit again, goes at once: the drag keeps the first only. Open goes into Edit.
    DragAlong(File->ItemLinks()->Links(1),
              {[&] { return At(edit); },
               [&] {
                   seen.Closed = MenuOf(File) == nullptr;
                   seen.Window = IsWindow(first) != 0;
                   seen.Visible = IsWindowVisible(first) != 0;
                   seen.Object = FindControl(first) != nullptr;
                   seen.Source = Running() != nullptr && Running()->SourceWindow() == first;
                   return At(file);
               },
               [&] {
                   second = MenuOf(File) != nullptr ? MenuOf(File)->Handle() : nullptr;
                   return At(edit);
               },
               [&] {
                   secondGone = second != nullptr && MenuOf(File) == nullptr && !IsWindow(second);
                   firstKept = IsWindow(first) != 0;
                   return MenuOf(Edit) != nullptr ? At(Edit->ItemLinks()->Links(0), 0, -3)
                                                  : At(edit);
               }});
    EXPECT_TRUE(seen.Closed);
    EXPECT_TRUE(seen.Window) << "the window went with its menu";
    EXPECT_FALSE(seen.Visible);
    EXPECT_FALSE(seen.Object) << "the window still reaches the closed menu";
    EXPECT_TRUE(seen.Source);
    EXPECT_NE(second, nullptr);
    EXPECT_TRUE(secondGone);
    EXPECT_TRUE(firstKept);
    // The drop landed, and the kept window went with the drag.
    EXPECT_EQ(Captions(Edit->ItemLinks()).first(), QStringLiteral("&Open..."));
    EXPECT_FALSE(Captions(File->ItemLinks()).contains(QStringLiteral("&Open...")));
    EXPECT_FALSE(IsWindow(first));
}

TEST_F(MenuWindowDragTest, ALinkRestingOnAScrollButtonScrollsTheMenuAndIsNotDroppedWhileItScrolls)
{
    TqxBarSubMenuControl *menu = OpenLongFileMenu();
    ASSERT_NE(menu, nullptr);
    const TPoint button = menu->ClientToScreen(Centre(menu->GetBottomScrollButtonRect()));
    const Integer interval = menu->GetScrollInterval();
    bool scrolling = false;
    TqxBarDragState whileScrolling = bdsNone;
    Integer scrolled = 0;
    bool stopped = false;
    TqxBarItemLink *target = nullptr;
    TqxBarDragState afterwards = bdsNone;
    DragAlong(TransportBar->ItemLinks()->Links(0),
              {[&] { return button; },
               [&] {
                   scrolling = menu->IsScrolling();
                   whileScrolling = Running()->State();
                   const Integer before = menu->ScrollIndex();
                   Clock.Advance(3 * interval);
                   scrolled = menu->ScrollIndex() - before;
                   // Onto the entry just above the button.
                   UpdateWindow(menu->Handle());
                   target = File->ItemLinks()->GetShownLink(menu->GetLastVisibleIndex());
                   return At(target, 0, 3);
               },
               [&]() -> std::optional<TPoint> {
                   stopped = !menu->IsScrolling();
                   afterwards = Running()->State();
                   return std::nullopt;
               }});
    EXPECT_TRUE(scrolling);
    EXPECT_EQ(whileScrolling, bdsNoDrop);
    EXPECT_EQ(scrolled, 3);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(afterwards, bdsMove);
    // The link went in behind the entry it was dropped on.
    ASSERT_NE(target, nullptr);
    const Integer index = File->ItemLinks()->IndexOfLink(target);
    ASSERT_GE(index, 0);
    EXPECT_EQ(File->ItemLinks()->Links(index + 1)->Item()->Caption(), QStringLiteral("Play"));
}

TEST_F(MenuWindowDragTest, WhenTheScrollingEndsUnderTheRestingPointerTheDragFollowsToTheEntryThere)
{
    TqxBarSubMenuControl *menu = OpenLongFileMenu();
    ASSERT_NE(menu, nullptr);
    const TPoint button = menu->ClientToScreen(Centre(menu->GetBottomScrollButtonRect()));
    const Integer interval = menu->GetScrollInterval();
    bool ended = false;
    TqxBarItemLink *under = nullptr;
    DragAlong(TransportBar->ItemLinks()->Links(0),
              {[&] { return button; },
               [&]() -> std::optional<TPoint> {
                   // On to the end: the bottom button goes, and the last entry lies under the
                   // pointer, which has not moved.
                   for (Integer i = 0; i < 60 && menu->IsScrolling(); ++i) {
                       Clock.Advance(interval);
                   }
                   ended = !menu->IsScrolling() && !menu->IsBottomScrollButtonVisible();
                   TqxBarItemLinks *links = File->ItemLinks();
                   UpdateWindow(menu->Handle());
                   under = links->GetShownLink(links->GetShownCount() - 1);
                   return std::nullopt;
               }});
    EXPECT_TRUE(ended);
    // Released without a move there, the link is dropped beside the last entry, not taken
    // away as dropped on nothing.
    ASSERT_NE(under, nullptr);
    EXPECT_TRUE(PointInRect(under->ItemRect(), menu->ScreenToClient(button)));
    const QStringList captions = Captions(File->ItemLinks());
    EXPECT_GE(captions.indexOf(QStringLiteral("Play")), captions.size() - 2);
}

TEST_F(MenuWindowDragTest, WhileTheBarsAreCustomizedTheScrollButtonsStillScrollAMenu)
{
    // The entries ignore the pointer then, but those far down must be reachable for a drag.
    TqxBarSubMenuControl *menu = OpenLongFileMenu();
    ASSERT_NE(menu, nullptr);
    SimulateMouse(menu->Handle(), WM_MOUSEMOVE, Centre(menu->GetBottomScrollButtonRect()));
    EXPECT_TRUE(menu->IsScrolling());
    Clock.Advance(2 * menu->GetScrollInterval());
    EXPECT_EQ(menu->ScrollIndex(), 2);
    SimulateMouse(menu->Handle(), WM_MOUSEMOVE, Centre(menu->GetItemsRect()));
    EXPECT_FALSE(menu->IsScrolling());
    EXPECT_EQ(menu->GetSelectedControl(), nullptr) << "an entry followed the pointer";
}
