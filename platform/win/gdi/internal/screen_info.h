#pragma once

// The screen the painting layer reports (size, work area, monitors) for device capabilities and
// system metrics. The window layer may replace the source (several monitors in tests).

#include "platform/win/types.h"

#include <functional>

namespace gdi_internal {

struct TScreenInfo
{
    TRect Primary{0, 0, 1024, 768};
    TRect WorkArea{0, 0, 1024, 768};
    TRect Virtual{0, 0, 1024, 768};
    Integer MonitorCount = 1;
};

/// The current answer: from the installed source, else Qt's primary screen when a GUI
/// application runs, else 1024 x 768.
TScreenInfo CurrentScreenInfo();
/// Replaces the source; an empty function restores the default.
void SetScreenInfoSource(std::function<TScreenInfo()> source);

} // namespace gdi_internal
