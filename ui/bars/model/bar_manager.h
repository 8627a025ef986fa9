#pragma once

// The bar manager: the non-visual component that owns a form's command-bar model (categories,
// items, bars, popup menus, image options, look and feel), chooses the bar painter, batches
// changes in update blocks and dispatches item clicks.

#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/classes.h"
#include "platform/fw/events.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/win/gdi/gdi_types.h"
#include "platform/win/gdi/icon_handles.h"
#include "ui/bars/base/docking_styles.h"
#include "ui/bars/model/bar_component.h"
#include "ui/bars/model/image_options.h"
#include "ui/bars/model/manager_lists.h"
#include "ui/common/core/object_links.h"
#include "ui/common/lookandfeel/look_and_feel.h"

#include <functional>
#include <memory>
#include <vector>

class TCustomForm;
class TCustomqxBarControl;
class TWinControl;
class TqxBar;
class TqxBarItem;
class TqxBarItemControl;
class TqxBarItemLink;
class TqxBarPainter;
class IqxBarPopupMenu;
class TqxBarPopupMenuLinks;
class TqxBarBackgrounds;
class TqxBars;
class TBitmap;
class TCustomIniFile;
class TMemIniFile;
class TStream;
class IqxBarDockSite;
class IqxBarPositionStore;
struct HELPINFO;
class TqxDockControl;
class TqxThemeChangedNotificator;

enum TqxBarManagerStyle : Byte {
    bmsStandard,
    bmsEnhanced,
    bmsFlat,
    bmsXP,
    bmsOffice11,
    bmsUseLookAndFeel
};
/// The painter style adds the skin painter to the manager styles.
constexpr Integer bmsSkinPainter = 5;

enum TqxBarMenuAnimations : Byte { maNone, maRandom, maUnfold, maSlide, maFade };

using TqxBarPainterClass = TClassOf<TqxBarPainter>;
using TqxItemLinkEvent = TMethod<void(TqxBarManager *Sender, TqxBarItemLink *ItemLink)>;
using TqxItemClickEvent = TMethod<void(TObject *Sender, TqxBarItem *ClickedItem)>;
enum TqxBarItemMergeKind : Byte;
class TqxBarItemLinks;
class TSystemMenuSubItem;
using TqxBarMergeItemLinkEvent = TMethod<void(TqxBarManager *Sender,
                                              TqxBarItemLinks *ADstItemLinks,
                                              TqxBarItemLinks *ASrcItemLinks,
                                              TqxBarItemLink *ASrcItemLink,
                                              TqxBarItemMergeKind &AMergeKind,
                                              Integer &AMergeIndex)>;

/// How the main form's active MDI child changed, as the MDI-state-changed handlers hear it.
enum TqxBarMDIStateChange : Byte { mscActivated, mscDeactivated, mscMaximizeChanged };
/// The EventArgs of the MDI-state-changed handlers.
struct TqxBarMDIStateChangeEventData
{
    TqxBarMDIStateChange Change;
    HWND Window;
};

class TqxBarManager : public TComponent
{
    FW_CLASS(TqxBarManager, TComponent)

public:
    /// A null owner becomes the application's main form. Raises EqxException when the owner
    /// is not a windowed control or already has a manager.
    explicit TqxBarManager(TComponent *AOwner);
    ~TqxBarManager() override;

    void Loaded() override;
    /// In the designer the items named after the manager ("BarManager1Open") follow its name.
    void SetName(const QString &NewName) override;

    // Contents.
    TqxBarManagerCategories *Categories() const { return FCategories.get(); }
    void SetCategories(TStrings *Value) { FCategories->Assign(Value); }
    TqxBarComponentList *ItemList() const { return FItems.get(); }
    Integer GetItemCount() const { return FItems->Count(); }
    TqxBarItem *GetItem(Integer Index) const;
    /// First item whose name matches without regard to case.
    TqxBarItem *FindItemByName(const QString &AName) const;
    TqxBars *Bars() const { return FBars.get(); }
    /// The manager's groups (TqxBarGroup), in creation order.
    TqxBarComponentList *GroupList() const { return FGroups.get(); }
    TqxBar *GetBarByName(const QString &AName) const;
    TqxBar *FindBarByCaption(const QString &ACaption) const;
    TqxBar *GetMainMenuBar() const;
    /// The components written as the manager's children: the bars, the items that have a
    /// category, then the groups, each only when the root owns it.
    void GetChildren(const std::function<void(TComponent *)> &AProc, TComponent *ARoot) const;
    /// Puts a child read back at its place: AOrder counts the bars, the items, then the groups.
    void SetChildOrder(TComponent *AChild, Integer AOrder);
    TCustomqxBarControl *GetMainMenuControl() const;
    void MoveItem(Integer AFrom, Integer ATo);
    /// Unless loading or destroying: Proc for every item inside one update block.
    void ForEachItem(const std::function<void(TqxBarItem *)> &Proc);
    /// The items of a category (nothing for an index outside the categories); returns the count.
    Integer GetItemsOfCategory(Integer Index, std::vector<TqxBarItem *> &List) const;
    Integer GetVisibleItemsOfCategory(Integer Index, std::vector<TqxBarItem *> &List) const;
    /// An unused name made from the item's class name without its first letter and a number.
    QString MakeUniqueItemName(TqxBarItem *AItem) const;
    QString MakeUniqueItemName(TClass AItemClass) const;
    QString MakeUniqueBarCaption(const QString &APrefix) const;
    /// The prefix and the first number no bar's name uses (nor, at design time, any component
    /// of the form).
    QString MakeUniqueBarName(const QString &APrefix) const;

