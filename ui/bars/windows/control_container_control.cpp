/*
 * Places an item's external control in a bar by way of a host form, the item's PlaceForm, which
 * moves between bar windows. Painting drives it: DrawContent calls RefreshPlacement, and
 * PlaceControl then parents the form to the bar, fits it to the item rectangle and notes this
 * object in the form's BarItemControl. Several bars can show the item but share the one form, so
 * hiding it later first checks that field or the form's parent window. In the customization list,
 * at design time or without a control, an entry or a hatched placeholder is painted instead.
 */
#include "ui/bars/windows/control_container_control.h"

#include "platform/fw/controls/win_control.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/system_tables.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/control_container_item.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/common/core/object_links.h"
#include "ui/common/windows/window_utils.h"

TqxBarControlContainerControl::~TqxBarControlContainerControl()
{
    if (TqxBarControlContainerItem *item = ContainerItem()) {
        item->ReleaseFromControl(this);
    }
}

TqxBarControlContainerItem *TqxBarControlContainerControl::ContainerItem() const
{
    return dynamic_cast<TqxBarControlContainerItem *>(GetItem());
}

TControl *TqxBarControlContainerControl::GetHostedControl() const
{
    TqxBarControlContainerItem *item = ContainerItem();
    return item != nullptr ? item->Control() : nullptr;
}

bool TqxBarControlContainerControl::InQuickCustomization() const
{
    return BarControl() != nullptr && BarControl()->GetBarControlKind() == bckQuickCustomization;
}

bool TqxBarControlContainerControl::CanPlace() const
{
    return !InQuickCustomization() && GetHostedControl() != nullptr
           && !IsManagerDesigning(GetBarManager());
}

bool TqxBarControlContainerControl::IsFormParentedToBar() const
{
    TqxBarControlContainerItem *item = ContainerItem();
    TCustomqxBarControl *bar = BarControl();
    // Compares window handles rather than trusting FPlacedControl, which stays true after another
    // bar has taken the form.
    return GetHostedControl() != nullptr && item != nullptr && item->PlaceForm() != nullptr
           && bar != nullptr && bar->HandleAllocated()
           && item->PlaceForm()->ParentWindow() == bar->WindowHandle();
}

bool TqxBarControlContainerControl::CanSelect() const
{
    // On a live bar the item is not selectable, whether or not it has a control to show.
    return InQuickCustomization() || IsManagerDesigning(GetBarManager());
}

void TqxBarControlContainerControl::PlaceControl()
{
    TqxBarControlContainerItem *item = ContainerItem();
    TCustomqxBarControl *bar = BarControl();
    // Moving and showing windows can cause painting, which leads back here through DrawContent.
    // The flag stops that nested call.
    if (!CanPlace() || FInPlaceControl || item == nullptr || item->IsAnyControlPlacing()
        || bar == nullptr) {
        return;
    }
    // Lowers the flag on every way out, an exception included. Left raised, it would block all
    // later placing by this control.
    struct TPlacing
    {
        bool &Flag;
        ~TPlacing() { Flag = false; }
    } placing{FInPlaceControl};
    FInPlaceControl = true;
    TPlaceForm *form = item->PlaceForm();
    TControl *control = item->Control();
    const TRect rect = GetItemRect();
    // Without room the form changes bars only if this is the item's single link. With two links
    // and an empty rectangle here, a form sitting in the other bar keeps both its parent and, by
    // the next test, its bounds.
    if (!rect.IsEmpty() || item->GetLinkCount() == 1) {
        form->SetParentWindow(bar->Handle());
    }
    if (!rect.IsEmpty() || IsFormParentedToBar()) {
        form->SetBoundsRect(rect);
    }
    control->SetParent(form);
    if (!rect.IsEmpty()) {
        // Read after the form got its bounds, so that the control fills the new client area and
        // not the old one.
        control->SetBoundsRect(form->ClientRect());
        control->SetVisible(true);
    }
    if (Painter() != nullptr) {
        LOGBRUSH brush{};
        // GetObject returns 0 when it cannot describe the brush, and the form then keeps the
        // colour it has.
        if (GetObject(Painter()->WindowBackgroundBrush(bar), &brush) != 0) {
            form->Brush()->SetColor(TColor(brush.lbColor));
        }
    }
    // Marks this control as the form's current holder, which SetShown and CalcOwnDrawParams check
    // before they touch its visibility.
    form->BarItemControl = this;
    form->SetVisible(true);
    FPlacedControl = true;
}

