// How the button-shaped controls take a press in a bar window that already holds menu mode.

#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/button_controls.h"
#include "ui/common/core/object_links.h"

// With the control already selected, AHandled keeps the value the caller gave it, whether or not
// the focus is released.
void TqxBarButtonLikeControl::PressInActiveBar(bool AIsSelected, bool &AHandled)
{
    if (!AIsSelected) {
        TqxBarItemControl::PressInActiveBar(AIsSelected, AHandled);
        return;
    }
    TCustomqxBarControl *window = BarControl();
    if (window != nullptr && window->IsDowned() && IsDroppedDown()) {
        window->ReleaseFocus();
    }
}

void TqxBarButtonControl::PressInActiveBar(bool AIsSelected, bool &AHandled)
{
    TCustomqxBarControl *window = BarControl();
    if (window != nullptr && AIsSelected && window->IsDowned() && IsDroppedDown()
        && HotPart() == 0) {
        // In a window with the 0x200 behaviour the focus goes before the button is selected again.
        // The scope watches the window because it is still used after the release.
        if ((window->GetBehaviorFlags() & 0x200) != 0) {
            TqcObjectLinkScope alive(window);
            window->ReleaseFocus();
            if (!alive.Alive()) {
                return;
            }
        }
        window->SelectItemControl(this);
        return;
    }
    // A press on the arrow part (hot part 1) of an open button comes here and releases the focus,
    // whereas one on part 0 has selected the button above.
    TqxBarButtonLikeControl::PressInActiveBar(AIsSelected, AHandled);
}

bool TqxBarButtonControl::NeedsMouseCapture() const
{
    const TCustomqxBarControl *window = BarControl();
    return !IsDroppedDown() && window != nullptr
           && window->GetBarControlKind() == bckQuickCustomization;
}
