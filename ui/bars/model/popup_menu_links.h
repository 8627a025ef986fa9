#pragma once

// Popup menus of a bar manager bound to ordinary controls of its form: a link takes over the
// control's window procedure, turns the control's context-menu request (right click or the
// context-menu key) into showing its popup menu where the program allows, and makes the menu's
// shortcuts work while the control (or one of its children) has the focus. Beside them, the
// manager's pair of background pictures for toolbars and menus.

#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/collection.h"
#include "platform/fw/controls/control_types.h"
#include "platform/fw/events.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/win/window_core.h"
#include "ui/bars/model/bar_lists.h"

class TComponent;
class TControl;
class TWinControl;
class TqcFreeNotificator;
class TqxBarManager;
class TqxBarComponent;
class TqxBarPopupMenuLink;

using TqxBarPopupMenuLinkActionEvent = TMethod<void(
    TqxBarPopupMenuLink *Sender, Integer &X, Integer &Y, bool ClickedByMouse, bool &AllowPopup)>;

class TqxBarPopupMenuLink : public TCollectionItem
{
    FW_CLASS(TqxBarPopupMenuLink, TCollectionItem)

public:
    explicit TqxBarPopupMenuLink(TCollection *ACollection);
    ~TqxBarPopupMenuLink() override;

    void Assign(TPersistent *Source) override;

    TqxBarManager *GetBarManager() const;
    TControl *Control() const { return FControl; }
    /// A control that does not lie on the manager's form is not linked (Control reads null).
    void SetControl(TControl *Value);
    TWinControl *GetLinkedWinControl() const;
    /// The popup menu shown for the control; a component that is no popup menu is not taken.
    TqxBarComponent *PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TqxBarComponent *Value);
    /// A right click on a child of the control shows the menu too.
    bool ProcessChildren = true;
    TqxBarPopupMenuLinkActionEvent OnAction;

    /// Shows the menu at a point of the control's client area ((-1, -1) for the context-menu
    /// key) unless OnAction forbids it; returns whether it was allowed.
    bool DoPopup(const TPoint &APoint);
    /// Offers the shortcut to the menu's links, unless OnAction forbids the menu.
    bool HandleShortCut(TShortCut AShortCut);

private:
    void WndProc(TMessage &Message);
    /// Stands in for the control's own context-popup handler while the link passes a
    /// context-menu request on: the control's handler is asked first, then the menu is shown
    /// when the request is still open.
    void ContextPopupHandler(TObject *Sender, TPoint MousePos, bool &Handled);
    void ComponentFreed(TComponent *AComponent);
    bool LiesOnManagerForm(TControl *AControl) const;

    TControl *FControl = nullptr;
    TqxBarComponent *FPopupMenu = nullptr;
    TWndMethod FSavedWindowProc;
    /// The control's own handler, held while a context-menu request is passed on.
    TContextPopupEvent FSavedContextPopup;
    bool FInContextPopup = false;
    TOwnedPtr<TqcFreeNotificator> FFreeNotificator;
};

class TqxBarPopupMenuLinks : public TCollection
{
    FW_CLASS(TqxBarPopupMenuLinks, TCollection)

public:
    explicit TqxBarPopupMenuLinks(TqxBarManager *ABarManager);

    TPersistent *GetOwner() const override;
    TqxBarManager *BarManager() const { return FBarManager; }
    TqxBarPopupMenuLink *Add() { return static_cast<TqxBarPopupMenuLink *>(TCollection::Add()); }
    TqxBarPopupMenuLink *GetItem(Integer Index) const;
    /// Offers the shortcut to the menus linked to the focused component, then to those whose
    /// control contains it, then to the managers of the windows around the manager's form.
    bool HandleShortCut(TComponent *AComponent, TShortCut AShortCut);

private:
    TqxBarManager *FBarManager;
};

/// The manager's background pictures: Bar for toolbars (a change restyles the bars) and
/// SubMenu for menus.
class TqxBarBackgrounds : public TqxBarPersistent
{
    FW_CLASS(TqxBarBackgrounds, TqxBarPersistent)

public:
    explicit TqxBarBackgrounds(TqxBarManager *ABarManager);

    void Assign(TPersistent *Source) override;
    TBitmap *Bar() const { return FBar.get(); }
    void SetBar(TBitmap *Value);
    TBitmap *SubMenu() const { return FSubMenu.get(); }
    void SetSubMenu(TBitmap *Value);

private:
    void Changed(TObject *Sender = nullptr);

    TOwnedPtr<TBitmap> FBar;
    TOwnedPtr<TBitmap> FSubMenu;
};

/// The manager of the nearest windowed parent of the manager's form, null when there is none.
TqxBarManager *GetParentWindowManager(TqxBarManager *AManager);