void TqxBarControlContainerControl::RefreshPlacement()
{
    // Placing changes windows and may end with this control destroyed, so no member is used
    // afterwards until the scope confirms it is alive.
    TqcObjectLinkScope self(this);
    PlaceControl();
    TqxBarControlContainerItem *item = self.Alive() ? ContainerItem() : nullptr;
    if (item == nullptr) {
        return;
    }
    item->PlaceForm()->Invalidate();
    if (TControl *control = item->Control()) {
        control->Invalidate();
    }
}

void TqxBarControlContainerControl::CalcOwnDrawParams(bool AFull)
{
    TqxBarItemControl::CalcOwnDrawParams(AFull);
    TqxBarControlContainerItem *item = ContainerItem();
    // An item with room needs nothing here, since painting it places the form.
    if (item == nullptr || item->PlaceForm() == nullptr || !GetItemRect().IsEmpty()) {
        return;
    }
    // Only the form this bar window holds: another bar may be showing the control.
    if (IsFormParentedToBar() || item->PlaceForm()->BarItemControl == this) {
        item->SetPlaceFormVisible(false);
    }
}

void TqxBarControlContainerControl::SetShown(bool AShown)
{
    TqxBarControlContainerItem *item = ContainerItem();
    // Another bar window of the item may have taken the form since: that one's showing counts.
    if (FPlacedControl && item != nullptr && item->PlaceForm()->BarItemControl == this) {
        item->SetPlaceFormVisible(AShown);
    }
}

void TqxBarControlContainerControl::HideInnerControl()
{
    TqxBarItemControl::HideInnerControl();
    TqxBarControlContainerItem *item = ContainerItem();
    // A control without a window of its own fails the cast and stays in the form, as does the form
    // in the bar.
    if (item == nullptr || !IsFormParentedToBar()
        || dynamic_cast<TWinControl *>(item->Control()) == nullptr) {
        return;
    }
    // Windows destroys child windows along with their parent. The control therefore leaves the
    // form, and the form leaves the bar, before the bar's window goes.
    item->Control()->SetParent(nullptr);
    item->PlaceForm()->SetVisible(false);
    item->PlaceForm()->SetParentWindow(nullptr);
}

Integer TqxBarControlContainerControl::CalcWidth()
{
    TControl *control = GetHostedControl();
    // A hosted control sets the item's size even at design time, so the placeholder takes the same
    // room as the control.
    if (control != nullptr && !InQuickCustomization()) {
        return control->Width();
    }
    TCanvas *canvas = GetCanvas();
    TqxBarItem *item = GetItem();
    if (canvas == nullptr || item == nullptr) {
        return 0;
    }
    const Integer nameWidth = canvas->TextWidth(StripAccelChars(item->Name(), false));
    if (InQuickCustomization()) {
        const TSize button = DrawParams()->ButtonSize;
        // As the entry shows its caption: in the item's font, the accelerator mark underlining
        // rather than taking room.
        return GetCaptionWidth() + (item->HasImage() ? button.cx + 4 : canvas->Font()->Size());
    }
    if (GetPaintType() == ptMenu) {
        const Integer extra = Painter() != nullptr ? Painter()->GetContainerItemExtraWidth() : 0;
        // A name 50 wide with a text size of 20 and an extra width of 4 gives 50 + 40 + 4 + 6 =
        // 100.
        return nameWidth + 2 * GetTextSize() + extra + 6;
    }
    return nameWidth + canvas->Font()->Size();
}

Integer TqxBarControlContainerControl::CalcHeight()
{
    TControl *control = GetHostedControl();
    if (control != nullptr && !InQuickCustomization()) {
        return control->Height();
    }
    if (GetPaintType() == ptMenu) {
        return GetTextSize();
    }
    return std::max(GetTextSize(), DrawParams()->ButtonSize.cy);
}

