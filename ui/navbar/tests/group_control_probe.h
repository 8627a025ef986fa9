#pragma once

// Reads and sets a hosted group control from test files that cannot include its header (the
// popup's header declares an enumeration value of the same name as the panel's).

#include "platform/win/types.h"

class TqxNavBarGroupControl;
class TWinControl;

namespace navbar_test {

TWinControl *GroupControlParent(TqxNavBarGroupControl *AControl);
bool GroupControlVisible(TqxNavBarGroupControl *AControl);
TRect GroupControlBounds(TqxNavBarGroupControl *AControl);
void SetGroupControlHeight(TqxNavBarGroupControl *AControl, Integer AHeight);

} // namespace navbar_test

namespace navbar_test {

/// A text field inside the control (owned by it).
TWinControl *AddEditTo(TqxNavBarGroupControl *AControl);

} // namespace navbar_test