    /// The popup menus bound to the manager (each one adds and removes itself).
    void AddPopupMenu(TqxBarComponent *AMenu);
    void RemovePopupMenu(TqxBarComponent *AMenu);
    /// Told (with the manager as sender) whenever the manager's font changed.
    TqcEventHandlerCollection &SystemFontChangedHandlers() { return FSystemFontChangedHandlers; }
    Integer PopupMenuCount() const { return static_cast<Integer>(FPopupMenus.size()); }
    IqxBarPopupMenu *PopupMenu(Integer Index) const;

    // Categories.
    TqxBarItemVisible GetCategoryItemsVisible(Integer Index) const;
    void SetCategoryItemsVisible(Integer Index, TqxBarItemVisible Value);
    bool GetCategoryVisible(Integer Index) const;
    void SetCategoryVisible(Integer Index, bool Value);
    Integer VisibleCategoryToIndex(Integer N) const;

    // State.
    bool IsLoadingOrInLoaded() const { return IsLoading() || FInLoaded; }
    /// Inside Loaded: the form's values are being applied to the items.
    bool IsInLoaded() const { return FInLoaded; }
    bool IsCustomizing() const { return FIsCustomizing; }
    /// Enters or leaves customizing: the bar windows rebuild their controls and the
    /// customization form opens or closes with the mode (ui/bars/customize/).
    void SetIsCustomizing(bool Value);
    bool IsCustomizingOrDesigning() const { return FIsCustomizing || IsDesigning(); }

    // Style and painter.
    TqxBarManagerStyle Style() const { return FStyle; }
    void SetStyle(TqxBarManagerStyle Value);
    TqcLookAndFeel *LookAndFeel() const { return FLookAndFeel.get(); }
    TqxBarManagerStyle GetEffectiveStyle() const;
    bool HasNonStandardStyle() const { return GetEffectiveStyle() != bmsStandard; }
    bool ShowsRecentItemsFirst() const;
    Integer GetPainterStyle() const;
    virtual TqxBarPainterClass GetPainterClass() const;
    /// The class of the painter made last (null before the first).
    TqxBarPainterClass GetDefaultPainterClass() const;
    /// Gives ALookAndFeel the look this manager paints with: the manager's own look and feel
    /// under a skin, else the common style matching the painter style.
    void AssignLookAndFeelTo(TqcLookAndFeel *ALookAndFeel) const;
    TqxBarPainter *DefaultPainter() const { return FDefaultPainter.get(); }
    bool ThemeAvailable() const { return FThemeAvailable; }
    void StyleChanged();

    // Colours and brushes of the flat looks.
    TColor GetFlatToolbarsBorderColor() const;
    TColor GetFlatToolbarsColor() const;
    TColor GetFlatToolbarsDownedColor() const;
    TColor GetFlatToolbarsDownedSelColor() const;
    TColor GetFlatToolbarsSelColor() const;
    /// The five flat brushes: border, fill, pressed, pressed hot, hot.
    HBRUSH FlatBarBorderBrush() const { return FFlatBrushes[0]; }
    HBRUSH FlatBarBrush() const { return FFlatBrushes[1]; }
    HBRUSH FlatCheckedBrush() const { return FFlatBrushes[2]; }
    HBRUSH FlatCheckedHotBrush() const { return FFlatBrushes[3]; }
    HBRUSH FlatHotBrush() const { return FFlatBrushes[4]; }
    /// The themed toolbars' fill; null while visual styles are not available.
    HBRUSH ThemeBarBrush() const { return FThemeBrush; }
    /// The system colours changed: brushes and the shared colour scheme follow.
    void RefreshBrushesAndColors();

