#include "platform/tests/window_recorder.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_painting.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using window_test::TRecordingWindow;

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);

QRgb Rgb(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

/// A shown bordered window whose WM_PAINT fills the update area red and whose WM_ERASEBKGND
/// fills blue.
struct TPaintingWindow
{
    TPaintingWindow()
        : Window(WS_POPUP | WS_BORDER, Bounds(0, 0, 20, 10))
    {
        Window.Watch({WM_NCPAINT, WM_ERASEBKGND, WM_PAINT});
        Window.OnMessage = [this](TMessage &m, bool &handled) {
            if (m.Msg == WM_ERASEBKGND) {
                HBRUSH blue = CreateSolidBrush(Blue);
                const TRect client{0, 0, 18, 8};
                FillRect(reinterpret_cast<HDC>(m.WParam), &client, blue);
                DeleteObject(blue);
                m.Result = 1;
                handled = true;
            } else if (m.Msg == WM_PAINT) {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(Window.Handle(), &ps);
                Painted = ps.rcPaint;
                HBRUSH red = CreateSolidBrush(Red);
                const TRect all{-100, -100, 100, 100};
                FillRect(dc, &all, red);
                DeleteObject(red);
                EndPaint(Window.Handle(), &ps);
                handled = true;
            }
        };
        ShowWindow(Window.Handle(), SW_SHOWNA);
        Window.Clear();
    }

    TRecordingWindow Window;
    TRect Painted;
};

TEST(WindowPaint, FrameThenBackgroundThenClientIntoTheBackBuffer)
{
    TPaintingWindow p;
    ASSERT_TRUE(UpdateWindow(p.Window.Handle()));
    EXPECT_EQ(p.Window.Numbers(), (std::vector<UINT>{WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}));
    const QImage image = framework_bridge::WindowBackBuffer(p.Window.Handle());
    ASSERT_EQ(image.size(), QSize(20, 10));
    // The default frame of WS_BORDER, then the client area painted red over the blue erase.
    EXPECT_EQ(image.pixel(0, 0), Rgb(GetSysColor(COLOR_WINDOWFRAME)));
    EXPECT_EQ(image.pixel(19, 9), Rgb(GetSysColor(COLOR_WINDOWFRAME)));
    EXPECT_EQ(image.pixel(1, 1), Rgb(Red));
    EXPECT_EQ(image.pixel(18, 8), Rgb(Red));

    // Painted once: nothing more until something is invalidated.
    p.Window.Clear();
    UpdateWindow(p.Window.Handle());
    EXPECT_TRUE(p.Window.Numbers().empty());
}

TEST(WindowPaint, InvalidatedAreaIsAllThatPaints)
{
    TPaintingWindow p;
    UpdateWindow(p.Window.Handle());
    // Repaint the buffer white through a plain client context first.
    HDC dc = GetDC(p.Window.Handle());
    const TRect all{0, 0, 18, 8};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(p.Window.Handle(), dc);
    p.Window.Clear();

    const TRect part{2, 3, 5, 4};
    InvalidateRect(p.Window.Handle(), &part, false);
    TRect update;
    EXPECT_TRUE(GetUpdateRect(p.Window.Handle(), &update, false));
    EXPECT_EQ(update, part);
    UpdateWindow(p.Window.Handle());
    // No erase was asked for, and the frame stays.
    EXPECT_EQ(p.Window.Numbers(), (std::vector<UINT>{WM_PAINT}));
    EXPECT_EQ(p.Painted, part);
    EXPECT_FALSE(GetUpdateRect(p.Window.Handle(), &update, false));
    const QImage image = framework_bridge::WindowBackBuffer(p.Window.Handle());
    EXPECT_EQ(image.pixel(1 + 2, 1 + 3), Rgb(Red));
    EXPECT_EQ(image.pixel(1 + 4, 1 + 3), Rgb(Red));
    EXPECT_EQ(image.pixel(1 + 5, 1 + 3), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(1 + 2, 1 + 4), qRgb(255, 255, 255));
}

TEST(WindowPaint, HiddenWindowsAndValidatedAreasDoNotPaint)
{
    TRecordingWindow window(WS_POPUP, Bounds(0, 0, 10, 10));
    window.Watch({WM_NCPAINT, WM_ERASEBKGND, WM_PAINT});
    InvalidateRect(window.Handle(), nullptr, true);
    UpdateWindow(window.Handle());
    EXPECT_TRUE(window.Log().empty());

    ShowWindow(window.Handle(), SW_SHOWNA);
    ValidateRect(window.Handle(), nullptr);
    UpdateWindow(window.Handle());
    // The frame is still owed after showing; the client area was validated.
    EXPECT_EQ(window.Numbers(), (std::vector<UINT>{WM_NCPAINT}));
}

TEST(WindowPaint, QtPaintRunsTheSameCycleAndShowsTheBuffer)
{
    TPaintingWindow p;
    QWidget *widget = framework_bridge::WidgetOfWindow(p.Window.Handle());
    ASSERT_NE(widget, nullptr);
    // Qt painting the widget runs the window's paint cycle, then shows the buffer.
    const QImage shown = widget->grab().toImage();
    EXPECT_EQ(p.Window.Numbers(), (std::vector<UINT>{WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}));
    EXPECT_EQ(shown.pixelColor(5, 5).rgb(), Rgb(Red));
}

TEST(WindowPaint, WindowContextsCoverTheFrameAndRegionsShapeTheWindow)
{
    TRecordingWindow window(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 8, 8), nullptr, WS_EX_CLIENTEDGE);
    TRect client;
    GetClientRect(window.Handle(), &client);
    EXPECT_EQ(client, (TRect{0, 0, 4, 4}));
    HDC whole = GetWindowDC(window.Handle());
    EXPECT_EQ(WindowFromDC(whole), window.Handle());
    TRect box;
    GetClipBox(whole, &box);
    EXPECT_EQ(box, (TRect{0, 0, 8, 8}));
    ReleaseDC(window.Handle(), whole);
    EXPECT_EQ(WindowFromDC(whole), nullptr);

    SetWindowRgn(window.Handle(), CreateRectRgn(0, 0, 4, 4), false);
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(window.Handle(), copy), SIMPLEREGION);
    GetRgnBox(copy, &box);
    EXPECT_EQ(box, (TRect{0, 0, 4, 4}));
    DeleteObject(copy);
    HDC dc = GetDC(window.Handle());
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (TRect{0, 0, 2, 2})); // client (2, 2)-(6, 6) cut by the region
    ReleaseDC(window.Handle(), dc);
    SetWindowRgn(window.Handle(), nullptr, false);
    EXPECT_EQ(GetWindowRgn(window.Handle(), copy), RGN_ERROR);
}

