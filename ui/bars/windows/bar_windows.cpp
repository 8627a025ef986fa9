#include "ui/bars/windows/bar_windows.h"

#include "platform/win/window/window_constants.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_routines.h"
#include "ui/bars/links/item_links.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/toolbars/bar.h"
#include "ui/bars/windows/item_controls.h"

#include <algorithm>

namespace {

/// Room around the item controls of a docked toolbar.
constexpr Integer ToolbarMargin = 2;

} // namespace

// --- toolbar window ---

TqxBarControl::TqxBarControl(TqxBarManager *AOwner, TqxBar *ABar)
    : TCustomqxBarControl(AOwner)
    , FBar(ABar)
{}

TqxBarControl::~TqxBarControl()
{
    if (FBar != nullptr) {
        FBar->ControlDestroyed();
    }
}

void TqxBarControl::CalcLayout()
{
    if (!HandleAllocated()) {
        return;
    }
    const Integer height = std::max(BarItemHeight(), TextSize()) + 2 * ToolbarMargin;
    if (Height() != height) {
        SetHeight(height);
    }
    const TRect items{
        ToolbarMargin, ToolbarMargin, ClientRect().Right - ToolbarMargin, height - ToolbarMargin};
    Integer right = 0;
    if (ItemLinks() != nullptr) {
        ItemLinks()->ClearItemRects();
    }
    CalcRowItemRects(items, right);
}
