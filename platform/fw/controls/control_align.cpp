// Alignment: the children with an alignment are laid out along the edges of the client area,
// kind by kind (top, bottom, left, right, then client), each kind in the order the children were
// added. A child's own changes ask for a new layout, which waits while alignment is disabled.

#include "platform/fw/controls/win_control.h"

#include <algorithm>

void TWinControl::DisableAlign()
{
    ++FAlignLevel;
}

void TWinControl::EnableAlign()
{
    if (FAlignLevel == 0) {
        return;
    }
    if (--FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) {
        Realign();
    }
}

void TWinControl::Realign()
{
    AlignControl(nullptr);
}

void TWinControl::AlignControl(TControl *AControl)
{
    if (!HandleAllocated() || IsDestroying() || IsLoading()) {
        return;
    }
    if (FAlignLevel != 0) {
        FControlState.Include(csAlignmentNeeded);
        return;
    }
    TControlGuard guard(this);
    DisableAlign();
    TRect rect = ClientRect();
    AlignControls(AControl, rect);
    if (!guard.Alive()) {
        return;
    }
    // The children's own requests made while they were placed are answered already.
    FControlState.Exclude(csAlignmentNeeded);
    EnableAlign();
}

void TWinControl::AdjustClientRect(TRect &) {}

void TWinControl::AlignControls(TControl *, TRect &Rect)
{
    AdjustClientRect(Rect);
    TControlGuard guard(this);
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        const std::vector<TControl *> children = FControls;
        for (TControl *child : children) {
            if (!guard.Alive()) {
                return;
            }
            if (child->Align() != align || !child->Visible()
                || std::find(FControls.begin(), FControls.end(), child) == FControls.end()) {
                continue;
            }
            TControlGuard placed(child);
            const Integer width = std::max(Rect.Width(), 0);
            const Integer height = std::max(Rect.Height(), 0);
            switch (align) {
            case alTop:
                child->SetBounds(Rect.Left, Rect.Top, width, child->Height());
                if (placed.Alive()) {
                    Rect.Top += child->Height();
                }
                break;
            case alBottom:
                child->SetBounds(Rect.Left, Rect.Bottom - child->Height(), width, child->Height());
                if (placed.Alive()) {
                    Rect.Bottom -= child->Height();
                }
                break;
            case alLeft:
                child->SetBounds(Rect.Left, Rect.Top, child->Width(), height);
                if (placed.Alive()) {
                    Rect.Left += child->Width();
                }
                break;
            case alRight:
                child->SetBounds(Rect.Right - child->Width(), Rect.Top, child->Width(), height);
                if (placed.Alive()) {
                    Rect.Right -= child->Width();
                }
                break;
            case alClient:
                child->SetBounds(Rect.Left, Rect.Top, width, height);
                break;
            default:
                break;
            }
        }
    }
}
