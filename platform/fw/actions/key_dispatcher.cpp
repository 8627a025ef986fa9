#include "platform/fw/actions/key_dispatcher.h"

#include "platform/fw/exceptions.h"

#include <algorithm>

TShortCutDispatcher::TShortCutDispatcher(TComponent *AOwner)
    : TComponent(AOwner)
{}

// The lists may be gone already (an owner frees its components quietly); the component's own
// destruction unlinks the free notifications that remain.
TShortCutDispatcher::~TShortCutDispatcher() = default;

void TShortCutDispatcher::AddActionList(TCustomActionList *List)
{
    if (List == nullptr || std::find(FLists.begin(), FLists.end(), List) != FLists.end()) {
        return;
    }
    FLists.push_back(List);
    FreeNotification(List);
}

void TShortCutDispatcher::RemoveActionList(TCustomActionList *List)
{
    const auto it = std::find(FLists.begin(), FLists.end(), List);
    if (it != FLists.end()) {
        FLists.erase(it);
        RemoveFreeNotification(List);
    }
}

TCustomActionList *TShortCutDispatcher::ActionLists(Integer Index) const
{
    if (Index < 0 || Index >= ActionListCount()) {
        throw CreateFmt<EListError>(SListIndexError, {Index});
    }
    return FLists[static_cast<std::size_t>(Index)];
}

bool TShortCutDispatcher::IsShortCut(TShortCut ShortCut)
{
    if (ShortCut == 0) {
        return false;
    }
    bool handled = false;
    OnShortCut(ShortCut, handled);
    if (handled) {
        return true;
    }
    // Update handlers run while a list is asked and may free lists; each list is looked up
    // again before it is asked.
    const std::vector<TCustomActionList *> lists = FLists;
    for (TCustomActionList *list : lists) {
        if (std::find(FLists.begin(), FLists.end(), list) == FLists.end()) {
            continue;
        }
        if (list->IsShortCut(ShortCut)) {
            return true;
        }
    }
    return false;
}

void TShortCutDispatcher::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) {
        std::erase_if(FLists, [AComponent](TCustomActionList *list) { return list == AComponent; });
    }
}
