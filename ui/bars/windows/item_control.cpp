/*
 * Provides the common base of the controls that show an item link in a bar window: pointer
 * tracking, clicks, view levels, reactions to changes and drawing. Item data is read through
 * FLink, painter and canvas through FBarControl, with a fallback where either is null. DrawParams
 * and ViewInfo are made on first use, and DrawOnCanvas refreshes the parameters before it calls
 * the overridable DrawContent. A change ends in Repaint if the size stays and in RebuildParent if
 * the layout may differ. A press or command can free the control, so the click code checks for
 * that.
 */
#include "ui/bars/windows/item_control.h"

#include "platform/fw/actions/actions.h"
#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_frame_state.h"
#include "ui/bars/base/bar_object_helpers.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/image_options.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/button_controls.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/common/core/core_services.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/drawing.h"

// ALink must not be null: its bar window is read in the initializer list, before any check could
// run.
TqxBarItemControl::TqxBarItemControl(TqxBarItemLink *ALink)
    : FLink(ALink)
    , FBarControl(ALink->BarControl())
    , FGlyphCache(new TqxCachedImageOptions)
{
    AddLiveItemControl(this, this);
    // The draw params come with their first use: only then does GetDrawParamsClass answer for
    // the control's own class.
    CalcStyleMetrics();
}

TqxBarItemControl::~TqxBarItemControl()
{
    ReleaseBarObjectHelper(this);
    if (FBackgroundBrush != nullptr) {
        DeleteObject(FBackgroundBrush);
    }
    // Only a control that has asked for a fade is taken out of the fader, which would otherwise
    // keep a pointer to it.
    if (FFadeRequested) {
        GetFader()->RemoveElement(this, true);
    }
    TqxBarManager *manager = GetBarManager();
    // The manager holds a plain pointer to the selected control, so it is cleared before the
    // object goes.
    if (manager != nullptr && manager->SelectedItemControl() == this) {
        manager->SetSelectedItemControl(nullptr);
    }
    if (FLink != nullptr) {
        FLink->ControlDestroyed(this);
    }
    // A selected entry that stays shown keeps the selection through a rebuild of its window; one
    // that went takes it with it. A manager going, customizing or designing leaves it alone.
    if (FBarControl != nullptr && FLink != nullptr && FBarControl->SelectedLink() == FLink
        && (manager == nullptr
            || (!manager->IsDestroying() && !manager->IsCustomizingOrDesigning()))) {
        if (FLink->GetShownIndex() == -1) {
            FBarControl->SetSelectedLink(nullptr);
        } else {
            FBarControl->TrackControl(nullptr);
        }
    }
    // Scopes that watch this control, such as those in PressAndClick and ClickControl, learn here
    // that it is gone.
    InvalidateObjectLinks(this);
    RemoveLiveItemControl(this);
}

TqxBarItemControlDrawParams *TqxBarItemControl::DrawParams() const
{
    // The object is stored before CalcDrawParams runs, because that method calls DrawParams again;
    // filling it first and storing it afterwards would recurse without end.
    if (FDrawParams == nullptr) {
        FDrawParams.reset(TqxBarItemControlDrawParamsClass(GetDrawParamsClass()).Create());
        FDrawParams->Control = const_cast<TqxBarItemControl *>(this);
        const_cast<TqxBarItemControl *>(this)->CalcDrawParams(true);
    }
    return FDrawParams.get();
}

TqxBarItemControlDrawParamsClass TqxBarItemControl::GetDrawParamsClass() const
{
    return TqxBarItemControlDrawParamsClass::Of<TqxBarItemControlDrawParams>();
}

// Parameters of another class yield a shared default object, so callers can read the button fields
// without a null check.
const TqxBarButtonLikeControlDrawParams &
ButtonLikeParams(const TqxBarItemControlDrawParams &AParams)
{
    static const TqxBarButtonLikeControlDrawParams plain;
    const auto *params = dynamic_cast<const TqxBarButtonLikeControlDrawParams *>(&AParams);
    return params != nullptr ? *params : plain;
}

