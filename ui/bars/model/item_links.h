#pragma once

// The ordered links of one links owner (a toolbar, a sub item, a popup menu): the stored order,
// the derived usable, showable and shown lists the bar windows read, the recent-use order for
// menus that show recently used commands first, the menu item options that inherit from the
// parent menu, and the searches for keyboard navigation, accelerators and shortcuts.

#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/collection.h"
#include "ui/bars/model/item_link.h"

#include <vector>

class TCustomqxBarControl;
class TqxBar;
class TqxBarItemLinks;

/// What owns a link list: it decides which items it accepts and makes the list's bar window.
class IqxBarLinksOwner
{
public:
    virtual ~IqxBarLinksOwner() = default;
    /// Whether the item may be placed here; else false with the refusal text.
    virtual bool CanContainItem(TqxBarItem *AItem, QString &AErrorText) = 0;
    /// A new bar window for the links, owned by the list.
    virtual TCustomqxBarControl *CreateLinksBarControl() = 0;
    virtual TObject *GetLinksOwnerObject() = 0;
    virtual TqxBarItemLinks *GetOwnedItemLinks() = 0;
};

enum TqxBarItemOptionValue : Byte { ioShowDescriptions, ioShowShortCuts, ioSize };
using TqxBarItemOptionValues = TSet<TqxBarItemOptionValue>;
enum TqxBarMenuItemSize : Byte { misNormal, misLarge };

class TqxBarItemOptions : public TPersistent
{
    FW_CLASS(TqxBarItemOptions, TPersistent)

public:
    explicit TqxBarItemOptions(TqxBarItemLinks *ALinks);

    void Assign(TPersistent *Source) override;
    TqxBarItemOptionValues AssignedValues() const { return FAssignedValues; }
    void SetAssignedValues(TqxBarItemOptionValues Value) { FAssignedValues = Value; }
    bool IsOptionAssigned(TqxBarItemOptionValue AOption) const
    {
        return FAssignedValues.Contains(AOption);
    }
    bool GetShowDescriptions() const;
    bool GetShowShortCuts() const;
    TqxBarMenuItemSize GetSize() const;
    void SetShowDescriptions(bool Value);
    void SetShowShortCuts(bool Value);
    void SetSize(TqxBarMenuItemSize Value);
    /// The stored value of an option as an integer (false/true, or the size).
    Integer RawValue(TqxBarItemOptionValue AOption) const;

private:
    TqxBarItemLinks *FLinks;
    TqxBarItemOptionValues FAssignedValues;
    bool FShowDescriptions;
    bool FShowShortCuts;
    TqxBarMenuItemSize FSize;
};

class TqxBarItemLinks : public TCollection
{
    FW_CLASS(TqxBarItemLinks, TCollection)

public:
    TqxBarItemLinks(TqxBarManager *ABarManager, IqxBarLinksOwner *AOwner);
    ~TqxBarItemLinks() override;

    void Assign(TPersistent *Source) override;
    TPersistent *GetOwner() const override;

    TqxBarManager *BarManager() const { return FBarManager; }
    void SetBarManager(TqxBarManager *Value) { FBarManager = Value; }
    IqxBarLinksOwner *LinksOwner() const { return FOwner; }
    TObject *GetOwnerObject() const;
    TqxBarItemLink *Links(Integer Index) const;
    TqxBarItemLink *AddLink();
    TqxBarItemLink *AddItem(TqxBarItem *AItem);
    /// Appends a link to a new item of the class owned by the manager (this list's when null);
    /// on failure the half-made item and link are freed and the error goes on.
    TqxBarItemLink *AddNewItem(TClass AItemClass, TqxBarManager *AManager = nullptr);
    TqxBarItemLink *InsertLink(Integer Index);
    void MoveLink(Integer AFrom, Integer ATo);
    Integer IndexOfLink(const TqxBarItemLink *ALink) const;
    Integer IndexOfItemName(const QString &AName) const;
    bool IsUpdating() const { return UpdateCount() > 0; }
    bool Internal = false;
    bool Assigning() const { return FAssigning; }

