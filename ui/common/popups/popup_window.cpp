/*
 * Shows a borderless form next to an owner rectangle and hides it again once activation moves
 * elsewhere. ShowPopup sets the order: font, then size, then position, because placing and
 * flipping both need the final width and height. Border style and spacing combine into one offset
 * per side, which moves the children inwards and enlarges the form. While the popup is active, the
 * message handling keeps the previously active window's caption drawn as active.
 */
#include "ui/common/popups/popup_window.h"

#include "platform/fw/framework_messages.h"
#include "platform/win/window/window_management.h"
#include "ui/common/windows/window_utils.h"

TqcPopupWindow::TqcPopupWindow(TComponent *AOwner)
    : TForm(AOwner)
{
    SetBorderStyle(bsNone);
    SetFormStyle(fsStayOnTop);
    FCanvas = std::make_unique<TqcCanvas>(Canvas());
}

TqcPopupWindow::~TqcPopupWindow()
{
    FCanvas.reset();
}

// These widths must agree with what DrawBorder paints, one pixel for a single edge and two for the
// nested ones, or the border could run into the child controls.
Integer TqcPopupWindow::GetBorderWidth(TqcPopupSide) const
{
    switch (FBorderStyle) {
    case pbsFrame:
    case pbsRaised:
        return 1;
    case pbsDoubleRaised:
        return 2;
    default:
        return 0;
    }
}

Integer TqcPopupWindow::GetClientOffset(TqcPopupSide ASide) const
{
    return GetBorderWidth(ASide) + FBorderSpace;
}

TRect TqcPopupWindow::GetInnerRect() const
{
    const TRect r = ClientRect();
    return TRect{r.Left + GetClientOffset(psLeft),
                 r.Top + GetClientOffset(psTop),
                 r.Right - GetClientOffset(psRight),
                 r.Bottom - GetClientOffset(psBottom)};
}

// Without an owner parent the stored bounds already count as screen coordinates. Otherwise only
// the corner is converted and the size is carried over.
TRect TqcPopupWindow::GetOwnerScreenBounds() const
{
    if (FOwnerParent == nullptr) {
        return FOwnerBounds;
    }
    const TPoint topLeft
        = FOwnerParent->ClientToScreen(TPoint{FOwnerBounds.Left, FOwnerBounds.Top});
    return Bounds(topLeft.X, topLeft.Y, FOwnerBounds.Width(), FOwnerBounds.Height());
}

TPoint TqcPopupWindow::CalculatePosition()
{
    const TRect r = GetOwnerScreenBounds();
    const Integer w = Width();
    const Integer h = Height();
    TqcPopupAlignment horz = FAlignHorz;
    TqcPopupAlignment vert = FAlignVert;
    TPoint p;
    // Captures by reference, so calling it again after a flip of horz or vert gives the new point.
    // Along the direction, start and end lie outside the owner; across it, they are flush with its
    // edges.
    auto place = [&] {
        if (horz == pahCenter) {
            p.X = (r.Left + r.Right - w) / 2;
        }
        if (vert == pahCenter) {
            p.Y = (r.Top + r.Bottom - h) / 2;
        }
        if (FDirection == pdVertical) {
            if (horz != pahCenter) {
                p.X = horz == pahStart ? r.Left : r.Right - w;
            }
            if (vert != pahCenter) {
                p.Y = vert == pahStart ? r.Top - h : r.Bottom;
            }
        } else {
            if (horz != pahCenter) {
                p.X = horz == pahStart ? r.Left - w : r.Right;
            }
            if (vert != pahCenter) {
                p.Y = vert == pahStart ? r.Top : r.Bottom - h;
            }
        }
    };
    place();
    const TPoint anchor{horz == pahCenter ? p.X : (horz == pahStart ? r.Left : r.Right),
                        vert == pahCenter ? p.Y : (vert == pahStart ? r.Top : r.Bottom)};
    const TRect work = GetWorkAreaAtPoint(anchor);

    // A flip needs both an overflow and more room opposite. With the owner at 500 to 520, a work
    // area of 0 to 600 and a height of 100, the popup below would end at 620; 500 pixels above
    // beat 80 below, so it moves up to 400.
    if (FDirection == pdVertical) {
        const bool moreRoomAbove = r.Top - work.Top > work.Bottom - r.Bottom;
        if (vert == pahEnd && p.Y + h > work.Bottom && moreRoomAbove) {
            vert = pahStart;
            place();
        } else if (vert == pahStart && p.Y < work.Top && !moreRoomAbove) {
            vert = pahEnd;
            place();
        }
    } else {
        const bool moreRoomLeft = r.Left - work.Left > work.Right - r.Right;
        if (horz == pahEnd && p.X + w > work.Right && moreRoomLeft) {
            horz = pahStart;
            place();
        } else if (horz == pahStart && p.X < work.Left && !moreRoomLeft) {
            horz = pahEnd;
            place();
        }
    }
    // Along the direction an uncentred popup is not pushed back, since that would slide it over
    // its owner. The left edge is corrected last, so a popup wider than the work area keeps its
    // left part visible.
    if (FDirection == pdVertical || horz == pahCenter) {
        if (p.X + w > work.Right) {
            p.X = work.Right - w;
        }
        if (p.X < work.Left) {
            p.X = work.Left;
        }
    }
    if (FDirection == pdHorizontal || vert == pahCenter) {
        if (p.Y + h > work.Bottom) {
            p.Y = work.Bottom - h;
        }
        if (p.Y < work.Top) {
            p.Y = work.Top;
        }
    }
    return p;
}

