#include "platform/fw/framework_messages.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/tests/window_control_host.h"
#include "platform/tests/window_recorder.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/shell/drop_files.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_painting.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

using window_test::TRecordingControl;
using window_test::TTestHost;

namespace {

QRgb Rgb(TColor color)
{
    const COLORREF c = ColorToColorRef(color);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

/// A control without a window that fills itself with its colour and records its events.
class TBox : public TGraphicControl
{
public:
    explicit TBox(TComponent *AOwner)
        : TGraphicControl(AOwner)
    {}
    std::vector<std::string> Events;

protected:
    void Paint() override
    {
        Canvas()->Brush()->SetColor(Color());
        Canvas()->FillRect(ClientRect());
    }
    void MouseDown(TMouseButton, TShiftState, Integer X, Integer Y) override
    {
        Events.push_back("MouseDown " + std::to_string(X) + "," + std::to_string(Y));
    }
    void Click() override { Events.push_back("Click"); }
    void DoMouseEnter() override { Events.push_back("MouseEnter"); }
    void DoMouseLeave() override { Events.push_back("MouseLeave"); }
};

class WindowControlPaint : public ::testing::Test
{
protected:
    window_test::TNoInputFilter NoFilter;

    WindowControlPaint()
    {
        Byte keys[256] = {};
        SetKeyboardState(keys);
        Host->SetColor(clWhite);
        Host->Show();
        Box->SetParent(Host.get());
        Box->SetBounds(10, 10, 20, 10);
        Box->SetColor(clRed);
    }
    ~WindowControlPaint() override { ReleaseCapture(); }

    TOwnedPtr<TTestHost> Host{new TTestHost(nullptr)};
    TBox *Box = new TBox(Host.get());
};

TEST_F(WindowControlPaint, CustomAndGraphicControlsPaintIntoTheBackBuffer)
{
    Host->OnPaint = [&](TObject *) {
        Host->Canvas()->Brush()->SetColor(clBlue);
        Host->Canvas()->FillRect(TRect{0, 0, 5, 5});
    };
    Host->Repaint();
    const QImage image = framework_bridge::WindowBackBuffer(Host->WindowHandle());
    EXPECT_EQ(image.pixel(0, 0), Rgb(clBlue));  // Paint
    EXPECT_EQ(image.pixel(6, 6), Rgb(clWhite)); // the background the brush erased
    EXPECT_EQ(image.pixel(10, 10), Rgb(clRed)); // the graphic child, in its place
    EXPECT_EQ(image.pixel(29, 19), Rgb(clRed));
    EXPECT_EQ(image.pixel(30, 19), Rgb(clWhite));

    // A moved child is painted anew at its new place.
    Box->SetLeft(40);
    Host->Update();
    const QImage moved = framework_bridge::WindowBackBuffer(Host->WindowHandle());
    EXPECT_EQ(moved.pixel(10, 10), Rgb(clWhite));
    EXPECT_EQ(moved.pixel(40, 10), Rgb(clRed));

    // Drawing on the canvas outside painting goes to the same buffer.
    Host->Canvas()->Brush()->SetColor(clLime);
    Host->Canvas()->FillRect(TRect{100, 100, 101, 101});
    EXPECT_EQ(framework_bridge::WindowBackBuffer(Host->WindowHandle()).pixel(100, 100),
              Rgb(clLime));
}

TEST_F(WindowControlPaint, TheParentRoutesTheMouseToGraphicChildren)
{
    SimulateMouse(Host->WindowHandle(), WM_MOUSEMOVE, TPoint{50, 50});
    SimulateMouse(Host->WindowHandle(), WM_MOUSEMOVE, TPoint{12, 13});
    SimulateMouse(Host->WindowHandle(), WM_LBUTTONDOWN, TPoint{12, 13});
    // The parent holds the capture for the child: a release anywhere still reaches it.
    EXPECT_EQ(GetCaptureControl(), Box);
    EXPECT_EQ(GetCapture(), Host->WindowHandle());
    SimulateMouse(Host->WindowHandle(), WM_LBUTTONUP, TPoint{15, 13});
    EXPECT_EQ(GetCaptureControl(), nullptr);
    SimulateMouse(Host->WindowHandle(), WM_MOUSEMOVE, TPoint{50, 50});
    EXPECT_EQ(Box->Events,
              (std::vector<std::string>{"MouseEnter", "MouseDown 2,3", "Click", "MouseLeave"}));
}

TEST_F(WindowControlPaint, DroppedFilesArriveAsTheWindowsMessage)
{
    HWND window = Host->Handle();
    QStringList received;
    TPoint where;
    Host->SetWindowProc([&, previous = Host->WindowProc()](TMessage &m) {
        if (m.Msg == WM_DROPFILES) {
            auto drop = reinterpret_cast<HDROP>(m.WParam);
            for (UINT i = 0; i < DragQueryFile(drop, DRAG_QUERY_FILE_COUNT, nullptr); ++i) {
                QString name;
                DragQueryFile(drop, i, &name);
                received << name;
            }
            DragQueryPoint(drop, &where);
            DragFinish(drop);
            return;
        }
        previous(m);
    });
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.wav")),
                  QUrl(QStringLiteral("https://example.org/b.wav"))});
    QWidget *widget = framework_bridge::WidgetOfWindow(window);
    // As the window system does it: the drag enters (and is accepted or not), then drops.
    const auto dropOnWidget = [&] {
        QDragEnterEvent enter(QPoint(7, 8), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &enter);
        const bool accepted = enter.isAccepted();
        QDropEvent drop(QPointF(7, 8), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &drop);
        return accepted;
    };
    EXPECT_FALSE(dropOnWidget()); // the window does not take files yet
    EXPECT_TRUE(received.isEmpty());

