// The program's popup menus over Qt's menu widget. The menu is shown without waiting (no nested
// event loop); the chosen entry is found again by its place in the tree when it is triggered,
// so that an item freed meanwhile is never clicked. The entry's command runs once the menu has
// finished with the click that chose it: a command may run a modal loop, and the loop would
// otherwise free the hidden menu (and its window) while Qt is still inside their click handling.
// Owner-drawn items are drawn and measured by their handlers through a style of the menu's own:
// each such entry carries an icon of its own, whose key tells the style which item an entry it
// is asked about belongs to.

#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/menus/menus.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/menus/menu_pointer.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/window_core.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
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

/// The menu widget's style: the platform's, except for owner-drawn entries.
class TOwnerDrawStyle final : public QProxyStyle
{
public:
    using TFind = std::function<TMenuItem *(const QStyleOption *)>;
    explicit TOwnerDrawStyle(TFind AFind)
        : FFind(std::move(AFind))
    {}

    void drawControl(ControlElement element,
                     const QStyleOption *option,
                     QPainter *painter,
                     const QWidget *widget) const override
    {
        TMenuItem *item = element == CE_MenuItem ? FFind(option) : nullptr;
        if (item == nullptr) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const QRect r = option->rect;
        TOwnedPtr<TBitmap> bitmap(new TBitmap);
        bitmap->SetSize(r.width(), r.height());
        try {
            item->OnDrawItem(item,
                             bitmap->Canvas(),
                             TRect{0, 0, r.width(), r.height()},
                             (option->state & State_Selected) != 0);
        } catch (...) {
            HandleDispatchException(std::current_exception());
        }
        painter->drawImage(r.topLeft(), framework_bridge::BitmapToImage(bitmap->Handle()));
        // As the system's menus do, the arrow of a sub-menu is drawn over the item.
        const auto *entry = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (entry != nullptr && entry->menuItemType == QStyleOptionMenuItem::SubMenu) {
            QStyleOption arrow(*option);
            const int side = std::min(r.height(), 12);
            arrow.rect = QRect(r.right() - side - 2, r.top() + (r.height() - side) / 2, side, side);
            proxy()->drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
        }
    }

    QSize sizeFromContents(ContentsType type,
                           const QStyleOption *option,
                           const QSize &contents,
                           const QWidget *widget) const override
    {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        TMenuItem *item = type == CT_MenuItem ? FFind(option) : nullptr;
        if (item != nullptr && item->OnMeasureItem) {
            Integer width = size.width();
            Integer height = size.height();
            TOwnedPtr<TBitmap> scratch(new TBitmap);
            scratch->SetSize(1, 1);
            try {
                item->OnMeasureItem(item, scratch->Canvas(), width, height);
            } catch (...) {
                HandleDispatchException(std::current_exception());
            }
            size = QSize(std::max(width, 0), std::max(height, 0));
        }
        return size;
    }

private:
    TFind FFind;
};

class TQtPopupMenuService final : public IPopupMenuService
{
public:
    void Popup(TPopupMenu *Menu, TPoint ScreenPoint) override
    {
        // A menu still open closes before the next one shows.
        TPopupMenu *previous = FWidget.isNull() ? nullptr : FMenu;
        Close();
        Closed(previous);
        FMenu = Menu;
        FOwnerDrawn.clear();
        auto *widget = new QMenu();
        widget->setAttribute(Qt::WA_DeleteOnClose);
        Fill(widget, Menu->Items(), {});
        // The menu is hidden before the chosen entry is triggered, so the menu component is
        // remembered until another popup or its own end.
        QObject::connect(widget, &QMenu::aboutToHide, widget, [this, widget] {
            const bool current = FWidget == widget;
            if (current) {
                FWidget = nullptr;
            }
            widget->deleteLater();
            if (current) {
                Closed(FMenu);
            }
        });
        FWidget = widget;
        FollowPointerAtOnce(*widget);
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

    /// The style of every menu widget shown, made with the application and ended with it.
    QStyle *Style()
    {
        if (FStyle.isNull()) {
            FStyle = new TOwnerDrawStyle(
                [this](const QStyleOption *AOption) { return OwnerDrawnItem(AOption); });
            FStyle->setParent(qApp);
        }
        return FStyle.data();
    }

    TMenuItem *OwnerDrawnItem(const QStyleOption *AOption)
    {
        const auto *option = qstyleoption_cast<const QStyleOptionMenuItem *>(AOption);
        if (option == nullptr || option->icon.isNull() || FMenu == nullptr) {
            return nullptr;
        }
        const auto found = FOwnerDrawn.find(option->icon.cacheKey());
        if (found == FOwnerDrawn.end()) {
            return nullptr;
        }
        TMenuItem *item = ItemAt(FMenu, found->second);
        return item != nullptr && item->IsOwnerDrawn() ? item : nullptr;
    }

    /// Marks an entry as an owner-drawn item's with an icon of its own.
    void MarkOwnerDrawn(QAction *AAction, TMenuItem *AItem, const TItemPath &APath)
    {
        if (!AItem->IsOwnerDrawn()) {
            return;
        }
        QPixmap mark(1, 1);
        mark.fill(Qt::transparent);
        const QIcon icon(mark);
        AAction->setIcon(icon);
        AAction->setIconVisibleInMenu(true);
        FOwnerDrawn[icon.cacheKey()] = APath;
    }

    void Fill(QMenu *Widget, TMenuItem *Parent, const TItemPath &Path)
    {
        Widget->setStyle(Style());
        for (Integer i = 0; i < Parent->Count(); ++i) {
            TMenuItem *item = Parent->Items(i);
            if (!item->Visible()) {
                continue;
            }
            TItemPath path = Path;
            path.push_back(i);
            if (item->IsLine()) {
                MarkOwnerDrawn(Widget->addSeparator(), item, path);
                continue;
            }
            if (item->Count() > 0) {
                QMenu *sub = Widget->addMenu(item->Caption());
                sub->setEnabled(item->Enabled());
                MarkOwnerDrawn(sub->menuAction(), item, path);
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
            MarkOwnerDrawn(action, item, path);
            QObject::connect(action, &QAction::triggered, Widget, [this, menu = FMenu, path] {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [this, menu, path] { Choose(menu, path); },
                    Qt::QueuedConnection);
            });
        }
    }

    static void Closed(TPopupMenu *Menu)
    {
        if (Menu == nullptr) {
            return;
        }
        try {
            Menu->OnClose(Menu);
        } catch (...) {
            HandleDispatchException(std::current_exception());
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
    QPointer<QStyle> FStyle;
    /// Owner-drawn entries of the menu shown: their icons' keys and their items' places.
    std::map<qint64, TItemPath> FOwnerDrawn;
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
