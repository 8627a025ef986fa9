#include "platform/win/gdi/internal/screen_info.h"

#include <QGuiApplication>
#include <QScreen>

namespace gdi_internal {

namespace {

std::function<TScreenInfo()> &Source()
{
    static std::function<TScreenInfo()> source;
    return source;
}

TRect FromQRect(const QRect &r)
{
    return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

TScreenInfo CurrentScreenInfo()
{
    if (Source()) {
        return Source()();
    }
    TScreenInfo info;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            info.Primary = FromQRect(screen->geometry());
            info.WorkArea = FromQRect(screen->availableGeometry());
            info.Virtual = FromQRect(screen->virtualGeometry());
            info.MonitorCount = Integer(QGuiApplication::screens().size());
        }
    }
    return info;
}

void SetScreenInfoSource(std::function<TScreenInfo()> source)
{
    Source() = std::move(source);
}

} // namespace gdi_internal
