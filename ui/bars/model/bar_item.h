#pragma once

// The base of every command that can be placed on a toolbar, a menu or a popup menu. The item
// holds what all its places share (caption, category, hint, shortcut, images, enabled state,
// visibility, action), pushes each change to the item controls of its links, and runs the
// command when a control, a shortcut or the program clicks it.

#include "platform/fw/actions/action_links.h"
#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "ui/bars/model/bar_component.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_styles.h"

#include <vector>

class TqxBarItem;
class TqxBarItemControl;
class TqxBarItemLinks;
class TqxBarScreenTip;

enum TqxBarItemAlign : Byte { iaLeft, iaCenter, iaRight, iaClient };
enum TqxBarItemMergeKind : Byte { mkAdd, mkMergeByCaption, mkNone };
enum TqxBarGlyphLayout : Byte { glLeft, glRight, glTop, glBottom };
/// Kinds of bar windows: toolbar, quick-customization popup, sub-menu.
enum TqxBarControlKind : Byte { bckToolbar = 0, bckQuickCustomization = 1, bckSubMenu = 2 };
using TqxBarControlKinds = Cardinal;
inline constexpr TqxBarControlKinds AllBarControlKinds = 0x7;
/// Where an item is to be placed: a toolbar, or a menu (sub item, popup menu).
enum TqxBarPlacement : Byte { bpToolbar = 0, bpMenu = 1 };

/// Binds an item to an action: each change of the action reaches the item only while the item
/// still shows the action's value of that property.
class TqxBarItemActionLink : public TActionLink
{
    FW_CLASS(TqxBarItemActionLink, TActionLink)

public:
    explicit TqxBarItemActionLink(TqxBarItem *AClient);

    bool IsCaptionLinked() const override;
    bool IsCheckedLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsHintLinked() const override;
    bool IsImageIndexLinked() const override;
    bool IsShortCutLinked() const override;
    bool IsVisibleLinked() const override;
    bool IsOnExecuteLinked() const;
    bool IsHelpContextLinked() const override;

    void SetCaption(const QString &Value) override;
    void SetChecked(bool Value) override;
    void SetEnabled(bool Value) override;
    void SetHint(const QString &Value) override;
    void SetImageIndex(Integer Value) override;
    void SetShortCut(TShortCut Value) override;
    void SetVisible(bool Value) override;
    void SetHelpContext(Integer Value) override;
    /// A client that ran the action's old execute handler runs the new one.
    void SetOnExecute(const TNotifyEvent &Value) override;

    /// Takes the action's values as the ones the item was last given. The action stores a new
    /// value before it tells its links, so "still shows the action's value" compares with these.
    void RememberActionState();

private:
    TCustomAction *CustomAction() const;

    struct TActionState
    {
        QString Caption;
        QString Hint;
        Integer ImageIndex = -1;
        Integer HelpContext = 0;
        TShortCut ShortCut = 0;
        bool Checked = false;
        bool Enabled = true;
        bool Visible = true;
    };
    /// The action's values as last pushed (the current ones before the first push).
    TActionState Seen() const;

    TqxBarItem *FClient;
    TActionState FSeen;
    bool FSeenValid = false;
};

