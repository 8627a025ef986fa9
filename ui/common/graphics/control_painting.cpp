// Painting a control (and its windowed children) into a canvas, and the parent's background
// beneath a control.

#include "platform/fw/controls/win_control.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/drawing.h"

#include <algorithm>

namespace {

bool InStopList(TControl *AControl, const std::vector<TControl *> *AStopList)
{
    return AStopList != nullptr
           && std::find(AStopList->begin(), AStopList->end(), AControl) != AStopList->end();
}

} // namespace

// Paints the control with its top left corner at (AX, AY), then recurses into its visible windowed
// children. R is the part to paint, in the control's own coordinates.
void PaintControlTo(TWinControl *AControl,
                    TqcCanvas *ACanvas,
                    Integer AX,
                    Integer AY,
                    const TRect &R,
                    bool ADrawBorder,
                    const std::vector<TControl *> *AStopList)
{
    if (AControl == nullptr || ACanvas == nullptr || AControl->IsDestroying()) {
        return;
    }
    ACanvas->PushDC();
    HDC dc = ACanvas->GetHandle();
    // A window origin of -AX moves output right by AX: with AX = 10, the control's x = 0 lands
    // where the caller's x = 10 was. PopDC undoes this, so each sibling starts from its parent's
    // origin.
    OffsetWindowOrgEx(dc, -AX, -AY, nullptr);
    if (RectVisible(dc, &R) != 0) {
        AControl->SetControlState(AControl->ControlState() + TControlState{csPaintCopy});
        if (ADrawBorder) {
            TRect frame = Bounds(0, 0, AControl->Width(), AControl->Height());
            // Without a window handle both styles count as 0 and no edge is drawn.
            const LONG_PTR exStyle = AControl->HandleAllocated()
                                         ? GetWindowLong(AControl->WindowHandle(), GWL_EXSTYLE)
                                         : 0;
            const LONG_PTR style = AControl->HandleAllocated()
                                       ? GetWindowLong(AControl->WindowHandle(), GWL_STYLE)
                                       : 0;
            if ((exStyle & WS_EX_CLIENTEDGE) != 0) {
                DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
            } else if ((style & WS_BORDER) != 0) {
                DrawEdge(
                    dc, &frame, BDR_RAISEDOUTER | BDR_SUNKENOUTER, BF_RECT | BF_ADJUST | BF_FLAT);
            }
            // BF_ADJUST has shrunk the frame to the inside of the edge, so painting is now clipped
            // to that inside and (0, 0) moves to its corner. With a 2-pixel edge, frame.Left is 2.
            // Children inherit both.
            ACanvas->IntersectClip(frame);
            OffsetWindowOrgEx(dc, -frame.Left, -frame.Top, nullptr);
        }
        ACanvas->Canvas()->Lock();
        ACanvas->PushClipRegion();
        if (AControl->HandleAllocated()) {
            HRGN region = CreateRectRgn(0, 0, 0, 0);
            if (GetWindowRgn(AControl->WindowHandle(), region) != RGN_ERROR) {
                // The region handle has one owner on either path: the wrapper, which
                // ApplyClipRegion then takes over, or this function, which deletes it when the
                // window has no region.
                auto *windowRegion = new TqcRegion(region);
                ACanvas->ApplyClipRegion(windowRegion, roIntersect, true, true);
            } else {
                DeleteObject(region);
            }
        }
        ACanvas->IntersectClip(R);
        AControl->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        AControl->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
        // Drops the window region and R from the clip before the children are painted; each child
        // applies its own.
        ACanvas->PopClipRegion();
        ACanvas->Canvas()->Unlock();

        for (Integer i = 0; i < AControl->ControlCount(); ++i) {
            TControl *child = AControl->Controls(i);
            // Ends the loop rather than skipping one child, so later siblings are left out too.
            // The test comes before the visibility check, so a hidden control in the list also
            // stops it.
            if (InStopList(child, AStopList)) {
                break;
            }
            auto *windowed = dynamic_cast<TWinControl *>(child);
            if (windowed == nullptr || !windowed->Visible()) {
                continue;
            }
            const TRect bounds = windowed->BoundsRect();
            // Moves R into the child's coordinates: R.Left = 50 and a child at Left = 30 give 20.
            const TRect childRect{R.Left - bounds.Left,
                                  R.Top - bounds.Top,
                                  R.Right - bounds.Left,
                                  R.Bottom - bounds.Top};
            PaintControlTo(windowed, ACanvas, bounds.Left, bounds.Top, childRect, true, AStopList);
        }
        AControl->SetControlState(AControl->ControlState() - TControlState{csPaintCopy});
    }
    ACanvas->PopDC();
}

// Paints the parent, shifted so that the control's corner falls on the canvas's (0, 0). For a
// control at (20, 10), R = (0, 0, 5, 5) becomes (20, 10, 25, 15) in the parent.
void DrawParentBackground(TWinControl *AControl, TqcCanvas *ACanvas, const TRect &R)
{
    if (AControl == nullptr || AControl->Parent() == nullptr) {
        return;
    }
    const TPoint position{AControl->Left(), AControl->Top()};
    const TRect inParent{
        R.Left + position.X, R.Top + position.Y, R.Right + position.X, R.Bottom + position.Y};
    // Stopping at the control itself limits the siblings painted to those before it in the
    // parent's order and keeps the control out of its own background.
    const std::vector<TControl *> stop{AControl};
    PaintControlTo(AControl->Parent(), ACanvas, -position.X, -position.Y, inParent, false, &stop);
}
