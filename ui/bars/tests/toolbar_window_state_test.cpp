// A toolbar window hidden on its own (its bar stays visible, the selected control hears of it),
// repainted while the manager holds its updates back or once the queued messages are handled,
// and given a new font.

#include "dock_fixture.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/message_queue.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"

using namespace dock_test;

namespace {

// A button that keeps the notices its control receives. They are stored on the item because a new
// layout can replace the control while the item stays.
class TWatchedButton : public TSizedButton
{
    FW_CLASS(TWatchedButton, TSizedButton)

public:
    using TSizedButton::TSizedButton;
    // One entry per notice in order of arrival, so an empty list means that nobody was told.
    std::vector<bool> ParentVisibility;
    /// The control paints red well beyond its bounds.
    bool Spills = false;
};

class TWatchedButtonControl : public TSizedButtonControl
{
    FW_CLASS(TWatchedButtonControl, TSizedButtonControl)

public:
    using TSizedButtonControl::TSizedButtonControl;
    void ParentVisibleChanged(bool AVisible) override
    {
        // The cast holds because the fixture registers this control class for TWatchedButton
        // alone.
        static_cast<TWatchedButton *>(GetItem())->ParentVisibility.push_back(AVisible);
    }

protected:
    void DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind) override
    {
        if (!static_cast<TWatchedButton *>(GetItem())->Spills) {
            TSizedButtonControl::DrawContent(ACanvas, ARect, APaintKind);
            return;
        }
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        // Six pixels are added on each side: a rectangle of 23, 0, 46, 22 is filled as 17, -6, 52,
        // 28. Only clipping by the caller can keep that inside the item.
        const TRect spill{ARect.Left - 6, ARect.Top - 6, ARect.Right + 6, ARect.Bottom + 6};
        FillRect(ACanvas->Handle(), &spill, red);
        // The brush was created here, so it has to be deleted here once the fill is done.
        DeleteObject(red);
    }
};

// Builds a toolbar with a plain button at link 0 and the watched button at link 1; the tests use
// these indexes.
class ToolbarWindowStateTest : public DockFixture
{
protected:
    ToolbarWindowStateTest()
    {
        // Pairs the item class with its control class before the bar has to make a control for it.
        RegisterBarItem(TWatchedButton::StaticClass(), TWatchedButtonControl::StaticClass(), false);
        Form->SetClientWidth(300);
        Form->SetClientHeight(200);
        Bar = AddToolbar(QStringLiteral("Tools"), 0, {{23, 22}});
        Watched = AddItem<TWatchedButton>(QStringLiteral("Watched"));
        Bar->ItemLinks()->AddItem(Watched);
        Bar->SetVisible(true);
        // Handles what the set-up has posted, so the tests start from a settled window and an
        // emptied queue.
        Application->ProcessMessages();
    }
    // Runs before the base fixture is torn down, and keeps the registration from reaching into the
    // next test.
    ~ToolbarWindowStateTest() override { UnregisterBarItem(TWatchedButton::StaticClass()); }

    TqxBarControl *Window() const { return Bar->Control(); }

    TqxBar *Bar = nullptr;
    TWatchedButton *Watched = nullptr;
};

TEST_F(ToolbarWindowStateTest, HidingTheWindowTellsItsSelectedControl)
{
    ASSERT_NE(Window(), nullptr);
    TqxBarItemLink *link = Bar->ItemLinks()->Links(1);
    ASSERT_NE(link->Control(), nullptr);
    // The notice goes through the window's selection, so without this step the hiding would leave
    // no trace in the list.
    Window()->SetSelectedLink(link);

    Window()->Hide();
    EXPECT_FALSE(IsWindowVisible(Window()->Handle()));
    // Comparing the whole list checks both the value and that the notice came just once.
    EXPECT_EQ(Watched->ParentVisibility, std::vector<bool>{false});
    // Only the window went: the bar keeps its place and its window.
    EXPECT_TRUE(Bar->Visible());
    ASSERT_NE(Window(), nullptr);

    // Without a selection nobody is told.
    Watched->ParentVisibility.clear();
    Window()->SetSelectedLink(nullptr);
    Window()->Hide();
    EXPECT_TRUE(Watched->ParentVisibility.empty());
}