class TqxBarItem
    : public TqxBarComponent
    , public IActionClient
{
    FW_CLASS(TqxBarItem, TqxBarComponent)

public:
    explicit TqxBarItem(TComponent *AOwner);
    ~TqxBarItem() override;

    void Assign(TPersistent *Source) override;
    void Loaded() override;
    /// Renames the item and tells the lists that show it.
    void SetName(const QString &NewName) override;

    // Links.
    Integer GetLinkCount() const { return Integer(FLinks.size()); }
    TqxBarItemLink *GetLink(Integer Index) const;
    TqxBarItemLink *GetActiveLink() const;
    TqxBarItemLink *GetCurrentLink() const;
    void RemoveAllLinks();
    /// Whether a link lies on a toolbar window whose manager is not in an update block.
    bool HasLinkOnUnlockedToolbar() const;
    /// The item's own link list (sub items, buttons with a drop-down menu), else null.
    virtual TqxBarItemLinks *GetItemLinks() const { return nullptr; }
    /// The item-control class registered for exactly this item class, or null; ARotated: for
    /// a link on a bar window that is turned on its side.
    virtual TClass GetItemControlClass(bool ARotated = false) const;

    // Placement and kind.
    virtual bool CanBePlacedOn(TqxBarPlacement AKind, TObject *AOwner, QString &AErrorText);
    virtual bool IsButtonLike() const { return false; }
    virtual bool CanBeClicked() const { return true; }
    virtual bool HasContent() const { return true; }
    /// Whether the item shows a control of the form rather than drawing itself.
    virtual bool HostsControl() const { return false; }
    /// Whether a control of the item may hold something (a form, the focus) while its link is
    /// not shown; a bar window then asks it to give that back (ReleaseFromControl).
    virtual bool KeepsFocusInControl() const { return false; }
    virtual void ReleaseFromControl(TqxBarItemControl *AItemControl) { Q_UNUSED(AItemControl) }
    virtual bool CanSelectLink(TqxBarItemLink *ALink) const;
    virtual bool IsCompatibleWith(const TqxBarItem *AItem) const;
    static bool AreItemsCompatible(const TqxBarItem *A, const TqxBarItem *B);
    virtual QString GetDefaultCaption() const;
    /// Visible now, given the manager's customizing state.
    bool IsActuallyVisible() const;

    // Properties.
    QString Caption() const { return GetCaption(); }
    virtual QString GetCaption() const { return FCaption; }
    void SetCaption(const QString &Value) override;
    /// The caption without its first "&" and its first "...".
    QString GetPlainCaption() const;
    QString Hint() const { return FHint; }
    void SetHint(const QString &Value) override { FHint = Value; }
    /// The screen tip of the item (null for none); forgotten when the tip is freed.
    TqxBarScreenTip *ScreenTip() const { return FScreenTip; }
    void SetScreenTip(TqxBarScreenTip *Value);
    bool IsHintFromCaption() const;
    QString Description() const { return FDescription; }
    void SetDescription(const QString &Value);
    Integer Category() const { return FCategory; }
    void SetCategory(Integer Value);
    /// Stores a category number without moving the item or notifying anyone.
    void SetCategoryDirect(Integer Value) { FCategory = Value; }
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value) override;
    bool GetEnabled() const override;
    void SetEnabled(bool Value) override;
    TqxBarItemVisible Visible() const { return FVisible; }
    void SetVisible(TqxBarItemVisible Value) override;
    TqxBarItemVisible LoadedVisible() const { return FLoadedVisible; }
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer Value) override;
    Integer LargeImageIndex() const { return FLargeImageIndex; }
    virtual void SetLargeImageIndex(Integer Value);
    virtual Integer GetMainImageIndex() const { return FImageIndex; }
    virtual void SetMainImageIndex(Integer Value) { SetImageIndex(Value); }
    TBitmap *Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap *Value) { FGlyph->Assign(Value); }
    TBitmap *LargeGlyph() const { return FLargeGlyph.get(); }
    void SetLargeGlyph(TBitmap *Value) { FLargeGlyph->Assign(Value); }
    virtual TCustomImageList *GetImages() const;
    /// Whether the index is an image of the list (a null list has none).
    static bool IsImageInList(TCustomImageList *AImages, Integer AIndex);
    bool HasImage() const;
    virtual bool HasImageIndex() const { return FImageIndex >= 0 || FLargeImageIndex >= 0; }
    virtual bool HasHotImageIndex() const { return false; }
    TqxBarItemAlign Align() const { return FAlign; }
    void SetAlign(TqxBarItemAlign Value);
    TqxBarPaintStyle PaintStyle() const { return FPaintStyle; }
    void SetPaintStyle(TqxBarPaintStyle Value);
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool Value);
    TqxBarGlyphLayout GlyphLayout() const { return FGlyphLayout; }
    void SetGlyphLayout(TqxBarGlyphLayout Value);
    virtual Integer GetWidth() const { return FWidth; }
    virtual void SetWidth(Integer Value);
    Integer MergeOrder() const { return FMergeOrder; }
    void SetMergeOrder(Integer Value) { FMergeOrder = std::max(Value, 0); }
    TqxBarItemMergeKind MergeKind = mkAdd;
    bool UnclickAfterDoing() const { return FUnclickAfterDoing; }
    void SetUnclickAfterDoing(bool Value) { FUnclickAfterDoing = Value; }
    Integer HelpContext = 0;
    QString KeyTip;
    TObject *Data = nullptr;
    bool CanSelect = true;
    Integer GetIndexInManager() const;
    void SetIndexInManager(Integer Value);

    // Styles: slot 0 is Style, edit items add their edit style as slot 1.
    virtual Integer GetStyleCount() const { return 1; }
    TqcStyle *Style() const { return GetStyleByIndex(0); }
    void SetStyle(TqcStyle *Value) { SetStyleByIndex(0, Value); }
    TqcStyle *GetStyleByIndex(Integer AIndex) const;
    void SetStyleByIndex(Integer AIndex, TqcStyle *AStyle);
    TqxBarItemViewParams GetStyleViewParams() const { return GetViewParamsOfStyle(Style()); }
    /// Made on first use with GetStyleCount slots.
    TqxBarItemStylesData *StylesData();

    // Action.
    TBasicAction *GetAction() const;
    void SetAction(TBasicAction *Value);
    TqxBarItemActionLink *ActionLink() const { return FActionLink.get(); }
    void UpdateFromAction(TBasicAction *AAction, bool ACheckDefaults);

    // Clicks and keys.
    virtual void Click();
    virtual void RunClick();
    virtual bool ExecuteShortCut(TShortCut AShortCut);
    TqxBarItemLink *ClickItemLink() const { return FClickItemLink; }
    void SetClickItemLink(TqxBarItemLink *Value) { FClickItemLink = Value; }

    // Change notifications to the item controls of the links.
    virtual void CaptionChanged();
    virtual void EnabledChanged();
    virtual void GlyphChanged();
    virtual void HotGlyphChanged();
    virtual void LargeGlyphChanged();
    virtual void PaintStyleChanged() {}
    virtual void LayoutChanged();
    virtual void VisibleChanged();
    virtual void WidthChanged();
    /// A style of the item changed: a new layout recreates the controls, else they repaint.
    virtual void StylesDataChanged(bool ALayoutChanged);
    /// Repaints every control except a selected one in an active bar window.
    void UpdateControls();
    /// Rebuilds the bar windows of the given kinds that show this item.
    void RebuildBarWindows(TqxBarControlKinds AKinds = AllBarControlKinds);
    void RefreshControlRects();

    // Selectable-object operations (bar_item_selection.cpp), through the current link.
    TqxBarCustomizationActions GetAllowedActions() override;
    bool IsDeletable(bool AFinal) override;
    void DeleteSelected(TObject *&Reference, bool AFinal) override;
    void ApplyCustomizationAction(Integer AAction) override;
    void CollectSelectionOwners(TList *AOwners) override;
    IqxBarSelectableItem *GetFollowingSelectable() override;
    TObject *GetSelectionParent() override;
    bool TrySelectParent() override;
    void DesignSelectionChanged() override;
    /// Asks the manager's designer to open the item's default event handler.
    void EditDefaultEvent();
    bool HasMultipleLinks() const override { return GetLinkCount() > 1; }
    void RefreshDesignView() override { UpdateControls(); }

    TNotifyEvent OnClick;
    TNotifyEvent OnDestroy;

    // IActionClient (the checked state belongs to buttons).
    void SetChecked(bool Value) override { Q_UNUSED(Value) }
    void SetVisible(bool Value) override { SetVisible(Value ? ivAlways : ivNever); }

