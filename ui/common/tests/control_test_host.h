#pragma once

// The window that holds the controls under test: the shared test host at its own size.

#include "testing/support/test_host_window.h"

namespace control_test {

using TTestHost = testing_support::TTestHostWindow;

} // namespace control_test
