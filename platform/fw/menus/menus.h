#pragma once

// Menus: a tree of menu items under a menu component, and the popup menu that shows them at a
// screen point.
//
// A menu item has a caption ("-" makes it a separator line), checked, enabled and visible
// states, a shortcut, a hint, an image index and an optional action whose state it shows; its
// click runs its own OnClick or, when the action's OnExecute is what it would run, the action.
// A parent item frees its sub-items with itself. Radio items of one group (same parent, same
// GroupIndex) are checked one at a time. An item with a drawing handler is owner-drawn: the
// handler paints the whole item (a separator too) and a measuring handler may change its size.
//
// Showing a popup menu goes through one replaceable service: the program's shows a real menu and
// clicks the chosen item when the user picks it; tests install one that records the menu and
// picks for them.

#include "platform/fw/actions/action_links.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/graphics/image_list.h"

#include <QString>

#include <memory>
#include <vector>

FW_DECLARE_EXCEPTION(EMenuError, Exception)

inline constexpr char16_t SMenuIndexError[] = u"Menu index out of range";
inline constexpr char16_t SMenuReinserted[] = u"Menu inserted twice";
inline constexpr char16_t SMenuNotFound[] = u"Sub-menu is not in menu";

class TCanvas;
class TMenu;
class TMenuItem;

/// Paints an owner-drawn item over the whole of ARect on ACanvas; ASelected is the highlighted
/// look (the pointer or the keyboard is on the item).
using TMenuDrawItemEvent
    = TMethod<void(TObject *Sender, TCanvas *ACanvas, const TRect &ARect, bool ASelected)>;
/// The size of an owner-drawn item; AWidth and AHeight come in as the menu would size it.
using TMenuMeasureItemEvent
    = TMethod<void(TObject *Sender, TCanvas *ACanvas, Integer &AWidth, Integer &AHeight)>;

class TMenuItem
    : public TComponent
    , public IActionClient
{
    FW_CLASS(TMenuItem, TComponent)

public:
    explicit TMenuItem(TComponent *AOwner);
    /// Leaves the parent item and frees the sub-items.
    ~TMenuItem() override;

    // The tree.
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    /// The sub-item at Index; EMenuError ("Menu index out of range") outside 0 .. Count-1.
    TMenuItem *Items(Integer Index) const;
    TMenuItem *Parent() const { return FParent; }
    /// Position under the parent (-1 without one); setting moves it there (clamped).
    Integer MenuIndex() const;
    void SetMenuIndex(Integer Value);
    /// Adds a sub-item at the end; an item that already has a parent raises EMenuError.
    void Add(TMenuItem *Item);
    void Insert(Integer Index, TMenuItem *Item);
    /// Takes the sub-item at Index out of the tree (it is not freed).
    void Delete(Integer Index);
    /// Takes a sub-item out of the tree; EMenuError when it is not one.
    void Remove(TMenuItem *Item);
    /// Frees every sub-item.
    void Clear();
    Integer IndexOf(const TMenuItem *Item) const;
    /// The sub-item whose caption, without "&", matches (any letter case), or null.
    TMenuItem *Find(const QString &ACaption) const;
    /// The menu the tree belongs to, or null.
    TMenu *GetParentMenu() const;

    bool IsLine() const { return FCaption == QStringLiteral("-"); }

    // Properties; the IActionClient setters are the same ones, so an action pushes its state
    // through them.
    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &Value) override;
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value) override;
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) override;
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) override;
    const QString &Hint() const { return FHint; }
    void SetHint(const QString &Value) override;
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value) override;
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer Value) override;
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool Value);
    Byte GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Byte Value);
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool Value) { FAutoCheck = Value; }
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);

    TBasicAction *Action() const;
    /// Shows the action's state from now on (null: none).
    void SetAction(TBasicAction *Value);

    /// What choosing the item does: when enabled, toggles an AutoCheck item, then runs OnClick,
    /// or the action when OnClick is empty or is the action's own OnExecute.
    virtual void Click();
    /// Updates the item's action (its OnUpdate handlers).
    void InitiateAction();
    /// InitiateAction on every sub-item, recursively.
    void InitiateActions();

    bool HasParent() const override { return true; }
    TComponent *GetParentComponent() const override;

    TNotifyEvent OnClick;
    /// Set: the item is owner-drawn.
    TMenuDrawItemEvent OnDrawItem;
    TMenuMeasureItemEvent OnMeasureItem;
    bool IsOwnerDrawn() const { return bool(OnDrawItem); }

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    friend class TMenu;
    void CheckIndex(Integer Index) const;
    void TurnSiblingsOff();
    void Changed();

    QString FCaption;
    QString FHint;
    TShortCut FShortCut = 0;
    Integer FImageIndex = -1;
    Byte FGroupIndex = 0;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    bool FRadioItem = false;
    bool FAutoCheck = false;
    bool FDefault = false;
    TMenuItem *FParent = nullptr;
    TMenu *FMenu = nullptr; // set on the root item of a menu
    std::vector<TMenuItem *> FItems;
    std::unique_ptr<TActionLink> FActionLink;
};