TqxBarItem *TqxBarItemControl::GetItem() const
{
    return FLink != nullptr ? FLink->Item() : nullptr;
}

TqxBarManager *TqxBarItemControl::GetBarManager() const
{
    return FLink != nullptr ? FLink->GetBarManager() : nullptr;
}

TqxBarPainter *TqxBarItemControl::Painter() const
{
    return FBarControl != nullptr ? FBarControl->GetPainter() : nullptr;
}

TCanvas *TqxBarItemControl::GetCanvas() const
{
    // DrawOnCanvas sets the override, so that measuring and drawing use the target canvas instead
    // of the window's own.
    if (FCanvasOverride != nullptr) {
        return FCanvasOverride;
    }
    return FBarControl != nullptr ? FBarControl->GetPaintCanvas() : nullptr;
}

QString TqxBarItemControl::GetCaption() const
{
    return FLink != nullptr ? FLink->GetDisplayCaption() : QString();
}

QString TqxBarItemControl::GetHint() const
{
    return GetItem() != nullptr ? GetItem()->Hint() : QString();
}

TShortCut TqxBarItemControl::GetShortCut() const
{
    return GetItem() != nullptr ? GetItem()->ShortCut() : TShortCut(0);
}

Integer TqxBarItemControl::GetMenuTextMetric() const
{
    TqxBarPainter *painter = Painter();
    return painter != nullptr
               ? painter->GetMenuItemExtraWidth(const_cast<TqxBarItemControl *>(this))
               : 0;
}

bool TqxBarItemControl::GetEnabled() const
{
    return GetItem() != nullptr && GetItem()->GetEnabled();
}

// --- hints ---

bool TqxBarItemControl::GetHintInfo(bool &AVetoed, QString &AHint, QString &AShortCut)
{
    AVetoed = false;
    AHint.clear();
    AShortCut.clear();
    TCustomqxBarControl *window = FBarControl;
    if (window == nullptr || !window->HandleAllocated() || !IsWindowVisible(window->Handle())
        || !window->CanShowHints()) {
        return false;
    }
    // A hint is given only while the pointer is over this very control, not merely over its
    // window.
    if (window->GetControlUnderCursor() != this) {
        return false;
    }
    AHint = GetShortHint(GetHint());
    AShortCut = FormatShortCutSuffix(GetShortCut());
    TqxBarItem *item = GetItem();
    // The action may rewrite the hint or refuse it. AVetoed tells that refusal from the other
    // false results, which leave it clear.
    if (auto *action = dynamic_cast<TCustomAction *>(item != nullptr ? item->GetAction() : nullptr);
        action != nullptr && !action->DoHint(AHint)) {
        AVetoed = true;
        return false;
    }
    return true;
}

TqxBarCustomHintViewInfo *TqxBarItemControl::CreateHintViewInfo(TqxBarManager *AManager,
                                                                const QString &AHint,
                                                                const QString &AShortCut)
{
    Q_UNUSED(AManager)
    if (FBarControl == nullptr) {
        return nullptr;
    }
    TPoint cursor;
    GetCursorPos(&cursor);
    return FBarControl->CreateHintViewInfo(
        AHint, AShortCut, cursor, GetItem() != nullptr ? GetItem()->ScreenTip() : nullptr);
}

TPoint TqxBarItemControl::CalcHintPosition(TPoint ACursor, TSize AHintSize)
{
    if (FBarControl == nullptr) {
        return ACursor;
    }
    return FBarControl->CalcHintPosition(GetItemRect(), AHintSize, ACursor);
}

bool TqxBarItemControl::HasToolbarHint() const
{
    return !GetHint().isEmpty() && IsInToolbarWindow();
}

bool TqxBarItemControl::IsDesigningOrExpandable() const
{
    return IsManagerDesigning(GetBarManager()) || CanExpand();
}

TqxBarItemAlign TqxBarItemControl::GetAlign() const
{
    // An item aligns itself only where its window gives it the rest of the row.
    if (GetItem() == nullptr || FBarControl == nullptr
        || !FBarControl->ControlUsesRestSpace(this)) {
        return iaLeft;
    }
    return GetItem()->Align();
}

