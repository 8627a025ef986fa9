// The program's popup menus over Qt's menu widget. The menu is shown without waiting (no nested
// event loop); the chosen entry is found again by its place in the tree when it is triggered,
// so that an item freed meanwhile is never clicked. The entry's command runs once the menu has
// finished with the click that chose it: a command may run a modal loop, and the loop would
// otherwise free the hidden menu (and its window) while Qt is still inside their click handling.

#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/menus/menus.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/window_core.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>

#include <exception>
#include <vector>

namespace {

using TItemPath = std::vector<Integer>;

TMenuItem *ItemAt(TPopupMenu *Menu, const TItemPath &Path)
{
    TMenuItem *item = Menu->Items();
    for (Integer index : Path) {
        if (index < 0 || index >= item->Count()) {
            return nullptr;
        }
        item = item->Items(index);
    }
    return item;
}

class TQtPopupMenuService final : public IPopupMenuService
{
public:
    void Popup(TPopupMenu *Menu, TPoint ScreenPoint) override
    {
        Close();
        FMenu = Menu;
        auto *widget = new QMenu();
        widget->setAttribute(Qt::WA_DeleteOnClose);
        Fill(widget, Menu->Items(), {});
        // The menu is hidden before the chosen entry is triggered, so the menu component is
        // remembered until another popup or its own end.
        QObject::connect(widget, &QMenu::aboutToHide, widget, [this, widget] {
            if (FWidget == widget) {
                FWidget = nullptr;
            }
            widget->deleteLater();
        });
        FWidget = widget;
        widget->popup(QPoint(ScreenPoint.X, ScreenPoint.Y));
    }

    void MenuDestroyed(TPopupMenu *Menu) override
    {
        if (Menu == FMenu) {
            Close();
        }
    }

private:
    void Close()
    {
        FMenu = nullptr;
        if (QMenu *widget = FWidget.data(); widget != nullptr) {
            FWidget = nullptr;
            widget->hide();
            widget->deleteLater();
        }
    }

    void Fill(QMenu *Widget, TMenuItem *Parent, const TItemPath &Path)
    {
        for (Integer i = 0; i < Parent->Count(); ++i) {
            TMenuItem *item = Parent->Items(i);
            if (!item->Visible()) {
                continue;
            }
            if (item->IsLine()) {
                Widget->addSeparator();
                continue;
            }
            TItemPath path = Path;
            path.push_back(i);
            if (item->Count() > 0) {
                QMenu *sub = Widget->addMenu(item->Caption());
                sub->setEnabled(item->Enabled());
                Fill(sub, item, path);
                continue;
            }
            QString text = item->Caption();
            if (item->ShortCut() != 0) {
                text += QLatin1Char('\t') + ShortCutToText(item->ShortCut());
            }
            QAction *action = Widget->addAction(text);
            action->setEnabled(item->Enabled());
            action->setCheckable(item->Checked() || item->RadioItem() || item->AutoCheck());
            action->setChecked(item->Checked());
            if (item->Default()) {
                QFont font = action->font();
                font.setBold(true);
                action->setFont(font);
            }
            QObject::connect(action, &QAction::triggered, Widget, [this, menu = FMenu, path] {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [this, menu, path] { Choose(menu, path); },
                    Qt::QueuedConnection);
            });
        }
    }

    void Choose(TPopupMenu *Menu, const TItemPath &Path)
    {
        if (Menu == nullptr || Menu != FMenu) {
            return;
        }
        TPopupMenu *menu = Menu;
        TMenuItem *item = ItemAt(menu, Path);
        if (item == nullptr) {
            return;
        }
        try {
            item->Click();
        } catch (...) {
            HandleDispatchException(std::current_exception());
        }
    }

    TPopupMenu *FMenu = nullptr;
    QPointer<QMenu> FWidget;
};

TQtPopupMenuService QtPopupMenus;
constinit TReplaceableService<IPopupMenuService> InstalledPopupMenus(QtPopupMenus);

} // namespace

IPopupMenuService &PopupMenuService()
{
    return InstalledPopupMenus.Get();
}

IPopupMenuService *SetPopupMenuService(IPopupMenuService *Service)
{
    return InstalledPopupMenus.Set(Service);
}
