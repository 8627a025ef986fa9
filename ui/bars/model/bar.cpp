/*
 * Holds the state of one bar and carries each change over to its window, which exists only while
 * the bar is shown. Setters store a value, then refresh, rebuild or re-place the window through
 * the placement interface if there is one. SetVisible creates and frees that window, and
 * PlaceBarControl docks or floats it; changes of dock or row width hide the bar and show it again
 * to get a fresh placement. A bar's place is kept twice, as its current docking and as the last
 * docked one, so that a floating bar remembers where it was docked.
 */
#include "ui/bars/model/bar.h"

#include "platform/fw/controls/win_control.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/bar_placement.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_merging.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/detaching_bars.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

#include <algorithm>

namespace {

/// The manager's form is the active window: as the manager followed its activation, or as it
/// stands for a manager made after its form took the activation.
bool IsManagerFormActive(TqxBarManager *AManager)
{
    if (AManager->MainFormActive()) {
        return true;
    }
    // The allocation test matters: GetActiveWindow returns null when the thread has no active
    // window, and that must not be matched with a form that has no window yet.
    TCustomForm *form = GetManagerFormOfKind(AManager, fkMain);
    return form != nullptr && form->HandleAllocated() && GetActiveWindow() == form->WindowHandle();
}

} // namespace

TqxBar::TqxBar(TComponent *AOwner, TqxBarManager *ABarManager)
    : TComponent(AOwner)
    , FBarManager(ABarManager)
    , FMergeData(new TqxBarMergeData)
    , FBackgroundBitmap(CreateNotifyingBitmap(TNotifyEvent(this, &TqxBar::BackgroundBitmapChanged)))
    , FGlyph(new TBitmap)
    , FFont(new TFont)
    , FEditFont(new TFont)
{
    FItemLinks.reset(new TqxBarControlItemLinks(ABarManager, this));
    FCaptionButtons = BarPlacement()->CreateCaptionButtons(
        this, TqcCollectionChangeEvent(this, &TqxBar::CaptionButtonsChanged));
    if (FBarManager != nullptr) {
        FFont->Assign(FBarManager->Font());
        FBarManager->Bars()->Register(this);
    }
    // Attached only after the manager's font has been copied, because FontChanged takes any change
    // outside an internal one as a font set by hand and would turn FUseOwnFont on.
    FFont->OnChange = TNotifyEvent(this, &TqxBar::FontChanged);
}

TqxBar::TqxBar(TComponent *AOwner)
    : TqxBar(AOwner, FindManagerOfComponent(AOwner))
{}

// The order counts: the handlers run while the bar is still complete, then merges and object links
// are dropped, then the window goes, and only after it the bar leaves its row and the manager's
// list.
TqxBar::~TqxBar()
{
    if (OnDestroy) {
        OnDestroy(this);
    }
    // The program hears of it while the bar is still listed, shown and in its row.
    if (FBarManager != nullptr && !FBarManager->IsDestroying()) {
        FBarManager->DoBarDelete(this);
    }
    ForgetBarMerges(this);
    InvalidateObjectLinks(this);
    // Saves the window's position and frees the window if the bar is shown. The block below
    // catches a window that is still there when the bar was already marked hidden, in which case
    // SetVisible returns early.
    SetVisible(false);
    if (FControl != nullptr) {
        TWinControl *control = QueryBarWindow(FControl)->GetWinControl();
        // Cleared before the window is freed, so that code run by its destruction no longer
        // reaches it through the bar.
        FControl = nullptr;
        control->Free();
    }
    if (FControlGoing != nullptr) {
        // A window still waiting to be freed outlives the bar: it lets go of it now.
        TCustomqxBarControl *going = FControlGoing;
        FControlGoing = nullptr;
        BarPlacement()->WindowBarGone(going);
    }
    RemoveFromDockRow();
    if (FBarManager != nullptr) {
        FBarManager->Bars()->Unregister(this);
        DetachingBarRemoved(FBarManager, this);
    }
    if (FCaptionButtons != nullptr) {
        BarPlacement()->FreeCaptionButtons(FCaptionButtons);
        FCaptionButtons = nullptr;
    }
}

