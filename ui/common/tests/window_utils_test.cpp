/*
 * Exercises the window helpers against real controls, windows, a drawing surface and the thread's
 * message queue: caption and key conversion, window relations and enabling, component paths,
 * handle availability, painting around a rect, monitor tests and removal of queued messages.
 * Simple conversions run through tables of cases, while the window cases build a small tree of
 * host, panel and child and compare the answers for each level. Screen layout and message queue
 * outlast a single test, so the cases that change them also restore or drain them.
 */
#include "ui/common/windows/window_utils.h"

#include "platform/fw/forms/forms.h"
#include "platform/fw/forms/screen.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/screens.h"
#include "platform/win/window/window_management.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/tests/control_test_host.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowUtils, StripAccelChars)
{
    struct TCase
    {
        const char *Caption;
        bool Underscore;
        const char *Expected;
    };
    // A doubled ampersand gives one literal ampersand and a single one is dropped. In "a&&&b" the
    // first two make the literal and the third goes, leaving "a&b". An ampersand at the very end
    // has no character to mark, so the flag decides between an underscore and nothing.
    const TCase cases[] = {
        {"&File", false, "File"},
        {"Save && Exit", false, "Save & Exit"},
        {"&", false, ""},
        {"&", true, "_"},
        {"End&", true, "End_"},
        {"End&", false, "End"},
        {"a&&&b", false, "a&b"},
        {"", true, ""},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(StripAccelChars(QString::fromLatin1(c.Caption), c.Underscore),
                  QString::fromLatin1(c.Expected))
            << c.Caption << " " << c.Underscore;
    }
}

TEST(WindowUtils, ShiftStateToMouseKeys)
{
    // Alt and double-click have no MK_ flag, so they add nothing to the result.
    EXPECT_EQ(ShiftStateToMouseKeys(TShiftState{ssAlt, ssDouble}), 0);
    EXPECT_EQ(ShiftStateToMouseKeys(TShiftState{ssShift, ssCtrl, ssLeft, ssRight, ssMiddle}),
              MK_SHIFT | MK_CONTROL | MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);
}

TEST(WindowUtils, DragThresholdIsStrict)
{
    const Integer threshold = Mouse->DragThreshold();
    const TPoint press{50, 50};
    // Each axis is judged by itself and must stay below the threshold. With a threshold of 5, (54,
    // 46) is still within although it is 4 away on both axes, while (55, 50) and (50, 45) are not.
    EXPECT_TRUE(IsWithinDragThreshold(press, 50 + threshold - 1, 50 - threshold + 1));
    EXPECT_FALSE(IsWithinDragThreshold(press, 50 + threshold, 50));
    EXPECT_FALSE(IsWithinDragThreshold(press, 50, 50 - threshold));
}

TEST(WindowUtils, WindowRelations)
{
    TOwnedPtr<control_test::TTestHost> host(new control_test::TTestHost(nullptr));
    auto *child = new TCustomControl(host.get());
    child->SetParent(host.get());
    child->SetBounds(10, 10, 50, 50);
    host->Show();
    HWND top = host->Handle();
    HWND inner = child->Handle();

    // A window is not its own ancestor, but it does count for IsSameOrChildWindow; that is the
    // difference between the two. Both take the outer window first.
    EXPECT_FALSE(IsAncestorWindow(top, top));
    EXPECT_TRUE(IsAncestorWindow(top, inner));
    EXPECT_FALSE(IsAncestorWindow(nullptr, inner));
    EXPECT_TRUE(IsSameOrChildWindow(top, top));
    EXPECT_TRUE(IsSameOrChildWindow(top, inner));
    EXPECT_FALSE(IsSameOrChildWindow(inner, top));
    EXPECT_EQ(FindNonChildAncestor(inner), top);

    TRect r{1, 2, 3, 4};
    MapRectToWindow(inner, inner, r);
    EXPECT_EQ(r, (TRect{1, 2, 3, 4}));
    // A null target means screen coordinates. The child sits at (10, 10) in a host whose client
    // area starts at (100, 100), so each value grows by 110: 1 becomes 111.
    MapRectToWindow(inner, nullptr, r);
    EXPECT_EQ(r, (TRect{111, 112, 113, 114}));

    // On the screen the child covers 110 to 160 each way, so (120, 120) hits it and (105, 105)
    // hits only the host.
    EXPECT_EQ(GetDeepestWindowAtPoint(TPoint{120, 120}), inner);
    EXPECT_EQ(GetDeepestWindowAtPoint(TPoint{105, 105}), top);
    EXPECT_EQ(GetDeepestWindowAtPoint(TPoint{5000, 5000}), nullptr);

    EnableWindow(top, 0);
    // The child's own flag is untouched when its parent is disabled; only the deep check takes the
    // ancestors into account.
    EXPECT_TRUE(IsWindowEnabled(inner));
    EXPECT_FALSE(IsWindowEnabledDeep(inner));
    std::vector<HWND> disabled;
    // The host is already disabled and so is not recorded. Restoring from the list therefore
    // cannot enable a window that was disabled beforehand.
    DisableWindowAndRemember(disabled, top);
    DisableWindowAndRemember(disabled, inner);
    EXPECT_EQ(disabled, std::vector<HWND>{inner});
    EnableRememberedWindows(&disabled);
    EXPECT_TRUE(IsWindowEnabled(inner));
}

