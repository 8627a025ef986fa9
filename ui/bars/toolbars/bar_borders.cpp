// The frame widths of a bar's window, answered by the painter for a bar and a docking style.

#include "platform/win/gdi/system_tables.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/toolbars/bar.h"
#include "ui/bars/toolbars/toolbar_control.h"

TRect TqxBarPainter::CalcNonClientMargins(TqxBar *ABar,
                                          TqxBarDockingStyle AStyle,
                                          bool AHasSizeGrip) const
{
    TRect margins;
    if (AStyle == dsNone) {
        margins = TRect{GetFloatingFrameWidth(),
                        GetFloatingFrameHeight(),
                        GetFloatingFrameWidth(),
                        GetFloatingFrameHeight()};
        TqxBarControl *window = ABar != nullptr ? ABar->Control() : nullptr;
        if (window == nullptr || window->HasFloatingCaption()) {
            margins.Left += GetFloatingBorderWidth();
            margins.Right += GetFloatingBorderWidth();
            margins.Top += GetFloatingCaptionHeight() + GetFloatingBorderTop();
            margins.Bottom += GetFloatingBorderBottom();
        }
        return margins;
    }
    if (ABar == nullptr || ABar->BorderStyle() == bbsSingle) {
        margins = GetDockedNonClientMargins();
        TqxBarControl *window = ABar != nullptr ? ABar->Control() : nullptr;
        const Integer grip = window != nullptr ? GetGripAreaSize(window) : 0;
        const Integer indent = grip > 0 ? grip : GetNoGripIndent();
        if (IsVerticalDockingStyle(AStyle)) {
            margins.Top += indent;
        } else {
            margins.Left += indent;
        }
        return margins;
    }
    if (ABar->IsStatusBarLike()) {
        margins.Top = GetBottomBarTopMargin();
    }
    if (AHasSizeGrip) {
        margins.Right += GetSizeGripSize().cx;
    }
    return margins;
}