Integer TqxBarItemControl::GetPaintType() const
{
    return FBarControl != nullptr ? FBarControl->GetPaintType() : ptHorz;
}

bool TqxBarItemControl::IsRotated() const
{
    return GetPaintType() == ptVert;
}

bool TqxBarItemControl::IsOnToolbar() const
{
    // The quick-customization bar is a toolbar window that acts as a menu: not a toolbar here.
    return FBarControl != nullptr && !FBarControl->IsMenuLike();
}

bool TqxBarItemControl::IsInToolbarWindow() const
{
    return FBarControl != nullptr && FBarControl->IsToolbarWindow();
}

TRect TqxBarItemControl::GetItemRect() const
{
    return FLink != nullptr ? FLink->ItemRect() : TRect{};
}

void TqxBarItemControl::SetPressed(bool Value)
{
    if (FPressed != Value) {
        FPressed = Value;
        PressedChanged();
    }
}

void TqxBarItemControl::SaveNonRecent()
{
    if (auto *menu = dynamic_cast<TqxBarSubMenuControl *>(BarControl())) {
        menu->SetDrawingNonRecentItem(NonRecent);
    }
}

void TqxBarItemControl::ResetNonRecent()
{
    if (auto *menu = dynamic_cast<TqxBarSubMenuControl *>(BarControl())) {
        menu->SetDrawingNonRecentItem(false);
    }
}

bool TqxBarItemControl::CanSelect() const
{
    return GetItem() != nullptr && !IsForeignInCustomizing();
}

TqxBarManager *TqxBarItemControl::GetItemBarManager() const
{
    return GetItem() != nullptr ? GetItem()->GetBarManager() : nullptr;
}

bool TqxBarItemControl::CanCustomize() const
{
    TqxBarManager *manager = GetBarManager();
    // An item of another manager may be customized only if the bar's manager is in the csAncestor
    // state. Without a link both managers are null and compare equal, so the answer is true.
    return manager == GetItemBarManager()
           || (manager != nullptr && manager->ComponentState().Contains(csAncestor));
}

bool TqxBarItemControl::IsForeignInCustomizing() const
{
    return FBarControl != nullptr && FBarControl->IsCustomizing() && !CanCustomize();
}

bool TqxBarItemControl::IsSelected() const
{
    // A disabled entry counts as selected when the keyboard reached it, but not when the mouse
    // did.
    return FBarControl != nullptr && FBarControl->GetSelectedControl() == this
           && (GetEnabled() || !SelectedByMouse);
}

// --- reactions ---

void TqxBarItemControl::ControlChanged()
{
    // A client-aligned item gets its width from the row and not from its content, so under this
    // behaviour flag a repaint is enough. In the other cases new content may need a new layout.
    if (GetAlign() == iaClient && FBarControl != nullptr
        && (FBarControl->GetBehaviorFlags() & 16) != 0) {
        Repaint();
    } else {
        RebuildParent();
    }
}

void TqxBarItemControl::EnabledChanged()
{
    // The bar under a resting pointer lights what lies there now (or lets go of it).
    TCustomqxBarControl::ResendMouseMove();
    if (!GetEnabled() && FBarControl != nullptr && FBarControl->SelectedLink() == FLink) {
        FBarControl->SetSelectedLink(nullptr);
    }
    Repaint();
}

void TqxBarItemControl::VisualChanged()
{
    // The window lays out again only when the control's size may change: it may show other
    // levels now, or gains or loses its picture.
    const bool levels = ViewInfo()->GetAllowedViewLevels() != GetViewLevels();
    // The exclusive or keeps the bits in which the wanted parts and the last calculated ones
    // differ, and the mask leaves only the picture. Text alone against text with an icon gives the
    // icon bit and so a rebuild.
    const bool icon = ((GetViewStructure() ^ DrawParams()->ContentParts) & qxContentIcon) != 0;
    if (levels || icon) {
        RebuildParent();
    } else {
        Repaint();
    }
}

