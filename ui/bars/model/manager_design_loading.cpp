// What a manager does at design time once its form has been read: its commands are grouped by
// category, as the designer lists them, and links that lost their command are offered for
// deletion before they spoil a layout.

#include "platform/fw/exceptions.h"
#include "platform/fw/message_box.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/common/windows/window_utils.h"

#include <vector>

namespace {

void CollectBrokenLinks(TqxBarItemLinks *ALinks, std::vector<TqxBarItemLink *> &ABroken)
{
    if (ALinks == nullptr) {
        return;
    }
    for (Integer i = 0; i < ALinks->Count(); ++i) {
        if (ALinks->Links(i)->Item() == nullptr) {
            ABroken.push_back(ALinks->Links(i));
        }
    }
}

} // namespace

void TqxBarManager::SortItemsByCategory()
{
    // Neighbours only: commands of one category keep their order.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (Integer i = 0; i + 1 < GetItemCount(); ++i) {
            if (GetItem(i + 1)->Category() < GetItem(i)->Category()) {
                MoveItem(i + 1, i);
                swapped = true;
            }
        }
    }
}

void TqxBarManager::CheckBrokenLinks()
{
    std::vector<TqxBarItemLink *> broken;
    for (Integer i = 0; i < GetItemCount(); ++i) {
        CollectBrokenLinks(GetItem(i)->GetItemLinks(), broken);
    }
    for (Integer i = 0; i < FBars->Count(); ++i) {
        CollectBrokenLinks(FBars->Items(i)->ItemLinks(), broken);
    }
    if (broken.empty()) {
        return;
    }
    const QString text
        = GetComponentPath(this)
          + QStringLiteral(" has broken bar item links. These links are not associated with any "
                           "bar item, and may cause problems when creating a bar layout.\r\n\r\n"
                           "Do you want to delete broken bar item links?");
    switch (MessageBox(nullptr, text, QStringLiteral("Mertavo"), MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDCANCEL:
        // The form is not loaded with links that would spoil it.
        Abort();
    case IDYES:
        for (TqxBarItemLink *link : broken) {
            link->Free();
        }
        DesignerModified();
        break;
    default:
        break;
    }
}
