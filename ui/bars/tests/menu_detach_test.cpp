// The detach caption of a drop-down menu: present only for a sub item that lets its menu float,
// hot under the pointer, and a drag off it that floats the named toolbar at the pointer, brings
// the menu back when the pointer returns, and cancels with Escape.

#include "main_window_fixture.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <optional>

namespace {

constexpr UINT WM_RUN_SCRIPT = WM_APP + 7;

class MenuDetachTest : public TMainWindowFixture
{
protected:
    MenuDetachTest()
    {
        File->Detachable = true;
        File->SetDetachingBar(2); // the effects toolbar
        SavedFormProc = Form->WindowProc();
        Form->SetWindowProc([this](TMessage &Message) {
            if (Message.Msg == WM_RUN_SCRIPT) {
                if (Script) {
                    Script();
                }
                return;
            }
            SavedFormProc(Message);
        });
    }
    ~MenuDetachTest() override { Form->SetWindowProc(SavedFormProc); }

    TqxBarSubMenuControl *OpenFile()
    {
        ClickLink(MainMenu->ItemLinks()->Links(0));
        return dynamic_cast<TqxBarSubMenuControl *>(MenuOf(File));
    }

    /// Screen point of a menu client point.
    static TPoint OnScreen(TqxBarSubMenuControl *AMenu, const TPoint &AClient)
    {
        return AMenu->ClientToScreen(AClient);
    }

    /// Presses on the menu's caption; once the drag loop runs, the moves (screen points) and
    /// then the release or a key are posted to it. (Input made ahead of the press would share
    /// the pointer's state with it: Qt keeps one state per pointer.)
    void Drag(TqxBarSubMenuControl *AMenu,
              const std::vector<TPoint> &AScreenMoves,
              std::function<void()> AEnd)
    {
        const TPoint press = Centre(AMenu->GetDetachCaptionRect());
        // From an item, so that the move onto the caption counts wherever the pointer was.
        SimulateMouse(
            AMenu->Handle(), WM_MOUSEMOVE, Centre(File->ItemLinks()->Links(0)->ItemRect()));
        SimulateMouse(AMenu->Handle(), WM_MOUSEMOVE, press);
        ASSERT_TRUE(AMenu->DetachCaptionHot());
        // One step at a time, each queued behind the input the step before posted: a move is
        // read where the pointer is when it arrives, so moves posted together all land on the
        // last point.
        Steps.clear();
        for (const TPoint &point : AScreenMoves) {
            Steps.push_back([=, this] { Move(point); });
        }
        if (AEnd) {
            Steps.push_back(AEnd);
        }
        Script = [this] {
            if (Steps.empty()) {
                return;
            }
            const std::function<void()> step = Steps.front();
            Steps.erase(Steps.begin());
            step();
            QMetaObject::invokeMethod(
                &StepContext,
                [this] {
                    if (Script) {
                        Script();
                    }
                },
                Qt::QueuedConnection);
        };
        PostMessage(Form->Handle(), WM_RUN_SCRIPT, 0, 0);
        SimulateMouse(AMenu->Handle(), WM_LBUTTONDOWN, press);
        Script = nullptr;
    }

    void Move(const TPoint &AScreen)
    {
        SimulateMouse(MainMenu->Control()->Handle(),
                      WM_MOUSEMOVE,
                      MainMenu->Control()->ScreenToClient(AScreen),
                      0,
                      TInputDelivery::Post);
    }

    void Release(const TPoint &AScreen)
    {
        SimulateMouse(MainMenu->Control()->Handle(),
                      WM_LBUTTONUP,
                      MainMenu->Control()->ScreenToClient(AScreen),
                      0,
                      TInputDelivery::Post);
    }

    TRect BarWindowRect() const
    {
        TRect rect;
        GetWindowRect(EffectBar->Control()->Handle(), &rect);
        return rect;
    }

    void DragAndCancel(bool ABack);

    /// Steps still queued when the test ends go with it.
    QObject StepContext;
    std::function<void()> Script;
    std::vector<std::function<void()>> Steps;
    TWndMethod SavedFormProc;
};

TEST_F(MenuDetachTest, TheEntriesStartBelowTheCaptionByTheLooksTopBorder)
{
    // The Standard look lets the caption stand in for its top border; the others keep theirs.
    for (const TqxBarManagerStyle style : {bmsStandard, bmsOffice11}) {
        SCOPED_TRACE(style == bmsStandard ? "standard" : "office 2003");
        Manager->SetStyle(style);
        TqxBarSubMenuControl *menu = OpenFile();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->HasDetachCaption());
        TqxBarPainter *painter = menu->GetPainter();
        const Integer border = style == bmsStandard ? 0 : painter->GetSubMenuInnerBorder();
        EXPECT_EQ(File->ItemLinks()->Links(0)->ItemRect().Top,
                  painter->GetSubMenuOuterBorder() + menu->GetDetachCaptionAreaHeight() + border);
        CloseActiveBarControl();
    }
}