    DragAcceptFiles(window, true);
    EXPECT_TRUE(dropOnWidget());
    EXPECT_EQ(received, QStringList{QStringLiteral("/tmp/a.wav")});
    EXPECT_EQ(where, (TPoint{7, 8}));
    Host->SetWindowProc([&](TMessage &m) { Host->WndProc(m); });
}

} // namespace

namespace {

TEST(WindowAccess, DialogsOfAControlAreParentedToItsTopLevelWidget)
{
    TOwnedPtr<TTestHost> host(new TTestHost(nullptr));
    host->Show();
    auto *child = new TRecordingControl(host.get());
    child->SetParent(host.get());
    QWidget *top = framework_bridge::WidgetOfWindow(host->WindowHandle());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(framework_bridge::DialogParentOf(child->Handle()), top);
    EXPECT_EQ(framework_bridge::DialogParentOf(nullptr), nullptr);
    HWND hidden = AllocateHWnd([](TMessage &) {});
    EXPECT_EQ(framework_bridge::DialogParentOf(hidden), nullptr);
    DeallocateHWnd(hidden);
}

TEST(WindowAccess, AChildMadeHiddenBeforeItsParentShowsStaysHidden)
{
    window_test::TRecordingWindow parent(WS_POPUP, Bounds(10, 10, 100, 80));
    window_test::TRecordingWindow hidden(WS_CHILD, Bounds(0, 0, 40, 20), parent.Handle());
    window_test::TRecordingWindow shown(
        WS_CHILD | WS_VISIBLE, Bounds(0, 30, 40, 20), parent.Handle());
    ShowWindow(parent.Handle(), SW_SHOWNOACTIVATE);
    EXPECT_FALSE(framework_bridge::WidgetOfWindow(hidden.Handle())->isVisible());
    EXPECT_TRUE(framework_bridge::WidgetOfWindow(shown.Handle())->isVisible());
    ShowWindow(hidden.Handle(), SW_SHOWNOACTIVATE);
    EXPECT_TRUE(framework_bridge::WidgetOfWindow(hidden.Handle())->isVisible());
}

} // namespace