void TqxBar::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxBar *>(Source);
    if (source == nullptr) {
        TComponent::Assign(Source);
        return;
    }
    SetAllowClose(source->AllowClose());
    FAllowCustomizing = source->AllowCustomizing();
    SetAllowQuickCustomizing(source->AllowQuickCustomizing());
    FAllowReset = source->AllowReset();
    SetBorderStyle(source->BorderStyle());
    SetCaption(source->Caption());
    BarPlacement()->AssignCaptionButtons(FCaptionButtons, source->CaptionButtons());
    SetDockedDockControl(source->DockedDockControl());
    FDockedDockingStyle = source->GetDockedDockingStyle();
    SetDockedLeft(source->DockedLeft());
    SetDockedTop(source->DockedTop());
    SetFloatLeft(source->FloatLeft());
    SetFloatTop(source->FloatTop());
    SetFloatClientWidth(source->FloatClientWidth());
    SetFloatClientHeight(source->FloatClientHeight());
    SetHidden(source->Hidden());
    // Comes before WholeRow is copied, because SetIsMainMenu overwrites the whole-row and
    // multi-line settings with its own value.
    SetIsMainMenu(source->IsMainMenu());
    FItemLinks->Assign(source->ItemLinks());
    SetNotDocking(source->NotDocking());
    SetOneOnRow(source->OneOnRow());
    SetRotateWhenVertical(source->RotateWhenVertical());
    SetRow(source->GetRow());
    SetShowMark(source->ShowMark());
    SetSizeGrip(source->SizeGrip());
    SetWholeRow(source->WholeRow());
    DockTo(source->GetDockingStyle(), source->DockControl());
    SetUseRecentItems(source->UseRecentItems());
    SetUseRestSpace(source->UseRestSpace());
    SetColor(source->Color());
    SetFont(source->Font());
    // Follows SetFont, since a changed font marks the bar as having its own; the source's setting
    // must have the last word.
    SetUseOwnFont(source->UseOwnFont());
    // Comes last, so that a window created here is built from the settings already copied.
    SetVisible(source->Visible());
}

void TqxBar::FontChanged(TObject *Sender)
{
    Q_UNUSED(Sender)
    if (!FInternalFontChange) {
        // Set by hand: the bar has a font of its own from now on.
        FUseOwnFont = true;
    }
    // The edit font is derived from the bar's font only while the bar has its own font.
    if (FUseOwnFont) {
        CopyFontWithSystemHeight(FFont.get(), FEditFont.get(), false);
    }
    if (FControl != nullptr) {
        BarPlacement()->RefreshWindowFont(this);
    }
}

void TqxBar::SetUseOwnFont(bool Value)
{
    if (FUseOwnFont == Value) {
        return;
    }
    FUseOwnFont = Value;
    // Marks the font changes below as internal. Without it, taking back the manager's font would
    // reach FontChanged and set FUseOwnFont to true again. The scope guard resets the mark even
    // when an exception leaves the function.
    FInternalFontChange = true;
    TFinallyScope done([&] { FInternalFontChange = false; });
    if (Value) {
        FontChanged(FFont.get());
    } else if (FBarManager != nullptr) {
        FFont->Assign(FBarManager->Font());
    }
}

// A bar with its own font keeps it and only has its edit font derived again; other bars take over
// the manager's new font. The internal mark keeps that copy from counting as a font set by hand.
void TqxBar::ManagerFontChanged()
{
    FInternalFontChange = true;
    TFinallyScope done([&] { FInternalFontChange = false; });
    if (FUseOwnFont) {
        FontChanged(FFont.get());
    } else if (FBarManager != nullptr) {
        FFont->Assign(FBarManager->Font());
    }
}

// A docked window has no floating caption and so cannot be closed this way. A bar without a window
// can, provided that closing is allowed and it is not the main menu.
bool TqxBar::CanCloseBar() const
{
    return FAllowClose && !FIsMainMenu
           && (FControl == nullptr || BarPlacement()->WindowHasFloatingCaption(this));
}

