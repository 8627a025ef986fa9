/*
 * Fills the menus behind a toolbar's mark: a popup with the links that are not shown, and a
 * sub-menu with the toolbar's usable links plus its reset and customize commands. The free
 * functions only read the toolbar and return plain lists; the TqxBarControl methods turn such
 * lists into real links inside a TqxBarItemLinks collection. FillQuickPopup comes first and, where
 * quick customizing is allowed, adds an item whose OnPopup leads to AddRemoveButtonsPopup. That
 * handler empties the sub-menu and refills it through FillQuickCustomizeMenu, so its content is
 * worked out at opening time and not when the popup is built.
 */
#include "ui/bars/toolbars/toolbar_mark.h"

#include "platform/fw/scope_guards.h"
#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/customize_support.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/toolbars/quick_customization.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/item_control.h"

QString QuickAddRemoveButtonsCaption()
{
    return GetLocalizedResString(&qxSBAR_ADDREMOVEBUTTONS);
}

QString QuickResetToolbarCaption()
{
    return GetLocalizedResString(&qxSBAR_RESETTOOLBAR);
}

QString QuickCustomizeCaption()
{
    return GetLocalizedResString(&qxSBAR_CUSTOMIZE);
}

namespace {

// A link without an item gets an empty caption instead of failing. Link entries do not begin a
// group; the separators come from the command entries that follow them.
TqxQuickEntry LinkEntry(TqxBarItemLink *ALink)
{
    return TqxQuickEntry{TqxQuickEntry::ekLink,
                         ALink,
                         ALink->Item() != nullptr ? ALink->Item()->Caption() : QString(),
                         false};
}

} // namespace

// Weaker than TqxBarControl::IsMarkActive, which also asks for a painter that allows quick
// customizing.
bool IsToolbarMarkActive(const TqxBarControl *AControl)
{
    return AControl != nullptr && AControl->IsMarkVisible();
}

// The pointers still belong to the toolbar's own collection, so the result is good only while
// those links exist. A null control or one without links gives an empty list.
std::vector<TqxBarItemLink *> GetHiddenToolbarLinks(const TqxBarControl *AControl)
{
    std::vector<TqxBarItemLink *> hidden;
    TqxBarItemLinks *links = AControl != nullptr ? AControl->ItemLinks() : nullptr;
    if (links == nullptr) {
        return hidden;
    }
    for (Integer i = 0; i < links->GetShowableCount(); ++i) {
        // With shown indices 0, 1, -1 and 2, where the last has a control with an empty rectangle,
        // the third and fourth links are returned. A link with a shown index but no control counts
        // as shown, because there is no control to hold a rectangle.
        TqxBarItemLink *link = links->GetShowableLink(i);
        // A link that was laid out but got an empty rectangle had no room left.
        if (link->GetShownIndex() == -1
            || (link->Control() != nullptr && link->ItemRect().IsEmpty())) {
            hidden.push_back(link);
        }
    }
    return hidden;
}

// FillQuickPopup does not go through this list, but it takes its hidden links from the same
// GetHiddenToolbarLinks. A change to the order or the conditions here has to be repeated there.
std::vector<TqxQuickEntry> BuildQuickPopupEntries(const TqxBarControl *AControl,
                                                  bool ACanQuickCustomize)
{
    std::vector<TqxQuickEntry> entries;
    for (TqxBarItemLink *link : GetHiddenToolbarLinks(AControl)) {
        entries.push_back(LinkEntry(link));
    }
    if (ACanQuickCustomize) {
        entries.push_back(TqxQuickEntry{
            TqxQuickEntry::ekAddRemove, nullptr, QuickAddRemoveButtonsCaption(), true});
    }
    return entries;
}

std::vector<TqxQuickEntry> BuildQuickCustomizeEntries(const TqxBarControl *AControl, bool ACanReset)
{
    std::vector<TqxQuickEntry> entries;
    // Without a control or links the loop is skipped, yet the customize entry is still added, so
    // the result is not empty.
    TqxBarItemLinks *links = AControl != nullptr ? AControl->ItemLinks() : nullptr;
    if (links != nullptr) {
        for (Integer i = 0; i < links->GetUsableCount(); ++i) {
            TqxBarItemLink *link = links->GetUsableLink(i);
            // A button another manager brought along is not this toolbar's to show or hide.
            if (link->Control() == nullptr || link->Control()->CanCustomize()) {
                entries.push_back(LinkEntry(link));
            }
        }
    }
    if (ACanReset) {
        entries.push_back(
            TqxQuickEntry{TqxQuickEntry::ekReset, nullptr, QuickResetToolbarCaption(), true});
    }
    // Exactly one of the two commands begins the group: with ACanReset the reset entry has
    // BeginGroup true and this one false; without it this entry is the first after the links and
    // gets true.
    entries.push_back(
        TqxQuickEntry{TqxQuickEntry::ekCustomize, nullptr, QuickCustomizeCaption(), !ACanReset});
    return entries;
}

