// What a dock site does when its manager drives it through an update or a new look.

#include "platform/win/messages.h"
#include "ui/bars/toolbars/dock_control.h"

void TqxDockControl::SetDrawingSuspended(bool ASuspended)
{
    if (Visible() && HandleAllocated()) {
        SendMessage(WindowHandle(), WM_SETREDRAW, WPARAM(ASuspended ? 0 : 1), 0);
    }
}

void TqxDockControl::FinishBarsUpdate()
{
    for (Integer r = GetRowCount() - 1; r >= 0; --r) {
        TqxDockRow *row = GetRow(r);
        if (row->BarCount() == 0 && row->GetColCount() == 0) {
            ExtractRow(row);
            delete row;
        }
    }
    if (Visible() && HandleAllocated()) {
        UpdateLayout();
        SendMessage(WindowHandle(), WM_NCPAINT, 0, 0);
    }
}

void TqxDockControl::RefreshLook()
{
    ClearBackgroundCache();
    UpdateLayout();
    UpdateFrames();
    Invalidate();
}
