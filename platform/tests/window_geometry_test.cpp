#include "platform/win/window/window_geometry.h"

#include "platform/tests/window_recorder.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/window/window_painting.h"

#include <gtest/gtest.h>

using window_test::TRecordingWindow;

namespace {

TEST(WindowGeometry, ChildrenLiveInTheParentsClientArea)
{
    // A 2-pixel client edge around the parent, a 1-pixel border around the child.
    TRecordingWindow parent(
        WS_POPUP | WS_VISIBLE, Bounds(100, 200, 60, 40), nullptr, WS_EX_CLIENTEDGE);
    TRecordingWindow child(
        WS_CHILD | WS_VISIBLE | WS_BORDER, Bounds(10, 5, 20, 10), parent.Handle());
    TRect rect;
    ASSERT_TRUE(GetWindowRect(child.Handle(), &rect));
    EXPECT_EQ(rect, Bounds(112, 207, 20, 10));
    GetClientRect(child.Handle(), &rect);
    EXPECT_EQ(rect, (TRect{0, 0, 18, 8}));
    TPoint p{0, 0};
    ClientToScreen(child.Handle(), &p);
    EXPECT_EQ(p, (TPoint{113, 208}));
    ScreenToClient(parent.Handle(), &p);
    EXPECT_EQ(p, (TPoint{11, 6}));
    TPoint points[2] = {{0, 0}, {3, 4}};
    const Integer offsets = MapWindowPoints(child.Handle(), parent.Handle(), points, 2);
    EXPECT_EQ(points[1], (TPoint{14, 10}));
    EXPECT_EQ(static_cast<std::int16_t>(offsets & 0xFFFF), 11);
    EXPECT_EQ(static_cast<std::int16_t>(offsets >> 16), 6);
    EXPECT_EQ(GetParent(child.Handle()), parent.Handle());
    EXPECT_TRUE(IsChild(parent.Handle(), child.Handle()));
    EXPECT_FALSE(IsChild(child.Handle(), parent.Handle()));
    EXPECT_EQ(GetAncestor(child.Handle(), GA_ROOT), parent.Handle());
    EXPECT_EQ(GetWindowLong(child.Handle(), GWL_STYLE) & WS_CHILD, LONG_PTR(WS_CHILD));
}

TEST(WindowGeometry, SetWindowPosNotifiesWhatChanged)
{
    TRecordingWindow window(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 30, 20));
    window.Watch({WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE});
    SetWindowPos(window.Handle(), nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(window.Numbers(),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}));
    window.Clear();
    SetWindowPos(
        window.Handle(), nullptr, 0, 0, 40, 25, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(
        window.Numbers(),
        (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}));
    const auto *size = window.Find(WM_SIZE);
    EXPECT_EQ(LOWORD(size->LParam), 40);
    EXPECT_EQ(HIWORD(size->LParam), 25);

    // The handler of WM_WINDOWPOSCHANGING may change the request.
    window.OnMessage = [](TMessage &m, bool &) {
        if (m.Msg == WM_WINDOWPOSCHANGING) {
            reinterpret_cast<WINDOWPOS *>(m.LParam)->cx = 10;
        }
    };
    MoveWindow(window.Handle(), 1, 2, 99, 99, false);
    TRect rect;
    GetWindowRect(window.Handle(), &rect);
    EXPECT_EQ(rect, Bounds(1, 2, 10, 99));
}

TEST(WindowGeometry, ShowingAndHidingFollowTheParents)
{
    TRecordingWindow parent(WS_POPUP, Bounds(0, 0, 30, 20));
    TRecordingWindow child(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 5, 5), parent.Handle());
    EXPECT_FALSE(IsWindowVisible(child.Handle()));
    parent.Watch({WM_SHOWWINDOW});
    EXPECT_FALSE(ShowWindow(parent.Handle(), SW_SHOWNA));
    EXPECT_TRUE(IsWindowVisible(child.Handle()));
    EXPECT_TRUE(ShowWindow(parent.Handle(), SW_SHOWNA)); // no change: no message
    EXPECT_TRUE(ShowWindow(parent.Handle(), SW_HIDE));
    EXPECT_EQ(parent.Numbers(), (std::vector<UINT>{WM_SHOWWINDOW, WM_SHOWWINDOW}));
    EXPECT_EQ(parent.Log()[0].WParam, WPARAM(1));
    EXPECT_EQ(parent.Log()[1].WParam, WPARAM(0));
    EXPECT_FALSE(IsWindowVisible(child.Handle()));
}

