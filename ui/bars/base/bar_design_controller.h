#pragma once

// What the bars, menus and dock sites ask of interactive customizing: whether something is
// selected, the controller's own popup entries, the quick-customization bar, and the item that
// is dragged. The design controller answers; with none installed nothing is selected, nothing
// is dragged and no popup is offered.

#include "platform/fw/classes.h"
#include "platform/fw/events.h"
#include "platform/win/gdi/gdi_types.h"
#include "platform/win/types.h"

#include <QString>

#include <functional>
#include <vector>

class TCustomqxBarControl;
class TqcObjectLink;
class TqxBar;
class TqxBarControl;
class TqxBarItem;
class TqxBarItemControl;
class TqxBarItemLink;
class TqxBarItemLinks;
class TqxBarManager;
class TqxBarPopupMenu;

/// What the controller asks of the program's customization (the Customize dialog).
struct TqxBarCustomizeHooks
{
    /// Whether a manager offers "&Customize..." at all (all do without a hook).
    std::function<bool(TqxBarManager *)> CanCustomize;
    /// Whether the customization form is open: the customize command is disabled then.
    std::function<bool()> IsCustomizationFormOpen;
    /// Opens the customization for a manager; without a hook the manager only enters its
    /// customizing state.
    std::function<void(TqxBarManager *)> Customize;
    /// Tells the dialog that the selection changed (the selected object, or null).
    std::function<void(TObject *)> SelectionChanged;
};

/// The design controller as the bar windows, items and dock sites reach it.
class IqxBarDesignController
{
public:
    virtual const TqxBarCustomizeHooks &CustomizeHooks() const = 0;

    // Items of the controller's own popups.
    virtual TqxBarItemLink *AddInternalButton(TqxBarItemLinks *ALinks,
                                              TClass AItemClass,
                                              const QString &ACaption,
                                              TNotifyEvent AOnClick,
                                              TqxBar *ATag,
                                              bool ABeginGroup)
        = 0;
    virtual void AddInternalItem(TqxBarItem *AItem, std::vector<TqcObjectLink *> *AList = nullptr)
        = 0;
    virtual void DetachItemFromManager(TqxBarItem *AItem) = 0;
    virtual void ClearInternalItems() = 0;
    virtual void AddCustomizeCommand(TqxBarItemLinks *ALinks, TClass AItemClass, bool ABeginGroup)
        = 0;
    virtual void FreeLinkedItems(TqxBarItemLinks *ALinks) = 0;
    virtual void FillToolbarsPopup(TqxBarItemLinks *ALinks) = 0;
    /// Builds the toolbars popup for the manager and shows it at the mouse cursor.
    virtual void ShowToolbarsPopup(TqxBarManager *AManager) = 0;

    // The popups of customizing.
    virtual void ShowLinkCustomizingPopup(TCustomqxBarControl *AWindow, TqxBarItemLink *ALink) = 0;
    virtual void ShowCustomizingPopup(TCustomqxBarControl *AWindow, TqxBarItemLink *ALink) = 0;
    virtual TqxBarPopupMenu *CustomizingPopup() const = 0;
    virtual TqxBarItemLink *CustomizingLink() const = 0;
    virtual bool HasCustomizingLink() const = 0;
    virtual void ShowQuickCustomizationBar(TqxBarControl *AToolbar, const TRect &AMarkScreenRect)
        = 0;
    /// The open quick-customization bar, else null.
    virtual TqxBarControl *QuickCustomizationBar() const = 0;

    // Selection.
    /// Selects a bar object; AOperation is a TqxBarSelectionOperation.
    virtual void ChangeSelection(TObject *AObject, Integer AOperation) = 0;
    virtual void SelectPersistent(TObject *AObject, Integer AOperation) = 0;
    /// Whether the object is selected (for a link: the link or its item).
    virtual bool IsSelected(TObject *AObject) const = 0;
    /// Whether a selected object of the manager is an item placed through more than one link.
    virtual bool SelectionHasSharedItems(TqxBarManager *AManager) const = 0;
    /// Draws the mark of the selected object around the rectangle: the thick default frame or
    /// the thick focus frame.
    virtual void DrawSelectionMark(HDC DC, const TRect &ARect, TObject *AObject) = 0;
    virtual TObject *LastSelected() const = 0;
    virtual void RecheckLastSelected() = 0;

    // Dragging.
    /// A toolbar's drag began or ended: the controller counts it as a drag.
    virtual void SetDragging(bool ADragging) = 0;
    /// While an item is dragged: whether the control's drop-down stays shut because its links
    /// cannot take the dragged item.
    virtual bool DragKeepsDropDownShut(TqxBarItemControl *AControl) = 0;
    /// Drags the link's item (moved, copied with Ctrl, removed off the bars) until it drops.
    virtual void DragItem(TqxBarManager *AManager, TqxBarItem *AItem, TqxBarItemLink *ALink) = 0;

protected:
    virtual ~IqxBarDesignController() = default;
};

/// The design controller, made on first use by what the library's start installed; null when
/// nothing is installed (or the installed one has none).
IqxBarDesignController *QueryBarDesignController();
/// Installs the routine that gives the design controller; null takes it out again.
void SetBarDesignControllerSource(IqxBarDesignController *(*ASource)());

/// An item's drag while the bars are customized, as the menus it passes see it.
class IqxBarItemDrag
{
public:
    virtual TqxBarManager *Manager() const = 0;
    /// Whether a menu closing over these links hands its window to the drag.
    virtual bool TakesSourceWindowOf(TqxBarItemLinks *ALinks) const = 0;
    virtual void KeepSourceWindow(HWND AWindow) = 0;

protected:
    virtual ~IqxBarItemDrag() = default;
};

/// The item drag of the manager that runs now; null when none.
IqxBarItemDrag *RunningItemDrag(const TqxBarManager *AManager);
/// The drag that runs now (a drag's loop is modal: one runs at a time), or null.
void SetRunningItemDrag(IqxBarItemDrag *ADrag);
/// Forgets the drag when it is the one that runs.
void ForgetRunningItemDrag(IqxBarItemDrag *ADrag);
