/*
 * Popup windows that give feedback during a drag or resize. The base class prepares a window that
 * can be translucent, answers the erase message without erasing and lets mouse hits fall through.
 * The frame derived from it is a full rectangle whose window region is cut down to a ring, so
 * Paint fills the whole client area and the region decides what shows.
 */
#include "ui/common/dragdrop/drag_images.h"

#include "platform/fw/forms/screen.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"

// TqcCustomDragImage

TqcCustomDragImage::TqcCustomDragImage(TComponent *AOwner)
    : TqcPopupWindow(AOwner)
{
    SetBounds(Left(), Top(), 0, 0);
}

void TqcCustomDragImage::CreateParams(TCreateParams &Params)
{
    TqcPopupWindow::CreateParams(Params);
    TCustomForm *owner = PopupParent() != nullptr ? PopupParent() : Screen->ActiveForm();
    // This window can be the active form itself, and a window cannot own itself.
    if (owner != nullptr && owner != this) {
        Params.WndParent = owner->Handle();
    }
    Params.WindowClass.style |= CS_SAVEBITS;
    if (FAlphaBlending) {
        Params.ExStyle |= WS_EX_LAYERED;
    }
}

void TqcCustomDragImage::CreateWnd()
{
    TqcPopupWindow::CreateWnd();
    if (FAlphaBlending) {
        // A layered window stays invisible until its attributes are set, and they belong to the
        // handle, so this follows each creation.
        SetLayeredWindowAttributes(WindowHandle(), 0, FAlphaBlendValue, LWA_ALPHA);
    }
}

void TqcCustomDragImage::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        Message.Result = 1;
        return;
    case WM_NCHITTEST:
        // The mouse goes through to the window underneath.
        Message.Result = HTTRANSPARENT;
        return;
    default:
        TqcPopupWindow::Dispatch(Message);
    }
}

void TqcCustomDragImage::ShowNoActivate()
{
    ShowWindow(Handle(), SW_SHOWNA);
    Update();
}

// TqcSizeFrame

TqcSizeFrame::TqcSizeFrame(Integer AFrameWidth)
    : FFrameWidth(AFrameWidth)
    , FRegion(std::make_unique<TqcRegion>())
    , FPattern(new TBitmap(8, 8, pf24bit))
{
    // CreateParams and CreateWnd read the flag, so it has to be set before the handle exists.
    SetAlphaBlending(false);
    // A 50 % checker of black and white.
    for (Integer y = 0; y < 8; ++y) {
        for (Integer x = 0; x < 8; ++x) {
            FPattern->Canvas()->SetPixels(x, y, (x + y) % 2 == 0 ? clBlack : clWhite);
        }
    }
    Canvas()->Brush()->SetBitmap(FPattern.get());
}

TqcSizeFrame::~TqcSizeFrame()
{
    // FPattern is freed right after this body while the canvas lives on in the base, so the brush
    // must let go of it first.
    Canvas()->Brush()->SetBitmap(nullptr);
}

void TqcSizeFrame::SetFrameRect(const TRect &R)
{
    // Region coordinates count from the window's own corner, hence 0, 0. SetBounds hollows out
    // this solid region, so it has to be made first.
    FRegion = std::make_unique<TqcRegion>(0, 0, R.Width(), R.Height());
    SetBounds(R.Left, R.Top, R.Width(), R.Height());
}

void TqcSizeFrame::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    TqcCustomDragImage::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FRegion == nullptr || !HandleAllocated() || 2 * FFrameWidth >= AWidth
        || 2 * FFrameWidth >= AHeight) {
        return;
    }
    if (!FFillSelection) {
        // The inside is what stays inside after moving the region by the frame width each way.
        auto inner = std::make_unique<TqcRegion>();
        inner->CombineWith(FRegion.get(), roSet);
        // For 100 x 50 and a frame of 2, the four shifts have 2..98 by 2..48 in common;
        // subtracting that leaves a ring 2 pixels thick.
        const TPoint shifts[]
            = {{FFrameWidth, 0}, {0, FFrameWidth}, {-FFrameWidth, 0}, {0, -FFrameWidth}};
        for (const TPoint &shift : shifts) {
            auto moved = new TqcRegion;
            moved->CombineWith(FRegion.get(), roSet);
            moved->OffsetBy(shift.X, shift.Y);
            inner->CombineWith(moved, roIntersect, true);
        }
        FRegion->CombineWith(inner.release(), roSubtract, true);
    }
    HRGN current = CreateRectRgn(0, 0, 0, 0);
    const bool hasRegion = GetWindowRgn(WindowHandle(), current) != 0;
    if (!hasRegion || !FRegion->IsEqualHandle(current)) {
        HRGN copy = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(copy, FRegion->Handle(), nullptr, RGN_COPY);
        // The system owns the region after this call, so it gets a copy and FRegion keeps its own
        // handle.
        SetWindowRgn(WindowHandle(), copy, 1);
    }
    DeleteObject(current);
}

void TqcSizeFrame::Paint()
{
    Canvas()->Brush()->SetBitmap(FPattern.get());
    Canvas()->FillRect(ClientRect());
}
