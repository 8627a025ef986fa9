// Menus as they open and what they show: a captioned separator's lines, and a menu that slides
// open showing the picture of itself painted before the show, ended at once by the pointer or a
// press.

#include "main_window_fixture.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/animation_thread.h"
#include "ui/bars/windows/menu_animation.h"
#include "ui/bars/windows/popup_menu.h"

#include <functional>
#include <thread>
#include <vector>

namespace {

class MenuShowTest : public TMainWindowFixture
{
protected:
    /// The client pixels of the window, rows ATop .. ABottom - 1.
    static std::vector<COLORREF> Rows(TCustomqxBarControl *AWindow, Integer ATop, Integer ABottom)
    {
        std::vector<COLORREF> pixels;
        HDC dc = GetDC(AWindow->Handle());
        for (Integer y = ATop; y < ABottom; ++y) {
            for (Integer x = 0; x < AWindow->ClientWidth(); ++x) {
                pixels.push_back(GetPixel(dc, x, y));
            }
        }
        ReleaseDC(AWindow->Handle(), dc);
        return pixels;
    }
    static void Repaint(TCustomqxBarControl *AWindow)
    {
        InvalidateRect(AWindow->Handle(), nullptr, 0);
        UpdateWindow(AWindow->Handle());
    }
    /// Plays an unfolding or sliding show to its end: serves the menu's messages one at a
    /// time, moving the clock on whenever none waits, and records the client size after each
    /// frame the worker handed over.
    std::vector<TSize> PlayShow(TqxBarSubMenuControl *AMenu)
    {
        std::vector<TSize> sizes;
        HWND window = AMenu->Handle();
        while (AMenu->IsAnimating()) {
            MSG message;
            if (PeekMessage(
                    &message, window, CM_MENUANIMATIONFRAME, CM_MENUANIMATIONDONE, PM_REMOVE)) {
                DispatchMessage(&message);
                if (message.message == CM_MENUANIMATIONFRAME) {
                    sizes.push_back(TSize{AMenu->ClientWidth(), AMenu->ClientHeight()});
                }
            } else {
                Clock.Advance(1);
                std::this_thread::yield();
            }
        }
        return sizes;
    }
    TqxBarSeparator *Separator(const char *ACaption)
    {
        auto *separator = new TqxBarSeparator(Form.get());
        separator->SetCaption(QString::fromLatin1(ACaption));
        separator->SetShowCaption(true);
        return separator;
    }
};

TEST_F(MenuShowTest, ACaptionedSeparatorDrawsItsCaptionBetweenItsLines)
{
    File->ItemLinks()->AddItem(Separator("Documents"))->SetIndex(0);
    File->ItemLinks()->AddItem(Separator("Leaving"))->SetIndex(4);
    ClickLink(MainMenu->ItemLinks()->Links(0));
    TCustomqxBarControl *menu = MenuOf(File);
    ASSERT_NE(menu, nullptr);
    TqxBarItemLink *first = File->ItemLinks()->Links(0);
    TqxBarItemLink *later = File->ItemLinks()->Links(4);
    TqxBarPainter *painter = menu->GetPainter();
    const Integer line = painter->GetSeparatorLineSize();
    // One line under the first entry's caption; a line above and one below a later one.
    EXPECT_EQ(later->ItemRect().Height() - first->ItemRect().Height(), line);
    EXPECT_GT(first->ItemRect().Height(), painter->GetMenuSeparatorHeight());

    Repaint(menu);
    const auto band
        = [&](const TRect &R, Integer ATop) { return Rows(menu, R.Top + ATop, R.Top + ATop + 1); };
    const TRect f = first->ItemRect();
    const TRect l = later->ItemRect();
    // The bottom line looks the same under both; the later one's top line matches it too, while
    // the first entry's top row is the caption's background.
    const auto slice = [&](std::vector<COLORREF> ARow, Integer ALeft, Integer ARight) {
        return std::vector<COLORREF>(ARow.begin() + ALeft, ARow.begin() + ARight);
    };
    const Integer left = l.Left + 4;
    const Integer right = l.Right - 4;
    const auto bottomLine = slice(band(l, l.Height() - line), left, right);
    EXPECT_EQ(slice(band(f, f.Height() - line), left, right), bottomLine);
    EXPECT_EQ(slice(band(l, 0), left, right), bottomLine);
    EXPECT_NE(slice(band(f, 0), left, right), bottomLine);
    // The caption's text is there: a dark pixel in the middle band.
    bool text = false;
    for (COLORREF c : Rows(menu, l.Top + line, l.Bottom - line)) {
        text = text || (GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80);
    }
    EXPECT_TRUE(text);
}

TEST_F(MenuShowTest, ASlidingMenuShowsItsPictureAndThePointerEndsTheShow)
{
    Manager->SetMenuAnimations(maSlide);
    ClickLink(MainMenu->ItemLinks()->Links(0));
    TCustomqxBarControl *menu = MenuOf(File);
    ASSERT_NE(menu, nullptr);
    WaitUntilShown(menu);
    // The first frame: the window is one step high and shows the bottom of the menu.
    const Integer step = menu->ClientHeight();
    ASSERT_GT(step, 0);
    const std::vector<COLORREF> firstFrame = Rows(menu, 0, step);
    // Painting while the menu slides does not cover the frame with the menu's top.
    Repaint(menu);
    EXPECT_EQ(Rows(menu, 0, step), firstFrame);

    // The pointer comes to rest over the window, then really moves: the show ends at once.
    SimulateMouse(menu->Handle(), WM_MOUSEMOVE, TPoint{10, 5});
    SimulateMouse(menu->Handle(), WM_MOUSEMOVE, TPoint{13, 8});
    const Integer full = menu->ClientHeight();
    ASSERT_GT(full, step);
    Repaint(menu);
    EXPECT_EQ(Rows(menu, full - step, full), firstFrame);
}

TEST_F(MenuShowTest, MenusOpenedByKeyOrByHoverFadeInAsOnesOpenedByAPressDo)
{
    Manager->SetMenuAnimations(maFade);
    const auto alpha = [](TCustomqxBarControl *AMenu) {
        Byte value = 255;
        DWORD flags = 0;
        if ((GetWindowLong(AMenu->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) == 0
            || !GetLayeredWindowAttributes(AMenu->Handle(), nullptr, &value, &flags)) {
            return Integer(255);
        }
        return Integer(value);
    };
    struct TOpening
    {
        const char *How;
        std::function<void()> Open;
        TqxBarSubItem *Menu;
    };
    HWND bar = MainMenu->Control()->Handle();
    const TPoint edit = Centre(MainMenu->ItemLinks()->Links(1)->ItemRect());
    for (const TOpening &opening :
         {TOpening{"a press", [this] { ClickLink(MainMenu->ItemLinks()->Links(0)); }, File},
          TOpening{"the pointer on the next title",
                   [bar, edit] { SimulateMouse(bar, WM_MOUSEMOVE, edit); },
                   Edit},
          TOpening{"a key", [this] { SimulateKeyPress(Form->Handle(), VK_LEFT); }, File}}) {
        SCOPED_TRACE(opening.How);
        opening.Open();
        TCustomqxBarControl *menu = MenuOf(opening.Menu);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(IsWindowVisible(menu->Handle()));
        EXPECT_LT(alpha(menu), 255) << "the menu fades in";
        Clock.Advance(MenuFadeDuration + 2 * MenuAnimationInterval);
        EXPECT_EQ(alpha(menu), 255) << "the fade ends with the menu fully shown";
    }
}

TEST_F(MenuShowTest, APressEndsTheShowAtTheFinalBounds)
{
    Manager->SetMenuAnimations(maUnfold);
    ClickLink(MainMenu->ItemLinks()->Links(0));
    TCustomqxBarControl *menu = MenuOf(File);
    ASSERT_NE(menu, nullptr);
    WaitUntilShown(menu);
    const Integer before = menu->Height();
    SimulateMouse(menu->Handle(), WM_LBUTTONDOWN, TPoint{2, 2});
    EXPECT_GT(menu->Height(), before);
    const Integer after = menu->Height();
    // Nothing more grows when the clock moves on.
    Clock.Advance(1000);
    EXPECT_EQ(menu->Height(), after);
}

TEST_F(MenuShowTest, AWorkerHandsTheFramesToTheMenuOnePerTickAndTheEndSetsTheFinalSize)
{
    struct TCase
    {
        TqxBarMenuAnimations Kind;
        Integer Step;
    };
    for (const TCase c : {TCase{maUnfold, 8}, TCase{maSlide, 17}}) {
        SCOPED_TRACE(int(c.Kind));
        Manager->SetMenuAnimations(c.Kind);
        ClickLink(MainMenu->ItemLinks()->Links(0));
        auto *menu = dynamic_cast<TqxBarSubMenuControl *>(MenuOf(File));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->IsAnimating());
        const TqxBarMenuAnimationParams params = menu->Animator()->Params();
        const Integer W = params.FinalClientWidth;
        const Integer H = params.FinalClientHeight;
        // The window waits for its first frame off the screen.
        EXPECT_FALSE(IsWindowVisible(menu->Handle()));

        const std::vector<TSize> frames = PlayShow(menu);
        std::vector<TSize> expected;
        for (Integer i = 1; i <= params.Distance / c.Step; ++i) {
            const Integer a = i * c.Step;
            if (c.Kind == maSlide) {
                expected.push_back(TSize{W, a});
            } else if (H >= W) {
                expected.push_back(TSize{a, a + H - W});
            } else {
                expected.push_back(TSize{a + W - H, a});
            }
        }
        EXPECT_EQ(frames, expected);
        // The end adds what the steps left over and shows the menu as it paints itself.
        EXPECT_EQ(menu->Animator(), nullptr);
        EXPECT_FALSE(TqxBarMenuAnimationPlayer::AnyAnimating());
        EXPECT_EQ((TSize{menu->ClientWidth(), menu->ClientHeight()}), (TSize{W, H}));
        EXPECT_TRUE(IsWindowVisible(menu->Handle()));
        CloseActiveBarControl();
    }
}

TEST_F(MenuShowTest, AMenuGrowsTowardItsAnchorOnlyWhenPlacementFlippedIt)
{
    Manager->SetMenuAnimations(maUnfold);
    auto *popup = new TqxBarPopupMenu(Form.get());
    popup->ItemLinks()->AddItem(File->ItemLinks()->Links(0)->Item());
    popup->ItemLinks()->AddItem(File->ItemLinks()->Links(1)->Item());
    struct TCase
    {
        const char *What;
        TPoint Anchor;
        Integer OwnerWidth;
        bool Leftward;
        bool Upward;
    };
    const TCase cases[] = {
        {"room at a point", {100, 100}, 0, false, false},
        {"a point in the bottom-right corner flips both ways", {790, 590}, 0, true, true},
        // Beside an owner as wide as the room left of it: pushed left onto the work area, not
        // flipped to the owner's other side.
        {"pushed back beside its owner", {790, 100}, 780, false, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        popup->PopupWithOwner(
            c.Anchor.X, c.Anchor.Y, nullptr, false, TRect{}, true, 0, c.OwnerWidth);
        TqxBarSubMenuControl *menu = popup->GetBarControl();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->IsAnimating());
        const TqxBarMenuAnimationParams params = menu->Animator()->Params();
        EXPECT_EQ(params.OpensLeftward, c.Leftward);
        EXPECT_EQ(params.OpensUpward, c.Upward);
        popup->ClosePopup();
    }
}

TEST_F(MenuShowTest, AStoppedShowEndsAtOnceAndTheFramesStillQueuedChangeNothing)
{
    Manager->SetMenuAnimations(maUnfold);
    ClickLink(MainMenu->ItemLinks()->Links(0));
    auto *menu = dynamic_cast<TqxBarSubMenuControl *>(MenuOf(File));
    ASSERT_NE(menu, nullptr);
    WaitUntilShown(menu);
    // The clock moves on, so the worker queues a further frame before the show is stopped.
    Clock.Advance(1);
    MSG message;
    while (!PeekMessage(
        &message, menu->Handle(), CM_MENUANIMATIONFRAME, CM_MENUANIMATIONFRAME, PM_NOREMOVE)) {
        std::this_thread::yield();
    }
    const TqxBarMenuAnimationParams params = menu->Animator()->Params();
    menu->StopAnimation();
    EXPECT_FALSE(menu->IsAnimating());
    const TSize final{params.FinalClientWidth, params.FinalClientHeight};
    EXPECT_EQ((TSize{menu->ClientWidth(), menu->ClientHeight()}), final);
    while (PeekMessage(&message, menu->Handle(), 0, 0, PM_REMOVE)) {
        DispatchMessage(&message);
    }
    EXPECT_EQ((TSize{menu->ClientWidth(), menu->ClientHeight()}), final);
    CloseActiveBarControl();
}

} // namespace