void TqxBarItemControl::LargeGlyphChanged()
{
    // Size kind 0 does not show the large glyph, so nothing on the screen changes.
    if (DrawParams()->ImageSizeKind == 0) {
        return;
    }
    if (DrawParams()->PaintKind == ptMenu) {
        Repaint();
    } else {
        RebuildParent();
    }
}

void TqxBarItemControl::PressedChanged()
{
    // Only the release repaints here; a change to pressed does not ask for a paint itself.
    if (!FPressed) {
        Repaint();
    }
}

void TqxBarItemControl::RebuildParent()
{
    if (FBarControl != nullptr) {
        // The window may replace its controls in this call, so code that follows it should not
        // count on this object.
        FBarControl->RepaintBar();
    }
}

void TqxBarItemControl::RebuildParentBar()
{
    RebuildParent();
}

void TqxBarItemControl::RebuildParentToolbar()
{
    if (IsInToolbarWindow()) {
        RebuildParent();
    }
}

void TqxBarItemControl::Repaint()
{
    if (FBarControl != nullptr && FBarControl->HandleAllocated()) {
        FBarControl->RepaintItemControl(this);
    }
}

void TqxBarItemControl::Recalculate()
{
    CalcDrawParams(false);
}

void TqxBarItemControl::ResetCachedImage(bool AResetWidths)
{
    // The cached picture goes in either case, the measured widths only on request. View info that
    // was never made has no widths to drop and is not created for this.
    if (AResetWidths && FViewInfo != nullptr) {
        FViewInfo->ResetCachedWidths();
    }
    FGlyphCache->Invalidate();
}

TqxBarItemControlViewInfo *TqxBarItemControl::ViewInfo()
{
    if (FViewInfo == nullptr) {
        FViewInfo.reset(new TqxBarItemControlViewInfo(this));
        // The first bounds come from the link's rectangle; later ones arrive through
        // SetViewBounds.
        FViewInfo->SetBounds(GetItemRect());
    }
    return FViewInfo.get();
}

void TqxBarItemControl::SetViewBounds(const TRect &ABounds)
{
    ViewInfo()->SetBounds(ABounds);
}

TqxBarItemViewLevels TqxBarItemControl::GetPossibleViewLevels() const
{
    // The level without text is offered only when there is a picture, or the entry could end up
    // with nothing to show.
    return HasImage(0) ? TqxBarItemViewLevels{ivlSmallIconWithText, ivlSmallIcon}
                       : TqxBarItemViewLevels{ivlSmallIconWithText};
}

bool TqxBarItemControl::HasImage(Integer ASizeKind) const
{
    Integer index = -1;
    TCustomImageList *images = nullptr;
    TBitmap *glyph = nullptr;
    return GetImageInfo(ASizeKind, false, index, images, glyph);
}

bool TqxBarItemControl::HasImageFor(Integer ASizeKind, Byte AParts) const
{
    return (AParts & qxContentIcon) != 0 && HasImage(ASizeKind);
}

TqxBarItemViewLevels TqxBarItemControl::CheckPossibleViewLevels() const
{
    const TqxBarItemViewLevels levels = GetPossibleViewLevels();
    if (levels.Empty()) {
        // An empty set is an error in a derived control: the layout would have no level to choose,
        // so it is reported with the class name.
        throw EqxException(ClassName() + QStringLiteral(".GetPossibleViewLevels = []"));
    }
    return levels;
}

TqxBarItemViewLevels TqxBarItemControl::GetViewLevels() const
{
    const TqxBarItemViewLevels possible = CheckPossibleViewLevels();
    if (FLink == nullptr) {
        return possible;
    }
    // The product is the intersection of both sets. If the control offers only small icon with
    // text and the link allows only small icon, nothing is left, and the control's own set is used
    // instead.
    const TqxBarItemViewLevels both = possible * FLink->ViewLevels();
    return both.Empty() ? possible : both;
}