void TqxBarControlContainerControl::DrawContent(TCanvas *ACanvas,
                                                const TRect &ARect,
                                                Integer APaintKind)
{
    // The list has to be tested first. An item with a control would otherwise reach
    // RefreshPlacement, where CanPlace refuses the list, and its entry would stay unpainted.
    if (InQuickCustomization()) {
        DrawListEntry(ACanvas, ARect, APaintKind);
    } else if (GetHostedControl() != nullptr && !IsManagerDesigning(GetBarManager())) {
        // The control draws itself; the form only follows the item's place.
        RefreshPlacement();
    } else {
        DrawPlaceholder(ACanvas, ARect, APaintKind);
    }
}

void TqxBarControlContainerControl::DrawPlaceholder(TCanvas *ACanvas,
                                                    const TRect &ARect,
                                                    Integer APaintKind)
{
    HDC dc = ACanvas != nullptr ? ACanvas->DrawingHandle() : nullptr;
    TqxBarItem *item = GetItem();
    if (dc == nullptr || item == nullptr) {
        return;
    }
    TRect rect = ARect;
    FrameRect(dc, &rect, GetSysColorBrush(COLOR_BTNSHADOW));
    // Steps inside the one-pixel frame, so that the hatch does not cover it: 0, 0, 100, 22 becomes
    // 1, 1, 99, 21.
    rect.Left += 1;
    rect.Top += 1;
    rect.Right -= 1;
    rect.Bottom -= 1;
    HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, GetSysColor(COLOR_BTNSHADOW));
    LOGBRUSH barBrush{};
    // Stands in as the background when there is no painter or bar, or the bar's brush cannot be
    // read.
    COLORREF back = GetSysColor(COLOR_BTNFACE);
    if (Painter() != nullptr && BarControl() != nullptr
        && GetObject(Painter()->WindowBackgroundBrush(BarControl()), &barBrush) != 0) {
        back = barBrush.lbColor;
    }
    // The gaps of a hatch brush are filled with the device's background colour. The old colour is
    // put back after the fill, as the device context belongs to the caller.
    const COLORREF previous = SetBkColor(dc, back);
    FillRect(dc, &rect, hatch);
    SetBkColor(dc, previous);
    // This brush was created here and must be deleted, unlike the system brush used for the frame,
    // which the system owns.
    DeleteObject(hatch);
    TControl *control = GetHostedControl();
    // At design time the placeholder is drawn even with a control present, and then names the
    // control rather than the item.
    const QString text = GetLocalizedResString(&qxSBAR_PLACEFORCONTROL)
                         + (control != nullptr ? control->Name() : item->Name());
    if (Painter() != nullptr) {
        Painter()->DrawItemText(this,
                                dc,
                                text,
                                rect,
                                1,
                                {.Vertical = APaintKind == ptVert, .Clip = true},
                                DT_SINGLELINE);
    }
}

void TqxBarControlContainerControl::DrawListEntry(TCanvas *ACanvas,
                                                  const TRect &ARect,
                                                  Integer APaintKind)
{
    TqxBarPainter *painter = Painter();
    HDC dc = ACanvas != nullptr ? ACanvas->DrawingHandle() : nullptr;
    if (painter == nullptr || dc == nullptr || GetItem() == nullptr) {
        return;
    }
    const bool selected = GetDrawSelected();
    // The pressed look needs a selected entry in an active bar as well as the mouse press.
    const bool pressed
        = selected && BarControl() != nullptr && BarControl()->IsActive() && IsPressedByMouse();
    painter->DrawControlGlyph(
        this,
        dc,
        ARect,
        TRect{},
        APaintKind,
        {.NoImage = !GetItem()->HasImage(), .Selected = selected, .Pressed = pressed});
    TRect text = ARect;
    // Matches the room CalcWidth reserves. At font size 8 without an image, 4 go before the text
    // and 4 remain after it; with an image, the button width goes before it and 4 remain.
    text.Left += GetItem()->HasImage() ? DrawParams()->ButtonSize.cx : ACanvas->Font()->Size() / 2;
    painter->OffsetPressedRect(pressed, text);
    painter->DrawItemText(
        this, dc, GetCaption(), text, 0, {.Enabled = GetEnabled()}, DT_SINGLELINE);
}