TEST(WindowUtils, TextsKeysAndComponentPaths)
{
    const struct
    {
        const char *One;
        const char *Two;
        bool CaseSensitive;
        bool Same;
    } texts[] = {
        {"TextColor", "textcolor", false, true},
        {"TextColor", "textcolor", true, false},
        {"TextColor", "TextColor", true, true},
        {"TextColor", "TextColour", false, false},
        {"", "", true, true},
    };
    for (const auto &t : texts) {
        EXPECT_EQ(SameStringOptCase(
                      QString::fromLatin1(t.One), QString::fromLatin1(t.Two), t.CaseSensitive),
                  t.Same)
            << t.One << " " << t.Two << " " << t.CaseSensitive;
    }

    // Letters come back in lower case, as typed without Shift, and a key that types nothing gives
    // a null character.
    EXPECT_EQ(VirtualKeyToChar('A'), QChar(u'a'));
    EXPECT_EQ(VirtualKeyToChar('7'), QChar(u'7'));
    EXPECT_EQ(VirtualKeyToChar(VK_F5), QChar(0));

    // These are bare components with owners and no visual parents, so the path is built from the
    // owner chain, outermost name first.
    TOwnedPtr<TComponent> form(new TComponent(nullptr));
    form->SetName(QStringLiteral("Form1"));
    auto *panel = new TComponent(form.get());
    panel->SetName(QStringLiteral("Panel1"));
    auto *button = new TComponent(panel);
    button->SetName(QStringLiteral("Button1"));
    EXPECT_EQ(GetComponentPath(button), QStringLiteral("Form1.Panel1.Button1"));
    EXPECT_EQ(GetComponentPath(form.get()), QStringLiteral("Form1"));
    EXPECT_EQ(GetComponentPath(nullptr), QString());
}

// A control that asks, while it is being destroyed, whether it could still get a window.
class TObtainProbe : public TCustomControl
{
    FW_CLASS(TObtainProbe, TCustomControl)

public:
    using TCustomControl::TCustomControl;
    // Must be set before the control is destroyed, because the destructor writes its answer
    // through it.
    bool *ObtainableWhileDestroyed = nullptr;
    // This body runs before the base destructor, so the control part still exists when the
    // question is asked.
    ~TObtainProbe() override { *ObtainableWhileDestroyed = IsHandleObtainable(this); }
};

TEST(WindowUtils, AHandleIsObtainableThroughAParentOrAsAForm)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    auto *panel = new TCustomControl(form.get());
    auto *inner = new TCustomControl(form.get());
    inner->SetParent(panel);
    EXPECT_FALSE(IsHandleObtainable(inner)); // its parent has no parent
    panel->SetParent(form.get());
    // The form has no window yet, so the next answers rest on its ability to create one.
    EXPECT_FALSE(form->HandleAllocated());
    EXPECT_TRUE(IsHandleObtainable(inner)); // through the form, which can make one
    EXPECT_TRUE(IsHandleObtainable(form.get()));
    TOwnedPtr<TCustomControl> loose(new TCustomControl(nullptr));
    EXPECT_FALSE(IsHandleObtainable(loose.get()));
    // Without a parent control, a plain window handle as parent is enough. Reading Handle here
    // makes the form create its window.
    loose->SetParentWindow(form->Handle());
    EXPECT_TRUE(IsHandleObtainable(loose.get()));
    EXPECT_FALSE(IsHandleObtainable(nullptr));

    // Starts as true so that the test fails if the destructor never writes. The same chain of
    // panel and form made the inner control obtainable, so the false comes from the destruction
    // under way.
    bool obtainable = true;
    auto *probe = new TObtainProbe(form.get());
    probe->ObtainableWhileDestroyed = &obtainable;
    probe->SetParent(panel);
    probe->Free();
    EXPECT_FALSE(obtainable);
}