/// Gives a layered window a picture of premultiplied 0xAARRGGBB pixels, top row first, through
/// UpdateLayeredWindow with per-pixel alpha.
bool UpdateLayeredPicture(HWND Window,
                          Integer Width,
                          Integer Height,
                          const std::vector<DWORD> &Pixels)
{
    HDC memory = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = Width;
    info.bmiHeader.biHeight = -Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits);
    if (bits == nullptr) {
        DeleteDC(memory);
        return false;
    }
    std::copy(Pixels.begin(), Pixels.end(), static_cast<DWORD *>(bits));
    HGDIOBJ old = SelectObject(memory, bitmap);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    TPoint origin;
    TSize size{Width, Height};
    const bool done = UpdateLayeredWindow(
        Window, nullptr, nullptr, &size, memory, &origin, 0, &blend, ULW_ALPHA);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return done;
}

/// Gives a window a WM_PAINT that fills it with one colour.
void PaintWith(TRecordingWindow &Window, COLORREF Colour)
{
    Window.OnMessage = [&Window, Colour](TMessage &m, bool &handled) {
        if (m.Msg == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(Window.Handle(), &ps);
            HBRUSH brush = CreateSolidBrush(Colour);
            const TRect all{0, 0, 1000, 1000};
            FillRect(dc, &all, brush);
            DeleteObject(brush);
            EndPaint(Window.Handle(), &ps);
            handled = true;
        }
    };
}