// --- the toolbar's part ---

void TqxBarControl::FillQuickPopup(TqxBarItemLinks *ALinks)
{
    if (ALinks == nullptr || FBar == nullptr) {
        return;
    }
    ALinks->BeginUpdate();
    // Ends the update on every way out of the method, including after AddQuickCustomizeLink below,
    // so the BeginUpdate above stays paired.
    TFinallyScope done([ALinks] { ALinks->EndUpdate(); });
    for (TqxBarItemLink *link : GetHiddenToolbarLinks(this)) {
        // The copy carries what the user set on the button (its caption, picture, style) and
        // counts its use for the button it stands for.
        TqxBarItemLink *copy = ALinks->AddLink();
        copy->Assign(link);
        copy->SetSourceLink(link);
    }
    TqxBarPainter *painter = GetPainter();
    // Both the look and the toolbar must agree; otherwise the popup holds just the copies of the
    // hidden links.
    if (painter != nullptr && painter->AllowsQuickCustomizing() && CanQuickCustomize()) {
        AddQuickCustomizeLink(ALinks);
    }
}

// Adds the item without any entries of its own; they are made when it pops up.
void TqxBarControl::AddQuickCustomizeLink(TqxBarItemLinks *ALinks)
{
    IqxBarDesignController *controller = QueryBarDesignController();
    if (controller == nullptr) {
        return;
    }
    TqxBarItemLink *link = controller->AddInternalButton(ALinks,
                                                         TqxBarQuickAccessItem::StaticClass(),
                                                         QuickAddRemoveButtonsCaption(),
                                                         TNotifyEvent(),
                                                         nullptr,
                                                         true);
    // The cast relies on the class passed to AddInternalButton above; the two have to be changed
    // together.
    static_cast<TqxBarQuickAccessItem *>(link->Item())->OnPopup
        = TNotifyEvent(this, &TqxBarControl::AddRemoveButtonsPopup);
}

// Sender is the item that pops up, and its own link collection is the sub-menu to refill. A sender
// that is not a bar item is ignored.
void TqxBarControl::AddRemoveButtonsPopup(TObject *Sender)
{
    auto *item = dynamic_cast<TqxBarItem *>(Sender);
    IqxBarDesignController *controller = QueryBarDesignController();
    if (item == nullptr || controller == nullptr || item->GetItemLinks() == nullptr) {
        return;
    }
    // The toolbar may have changed since the menu was last open: its entries are made anew.
    controller->FreeLinkedItems(item->GetItemLinks());
    // The fill only appends, so the old entries have to be gone by now or each opening would list
    // them once more.
    FillQuickCustomizeMenu(item->GetItemLinks());
}

void TqxBarControl::FillQuickCustomizeMenu(TqxBarItemLinks *ALinks)
{
    IqxBarDesignController *controller = QueryBarDesignController();
    TqxBarManager *manager = GetBarManager();
    if (ALinks == nullptr || controller == nullptr || manager == nullptr || FBar == nullptr) {
        return;
    }
    // Read once, so the reset entry and the group start of the customize entry rest on the same
    // answer.
    const bool canReset = CanResetBar(FBar);
    ALinks->BeginUpdate();
    TFinallyScope done([ALinks] { ALinks->EndUpdate(); });
    // One item serves all the link entries: AddEntry is called on it once for each link, while the
    // commands get buttons of their own.
    auto *check = new TqxBarQuickCustItem(manager->Owner());
    controller->AddInternalItem(check);
    for (const TqxQuickEntry &entry : BuildQuickCustomizeEntries(this, canReset)) {
        switch (entry.Kind) {
        case TqxQuickEntry::ekLink:
            check->AddEntry(ALinks, entry.Link);
            break;
        case TqxQuickEntry::ekReset:
            controller->AddInternalButton(ALinks,
                                          TqxBarQuickCustExtButton::StaticClass(),
                                          entry.Caption,
                                          TNotifyEvent(this, &TqxBarControl::ResetToolbarClick),
                                          nullptr,
                                          entry.BeginGroup);
            break;
        case TqxQuickEntry::ekCustomize:
            // Only the group flag is handed on; the caption in the entry is not used for this
            // command.
            controller->AddCustomizeCommand(
                ALinks, TqxBarQuickCustExtButton::StaticClass(), entry.BeginGroup);
            break;
        // BuildQuickCustomizeEntries does not yield this kind; it belongs to the popup one level
        // up.
        case TqxQuickEntry::ekAddRemove:
            break;
        }
    }
}

// Reached only through the reset entry, which is in the menu only if CanResetBar held when the
// menu was filled.
void TqxBarControl::ResetToolbarClick(TObject *Sender)
{
    Q_UNUSED(Sender)
    ConfirmAndResetBar(FBar);
}
