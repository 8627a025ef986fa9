/*
 * Tests of dragging from a control: the drag object and its class, telling a click from a drag,
 * the cursor, the drag image and the frame window used while sizing. A drag source with switchable
 * answers sits on a test host, and the shared drag manager asks it for its drag object and picture
 * as a drag goes on. Since that manager, the mouse capture and the keyboard state outlive a single
 * test, the fixture resets them around each one.
 */
#include "platform/fw/actions/drag_image_window.h"
#include "platform/fw/actions/drag_manager.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_painting.h"
#include "ui/common/controls/control.h"
#include "ui/common/dragdrop/drag_and_drop.h"
#include "ui/common/dragdrop/drag_images.h"
#include "ui/common/tests/control_test_host.h"
#include "ui/common/windows/cursor_table.h"
#include "ui/common/windows/message_windows.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

/// A drag object a control names as its class; it counts the ones alive.
class TCountedDragObject : public TqcDragControlObject
{
    FW_CLASS(TCountedDragObject, TqcDragControlObject)

public:
    explicit TCountedDragObject(IDragControl *AControl)
        : TqcDragControlObject(AControl)
    {
        ++Alive;
    }
    ~TCountedDragObject() override { --Alive; }
    // Shared by all objects of the class, so a test that expects 0 at its end shows that the drag
    // freed its object.
    static inline Integer Alive = 0;
};

