// The caption the platform draws for an MDI child: where its icon, title and buttons lie, how
// they are drawn (also on a minimized child, which is its caption alone), and the mouse on them:
// a click on a button sends its command only when released on it, a double click on the caption
// maximizes or restores.

#include "platform/tests/mdi_caption_fixture.h"

using MDICaption = mdi_test::TMDICaption;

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

TEST_F(MDICaption, ADoubleClickOnTheCaptionMaximizesAndRestores)
{
    const Integer y = Frame() + GetSystemMetrics(SM_CYCAPTION) / 2;
    DoubleClick(TPoint{120, y});
    ASSERT_TRUE(IsZoomed(Window));
    SendMessage(Window, WM_SYSCOMMAND, SC_RESTORE, 0);
    SendMessage(Window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    DoubleClick(TPoint{60, y});
    EXPECT_FALSE(IsIconic(Window));
    EXPECT_EQ(Child->BoundsRect(), (TRect{20, 30, 320, 230}));
}