TqxBars *TqxBar::GetBars() const
{
    return FBarManager != nullptr ? FBarManager->Bars() : nullptr;
}

void TqxBar::SetBackgroundBitmap(TBitmap *Value)
{
    const bool wasEmpty = FBackgroundBitmap->Empty();
    // The copy tells BackgroundBitmapChanged itself; an empty copy over an empty picture
    // changes nothing to draw.
    const TNotifyEvent changed = FBackgroundBitmap->OnChange;
    // The handler is detached during the copy and put back by the guard, also if Assign throws, so
    // the change is reported once at the end. Clearing a picture is reported too; null over an
    // empty one is not.
    FBackgroundBitmap->OnChange = nullptr;
    {
        const TFinallyScope reattach([&] { FBackgroundBitmap->OnChange = changed; });
        FBackgroundBitmap->Assign(Value);
    }
    if (Value != nullptr || !wasEmpty) {
        BackgroundBitmapChanged(FBackgroundBitmap.get());
    }
}

void TqxBar::BackgroundBitmapChanged(TObject *Sender)
{
    Q_UNUSED(Sender)
    if (FControl != nullptr) {
        BarPlacement()->RefreshWindowFrame(this);
    }
}

void TqxBar::SetCaption(const QString &Value)
{
    if (FCaption == Value) {
        return;
    }
    // Captions name bars in the customizing lists: two bars never share one.
    if (FBarManager != nullptr) {
        TqxBar *other = FBarManager->FindBarByCaption(Value);
        if (other != nullptr && other != this) {
            // A caption in use elsewhere is ignored without an error, so the caller has to read
            // the caption back to know whether it was taken.
            return;
        }
    }
    FCaption = Value;
    if (FControl != nullptr) {
        BarPlacement()->UpdateWindowCaption(this);
    }
    MarkChanged();
    if (TqxBars *bars = GetBars()) {
        bars->NotifyChange(this, 1);
    }
}

void TqxBar::SetIsMainMenu(bool Value)
{
    if (FIsMainMenu == Value) {
        return;
    }
    if (FBarManager != nullptr) {
        FBarManager->BeginUpdate();
    }
    // One bar of a manager is its main menu.
    if (Value && FBarManager != nullptr) {
        // The former main menu steps down before this bar takes the flag, so two bars are at no
        // point marked at once. The nested call also resets that bar's whole-row and multi-line
        // settings.
        if (TqxBar *other = FBarManager->GetMainMenuBar(); other != nullptr && other != this) {
            other->SetIsMainMenu(false);
        }
    }
    FIsMainMenu = Value;
    // The main menu spans its row and wraps its titles instead of hiding them.
    FWholeRow = Value;
    FMultiLine = Value;
    if (FBarManager != nullptr) {
        FBarManager->EndUpdate();
    }
    // A floating main menu has no close button in its caption.
    if (!IsLoading()) {
        RefreshFloatingCaption();
        RebuildWindow();
    }
    MarkChanged();
}

void TqxBar::SetUseRecentItems(bool Value)
{
    if (FItemLinks->UseRecentItems() == Value) {
        return;
    }
    FItemLinks->SetUseRecentItems(Value);
    RebuildWindow();
}

// Returns true only if a floating window was refreshed; callers use the result to decide whether a
// rebuild is needed as well.
bool TqxBar::RefreshFloatingCaption()
{
    if (FControl == nullptr || BarPlacement()->IsWindowDocked(this)) {
        return false;
    }
    BarPlacement()->RefreshWindowCaption(this);
    return true;
}

void TqxBar::RebuildWindow()
{
    // A window without a handle is left alone, which lets setters call this at any time, even
    // before the bar is first shown.
    if (FControl != nullptr && QueryBarWindow(FControl)->GetWinControl()->HandleAllocated()) {
        QueryBarWindow(FControl)->RepaintBar();
    }
}