TEST(WindowGeometry, WindowFromPointFindsTheDeepestVisibleWindowAndLooksThroughTransparentOnes)
{
    TRecordingWindow back(WS_POPUP | WS_VISIBLE, Bounds(1000, 1000, 100, 100));
    TRecordingWindow child(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 20, 20), back.Handle());
    TRecordingWindow hidden(WS_CHILD, Bounds(50, 50, 20, 20), back.Handle());
    EXPECT_EQ(WindowFromPoint(TPoint{1015, 1015}), child.Handle());
    EXPECT_EQ(WindowFromPoint(TPoint{1055, 1055}), back.Handle());
    EXPECT_EQ(WindowFromPoint(TPoint{999, 999}), nullptr);
    EXPECT_EQ(ChildWindowFromPointEx(back.Handle(), TPoint{55, 55}, CWP_ALL), hidden.Handle());
    EXPECT_EQ(ChildWindowFromPointEx(back.Handle(), TPoint{55, 55}, CWP_SKIPINVISIBLE),
              back.Handle());
    EXPECT_EQ(ChildWindowFromPointEx(back.Handle(), TPoint{500, 5}, CWP_ALL), nullptr);

    // A shadow-like window on top answers HTTRANSPARENT: the point goes to what lies below.
    TRecordingWindow shadow(
        WS_POPUP | WS_VISIBLE, Bounds(1000, 1000, 100, 100), nullptr, WS_EX_TOPMOST);
    EXPECT_EQ(WindowFromPoint(TPoint{1015, 1015}), shadow.Handle());
    shadow.OnMessage = [](TMessage &m, bool &handled) {
        if (m.Msg == WM_NCHITTEST) {
            m.Result = HTTRANSPARENT;
            handled = true;
        }
    };
    EXPECT_EQ(WindowFromPoint(TPoint{1015, 1015}), child.Handle());

    // A window region cuts the window's area.
    SetWindowRgn(child.Handle(), CreateRectRgn(0, 0, 5, 5), false);
    EXPECT_EQ(WindowFromPoint(TPoint{1012, 1012}), child.Handle());
    EXPECT_EQ(WindowFromPoint(TPoint{1025, 1025}), back.Handle());
}

TEST(WindowGeometry, DestroyingAParentDestroysChildrenAndOwnedWindowsInOrder)
{
    std::vector<std::pair<char, UINT>> order;
    auto *parent = new TRecordingWindow(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 30, 20));
    TRecordingWindow child(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 5, 5), parent->Handle());
    TRecordingWindow owned(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 5, 5), parent->Handle());
    const auto watch = [&](TRecordingWindow &w, char name) {
        w.OnMessage = [&order, name](TMessage &m, bool &) {
            if (m.Msg == WM_DESTROY || m.Msg == WM_NCDESTROY) {
                order.emplace_back(name, m.Msg);
            }
        };
    };
    watch(*parent, 'P');
    watch(child, 'C');
    watch(owned, 'O');
    EXPECT_EQ(GetWindow(owned.Handle(), GW_OWNER), parent->Handle());
    DestroyWindow(parent->Handle());
    delete parent;
    EXPECT_FALSE(child.Alive());
    EXPECT_FALSE(owned.Alive());
    EXPECT_EQ(order,
              (std::vector<std::pair<char, UINT>>{{'O', WM_DESTROY},
                                                  {'O', WM_NCDESTROY},
                                                  {'P', WM_DESTROY},
                                                  {'C', WM_DESTROY},
                                                  {'C', WM_NCDESTROY},
                                                  {'P', WM_NCDESTROY}}));
}

TEST(WindowGeometry, FocusAndActivationSendTheirMessages)
{
    TRecordingWindow a(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 30, 20));
    TRecordingWindow child(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 5, 5), a.Handle());
    TRecordingWindow b(WS_POPUP | WS_VISIBLE, Bounds(50, 0, 30, 20));
    SetActiveWindow(a.Handle());
    a.Watch({WM_ACTIVATE, WM_NCACTIVATE, WM_SETFOCUS, WM_KILLFOCUS});
    child.Watch({WM_SETFOCUS, WM_KILLFOCUS});
    b.Watch({WM_ACTIVATE, WM_NCACTIVATE, WM_SETFOCUS, WM_KILLFOCUS});
    SetFocus(child.Handle());
    EXPECT_EQ(GetFocus(), child.Handle());
    EXPECT_EQ(a.Numbers(), (std::vector<UINT>{WM_KILLFOCUS})); // a had it after activation
    EXPECT_EQ(child.Numbers(), (std::vector<UINT>{WM_SETFOCUS}));
    a.Clear();
    // Focusing a window of another top-level window activates that one first; its default
    // activation handling takes the focus.
    SetFocus(b.Handle());
    EXPECT_EQ(GetActiveWindow(), b.Handle());
    EXPECT_EQ(GetFocus(), b.Handle());
    EXPECT_EQ(a.Numbers(), (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE}));
    EXPECT_EQ(child.Numbers(), (std::vector<UINT>{WM_SETFOCUS, WM_KILLFOCUS}));
    EXPECT_EQ(b.Numbers(), (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));
    // A disabled window takes no focus and loses what it had.
    EXPECT_EQ(SetFocus(a.Handle()), b.Handle());
    EnableWindow(a.Handle(), false);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(SetFocus(a.Handle()), nullptr);
    EXPECT_FALSE(IsWindowEnabled(a.Handle()));
}

} // namespace