TEST(WindowUtils, FillRectAroundInnerPaintsFourBands)
{
    TTestSurface surface(6, 5, RGB(255, 0, 0));
    TCanvas frame;
    frame.SetHandle(surface.Dc());
    TqcCanvas canvas(&frame);
    const std::map<COLORREF, char> legend{{RGB(255, 0, 0), '.'}, {RGB(0, 0, 255), 'b'}};
    // An inner rect equal to the outer leaves no band to paint.
    FillRectAroundInner(&canvas, TRect{0, 0, 6, 5}, TRect{0, 0, 6, 5}, clBlue);
    EXPECT_TRUE(surface.Matches(legend, {"......", "......", "......", "......", "......"}));
    // The inner rect keeps columns 2 to 4 of rows 1 and 2; the bands above, below, left and right
    // of it turn blue.
    FillRectAroundInner(&canvas, TRect{0, 0, 6, 5}, TRect{2, 1, 5, 3}, clBlue);
    EXPECT_TRUE(surface.Matches(legend,
                                {"bbbbbb", //
                                 "bb...b",
                                 "bb...b",
                                 "bbbbbb",
                                 "bbbbbb"}));
    // An empty inner rect leaves nothing out, so the whole outer rect is filled. The square is
    // made red first, so that the blue at (1, 1) in the picture can only come from the second
    // call.
    FillRectAroundInner(&canvas, TRect{1, 1, 3, 3}, TRect{}, clRed);
    FillRectAroundInner(&canvas, TRect{1, 1, 3, 3}, TRect{2, 2, 2, 2}, clBlue);
    EXPECT_TRUE(surface.Matches(legend, {"bbbbbb", "bbb..b", "bbb..b", "bbbbbb", "bbbbbb"}));
    frame.SetHandle(nullptr);
}

TEST(WindowUtils, APointOffTheMonitorsCountsWhenAFormOnOneIsUnderIt)
{
    TFixedScreenLayout layout{{TMonitorDesc{TRect{0, 0, 1000, 800}, TRect{0, 0, 1000, 760}}}};
    // The layout is a local object, so the previous one is kept and put back at the end of the
    // test.
    IScreenLayout *previous = SetScreenLayout(&layout);
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBorderStyle(bsNone);
    form->SetBounds(-100, 100, 200, 100); // half of it off the monitor
    form->Show();
    EXPECT_TRUE(IsPointOnAnyMonitor(TPoint{500, 500}));
    // The form spans -100 to 100 across and 100 to 200 down, so it covers this point and also
    // reaches the monitor. At (-50, 500) there is no form.
    EXPECT_TRUE(IsPointOnAnyMonitor(TPoint{-50, 150}));
    EXPECT_FALSE(IsPointOnAnyMonitor(TPoint{-50, 500}));
    form->SetBounds(-300, 100, 200, 100); // wholly off it
    // The form does lie under this point, but it ends at -100 and touches no monitor, so it does
    // not count.
    EXPECT_FALSE(IsPointOnAnyMonitor(TPoint{-250, 150}));
    SetScreenLayout(previous);
}

TEST(WindowUtils, RemovePendingMessagesPutsQuitBack)
{
    TOwnedPtr<control_test::TTestHost> host(new control_test::TTestHost(nullptr));
    HWND window = host->Handle();
    constexpr UINT First = WM_APP + 1;

    PostMessage(window, First, 1, 0);
    PostMessage(window, First, 2, 0);
    // With the last argument false a single message is removed, the oldest. The look that follows
    // uses PM_NOREMOVE to leave the second one queued for the next step.
    EXPECT_TRUE(RemovePendingMessages(window, First, First, false));
    MSG message;
    ASSERT_TRUE(PeekMessage(&message, window, First, First, PM_NOREMOVE));
    EXPECT_EQ(message.wParam, 2u);

    PostQuitMessage(7);
    // PeekMessage can return WM_QUIT whatever the filter, so clearing a range may take it out as
    // well. It has to be posted again with its exit code, here 7, or the program would miss its
    // end. The quit alone does not count as a removed message, hence the false on the second call.
    EXPECT_TRUE(RemovePendingMessages(window, First, First, true));
    EXPECT_FALSE(RemovePendingMessages(window, First, First, true));
    // Taking the quit message out also keeps it from reaching later tests on this thread.
    ASSERT_TRUE(PeekMessage(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 7u);
}

} // namespace
