/*
 * Shows an item that generates its own links, both as an entry and as the menu window that entry
 * opens. IsExpandedInPlace picks the mode: where the surrounding window already lists the links,
 * the entry measures zero, draws nothing and cannot be selected, and elsewhere it acts as a sub
 * item. CreateChildBar ties a new window to the item's link list and has the item fill that list.
 * The list is shared by the item's entries and serves one window at a time. Closing the window
 * removes the generated links, and destroying it asks the item to clear its list.
 */
#include "ui/bars/windows/container_item_control.h"

#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/core/object_links.h"

// --- the entry ---

TCustomqxBarContainerItem *TqxBarContainerItemControl::ContainerItem() const
{
    return dynamic_cast<TCustomqxBarContainerItem *>(GetItem());
}

bool TqxBarContainerItemControl::IsExpandedInPlace() const
{
    // The same test the menu window (or an application menu's pane) makes before it adds the
    // item's links behind its link.
    TCustomqxBarControl *bar = BarControl();
    // The bar may be null here. A true result implies a bar, which is why the return below can
    // call it without a check of its own.
    const bool expands = dynamic_cast<TqxBarSubMenuControl *>(bar) != nullptr
                         || (bar != nullptr && bar->ExpandsContainerItems());
    TCustomqxBarContainerItem *container = ContainerItem();
    return expands && !bar->IsCustomizing() && container != nullptr
           && container->CanGenerateLinks();
}

bool TqxBarContainerItemControl::ShowsPlainCaption() const
{
    TCustomqxBarContainerItem *container = ContainerItem();
    return dynamic_cast<TqxBarSubMenuControl *>(BarControl()) == nullptr || container == nullptr
           || !container->CanGenerateLinks();
}

QString TqxBarContainerItemControl::GetCaption() const
{
    const QString caption = TqxBarSubItemControl::GetCaption();
    // A generating item captioned Files reads "(Files)" in a menu window and "Files" on a toolbar.
    return ShowsPlainCaption() ? caption : QStringLiteral("(") + caption + QStringLiteral(")");
}

bool TqxBarContainerItemControl::CanExpand() const
{
    // Customizing or designing also makes CreateChildBar return null, so the two conditions have
    // to change together.
    TqxBarManager *manager = GetBarManager();
    return manager == nullptr || !manager->IsCustomizingOrDesigning();
}

bool TqxBarContainerItemControl::CanSelect() const
{
    return !IsExpandedInPlace() && TqxBarSubItemControl::CanSelect();
}

bool TqxBarContainerItemControl::GetDrawSelected() const
{
    TqxBarManager *manager = GetBarManager();
    return TqxBarSubItemControl::GetDrawSelected()
           && (manager == nullptr || !manager->IsCustomizing());
}

Integer TqxBarContainerItemControl::CalcWidth()
{
    // Width and height collapse on the same test, as the links listed behind the entry take up the
    // room instead.
    return IsExpandedInPlace() ? 0 : TqxBarSubItemControl::CalcWidth();
}

Integer TqxBarContainerItemControl::CalcHeight()
{
    return IsExpandedInPlace() ? 0 : TqxBarSubItemControl::CalcHeight();
}

void TqxBarContainerItemControl::DrawContent(TCanvas *ACanvas,
                                             const TRect &ARect,
                                             Integer APaintKind)
{
    if (IsExpandedInPlace()) {
        return;
    }
    TqxBarPainter *painter = Painter();
    if (APaintKind == ptMenu && painter != nullptr && ACanvas != nullptr) {
        // The entry stands for a list, not for a menu: its text without a sub-menu arrow.
        DrawParams()->TargetCanvas = ACanvas;
        painter->DrawMenuButtonContent(*DrawParams(), ARect);
        return;
    }
    TqxBarSubItemControl::DrawContent(ACanvas, ARect, APaintKind);
}

TqxBarSubMenuControl *TqxBarContainerItemControl::CreateChildBar()
{
    TqxBarManager *manager = GetBarManager();
    TCustomqxBarContainerItem *container = ContainerItem();
    if (manager == nullptr || container == nullptr || manager->IsCustomizingOrDesigning()) {
        return nullptr;
    }
    TqxBarItemLinks *links = container->ItemLinks();
    if (links->BarControl() != nullptr) {
        // Another entry of the item has its window open: that one closes first.
        return nullptr;
    }
    auto *menu = new TContainerItemSubMenuControl(manager, container);
    // Registered before the fill: from here on another entry's CreateChildBar finds a window on
    // the links and backs off.
    links->SetBarControl(menu);
    menu->SetItemLinks(links);
    TqcObjectLinkScope window(menu);
    container->FillLinks(links, links->Count(), Link(), true);
    // If the window was destroyed during the fill, the local pointer dangles, so the caller gets
    // null instead.
    return window.Alive() ? menu : nullptr;
}

// --- its menu window ---

TContainerItemSubMenuControl::TContainerItemSubMenuControl(TqxBarManager *AOwner,
                                                           TCustomqxBarContainerItem *AContainer)
    : TqxBarSubMenuControl(AOwner)
    , FContainerLink(NewObjectLink(AContainer))
{
    SetOnMenuClosed(TNotifyEvent(this, &TContainerItemSubMenuControl::MenuClosed));
}

TContainerItemSubMenuControl::~TContainerItemSubMenuControl()
{
    // The link has to be read before it is freed below. An item that is gone or being destroyed
    // comes back as null and is not asked.
    if (TCustomqxBarContainerItem *container = ContainerItem()) {
        container->RequestListClear();
    }
    FreeObjectLink(FContainerLink);
}

TCustomqxBarContainerItem *TContainerItemSubMenuControl::ContainerItem() const
{
    // The static cast holds because the constructor makes the link from a container item and
    // nothing else sets it.
    auto *container = FContainerLink != nullptr
                          ? static_cast<TCustomqxBarContainerItem *>(FContainerLink->Target)
                          : nullptr;
    return container != nullptr && !container->IsDestroying() ? container : nullptr;
}

void TContainerItemSubMenuControl::MenuClosed(TObject *Sender)
{
    Q_UNUSED(Sender)
    // The generated links go with the window; the generated items live until the next fill,
    // since the entry whose click closed the menu still runs its command afterwards.
    TCustomqxBarContainerItem *container = ContainerItem();
    if (container != nullptr && ItemLinks() != nullptr) {
        container->RemoveGeneratedLinks(ItemLinks(), 0);
    }
}
