#include "ui/bars/toolbars/toolbar_mark.h"

#include "ui/bars/core/bar_strings.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/links/item_link.h"
#include "ui/bars/links/item_links.h"
#include "ui/bars/toolbars/toolbar_control.h"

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

TqxQuickEntry LinkEntry(TqxBarItemLink *ALink)
{
    return TqxQuickEntry{TqxQuickEntry::ekLink,
                         ALink,
                         ALink->Item() != nullptr ? ALink->Item()->Caption() : QString(),
                         false};
}

} // namespace

bool IsToolbarMarkActive(const TqxBarControl *AControl)
{
    return AControl != nullptr && AControl->IsMarkVisible();
}

std::vector<TqxBarItemLink *> GetHiddenToolbarLinks(const TqxBarControl *AControl)
{
    std::vector<TqxBarItemLink *> hidden;
    TqxBarItemLinks *links = AControl != nullptr ? AControl->ItemLinks() : nullptr;
    if (links == nullptr) {
        return hidden;
    }
    for (Integer i = 0; i < links->GetShowableCount(); ++i) {
        TqxBarItemLink *link = links->GetShowableLink(i);
        // A link that was laid out but got an empty rectangle had no room left.
        if (link->GetShownIndex() == -1
            || (link->Control() != nullptr && link->ItemRect().IsEmpty())) {
            hidden.push_back(link);
        }
    }
    return hidden;
}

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
    TqxBarItemLinks *links = AControl != nullptr ? AControl->ItemLinks() : nullptr;
    if (links != nullptr) {
        for (Integer i = 0; i < links->GetUsableCount(); ++i) {
            entries.push_back(LinkEntry(links->GetUsableLink(i)));
        }
    }
    if (ACanReset) {
        entries.push_back(
            TqxQuickEntry{TqxQuickEntry::ekReset, nullptr, QuickResetToolbarCaption(), true});
    }
    entries.push_back(
        TqxQuickEntry{TqxQuickEntry::ekCustomize, nullptr, QuickCustomizeCaption(), !ACanReset});
    return entries;
}
