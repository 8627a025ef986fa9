#pragma once

// One placement of an item in one link list (a toolbar, a sub-menu, a popup menu): the group
// start, the user's own caption and glyph for this place, visibility, usage counting for menus
// that show recently used commands first, and the item control that shows the link while its
// list has a bar window.

#include "platform/fw/collection.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/win/types.h"
#include "ui/bars/base/bar_designer.h"

class TCustomIniFile;
class TCustomqxBarControl;
class TqxBar;
class TqxBarItem;
class TqxBarItemControl;
class TqxBarItemLinks;
class TqxBarManager;

enum TqxBarUserDefine : Byte { udCaption, udGlyph, udPaintStyle, udWidth };
using TqxBarUserDefines = TSet<TqxBarUserDefine>;
enum TqxBarPaintStyle : Byte { psStandard, psCaption, psCaptionInMenu, psCaptionGlyph };
enum TqxBarItemPosition : Byte { ipBeginsNewRow, ipBeginsNewColumn, ipContinuesRow };
enum TqxBarButtonGroupPosition : Byte { bgpNone, bgpStart, bgpMember };
enum TqxBarItemViewLevel : Byte {
    ivlLargeIconWithText,
    ivlSmallIconWithText,
    ivlSmallIcon,
    ivlControlOnly,
    ivlDefault
};
using TqxBarItemViewLevels = TSet<TqxBarItemViewLevel>;
inline const TqxBarItemViewLevels ivlAll{
    ivlLargeIconWithText, ivlSmallIconWithText, ivlSmallIcon, ivlControlOnly};

/// Shift flags of an accelerator test: bit 0 Shift, bit 1 Alt, bit 2 Ctrl.
constexpr Integer AccelShift = 1;
constexpr Integer AccelAlt = 2;
constexpr Integer AccelCtrl = 4;

