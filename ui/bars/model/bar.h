#pragma once

// A bar of the manager: one toolbar or the main menu bar of a form. It holds the bar's links,
// its caption and caption buttons, where it is (docked to which side or dock site, in which row
// and at which offset, or floating at which screen position and client size), whether it is
// shown, and the options that govern how the user may move, close, customize and reset it. The
// window is made when the bar becomes visible and freed when it is hidden; while it exists the
// window writes its position back into the bar.

#include "platform/fw/classes.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "ui/bars/base/bar_designer.h"
#include "ui/bars/base/docking_styles.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/manager_lists.h"

#include <array>
#include <vector>

class TqxBarCaptionButtons;
class TCustomqxBarControl;
class TqxBarControl;
class TqxBarManager;
class TqxBars;
class TqxDockControl;
class TqxDockRow;

enum TqxBarBorderStyle : Byte { bbsNone, bbsSingle };

/// Asked before a bar docks into a site or floats (dsNone, no site); clearing AAllow refuses.
using TqxBarDockingEvent = TMethod<void(
    TqxBar *ABar, TqxBarDockingStyle AStyle, TqxDockControl *ADockControl, bool &AAllow)>;

class TqxBar
    : public TComponent
    , public IqxBarLinksOwner
    , public IqxBarSelectableItem
{
    FW_CLASS(TqxBar, TComponent)

public:
    /// A bar owned by AOwner (the manager's form) and listed by its manager.
    TqxBar(TComponent *AOwner, TqxBarManager *ABarManager);
    explicit TqxBar(TComponent *AOwner);
    ~TqxBar() override;

    /// Copies another bar's options, links, place and look; its key tip, glyph, background
    /// picture and transparency stay this bar's own.
    void Assign(TPersistent *Source) override;
    TqxBarManager *BarManager() const { return FBarManager; }
    TqxBarManager *GetBarManager() const override { return FBarManager; }
    TqxBars *GetBars() const;
    /// The next bar of the collection, the first after the last; null when this one is alone.
    TqxBar *GetNextBar() const;
    QString Caption() const { return FCaption; }
    /// Ignored when another bar of the manager has that caption.
    void SetCaption(const QString &Value);
    bool IsMainMenu() const { return FIsMainMenu; }
    void SetIsMainMenu(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool Hidden() const { return FHidden; }
    void SetHidden(bool Value)
    {
        if (FHidden != Value) {
            FHidden = Value;
            MarkChanged();
        }
    }
    /// A bar made only as a merge target is hidden, not freed, when its last merged bar leaves.
    bool KeepWhenEmpty = false;
    /// Merges ASource's links into this bar (bar_merging.cpp).
    void Merge(TqxBar *ASource);
    /// Takes ASource's merge apart again; every merged bar's with null.
    void Unmerge(TqxBar *ASource);
    TqxBarItemLinks *ItemLinks() const { return FItemLinks.get(); }
    /// The bar's toolbar window, null while the bar shows none. The model knows it as a bar
    /// window; the floors that know the toolbar window's class read it as one.
    TCustomqxBarControl *Window() const { return FControl; }
    template<class TToolbarWindow = TqxBarControl>
    TToolbarWindow *Control() const
    {
        return static_cast<TToolbarWindow *>(FControl);
    }
    TqxBarMergeData *MergeData() const { return FMergeData.get(); }
    bool UseRecentItems() const { return FItemLinks->UseRecentItems(); }
    void SetUseRecentItems(bool Value);
    TqxBarCaptionButtons *CaptionButtons() const { return FCaptionButtons; }
    /// The bar's own picture behind its links; a change redraws the window's frame.
    TBitmap *BackgroundBitmap() const { return FBackgroundBitmap.get(); }
    void SetBackgroundBitmap(TBitmap *Value);
    /// The bar's font: the manager's, unless the bar has one of its own (UseOwnFont), which
    /// any change of Font by hand makes it have.
    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value) { FFont->Assign(Value); }
    /// The font of the bar's edit fields, derived from its own font.
    TFont *EditFont() const { return FEditFont.get(); }
    bool UseOwnFont() const { return FUseOwnFont; }
    /// Switched off, Font takes the manager's font again.
    void SetUseOwnFont(bool Value);
    /// The manager's font changed: a bar without a font of its own takes it.
    void ManagerFontChanged();

    // Options.
    bool AllowClose() const { return FAllowClose; }
    void SetAllowClose(bool Value);
    bool AllowCustomizing() const { return FAllowCustomizing; }
    void SetAllowCustomizing(bool Value) { FAllowCustomizing = Value; }
    bool AllowQuickCustomizing() const { return FAllowQuickCustomizing; }
    void SetAllowQuickCustomizing(bool Value);
    bool AllowReset() const { return FAllowReset; }
    void SetAllowReset(bool Value) { FAllowReset = Value; }
    Byte AlphaBlendValue() const { return FAlphaBlendValue; }
    void SetAlphaBlendValue(Byte Value);
    TqxBarBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TqxBarBorderStyle Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool MultiLine() const { return FMultiLine; }
    /// Ignored when equal, and when switching off while the bar is the main menu.
    void SetMultiLine(bool Value);
    bool WholeRow() const { return FWholeRow; }
    void SetWholeRow(bool Value);
    bool OneOnRow() const { return FOneOnRow; }
    void SetOneOnRow(bool Value);
    bool UseRestSpace() const { return FUseRestSpace; }
    void SetUseRestSpace(bool Value);
    bool ShowMark() const { return FShowMark; }
    void SetShowMark(bool Value);
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool Value);
    bool RotateWhenVertical() const { return FRotateWhenVertical; }
    /// Docked at the left or right, the links are drawn turned by a quarter (the default).
    void SetRotateWhenVertical(bool Value);
    /// The bar's picture and its key tip, kept for whoever shows the bar by them; copying a bar
    /// leaves them behind.
    TBitmap *Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap *Value) { FGlyph->Assign(Value); }
    QString KeyTip() const { return FKeyTip; }
    void SetKeyTip(const QString &Value) { FKeyTip = Value; }
    TqxBarDockingStyles NotDocking() const { return FNotDocking; }
    void SetNotDocking(TqxBarDockingStyles Value);
    /// False only when the bar's or the manager's NotDocking holds all five styles.
    bool CanDock() const;
    bool IsStatusBarLike() const;
    bool HasSizeGrip() const;
    /// AllowClose, not the main menu, and the window (when any) shows a floating caption.
    bool CanCloseBar() const;

    // Docking, rows and position.
    TqxDockControl *DockControl() const { return FDockControl; }
    void SetDockControl(TqxDockControl *Value);
    TqxBarDockingStyle GetDockingStyle() const;
    void SetDockingStyle(TqxBarDockingStyle Value);
    void DockTo(TqxBarDockingStyle AStyle, TqxDockControl *ADockControl);
    /// Records where a dragged window went, without moving it again.
    void NoteDocking(TqxBarDockingStyle AStyle, TqxDockControl *ADockControl);
    TqxDockControl *DockedDockControl() const { return FDockedDockControl; }
    void SetDockedDockControl(TqxDockControl *Value);
    TqxBarDockingStyle GetDockedDockingStyle() const;
    void SetDockedDockingStyle(TqxBarDockingStyle Value) { FDockedDockingStyle = Value; }
    /// DockControl, else the manager's side site of the docking style, else null (floating).
    TqxDockControl *GetEffectiveDockControl() const;
    Integer DockedLeft() const { return FDockedLeft; }
    Integer DockedTop() const { return FDockedTop; }
    /// Negative values become 0.
    void SetDockedLeft(Integer Value) { SetDockedPos(1, Value); }
    void SetDockedTop(Integer Value) { SetDockedPos(2, Value); }
    Integer FloatLeft() const { return FFloatLeft; }
    Integer FloatTop() const { return FFloatTop; }
    Integer FloatClientWidth() const { return FFloatClientWidth; }
    Integer FloatClientHeight() const { return FFloatClientHeight; }
    void SetFloatLeft(Integer Value) { SetFloatPos(1, Value); }
    void SetFloatTop(Integer Value) { SetFloatPos(2, Value); }
    void SetFloatClientWidth(Integer Value) { SetFloatPos(3, Value); }
    void SetFloatClientHeight(Integer Value) { SetFloatPos(4, Value); }
    Integer GetRow() const;
    void SetRow(Integer Value);
    TqxDockRow *DockRow() const { return FDockRow; }
    void SetDockRow(TqxDockRow *ARow);
    void RemoveFromDockRow();
    /// Places the window: docked at (DockedLeft, DockedTop) of its site, or floating.
    void PlaceBarControl();
    void UpdateControlPosition();
    /// Position changes inside an update block are applied once at its end.
    void BeginBarUpdate();
    void EndBarUpdate();
    bool IsFloatingWithWindow() const;

    /// Told first when the bar is freed, while it is still listed, shown and merged.
    TNotifyEvent OnDestroy;

    /// Marks set by the manager's bookkeeping.
    bool ChangedMark = false;
    bool HiddenAsEmpty = false;
    void MarkChanged() { ChangedMark = true; }

    /// Shows or hides the bar (its window is made or freed).
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    // IqxBarLinksOwner
    bool CanContainItem(TqxBarItem *AItem, QString &AErrorText) override;
    TCustomqxBarControl *CreateLinksBarControl() override;
    TObject *GetLinksOwnerObject() override { return this; }
    TqxBarItemLinks *GetOwnedItemLinks() override { return FItemLinks.get(); }

    // Selectable-object operations (bar_selection.cpp).
    bool IsDeletable(bool AFinal) override;
    void DeleteSelected(TObject *&Reference, bool AFinal) override;
    void ApplyCustomizationAction(Integer AAction) override { Q_UNUSED(AAction) }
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
    friend class TqxBarControl;
    friend class TqxDockControl;
    friend class TqxDockRow;
    /// A window of this bar's is freed: the bar forgets it, whether it is the bar's window or one
    /// that went behind the bar's back and waits to be freed.
    void ControlDestroyed(TCustomqxBarControl *AControl)
    {
        if (FControl == AControl) {
            FControl = nullptr;
        }
        if (FControlGoing == AControl) {
            FControlGoing = nullptr;
        }
    }
    void FontChanged(TObject *Sender);
    void BackgroundBitmapChanged(TObject *Sender);
    void SetDockedPos(Integer AIndex, Integer Value);
    void SetFloatPos(Integer AIndex, Integer Value);
    void PositionChanged();
    void RebuildWindow();
    /// A floating window draws its caption again; false without one.
    bool RefreshFloatingCaption();
    void CaptionButtonsChanged(TObject *Sender, TCollectionItem *Item);

    TqxBarManager *FBarManager;
    TOwnedPtr<TqxBarControlItemLinks> FItemLinks;
    TOwnedPtr<TqxBarMergeData> FMergeData;
    TqxBarCaptionButtons *FCaptionButtons = nullptr;
    TOwnedPtr<TBitmap> FBackgroundBitmap;
    TOwnedPtr<TBitmap> FGlyph;
    QString FKeyTip;
    TOwnedPtr<TFont> FFont;
    TOwnedPtr<TFont> FEditFont;
    bool FUseOwnFont = false;
    bool FInternalFontChange = false;
    TCustomqxBarControl *FControl = nullptr;
    /// The window that went behind the bar's back (its window destroyed by the system), freed
    /// once the message that destroyed it has returned; the bar may go first.
    TCustomqxBarControl *FControlGoing = nullptr;
    QString FCaption;
    bool FAllowClose = true;
    bool FAllowCustomizing = true;
    bool FAllowQuickCustomizing = true;
    bool FAllowReset = true;
    Byte FAlphaBlendValue = 255;
    TqxBarBorderStyle FBorderStyle = bbsSingle;
    TColor FColor = clDefault;
    bool FChangingDockingStyle = false;
    TqxDockControl *FDockControl = nullptr;
    TqxDockControl *FDockedDockControl = nullptr;
    TqxBarDockingStyle FDockedDockingStyle = dsTop;
    Integer FDockedLeft = 0;
    Integer FDockedTop = 0;
    TqxBarDockingStyle FDockingStyle = dsNone;
    TqxDockRow *FDockRow = nullptr;
    Integer FFloatLeft = 0;
    Integer FFloatTop = 0;
    Integer FFloatClientWidth = 0;
    Integer FFloatClientHeight = 0;
    bool FHidden = false;
    bool FIsMainMenu = false;
    bool FMultiLine = false;
    TqxBarDockingStyles FNotDocking;
    bool FOneOnRow = false;
    bool FRotateWhenVertical = true;
    Integer FRow = 0;
    bool FShowMark = true;
    bool FSizeGrip = true;
    bool FUseRestSpace = false;
    bool FVisible = false;
    bool FWholeRow = false;
    Integer FUpdateCount = 0;
    bool FNeedsUpdatePosition = false;
};