// The central switch for the window: showing creates and places it, hiding saves its position and
// frees it. Other methods hide and show the bar in succession to have the window made anew.
void TqxBar::SetVisible(bool Value)
{
    if (Value && FBarManager != nullptr && FBarManager->IsDestroying()) {
        return;
    }
    if (!Value && !FVisible && FBarManager != nullptr) {
        // Hidden again while it waited to come back with a new window: it stays hidden.
        FBarManager->RemoveBarToRestore(this);
    }
    // Shown or hidden by hand, the bar is no longer one the manager hid as empty: a category
    // coming back must leave it as it was put.
    if (IsLoading()) {
        if (FVisible != Value) {
            HiddenAsEmpty = false;
        }
        // While loading, only the flag is stored: no window is made from half-read settings and no
        // change is reported.
        FVisible = Value;
        return;
    }
    if (FVisible == Value) {
        return;
    }
    HiddenAsEmpty = false;
    if (!Value && FControl != nullptr) {
        // Has to happen while the window still exists, for the position is read from it. The next
        // showing places the bar from these fields.
        BarPlacement()->SaveWindowPosition(this);
    }
    FVisible = Value;
    if (Value) {
        if (FBarManager == nullptr
            || dynamic_cast<TWinControl *>(FBarManager->Owner()) == nullptr) {
            // Without a manager, or with an owner that is not a window control, the bar counts as
            // visible but gets no window and no change is reported.
            return;
        }
        if (FControl == nullptr) {
            // May yield null, as CreateLinksBarControl does for a bar without a manager; the
            // placing below is then skipped.
            FControl = FItemLinks->AttachBarControl();
        }
        if (FControl != nullptr) {
            FItemLinks->RebuildLists();
            PlaceBarControl();
        }
    } else if (FControl != nullptr) {
        TCustomqxBarControl *control = FControl;
        QueryBarWindow(control)->HideAll();
        // The window goes with the bar's visibility, also while its owner is being destroyed.
        if (FItemLinks->BarControl() == control) {
            // The item links hold the same window and must let go of it before it is freed, or
            // they would keep a dangling pointer.
            FItemLinks->SetBarControl(nullptr);
        }
        if (!BarPlacement()->IsWindowDestroying(this)) {
            QueryBarWindow(control)->GetWinControl()->Free();
        } else {
            // A window already being destroyed must not be freed a second time. It is remembered
            // instead, so that the destructor can tell it if the bar goes first.
            FControlGoing = control;
        }
        FControl = nullptr;
    }
    MarkChanged();
    if (TqxBars *bars = GetBars()) {
        bars->NotifyChange(this, 1);
    }
}

void TqxBar::SetAllowQuickCustomizing(bool Value)
{
    if (FAllowQuickCustomizing == Value) {
        return;
    }
    FAllowQuickCustomizing = Value;
    // A floating caption shows the mark; a docked mark changes only in the looks that offer
    // quick customizing.
    if (RefreshFloatingCaption()
        || (FBarManager != nullptr && FBarManager->HasNonStandardStyle())) {
        RebuildWindow();
    }
}

void TqxBar::SetAllowClose(bool Value)
{
    if (FAllowClose == Value) {
        return;
    }
    FAllowClose = Value;
    // The floating caption gains or loses its close button; its own buttons move along.
    RefreshFloatingCaption();
    MarkChanged();
}

void TqxBar::SetAlphaBlendValue(Byte Value)
{
    if (FAlphaBlendValue == Value) {
        return;
    }
    FAlphaBlendValue = Value;
    // Only a floating window takes the new value at once; for a docked or missing one it is merely
    // stored.
    if (FControl != nullptr && !BarPlacement()->IsWindowDocked(this)) {
        BarPlacement()->WindowDockingStyleChanged(this);
    }
}

void TqxBar::SetRotateWhenVertical(bool Value)
{
    if (FRotateWhenVertical == Value) {
        return;
    }
    FRotateWhenVertical = Value;
    // The links are measured again, turned or not.
    if (FControl != nullptr) {
        QueryBarWindow(FControl)->GetWinControl()->Perform(CM_FONTCHANGED, 0, 0);
        // The message runs the window's own handlers, which may have taken the window away, so the
        // pointer is tested again.
        if (FControl != nullptr) {
            QueryBarWindow(FControl)->RepaintBar();
        }
    }
}

