#include "platform/win/menus/menu_pointer.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QVariant>

namespace {

/// Highlights the entry under the pointer of the menu it watches, before the menu itself sees
/// the move (which goes on to the menu as before).
class TPointerFollower final : public QObject
{
public:
    explicit TPointerFollower(QMenu *Menu)
        : QObject(Menu)
        , FMenu(Menu)
    {}

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Watched == FMenu && Event->type() == QEvent::MouseMove && FMenu->isVisible()) {
            const QPoint at = static_cast<QMouseEvent *>(Event)->position().toPoint();
            QAction *action = FMenu->rect().contains(at) ? FMenu->actionAt(at) : nullptr;
            if (action != nullptr && action != FMenu->activeAction() && Highlightable(*action)
                && !SubmenuOpen()) {
                FMenu->setActiveAction(action);
            }
        }
        return false;
    }

private:
    /// A submenu that is open stays the menu's own to close: the pointer may be on its way there.
    bool SubmenuOpen() const
    {
        const QAction *active = FMenu->activeAction();
        return active != nullptr && active->menu() != nullptr && active->menu()->isVisible();
    }

    bool Highlightable(const QAction &Action) const
    {
        return !Action.isSeparator() && Action.isVisible()
               && (Action.isEnabled()
                   || FMenu->style()->styleHint(
                          QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, FMenu)
                          != 0);
    }

    QMenu *FMenu;
};

} // namespace

void FollowPointerAtOnce(QMenu &Menu)
{
    // Marked on the menu itself: the filter class has no meta-object of its own to find it by.
    static constexpr const char *Followed = "quillonFollowsPointer";
    QList<QMenu *> menus = Menu.findChildren<QMenu *>();
    menus.prepend(&Menu);
    for (QMenu *menu : menus) {
        if (!menu->property(Followed).toBool()) {
            menu->setProperty(Followed, true);
            menu->installEventFilter(new TPointerFollower(menu));
        }
    }
}
