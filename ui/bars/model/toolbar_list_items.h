#pragma once

// A container item that, placed in a menu, opens no menu of its own: clicking its header (or
// the Right and Left keys) expands or collapses its links inside the menu that shows it. On
// toolbars it behaves like an ordinary container item.

#include "platform/fw/events.h"
#include "ui/bars/model/sub_items.h"

class TqxBarInPlaceSubItem;
using TqxBarInPlaceSubItemEvent = TMethod<void(TqxBarInPlaceSubItem *, TqxBarItemLink *)>;

class TqxBarInPlaceSubItem : public TqxBarContainerItem
{
    FW_CLASS(TqxBarInPlaceSubItem, TqxBarContainerItem)

public:
    explicit TqxBarInPlaceSubItem(TComponent *AOwner)
        : TqxBarContainerItem(AOwner)
    {}

    bool Expanded() const { return FExpanded; }
    /// Expands or collapses the item in every menu that shows it.
    void SetExpanded(bool Value);
    /// Set while the menus showing the item rebuild for a change of Expanded.
    bool ExpandedChanging() const { return FExpandedChanging; }
    bool KeepBeginGroupWhileExpanded = false;
    TqxBarInPlaceSubItemEvent OnAfterExpand;
    TqxBarInPlaceSubItemEvent OnBeforeCollapse;

    bool CanGenerateLinks() const override { return false; }
    bool HasContent() const override { return true; }
    bool IsCompatibleWith(const TqxBarItem *AItem) const override;
    void FillLinks(TqxBarItemLinks *ALinks,
                   Integer AIndex,
                   TqxBarItemLink *ASourceLink,
                   bool AGetData) override;
    void RemoveGeneratedLinks(TqxBarItemLinks *ALinks, Integer AIndex) override;

protected:
    virtual void DoAfterExpand(TqxBarItemLink *ALink);
    virtual void DoBeforeCollapse(TqxBarItemLink *ALink);
    /// Keeps the group line of the first link after the expanded block in menus.
    void AdjustBeginGroup(TqxBarItemLink *ALink, bool Value);

private:
    bool FExpanded = false;
    bool FExpandedChanging = false;
};
