/*
 * Implements command items whose state setters keep related items and their on-screen controls
 * consistent. A click on a check button first goes through the group rules of pressing and
 * releasing, then through the inherited click. Groups have no object of their own: they are found
 * by scanning the manager's items for checked-style buttons with the same nonzero group index.
 * Large buttons add a small and a large image index that can follow each other, with flags that
 * tell loaded values from later changes and stop the two setters from calling back into each
 * other. While the form loads, many setters only store values and skip updating or rebuilding
 * windows.
 */
#include "ui/bars/model/button_items.h"

#include "platform/fw/scope_guards.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/base/item_kind_controls.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"

// --- button ---

TqxBarButton::TqxBarButton(TComponent *AOwner)
    : TqxBarItem(AOwner)
{
    SetUnclickAfterDoing(true);
}

// The new style is stored before the release, so SetDown judges by it: a change to an unchecked
// style skips the group rule and releases even the last pressed button of a group.
void TqxBarButton::SetButtonStyle(TqxBarButtonStyle Value)
{
    if (FButtonStyle == Value) {
        return;
    }
    FButtonStyle = Value;
    SetDown(false);
    if (!IsLoading()) {
        RebuildBarWindows();
    }
    NotifyListeners();
}

// Pressing remembers the first other pressed button of the group and releases it only after this
// one is down. With A down and B pressed, B gets FDown first; A's own SetDown(false) then finds B
// down, so it succeeds even without AllowAllUp. In the reverse order A would refuse as the last
// one down. While loading, the value is stored without group checks or updates.
void TqxBarButton::SetDown(bool Value)
{
    // Only checked styles can go down, but a release is accepted for any style, which
    // SetButtonStyle relies on.
    if (Value == FDown || (Value && !IsCheckedStyle())) {
        return;
    }
    TqxBarButton *previous = nullptr;
    TqxBarManager *manager = GetBarManager();
    if (!IsLoading() && IsCheckedStyle() && FGroupIndex != 0 && manager != nullptr) {
        bool otherDown = false;
        for (Integer i = 0; i < manager->GetItemCount(); ++i) {
            auto *other = dynamic_cast<TqxBarButton *>(manager->GetItem(i));
            if (other == nullptr || other == this || !other->IsCheckedStyle()
                || other->FGroupIndex != FGroupIndex || !other->FDown) {
                continue;
            }
            otherDown = true;
            if (previous == nullptr) {
                previous = other;
            }
        }
        // A release never touches other buttons, so the remembered one is dropped; the scan then
        // only answers whether another button stays down.
        if (!Value) {
            previous = nullptr;
            if (!FAllowAllUp && !otherDown) {
                return;
            }
        }
    }
    FDown = Value;
    if (IsLoading()) {
        return;
    }
    UpdateControls();
    if (previous != nullptr) {
        previous->SetDown(false);
    }
}

// The value belongs to the whole group, so it is copied to the other members. It is written to
// their fields directly, because their setters would scan the group again and recurse without end.
// Group index 0 means no group, and then only this button changes.
void TqxBarButton::SetAllowAllUp(bool Value)
{
    FAllowAllUp = Value;
    TqxBarManager *manager = GetBarManager();
    if (FGroupIndex == 0 || manager == nullptr) {
        return;
    }
    for (Integer i = 0; i < manager->GetItemCount(); ++i) {
        if (auto *other = dynamic_cast<TqxBarButton *>(manager->GetItem(i));
            other != nullptr && other->FGroupIndex == FGroupIndex) {
            other->FAllowAllUp = Value;
        }
    }
}

// Unchecked styles always get index 0. The index changes before the release, so SetDown applies
// the rules of the new group, not the old one.
void TqxBarButton::SetGroupIndex(Integer Value)
{
    if (FGroupIndex != Value) {
        FGroupIndex = IsCheckedStyle() ? Value : 0;
        SetDown(false);
    }
}

void TqxBarButton::SetDropDownEnabled(bool Value)
{
    if (FDropDownEnabled != Value) {
        FDropDownEnabled = Value;
        if (!IsLoading()) {
            UpdateControls();
        }
    }
}

void TqxBarButton::SetLowered(bool Value)
{
    if (FLowered != Value) {
        FLowered = Value;
        if (!IsLoading()) {
            RebuildBarWindows();
        }
    }
}

