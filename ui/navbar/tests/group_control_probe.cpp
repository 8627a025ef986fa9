/*
 * Forwards each call to the hosted group control here, where its class is complete, so that
 * callers manage with a forward declaration.
 */
#include "ui/navbar/tests/group_control_probe.h"

#include "platform/fw/stdctrls/edits.h"
#include "ui/navbar/groupcontrol/group_control.h"

namespace navbar_test {

TWinControl *GroupControlParent(TqxNavBarGroupControl *AControl)
{
    return AControl->Parent();
}

bool GroupControlVisible(TqxNavBarGroupControl *AControl)
{
    return AControl->Visible();
}

TRect GroupControlBounds(TqxNavBarGroupControl *AControl)
{
    return AControl->BoundsRect();
}

void SetGroupControlHeight(TqxNavBarGroupControl *AControl, Integer AHeight)
{
    AControl->SetOriginalHeight(AHeight);
}

} // namespace navbar_test

namespace navbar_test {

TWinControl *AddEditTo(TqxNavBarGroupControl *AControl)
{
    // The control is owner and parent alike: it frees the edit and shows it at client coordinates.
    auto *edit = new TEdit(AControl);
    edit->SetParent(AControl);
    edit->SetBounds(4, 4, 80, 20);
    return edit;
}

} // namespace navbar_test