void TqcPopupWindow::AdjustSize()
{
    if (!FAdjustable) {
        return;
    }
    Integer right = 0;
    Integer bottom = 0;
    const Integer left = GetClientOffset(psLeft);
    const Integer top = GetClientOffset(psTop);
    // Extents come from the bounds before each child moves. With offsets of 3, a child at 0 to 100
    // moves to 3 to 103 and the form becomes 3 + 100 + 3 = 106 wide.
    for (Integer i = 0; i < ControlCount(); ++i) {
        TControl *control = Controls(i);
        const TRect b = control->BoundsRect();
        right = std::max(right, b.Right);
        bottom = std::max(bottom, b.Bottom);
        control->SetBounds(b.Left + left, b.Top + top, b.Width(), b.Height());
    }
    if (ControlCount() > 0) {
        SetWidth(left + right + GetClientOffset(psRight));
        SetHeight(top + bottom + GetClientOffset(psBottom));
    }
}

void TqcPopupWindow::InitPopup()
{
    if (FOwnerParent != nullptr) {
        Font()->Assign(FOwnerParent->Font());
    }
}

void TqcPopupWindow::DrawBorder()
{
    const TRect r{0, 0, Width(), Height()};
    switch (FBorderStyle) {
    case pbsFrame:
        FCanvas->DrawBorderStrips(r, FFrameColor, 1);
        break;
    case pbsRaised:
        FCanvas->Draw3DEdge(r, false, false);
        break;
    case pbsDoubleRaised:
        FCanvas->Draw3DEdge(r, false, true);
        FCanvas->Draw3DEdge(TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, false, false);
        break;
    default:
        break;
    }
}

void TqcPopupWindow::ClosePopup()
{
    Hide();
}

void TqcPopupWindow::ShowPopup()
{
    InitPopup();
    AdjustSize();
    const TPoint p = CalculatePosition();
    SetBounds(p.X, p.Y, Width(), Height());
    Show();
}

void TqcPopupWindow::Paint()
{
    TControlGuard guard(this);
    TForm::Paint();
    if (guard.Alive()) {
        DrawBorder();
    }
}

void TqcPopupWindow::Deactivate()
{
    // The inherited call can run event code that destroys the form, so the guard is asked before
    // the form is used again.
    TControlGuard guard(this);
    TForm::Deactivate();
    if (guard.Alive()) {
        ClosePopup();
    }
}

void TqcPopupWindow::Dispatch(TMessage &Message)
{
    TControlGuard guard(this);
    switch (Message.Msg) {
    case WM_ACTIVATE:
        if (LOWORD(Message.WParam) != WA_INACTIVE) {
            // The owner keeps an active caption while its popup has the focus.
            FPrevActiveWindow = reinterpret_cast<HWND>(Message.LParam);
            if (FPrevActiveWindow != nullptr) {
                SendMessage(FPrevActiveWindow, WM_NCACTIVATE, 1, 0);
            }
        }
        // SendMessage returns only after the other window's procedure has run, and that code may
        // have destroyed this form.
        if (guard.Alive()) {
            TForm::Dispatch(Message);
        }
        return;
    case WM_ACTIVATEAPP:
        TForm::Dispatch(Message);
        if (guard.Alive() && Message.WParam == 0) {
            // The handle dates from the last activation, so its window may be gone by now.
            if (FPrevActiveWindow != nullptr && IsWindow(FPrevActiveWindow)) {
                SendMessage(FPrevActiveWindow, WM_NCACTIVATE, 0, 0);
            }
            if (guard.Alive()) {
                ClosePopup();
            }
        }
        return;
    case CM_VISIBLECHANGED:
        TForm::Dispatch(Message);
        if (guard.Alive()) {
            VisibleChanged();
        }
        return;
    default:
        TForm::Dispatch(Message);
    }
}