    // Fonts.
    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value) { FFont->Assign(Value); }
    TFont *EditFont() const { return FEditFont.get(); }
    bool UseSystemFont() const { return FUseSystemFont; }
    void SetUseSystemFont(bool Value);
    bool Scaled() const { return FScaled; }
    void SetScaled(bool Value);
    void ApplySystemFont();

    // Update blocks.
    void BeginUpdate() { LockUpdate(true); }
    void EndUpdate(bool AFull = true) { UnlockUpdateEx(AFull, true); }
    void LockUpdate(bool ARedraw);
    void UnlockUpdate(bool ARedraw);
    void UnlockUpdateEx(bool AFull, bool ARedraw);
    bool IsUpdateLocked() const { return FLockUpdate > 0; }
    Integer UpdateLockCount() const { return FLockUpdate; }
    /// How often the outermost end of an update block has refreshed the bars.
    Integer BarsRefreshCount() const { return FBarsRefreshCount; }
    /// The open menu window that changed inside the update block: rebuilt by the refresh at
    /// its end (null for none).
    TCustomqxBarControl *ChangedSubMenu() const { return FChangedSubMenu; }
    void SetChangedSubMenu(TCustomqxBarControl *Value) { FChangedSubMenu = Value; }

    /// At design time, once loaded: the commands are grouped by category, keeping their order
    /// within one (ui/bars/design/).
    void SortItemsByCategory();
    /// At design time, once loaded: links without a command are offered for deletion; Cancel
    /// aborts the loading silently.
    void CheckBrokenLinks();
    // Designer notification (run-time managers have no designer: only the bookkeeping stays).
    void DesignerModified();
    void LockDesignerModified(bool ALock, bool ANotifyAtEnd = true);
    bool Modified() const { return FModified; }
    // The designer link, and the calls forwarded to it (design/manager_designer.cpp): each
    // does nothing, or answers as with nothing selected, without one.
    /// The link set, else the form designer's while the manager is designed.
    IqxBarDesigner *Designer() const;
    void SetDesigner(IqxBarDesigner *Value) { FDesigner = Value; }
    bool DesignerCanDelete(TComponent *AComponent) const;
    void DesignerGetSelection(std::vector<TObject *> &AList) const;
    Integer DesignerSelectionStatus(TObject *AObject) const;
    bool DesignerIsSelected(TObject *AObject) const;
    void DesignerSelect(TObject *AObject, Integer AOperation) const;
    void DesignerSetSelection(const std::vector<TObject *> &AList) const;
    void DesignerShowEventHandler(TqxBarItem *AItem) const;
    QString DesignerUniqueName(const QString &ABase) const;
    /// The designer's selection without the objects it reports as not selected.
    void GetSelectedObjects(std::vector<TObject *> &AList) const;

    // Recently used commands.
    Byte MostRecentItemsPercents() const { return FMostRecentItemsPercents; }
    void SetMostRecentItemsPercents(Integer Value);
    Integer MostRecentlyUsedUseCount() const { return FMostRecentlyUsedUseCount; }
    bool MenusShowRecentItemsFirst() const { return FMenusShowRecentItemsFirst; }
    void SetMenusShowRecentItemsFirst(bool Value);

    // Images.
    TqxBarImageOptions *ImageOptions() const { return FImageOptions.get(); }
    TCustomImageList *GetImages() const { return FImageOptions->Images(); }
    TCustomImageList *GetLargeImages() const { return FImageOptions->LargeImages(); }
    TCustomImageList *GetHotImages() const { return FImageOptions->HotImages(); }
    Integer GetGlyphSize() const { return FImageOptions->GlyphSize(); }

    // Options.
    Integer ButtonArrowWidth() const { return FButtonArrowWidth; }
    void SetButtonArrowWidth(Integer Value);
    Integer LargeButtonArrowWidth() const { return FLargeButtonArrowWidth; }
    void SetLargeButtonArrowWidth(Integer Value);
    Integer WaitForDockingTime() const { return FWaitForDockingTime; }
    void SetWaitForDockingTime(Integer Value);
    TqxBarMenuAnimations MenuAnimations() const { return FMenuAnimations; }
    void SetMenuAnimations(TqxBarMenuAnimations Value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    bool AutoHideEmptyBars() const { return FAutoHideEmptyBars; }
    void SetAutoHideEmptyBars(bool Value);

    // Selection and clicks.
    TqxBarItemControl *SelectedItemControl() const { return FSelectedItemControl; }
    void SetSelectedItemControl(TqxBarItemControl *Value) { FSelectedItemControl = Value; }
    /// While the bars are customized: a selection that moves to another root toolbar (or to
    /// none) drops the old one there, and a sub-menu editor's menu it leaves is freed.
    void ChangeSelectedItemControl(TqxBarItemControl *Value);
    // The focus around the edits of the bars: the window that had it before an edit took it
    // is given back when the edit leaves. While the keyboard selection moves from one of this
    // manager's objects to another the lock is held: the edit taking the focus then does not
    // overwrite the remembered window, and the edit losing it does not give it back.
    void LockFocusChange() { ++FFocusChangeLock; }
    void UnlockFocusChange() { --FFocusChangeLock; }
    bool IsFocusChangeLocked() const { return FFocusChangeLock > 0; }
    /// Remembers the window (null forgets); nothing while the lock is held.
    void RememberFocusedWindow(TWinControl *AControl);
    /// The remembered window while it still exists, forgotten by asking; null while the lock is
    /// held.
    TWinControl *TakeRememberedFocusedWindow();
    TqxBarItemLink *GetLastSelectedLink() const { return FLastSelectedLink; }
    void SetLastSelectedLink(TqxBarItemLink *Value) { FLastSelectedLink = Value; }
    /// Fires OnClickItem.
    virtual void DoClickItem(TqxBarItem *AItem);
    void DoItemLinkAdd(TqxBarItemLink *ALink);
    void DoItemLinkChange(TqxBarItemLink *ALink);
    void DoItemLinkDelete(TqxBarItemLink *ALink);

    TqxItemClickEvent OnClickItem;
    TqxItemLinkEvent OnItemLinkAdd;
    TqxItemLinkEvent OnItemLinkChange;
    TqxItemLinkEvent OnItemLinkDelete;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void BeforeDestruction() override;

private:
    IqxBarDesigner *FDesigner = nullptr;
    void FontChanged(TObject *Sender);
    void CreateFlatBrushes();
    void DestroyFlatBrushes();
    void CreateThemeBrush();
    void DestroyThemeBrush();
    void CreateBrushesAndColors();
    void DestroyBrushesAndColors();
    void LookAndFeelChanged(TqcLookAndFeel *Sender, TqcLookAndFeelValues AChangedValues);
    void RecreateDefaultPainter();
    /// Visual styles came or went: the painter and the themed brush are chosen again.
    void ThemeChanged();
    void CalcMostRecentlyUsedUseCount();
    void UpdateBars(bool AUnlocking, bool ARedraw, bool ARefresh, bool AFull);
    void RefreshBars();
    void ImagesChanged(TObject *Sender);
    void LargeImagesChanged(TObject *Sender);
    void HotImagesChanged(TObject *Sender);
    void ImageOptionsChanged(TObject *Sender);
    /// The dock sites lay out and paint again, and every bar window repaints with its frame.
    void RefreshDockControlsAndBars();

    bool FConstructed = false;
    bool FInLoaded = false;
    bool FIsCustomizing = false;
    TOwnedPtr<TqxBarManagerCategories> FCategories;
    TOwnedPtr<TqxBarComponentList> FItems;
    TOwnedPtr<TqxBarComponentList> FGroups;
    TOwnedPtr<TqxBars> FBars;
    std::vector<TqxBarComponent *> FPopupMenus;
    TqcEventHandlerCollection FSystemFontChangedHandlers;
    TqxBarManagerStyle FStyle = bmsEnhanced;
    TOwnedPtr<TqcLookAndFeel> FLookAndFeel;
    std::unique_ptr<TqxThemeChangedNotificator> FThemeChangedNotificator;
    TOwnedPtr<TqxBarPainter> FDefaultPainter;
    bool FThemeAvailable = false;
    HBRUSH FFlatBrushes[5] = {};
    HBRUSH FThemeBrush = nullptr;
    bool FBrushesCreated = false;
    bool FChangingStyle = false;
    TOwnedPtr<TFont> FFont;
    TOwnedPtr<TFont> FEditFont;
    bool FInternalFontChange = false;
    bool FUseSystemFont = true;
    bool FScaled = true;
    Integer FLockUpdate = 0;
    Integer FBarsRefreshCount = 0;
    TCustomqxBarControl *FChangedSubMenu = nullptr;
    Integer FDesignerLock = 0;
    bool FDesignerNotificationPending = false;
    bool FModified = false;
    Byte FMostRecentItemsPercents = 95;
    Integer FMostRecentlyUsedUseCount = 0;
    bool FMenusShowRecentItemsFirst = true;
    TOwnedPtr<TqxBarImageOptions> FImageOptions;
    Integer FButtonArrowWidth = 11;
    Integer FLargeButtonArrowWidth = 13;
    Integer FWaitForDockingTime = 21;
    TqxBarMenuAnimations FMenuAnimations = maNone;
    bool FShowHint = true;
    bool FAutoHideEmptyBars = false;
    TqxBarItemControl *FSelectedItemControl = nullptr;
    TqxBarItemLink *FLastSelectedLink = nullptr;
    Integer FFocusChangeLock = 0;
    TWinControl *FFocusedBefore = nullptr;
    TqcObjectLink *FFocusedBeforeLink = nullptr;

    // --- stored layout, form messages, hints and keys (ui/bars/persistence/, ui/bars/hints/) ---
public:
    bool StoreInRegistry() const { return FStoreInRegistry; }
    void SetStoreInRegistry(bool Value) { FStoreInRegistry = Value; }
    QString RegistryPath() const { return FRegistryPath; }
    /// Kept beginning and ending with "\\" (an empty path stays empty).
    void SetRegistryPath(const QString &Value);
    bool StoreInIniFile() const { return FStoreInIniFile; }
    void SetStoreInIniFile(bool Value) { FStoreInIniFile = Value; }
    QString IniFileName() const { return FIniFileName; }
    void SetIniFileName(const QString &Value) { FIniFileName = Value; }
    void SetLayoutStream(TStream *Value) { FLayoutStream = Value; }
    bool ShowFullMenusAfterDelay() const { return FShowFullMenusAfterDelay; }
    void SetShowFullMenusAfterDelay(bool Value);
    bool ShowShortCutInHint() const { return FShowShortCutInHint; }
    void SetShowShortCutInHint(bool Value);
    bool ShowHintForDisabledItems() const { return FShowHintForDisabledItems; }
    void SetShowHintForDisabledItems(bool Value) { FShowHintForDisabledItems = Value; }
    bool UseF10ForMenu() const { return FUseF10ForMenu; }
    void SetUseF10ForMenu(bool Value) { FUseF10ForMenu = Value; }
    bool AllowCallFromAnotherForm() const { return FAllowCallFromAnotherForm; }
    void SetAllowCallFromAnotherForm(bool Value) { FAllowCallFromAnotherForm = Value; }
    bool HideFloatingBarsWhenInactive() const { return FHideFloatingBarsWhenInactive; }
    /// Floating bars show or hide at once for the form's present activation.
    void SetHideFloatingBarsWhenInactive(bool Value);
    /// Edit text typed in a bar is stored however the edit is left (Escape aside).
    bool AlwaysSaveText() const { return FAlwaysSaveText; }
    void SetAlwaysSaveText(bool Value) { FAlwaysSaveText = Value; }
    void LoadFromRegistry(const QString &APath);
    void SaveToRegistry(const QString &APath);
    void LoadFromIniFile(const QString &AFileName);
    void SaveToIniFile(const QString &AFileName);
    void ReadLayout(TCustomIniFile *AStore, const QString &ABase, bool ARegistry);
    void WriteLayout(TCustomIniFile *AStore, const QString &ABase, bool ARegistry);
    void EraseLayout(TCustomIniFile *AStore, const QString &ABase, bool ARegistry);
    /// Told after the manager read (or wrote) a layout, with the store: the EventArgs are a
    /// TqxBarIniFileEventData (base/bar_manager_layout.h). The program's own sections can ride
    /// along in the same store.
    TqcEventHandlerCollection &LayoutReadHandlers() { return FLayoutReadHandlers; }
    TqcEventHandlerCollection &LayoutWriteHandlers() { return FLayoutWriteHandlers; }
    /// Calls AHandlers with the store, its kind, the base and the delimiter of its names.
    void CallLayoutHandlers(const TqcEventHandlerCollection &AHandlers,
                            TCustomIniFile *AStore,
                            const QString &ABase,
                            bool ARegistry);
    /// Writes the designed layout into the in-memory snapshot that resets read from.
    void SaveInitialState();
    TMemIniFile *InitialState() const { return FInitialState.get(); }
    bool IsWritingInitialState() const { return FWritingInitialState; }
    Integer FindSavedBarIndex(const QString &ACaption) const;
    void ResetUsageDataNow();
    /// Reads bar ABar back from the snapshot; positions and visibility only with AFull.
    void ResetBarFromInitialState(TqxBar *ABar, bool AFull);
    QString GetIniBaseSection() const;
    QString GetMainSectionName(const QString &ABase, bool ARegistry) const;
    /// Where toolbars keep their dock and float positions; null while the library's persistence
    /// is not installed (no layout store: nothing is read or written).
    IqxBarPositionStore *PositionStore() const;

    /// A message of the owner form's window as the window hook saw it.
    void ProcessFormMessage(HWND AWindow, UINT AMessage, WPARAM WParam, LPARAM LParam);
    bool MainFormActive() const { return FMainFormActive; }
    /// Inside the handling of its form's WM_ACTIVATE.
    bool IsHandlingActivation() const { return FInActivate; }
    void SetMainFormActive(bool AActive, bool AForce, HWND AOtherWindow);
    void KeepFloatingBarsInWorkArea();
    /// The owner's window is shown and neither it nor a parent it is a child window of is
    /// minimized.
    bool IsOwnerVisibleNotIconic() const;
    /// ARecursive: the manager's main or MDI-child form is an MDI child; otherwise the owner
    /// itself is an MDI child form.
    bool IsInMDIChildForm(bool ARecursive) const;
    /// The active MDI child of the main form is maximized (as last followed).
    bool IsMDIChildMaximized() const { return FMDIChildMaximized; }
    /// The main form's active MDI child, or its maximized state, may have changed: the main
    /// menu bar takes the child's buttons and system-menu item in or out
    /// (model/manager_mdi.cpp).
    void ActiveMDIChildChanged();
    /// The system-menu item at the start of the main menu bar, or null.
    TqxBarItem *SystemMenuItem() const;
    /// Told last whenever the main form's active MDI child changed, with a
    /// TqxBarMDIStateChangeEventData.
    TqcEventHandlerCollection &MDIStateChangedHandlers() { return FMDIStateChangedHandlers; }
    /// The items the manager made for itself (the system-menu item): out of its item list,
    /// freed with it.
    std::vector<TqcObjectLink *> &InternalItems() { return FInternalItems.Links; }
    void ClearInternalItems();
    bool HasInternalItems() const;
    /// A 16 x 16 copy of the small icon (else the large one) of the MDI child whose system menu
    /// the item shows; null when it has none. The caller destroys it.
    HICON GetMDIChildIcon(TSystemMenuSubItem *AItem) const;
    /// An MDI child's main menu is merged into this main menu bar even while the child is not
    /// maximized.
    bool AlwaysMerge() const { return FAlwaysMerge; }
    void SetAlwaysMerge(bool Value) { FAlwaysMerge = Value; }
    /// Merging the active MDI child's main menu (AMerge) or taking it apart: with this event the
    /// program merges as it likes, and the child's main menu bar is only recorded as merged and
    /// hidden.
    TMethod<void(TqxBarManager *Sender, TqxBarManager *AChildManager, bool AMerge)> OnMenuMerge;
    /// After the active MDI child's bars were merged (AddItems) or taken apart.
    TMethod<void(TqxBarManager *Sender, TqxBarManager *AChildManager, bool AddItems)> OnMerge;
    /// F1 over the bars: the help of the nearest item that has a help context.
    void ProcessHelpMessage(const HELPINFO *AInfo);

    // Hints of the object under the mouse, shared by all managers (ui/bars/hints/).
    void ShowItemHint(bool AShow, const QString &AText, TObject *AHintObject);
    void HideHint() { ShowItemHint(false, QString(), nullptr); }
    bool IsHintShowing() const;
    TObject *HintObject() const { return FHintObject; }
    void SetHintObject(TObject *Value) { FHintObject = Value; }

    // Shortcuts and Alt accelerators across the managers of a form.
    bool HandleShortCut(TShortCut AShortCut);
    bool HandleShortCutInManager(TShortCut AShortCut, TqxBarManager *AStarter);
    TqxBarItemLink *FindAccelLink(Word AKey, Integer AShift);
    TqxBarItemLink *FindAccelLinkInManager(Word AKey, Integer AShift);

private:
    // Handles the owner form's messages with the activation state kept here.
    friend class TqxBarManagerFormMessages;
    void LoadedLayout();
    void UpdateBarsActiveState(bool AActive, bool AForce, HWND AOtherWindow);
    void FormActivated(Integer AState, bool AMinimized, HWND AOtherWindow, HWND AWindow);
    void FormCancelMode();
    void ApplicationActivated(bool AActive);

    bool FStoreInRegistry = false;
    QString FRegistryPath;
    bool FStoreInIniFile = false;
    QString FIniFileName;
    TStream *FLayoutStream = nullptr;
    bool FShowFullMenusAfterDelay = true;
    bool FShowShortCutInHint = false;
    TqxBarDockingStyles FNotDocking;
    bool FShowHintForDisabledItems = true;
    bool FUseF10ForMenu = true;
    bool FAllowCallFromAnotherForm = false;
    bool FHideFloatingBarsWhenInactive = true;
    bool FAlwaysSaveText = false;
    TOwnedPtr<TMemIniFile> FInitialState;
    bool FWritingInitialState = false;
    TqcEventHandlerCollection FLayoutReadHandlers;
    TqcEventHandlerCollection FLayoutWriteHandlers;
    bool FMainFormActive = false;
    bool FUpdatingActiveState = false;
    bool FInActivate = false;
    bool FDeactivatedWhileDisabled = false;
    bool FInCancelMode = false;
    TObject *FHintObject = nullptr;
    // MDI tracking.
    void MDIStateChanged(TqxBarMDIStateChange AKind, HWND AChild);
    void AddSystemMenuItem(HWND AChild);
    void MergeChildMenu(TqxBarManager *AChildManager);
    void UnmergeChildMenus(TqxBarManager *AChildManager);
    bool FMDIChildMaximized = false;
    bool FAlwaysMerge = false;
    HWND FPreviousActiveMDIChild = nullptr;
    TqcEventHandlerCollection FMDIStateChangedHandlers;
    /// The links to the internal items; the links are freed with the manager.
    struct TInternalItemLinks
    {
        TInternalItemLinks() = default;
        TInternalItemLinks(const TInternalItemLinks &) = delete;
        TInternalItemLinks &operator=(const TInternalItemLinks &) = delete;
        ~TInternalItemLinks();
        std::vector<TqcObjectLink *> Links;
    };
    TInternalItemLinks FInternalItems;
    // --- Dock sites (appended block) ---
public:
    /// The dock sites attached to the manager, in the order they registered.
    void AddDockControl(TqxDockControl *ADockControl);
    void RemoveDockControl(TqxDockControl *ADockControl);
    Integer DockControlCount() const { return Integer(FDockControls.Items.size()); }
    TqxDockControl *GetDockControl(Integer Index) const
    {
        return FDockControls.Items.at(size_t(Index));
    }
    /// Toolbars of a row are packed from the row's start without gaps.
    bool AutoAlignBars() const { return FAutoAlignBars; }
    void SetAutoAlignBars(bool Value);
    /// Dock sites draw a sunken border.
    bool SunkenBorder() const { return FSunkenBorder; }
    void SetSunkenBorder(bool Value);
    /// Dock sites take their parent's colour, or DockColor when this is off.
    bool AutoDockColor() const { return FAutoDockColor; }
    void SetAutoDockColor(bool Value);
    TColor DockColor() const { return FDockColor; }
    void SetDockColor(TColor Value);
    /// Styles no toolbar of the manager may take; a change restyles the bars.
    TqxBarDockingStyles NotDocking() const { return FNotDocking; }
    void SetNotDocking(TqxBarDockingStyles Value);
    /// The close button of the main menu bar is drawn flat in the classic looks.
    bool FlatCloseButton() const { return FFlatCloseButton; }
    void SetFlatCloseButton(bool Value);
    /// The main menu bar ends in a close button (OnCloseButtonClick).
    bool ShowCloseButton() const { return FShowCloseButton; }
    void SetShowCloseButton(bool Value);

    /// A dock site's window is going: the toolbars whose windows go with it are recorded from
    /// now on, so that the site can show them again when its window is made anew.
    void BeginBarRestoring();
    /// Records a bar once while a record is open; false when none is.
    bool AddBarToRestore(TqxBar *ABar);
    /// Shows again the recorded bars of the site (the others stay recorded).
    void ShowBarsToRestore(TqxDockControl *ADockControl);
    /// The bar is no longer waiting to come back, with its dock site's window or with its
    /// form's.
    void RemoveBarToRestore(TqxBar *ABar);
    bool IsShowingRestoredBars() const { return FShowingRestoredBars; }
    /// The stored layout is being given to the bars and items: the sites wait for its end.
    bool IsApplyingLoadedLayout() const { return FApplyingLoadedLayout; }
    bool IsRecordingBarsToRestore() const { return FRecordingBarsToRestore; }
    const std::vector<TqxBar *> &RecordedBarsToRestore() const { return FBarsToRestore; }
    /// The toolbar window that took the keyboard's menu mode last (null when none holds it).
    TCustomqxBarControl *FocusedBarControl() const { return FFocusedBarControl; }
    void SetFocusedBarControl(TCustomqxBarControl *Value) { FFocusedBarControl = Value; }

private:
    std::vector<TqxBar *> FBarsToRestore;
    bool FRecordingBarsToRestore = false;
    bool FShowingRestoredBars = false;
    bool FApplyingLoadedLayout = false;
    TCustomqxBarControl *FFocusedBarControl = nullptr;
    void UpdateDockControls(bool AFrames);
    /// The sites registered with the manager; they forget it when it goes.
    struct TDockControlList
    {
        TDockControlList() = default;
        TDockControlList(const TDockControlList &) = delete;
        TDockControlList &operator=(const TDockControlList &) = delete;
        ~TDockControlList();
        std::vector<TqxDockControl *> Items;
        /// The same sites, in the same order, as the manager asks them.
        std::vector<IqxBarDockSite *> Sites;
    };
    TDockControlList FDockControls;
    bool FAutoAlignBars = false;
    bool FSunkenBorder = false;
    bool FAutoDockColor = true;
    TColor FDockColor = clBtnFace;
    bool FFlatCloseButton = false;
    bool FShowCloseButton = false;
    /// The main menu bar's window takes a changed close button in.
    void RebuildMainMenuWindow();
    // --- Customizing commands (ui/bars/customize/) ---
public:
    /// Another manager holds the customization form.
    bool IsOtherManagerCustomizing() const;
    /// The window that holds the mouse during this manager's drags and owns its dialogs: the
    /// open Customize dialog's while customizing, else the owner's.
    HWND GetDialogParentWindow() const;
    /// A new toolbar "Custom n" (the name dialog may change the name first; null when it is
    /// cancelled), docked at the top in a row of its own, or the main menu.
    TqxBar *AddToolbar(bool AMainMenu, bool AAskName);
    /// The name dialog renames the bar (nothing for null).
    void RenameToolbar(TqxBar *ABar);
    /// Asks, then reads the bar back from the designed layout (nothing for null).
    void ResetToolbar(TqxBar *ABar);
    /// Asks, then forgets the recorded command usage.
    void ResetUsageData();
    /// Toolbars can be reset: the designed layout was taken and resets are allowed.
    bool CanResetBars() const;
    bool AllowReset() const { return FAllowReset; }
    void SetAllowReset(bool Value) { FAllowReset = Value; }
    /// The user may customize these bars (the toolbars popup, a toolbar's mark and a double
    /// click on a dock site offer it).
    bool CanCustomize() const { return FCanCustomize; }
    void SetCanCustomize(bool Value) { FCanCustomize = Value; }
    /// A reset also restores the bar's caption, place and visibility.
    bool UseFullReset() const { return FUseFullReset; }
    void SetUseFullReset(bool Value) { FUseFullReset = Value; }
    /// The floating toolbar windows are disabled (and remembered) while another manager's
    /// customization form is open.
    void DisableFloatingBarWindows();
    void EnableFloatingBarWindows();
    TNotifyEvent OnShowCustomizingForm;
    TNotifyEvent OnHideCustomizingForm;

private:
    bool FAllowReset = true;
    bool FCanCustomize = true;
    bool FUseFullReset = false;
    std::vector<HWND> FDisabledBarWindows;
    // --- Merging (bar_merging.cpp) ---
public:
    /// Lets the program change where (or whether) a link of a merged bar is placed.
    TqxBarMergeItemLinkEvent OnMergeItemLink;
    // --- Popup-menu links and backgrounds (popup_menu_links.cpp) ---
public:
    /// The manager's popup menus bound to controls of its form (made on first use).
    TqxBarPopupMenuLinks *PopupMenuLinks() const;
    /// The background pictures of toolbars and menus (made on first use).
    TqxBarBackgrounds *Backgrounds() const;

private:
    mutable TOwnedPtr<TObject> FPopupMenuLinks;
    mutable TOwnedPtr<TObject> FBackgrounds;
    // --- Caption close button (appended block, ui/bars/toolbars/) ---
public:
    /// A floating toolbar was closed by its caption's close button.
    TMethod<void(TqxBarManager *Sender, TqxBar *ABar)> OnBarClose;
    // --- Design controller (appended block, ui/bars/design/) ---
public:
    /// The toolbars popup was filled: the program may change its links before it shows.
    TMethod<void(TqxBarManager *Sender, TqxBarItemLinks *ALinks)> OnShowToolbarsPopup;
    // --- Bar events, help and close buttons (manager_events.cpp) ---
public:
    using TqxBarEvent = TMethod<void(TqxBarManager *Sender, TqxBar *ABar)>;
    using TqxBarShowPopupEvent = TMethod<void(TqxBarManager *Sender, TqxBarItemLinks *ALinks)>;
    /// A bar joined or left the manager.
    TqxBarEvent OnBarAdd;
    TqxBarEvent OnBarDelete;
    /// Around the reset of a toolbar to its designed state.
    TqxBarEvent OnBarBeforeReset;
    TqxBarEvent OnBarAfterReset;
    TqxBarEvent OnBarDockingStyleChange;
    TqxBarEvent OnBarVisibleChange;
    /// The close button of the main menu bar.
    TNotifyEvent OnCloseButtonClick;
    /// The Customize dialog's help button.
    TNotifyEvent OnHelpButtonClick;
    /// The customizing popup of a link was filled: the program may change it before it shows.
    TqxBarShowPopupEvent OnShowCustomizingPopup;
    virtual void DoBarAdd(TqxBar *ABar);
    virtual void DoBarDelete(TqxBar *ABar);
    virtual void DoBarBeforeReset(TqxBar *ABar);
    virtual void DoBarAfterReset(TqxBar *ABar);
    virtual void DoBarClose(TqxBar *ABar);
    /// Nothing while the manager loads; else the event, and the bar counts as changed.
    virtual void DoBarDockingStyleChange(TqxBar *ABar);
    virtual void DoBarVisibleChange(TqxBar *ABar);
    virtual void DoCloseButtonClick();
    virtual void DoHelpButtonClick();
    virtual void DoShowCustomizingPopup(TqxBarItemLinks *ALinks);
    virtual void DoShowToolbarsPopup(TqxBarItemLinks *ALinks);
    /// The Customize dialog shows its help button.
    bool ShowHelpButton() const { return FShowHelpButton; }
    void SetShowHelpButton(bool Value);
    /// The picture on the help button (owned; made on first use).
    TBitmap *HelpButtonGlyph() const;
    void SetHelpButtonGlyph(TBitmap *Value);
    Integer HelpContext() const { return FHelpContext; }
    void SetHelpContext(Integer Value) { FHelpContext = Value; }

private:
    void RefreshCustomizationFormHelpButton();
    void HelpButtonGlyphChanged(TObject *Sender);

    bool FShowHelpButton = false;
    Integer FHelpContext = 0;
    mutable TOwnedPtr<TObject> FHelpButtonGlyph;
    // --- Pointer tracking (manager_mouse_tracking.cpp) ---
public:
    /// The pointer entered the bar window: from now on the window is watched until the pointer
    /// leaves it, and the window watched before hears that the pointer left it. One window of
    /// the manager is watched at a time.
    void StartMouseTracking(TCustomqxBarControl *ABarControl);
    /// Ends the watch over the window (the record is cleared when it names the window).
    void StopMouseTracking(TCustomqxBarControl *ABarControl);
    bool IsMouseTrackingControl(const TCustomqxBarControl *ABarControl) const
    {
        return ABarControl != nullptr && ABarControl == FMouseTrackingControl;
    }
    /// The bar window the pointer is watched over (null when none).
    TCustomqxBarControl *MouseTrackingControl() const { return FMouseTrackingControl; }

private:
    TCustomqxBarControl *FMouseTrackingControl = nullptr;
};

/// The manager of a component: the component itself when it is one, else the live manager
/// whose owner it is; null when there is none.
TqxBarManager *FindManagerOfComponent(TComponent *AComponent);
/// The component when it is windowed, else its first windowed owner.
TWinControl *FindWindowedOwner(TComponent *AComponent);
/// From the component's windowed owner up through the parent controls: the first manager.
TqxBarManager *FindManagerForComponent(TComponent *AComponent);
