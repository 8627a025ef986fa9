/*
 * Holds two process-wide pointers, neither owned here: the routine that yields the design
 * controller, and the item drag now running.
 */
#include "ui/bars/base/bar_design_controller.h"

namespace {

IqxBarDesignController *(*DesignControllerSource)() = nullptr;
IqxBarItemDrag *RunningDrag = nullptr;

} // namespace

IqxBarDesignController *QueryBarDesignController()
{
    return DesignControllerSource != nullptr ? DesignControllerSource() : nullptr;
}

void SetBarDesignControllerSource(IqxBarDesignController *(*ASource)())
{
    DesignControllerSource = ASource;
}

IqxBarItemDrag *RunningItemDrag(const TqxBarManager *AManager)
{
    return RunningDrag != nullptr && RunningDrag->Manager() == AManager ? RunningDrag : nullptr;
}

void SetRunningItemDrag(IqxBarItemDrag *ADrag)
{
    RunningDrag = ADrag;
}

void ForgetRunningItemDrag(IqxBarItemDrag *ADrag)
{
    // Only a match resets the pointer, so a drag that ends late cannot clear another one set
    // since.
    if (RunningDrag == ADrag) {
        RunningDrag = nullptr;
    }
}