void TqxBar::SetBorderStyle(TqxBarBorderStyle Value)
{
    if (FBorderStyle == Value) {
        return;
    }
    FBorderStyle = Value;
    if (FControl != nullptr) {
        BarPlacement()->RefreshWindowFrame(this);
    }
}

void TqxBar::SetColor(TColor Value)
{
    if (FColor == Value) {
        return;
    }
    FColor = Value;
    if (FControl != nullptr) {
        BarPlacement()->RefreshWindowFrame(this);
    }
}

void TqxBar::SetMultiLine(bool Value)
{
    // A main menu refuses to give up its wrapping while it holds that role; SetIsMainMenu writes
    // the field directly and is not bound by this.
    if (FMultiLine == Value || (!Value && FIsMainMenu)) {
        return;
    }
    FMultiLine = Value;
    RebuildWindow();
}

void TqxBar::SetWholeRow(bool Value)
{
    if (FWholeRow == Value) {
        return;
    }
    FWholeRow = Value;
    // A docked window takes its new place through a fresh insertion.
    if (FControl != nullptr && BarPlacement()->IsWindowDocked(this) && FVisible) {
        // Hiding frees the window and showing docks a new one, which goes through PlaceBarControl
        // with the new setting already stored.
        SetVisible(false);
        SetVisible(true);
    }
}

void TqxBar::SetOneOnRow(bool Value)
{
    // While the dock site's handle is going away the request is ignored and the old setting stays.
    TqxDockControl *dock = GetEffectiveDockControl();
    if (dock != nullptr && BarPlacement()->IsDockSiteHandleGoing(dock)) {
        return;
    }
    FOneOnRow = Value;
}

void TqxBar::SetUseRestSpace(bool Value)
{
    if (FUseRestSpace == Value) {
        return;
    }
    FUseRestSpace = Value;
    RebuildWindow();
}

void TqxBar::SetShowMark(bool Value)
{
    if (FShowMark == Value) {
        return;
    }
    FShowMark = Value;
    RebuildWindow();
}

void TqxBar::SetSizeGrip(bool Value)
{
    if (FSizeGrip == Value) {
        return;
    }
    FSizeGrip = Value;
    // The grip matters only to a bar that acts as a status bar; for others the value is stored
    // without a refresh.
    if (FControl != nullptr && IsStatusBarLike()) {
        BarPlacement()->RefreshWindowFrame(this);
    }
}

void TqxBar::SetNotDocking(TqxBarDockingStyles Value)
{
    if (FNotDocking == Value) {
        return;
    }
    FNotDocking = Value;
    RebuildWindow();
}

// Docking is ruled out only by the full set of five styles, dsNone included, on the bar or on its
// manager. A smaller set such as left and right still gives true.
bool TqxBar::CanDock() const
{
    const TqxBarDockingStyles all{dsNone, dsLeft, dsTop, dsRight, dsBottom};
    if (FNotDocking == all) {
        return false;
    }
    return FBarManager == nullptr || !(FBarManager->NotDocking() == all);
}

// --- docking ---

TqxBarDockingStyle TqxBar::GetDockingStyle() const
{
    // A dock site assigned to the bar decides the style; the stored style counts only when there
    // is none.
    return FDockControl != nullptr ? BarPlacement()->DockSiteStyle(FDockControl) : FDockingStyle;
}

TqxBarDockingStyle TqxBar::GetDockedDockingStyle() const
{
    return FDockedDockControl != nullptr ? BarPlacement()->DockSiteStyle(FDockedDockControl)
                                         : FDockedDockingStyle;
}