void TqxBarButton::SetDropDownMenu(TqxBarPopupMenu *Value)
{
    if (FDropDownMenu == Value) {
        return;
    }
    IqxBarPopupMenu *popup = QueryPopupMenu(Value);
    // The recursion check runs before any field changes, so the exception leaves the previous menu
    // and its notification in place.
    if (popup != nullptr && popup->ItemLinks()->ReachesOwner(this)) {
        throw EqxException(GetLocalizedResString(&qxSBAR_RECURSIVEMENUS));
    }
    if (FDropDownPopup != nullptr) {
        FDropDownPopup->MenuComponent()->RemoveFreeNotification(this);
    }
    FDropDownMenu = Value;
    FDropDownPopup = popup;
    // The free notification lets Notification clear both pointers when the menu is destroyed
    // first; the old menu's registration was removed above.
    if (popup != nullptr) {
        popup->MenuComponent()->FreeNotification(this);
    }
}

void TqxBarButton::Notification(TComponent *AComponent, TOperation Operation)
{
    TqxBarItem::Notification(AComponent, Operation);
    if (Operation == opRemove && FDropDownPopup != nullptr
        && FDropDownPopup->MenuComponent() == AComponent) {
        FDropDownMenu = nullptr;
        FDropDownPopup = nullptr;
    }
}

// The state toggles before the inherited click. A refused release, such as the last pressed button
// of a group without AllowAllUp, still continues to that click. SetDown may lead to this button's
// destruction, so the link scope is asked before the object is used again.
void TqxBarButton::Click()
{
    if (GetEnabled() && IsCheckedStyle()) {
        TqcObjectLinkScope self(this);
        SetDown(!FDown);
        if (!self.Alive()) {
            return;
        }
    }
    TqxBarItem::Click();
}

// A link in a menu list, or one without a list, needs only an enabled button. On a toolbar the
// caption must also be visible, either by the link's paint style or by the one its control really
// uses.
bool TqxBarButton::CanSelectLink(TqxBarItemLink *ALink) const
{
    if (!GetEnabled()) {
        return false;
    }
    if (ALink == nullptr || ALink->Links() == nullptr || ALink->Links()->IsMenuList()) {
        return true;
    }
    const auto showsCaption
        = [](TqxBarPaintStyle AStyle) { return AStyle == psCaption || AStyle == psCaptionGlyph; };
    if (showsCaption(ALink->GetDisplayPaintStyle())) {
        return true;
    }
    // A standard button without a picture shows its caption all the same.
    auto *control = dynamic_cast<IqxBarButtonItemControl *>(QueryItemControl(ALink->Control()));
    return control != nullptr && showsCaption(control->GetPaintStyle());
}

TqxBarItemLinks *TqxBarButton::GetItemLinks() const
{
    return FDropDownPopup != nullptr ? FDropDownPopup->ItemLinks() : nullptr;
}

void TqxBarButton::PaintStyleChanged()
{
    for (TqxBarItemControl *control : LinkControls(true, udPaintStyle)) {
        if (IqxBarItemControl *itemControl = QueryItemControl(control)) {
            itemControl->PaintStyleChanged();
        }
    }
}

TqxBarCustomizationActions TqxBarButton::GetAllowedActions()
{
    TqxBarCustomizationActions actions
        = TqxBarItem::GetAllowedActions() | CustomizationActionBit(caPaintStyle);
    // Button groups can be changed only while designing.
    if (IsDesigning()) {
        actions |= CustomizationActionBit(caButtonGroup);
    }
    return actions;
}

QString TqxBarButton::GetDefaultCaption() const
{
    return GetLocalizedResString(&qxSBAR_NEWBUTTONCAPTION);
}

// --- large button ---

TqxBarLargeButton::TqxBarLargeButton(TComponent *AOwner)
    : TqxBarButton(AOwner)
    , FHotGlyph(new TBitmap)
{
    FHotGlyph->OnChange = TNotifyEvent(this, &TqxBarLargeButton::HotGlyphBitmapChanged);
    SetShowCaption(true);
}

void TqxBarLargeButton::Loaded()
{
    TqxBarButton::Loaded();
    FImageIndexLoaded = false;
    FLargeImageIndexLoaded = false;
    FSyncImageIndexLoaded = false;
}

void TqxBarLargeButton::SetAutoGrayScale(bool Value)
{
    if (FAutoGrayScale != Value) {
        FAutoGrayScale = Value;
        UpdateControls();
    }
}

void TqxBarLargeButton::SetHeight(Integer Value)
{
    // Negative heights are ignored and the old value stays.
    if (Value >= 0 && Value != FHeight) {
        FHeight = Value;
        RebuildBarWindows();
    }
}

void TqxBarLargeButton::SetHotImageIndex(Integer Value)
{
    if (FHotImageIndex != Value) {
        FHotImageIndex = Value;
        HotGlyphChanged();
    }
}

bool TqxBarLargeButton::HasHotImage() const
{
    TqxBarManager *manager = GetBarManager();
    return manager != nullptr && IsImageInList(manager->GetHotImages(), FHotImageIndex);
}