/// The manager's bars, in creation order, with the four side dock sites of the manager's form.
class TqxBars : public TObject
{
    FW_CLASS(TqxBars, TObject)

public:
    explicit TqxBars(TqxBarManager *ABarManager);
    ~TqxBars() override;

    TqxBarManager *BarManager() const { return FBarManager; }
    /// A new bar owned by the manager's form, named after the manager ("BarManagerBar1").
    TqxBar *Add();
    /// An unused bar name made from the prefix and a number.
    QString MakeUniqueName(const QString &APrefix) const;
    TqxBar *AddBar() { return Add(); }
    Integer Count() const { return Integer(FItems.size()); }
    TqxBar *Items(Integer Index) const { return FItems.at(size_t(Index)); }
    Integer IndexOf(const TqxBar *ABar) const;
    void Register(TqxBar *ABar);
    void Unregister(TqxBar *ABar);
    /// Frees every bar and the side sites (the manager's destruction).
    void Clear();

    /// The side site of a docking style (null for dsNone or once it is gone).
    TqxDockControl *DefaultDockControl(TqxBarDockingStyle AStyle) const;
    bool IsDefaultDockControl(const TqxDockControl *ADockControl) const;
    /// A side site went away on its own (its form freed it).
    void DockControlDestroyed(TqxDockControl *ADockControl);
    Integer DockingZoneSize() const { return FDockingZoneSize; }
    bool IsMoving() const { return FMoving; }
    TqxBarControl *MovingBarControl() const { return FMovingBarControl; }
    TPoint DragOffset() const { return FDragOffset; }