TEST_F(ToolbarWindowStateTest, ARepaintWhileUpdatesAreHeldBackWaitsForTheRefreshAfterThem)
{
    ASSERT_NE(Window(), nullptr);
    Manager->BeginUpdate();
    // Cleared after the lock is taken, so whatever sets it again is the repaint below.
    Bar->ChangedMark = false;
    Window()->Repaint();
    EXPECT_TRUE(Bar->ChangedMark);
    Manager->EndUpdate();
    // Ending the update runs the postponed refresh, and that refresh takes the mark away.
    EXPECT_FALSE(Bar->ChangedMark);

    // So does any other work the window is asked for under the lock, a rebuild among them.
    Manager->BeginUpdate();
    Bar->ChangedMark = false;
    Window()->UpdateBar(false);
    EXPECT_TRUE(Bar->ChangedMark);
    Manager->EndUpdate();
    EXPECT_FALSE(Bar->ChangedMark);

    // Outside the lock a repaint leaves the bar's change mark alone.
    Window()->Repaint();
    EXPECT_FALSE(Bar->ChangedMark);
}

TEST_F(ToolbarWindowStateTest, AColourOrPictureOfTheBarsOwnIsABackgroundTheGlyphsAreRedrawnOver)
{
    ASSERT_NE(Window(), nullptr);
    TqxBarItemControl *control = Bar->ItemLinks()->Links(1)->Control();
    ASSERT_NE(control, nullptr);
    TqxBarPainter *painter = Window()->GetPainter();
    // Both answers have to start as false, or the checks after the colour change would prove
    // nothing.
    ASSERT_FALSE(Window()->HasOwnBackground());
    ASSERT_FALSE(painter->RepaintsGlyphBackground(control));

    // A new colour lays the bar out again and renews its controls: ask the one it has now.
    Bar->SetColor(clRed);
    EXPECT_TRUE(Window()->HasOwnBackground());
    EXPECT_TRUE(painter->RepaintsGlyphBackground(Bar->ItemLinks()->Links(1)->Control()));
    // The colour goes back to the default first, so the picture alone has to account for the
    // background in the next check.
    Bar->SetColor(clDefault);

    auto picture = std::make_unique<TBitmap>();
    picture->SetSize(4, 4);
    Bar->BackgroundBitmap()->Assign(picture.get());
    EXPECT_TRUE(Window()->HasOwnBackground());
    Bar->BackgroundBitmap()->Assign(nullptr);
    EXPECT_FALSE(Window()->HasOwnBackground());
}

TEST_F(ToolbarWindowStateTest, ChangedControlsRedrawTheFrameOnlyOverABackgroundOfItsOwn)
{
    ASSERT_NE(Window(), nullptr);
    const HWND window = Window()->Handle();
    Integer frames = 0;
    // The lambda holds previous by reference because SetWindowProc hands back the old procedure
    // only after the lambda has been made. Each message is passed on, so the window behaves as
    // before while its frame paints are counted.
    TWndMethod previous = SetWindowProc(window, [&frames, &previous, window](TMessage &M) {
        if (M.Msg == WM_NCPAINT) {
            ++frames;
        }
        M.Result = CallWindowProc(previous, window, M.Msg, M.WParam, M.LParam);
    });
    Window()->ItemControlsChanged(false);
    EXPECT_EQ(frames, 0);
    Bar->SetColor(clRed);
    // The colour change may paint the frame itself; only the paint caused by the next call is to
    // be counted.
    frames = 0;
    Window()->ItemControlsChanged(false);
    EXPECT_EQ(frames, 1);
    // The hook refers to local variables, so it has to be removed before the test returns and the
    // window is destroyed.
    SetWindowProc(window, previous);
}

