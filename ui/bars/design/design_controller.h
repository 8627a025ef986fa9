#pragma once

// The one object of the process that keeps the state of interactive customizing across the bar
// managers: the object selected last, the items it makes for its own popups, and the toolbars
// popup (a check entry per toolbar and the customize command) a right click on a toolbar or a
// dock site opens. The Customize dialog reaches it through its hooks (TqxBarCustomizeHooks).

#include "platform/fw/classes.h"
#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/base/bar_designer.h"
#include "ui/bars/model/bar_manager.h"

#include <functional>
#include <memory>
#include <vector>

class TCustomqxBarControl;
class TqcFreeNotificator;
class TqcObjectLink;
class TqxBarFormDesigner;
class TqxBarItem;
class TqxBarItemControl;
class TqxBarItemLink;
class TqxBarItemLinks;
class TqxBarPainter;
class TqxBarControl;
class TqxBarPopupMenu;
class TqxBarQuickControl;

class TqxBarDesignController
    : public TObject
    , public IqxBarDesignController
{
    FW_CLASS(TqxBarDesignController, TObject)

public:
    TqxBarDesignController();
    ~TqxBarDesignController() override;

    TqxBarCustomizeHooks Hooks;
    const TqxBarCustomizeHooks &CustomizeHooks() const override { return Hooks; }

    // Items of the controller's own popups.
    /// A new link at the end of ALinks to a new item of AItemClass (owned by the list's
    /// manager's form, kept out of the manager's item list), with a caption, click handler,
    /// the toolbar it stands for (or null) and a group start. The entry's Tag names the
    /// toolbar: a number of the controller's, never given twice, that ToolbarOfEntry reads.
    TqxBarItemLink *AddInternalButton(TqxBarItemLinks *ALinks,
                                      TClass AItemClass,
                                      const QString &ACaption,
                                      TNotifyEvent AOnClick,
                                      TqxBar *ATag,
                                      bool ABeginGroup) override;
    /// Keeps the item as one of the controller's internal items, or in AList (a manager's own
    /// internal items), and takes it out of its manager's item list.
    void AddInternalItem(TqxBarItem *AItem, std::vector<TqcObjectLink *> *AList = nullptr) override;
    void DetachItemFromManager(TqxBarItem *AItem) override;
    void ClearInternalItems() override;
    /// "&Customize..." at the end of the list when its manager may be customized.
    void AddCustomizeCommand(TqxBarItemLinks *ALinks, TClass AItemClass, bool ABeginGroup) override;
    /// Frees the items of the links while there are links.
    void FreeLinkedItems(TqxBarItemLinks *ALinks) override;

    // The toolbars popup.
    /// A check entry per toolbar that can be closed, is not hidden and not merged into another,
    /// then the customize command beginning a group.
    void FillToolbarsPopup(TqxBarItemLinks *ALinks) override;
    /// Builds the toolbars popup for the manager and shows it at the mouse cursor; an empty
    /// popup is not shown.
    void ShowToolbarsPopup(TqxBarManager *AManager) override;
    /// The toolbar an entry of the controller's popups stands for (named by the entry's Tag)
    /// while both live; else null.
    TqxBar *ToolbarOfEntry(const TqxBarItem *AEntry) const;
    /// The popup's menu while it is built or shown, else null.
    TqxBarPopupMenu *ToolbarsPopup() const;

    // The popups of customizing (customizing_popups.cpp).
    /// While its manager customizes: selects the link and shows at the mouse cursor what can be
    /// changed on it (its entries depend on the kind of bar window); returns once the popup
    /// closed. An empty popup is not shown.
    void ShowLinkCustomizingPopup(TCustomqxBarControl *AWindow, TqxBarItemLink *ALink) override;
    /// The same popup whether or not the manager customizes (a menu's entry right-clicked at
    /// run time): its entries are what the link allows then.
    void ShowCustomizingPopup(TCustomqxBarControl *AWindow, TqxBarItemLink *ALink) override;
    /// The link's popup while it is shown, else null.
    TqxBarPopupMenu *CustomizingPopup() const override { return FCustomizingPopup; }
    /// The link the popup was opened for, while it is open and the link lives.
    TqxBarItemLink *CustomizingLink() const override;
    bool HasCustomizingPopup() const { return FCustomizingPopup != nullptr; }
    bool HasCustomizingLink() const override { return CustomizingLink() != nullptr; }
    /// Whether the popup is open for that very link.
    bool IsCustomizingLinkObject(TObject *AObject) const;
    /// A new item of the class placed by a new link right after the customizing link: in the "Default" category when the manager has
    /// one (else the first), with a unique name and the class's default caption. Null without
    /// an open link popup.
    TqxBarItemLink *CreateLinkedItem(TClass AItemClass);
    /// Frees the link the popup was opened for (its "Delete" entry at run time, "Delete Link"
    /// in design mode).
    void FreeCustomizingLink();
    /// Tells the customizing manager that its design changed.
    void NotifyDesignerModified();
    /// Sets the link the popup works on (ShowLinkCustomizingPopup does).
    void SetCustomizingLink(TqxBarItemLink *ALink);
    /// Selects a link (alone, or added to what is selected), with its control selected in its
    /// bar window.
    void SelectNewLink(TqxBarItemLink *ALink, Integer AOperation = soAlone);
    /// The quick-customization bar of a toolbar's mark beside the mark (a screen rectangle): the
    /// links that got no room and the add-or-remove entry. It stays open after the call; an
    /// open one of another toolbar closes first.
    void ShowQuickCustomizationBar(TqxBarControl *AToolbar, const TRect &AMarkScreenRect) override;
    /// The open quick-customization bar, else null (its destruction clears it).
    TqxBarQuickControl *QuickControl() const;
    TqxBarControl *QuickCustomizationBar() const override;

    // Selection. A designed manager's objects are selected in a list (Shift adds and removes
    // them); at run time the selection is the last selected object alone.
    /// Selects an object (an item link, an item or a bar): for a designed manager's object
    /// operation 0 adds it, 1 removes it and 2 selects it alone; at run time every operation
    /// but 1 selects it alone. After 0 and 2 it is the last selected one; 1 re-checks that.
    void ChangeSelection(TObject *AObject, Integer AOperation) override;
    /// Selects any object: a bar object through ChangeSelection, anything else (the manager
    /// itself) in the designer of its manager, else of the customizing manager.
    void SelectPersistent(TObject *AObject, Integer AOperation) override;
    TObject *LastSelected() const override;
    /// Whether the object is selected (for a link: the link or its item).
    bool IsSelected(TObject *AObject) const override;
    /// The selected objects in selection order, of the manager only when one is given.
    std::vector<TObject *> GetSelection(TqxBarManager *AManager = nullptr) const;
    /// Whether a selected object of the manager is an item (or a link to one) placed through
    /// more than one link.
    bool SelectionHasSharedItems(TqxBarManager *AManager) const override;
    /// Forgets the object when it is the last selected one.
    void ForgetLastSelected(TObject *AObject);
    /// Forgets the last selected object when it is gone, no manager customizes or the program
    /// is not active.
    void RecheckLastSelected() override;
    /// The program became active or lost activation (the last selection is re-checked: it does
    /// not outlive a switch to another program).
    void ApplicationActivated(bool AActive);
    /// Whether the object's selection is drawn as the thick default frame: at run time the last
    /// selected object; in design mode any object of a single selection, except that with a
    /// shared item selected only the link the popup is open for.
    bool ShouldSelectByDefault(TObject *AObject) const;
    void DrawSelectionMark(HDC DC, const TRect &ARect, TObject *AObject) override;
    /// The manager of the last selected object, else the customizing manager.
    TqxBarManager *GetCustomizingManager() const;
    /// Deletes the selection of the customizing manager: at run time the last selected link
    /// (Del); in design mode every selected object that may go: links (Del, asking first when
    /// an item has further links) or their items (Ctrl+Del), then the object after the last one
    /// (else its owner) is selected alone. False when nothing was deleted.
    bool DeleteCurrentSelection(bool ADeleteItems = false, bool ANeedFocus = false);
    /// Esc: selects the owner of the selected link (its sub item or toolbar) alone. False
    /// when there is none, or without the focus in the manager's form when it is needed.
    bool SelectParentOfSelection(bool ANeedFocus = false);
    /// Whether exactly one object of the customizing manager is selected.
    bool IsSingleSelection() const;
    bool CanDeleteCurrentSelection() const;
    /// While the popup is shown it is kept above always-on-top windows, and the bar windows of
    /// the link it was opened for right below it; off puts them all back among the others.
    void SetCustomizingPopupTopmost(bool AOn);

    /// Set while an item or a toolbar is dragged.
    bool Dragging = false;
    void SetDragging(bool ADragging) override { Dragging = ADragging; }
    bool DragKeepsDropDownShut(TqxBarItemControl *AControl) override;
    void DragItem(TqxBarManager *AManager, TqxBarItem *AItem, TqxBarItemLink *ALink) override;
    /// The item being dragged, while one is.
    TqxBarItem *DraggingItem = nullptr;

private:
    void SetLastSelected(TObject *AObject);
    /// Closes what AWindow's selected control holds open, before APopup shows. False when that
    /// freed the window or the popup.
    bool DeactivateSelectedControl(TCustomqxBarControl *AWindow, TqxBarPopupMenu *APopup);
    /// The selection reduced to what the deletion may take (step by step: deletable objects,
    /// and for items none whose owner goes too).
    std::vector<TObject *> DeletableSelection(TqxBarManager *AManager, bool ADeleteItems) const;
    /// The object selected after the deletion of AGoing: the first following object that
    /// stays, else the owner of the last one when it stays.
    TObject *ObjectAfterDeletion(const std::vector<TObject *> &AGoing) const;
    void SelectAlone(TObject *AObject);
    /// Whether the keyboard focus is in the manager's form (or one of its windows).
    static bool HasFocusInChain(TqxBarManager *AManager);

    std::vector<TqcObjectLink *> FInternalItems;
    /// The toolbars the internal items stand for, by the number in the item's Tag: a Tag is
    /// too narrow for the toolbar itself, so it holds a number that is never given twice.
    std::vector<std::pair<LongInt, TqcObjectLink *>> FEntryToolbars;
    LongInt FLastEntryToolbarTag = 0;
    void PopupFreed(TComponent *AComponent);

    TqcObjectLink *FLastSelected = nullptr;
    bool FApplicationActive = true;
    /// The designer of the designed managers, whose selection this controller works on.
    std::unique_ptr<TqxBarFormDesigner> FFormDesigner;
    /// The windows the customizing popup's topmost placement took into the topmost band, the
    /// popup first and the outermost bar window last.
    std::vector<HWND> FTopmostWindows;
    TqxBarPopupMenu *FToolbarsPopup = nullptr;
    TqxBarPopupMenu *FCustomizingPopup = nullptr;
    TqcObjectLink *FQuickControl = nullptr;
    TqcObjectLink *FCustomizingLink = nullptr;
    TOwnedPtr<TqcFreeNotificator> FFreeNotificator;
};

/// Whether the links' owner refuses the item (a menu cannot hold itself or a menu that holds
/// it).
bool LinksRefuseItem(TqxBarItemLinks *ALinks, TqxBarItem *AItem);

/// The controller of the process, made on first use; null after the bar library ended.
TqxBarDesignController *BarDesignController();
void FreeBarDesignController();
/// Lets the bars, menus and dock sites reach the controller of the process (made on first use
/// as before), and takes that away again.
void InstallBarDesignController();
void UninstallBarDesignController();
/// The caption of the customize command.
QString CustomizeCommandCaption();