    /// Docks the window into the site (or the style's side site) at a screen point.
    void DockBarControlAt(TqxBarDockingStyle AStyle,
                          TqxDockControl *ADockControl,
                          TqxBarControl *AControl,
                          const TPoint &AScreenPoint);
    void UndockBarControl(TqxBarDockingStyle AStyle,
                          TqxDockControl *ADockControl,
                          TqxBarControl *AControl);
    /// The window's site forgets it (its window is going away).
    void RemoveBarControlFromDock(TqxBarControl *AControl);
    /// One step of a drag: the window moves within its site, docks elsewhere or floats. A
    /// floating window over a docking zone stays floating until the drag's wait has passed
    /// (SetDockingByTimer).
    void MoveBarControl(TqxBarControl *AControl, const TPoint &AScreenPoint);
    void SetDockingByTimer(bool Value) { FDockingByTimer = Value; }
    /// A floating window rests over a docking zone: the drag's timer docks it after the wait.
    bool DockPending() const { return FDockPending; }
    void SetMoving(bool Value, TqxBarControl *AControl, const TPoint &ADragOffset);
    /// The docking style and site that take a bar dragged to a screen point.
    TqxBarDockingStyle
    FindDockTarget(TqxBar *ABar, const TPoint &AScreenPoint, TqxDockControl *&ADockControl) const;
    /// Every bar's window is rebuilt.
    void RepaintAll();