class TMenu : public TComponent
{
    FW_CLASS(TMenu, TComponent)

public:
    explicit TMenu(TComponent *AOwner);
    ~TMenu() override;

    /// The root item; its sub-items are the menu's entries.
    TMenuItem *Items() const { return FItems; }
    TCustomImageList *Images() const { return FImages; }
    void SetImages(TCustomImageList *Value);

    /// The first visible item in the tree carrying the shortcut; its action is updated and,
    /// when it is enabled, it is clicked (true). A disabled one lets the key go on (false).
    bool IsShortCut(TShortCut ShortCut);
    /// The first item in the tree (depth first) carrying the shortcut, or null.
    TMenuItem *FindItem(TShortCut ShortCut) const;

    /// Told when an item of the tree changes.
    TNotifyEvent OnChange;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    friend class TMenuItem;
    TMenuItem *FItems;
    TCustomImageList *FImages = nullptr;
};

enum TPopupAlignment { paLeft, paRight, paCenter };

class TPopupMenu : public TMenu
{
    FW_CLASS(TPopupMenu, TMenu)

public:
    explicit TPopupMenu(TComponent *AOwner);
    ~TPopupMenu() override;

    /// Runs OnPopup, updates the items' actions, then shows the menu at the screen point. The
    /// call returns at once; the item the user picks is clicked when it is picked.
    virtual void Popup(Integer X, Integer Y);
    /// The component the menu was last popped up for (set by the control that shows it).
    TComponent *PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent *Value);
    /// The screen point of the last Popup.
    TPoint PopupPoint() const { return FPopupPoint; }
    /// Whether a right click on a control that names this menu shows it.
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool Value) { FAutoPopup = Value; }
    TPopupAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TPopupAlignment Value) { FAlignment = Value; }

    TNotifyEvent OnPopup;
    /// The menu has closed, whether an item was picked or not (before the picked item's click).
    TNotifyEvent OnClose;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    TComponent *FPopupComponent = nullptr;
    TPoint FPopupPoint;
    TPopupAlignment FAlignment = paLeft;
    bool FAutoPopup = true;
};

/// Shows popup menus. The program's service shows a real menu without waiting for it and
/// clicks the item the user picks; tests install a service that records and picks.
class IPopupMenuService
{
public:
    virtual ~IPopupMenuService() = default;
    /// Shows the menu's visible items at a screen point.
    virtual void Popup(TPopupMenu *Menu, TPoint ScreenPoint) = 0;
    /// The menu is going away: close it when it is shown, and click nothing of it afterwards.
    virtual void MenuDestroyed(TPopupMenu *Menu) = 0;
};

IPopupMenuService &PopupMenuService();
/// Installs a service (not owned) and returns the previous one; null reinstalls the real one.
IPopupMenuService *SetPopupMenuService(IPopupMenuService *Service);

/// The caption without its "&" markers ("&&" stands for one "&").
QString StripHotkey(const QString &Text);