TEST_F(ToolbarWindowStateTest, ARepaintLaterIsQueuedOnlyForADockedWindowInAnOwnLook)
{
    struct Case
    {
        TqxBarManagerStyle Style;
        TqxBarDockingStyle Docking;
        bool Queued;
    };
    // The first case queues a message. Each of the others changes one condition, the docking or
    // the style, and that is enough to stop it.
    for (const Case &c : {Case{bmsOffice11, dsTop, true},
                          Case{bmsOffice11, dsNone, false},
                          Case{bmsStandard, dsTop, false}}) {
        Manager->SetStyle(c.Style);
        Bar->SetDockingStyle(c.Docking);
        // Empties the queue of repaints caused by the changes above, so a message found later
        // comes from RepaintBarLater.
        Application->ProcessMessages();
        ASSERT_NE(Window(), nullptr);
        // Read again in each round, as a new style or docking may give the bar another window.
        const HWND window = Window()->Handle();
        Window()->RepaintBarLater();
        MSG msg{};
        // The filter lets through just this one message, and PM_REMOVE takes it out so that it
        // cannot be counted in the next case.
        EXPECT_EQ(PeekMessage(&msg, window, qxWM_REPAINTBAR, qxWM_REPAINTBAR, PM_REMOVE) != 0,
                  c.Queued)
            << int(c.Style) << " " << int(c.Docking);
    }
}

TEST_F(ToolbarWindowStateTest, ANewFontDropsWhatThePointerLitUnlessTheWindowIsBeingMadeAgain)
{
    ASSERT_NE(Window(), nullptr);
    TqxBarItemControl *control = Bar->ItemLinks()->Links(1)->Control();
    // Held-back updates keep the controls, so the selection is seen to go by itself.
    Manager->BeginUpdate();
    Window()->TrackControl(control);
    ASSERT_EQ(Window()->GetSelectedControl(), control);
    Bar->Font()->SetSize(Bar->Font()->Size() + 4);
    EXPECT_EQ(Window()->Font()->Size(), Bar->Font()->Size());
    EXPECT_EQ(Window()->GetSelectedControl(), nullptr);
    // The manager keeps its own note of the selected control, which has to be dropped together
    // with the window's.
    EXPECT_EQ(Manager->SelectedItemControl(), nullptr);

    Window()->TrackControl(control);
    // Between these two calls the window counts as being made again: the new font still arrives,
    // but the selection stays.
    Window()->BeginInternalChange();
    Bar->Font()->SetSize(Bar->Font()->Size() + 2);
    Window()->EndInternalChange();
    EXPECT_EQ(Window()->Font()->Size(), Bar->Font()->Size());
    EXPECT_EQ(Window()->GetSelectedControl(), control);
    Manager->EndUpdate();
}

TEST_F(ToolbarWindowStateTest, AControlPaintsOnlyInsideItsOwnRectangle)
{
    ASSERT_NE(Window(), nullptr);
    Watched->Spills = true;
    const TRect own = Bar->ItemLinks()->Links(1)->ItemRect();
    const TRect before = Bar->ItemLinks()->Links(0)->ItemRect();
    ASSERT_FALSE(own.IsEmpty());
    const HWND window = Window()->Handle();
    // RDW_UPDATENOW paints before the call returns, so the pixels read below are those of the
    // spilling control.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    HDC dc = GetDC(window);
    const Integer middle = (own.Top + own.Bottom) / 2;
    const COLORREF red = RGB(255, 0, 0);
    // Red inside the item proves that the spilling paint did run; without it the two checks below
    // could pass on an unpainted window.
    EXPECT_EQ(GetPixel(dc, own.Left + 2, middle), red);
    // Neither the button before it nor the background after it.
    EXPECT_NE(GetPixel(dc, before.Right - 2, middle), red);
    // The probe lies 2 pixels beyond the edge and the spill reaches 6, so an unclipped paint would
    // have coloured it.
    EXPECT_NE(GetPixel(dc, own.Right + 2, middle), red);
    ReleaseDC(window, dc);
}

TEST_F(ToolbarWindowStateTest, ARenamedBarRenamesItsWindow)
{
    ASSERT_NE(Window(), nullptr);
    ASSERT_EQ(GetWindowText(Window()->Handle()), Bar->Caption());
    Bar->SetCaption(QStringLiteral("Renamed"));
    EXPECT_EQ(GetWindowText(Window()->Handle()), QStringLiteral("Renamed"));
}

} // namespace