/// The program as it runs where nothing composes windows, for the scope of a test.
struct TNoCompositingManager
{
    TNoCompositingManager() { SetLayeredWindowsComposed(false); }
    ~TNoCompositingManager() { SetLayeredWindowsComposed(std::nullopt); }
    TNoCompositingManager(const TNoCompositingManager &) = delete;
    TNoCompositingManager &operator=(const TNoCompositingManager &) = delete;
};

// Where nothing composes windows, a window with per-pixel alpha (the splash) blends its picture
// itself over what it lies over. A window of the program that comes up beneath it after it showed
// (the main window, with its child windows) shows through its clear parts, not the screen as it
// was when the picture came up; once that window goes, it shows there no longer.
TEST(WindowPaint, AWindowBlendingItselfShowsTheProgramsWindowsThatCameUpBeneathIt)
{
    const TNoCompositingManager noCompositor;
    TRecordingWindow splash(WS_POPUP, Bounds(40, 30, 4, 3), nullptr, WS_EX_TOPMOST | WS_EX_LAYERED);
    // Opaque blue, but for a clear top-left corner and a half-clear black bottom-right one.
    std::vector<DWORD> pixels(12, 0xFF0000FF);
    pixels[0] = 0;
    pixels[11] = 0x80000000;
    ASSERT_TRUE(UpdateLayeredPicture(splash.Handle(), 4, 3, pixels));
    ShowWindow(splash.Handle(), SW_SHOWNOACTIVATE);

    TRecordingWindow main(WS_POPUP, Bounds(0, 0, 100, 80));
    PaintWith(main, Red);
    TRecordingWindow child(WS_CHILD | WS_VISIBLE, Bounds(43, 32, 10, 10), main.Handle());
    PaintWith(child, RGB(0, 200, 0));
    ShowWindow(main.Handle(), SW_SHOWNOACTIVATE);
    UpdateWindow(main.Handle());
    UpdateWindow(child.Handle());
    const auto shown
        = [&splash] { return framework_bridge::WidgetOfWindow(splash.Handle())->grab().toImage(); };
    QImage picture = shown();
    ASSERT_EQ(picture.size(), QSize(4, 3));
    EXPECT_EQ(picture.pixel(0, 0), Rgb(Red));
    EXPECT_EQ(picture.pixel(1, 1), Rgb(Blue));
    EXPECT_EQ(qRed(picture.pixel(3, 2)), 0);
    EXPECT_NEAR(qGreen(picture.pixel(3, 2)), 100, 1); // the child, half covered by black

    ShowWindow(main.Handle(), SW_HIDE);
    picture = shown();
    EXPECT_NE(picture.pixel(0, 0), Rgb(Red));
    EXPECT_EQ(picture.pixel(1, 1), Rgb(Blue));
}

/// A window manager that does not map the program's windows, for the scope of a test: every wait
/// for a window to come on the screen is counted and ends with the window still off it.
struct TUnmappingWindowManager
{
    TUnmappingWindowManager()
    {
        SetExposureWait([this](HWND window) {
            Waits.push_back(window);
            return false;
        });
    }
    ~TUnmappingWindowManager() { SetExposureWait(nullptr); }
    TUnmappingWindowManager(const TUnmappingWindowManager &) = delete;
    TUnmappingWindowManager &operator=(const TUnmappingWindowManager &) = delete;

    std::vector<HWND> Waits;
};