// Switches the view level just for the measurement, as the measured parts and the image size
// follow from it. The failure scope puts the old level back if MeasureWidth throws; otherwise the
// last lines do.
Integer TqxBarItemControl::MeasureWidthAtLevel(TqxBarItemViewLevel ALevel)
{
    TqxBarItemControlViewInfo *info = ViewInfo();
    const TqxBarItemViewLevel previous = info->GetViewLevel();
    info->SetViewLevel(ALevel);
    TFailureScope undo([&] { info->SetViewLevel(previous); });
    const Integer width = MeasureWidth();
    info->SetViewLevel(previous);
    return width;
}

bool TqxBarItemControl::IsFadingPainter() const
{
    return GetFader() != nullptr && Painter() != nullptr && Painter()->SupportsFading();
}

Byte TqxBarItemControl::GetImageSizeKind()
{
    // Not made here: this runs in the constructor, before the control's own view levels count.
    switch (FViewInfo != nullptr ? FViewInfo->GetViewLevel() : ivlDefault) {
    case ivlLargeIconWithText:
        return 2;
    case ivlSmallIconWithText:
    case ivlSmallIcon:
        return 0;
    default:
        return GetDefaultViewSize();
    }
}

Byte TqxBarItemControl::GetDefaultViewSize() const
{
    // A large item size in the links outranks the manager's large icons: 2 for large items, 1 for
    // other items in large icons mode, 0 for the rest.
    if (GetItemSize() == misLarge) {
        return 2;
    }
    return IsLargeIconsMode() ? 1 : 0;
}

Byte TqxBarItemControl::GetItemSize() const
{
    return FLink != nullptr && FLink->Links() != nullptr ? FLink->Links()->GetItemSize()
                                                         : misNormal;
}

bool TqxBarItemControl::IsLargeIconsMode() const
{
    TqxBarManager *manager = GetBarManager();
    TqxBarPainter *painter = Painter();
    return manager != nullptr && painter != nullptr && manager->ImageOptions() != nullptr
           && manager->ImageOptions()->LargeIcons() && painter->SupportsLargeIcons();
}

bool TqxBarItemControl::IsMultiLineDescriptionMenu() const
{
    TqxBarItemLinks *links = FLink != nullptr ? FLink->Links() : nullptr;
    return links != nullptr && links->GetItemSize() == misLarge && links->GetShowDescriptions();
}

void TqxBarItemControl::GetFadeImages(
    TBitmap *&AFadeOutImage, TBitmap *&AFadeInImage, Integer &, Integer &, Integer &, Integer &)
{
    // The plain control has no pictures to fade between.
    AFadeOutImage = nullptr;
    AFadeInImage = nullptr;
}

void TqxBarItemControl::RefreshViewParams()
{
    TqxBarItemControlDrawParams *params = DrawParams();
    params->ViewParams
        = GetItem() != nullptr ? GetItem()->GetStyleViewParams() : TqxBarItemViewParams();
    const TColor color = params->ViewParams.Color;
    // clNone stands for having no brush of its own: it covers a control that takes no style brush
    // as well as a style with no real colour.
    const TColor wanted
        = TakesStyleBrush() && color != clDefault && color != clNone ? color : clNone;
    // The brush is remade only when the colour changes. This control owns the handle, so the old
    // brush is deleted before its pointer is dropped, and the destructor deletes the last one.
    if (wanted != FBackgroundColor) {
        if (FBackgroundBrush != nullptr) {
            DeleteObject(FBackgroundBrush);
            FBackgroundBrush = nullptr;
        }
        FBackgroundColor = wanted;
        if (wanted != clNone) {
            FBackgroundBrush = CreateSolidBrush(ColorToRGB(wanted));
        }
    }
    params->HasBackgroundBrush = FBackgroundBrush != nullptr;
}

HBRUSH TqxBarItemControl::GetBackgroundBrush() const
{
    if (FBackgroundBrush != nullptr) {
        // Either brush is only lent to the caller: this one belongs to the control, the one below
        // comes from the bar window.
        return FBackgroundBrush;
    }
    return FBarControl != nullptr ? FBarControl->CurrentBackgroundBrush() : nullptr;
}

// --- parts ---