TEST_F(MenuDetachTest, OnlyADetachableSubItemGetsTheCaptionAboveTheItems)
{
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->HasDetachCaption());
    const TRect caption = menu->GetDetachCaptionRect();
    const Integer height = menu->GetDetachCaptionTextHeight();
    EXPECT_EQ(height % 2, 1);
    EXPECT_EQ(caption.Height(), height);
    EXPECT_GT(caption.Width(), menu->ClientWidth() / 2);
    EXPECT_GE(menu->GetItemsRect().Top, caption.Bottom);
    const Integer withCaption = menu->Height();
    menu->HideAll();

    File->Detachable = false;
    menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->HasDetachCaption());
    EXPECT_TRUE(menu->GetDetachCaptionRect().IsEmpty());
    EXPECT_EQ(menu->GetDetachCaptionAreaHeight(), 0);
    EXPECT_EQ(menu->Height() + Manager->DefaultPainter()->GetDetachCaptionHeight(height),
              withCaption);
    // The pointer over the top border is no caption.
    SimulateMouse(menu->Handle(), WM_MOUSEMOVE, Centre(caption));
    EXPECT_FALSE(menu->DetachCaptionHot());
}

TEST_F(MenuDetachTest, TheCaptionTurnsHotUnderThePointerWithAMoveCursorAndAHint)
{
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    SimulateMouse(menu->Handle(), WM_MOUSEMOVE, Centre(menu->GetDetachCaptionRect()));
    EXPECT_TRUE(menu->DetachCaptionHot());
    EXPECT_EQ(menu->Cursor(), crSizeAll);
    EXPECT_EQ(Manager->HintObject(), menu);
    SimulateMouse(menu->Handle(), WM_MOUSEMOVE, Centre(File->ItemLinks()->Links(0)->ItemRect()));
    EXPECT_FALSE(menu->DetachCaptionHot());
    EXPECT_EQ(menu->Cursor(), crDefault);
}

