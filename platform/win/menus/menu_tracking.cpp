// Showing a menu of the platform's own on screen: a Qt menu widget filled from the entries and
// shown as a popup, while a local message loop waits for it to close. The window system gives
// the popup the mouse and the keyboard, so it closes itself on a choice, on Escape and on a
// press outside it; a press that reaches one of the program's windows instead (where the window
// system grabs nothing) closes it too, and goes no further.

#include "platform/win/menus/internal/native_menu.h"
#include "platform/win/menus/menu_pointer.h"
#include "platform/win/menus/system_menu.h"
#include "platform/win/message_queue.h"
#include "platform/win/mouse_messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/local_message_loop.h"
#include "platform/win/window/window_management.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>

namespace {

/// The menu widget; it notes a press outside it, which closes it.
class TTrackedMenuWidget final : public QMenu
{
public:
    bool PressedOutside = false;
    TPoint PressPoint;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (!rect().contains(event->position().toPoint())) {
            const QPoint at = event->globalPosition().toPoint();
            PressedOutside = true;
            PressPoint = TPoint{at.x(), at.y()};
            // The press only closes the menu: it is not handed on to what lies under it.
            setAttribute(Qt::WA_NoMouseReplay);
        }
        QMenu::mousePressEvent(event);
    }
};

/// The picture the system menu's standard bitmaps stand for.
QIcon EntryIcon(const QStyle &style, UINT_PTR bitmap)
{
    switch (bitmap) {
    case HBMMENU_POPUP_CLOSE:
        return style.standardIcon(QStyle::SP_TitleBarCloseButton);
    case HBMMENU_POPUP_RESTORE:
        return style.standardIcon(QStyle::SP_TitleBarNormalButton);
    case HBMMENU_POPUP_MAXIMIZE:
        return style.standardIcon(QStyle::SP_TitleBarMaxButton);
    case HBMMENU_POPUP_MINIMIZE:
        return style.standardIcon(QStyle::SP_TitleBarMinButton);
    default:
        return QIcon();
    }
}

void Fill(TTrackedMenuWidget &widget, const TNativeMenu &menu, UINT &chosen)
{
    for (const TNativeMenuItem &item : menu.Items) {
        if (item.Separator) {
            widget.addSeparator();
            continue;
        }
        QAction *action = widget.addAction(EntryIcon(*widget.style(), item.Bitmap), item.Text);
        action->setEnabled((item.State & (MF_GRAYED | MF_DISABLED)) == 0);
        if ((item.State & MF_CHECKED) != 0) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (item.Id == menu.DefaultId) {
            QFont font = action->font();
            font.setBold(true);
            action->setFont(font);
        }
        const UINT id = item.Id;
        QObject::connect(action, &QAction::triggered, &widget, [&chosen, id] { chosen = id; });
    }
}

} // namespace

TMenuTracking TrackNativeMenu(HMENU menu, TPoint at, HWND window)
{
    TMenuTracking result;
    if (!IsMenu(menu)) {
        return result;
    }
    QPointer<TTrackedMenuWidget> widget = new TTrackedMenuWidget;
    Fill(*widget, *menu, result.Command);
    // The loop waits for messages: the menu's closing posts one, so that it looks again.
    QObject::connect(widget.data(), &QMenu::aboutToHide, widget.data(), [] {
        PostMessage(nullptr, WM_NULL, 0, 0);
    });
    FollowPointerAtOnce(*widget);
    widget->popup(QPoint(at.X, at.Y));

    TLocalMessageLoop loop;
    loop.SetCondition([&] {
        return !widget.isNull() && widget->isVisible() && (window == nullptr || IsWindow(window));
    });
    loop.Run([&](MSG &message) {
        if (message.hwnd == nullptr) {
            return TLoopAction::Dispatch;
        }
        if (IsMouseButtonDownMessage(message.message)) {
            result.ClosedByPress = true;
            result.PressPoint = message.pt;
            return TLoopAction::SwallowAndEnd;
        }
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
            return TLoopAction::SwallowAndEnd;
        }
        const bool mouse
            = (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSEHWHEEL)
              || (message.message >= WM_NCMOUSEMOVE && message.message <= WM_NCMBUTTONDBLCLK);
        const bool keys = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
        return mouse || keys ? TLoopAction::Swallow : TLoopAction::Dispatch;
    });
    if (!widget.isNull()) {
        if (widget->PressedOutside) {
            result.ClosedByPress = true;
            result.PressPoint = widget->PressPoint;
        }
        widget->hide();
        widget->deleteLater();
    }
    if (result.ClosedByPress) {
        result.Command = 0;
    }
    return result;
}

BOOL TrackPopupMenu(
    HMENU menu, UINT flags, Integer x, Integer y, Integer, HWND window, const TRect *)
{
    if (!IsMenu(menu) || (window != nullptr && !IsWindow(window))) {
        return false;
    }
    const TMenuTracking tracking = TrackNativeMenu(menu, TPoint{x, y}, window);
    if ((flags & TPM_RETURNCMD) != 0) {
        return BOOL(tracking.Command);
    }
    if (tracking.Command != 0 && window != nullptr && IsWindow(window)) {
        PostMessage(window, WM_COMMAND, tracking.Command, 0);
    }
    return tracking.Command != 0;
}