TRect TqxBarItemControl::GetPartRect(Integer AIndex) const
{
    Q_UNUSED(AIndex)
    return GetItemRect();
}

Integer TqxBarItemControl::GetPartAtPos(TPoint APoint) const
{
    if (!PointInRect(GetItemRect(), APoint)) {
        // The result -1 means outside the item, while NoPartHit means inside it but on none of its
        // parts. UpdateHotPart relies on this difference to see the pointer enter and leave.
        return -1;
    }
    for (Integer i = 0; i < GetPartCount(); ++i) {
        // Where parts overlap, the one with the lowest index wins.
        if (PointInRect(GetPartRect(i), APoint)) {
            return i;
        }
    }
    return NoPartHit;
}

void TqxBarItemControl::UpdateHotPart(TPoint APoint)
{
    if (!GetEnabled()) {
        // A disabled control drops its hot part without telling the window, fading or repainting.
        FHotPart = -1;
        return;
    }
    const Integer part = GetPartAtPos(APoint);
    if (part == FHotPart) {
        return;
    }
    const Integer old = FHotPart;
    // Stored before the window is told, so that a handler asking for the hot part gets the new
    // one.
    FHotPart = part;
    if (BarControl() != nullptr) {
        BarControl()->ItemHotPartChanged(this);
    }
    if (CanFade()) {
        // Fades run only when the pointer enters or leaves the whole item; a move from part 0 to
        // part 1 is just repainted. The flag makes the destructor take the control out of the
        // fader.
        if (old == -1) {
            FFadeRequested = true;
            GetFader()->FadeIn(this);
        } else if (part == -1) {
            FFadeRequested = true;
            GetFader()->FadeOut(this);
        }
    }
    Repaint();
}

// --- pointer ---

void TqxBarItemControl::MouseEnter(TPoint APoint)
{
    UpdateHotPart(APoint);
}

void TqxBarItemControl::MouseLeave()
{
    // Leaving cancels the press, so a release after the pointer has come back is not taken for its
    // end.
    FPressedByMouse = false;
    // The point lies off the item, which turns the hot part to -1 and starts the fade out.
    UpdateHotPart(TPoint{-1, -1});
}

void TqxBarItemControl::MouseMove(TPoint APoint)
{
    UpdateHotPart(APoint);
}

void TqxBarItemControl::MouseDown(TMouseButton AButton, TPoint APoint)
{
    UpdateHotPart(APoint);
    if (AButton == mbLeft) {
        FPressedByMouse = true;
        Repaint();
    }
}

void TqxBarItemControl::PressInActiveBar(bool AIsSelected, bool &AHandled)
{
    Q_UNUSED(AIsSelected)
    Q_UNUSED(AHandled)
    if (FBarControl != nullptr) {
        FBarControl->SetIsDowned(false);
        FBarControl->SetSelectedControl(this);
    }
}

void TqxBarItemControl::MouseUp(TMouseButton AButton, TPoint APoint)
{
    UpdateHotPart(APoint);
    // Only a release that follows a press on this control ends the pressed state. The command is
    // not run from here.
    if (AButton == mbLeft && FPressedByMouse) {
        FPressedByMouse = false;
        Repaint();
    }
}

// --- press and click ---

bool TqxBarItemControl::GetUnclickAfterDoing() const
{
    // Only a button can ask not to look pressed while its command runs.
    TqxBarItem *item = GetItem();
    if (item == nullptr) {
        return false;
    }
    return !item->InheritsFrom(TqxBarButton::StaticClass()) || item->UnclickAfterDoing();
}

void TqxBarItemControl::PressAndClick(bool AByMouse)
{
    if (!GetEnabled()) {
        return;
    }
    // The window is copied to a local because the member cannot be read once the press has freed
    // this control. For the same reason the check below asks self first.
    TCustomqxBarControl *window = FBarControl;
    TqcObjectLinkScope self(this);
    PressControl(AByMouse);
    // Pressing may have closed the window or dropped this control.
    if (self.Alive() && IsBarControlAlive(window) && window->ContainsItemControl(this)) {
        ClickControl(AByMouse);
    }
}