    /// The modal drag of a toolbar window: follows the pointer under the mouse capture until
    /// the button is released, Escape is pressed or the capture is lost.
    void DragBarControl(TqxBarControl *AControl);
    /// The docking style the running drag started in.
    TqxBarDockingStyle DragStartStyle() const { return FDragStartStyle; }
    /// Ctrl held during a drag: every target is floating.
    bool KeepFloating() const { return FKeepFloating; }
    void SetKeepFloating(bool Value) { FKeepFloating = Value; }
    /// Fires OnDocking; true when nobody refused.
    bool DoDocking(TqxBar *ABar, TqxBarDockingStyle AStyle, TqxDockControl *ADockControl);
    TqxBarDockingEvent OnDocking;
    /// A bar joined (action 0), changed its caption or visibility (1) or left (4) the
    /// collection; the customization form's toolbars list follows it.
    TMethod<void(TObject *Sender, TqxBar *ABar, Integer AAction)> OnChange;
    void NotifyChange(TqxBar *ABar, Integer AAction);

private:
    TqxBarManager *FBarManager;
    std::vector<TqxBar *> FItems;
    std::array<TqxDockControl *, 4> FDefaultDockControls{};
    Integer FDockingZoneSize = 23;
    bool FMoving = false;
    bool FDestroying = false;
    bool FDockingByTimer = false;
    bool FDockPending = false;
    TqxBarControl *FMovingBarControl = nullptr;
    TPoint FDragOffset;
    TqxBarDockingStyle FDragStartStyle = dsNone;
    bool FKeepFloating = false;
};