class TqxBarItemLink
    : public TCollectionItem
    , public IqxBarSelectableItem
{
    FW_CLASS(TqxBarItemLink, TCollectionItem)

public:
    explicit TqxBarItemLink(TCollection *ACollection);
    ~TqxBarItemLink() override;

    void Assign(TPersistent *Source) override;

    TqxBarItemLinks *Links() const;
    TqxBarManager *GetBarManager() const override;
    TCustomqxBarControl *BarControl() const;

    TqxBarItem *Item() const { return FItem; }
    /// Links the item (null frees the link). Raises EqxException when the list's owner refuses
    /// the item; the old item and control are gone by then.
    void SetItem(TqxBarItem *Value);
    /// The name read from stored data until the item is resolved.
    QString LoadedItemName;
    void ResolveLoadedItem();

    // Placement.
    bool StoredBeginGroup() const { return FBeginGroup; }
    /// The effective group start: never on the first shown link, never right after a separator
    /// item, and passed on from hidden links to the next shown one.
    bool GetBeginGroup() const;
    void SetBeginGroup(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool LoadedVisible() const { return FLoadedVisible; }
    TqxBarItemPosition Position() const { return FPosition; }
    void SetPosition(TqxBarItemPosition Value);
    TqxBarButtonGroupPosition ButtonGroup() const { return FButtonGroup; }
    void SetButtonGroup(TqxBarButtonGroupPosition Value);
    TqxBarItemViewLevels ViewLevels() const { return FViewLevels; }
    void SetViewLevels(TqxBarItemViewLevels Value);
    bool Distributed() const { return FDistributed; }
    /// Stores the setting and leaves it pending until the toolbar layout applies it.
    void SetDistributed(bool Value);
    /// The toolbar layout's own change of the setting: stored (the form's designer hears of it)
    /// and no longer pending.
    void ApplyDistributed(bool Value);
    bool IsDistributedPending() const;

    // The user's own values for this place.
    TqxBarUserDefines UserDefine() const { return FUserDefine; }
    void SetUserDefine(TqxBarUserDefines Value);
    QString UserCaption() const { return FUserCaption; }
    void SetUserCaption(const QString &Value);
    TBitmap *UserGlyph() const { return FUserGlyph.get(); }
    void SetUserGlyph(TBitmap *Value);
    TqxBarPaintStyle UserPaintStyle() const { return FUserPaintStyle; }
    void SetUserPaintStyle(TqxBarPaintStyle Value);
    Integer UserWidth() const { return FUserWidth; }
    void SetUserWidth(Integer Value);
    QString GetDisplayCaption() const;
    TBitmap *GetDisplayGlyph() const;
    TqxBarPaintStyle GetDisplayPaintStyle() const;
    Integer GetDisplayWidth() const;

    /// A list item's link whose entries stand in its place in an open menu: it is out of the
    /// showable and shown lists meanwhile, so neither it nor its group start takes room.
    bool StandsAsideForEntries() const { return FStandsAsideForEntries; }
    void SetStandsAsideForEntries(bool Value);

    // Position in the list's derived lists.
    Integer GetShowableIndex() const;
    Integer GetShownIndex() const;
    /// The next link in shown order (wrapping); null when that is this link.
    TqxBarItemLink *GetNextLink() const;
    bool IsAvailableAndVisible() const;
    bool IsItemButtonLike() const;
    /// Lets the item's action link bring the item up to date with its action.
    void UpdateItemAction();

    // Usage for menus that show recently used commands first.
    bool MostRecentlyUsed() const { return FMostRecentlyUsed; }
    void SetMostRecentlyUsed(bool Value);
    Integer UseCount() const { return FUseCount; }
    void SetUseCount(Integer Value) { FUseCount = Value; }
    void NoteUsage(bool ACount = true);
    /// Before the link is taken off its bar by a drag: the first showable link hands the next
    /// one's group start away, any other passes its own on to the next showable link.
    void PassBeginGroupToNext();
    void BringToRecentFront(bool ACount);
    void MoveToRecentEnd();
    void ResetUsage();
    Integer GetRecentIndex() const;
    void SetRecentIndex(Integer Value);
    void SaveRecentIndex() { FSavedRecentIndex = GetRecentIndex(); }
    void RestoreRecentIndex() { SetRecentIndex(FSavedRecentIndex); }
    void CopyUsageFrom(TqxBarItemLink *ALink);
    Integer LoadedRecentIndex = -1;
    Integer LoadedUseCount = 0;

    /// Whether the caption's accelerator matches a key (virtual-key code) under shift flags.
    bool MatchesAccelerator(Word AKey, Integer AShift) const;
    /// The link a container item copied this one from, else the link itself.
    TqxBarItemLink *GetOriginalLink() { return FSourceLink != nullptr ? FSourceLink : this; }
    TqxBarItemLink *SourceLink() const { return FSourceLink; }
    void SetSourceLink(TqxBarItemLink *Value) { FSourceLink = Value; }
    TqxBar *CreatedByMerging = nullptr;
    void *UserData = nullptr;

    // The item control.
    TqxBarItemControl *Control() const { return FControl; }
    void CreateControl();
    void FreeControl();
    void RecreateControl();
    /// Forgets the control without freeing it (the control is going away by itself).
    void ControlDestroyed(TqxBarItemControl *AControl);
    TRect ItemRect() const { return FItemRect; }
    void SetItemRect(const TRect &Value);
    /// A screen point relative to the top-left of the item rect in the bar window.
    TPoint ScreenToItem(const TPoint &APoint) const;
    void RefreshControl();
    /// The link's item changed its visibility: the lists are rebuilt and the control made or
    /// freed.
    void VisibleChanged();
    /// Reads the link from its section of a stored layout; false when the stored item no longer
    /// exists (the caller removes the link then).
    bool ReadLayout(TCustomIniFile *AStore, const QString &ASection);
    void WriteLayout(TCustomIniFile *AStore, const QString &ASection) const;
    /// While a layout is read: the name of the item of the link this kept link followed.
    QString AnchorItemName;

    /// Whether this link's item is that links owner or reaches it through its own links.
    bool ReachesOwner(TObject *ALinksOwnerObject) const;

    // Selectable-object operations (item_link_selection.cpp).
    bool IsDeletable(bool AFinal) override;
    void DeleteSelected(TObject *&Reference, bool AFinal) override;
    void ApplyCustomizationAction(Integer AAction) override;
    TObject *GetSelectableInstance() override { return this; }
    void CollectSelectionOwners(TList *AOwners) override;
    IqxBarSelectableItem *GetFollowingSelectable() override;
    TObject *GetSelectionParent() override;
    Integer GetDesignSelectionState() override;
    Cardinal GetAllowedActions() override;
    void RefreshDesignView() override;
    bool HasMultipleLinks() const override { return false; }
    bool IsSelectedInDesign() override;
    void SelectInDesign(Integer AOperation) override;
    bool TrySelectParent() override;
    void DesignSelectionChanged() override;

private:
    friend class TqxBarItemLinks;
    void Changed();
    void ChangedAll();
    void MarkUserDefined(TqxBarUserDefine AFlag);
    void UserGlyphChanged(TObject *Sender);
    void RemoveFromItem();

    TqxBarItem *FItem = nullptr;
    TqxBarItemControl *FControl = nullptr;
    TqxBarItemLink *FSourceLink = nullptr;
    TOwnedPtr<TBitmap> FUserGlyph;
    QString FUserCaption;
    TRect FItemRect;
    TqxBarUserDefines FUserDefine;
    TqxBarItemViewLevels FViewLevels = ivlAll;
    Integer FUseCount = 0;
    Integer FSavedRecentIndex = -1;
    Integer FUserWidth = 0;
    TqxBarPaintStyle FUserPaintStyle = psStandard;
    TqxBarItemPosition FPosition = ipBeginsNewRow;
    TqxBarButtonGroupPosition FButtonGroup = bgpNone;
    bool FBeginGroup = false;
    bool FVisible = true;
    bool FLoadedVisible = true;
    bool FDistributed = true;
    bool FMostRecentlyUsed = true;
    bool FStandsAsideForEntries = false;
};
