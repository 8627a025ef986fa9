/*
 * Implements weak object links, handler lists, free notification and width distribution. Links
 * share one static state: NewObjectLink enters a link in a list, InvalidateObjectLinks clears its
 * target and takes it off the list, and FreeObjectLink deletes it. The target's destruction must
 * lead to InvalidateObjectLinks for its links to turn null. The width code takes out fixed and
 * minimum widths first and then shares the rest in proportion to the preferred widths.
 */
#include "ui/common/core/object_links.h"

#include "platform/win/arithmetic.h"

#include <algorithm>

namespace {

struct TqcObjectLinkController
{
    std::vector<TqcObjectLink *> ItemList;
};

struct TLinkState
{
    // Exists while links are outstanding; created with the first link and dropped with the last.
    std::unique_ptr<TqcObjectLinkController> Controller;
    Integer RefCount = 0;
};

TLinkState &Links()
{
    static TLinkState state;
    return state;
}

} // namespace

TqcObjectLink *NewObjectLink(TObject *AObject)
{
    if (AObject == nullptr) {
        return nullptr;
    }
    TLinkState &state = Links();
    if (!state.Controller) {
        state.Controller = std::make_unique<TqcObjectLinkController>();
    }
    // Counted apart from the list, because an invalidated link leaves the list but still has to be
    // freed. With two links, one of them invalidated, the list holds 1 and the count is 2.
    ++state.RefCount;
    auto *link = new TqcObjectLink(AObject);
    state.Controller->ItemList.push_back(link);
    return link;
}

void FreeObjectLink(TqcObjectLink *ALink)
{
    if (ALink == nullptr) {
        return;
    }
    TLinkState &state = Links();
    // A link without a target was already taken off the list by InvalidateObjectLinks.
    if (ALink->Target != nullptr && state.Controller) {
        auto &list = state.Controller->ItemList;
        const auto it = std::find(list.begin(), list.end(), ALink);
        if (it != list.end()) {
            list.erase(it);
        }
    }
    delete ALink;
    if (--state.RefCount <= 0) {
        state.RefCount = 0;
        state.Controller.reset();
    }
}

void InvalidateObjectLinks(TObject *AObject)
{
    TLinkState &state = Links();
    if (!state.Controller || AObject == nullptr) {
        return;
    }
    auto &list = state.Controller->ItemList;
    // Runs backwards so that erasing does not shift entries still to be visited. The links are not
    // deleted, as their holders still have to free them.
    for (auto i = static_cast<std::ptrdiff_t>(list.size()) - 1; i >= 0; --i) {
        if (list[std::size_t(i)]->Target == AObject) {
            list[std::size_t(i)]->Target = nullptr;
            list.erase(list.begin() + i);
        }
    }
}

Integer ObjectLinkCount()
{
    return Links().RefCount;
}

// --- handler lists ---

void TqcEventHandlerCollection::Add(const TqcEventHandler &Handler)
{
    if (IndexOf(Handler) < 0) {
        FHandlers.push_back(Handler);
    }
}

void TqcEventHandlerCollection::Remove(const TqcEventHandler &Handler)
{
    // An unknown handler gives -1, which Delete ignores.
    Delete(IndexOf(Handler));
}

Integer TqcEventHandlerCollection::IndexOf(const TqcEventHandler &Handler) const
{
    const auto it = std::find(FHandlers.begin(), FHandlers.end(), Handler);
    return it == FHandlers.end() ? -1 : static_cast<Integer>(it - FHandlers.begin());
}

void TqcEventHandlerCollection::Delete(Integer Index)
{
    if (Index >= 0 && Index < Count()) {
        FHandlers.erase(FHandlers.begin() + Index);
    }
}

void TqcEventHandlerCollection::Invoke(TObject *Sender, void *EventArgs) const
{
    // A handler that removes entries during the call must not make the loop read freed
    // storage: call a snapshot, skipping entries that have left the list meanwhile.
    const std::vector<TqcEventHandler> snapshot = FHandlers;
    // Handlers added during the call wait for the next Invoke. The collection itself must outlive
    // the loop, since IndexOf reads it before each call.
    for (const TqcEventHandler &handler : snapshot) {
        if (IndexOf(handler) >= 0) {
            handler(Sender, EventArgs);
        }
    }
}

// --- free notification ---

void TqcFreeNotificator::AddSender(TComponent *ASender)
{
    if (ASender != nullptr) {
        ASender->FreeNotification(this);
    }
}

void TqcFreeNotificator::RemoveSender(TComponent *ASender)
{
    if (ASender != nullptr) {
        ASender->RemoveFreeNotification(this);
    }
}

void TqcFreeNotificator::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && OnFreeNotification.Assigned()) {
        OnFreeNotification(AComponent);
    }
}

// --- width distribution ---

TqcAutoWidthObject::TqcAutoWidthObject(Integer ACapacity)
{
    // Clamped because a negative capacity would turn into a huge unsigned size.
    FItems.reserve(static_cast<std::size_t>(std::max(ACapacity, 0)));
}

TqcAutoWidthItem *TqcAutoWidthObject::AddItem()
{
    // Items are allocated singly, so the returned pointer stays valid when the vector grows; this
    // object keeps ownership.
    FItems.push_back(std::make_unique<TqcAutoWidthItem>());
    return FItems.back().get();
}

Integer TqcAutoWidthObject::GetTotalWidth() const
{
    Integer total = 0;
    for (const auto &item : FItems) {
        total += item->PreferredWidth;
    }
    return total;
}

void TqcAutoWidthObject::Calculate()
{
    Integer available = TargetWidth;
    Integer total = GetTotalWidth();
    for (const auto &item : FItems) {
        if (item->KeepsWidth) {
            // Fixed items leave both the width to share and the total it is shared by, so they do
            // not distort the others' proportions.
            item->FittedWidth = item->PreferredWidth;
            available -= item->PreferredWidth;
            total -= item->PreferredWidth;
        }
    }
    bool finalPass = false;
    bool changed = true;
    // Each non-final pass either fixes at least one more item at its minimum or switches to the
    // final pass, so the loop ends after at most Count + 2 passes.
    while (total != 0 && (changed || finalPass)) {
        const Integer passAvailable = available;
        const Integer passTotal = total;
        Integer sum = 0;
        changed = false;
        for (const auto &item : FItems) {
            if (item->FittedWidth != -1) {
                continue;
            }
            // Subtracting rounded running sums keeps rounding errors from adding up. Three items
            // preferring 1 each in a width of 10 reach 3, 7 and 10, giving shares of 3, 4 and 3.
            const Integer share = MulDiv(sum + item->PreferredWidth, passAvailable, passTotal)
                                  - MulDiv(sum, passAvailable, passTotal);
            if (finalPass) {
                item->FittedWidth = share;
            } else if (item->MinimalWidth >= share) {
                // Raising an item to its minimum leaves less for the rest, so another pass is
                // needed. With a target of 100, two items preferring 100 and a minimum of 70 on
                // the first, the shares start at 50 each; the first gets 70 and the second ends
                // with 30.
                item->FittedWidth = item->MinimalWidth;
                available -= item->MinimalWidth;
                total -= item->PreferredWidth;
                changed = true;
            }
            sum += item->PreferredWidth;
        }
        if (finalPass) {
            finalPass = false;
            break;
        }
        // No minimum was hit, so the shares of this pass hold and the final pass can assign them
        // unchanged.
        if (!changed) {
            finalPass = true;
        }
    }
}
