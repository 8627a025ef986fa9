#pragma once

// What the manager, its items and their links ask of the windows that show them: a bar window
// (a toolbar's or a menu's) and the item control of one link in it. Every bar window and every
// item control enters a list here when it is made and leaves it when it goes, with the side
// through which the manager's own code talks to it; that code holds the windows' pointers as
// before and asks the list for that side (null once the window or control is gone).

#include "platform/fw/object.h"
#include "platform/win/types.h"
#include "ui/common/windows/message_windows.h"

class TComponent;
class TCustomqxBarControl;
class TWinControl;
class TqxBarItem;
class TqxBarItemControl;
class TqxBar;
class TqxBarItemLink;
class TqxBarItemLinks;
class TqxBarManager;
class TqxBarPainter;
class TqxBarPopupMenu;
enum TqxBarControlKind : Byte;
enum TqxBarItemAlign : Byte;

/// The item control of one link as its link and item see it.
class IqxBarItemControl
{
public:
    virtual TqxBarItemLink *Link() const = 0;
    virtual TqxBarItem *GetItem() const = 0;
    virtual TCustomqxBarControl *BarControl() const = 0;
    virtual bool Active() const = 0;
    virtual bool IsSelected() const = 0;
    /// The control takes the selection (keyboard and accelerators stop on it).
    virtual bool CanSelect() const = 0;
    virtual TqxBarItemAlign GetAlign() const = 0;
    /// The link's rectangle in its window changed: the control is placed there anew.
    virtual void SetViewBounds(const TRect &ABounds) = 0;
    virtual void ControlChanged() = 0;
    virtual void EnabledChanged() = 0;
    virtual void VisualChanged() = 0;
    virtual void HotGlyphChanged() = 0;
    virtual void LargeGlyphChanged() = 0;
    virtual void PaintStyleChanged() = 0;
    virtual void RebuildParent() = 0;
    virtual void RebuildParentBar() = 0;
    virtual void RebuildParentToolbar() = 0;
    virtual void Repaint() = 0;
    virtual void Recalculate() = 0;
    virtual void ResetCachedImage(bool AResetWidths) = 0;
    /// Frees the control (its link forgets it as it goes).
    virtual void FreeItemControl() = 0;
    /// The look of the window the control is in; null while it has none.
    virtual TqxBarPainter *Painter() const = 0;
    /// The link's rectangle in the window's client coordinates.
    virtual TRect GetItemRect() const = 0;
    virtual bool IsDroppedDown() const = 0;
    /// Takes over the item's and the manager's view settings anew.
    virtual void RefreshViewParams() = 0;
    /// Acts as on a press of the control (by the mouse, or else by the keyboard).
    virtual void PressControl(bool AByMouse) = 0;

protected:
    virtual ~IqxBarItemControl() = default;
};

/// A bar window as the links it shows, their items and the manager see it. It is watched by
/// the manager's pointer tracking.
class IqxBarWindow : public IqcMouseTrackingCaller2
{
public:
    /// The window as a framework window (its handle, bounds, visibility).
    virtual TWinControl *GetWinControl() = 0;
    virtual TqxBarManager *GetBarManager() const = 0;
    virtual TqxBarControlKind GetBarControlKind() const = 0;
    /// The bar a toolbar window shows; null for every other window.
    virtual TqxBar *GetToolbarBar() const = 0;
    /// A toolbar window takes the frame widths its painter gives it now (other windows keep
    /// theirs).
    virtual void UpdateNonClientFrame() = 0;
    virtual Word GetBehaviorFlags() const = 0;
    virtual bool IsRotated() const = 0;
    virtual bool IsVertical() const = 0;
    virtual TqxBarPainter *GetPainter() const = 0;
    virtual bool IsBarDestroying() const = 0;
    virtual bool IsActive() const = 0;
    virtual TqxBarItemLinks *ItemLinks() const = 0;
    virtual void SetItemLinks(TqxBarItemLinks *Value) = 0;
    virtual TCustomqxBarControl *ParentBar() const = 0;
    /// The parent, or null where a quick-customization chain meets a window outside it.
    virtual TCustomqxBarControl *GetOwnerBarInChain() const = 0;
    virtual TqxBarItemControl *GetOwnerItemControl() const = 0;
    virtual TqxBarItemLink *SelectedLink() const = 0;
    virtual void SetSelectedLink(TqxBarItemLink *Value) = 0;
    virtual void SetSelectedControl(TqxBarItemControl *AControl) = 0;
    /// The window takes the keyboard for the control, as after a click on it.
    virtual void BarGetFocus(TqxBarItemControl *AControl) = 0;
    virtual void ForgetTrackedLink(const TqxBarItemLink *ALink) = 0;
    /// A new control of the class for the link, shown in this window.
    virtual TqxBarItemControl *CreateItemControl(TClass AControlClass, TqxBarItemLink *ALink) = 0;
    virtual void CreateItemControls() = 0;
    virtual void RecreateItemControls() = 0;
    virtual void UpdateBar(bool ARecreate) = 0;
    virtual void RepaintBar() = 0;
    virtual void CalcMetrics() = 0;
    virtual void HideAll() = 0;
};

/// A popup menu as its manager, its item links and the popup menu links see it.
class IqxBarPopupMenu
{
public:
    virtual TqxBarItemLinks *ItemLinks() const = 0;
    /// The menu as a component (its owner, its free notifications).
    virtual TComponent *MenuComponent() = 0;
    virtual void SetBarManager(TqxBarManager *Value) = 0;
    /// Opens the menu at a screen point.
    virtual void Popup(Integer X, Integer Y) = 0;
    /// The manager's font changed.
    virtual void ManagerFontChanged() = 0;
    /// The menu's links changed: whoever designs the menu hears of it.
    virtual void DesignerModified() = 0;

protected:
    virtual ~IqxBarPopupMenu() = default;
};

/// The list of live bar windows: a window enters it when it is made and leaves it when it goes.
void AddLiveBarControl(const TCustomqxBarControl *ABarControl, IqxBarWindow *AWindow);
void RemoveLiveBarControl(const TCustomqxBarControl *ABarControl);
/// Whether the window still exists (it is in the list of live bar windows).
bool IsBarControlAlive(const TCustomqxBarControl *ABarControl);
Integer LiveBarControlCount();
/// The live window's side for the model; null for null or a window that is gone.
IqxBarWindow *QueryBarWindow(const TCustomqxBarControl *ABarControl);

/// The list of live item controls, kept the same way.
void AddLiveItemControl(const TqxBarItemControl *AControl, IqxBarItemControl *AItemControl);
void RemoveLiveItemControl(const TqxBarItemControl *AControl);
/// The live control's side for its link and item; null for null or a control that is gone.
IqxBarItemControl *QueryItemControl(const TqxBarItemControl *AControl);

/// The list of live popup menus, kept the same way.
void AddLivePopupMenu(const TqxBarPopupMenu *AMenu, IqxBarPopupMenu *APopupMenu);
void RemoveLivePopupMenu(const TqxBarPopupMenu *AMenu);
/// The live menu's side for the items that drop it down; null for null or a menu that is gone.
IqxBarPopupMenu *QueryPopupMenu(const TqxBarPopupMenu *AMenu);
