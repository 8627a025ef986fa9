#pragma once

// A popup menu bound to a bar manager: its links show in a drop-down menu window opened at a
// screen point, as a context menu or as the drop-down of a toolbar button. A context menu runs
// its own message loop: Popup returns once the menu has closed and the chosen command has run.

#include "platform/fw/graphics/bitmap.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/model/bar_component.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/sub_menu_control.h"

class TqxBarItemControl;

/// A popup menu with all its behaviour; TqxBarPopupMenu is the one placed on forms.
class TqxBarCustomPopupMenu
    : public TqxBarComponent
    , public IqxBarLinksOwner
    , public IqxBarSubMenuOwner
    , public IqxBarPopupMenu
{
    FW_CLASS(TqxBarCustomPopupMenu, TqxBarComponent)

public:
    explicit TqxBarCustomPopupMenu(TComponent *AOwner);
    ~TqxBarCustomPopupMenu() override;

    void SetBarManager(TqxBarManager *Value) override;
    TqxBarItemLinks *ItemLinks() const override { return FItemLinks.get(); }
    TComponent *MenuComponent() override { return this; }
    /// The picture the menu's window is filled with when not empty (instead of the
    /// manager's picture for all menus).
    TBitmap *BackgroundBitmap() const { return FBackgroundBitmap.get(); }
    void SetBackgroundBitmap(TBitmap *Value) { FBackgroundBitmap->Assign(Value); }
    /// The window showing the links while the menu is open, else null.
    TqxBarSubMenuControl *GetBarControl() const;
    /// Opens the menu at a screen point; with the own message loop (the default) it returns
    /// after the menu closed. Nothing happens while the menu is open already.
    void Popup(Integer X, Integer Y) override;
    void PopupFromCursorPos();
    /// Opens the menu for one call with an owner: the window that becomes the menu's parent in
    /// the chain, whether to run the own loop, the owner's screen rectangle, the show animation,
    /// and the owner's height (the menu opens below it) or width (beside it). The defaults come
    /// back afterwards.
    void PopupWithOwner(Integer X,
                        Integer Y,
                        TCustomqxBarControl *AOwnerControl,
                        bool AModal,
                        const TRect &AOwnerBounds,
                        bool AAnimate,
                        Integer AOwnerHeight,
                        Integer AOwnerWidth);
    /// The item control (a drop-down button) whose window becomes the menu's parent in the
    /// chain for the next call.
    void SetCallOwnerItemControl(TqxBarItemControl *Value) { FCallOwnerItemControl = Value; }
    /// Closes the menu when it is open.
    void ClosePopup();
    /// A designed menu's change is its own form's (not its manager's): the form's designer
    /// hears of it.
    void DesignerModified() override;
    bool IsShowing() const { return FIsShowing; }
    /// Popup runs its own message loop until the menu closes (the default; a toolbar's
    /// drop-down turns it off for its call).
    bool RunsOwnLoop() const { return FCallModal; }
    /// Offers a shortcut to the items of the menu's links.
    bool IsShortCut(TShortCut AShortCut) { return FItemLinks->HandleShortCut(AShortCut); }
    /// The links order their items by use and hide the rarely used ones until expanded.
    bool GetUseRecentItems() const { return FItemLinks->UseRecentItems(); }
    void SetUseRecentItems(bool Value) { FItemLinks->SetUseRecentItems(Value); }

    /// The width of the side bar strip left of the items (negative values become 0).
    Integer BarSize() const { return FBarSize; }
    void SetBarSize(Integer Value) { FBarSize = std::max(Value, 0); }

    /// The menu's own font. It starts as the manager's; changing it switches UseOwnFont on.
    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value) { FFont->Assign(Value); }
    /// The menu shows in Font instead of the manager's font; switched off, Font takes the
    /// manager's font again.
    bool UseOwnFont() const { return FUseOwnFont; }
    void SetUseOwnFont(bool Value);
    /// The manager's font changed: a menu without a font of its own takes it.
    void ManagerFontChanged() override;
    /// The font of the menu's edit items while UseOwnFont is on.
    TFont *ItemEditFont() const { return FItemEditFont.get(); }

    bool GetEnabled() const override { return true; }
    void SetEnabled(bool Value) override { Q_UNUSED(Value) }
    void SetVisible(TqxBarItemVisible Value) override { Q_UNUSED(Value) }

    TNotifyEvent OnPopup;
    TNotifyEvent OnCloseUp;
    TqxBarPaintSubMenuBarEvent OnPaintBar;

    // IqxBarLinksOwner
    bool CanContainItem(TqxBarItem *AItem, QString &AErrorText) override;
    /// The window that shows the links: a new menu window owned by the popup's manager.
    TCustomqxBarControl *CreateLinksBarControl() override { return CreateBarControl(); }
    virtual TqxBarSubMenuControl *CreateBarControl();
    TObject *GetLinksOwnerObject() override { return this; }
    TqxBarItemLinks *GetOwnedItemLinks() override { return FItemLinks.get(); }

    // IqxBarSubMenuOwner
    Integer GetBarSize() override { return FBarSize; }
    void DrawBar(TCanvas *ACanvas, const TRect &ARect) override;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;
    /// The links named their items while the form was read: they take the items now.
    void Loaded() override;

    /// Fire OnPaintBar, OnCloseUp and OnPopup.
    void DoPaintBar(TCanvas *ACanvas, const TRect &ARect);
    void DoCloseUp();
    void DoPopup();

private:
    /// The window's notifications: closed (not showing any more) and shown.
    void MenuClosed(TObject *Sender);
    void MenuShown(TObject *Sender);
    void RunOwnLoop();
    void RefreshOwnFont(TObject *Sender);

    TOwnedPtr<TqxBarSubMenuControlItemLinks> FItemLinks;
    Integer FBarSize = 0;
    TOwnedPtr<TBitmap> FBackgroundBitmap;
    TOwnedPtr<TFont> FFont;
    TOwnedPtr<TFont> FItemEditFont;
    bool FUseOwnFont = false;
    bool FSettingFontInternally = false;
    bool FIsShowing = false;
    bool FInOwnLoop = false;
    // Settings of one call; PopupWithOwner restores the defaults afterwards.
    TCustomqxBarControl *FCallOwnerControl = nullptr;
    TqxBarItemControl *FCallOwnerItemControl = nullptr;
    TRect FCallOwnerBounds;
    Integer FCallOwnerExtentX = 0;
    Integer FCallOwnerExtentY = 0;
    bool FCallAnimate = true;
    bool FCallModal = true;
};

/// The popup menu placed on forms.
class TqxBarPopupMenu : public TqxBarCustomPopupMenu
{
    FW_CLASS(TqxBarPopupMenu, TqxBarCustomPopupMenu)

public:
    explicit TqxBarPopupMenu(TComponent *AOwner);
    ~TqxBarPopupMenu() override;
};

/// The control that has the focus on the active form ends whatever modal mouse action it runs
/// (CM_CANCELMODE): a menu opens over it.
void CancelActiveFormMode();