// A splash fades in through many updates of its picture. Where the window manager leaves it
// unmapped, the program waits for it once, not once per update; each picture still reaches the
// window. Shown anew, the window is waited for again.
TEST(WindowPaint, ALayeredWindowLeftUnmappedIsWaitedForOncePerShowing)
{
    TUnmappingWindowManager manager;
    TRecordingWindow splash(WS_POPUP, Bounds(0, 0, 1, 1), nullptr, WS_EX_TOPMOST | WS_EX_LAYERED);
    ASSERT_TRUE(UpdateLayeredPicture(splash.Handle(), 1, 1, {0xFF000010}));
    EXPECT_TRUE(manager.Waits.empty()); // not shown yet: nothing to wait for
    ShowWindow(splash.Handle(), SW_SHOWNOACTIVATE);
    for (const DWORD pixel : {0xFF000020u, 0xFF000030u, 0xFF000040u}) {
        ASSERT_TRUE(UpdateLayeredPicture(splash.Handle(), 1, 1, {pixel}));
    }
    EXPECT_EQ(manager.Waits, std::vector<HWND>{splash.Handle()});
    EXPECT_EQ(framework_bridge::LayeredWindowImage(splash.Handle()).pixel(0, 0),
              qRgba(0, 0, 0x40, 0xFF));

    ShowWindow(splash.Handle(), SW_HIDE);
    ShowWindow(splash.Handle(), SW_SHOWNOACTIVATE);
    ASSERT_TRUE(UpdateLayeredPicture(splash.Handle(), 1, 1, {0xFF000050}));
    ASSERT_TRUE(UpdateLayeredPicture(splash.Handle(), 1, 1, {0xFF000060}));
    EXPECT_EQ(manager.Waits, (std::vector<HWND>{splash.Handle(), splash.Handle()}));
}

TEST(WindowPaint, LayeredWindowsTakePerPixelAlphaOrAConstantAlpha)
{
    TRecordingWindow window(WS_POPUP, Bounds(0, 0, 2, 1), nullptr, WS_EX_LAYERED);
    // Half-transparent red (premultiplied), then opaque blue.
    EXPECT_TRUE(UpdateLayeredPicture(window.Handle(), 2, 1, {0x80800000, 0xFF0000FF}));
    const QImage image = framework_bridge::LayeredWindowImage(window.Handle());
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixel(0, 0), qRgba(0x80, 0, 0, 0x80));
    EXPECT_EQ(image.pixel(1, 0), qRgba(0, 0, 0xFF, 0xFF));
    EXPECT_FALSE(GetLayeredWindowAttributes(window.Handle(), nullptr, nullptr, nullptr));

    Byte alpha = 0;
    DWORD flags = 0;
    EXPECT_TRUE(SetLayeredWindowAttributes(window.Handle(), 0, 180, LWA_ALPHA));
    EXPECT_TRUE(GetLayeredWindowAttributes(window.Handle(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 180);
    EXPECT_EQ(flags, LWA_ALPHA);

    TRecordingWindow plain(WS_POPUP, Bounds(0, 0, 2, 1));
    EXPECT_FALSE(SetLayeredWindowAttributes(plain.Handle(), 0, 10, LWA_ALPHA));
}

} // namespace

namespace {

TEST(WindowPaint, RedrawOffCollectsInvalidationWithoutPainting)
{
    TPaintingWindow p;
    UpdateWindow(p.Window.Handle());
    p.Window.Clear();
    SendMessage(p.Window.Handle(), WM_SETREDRAW, 0, 0);
    InvalidateRect(p.Window.Handle(), nullptr, false);
    UpdateWindow(p.Window.Handle());
    EXPECT_TRUE(p.Window.Numbers().empty());
    SendMessage(p.Window.Handle(), WM_SETREDRAW, 1, 0);
    RedrawWindow(p.Window.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(p.Window.Numbers(), (std::vector<UINT>{WM_PAINT}));
}

} // namespace

TEST(WindowPaint, AWindowResizedByItsOwnPaintIsPaintedAgainInItsNewSize)
{
    TPaintingWindow p;
    bool resized = false;
    const auto paint = p.Window.OnMessage;
    p.Window.OnMessage = [&](TMessage &m, bool &handled) {
        paint(m, handled);
        if (m.Msg == WM_PAINT && !resized) {
            resized = true;
            MoveWindow(p.Window.Handle(), 0, 0, 30, 10, false);
        }
    };
    UpdateWindow(p.Window.Handle());
    p.Window.Clear();
    UpdateWindow(p.Window.Handle());
    const std::vector<UINT> numbers = p.Window.Numbers();
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), UINT(WM_PAINT)), 1);
    const QImage image = framework_bridge::WindowBackBuffer(p.Window.Handle());
    ASSERT_EQ(image.size(), QSize(30, 10));
    EXPECT_EQ(image.pixel(28, 8), Rgb(Red));
}