    // Derived lists.
    void RebuildLists();
    Integer GetUsableCount() const { return Integer(FUsable.size()); }
    TqxBarItemLink *GetUsableLink(Integer Index) const { return FUsable.at(size_t(Index)); }
    Integer GetShowableCount() const { return Integer(FShowable.size()); }
    TqxBarItemLink *GetShowableLink(Integer Index) const { return FShowable.at(size_t(Index)); }
    Integer GetShownCount() const { return Integer(FShown.size()); }
    TqxBarItemLink *GetShownLink(Integer Index) const { return FShown.at(size_t(Index)); }
    Integer GetShowableIndexOf(const TqxBarItemLink *ALink) const;
    Integer GetShownIndexOf(const TqxBarItemLink *ALink) const;

    // Recent-use order.
    bool UseRecentItems() const { return FUseRecentItems; }
    void SetUseRecentItems(bool Value) { FUseRecentItems = Value; }
    bool IsRecentItemsMode() const;
    /// How many links a menu shows before it is expanded; -1 for all.
    Integer CalcRecentLinkCount() const;
    Integer ShownLimit() const { return FShownLimit; }
    void SetShownLimit(Integer N);
    void RestoreShownLimit();
    Integer RecentCount() const { return Integer(FRecentOrder.size()); }
    TqxBarItemLink *RecentLink(Integer Index) const { return FRecentOrder.at(size_t(Index)); }
    Integer RecentIndexOf(const TqxBarItemLink *ALink) const;
    void ApplyLoadedUsage(bool AWithVisibility);
    void CompactRecentOrder();
    void ResolveLoadedItems();

    // Stored layout (sections of an INI-style store; ADelimiter joins a section and its links').
    /// Replaces the links by the stored ones; links of the items in ANewItemNames (items the
    /// store does not know yet) stay and go back behind the link they followed.
    void ReadLayout(TCustomIniFile *AStore,
                    const QString &ASection,
                    const QString &ADelimiter,
                    const QStringList &ANewItemNames);
    /// Writes the links that have a named item and were not made by merging, then their count.
    void
    WriteLayout(TCustomIniFile *AStore, const QString &ASection, const QString &ADelimiter) const;
    /// Whether the list keeps usage data in the store.
    bool StoresUsage() const;
    static QString
    LinkSectionName(const QString &ASection, const QString &ADelimiter, Integer AIndex);

    // Merging (built with the bar merging).
    /// Merges the source list's links into this list by their items' merge kind and order.
    void MergeFrom(TqxBarItemLinks *ASource);
    /// Frees, last first, the links the merge of ABar created (of any bar with null), also inside
    /// the link lists of the remaining links' items.
    void RemoveMergedLinks(TqxBar *ABar);

    // Navigation and keys.
    virtual bool IsMenuList() const;
    Integer GetFittingCount() const;
    TqxBarItemLink *GetFirstSelectableLink() const;
    TqxBarItemLink *GetLastSelectableLink() const;
    TqxBarItemLink *GetNextSelectableLink(TqxBarItemLink *ALink, bool AAny) const;
    TqxBarItemLink *GetPrevSelectableLink(TqxBarItemLink *ALink, bool AAny) const;
    /// The link whose caption's accelerator is the key (the Alt bit is ignored).
    TqxBarItemLink *FindAccelLink(Word AKey, Integer AShift, TqxBarItemLink *AStartLink);
    /// Offers the shortcut to the item of every usable link; true when one took it.
    bool HandleShortCut(TShortCut AShortCut);

