#include "platform/win/window/screens.h"

#include "platform/win/gdi/internal/screen_info.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/window/internal/visual_window.h"
#include "platform/win/window/window_geometry.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <climits>

namespace {

TRect FromQRect(const QRect &r)
{
    return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

/// The display's screens, the primary one first.
class TDisplayLayout final : public IScreenLayout
{
public:
    std::vector<TMonitorDesc> Monitors() const override
    {
        std::vector<TMonitorDesc> monitors;
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
            monitors.push_back(TMonitorDesc{TRect{0, 0, 1024, 768}, TRect{0, 0, 1024, 768}});
            return monitors;
        }
        const QScreen *primary = QGuiApplication::primaryScreen();
        if (primary != nullptr) {
            monitors.push_back(TMonitorDesc{FromQRect(primary->geometry()),
                                            FromQRect(primary->availableGeometry())});
        }
        for (const QScreen *screen : QGuiApplication::screens()) {
            if (screen != primary) {
                monitors.push_back(TMonitorDesc{FromQRect(screen->geometry()),
                                                FromQRect(screen->availableGeometry())});
            }
        }
        if (monitors.empty()) {
            monitors.push_back(TMonitorDesc{TRect{0, 0, 1024, 768}, TRect{0, 0, 1024, 768}});
        }
        return monitors;
    }
};

TDisplayLayout g_display;
constinit TReplaceableService<IScreenLayout> g_layout(g_display);

HMONITOR HandleOf(std::size_t index)
{
    return reinterpret_cast<HMONITOR>(static_cast<UINT_PTR>(index + 1));
}

bool IndexOf(HMONITOR monitor, const std::vector<TMonitorDesc> &monitors, std::size_t &index)
{
    const auto value = reinterpret_cast<UINT_PTR>(monitor);
    if (value == 0 || value > monitors.size()) {
        return false;
    }
    index = value - 1;
    return true;
}

bool Contains(const TRect &r, TPoint p)
{
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

Int64 DistanceSquared(const TRect &r, TPoint p)
{
    const Int64 dx = p.X < r.Left ? r.Left - p.X : (p.X >= r.Right ? p.X - r.Right + 1 : 0);
    const Int64 dy = p.Y < r.Top ? r.Top - p.Y : (p.Y >= r.Bottom ? p.Y - r.Bottom + 1 : 0);
    return dx * dx + dy * dy;
}

HMONITOR Fallback(const std::vector<TMonitorDesc> &monitors, TPoint point, DWORD flags)
{
    if (monitors.empty() || flags == MONITOR_DEFAULTTONULL) {
        return nullptr;
    }
    if (flags == MONITOR_DEFAULTTOPRIMARY) {
        return HandleOf(0);
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < monitors.size(); ++i) {
        if (DistanceSquared(monitors[i].Bounds, point)
            < DistanceSquared(monitors[best].Bounds, point)) {
            best = i;
        }
    }
    return HandleOf(best);
}

} // namespace

IScreenLayout &ScreenLayout()
{
    return g_layout.Get();
}

IScreenLayout *SetScreenLayout(IScreenLayout *Layout)
{
    IScreenLayout *previous = g_layout.Set(Layout);
    if (!g_layout.IsReplaced()) {
        gdi_internal::SetScreenInfoSource({});
    } else {
        // The painting layer's screen answers (SM_CXSCREEN, the work area) follow the layout.
        gdi_internal::SetScreenInfoSource([] {
            gdi_internal::TScreenInfo info;
            const std::vector<TMonitorDesc> monitors = ScreenLayout().Monitors();
            if (monitors.empty()) {
                return info;
            }
            info.Primary = monitors.front().Bounds;
            info.WorkArea = monitors.front().WorkArea;
            TRect all = monitors.front().Bounds;
            for (const TMonitorDesc &m : monitors) {
                all.Left = std::min(all.Left, m.Bounds.Left);
                all.Top = std::min(all.Top, m.Bounds.Top);
                all.Right = std::max(all.Right, m.Bounds.Right);
                all.Bottom = std::max(all.Bottom, m.Bounds.Bottom);
            }
            info.Virtual = all;
            info.MonitorCount = static_cast<Integer>(monitors.size());
            return info;
        });
    }
    return previous;
}

HMONITOR MonitorFromPoint(TPoint point, DWORD flags)
{
    const std::vector<TMonitorDesc> monitors = ScreenLayout().Monitors();
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        if (Contains(monitors[i].Bounds, point)) {
            return HandleOf(i);
        }
    }
    return Fallback(monitors, point, flags);
}

HMONITOR MonitorFromRect(const TRect *rect, DWORD flags)
{
    if (rect == nullptr) {
        return nullptr;
    }
    const std::vector<TMonitorDesc> monitors = ScreenLayout().Monitors();
    Int64 bestArea = 0;
    HMONITOR best = nullptr;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const TRect &m = monitors[i].Bounds;
        const Int64 w = std::max(0, std::min(m.Right, rect->Right) - std::max(m.Left, rect->Left));
        const Int64 h = std::max(0, std::min(m.Bottom, rect->Bottom) - std::max(m.Top, rect->Top));
        if (w * h > bestArea) {
            bestArea = w * h;
            best = HandleOf(i);
        }
    }
    if (best != nullptr) {
        return best;
    }
    const TPoint centre{rect->Left + rect->Width() / 2, rect->Top + rect->Height() / 2};
    return Fallback(monitors, centre, flags);
}

HMONITOR MonitorFromWindow(HWND window, DWORD flags)
{
    TRect rect;
    if (!GetWindowRect(window, &rect)) {
        return flags == MONITOR_DEFAULTTONULL ? nullptr : MonitorFromPoint(TPoint{}, flags);
    }
    if (rect.IsEmpty()) {
        return MonitorFromPoint(rect.TopLeft(), flags);
    }
    return MonitorFromRect(&rect, flags);
}

BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO *info)
{
    if (info == nullptr || info->cbSize < sizeof(MONITORINFO)) {
        return false;
    }
    const std::vector<TMonitorDesc> monitors = ScreenLayout().Monitors();
    std::size_t index = 0;
    if (!IndexOf(monitor, monitors, index)) {
        return false;
    }
    info->rcMonitor = monitors[index].Bounds;
    info->rcWork = monitors[index].WorkArea;
    info->dwFlags = index == 0 ? MONITORINFOF_PRIMARY : 0;
    return true;
}