// The site assigned to the bar comes first, then the manager's default site for the stored style.
// Null means that the bar floats or has no manager to ask.
TqxDockControl *TqxBar::GetEffectiveDockControl() const
{
    if (FDockControl != nullptr) {
        return FDockControl;
    }
    TqxBars *bars = GetBars();
    return FDockingStyle != dsNone && bars != nullptr ? bars->DefaultDockControl(FDockingStyle)
                                                      : nullptr;
}

void TqxBar::SetDockControl(TqxDockControl *Value)
{
    // A site that belongs to another manager is refused silently.
    if (Value != nullptr && BarPlacement()->DockSiteManager(Value) != FBarManager) {
        return;
    }
    if (FDockControl == Value) {
        return;
    }
    // Read before FDockControl changes, since the style comes from the site. Giving up a custom
    // site at the top thus leaves the bar in the manager's default dock at the top.
    const TqxBarDockingStyle oldStyle = GetDockingStyle();
    const bool changingBefore = FChangingDockingStyle;
    TqxBars *bars = GetBars();
    // The window is remade only if it stands somewhere else: on another site than the new one, or,
    // when the site is cleared, on one that is not a default site.
    const bool reshow
        = !FChangingDockingStyle && FControl != nullptr
          && ((Value != nullptr && Value != BarPlacement()->WindowDockSite(this))
              || (Value == nullptr && BarPlacement()->IsWindowDocked(this) && bars != nullptr
                  && !bars->IsDefaultDockControl(BarPlacement()->WindowDockSite(this))));
    if (reshow) {
        SetVisible(false);
    }
    FDockControl = Value;
    FItemLinks->SetShownLimit(-1);
    if (!FChangingDockingStyle) {
        // With the flag set, SetDockingStyle just stores the style: it neither clears the site
        // assigned above nor reshows the bar nor reports. The report is made once, at the end of
        // this method.
        const TFlagScope changing(FChangingDockingStyle);
        SetDockingStyle(Value != nullptr ? BarPlacement()->DockSiteStyle(Value) : oldStyle);
    }
    if (reshow) {
        SetVisible(true);
    }
    if (!changingBefore && FBarManager != nullptr) {
        FBarManager->DoBarDockingStyleChange(this);
    }
}

void TqxBar::SetDockingStyle(TqxBarDockingStyle Value)
{
    if (FDockingStyle == Value) {
        return;
    }
    const bool reshow = !FChangingDockingStyle && FControl != nullptr
                        && BarPlacement()->WindowDockingStyle(this) != Value;
    if (reshow) {
        SetVisible(false);
    }
    FDockingStyle = Value;
    if (!FChangingDockingStyle) {
        FChangingDockingStyle = true;
        // The custom site is dropped, because GetDockingStyle would otherwise go on answering with
        // that site's style.
        FDockControl = nullptr;
        FChangingDockingStyle = false;
        FItemLinks->SetShownLimit(-1);
    }
    if (reshow) {
        SetVisible(true);
    }
    if (!FChangingDockingStyle && FBarManager != nullptr) {
        FBarManager->DoBarDockingStyleChange(this);
    }
}

void TqxBar::DockTo(TqxBarDockingStyle AStyle, TqxDockControl *ADockControl)
{
    TqxBars *bars = GetBars();
    if (bars != nullptr && bars->IsDefaultDockControl(ADockControl)) {
        // A default site is stored as null, so that it is looked up by style each time instead of
        // being held as a custom one.
        ADockControl = nullptr;
    }
    // For a bar on a custom top site, dsTop with no site clears the site and keeps the style,
    // while dsLeft with no site takes the other branch. A new custom site takes the first branch
    // whatever AStyle says.
    if (AStyle == GetDockingStyle() || (ADockControl != nullptr && ADockControl != FDockControl)) {
        SetDockControl(ADockControl);
    } else {
        SetDockingStyle(AStyle);
    }
}

