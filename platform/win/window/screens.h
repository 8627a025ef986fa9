#pragma once

// Monitors and their work areas. The layout comes from the installed screen layout: the
// display's screens unless a test installs a layout of its own (several monitors, work areas
// with task bars). The painting layer's screen size, work area and monitor count follow it.

#include "platform/win/window/window_constants.h"

#include <vector>

class TMonitorData;
using HMONITOR = TMonitorData *;

constexpr DWORD MONITOR_DEFAULTTONULL = 0x00000000;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 0x00000001;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 0x00000002;
constexpr DWORD MONITORINFOF_PRIMARY = 0x00000001;

/// 40 bytes, as callers state in cbSize.
struct MONITORINFO
{
    DWORD cbSize = sizeof(MONITORINFO);
    TRect rcMonitor;
    TRect rcWork;
    DWORD dwFlags = 0;
};

/// One monitor: its area and work area in screen coordinates.
struct TMonitorDesc
{
    TRect Bounds;
    TRect WorkArea;
    friend bool operator==(const TMonitorDesc &, const TMonitorDesc &) = default;
};

/// Where the monitors are. The first one is the primary monitor.
class IScreenLayout
{
public:
    virtual ~IScreenLayout() = default;
    virtual std::vector<TMonitorDesc> Monitors() const = 0;
};

/// A layout given as a list (for tests and tools).
class TFixedScreenLayout final : public IScreenLayout
{
public:
    explicit TFixedScreenLayout(std::vector<TMonitorDesc> Monitors)
        : FMonitors(std::move(Monitors))
    {}
    std::vector<TMonitorDesc> Monitors() const override { return FMonitors; }
    void SetMonitors(std::vector<TMonitorDesc> Monitors) { FMonitors = std::move(Monitors); }

private:
    std::vector<TMonitorDesc> FMonitors;
};

/// The installed layout.
IScreenLayout &ScreenLayout();
/// Installs a layout (not owned) and returns the previous one; null reinstalls the display's.
IScreenLayout *SetScreenLayout(IScreenLayout *Layout);

/// The monitor containing the point; otherwise null, the primary or the nearest one.
HMONITOR MonitorFromPoint(TPoint point, DWORD flags);
/// The monitor sharing most area with the rectangle; otherwise as MonitorFromPoint.
HMONITOR MonitorFromRect(const TRect *rect, DWORD flags);
HMONITOR MonitorFromWindow(HWND window, DWORD flags);
/// FALSE for an unknown monitor, a null record or a size field below 40.
BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO *info);