void TqxBarItemControl::ClickControl(bool AByMouse)
{
    Q_UNUSED(AByMouse)
    // Only buttons sound in a menu: a clickable label or edit there runs silently.
    if (InheritsFrom(TqxBarButtonControl::StaticClass()) && FBarControl != nullptr
        && FBarControl->GetBarControlKind() == bckSubMenu) {
        PlayBarSound(bsMenuCommand);
    }
    // The link, the item and both answers are fetched now, since closing the menus further down
    // may free this control.
    TqxBarItemLink *sourceLink = FLink != nullptr ? FLink->GetOriginalLink() : nullptr;
    TqxBarItem *item = GetItem();
    const bool clickable = IsClickable();
    const bool closesMenus = ClosesMenusOnClick();
    if (closesMenus && sourceLink != nullptr) {
        try {
            sourceLink->NoteUsage(true);
            // A control can stand for a copy of a link; the use then counts for the original and
            // for the copy.
            if (FLink != sourceLink) {
                FLink->NoteUsage(true);
            }
        } catch (...) {
            // Counting a use is bookkeeping; it never stops the command.
        }
    }
    TqcObjectLinkScope self(this);
    // A click that closes the menus shows the pressed look only on a toolbar, because a menu
    // entry's window is about to go.
    const bool unclick = GetUnclickAfterDoing() && (!closesMenus || IsOnToolbar());
    if (unclick) {
        SetPressed(true);
    }
    if (closesMenus && FBarControl != nullptr) {
        // The menu chain closes before the command runs.
        FBarControl->HideAll();
    }
    if (clickable && item != nullptr) {
        TqcObjectLinkScope itemAlive(item);
        // The item knows the link it was clicked through only while the command runs. The reset is
        // skipped if the command freed the item.
        item->SetClickItemLink(sourceLink);
        item->Click();
        if (itemAlive.Alive()) {
            item->SetClickItemLink(nullptr);
        }
    }
    // No member is touched between closing the menus and this check, and the pressed look is taken
    // back only if the control has survived.
    if (unclick && self.Alive()) {
        SetPressed(false);
    }
}

// --- painting ---

void TqxBarItemControl::CalcDrawParams(bool AFull)
{
    TqxBarItemControlDrawParams *p = DrawParams();
    // The paint type does not change while the control lives, but the measurements read it.
    p->PaintKind = GetPaintType();
    // A partial pass renews the canvas, picture size, parts and button size; texts, state flags,
    // colours and look keep their last values.
    if (AFull) {
        p->CaptionText = GetCaption();
        p->DescriptionText = GetItem() != nullptr ? GetItem()->Description() : QString();
        p->ShortCutText.clear();
        p->IsEnabled = GetEnabled();
        p->IsSelectable = CanSelect();
        p->IsDrawnSelected = GetDrawSelected();
        p->HasDropDown = IsDropDown();
        p->HotPart = FHotPart;
        p->InCustomizing = FBarControl != nullptr && FBarControl->IsCustomizing();
        // Reads the selected flag set a few lines above, so it has to come after it.
        p->IsSelectedByKeyboard = p->IsDrawnSelected && !SelectedByMouse;
        RefreshViewParams();
    }
    p->TargetCanvas = GetCanvas();
    const Byte sizeKind = GetImageSizeKind();
    // The cached picture was made for another size and must go; the widths are kept, as
    // MeasureWidthAtLevel passes through here with changing levels.
    if (p->ImageSizeKind != sizeKind) {
        p->ImageSizeKind = sizeKind;
        ResetCachedImage(false);
    }
    p->ContentParts = GetViewStructure();
    TqxBarManager *manager = GetBarManager();
    if (Painter() != nullptr && manager != nullptr) {
        p->ButtonSize = Painter()->GetButtonSizeForGlyph(manager->GetGlyphSize());
    }
    // The control's own parameters come before the look, because CalcLookParams reads fields such
    // as IsDown and IsDroppedDown that a derived control may fill in here.
    CalcOwnDrawParams(AFull);
    if (AFull) {
        CalcLookParams();
    }
}