TEST_F(MenuDetachTest, ADragOffTheCaptionFloatsTheBarAtThePointerAndTheReleaseKeepsIt)
{
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    const TRect caption = menu->GetDetachCaptionRect();
    const TPoint start = OnScreen(menu, Centre(caption));
    // Still within the caption's reach, then well away from it.
    const TPoint near{start.X, OnScreen(menu, TPoint{0, caption.Bottom}).Y + 10};
    const TPoint far{start.X + 200, start.Y + 150};
    std::optional<TqxBarDockingStyle> styleNear;
    Drag(menu, {near}, [this, far, &styleNear] {
        // Within the caption's reach the bar has not moved yet.
        styleNear = EffectBar->GetDockingStyle();
        Steps.push_back([this, far] { Move(far); });
        Steps.push_back([this, far] { Release(far); });
    });

    EXPECT_EQ(styleNear, std::optional<TqxBarDockingStyle>(dsTop));
    EXPECT_EQ(EffectBar->GetDockingStyle(), dsNone);
    ASSERT_TRUE(EffectBar->Visible());
    const TRect rect = BarWindowRect();
    EXPECT_NEAR((rect.Left + rect.Right) / 2, far.X, 1);
    EXPECT_LE(rect.Top, far.Y);
    EXPECT_GT(rect.Top + Manager->DefaultPainter()->GetFloatingCaptionHeight() + 4, far.Y);
    EXPECT_EQ(MenuOf(File), nullptr);
    EXPECT_EQ(GetActiveBarControl(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
}

/// Floats the bar, then ends the drag by taking the pointer back to the caption (ABack) or by
/// Escape: the menu is open again and the bar back in its dock.
void MenuDetachTest::DragAndCancel(bool ABack)
{
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    const TPoint start = OnScreen(menu, Centre(menu->GetDetachCaptionRect()));
    const TPoint far{start.X + 200, start.Y + 150};
    std::vector<TPoint> moves{far};
    if (ABack) {
        moves.push_back(TPoint{start.X + 10, start.Y});
    }
    Drag(menu, moves, [this, ABack] {
        if (!ABack) {
            PostMessage(Form->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        }
    });
    EXPECT_EQ(EffectBar->GetDockingStyle(), dsTop);
    EXPECT_TRUE(EffectBar->Visible());
    EXPECT_TRUE(EffectBar->Control()->IsDocked());
    EXPECT_NE(MenuOf(File), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MenuDetachTest, ReturningToTheCaptionGivesTheMenuBackAndTheBarItsDock)
{
    DragAndCancel(true);
}

TEST_F(MenuDetachTest, EscapeGivesTheMenuBackAndTheBarItsDock)
{
    DragAndCancel(false);
}

TEST_F(MenuDetachTest, AQuitOrALostCaptureEndsTheDragAndTheBarGoesBackToItsDock)
{
    for (const bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "the program quits" : "another window takes the capture");
        TqxBarSubMenuControl *menu = OpenFile();
        ASSERT_NE(menu, nullptr);
        const TPoint start = OnScreen(menu, Centre(menu->GetDetachCaptionRect()));
        Drag(menu, {TPoint{start.X + 200, start.Y + 150}}, [this, quit] {
            if (quit) {
                PostQuitMessage(7);
            } else {
                SetCapture(Form->Handle());
                // The loop looks at the capture when its next message comes.
                PostMessage(Form->Handle(), WM_NULL, 0, 0);
            }
        });
        EXPECT_EQ(EffectBar->GetDockingStyle(), dsTop);
        EXPECT_TRUE(EffectBar->Control()->IsDocked());
        MSG message{};
        // The quit is handed on to the loop above the drag's, once.
        EXPECT_EQ(PeekMessage(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0, quit);
        if (quit) {
            EXPECT_EQ(message.wParam, WPARAM(7));
            EXPECT_EQ(GetCapture(), nullptr);
        } else {
            EXPECT_EQ(GetCapture(), Form->Handle()) << "the drag leaves the new capture alone";
            ReleaseCapture();
        }
        CloseActiveBarControl();
    }
}

TEST_F(MenuDetachTest, ASubItemNamingItsOwnBarHasNothingToDetach)
{
    File->SetDetachingBar(0); // the main menu the File entry sits on
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    Drag(menu, {}, nullptr);
    EXPECT_EQ(MenuOf(File), menu);
    EXPECT_EQ(MainMenu->GetDockingStyle(), dsTop);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MenuDetachTest, TheCaptionIsPaintedAtTheTopOfTheMenu)
{
    Manager->SetStyle(bmsStandard);
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    const TRect caption = menu->GetDetachCaptionRect();
    const TPoint centre = Centre(caption);
    for (bool hot : {false, true}) {
        SCOPED_TRACE(hot ? "hot" : "normal");
        SimulateMouse(menu->Handle(),
                      WM_MOUSEMOVE,
                      hot ? centre : Centre(File->ItemLinks()->Links(1)->ItemRect()));
        ASSERT_EQ(menu->DetachCaptionHot(), hot);
        RedrawWindow(menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetDC(menu->Handle());
        const TColor fill = ColorToRGB(hot ? clActiveCaption : clInactiveCaption);
        EXPECT_EQ(GetPixel(dc, caption.Left, centre.Y), fill);
        EXPECT_EQ(GetPixel(dc, caption.Right - 1, centre.Y), fill);
        EXPECT_NE(GetPixel(dc, centre.X, caption.Bottom + 2), fill);
        ReleaseDC(menu->Handle(), dc);
    }
}

TEST_F(MenuDetachTest, DeletingAnotherBarLeavesTheSubMenuTearingOffTheSameBar)
{
    LargeBar->Free(); // the bars after it move up one place
    EXPECT_EQ(File->DetachingBar(), 1);
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    const TPoint start = OnScreen(menu, Centre(menu->GetDetachCaptionRect()));
    const TPoint far{start.X + 200, start.Y + 150};
    Drag(menu, {far}, [this, far] { Release(far); });
    EXPECT_EQ(EffectBar->GetDockingStyle(), dsNone);
    EXPECT_EQ(TransportBar->GetDockingStyle(), dsTop);

    EffectBar->Free();
    EXPECT_EQ(File->DetachingBar(), -1);
    menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    Drag(menu, {}, nullptr);
    EXPECT_EQ(MenuOf(File), menu);
    EXPECT_EQ(TransportBar->GetDockingStyle(), dsTop);
}

} // namespace
