#include "platform/win/window/scroll_info.h"

#include "platform/win/framework_bridge.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace {

/// The scrolling widget a window shows: the window's widget itself, or the one widget of a
/// standard control placed directly on it.
QAbstractScrollArea *ScrollAreaOf(HWND window)
{
    QWidget *widget = framework_bridge::WidgetOfWindow(window);
    if (widget == nullptr) {
        return nullptr;
    }
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget)) {
        return area;
    }
    return widget->findChild<QAbstractScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

BOOL GetScrollInfo(HWND window, Integer bar, SCROLLINFO *info)
{
    if (info == nullptr || (bar != SB_HORZ && bar != SB_VERT)) {
        return false;
    }
    QAbstractScrollArea *area = ScrollAreaOf(window);
    if (area == nullptr) {
        return false;
    }
    const QScrollBar *scrollBar
        = bar == SB_VERT ? area->verticalScrollBar() : area->horizontalScrollBar();
    if (scrollBar == nullptr) {
        return false;
    }
    // The toolkit's maximum is the last position; ours is the end of the range, which shows
    // a whole page from the last position on.
    const Integer page = std::max(scrollBar->pageStep(), 0);
    if ((info->fMask & SIF_RANGE) != 0) {
        info->nMin = scrollBar->minimum();
        info->nMax = scrollBar->maximum() + std::max(page - 1, 0);
    }
    if ((info->fMask & SIF_PAGE) != 0) {
        info->nPage = UINT(page);
    }
    if ((info->fMask & SIF_POS) != 0) {
        info->nPos = scrollBar->value();
    }
    if ((info->fMask & SIF_TRACKPOS) != 0) {
        info->nTrackPos = scrollBar->sliderPosition();
    }
    return true;
}