// A control whose answers to the drag code are set through fields, so one class covers accepted,
// refused, pictured and plain drags.
class TDragSource : public TqcControl
{
    FW_CLASS(TDragSource, TqcControl)

public:
    using TqcControl::TqcControl;
    Integer Releases = 0;
    // With no size there are no drag images, although HasDragImages says yes; the size alone
    // switches the picture on.
    TPoint ImageSize{0, 0};
    // Left empty, the inherited class is used; otherwise the next drag creates an object of the
    // class named here.
    TqcDragControlObjectClass DragObjectClass;
    bool RefusesDragObjects = false;

protected:
    bool AcceptsDragObject(TDragObject *) const override { return !RefusesDragObjects; }
    TqcDragControlObjectClass GetDragObjectClass() const override
    {
        return DragObjectClass ? DragObjectClass : TqcControl::GetDragObjectClass();
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override
    {
        ++Releases;
        TqcControl::MouseUp(Button, Shift, X, Y);
    }
    bool HasDragImages() const override { return true; }
    TPoint GetDragImageSize() const override { return ImageSize; }
    void PaintDragImage(TqcCanvas *ACanvas, const TRect &R) override
    {
        // The bottom-left pixel's colour is the image's transparent colour.
        ACanvas->FillRectWithColor(R, clRed);
        // One pixel in the lower left corner: for a rectangle of 16 by 8 at the origin this is {0,
        // 7, 1, 8}. The rest stays red and visible.
        ACanvas->FillRectWithColor(TRect{R.Left, R.Bottom - 1, R.Left + 1, R.Bottom}, clBlue);
    }
};

class DragDrop : public ::testing::Test
{
protected:
    DragDrop()
    {
        Byte keys[256] = {};
        // Clears all keys, so that a Ctrl key set down by an earlier test does not change the
        // cursor or the drag here.
        SetKeyboardState(keys);
        Control->SetParent(Host.get());
        Control->SetBounds(10, 10, 100, 60);
        Host->Show();
    }
    ~DragDrop() override
    {
        ReleaseCapture();
        // Ends a drag that a failed test may have left running, while its control still exists:
        // the host is destroyed only after this body.
        DragManager().CancelDrag();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TOwnedPtr<control_test::TTestHost> Host{new control_test::TTestHost(nullptr)};
    TDragSource *Control = new TDragSource(Host.get());
};

TEST_F(DragDrop, APressAndReleaseInsideTheThresholdStartsNoDrag)
{
    Control->SetDragMode(dmAutomatic);
    // Press, move and release are all posted before the first is handled, so a wait for a drag
    // begun by the press finds the other two in the queue. The pointer moves one pixel each way,
    // which is still a click.
    SimulateMouse(
        Control->Handle(), WM_LBUTTONDOWN, TPoint{20, 20}, MK_LBUTTON, TInputDelivery::Post);
    SimulateMouse(
        Control->Handle(), WM_MOUSEMOVE, TPoint{21, 21}, MK_LBUTTON, TInputDelivery::Post);
    SimulateMouse(Control->Handle(), WM_LBUTTONUP, TPoint{21, 21}, 0, TInputDelivery::Post);
    QCoreApplication::processEvents();
    EXPECT_FALSE(DragManager().Dragging());
    // The release reaches the control once, neither lost to the drag detection nor delivered
    // twice.
    EXPECT_EQ(Control->Releases, 1);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DragDrop, TheDragObjectIsOfTheClassTheControlNames)
{
    DragManager().BeginDrag(Control, TPoint{50, 40}, false);
    // With false as the last argument the drag is not on yet, but its object already exists and
    // can be examined.
    EXPECT_EQ(DragManager().DragObject()->ClassType(), TqcDragControlObject::StaticClass());
    DragManager().CancelDrag();

    // The class is asked for when a drag begins, so the first drag is cancelled before this is
    // changed.
    Control->DragObjectClass = TqcDragControlObjectClass::Of<TCountedDragObject>();
    DragManager().BeginDrag(Control, TPoint{50, 40}, false);
    ASSERT_NE(DragManager().DragObject(), nullptr);
    EXPECT_EQ(DragManager().DragObject()->ClassType(), TCountedDragObject::StaticClass());
    // The cast is sound because the class was compared just above and derives from the target
    // type.
    EXPECT_EQ(static_cast<TDragControlObject *>(DragManager().DragObject())->Control(),
              static_cast<IDragControl *>(Control));
    EXPECT_EQ(TCountedDragObject::Alive, 1);
    DragManager().CancelDrag();
    EXPECT_EQ(TCountedDragObject::Alive, 0) << "it frees itself when the drag is over";
}

TEST_F(DragDrop, ARefusedDragObjectIsFreedAndTheDragCancelled)
{
    Control->DragObjectClass = TqcDragControlObjectClass::Of<TCountedDragObject>();
    Control->RefusesDragObjects = true;
    // Asks for an immediate drag, and still nothing is left of it: the control's refusal frees the
    // object and ends the drag.
    DragManager().BeginDrag(Control, TPoint{50, 40}, true);
    EXPECT_EQ(TCountedDragObject::Alive, 0);
    EXPECT_FALSE(DragManager().Dragging());
    EXPECT_EQ(DragManager().DragObject(), nullptr);
}

// Checks the ways out of DetectDrag. Each case queues one message before the call, which then
// fetches it and returns; without it the call would have nothing to end on.
TEST_F(DragDrop, DetectDragEndsOnEscapeReleaseOrLeavingTheSquare)
{
    struct TCase
    {
        const char *Name;
        std::function<void(HWND)> Post;
        TqcDragDetect Result;
    };
    const TCase cases[] = {
        {"Escape down",
         [](HWND W) { SimulateKey(W, VK_ESCAPE, true, TInputDelivery::Post); },
         ddCancelled},
        {"Escape up",
         [](HWND W) { SimulateKey(W, VK_ESCAPE, false, TInputDelivery::Post); },
         ddCancelled},
        {"released",
         [](HWND W) {
             // One pixel from the start at (50, 30), so the button goes up inside the square. The
             // move case goes 40 pixels to the right and leaves it.
             SimulateMouse(W, WM_LBUTTONUP, TPoint{51, 31}, 0, TInputDelivery::Post);
         },
         ddReleased},
        {"moved away",
         [](HWND W) {
             SimulateMouse(W, WM_MOUSEMOVE, TPoint{90, 31}, MK_LBUTTON, TInputDelivery::Post);
         },
         ddDrag},
    };
    std::vector<UINT> seen;
    Control->OnKeyDown = [&seen](TObject *, Word &, TShiftState) { seen.push_back(WM_KEYDOWN); };
    Control->OnKeyUp = [&seen](TObject *, Word &, TShiftState) { seen.push_back(WM_KEYUP); };
    const TPoint start = Control->ClientToScreen(TPoint{50, 30});
    Control->SetFocus();
    for (const TCase &c : cases) {
        seen.clear();
        const Integer releases = Control->Releases;
        // DetectDrag is given only a window and no point, so the pointer is put at the start
        // position first.
        SetCursorPos(start.X, start.Y);
        c.Post(Control->Handle());
        EXPECT_EQ(DetectDrag(Control->Handle()), c.Result) << c.Name;
        EXPECT_EQ(GetCapture(), nullptr) << c.Name;
        EXPECT_FALSE(DragManager().Dragging()) << c.Name;
        if (c.Result == ddCancelled) {
            // Detection looks at the key without using it up: one key message, down or up, is
            // still handled by the control.
            EXPECT_EQ(seen.size(), 1u) << c.Name << ": the key still reaches the control";
        }
        if (c.Result == ddReleased) {
            // The same holds for the button: its release is passed on to the control as well.
            EXPECT_EQ(Control->Releases, releases + 1) << c.Name;
        }
    }
}

TEST_F(DragDrop, CtrlShowsTheCopyCursorOverAnAcceptingTarget)
{
    InitializeControlsUnit();
    // Made directly, without the drag manager, since only its choice of cursor is of interest.
    TqcDragControlObject object(Control);
    EXPECT_NE(object.GetDragCursor(true, 0, 0), crqcDragCopy);
    Byte keys[256] = {};
    // The high bit of a key's byte means that the key is down.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    EXPECT_EQ(object.GetDragCursor(true, 0, 0), crqcDragCopy);
    // Ctrl changes nothing when the target does not accept the drop.
    EXPECT_NE(object.GetDragCursor(false, 0, 0), crqcDragCopy);
}

TEST_F(DragDrop, DragImagesNeedASize)
{
    EXPECT_EQ(Control->GetDragImages(), nullptr);
    auto *other = new TDragSource(Host.get());
    other->ImageSize = TPoint{16, 8};
    TDragImageList *images = other->GetDragImages();
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->Width(), 16);
    EXPECT_EQ(images->Count(), 1);
}

TEST_F(DragDrop, TheDragImageFollowsThePointerUntilTheDragEnds)
{
    Control->ImageSize = TPoint{16, 8};
    DragManager().BeginDrag(Control, TPoint{50, 40}, false);
    EXPECT_EQ(DragImageWindow(), nullptr) << "nothing shows before the drag is on";
    // The first move turns the waiting drag into a running one, and the picture's window appears
    // with it.
    DragManager().MouseMove(TPoint{120, 90});
    TDragImageWindow *window = DragImageWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    // Its corner is at the pointer and its size is that of the picture: 120 + 16 and 90 + 8.
    EXPECT_EQ(window->BoundsRect(), (TRect{120, 90, 136, 98}));
    EXPECT_EQ(window->Image()->Canvas()->Pixels(8, 4), clRed);
    // The point is inside the window, yet the answer is transparent, so the windows beneath are
    // still found as drop targets.
    EXPECT_EQ(SendMessage(window->Handle(), WM_NCHITTEST, 0, MAKELPARAM(125, 95)), HTTRANSPARENT);

    // It follows the pointer, also while hidden; hiding nests.
    HideDragImage();
    // Hidden twice, the window needs two calls of ShowDragImage: after the first it is still
    // invisible.
    HideDragImage();
    DragManager().MouseMove(TPoint{130, 100});
    EXPECT_EQ(DragImageWindow(), window);
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(window->Left(), 130);
    ShowDragImage();
    EXPECT_FALSE(window->Visible());
    ShowDragImage();
    EXPECT_TRUE(window->Visible());

    // The end of the drag takes it away; the source freed its images meanwhile.
    DragManager().KeyDown(VK_ESCAPE);
    EXPECT_EQ(DragImageWindow(), nullptr);

    // A control without a picture drags without a window.
    Control->ImageSize = TPoint{0, 0};
    DragManager().BeginDrag(Control, TPoint{50, 40}, true);
    EXPECT_EQ(DragImageWindow(), nullptr);
    DragManager().CancelDrag();
}

TEST_F(DragDrop, DragImagesAreTranslucentAndLetTheMouseThrough)
{
    TOwnedPtr<TqcCustomDragImage> image(new TqcCustomDragImage);
    image->SetBounds(100, 100, 20, 20);
    image->ShowNoActivate();
    EXPECT_EQ(SendMessage(image->Handle(), WM_NCHITTEST, 0, MAKELPARAM(105, 105)), HTTRANSPARENT);
    Byte alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(image->Handle(), nullptr, &alpha, &flags));
    // Out of 255, so roughly 70 percent opaque. The colour key is not asked for, hence the null
    // argument above.
    EXPECT_EQ(alpha, 180);
}

TEST_F(DragDrop, TheSizeFrameIsABandAndKeepsItOnTooSmallRectangles)
{
    TOwnedPtr<TqcSizeFrame> frame(new TqcSizeFrame(3));
    frame->HandleNeeded();
    // The window is 40 by 30 with a band of 3, and its region counts from the window's own corner.
    // So (38, 28) is on the lower right band, while (3, 3) is the first pixel inside it.
    frame->SetFrameRect(TRect{100, 100, 140, 130});
    // GetWindowRgn copies into an existing region, so an empty one is made first; it belongs to
    // the test, which deletes it at the end.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(frame->Handle(), region), 0);
    EXPECT_TRUE(PtInRegion(region, 1, 1));
    EXPECT_TRUE(PtInRegion(region, 38, 28));
    EXPECT_FALSE(PtInRegion(region, 3, 3));
    EXPECT_FALSE(PtInRegion(region, 20, 15));

    // Too small for a band: the window keeps the band it had.
    frame->SetFrameRect(TRect{100, 100, 105, 140});
    GetWindowRgn(frame->Handle(), region);
    EXPECT_FALSE(PtInRegion(region, 20, 15));
    EXPECT_TRUE(PtInRegion(region, 38, 28));
    DeleteObject(region);
}

} // namespace