protected:
    /// Into an action: its caption, check state (buttons), enabled state, help, hint, image,
    /// shortcut, visibility and execute handler.
    void AssignTo(TPersistent *Dest) override;
    void BeforeDestruction() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    virtual void ExecuteClickHandler();
    /// Whether the caption's hint follows it when the caption changes (sub items never).
    virtual bool HintFollowsCaption() const { return true; }
    /// The controls of the links, in link order, skipping links with the user define set.
    std::vector<TqxBarItemControl *> LinkControls(bool ASkipUserDefined = false,
                                                  TqxBarUserDefine AFlag = udCaption) const;

private:
    friend class TqxBarItemLink;
    void ActionLinkChanged(TObject *Sender);
    void MoveToCategoryEnd(Integer ACategory);
    void GlyphBitmapChanged(TObject *Sender);
    void LargeGlyphBitmapChanged(TObject *Sender);

    TOwnedPtr<TqxBarItemActionLink> FActionLink;
    TOwnedPtr<TqxBarItemStylesData> FStylesData;
    std::vector<TqxBarItemLink *> FLinks;
    TOwnedPtr<TBitmap> FGlyph;
    TOwnedPtr<TBitmap> FLargeGlyph;
    QString FCaption;
    QString FHint;
    TqxBarScreenTip *FScreenTip = nullptr;
    QString FDescription;
    TqxBarItemLink *FClickItemLink = nullptr;
    Integer FCategory = -1;
    Integer FImageIndex = -1;
    Integer FLargeImageIndex = -1;
    Integer FWidth = 0;
    Integer FMergeOrder = 0;
    TShortCut FShortCut = 0;
    TqxBarItemVisible FLoadedVisible = ivAlways;
    TqxBarItemAlign FAlign = iaLeft;
    TqxBarPaintStyle FPaintStyle = psStandard;
    TqxBarGlyphLayout FGlyphLayout = glTop;
    bool FShowCaption = false;
    bool FUnclickAfterDoing = false;
    bool FCheckDefaults = false;
};

using TqxBarItemClass = TClassOf<TqxBarItem>;