// Derives the parts to show from the view level. At the small icon level a control without a
// picture gets no part at all; the default level leaves the choice to GetDefaultViewStructure.
Byte TqxBarItemControl::GetViewStructure()
{
    const Byte sizeKind = GetImageSizeKind();
    const Byte icon = HasControlImage(this, sizeKind) ? qxContentIcon : 0;
    switch (FViewInfo != nullptr ? FViewInfo->GetViewLevel() : ivlDefault) {
    case ivlLargeIconWithText:
    case ivlSmallIconWithText:
        return Byte(qxContentText | icon);
    case ivlSmallIcon:
        return icon;
    case ivlDefault:
        return GetDefaultViewStructure();
    default:
        return 0;
    }
}

void TqxBarItemControl::CalcLookParams()
{
    TqxBarItemControlDrawParams *p = DrawParams();
    p->Window = MakeToolbarFrameInfo(FBarControl);
    // The quick-customization bar fills its open entries as it fills its pressed ones.
    p->OpensChildMenu
        = (FBarControl == nullptr || !FBarControl->IsQuickControl())
          && (dynamic_cast<TqxBarSubItemControl *>(this) != nullptr || p->HasDropDown);
    const TqxBarButtonLikeControlDrawParams &button = ButtonLikeParams(*p);
    p->ButtonDown = (button.IsButtonControl || dynamic_cast<TqxBarButtonControl *>(this) != nullptr)
                    && button.IsDown;
    // Emptied first, so that the strip of a child window that has closed does not linger.
    p->OwnerLinkRect = TRect{};
    TCustomqxBarControl *child = FBarControl != nullptr ? FBarControl->ChildBar() : nullptr;
    if (child != nullptr && p->IsDroppedDown && !child->OwnerBounds.IsEmpty()) {
        // The child's edge strip, one pixel out on the owner's side, moved from the screen
        // (where both it and the owner bounds are) to this item's rectangle in the window.
        const TRect link = child->GetOwnerEdgeRect(true);
        if (!link.IsEmpty()) {
            const TRect item = GetItemRect();
            // With the strip at 510, the owner bounds at 500 and the item at 20, the offset is 20
            // - 500 = -480 and the strip lands at 30, still 10 pixels from the item's left edge.
            p->OwnerLinkRect = RectOffsetXY(
                link, item.Left - child->OwnerBounds.Left, item.Top - child->OwnerBounds.Top);
        }
    }
}

void TqxBarItemControl::DrawOnCanvas(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind)
{
    if (ARect.IsEmpty()) {
        return;
    }
    // The target draws in the window's font, and gets its whole state back afterwards: the
    // looks leave their brushes, pens and fonts on the canvas they draw on.
    TqcCanvas target(ACanvas);
    target.PushState();
    TCanvas *own = GetCanvas();
    if (own != nullptr && own != ACanvas) {
        ACanvas->Font()->Assign(own->Font());
    }
    // Set before the parameters are calculated, so that they are measured on the target canvas.
    FCanvasOverride = ACanvas;
    // Scopes end in reverse order, also after an exception: the style's font goes first, then the
    // override. The partial recalculation then points the parameters back to the control's own
    // canvas, and last the target regains its state.
    TFinallyScope done([&] {
        FCanvasOverride = nullptr;
        CalcDrawParams(false);
        target.PopState();
    });
    TqxBarItemControlSavedFont saved;
    // The item's style font has to be in place before the full calculation, which may measure text
    // with it.
    SelectFont(nullptr, GetItem() != nullptr ? GetItem()->Style() : nullptr, saved);
    TFinallyScope restore([&] { RestoreFont(saved); });
    CalcDrawParams(true);
    DrawContent(ACanvas, ARect, APaintKind);
}

void TqxBarItemControl::DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind)
{
    // Each kind of control draws itself through the look; a bare control shows nothing.
    Q_UNUSED(ACanvas)
    Q_UNUSED(ARect)
    Q_UNUSED(APaintKind)
}
