/*
 * Keeps one replaceable pointer to the toolbars' side and hands out a do-nothing object while it
 * is null, so callers of the getter need no null check.
 */
#include "ui/bars/base/bar_toolbar_windows.h"

namespace {

/// No toolbars installed: no bar has a window to ask.
class TqxNoBarToolbarWindows final : public IqxBarToolbarWindows
{
public:
    // True follows the interface's rule that a window without a parent counts as on the bottom.
    bool WindowEndsAtFormBottom(const TqxBar *) override { return true; }
    TObject *NamedDockParent(const TqxBar *) override { return nullptr; }
    void InvalidateWindow(const TqxBar *) override {}
    void DragWindow(TqxBars *, TqxBarControl *) override {}
};

TqxNoBarToolbarWindows NoToolbarWindows;
IqxBarToolbarWindows *ToolbarWindows = nullptr;

} // namespace

IqxBarToolbarWindows *BarToolbarWindows()
{
    return ToolbarWindows != nullptr ? ToolbarWindows : &NoToolbarWindows;
}

IqxBarToolbarWindows *SetBarToolbarWindows(IqxBarToolbarWindows *AWindows)
{
    IqxBarToolbarWindows *old = ToolbarWindows;
    ToolbarWindows = AWindows;
    return old;
}