// Records a docking that has already taken place: unlike DockTo, it does not hide, show or move
// the window.
void TqxBar::NoteDocking(TqxBarDockingStyle AStyle, TqxDockControl *ADockControl)
{
    TqxBars *bars = GetBars();
    const bool changed = FDockingStyle != AStyle;
    FDockingStyle = AStyle;
    FDockControl
        = bars != nullptr && bars->IsDefaultDockControl(ADockControl) ? nullptr : ADockControl;
    // Floating leaves the last docked style and site as they were, so the bar can return to them.
    if (AStyle != dsNone) {
        FDockedDockingStyle = AStyle;
        FDockedDockControl = FDockControl;
    }
    FItemLinks->SetShownLimit(-1);
    MarkChanged();
    // Moving to another site with the same style is recorded but not reported as a change of
    // style.
    if (changed && FBarManager != nullptr) {
        FBarManager->DoBarDockingStyleChange(this);
    }
}

void TqxBar::SetDockedDockControl(TqxDockControl *Value)
{
    if (Value != nullptr && BarPlacement()->DockSiteManager(Value) != FBarManager) {
        return;
    }
    if (FDockedDockControl != Value) {
        FDockedDockControl = Value;
        MarkChanged();
    }
}

void TqxBar::SetDockedPos(Integer AIndex, Integer Value)
{
    // Docked offsets do not go below zero: -5 is stored as 0. Index 1 means the left offset, any
    // other the top one.
    Value = std::max(Value, 0);
    Integer &field = AIndex == 1 ? FDockedLeft : FDockedTop;
    if (field == Value) {
        return;
    }
    field = Value;
    PositionChanged();
}

void TqxBar::SetFloatPos(Integer AIndex, Integer Value)
{
    Integer *fields[] = {&FFloatLeft, &FFloatTop, &FFloatClientWidth, &FFloatClientHeight};
    // Indexes 1 to 4 pick left, top, client width and client height; others are clamped, so 0
    // means left and 7 client height. Values are not limited, since screen coordinates can be
    // negative on a monitor left of or above the main one.
    Integer &field = *fields[std::clamp(AIndex, 1, 4) - 1];
    if (field == Value) {
        return;
    }
    field = Value;
    PositionChanged();
}

void TqxBar::PositionChanged()
{
    if (FUpdateCount > 0) {
        // Inside an update block the move is only noted, though the bar is marked as changed at
        // once.
        FNeedsUpdatePosition = true;
    } else {
        UpdateControlPosition();
    }
    MarkChanged();
}

// Blocks may be nested; only the outermost one clears the pending move. Setting left and top
// inside a block moves the window once, at the last EndBarUpdate.
void TqxBar::BeginBarUpdate()
{
    if (FUpdateCount++ == 0) {
        FNeedsUpdatePosition = false;
    }
}

void TqxBar::EndBarUpdate()
{
    // The count is tested before it is lowered, so an end without a matching begin does nothing
    // and cannot push it below zero.
    if (FUpdateCount > 0 && --FUpdateCount == 0 && FNeedsUpdatePosition) {
        FNeedsUpdatePosition = false;
        UpdateControlPosition();
    }
}

Integer TqxBar::GetRow() const
{
    if (FDockRow != nullptr) {
        const Integer index = BarPlacement()->DockRowIndex(FDockRow);
        // The live index wins, because it shifts as rows come and go. A negative index means the
        // row has no place in its site, and the stored number is used.
        if (index >= 0) {
            return index;
        }
    }
    return FRow;
}

void TqxBar::SetRow(Integer Value)
{
    Value = std::max(Value, 0);
    // The same number is ignored only if the bar already is in a row; otherwise it still has to be
    // put into one.
    if (Value == GetRow() && FDockRow != nullptr) {
        return;
    }
    FRow = Value;
    TqxDockControl *dock = GetEffectiveDockControl();
    if (dock != nullptr) {
        // Outside an update block one new row follows the last; inside it rows are made up to
        // the number asked for, so that a layout read back keeps its row numbers.
        const bool many = FBarManager != nullptr && FBarManager->IsUpdateLocked();
        SetDockRow(BarPlacement()->DockSiteRow(dock, Value, many));
    }
    MarkChanged();
    // The site is laid out last, once the bar is a member of its new row.
    if (dock != nullptr) {
        BarPlacement()->UpdateDockSiteLayout(dock);
    }
}

