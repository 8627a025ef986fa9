// The drag of a toolbar window as the bar collection starts it: the loop runs with the
// toolbars, which follow the pointer.

#include "ui/bars/base/bar_toolbar_windows.h"
#include "ui/bars/model/bar.h"

void TqxBars::DragBarControl(TqxBarControl *AControl)
{
    BarToolbarWindows()->DragWindow(this, AControl);
}
