// The caption the platform draws for an MDI child: where its icon, title and buttons lie, how
// they are drawn (also on a minimized child, which is its caption alone), and the mouse on them:
// a click on a button sends its command only when released on it, a double click on the caption
// maximizes or restores, one on the icon closes.

#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/mdi_forms.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

class MDICaption : public ::testing::Test
{
protected:
    MDICaption()
    {
        AppForms().CreateForm(Main);
        MainOwner.reset(Main); // owned by the application; freed here for the test
        Main->SetFormStyle(fsMDIForm);
        Main->SetBounds(100, 100, 640, 480);
        Main->Show();
        SetActiveWindow(Main->Handle());
        Child = new TForm(Main);
        Child->SetFormStyle(fsMDIChild);
        Child->SetCaption(QStringLiteral("Take 1"));
        Child->SetBounds(20, 30, 300, 200);
        Child->Show();
        Window = Child->Handle();
    }
    ~MDICaption() override
    {
        MainOwner.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// A point in window coordinates as the client coordinates the mouse input takes.
    TPoint ToClient(TPoint AWindowPoint) const
    {
        TRect outer;
        GetWindowRect(Window, &outer);
        TPoint p{outer.Left + AWindowPoint.X, outer.Top + AWindowPoint.Y};
        ScreenToClient(Window, &p);
        return p;
    }
    LRESULT HitAt(TPoint AWindowPoint) const
    {
        TRect outer;
        GetWindowRect(Window, &outer);
        return SendMessage(
            Window,
            WM_NCHITTEST,
            0,
            MAKELPARAM(Word(outer.Left + AWindowPoint.X), Word(outer.Top + AWindowPoint.Y)));
    }
    /// The centre of the button that hit-tests as AHit, scanning the caption's row.
    TPoint ButtonCentre(LRESULT AHit) const
    {
        TRect outer;
        GetWindowRect(Window, &outer);
        const Integer y = Frame() + GetSystemMetrics(SM_CYCAPTION) / 2;
        Integer first = -1;
        Integer last = -1;
        for (Integer x = 0; x < outer.Width(); ++x) {
            if (HitAt(TPoint{x, y}) == AHit) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        return TPoint{(first + last) / 2, y};
    }
    /// Presses at a window point; once the button's press loop holds the capture, the move to
    /// the release point and the release are posted for it.
    void Click(TPoint AWindowPoint, TPoint AReleasePoint)
    {
        SimulateMouse(Window, WM_MOUSEMOVE, ToClient(AWindowPoint));
        HWND window = Window;
        const TPoint release = ToClient(AReleasePoint);
        std::function<void()> script;
        Integer tries = 0;
        bool posted = false;
        script = [&] {
            if (GetCapture() != window && ++tries < 20) {
                QTimer::singleShot(0, script);
                return;
            }
            SimulateMouse(window, WM_MOUSEMOVE, release, 0, TInputDelivery::Post);
            SimulateMouse(window, WM_LBUTTONUP, release, 0, TInputDelivery::Post);
            posted = true;
        };
        QTimer::singleShot(0, script);
        SimulateMouse(Window, WM_LBUTTONDOWN, ToClient(AWindowPoint));
        // A press that starts no loop of its own: the release follows here.
        while (!posted) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    }
    void DoubleClick(TPoint AWindowPoint)
    {
        Click(AWindowPoint, AWindowPoint); // a press on the caption starts moving the window
        SimulateMouse(Window, WM_LBUTTONDBLCLK, ToClient(AWindowPoint));
        SimulateMouse(Window, WM_LBUTTONUP, ToClient(AWindowPoint));
    }
    static Integer Frame() { return GetSystemMetrics(SM_CXFRAME); }

    TForm *Main = nullptr;
    TOwnedPtr<TForm> MainOwner;
    TForm *Child = nullptr;
    HWND Window = nullptr;
};

} // namespace

TEST_F(MDICaption, TheCaptionLiesAboveTheClientWithTheIconTitleAndButtons)
{
    TRect outer;
    GetWindowRect(Window, &outer);
    TRect client;
    GetClientRect(Window, &client);
    const Integer caption = GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(client.Height(), 200 - 2 * Frame() - caption);
    EXPECT_EQ(client.Width(), 300 - 2 * Frame());
    const Integer y = Frame() + caption / 2;
    EXPECT_EQ(HitAt(TPoint{Frame() + 4, y}), HTSYSMENU);
    EXPECT_EQ(HitAt(TPoint{100, y}), HTCAPTION);
    EXPECT_EQ(HitAt(TPoint{100, Frame() + caption + 2}), HTCLIENT);
    // Close at the right end, maximize two pixels before it, minimize touching maximize.
    const TPoint close = ButtonCentre(HTCLOSE);
    const TPoint maximize = ButtonCentre(HTMAXBUTTON);
    const TPoint minimize = ButtonCentre(HTMINBUTTON);
    const Integer width = GetSystemMetrics(SM_CXSIZE) - 2;
    EXPECT_EQ(HitAt(TPoint{300 - Frame() - 3, y}), HTCLOSE);
    EXPECT_EQ(HitAt(TPoint{300 - Frame() - 2, y}), HTCAPTION);
    EXPECT_EQ(close.X - maximize.X, width + 2);
    EXPECT_EQ(maximize.X - minimize.X, width);

    // Drawn: the active caption colour under the title's end, the caption text colour in it.
    HDC dc = GetWindowDC(Window);
    EXPECT_EQ(GetPixel(dc, Frame(), Frame() + 1), GetSysColor(COLOR_ACTIVECAPTION));
    Integer text = 0;
    for (Integer x = Frame() + 20; x < Frame() + 60; ++x) {
        for (Integer yy = Frame(); yy < Frame() + caption - 1; ++yy) {
            text += GetPixel(dc, x, yy) == GetSysColor(COLOR_CAPTIONTEXT) ? 1 : 0;
        }
    }
    EXPECT_GT(text, 10);
    // The application icon at the left: the same pixels DrawIconEx gives over the caption.
    EXPECT_NE(GetPixel(dc, Frame() + 8, Frame() + 8), GetPixel(dc, Frame() + 100, Frame() + 8));
    ReleaseDC(Window, dc);
}

TEST_F(MDICaption, AnInactiveChildsCaptionTakesTheInactiveColours)
{
    auto *other = new TForm(Main);
    other->SetFormStyle(fsMDIChild);
    other->SetBounds(200, 100, 300, 200);
    other->Show();
    ASSERT_EQ(ActiveMDIChild(Main), other);
    HDC dc = GetWindowDC(Window);
    EXPECT_EQ(GetPixel(dc, Frame(), Frame() + 2), GetSysColor(COLOR_INACTIVECAPTION));
    ReleaseDC(Window, dc);
    dc = GetWindowDC(other->Handle());
    EXPECT_EQ(GetPixel(dc, Frame(), Frame() + 2), GetSysColor(COLOR_ACTIVECAPTION));
    ReleaseDC(other->Handle(), dc);
}

TEST_F(MDICaption, TheButtonsSendTheirCommandsWhenReleasedOnThem)
{
    // Pressed on minimize, released elsewhere: nothing.
    const TPoint minimize = ButtonCentre(HTMINBUTTON);
    Click(minimize, TPoint{100, minimize.Y});
    EXPECT_FALSE(IsIconic(Window));

    Click(minimize, minimize);
    ASSERT_TRUE(IsIconic(Window));
    // The minimized child is its frame and caption, at the bottom left of the client.
    TRect outer;
    GetWindowRect(Window, &outer);
    EXPECT_EQ(outer.Height(), 2 * Frame() + GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(outer.Width(), GetSystemMetrics(SM_CXMINIMIZED));
    TRect client;
    GetClientRect(Window, &client);
    EXPECT_EQ(client.Height(), 0);
    // Its title still shows, and its first button now restores.
    HDC dc = GetWindowDC(Window);
    Integer text = 0;
    for (Integer x = Frame() + 20; x < Frame() + 60; ++x) {
        for (Integer y = Frame(); y < Frame() + GetSystemMetrics(SM_CYCAPTION) - 1; ++y) {
            text += GetPixel(dc, x, y) == GetSysColor(COLOR_CAPTIONTEXT) ? 1 : 0;
        }
    }
    ReleaseDC(Window, dc);
    EXPECT_GT(text, 10);
    const TPoint restore = ButtonCentre(HTMINBUTTON);
    Click(restore, restore);
    EXPECT_FALSE(IsIconic(Window));
    EXPECT_EQ(Child->BoundsRect(), (TRect{20, 30, 320, 230}));

    const TPoint maximize = ButtonCentre(HTMAXBUTTON);
    Click(maximize, maximize);
    EXPECT_TRUE(IsZoomed(Window));
    SendMessage(Window, WM_SYSCOMMAND, SC_RESTORE, 0);

    Child->OnClose = [](TObject *, TCloseAction &Action) { Action = caFree; };
    const TPoint close = ButtonCentre(HTCLOSE);
    Click(close, close);
    QCoreApplication::sendPostedEvents();
    Application->ProcessMessages();
    EXPECT_FALSE(IsWindow(Window));
}

TEST_F(MDICaption, ADoubleClickOnTheCaptionMaximizesAndRestoresOneOnTheIconCloses)
{
    const Integer y = Frame() + GetSystemMetrics(SM_CYCAPTION) / 2;
    DoubleClick(TPoint{120, y});
    ASSERT_TRUE(IsZoomed(Window));
    SendMessage(Window, WM_SYSCOMMAND, SC_RESTORE, 0);
    SendMessage(Window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    DoubleClick(TPoint{60, y});
    EXPECT_FALSE(IsIconic(Window));
    EXPECT_EQ(Child->BoundsRect(), (TRect{20, 30, 320, 230}));

    Child->OnClose = [](TObject *, TCloseAction &Action) { Action = caFree; };
    DoubleClick(TPoint{Frame() + 6, y});
    Application->ProcessMessages();
    EXPECT_FALSE(IsWindow(Window));
}
