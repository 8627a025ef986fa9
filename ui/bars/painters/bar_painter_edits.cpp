// The plain look's drawing of edit-like controls: their parts, the edit box frame and colours,
// the combo's drop-down button, and the entries and border of drop-down lists.

#include "platform/fw/stdctrls/control_styles.h"
#include "platform/fw/string_list.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/gdi/text.h"
#include "platform/win/messages.h"
#include "platform/win/window_core.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/combo_items.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/painters/item_drawing.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/common/core/geometry.h"

namespace {

// Null when there is no control or it is not an edit control; the callers that draw or measure
// test for this and do nothing.
const TqxBarCustomEditControl *EditControl(const TqxBarItemControlDrawParams &AParams)
{
    return dynamic_cast<const TqxBarCustomEditControl *>(AParams.Control);
}

bool InMenu(const TqxBarItemControlDrawParams &AParams)
{
    return AParams.PaintKind == ptMenu;
}

// Takes a finished part out of the clip region, so that what is drawn later on the same DC cannot
// paint over it.
void ExcludeRect(HDC DC, const TRect &ARect)
{
    ExcludeClipRect(DC, ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
}

// For a missing control, or an item that is not an edit, the result is a default-built value
// rather than an error.
TqxBarItemViewParams EditStyleOf(TqxBarItemControl *AControl)
{
    auto *edit
        = AControl != nullptr ? dynamic_cast<TqxCustomBarEdit *>(AControl->GetItem()) : nullptr;
    return edit != nullptr ? edit->GetEditStyleViewParams() : TqxBarItemViewParams{};
}

} // namespace

// --- metrics and parts ---

Integer TqxBarPainter::GetComboButtonOffset(TCustomqxBarControl *ABarWindow) const
{
    Q_UNUSED(ABarWindow)
    return 1;
}

// Fills the icon, caption and text entries of AParts, which the caller must have made large
// enough. For a control that is not an edit the array is left untouched.
void TqxBarPainter::CalcEditParts(const TqxBarItemControlDrawParams &AParams, TRect *AParts) const
{
    const TqxBarCustomEditControl *control = EditControl(AParams);
    if (control == nullptr) {
        return;
    }
    const TRect item = control->GetItemRect();
    TRect icon = item;
    // A frame around the whole item takes its left border before the icon. With an item at 10, a
    // border of 2, an icon area of 20 and a caption area of 50, the icon spans 12 to 32 and the
    // caption 32 to 82.
    if (control->FramesWholeItem() && !InMenu(AParams)) {
        icon.Left += GetEditBorders().Left;
    }
    icon.Right = icon.Left + control->GetIconAreaWidth();
    TRect caption = item;
    caption.Left = icon.Right;
    caption.Right = caption.Left + control->GetCaptionAreaWidth();
    TRect edit;
    control->GetEditRect(edit);
    AParts[epIcon] = icon;
    AParts[epCaption] = caption;
    // The edit rectangle includes the box's frame, so the borders are taken off to leave the
    // inside.
    AParts[epText] = RectDeflatedByRect(edit, GetEditBorders());
}

// Call it after CalcEditParts: of the text part it changes just the right edge and relies on the
// other three being filled in.
void TqxBarPainter::CalcComboParts(const TqxBarItemControlDrawParams &AParams,
                                   TRect *AParts,
                                   const TRect &ARect,
                                   Integer AArrowWidth) const
{
    // With a rectangle from 0 to 100, borders of 2 and an arrow width of 12, the button spans 86
    // to 98, and an offset of 1 ends the text at 85.
    TRect button = RectDeflatedByRect(ARect, GetComboBorders());
    button.Left = button.Right - AArrowWidth;
    AParts[epDropDown] = button;
    AParts[epText].Right
        = button.Left
          - GetComboButtonOffset(AParams.Control != nullptr ? AParams.Control->BarControl()
                                                            : nullptr);
}

void TqxBarPainter::CalcEditTextRect(const TqxBarItemControlDrawParams &AParams, TRect &ARect) const
{
    Q_UNUSED(AParams)
    const TRect offsets = GetEditFrameOffsets();
    const Integer margin = GetEditVerticalMargins();
    // The frame offsets supply the left and right insets; top and bottom both come from the
    // vertical margin instead.
    ARect = RectDeflatedByRect(ARect, TRect{offsets.Left, margin, offsets.Right, margin});
}

// --- drawing ---

void TqxBarPainter::DrawEditLikeControl(const TqxBarItemControlDrawParams &AParams,
                                        const TRect &ARect) const
{
    // The constness is cast away because the control draws its own frame and text field below.
    auto *control = const_cast<TqxBarCustomEditControl *>(EditControl(AParams));
    if (control == nullptr) {
        return;
    }
    // The order matters: the background and selection lie under everything, and the icon and
    // caption then remove their areas from the clip region before the text field is drawn.
    DrawEditLikeBackground(AParams, ARect);
    if (InMenu(AParams) && AParams.IsDrawnSelected) {
        DrawEditSelection(AParams, ARect);
    }
    control->DrawEditFrame();
    // Bit 1 of ContentParts asks for the icon and bit 2 for the caption. The rectangles come from
    // the control's Parts, not from ARect.
    if ((AParams.ContentParts & 1) != 0) {
        DrawEditIcon(AParams, control->Parts()[epIcon]);
    }
    if ((AParams.ContentParts & 2) != 0) {
        DrawEditCaption(AParams, control->Parts()[epCaption]);
    }
    control->DrawTextField();
}

void TqxBarPainter::DrawEditLikeBackground(const TqxBarItemControlDrawParams &AParams,
                                           const TRect &ARect) const
{
    Q_UNUSED(ARect)
    const TqxBarCustomEditControl *control = EditControl(AParams);
    if (control == nullptr || AParams.TargetCanvas == nullptr) {
        return;
    }
    HDC dc = AParams.TargetCanvas->Handle();
    auto *item = const_cast<TqxBarCustomEditControl *>(control);
    const bool withIcon = (AParams.ContentParts & 1) != 0;
    // A menu entry with a band but no icon has its caption area filled even when no caption is to
    // be shown.
    if ((AParams.ContentParts & 2) != 0
        || (InMenu(AParams) && HasMenuBand(AParams, control->GetItemRect()) && !withIcon)) {
        TRect caption = control->Parts()[epCaption];
        const TRect margins = GetEditPartMargins(AParams, epCaption);
        // The caption area is split at its right margin: for 32 to 82 with a margin of 4, the body
        // is 32 to 78 and the strip 78 to 82. The strip follows the icon's highlight rule, so a
        // selected menu entry's highlight stops short of the edit box.
        TRect strip = caption;
        caption.Right -= margins.Right;
        strip.Left = caption.Right;
        FillItemBackground(
            item, dc, IsEditCaptionHighlighted(AParams), control->GetEditAreaBrush(), caption);
        FillItemBackground(item, dc, IsEditIconHighlighted(AParams), GetEditBrush(item), strip);
    }
    // Outside menus the icon gets the same background as the caption body; in a menu it is not
    // filled here.
    if (withIcon && !InMenu(AParams)) {
        FillItemBackground(item,
                           dc,
                           IsEditCaptionHighlighted(AParams),
                           control->GetEditAreaBrush(),
                           control->Parts()[epIcon]);
    }
}

// Draws two nested frames, each one pixel thick, and returns in ARect what is left inside: 0 to
// 100 becomes 2 to 98.
void TqxBarPainter::DrawEditBoxFrame(const TqxBarItemControlDrawParams &AParams, TRect &ARect) const
{
    const TqxBarCustomEditControl *control = EditControl(AParams);
    if (control == nullptr || AParams.TargetCanvas == nullptr) {
        return;
    }
    auto *item = const_cast<TqxBarCustomEditControl *>(control);
    HDC dc = AParams.TargetCanvas->Handle();
    HBRUSH barBrush = WindowBackgroundBrush(control->BarControl());
    if (AParams.IsDrawnSelected) {
        // DrawEdge takes a modifiable rectangle, so it works on a copy and ARect shrinks just by
        // the steps below.
        TRect edge = ARect;
        DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    } else {
        FrameItemRect(item, dc, control->NonRecent, barBrush, ARect);
    }
    ARect = RectDeflatedByRect(ARect, TRect{1, 1, 1, 1});
    const bool whole = control->FramesWholeItem();
    // The light system brush is for a disabled box that does not frame the whole item. Neither
    // brush is created here, so neither is deleted.
    HBRUSH ring = AParams.IsEnabled || whole ? barBrush : GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    // A recent, enabled and unselected box gives false. Being selected or disabled turns it true,
    // except where the frame surrounds the whole item; there NonRecent alone decides.
    const bool useRing
        = control->NonRecent || ((AParams.IsDrawnSelected || !AParams.IsEnabled) && !whole);
    FrameItemRect(item, dc, useRing, ring, ARect);
    ARect = RectDeflatedByRect(ARect, TRect{1, 1, 1, 1});
}

// The caption is right-aligned against its margin, so that it ends next to the edit box.
void TqxBarPainter::DrawEditCaption(const TqxBarItemControlDrawParams &AParams,
                                    const TRect &ARect) const
{
    if (AParams.TargetCanvas == nullptr) {
        return;
    }
    TRect text = ARect;
    text.Right -= GetEditPartMargins(AParams, epCaption).Right;
    HDC dc = AParams.TargetCanvas->DrawingHandle();
    DrawItemText(AParams.Control,
                 dc,
                 AParams.CaptionText,
                 text,
                 2,
                 {.Enabled = AParams.IsEnabled,
                  .Selected = InMenu(AParams) && AParams.IsDrawnSelected,
                  .Flat = UsesFlatDisabledText()},
                 DT_SINGLELINE);
    // Excludes the full area, with the margin the text did not use, so that the strip filled
    // earlier is kept as well.
    ExcludeRect(dc, ARect);
}

void TqxBarPainter::DrawEditSelection(const TqxBarItemControlDrawParams &AParams,
                                      const TRect &ARect) const
{
    // The look's selection frame around the whole entry; the plain look's frame is empty.
    if (HDC dc = ParamsDC(AParams)) {
        FrameSelectedRect(dc, ARect);
    }
}

// In a menu the glyph gets the whole icon area; elsewhere the part margins narrow it first.
void TqxBarPainter::DrawEditIcon(const TqxBarItemControlDrawParams &AParams,
                                 const TRect &ARect) const
{
    if (AParams.TargetCanvas == nullptr) {
        return;
    }
    TRect icon = ARect;
    if (!InMenu(AParams)) {
        const TRect margins = GetEditPartMargins(AParams, epIcon);
        icon.Left += margins.Left;
        icon.Right -= margins.Right;
    }
    HDC dc = AParams.TargetCanvas->Handle();
    DrawControlGlyph(AParams.Control,
                     dc,
                     icon,
                     icon,
                     AParams.PaintKind,
                     {.Selected = IsEditHot(AParams.Control), .UseWholeRect = true});
    // Uses ARect and not the narrowed rectangle, so the margins beside the glyph are protected
    // too.
    ExcludeRect(dc, ARect);
}

// Compared with the icon's rule this adds selection: a selected recent entry in a menu highlights
// its caption and leaves the icon rule false. Outside menus both are false.
bool TqxBarPainter::IsEditCaptionHighlighted(const TqxBarItemControlDrawParams &AParams) const
{
    return InMenu(AParams) && (AParams.IsDrawnSelected || AParams.IsNonRecent);
}

bool TqxBarPainter::IsEditIconHighlighted(const TqxBarItemControlDrawParams &AParams) const
{
    return InMenu(AParams) && AParams.IsNonRecent;
}

bool TqxBarPainter::IsEditCaptionCentered(const TqxBarItemControlDrawParams &AParams) const
{
    Q_UNUSED(AParams)
    return false;
}

// Prepares the canvas and lets the item draw its own interior. Controls whose item is not a
// TqxBarEdit are skipped.
void TqxBarPainter::DrawEditText(TqxBarItemControl *AControl,
                                 TCanvas *ACanvas,
                                 const TRect &ARect) const
{
    auto *edit = AControl != nullptr ? dynamic_cast<TqxBarEdit *>(AControl->GetItem()) : nullptr;
    if (edit == nullptr || ACanvas == nullptr) {
        return;
    }
    TColor text = clDefault;
    TColor back = clDefault;
    // The colours go into the canvas before its handle is fetched and DrawInterior is called, so
    // the interior is drawn with them.
    GetEditColors(AControl, text, back);
    ACanvas->Font()->SetColor(text);
    ACanvas->Brush()->SetColor(back);
    HDC dc = ACanvas->Handle();
    HRGN region = nullptr;
    bool existed = false;
    // The clip region is narrowed for the interior alone; storing it first and restoring it
    // afterwards keeps the limit from affecting later drawing on this canvas.
    StoreDCClipRegion(dc, region, existed);
    IntersectClipRect(dc, ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
    edit->DrawInterior(AControl, ACanvas, ARect, AControl->Link());
    RestoreDCClipRegion(dc, region, existed);
}

// The result is four distances packed in a TRect, not a position. Parts other than the caption and
// the icon get zeros.
TRect TqxBarPainter::GetEditPartMargins(const TqxBarItemControlDrawParams &AParams,
                                        Integer APart) const
{
    if (APart == epCaption) {
        return TRect{GetEditCaptionIndent(AParams), 0, GetEditCaptionGap(), 0};
    }
    if (APart == epIcon) {
        if (InMenu(AParams)) {
            return GetMenuEditMargins(AParams);
        }
        // The control's own glyph is centred in the button-wide column, whatever its size.
        const Integer glyph = AParams.Control != nullptr
                                  ? AParams.Control->GetGlyphSize(AParams.ImageSizeKind, false).cx
                                  : 0;
        // With a button 23 wide and a glyph of 16 the left margin is (23 - 16) / 2 = 3. The right
        // one is the caption's left indent.
        return TRect{(AParams.ButtonSize.cx - glyph) / 2, 0, GetCaptionIndents().Left, 0};
    }
    return TRect{};
}

// An entry without an icon uses the toolbar indent even in a menu. With an icon, the indent is the
// menu's own, or zero outside menus.
Integer TqxBarPainter::GetEditCaptionIndent(const TqxBarItemControlDrawParams &AParams) const
{
    if ((AParams.ContentParts & 1) == 0) {
        return GetToolbarEditCaptionIndent(AParams);
    }
    return InMenu(AParams) ? GetMenuEditCaptionIndent(AParams) : 0;
}

Integer TqxBarPainter::GetMenuEditCaptionIndent(const TqxBarItemControlDrawParams &) const
{
    return 2;
}

Integer TqxBarPainter::GetToolbarEditCaptionIndent(const TqxBarItemControlDrawParams &) const
{
    return 2;
}

TRect TqxBarPainter::GetMenuEditMargins(const TqxBarItemControlDrawParams &AParams) const
{
    Q_UNUSED(AParams)
    return TRect{4, 0, 0, 0};
}

// The brush belongs to the bar window's side and is borrowed, so callers must not delete it.
// Without a control the result is null.
HBRUSH TqxBarPainter::GetEditBrush(TqxBarItemControl *AControl) const
{
    return AControl != nullptr ? WindowBackgroundBrush(AControl->BarControl()) : nullptr;
}

bool TqxBarPainter::IsEditHot(TqxBarItemControl *AControl) const
{
    Q_UNUSED(AControl)
    return false;
}

bool TqxBarPainter::IsDropDownHot(bool APressed, bool ASelected) const
{
    Q_UNUSED(APressed)
    Q_UNUSED(ASelected)
    return false;
}

// Selects the whole text of the edit window, after first announcing a change if asked to.
void TqxBarPainter::SelectEditText(TqxBarItemControl *AControl, HWND AWnd, bool ANotifyChange) const
{
    Q_UNUSED(AControl)
    if (AWnd == nullptr) {
        return;
    }
    if (ANotifyChange) {
        // Text set from code raises no change of its own: the edit is told as if typed into.
        SendMessage(AWnd, WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), reinterpret_cast<LPARAM>(AWnd));
    }
    // Comes last on purpose: SendMessage returns once the change has been handled, so a caret
    // moved by that handling is replaced by the full selection. The range 0 to -1 means all the
    // text.
    SendMessage(AWnd, EM_SETSEL, 0, -1);
}

// --- colours ---

TColor TqxBarPainter::GetEditBackColor() const
{
    return TColor(GetSysColor(COLOR_WINDOW));
}

// A disabled box blends into its bar by taking the colour of the bar's background brush.
TColor TqxBarPainter::GetDisabledEditBackColor(TqxBarItemControl *AControl) const
{
    HBRUSH brush = AControl != nullptr ? WindowBackgroundBrush(AControl->BarControl()) : nullptr;
    LOGBRUSH info{};
    // With no brush, or when GetObject cannot describe it, the button face colour is used instead.
    if (brush != nullptr && GetObject(brush, &info) != 0) {
        return TColor(info.lbColor);
    }
    return TColor(GetSysColor(COLOR_BTNFACE));
}

TColor TqxBarPainter::GetEditTextColor() const
{
    return TColor(GetSysColor(COLOR_WINDOWTEXT));
}

TColor TqxBarPainter::GetDisabledEditTextColor() const
{
    return TColor(GetSysColor(COLOR_GRAYTEXT));
}

// The item's style is looked at just for enabled boxes; a disabled one keeps the disabled colour
// whatever its style says.
TColor TqxBarPainter::GetEditBoxBackColor(const TqxBarItemControlDrawParams &AParams) const
{
    if (!AParams.IsEnabled) {
        return GetDisabledEditBackColor(AParams.Control);
    }
    const TColor color = EditStyleOf(AParams.Control).Color;
    return color == clDefault ? GetEditBackColor() : color;
}

TColor TqxBarPainter::GetEditBoxTextColor(TqxBarItemControl *AControl) const
{
    // A missing control counts as disabled, which matches how GetEditColors sets up the background
    // query.
    if (AControl == nullptr || !AControl->GetEnabled()) {
        return GetDisabledEditTextColor();
    }
    const TColor color = EditStyleOf(AControl).TextColor;
    return color == clDefault ? GetEditTextColor() : color;
}

void TqxBarPainter::GetEditColors(TqxBarItemControl *AControl,
                                  TColor &ATextColor,
                                  TColor &ABackColor) const
{
    ATextColor = GetEditBoxTextColor(AControl);
    // GetEditBoxBackColor reads just the control and the enabled flag here, so the remaining
    // parameters can keep their defaults. A change that makes it read more must fill them in here
    // as well.
    TqxBarItemControlDrawParams params;
    params.Control = AControl;
    params.IsEnabled = AControl != nullptr && AControl->GetEnabled();
    ABackColor = GetEditBoxBackColor(params);
}

// --- the combo button and drop-down lists ---

TColor TqxBarPainter::GetComboArrowColor(const TqxBarItemControlDrawParams &AParams) const
{
    Q_UNUSED(AParams)
    return TColor(GetSysColor(COLOR_BTNTEXT));
}

HBRUSH TqxBarPainter::GetComboButtonBrush(const TqxBarItemControlDrawParams &AParams) const
{
    return GetDropDownPartBrush(AParams);
}

// The face goes first and the arrow over it. The arrow's size is worked out from the button's
// rectangle, so it follows the button.
void TqxBarPainter::DrawComboButton(const TqxBarItemControlDrawParams &AParams,
                                    const TRect &ARect) const
{
    DrawComboButtonFace(AParams, ARect, GetComboButtonBrush(AParams));
    const Integer size = CalcComboArrowSize(ARect);
    DrawComboArrow(AParams, ARect, GetComboArrowColor(AParams), size);
}

// The face is left unpainted here, so what lies under the button stays visible around the arrow.
void TqxBarPainter::DrawComboButtonFace(const TqxBarItemControlDrawParams &AParams,
                                        const TRect &ARect,
                                        HBRUSH ABrush) const
{
    Q_UNUSED(AParams)
    Q_UNUSED(ARect)
    Q_UNUSED(ABrush)
}

void TqxBarPainter::DrawComboArrow(const TqxBarItemControlDrawParams &AParams,
                                   const TRect &ARect,
                                   TColor AColor,
                                   Integer ASize) const
{
    if (AParams.TargetCanvas == nullptr) {
        return;
    }
    // A disabled arrow in a look that is not flat drops the caller's colour and passes clDefault,
    // leaving the choice to the triangle routine, which is also told the enabled and flat states.
    const TColor color = !IsFlat() && !AParams.IsEnabled ? clDefault : AColor;
    PaintBarArrowTriangle(AParams.TargetCanvas->Handle(),
                          ARect,
                          true,
                          ASize,
                          false,
                          AParams.IsEnabled,
                          IsFlat(),
                          color);
}

// The border is two pixels thick: a shadow-coloured line outside and a line of AColor inside. List
// contents have to stay within both.
void TqxBarPainter::DrawListBoxBorder(HDC DC, TColor AColor, const TRect &ARect) const
{
    FrameRect(DC, &ARect, GetSysColorBrush(COLOR_BTNSHADOW));
    const TRect inner = RectDeflatedByRect(ARect, TRect{1, 1, 1, 1});
    HBRUSH brush = CreateSolidBrush(ColorToRGB(AColor));
    FrameRect(DC, &inner, brush);
    // This brush was created here and must be freed; the shadow brush above is the system's and
    // must not be.
    DeleteObject(brush);
}

void TqxBarPainter::DrawItemListEntry(TqxBarItem *AItem,
                                      TqxBarItemLink *AEditingLink,
                                      const TRect &ARect,
                                      TCanvas *ACanvas) const
{
    // The cast also rejects a null item. In either case the entry's background is left unfilled
    // too.
    auto *item = dynamic_cast<TqxBarWindowItem *>(AItem);
    if (item == nullptr || ACanvas == nullptr) {
        return;
    }
    // Uses the canvas's current brush, so the caller has to choose the entry's colours and font
    // beforehand.
    ACanvas->FillRect(ARect);
    // While the item is being edited through this very link, the entry shows the current text of
    // the edit; through another link, or none, it shows the item's stored text.
    const bool editing = AEditingLink != nullptr && item->GetEditingLink() == AEditingLink;
    const QString text = editing ? item->GetCurrentText() : item->GetText();
    HDC dc = ACanvas->DrawingHandle();
    SetBkMode(dc, TRANSPARENT);
    TRect rect = ARect;
    // DT_NOPREFIX shows an ampersand in the text as it is, instead of underlining the next
    // character.
    DrawText(dc, text, -1, &rect, DT_NOPREFIX);
    // The background mode is set to opaque outright, not put back to what it was before the call.
    SetBkMode(dc, OPAQUE);
}

void TqxBarPainter::DrawListEntry(TqxBarCustomCombo *AItem,
                                  TCanvas *ACanvas,
                                  const TRect &ARect,
                                  Integer AIndex,
                                  Integer ATopOffset) const
{
    // The text's top is taken from the entry's rectangle, so the offset passed in has no effect
    // here.
    Q_UNUSED(ATopOffset)
    WriteListEntry(AItem, ACanvas, ARect, AIndex, ARect.Top);
}
