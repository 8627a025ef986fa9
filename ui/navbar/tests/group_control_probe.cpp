#include "ui/navbar/tests/group_control_probe.h"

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