void TqxBar::SetDockRow(TqxDockRow *ARow)
{
    if (FBarManager != nullptr && FBarManager->IsDestroying()) {
        return;
    }
    if (FDockRow == ARow) {
        return;
    }
    // The bar leaves its old row before it enters the new one, so that two rows do not list it
    // together.
    if (FDockRow != nullptr) {
        BarPlacement()->RemoveBarFromRow(FDockRow, this);
    }
    FDockRow = ARow;
    if (ARow != nullptr) {
        BarPlacement()->AddBarToRow(ARow, this);
    }
}

// Works even while the manager is being destroyed, when SetDockRow does nothing, which is why the
// destructor uses it. The field is cleared first, so code run by the removal finds the bar without
// a row.
void TqxBar::RemoveFromDockRow()
{
    if (FDockRow != nullptr) {
        TqxDockRow *row = FDockRow;
        FDockRow = nullptr;
        BarPlacement()->RemoveBarFromRow(row, this);
    }
}

void TqxBar::PlaceBarControl()
{
    if (FControl == nullptr) {
        return;
    }
    TqxDockControl *dock = GetEffectiveDockControl();
    TqxBars *bars = GetBars();
    // With no site to dock in, the window floats at the stored position.
    if (dock != nullptr && bars != nullptr) {
        BarPlacement()->DockWindow(this, dock, TPoint{FDockedLeft, FDockedTop});
    } else {
        BarPlacement()->UndockWindow(this);
        BarPlacement()->SetWindowFloatBounds(this, FFloatLeft, FFloatTop);
    }
    // A floating window shows with its form: not before the form is on the screen, and not
    // while the form is minimized or, where floating bars hide then, in the background. The
    // form's activation shows it later.
    if (BarPlacement()->IsWindowDocked(this) || FBarManager == nullptr
        || (FBarManager->IsOwnerVisibleNotIconic()
            && (!FBarManager->HideFloatingBarsWhenInactive() || FBarManager->IsCustomizing()
                || IsManagerFormActive(FBarManager)))) {
        BarPlacement()->ShowWindow(this);
    }
    if (FBarManager != nullptr) {
        // The bar is placed now, so it no longer waits to be brought back.
        FBarManager->RemoveBarToRestore(this);
    }
}

void TqxBar::UpdateControlPosition()
{
    // The stored position is not forced onto a window that is being moved, nor onto any window
    // while the bars are moving.
    if (FControl == nullptr || BarPlacement()->IsWindowMoving(this)) {
        return;
    }
    TqxBars *bars = GetBars();
    if (bars != nullptr && bars->IsMoving()) {
        return;
    }
    if (BarPlacement()->IsWindowDocked(this)) {
        if (FDockRow != nullptr) {
            // The window is taken out of its row first and docked afresh, so the layout uses the
            // new offset instead of the place it held.
            BarPlacement()->RemoveWindowFromRow(this, FDockRow);
        }
        PlaceBarControl();
    } else {
        BarPlacement()->SetWindowFloatBounds(this, FFloatLeft, FFloatTop);
    }
}

bool TqxBar::IsFloatingWithWindow() const
{
    return FControl != nullptr && !BarPlacement()->IsWindowDocked(this);
}

void TqxBar::CaptionButtonsChanged(TObject *Sender, TCollectionItem *Item)
{
    Q_UNUSED(Sender)
    Q_UNUSED(Item)
    if (FControl != nullptr) {
        BarPlacement()->WindowCaptionButtonsChanged(this);
    }
}

bool TqxBar::CanContainItem(TqxBarItem *AItem, QString &AErrorText)
{
    return AItem->CanBePlacedOn(bpToolbar, this, AErrorText);
}

TCustomqxBarControl *TqxBar::CreateLinksBarControl()
{
    // A bar without a manager gets no window; SetVisible copes with the null.
    if (FBarManager == nullptr) {
        return nullptr;
    }
    return BarPlacement()->CreateWindow(this, GetEffectiveDockControl());
}