    // Owner and bar window.
    virtual bool CanAcceptItem(TqxBarItem *AItem, QString &AErrorText);
    bool ReachesOwner(TObject *ALinksOwnerObject) const;
    TCustomqxBarControl *BarControl() const { return FBarControl; }
    void SetBarControl(TCustomqxBarControl *Value) { FBarControl = Value; }
    TCustomqxBarControl *AttachBarControl();
    void FreeBarControl();
    bool HasItemControl(const TqxBarItemControl *AControl) const;
    TqxBarItemLinks *GetParentLinks() const;
    void ClearItemRects();
    void UpdateItemActions();
    /// Tells the form's designer that the links changed.
    void DesignerModified();

    // Item options.
    TqxBarItemOptions *ItemOptions() const { return FItemOptions.get(); }
    void SetItemOptions(TqxBarItemOptions *Value) { FItemOptions->Assign(Value); }
    virtual Integer GetDefaultOptionValue(TqxBarItemOptionValue AOption) const;
    virtual Integer GetOptionValue(TqxBarItemOptionValue AOption) const;
    bool GetShowDescriptions() const { return GetOptionValue(ioShowDescriptions) != 0; }
    bool GetShowShortCuts() const { return GetOptionValue(ioShowShortCuts) != 0; }
    TqxBarMenuItemSize GetItemSize() const { return TqxBarMenuItemSize(GetOptionValue(ioSize)); }

    TNotifyEvent OnChange;

protected:
    void Update(TCollectionItem *Item) override;
    void Notify(TCollectionItem *Item, TCollectionNotification Action) override;
    virtual TqxBarItemLink *FindAccelLinkFrom(Word AKey, Integer AShift, TqxBarItemLink *AStart)
        = 0;
    bool CanSelectAccelLink(TqxBarItemLink *ALink, Word AKey, Integer AShift) const;

private:
    friend class TqxBarItemLink;
    bool IsFitting(const TqxBarItemLink *ALink) const;
    void AddToRecentOrder(TqxBarItemLink *ALink);
    void RemoveFromRecentOrder(TqxBarItemLink *ALink);
    void MoveInRecentOrder(TqxBarItemLink *ALink, Integer APosition);
    TqxBarItemLink *StepSelectable(TqxBarItemLink *ALink, bool AAny, bool AForward) const;

    TqxBarManager *FBarManager;
    IqxBarLinksOwner *FOwner;
    TCustomqxBarControl *FBarControl = nullptr;
    /// A link joins its list before its own fields exist; it is left out until it is made.
    TCollectionItem *FLinkInConstruction = nullptr;
    TOwnedPtr<TqxBarItemOptions> FItemOptions;
    std::vector<TqxBarItemLink *> FUsable;
    std::vector<TqxBarItemLink *> FShowable;
    std::vector<TqxBarItemLink *> FShown;
    std::vector<TqxBarItemLink *> FRecentOrder;
    /// Links whose Distributed changed and that the toolbar layout has not applied yet.
    std::vector<TqxBarItemLink *> FPendingDistribution;
    Integer FShownLimit = -1;
    Integer FSavedShownLimit = -1;
    bool FUseRecentItems = true;
    bool FAssigning = false;
};

/// The links of a toolbar.
class TqxBarControlItemLinks : public TqxBarItemLinks
{
    FW_CLASS(TqxBarControlItemLinks, TqxBarItemLinks)

public:
    using TqxBarItemLinks::TqxBarItemLinks;

protected:
    TqxBarItemLink *FindAccelLinkFrom(Word AKey, Integer AShift, TqxBarItemLink *AStart) override;
};

/// The links of a sub-menu or popup menu.
class TqxBarSubMenuControlItemLinks : public TqxBarItemLinks
{
    FW_CLASS(TqxBarSubMenuControlItemLinks, TqxBarItemLinks)

public:
    using TqxBarItemLinks::TqxBarItemLinks;
    bool IsMenuList() const override { return true; }

protected:
    TqxBarItemLink *FindAccelLinkFrom(Word AKey, Integer AShift, TqxBarItemLink *AStart) override;
};