bool TqxBarLargeButton::HasLargeImage() const
{
    TqxBarManager *manager = GetBarManager();
    return manager != nullptr && IsImageInList(manager->GetLargeImages(), LargeImageIndex());
}

void TqxBarLargeButton::HotGlyphBitmapChanged(TObject *Sender)
{
    Q_UNUSED(Sender)
    HotGlyphChanged();
}

void TqxBarLargeButton::SetLargeImageIndex(Integer Value)
{
    if (IsLoading() && !FInSync) {
        FLargeImageIndexLoaded = true;
    }
    TqxBarButton::SetLargeImageIndex(Value);
}

// Lets the small image follow the large one while syncing is on. If the form loaded a small image
// 3 and the large one is 5, syncing turns off and 3 is kept; equal values leave it on. The
// inherited setter is called with FInSync set, and the scope guard clears that flag even on an
// exception.
void TqxBarLargeButton::LargeGlyphChanged()
{
    if (!FInSync && FSyncImageIndex) {
        // A form that held both images keeps them in step only when they agree; otherwise the
        // small image follows the large one, while loading too.
        if (IsLoading() && FImageIndexLoaded) {
            FSyncImageIndex = LargeImageIndex() == ImageIndex();
        } else {
            FInSync = true;
            TFinallyScope done([&] { FInSync = false; });
            TqxBarButton::SetImageIndex(LargeImageIndex());
        }
    }
    TqxBarButton::LargeGlyphChanged();
}

// A small image set on its own after loading ends syncing and leaves the large one alone. While
// loading, a form that holds only the small image passes it on: with the large index still -1, a
// value of 4 becomes the large index too, unless the form has already switched syncing off. A
// loaded sync setting is never overridden here.
void TqxBarLargeButton::SetImageIndex(Integer Value)
{
    if (IsLoading() && !FInSync) {
        FImageIndexLoaded = true;
    }
    TqxBarButton::SetImageIndex(Value);
    // A call made during syncing stops here, or it would be taken for an independent change and
    // switch syncing off.
    if (FInSync) {
        return;
    }
    if (IsLoading() && LargeImageIndex() == -1 && (FSyncImageIndex || !FSyncImageIndexLoaded)) {
        FInSync = true;
        {
            TFinallyScope done([&] { FInSync = false; });
            TqxBarButton::SetLargeImageIndex(Value);
        }
    } else if (!FSyncImageIndexLoaded) {
        FSyncImageIndex = false;
    }
}

// Recording that the setting was loaded keeps SetImageIndex from changing it. Switching it on
// calls LargeGlyphChanged so the small image catches up at once.
void TqxBarLargeButton::SetSyncImageIndex(bool Value)
{
    if (IsLoading()) {
        FSyncImageIndexLoaded = true;
    }
    if (FSyncImageIndex != Value) {
        FSyncImageIndex = Value;
        if (Value) {
            LargeGlyphChanged();
        }
    }
}

bool TqxBarLargeButton::CanSelectLink(TqxBarItemLink *ALink) const
{
    if (!TqxBarButton::CanSelectLink(ALink)) {
        return false;
    }
    // The inherited test can pass by paint style alone; on a toolbar a large button must have
    // ShowCaption on as well.
    const bool onToolbar
        = ALink != nullptr && ALink->Links() != nullptr && !ALink->Links()->IsMenuList();
    return !onToolbar || ShowCaption();
}

TqxBarCustomizationActions TqxBarLargeButton::GetAllowedActions()
{
    // Takes back the paint style action that the button class adds.
    return TqxBarButton::GetAllowedActions() & ~CustomizationActionBit(caPaintStyle);
}

// --- label and separator ---

TqxBarLabel::TqxBarLabel(TComponent *AOwner)
    : TqxBarItem(AOwner)
{
    SetShowCaption(true);
}

// Separators are accepted in menus only. The error text is cleared on success, so a message from
// an earlier check does not linger, and filled on refusal.
bool TqxBarSeparator::CanBePlacedOn(TqxBarPlacement AKind, TObject *AOwner, QString &AErrorText)
{
    Q_UNUSED(AOwner)
    if (AKind == bpMenu) {
        AErrorText.clear();
        return true;
    }
    AErrorText = GetLocalizedResString(&qxSBAR_CANTPLACESEPARATOR);
    return false;
}

QString TqxBarSeparator::GetDefaultCaption() const
{
    return GetLocalizedResString(&qxSBAR_NEWSEPARATORCAPTION);
}

TqxBarCustomizationActions TqxBarSeparator::GetAllowedActions()
{
    return TqxBarLabel::GetAllowedActions() & ~CustomizationActionBit(caMostRecentlyUsed);
}
