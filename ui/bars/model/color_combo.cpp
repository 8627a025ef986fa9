/*
 * Keeps a colour value and a list selection in agreement. A colour set from code is turned into an
 * index by IndexOfColor and selected while FSettingColor is up, which stops Change from reading
 * the colour back; a selection made with the flag down makes Change write FColor. The automatic
 * entry, when shown, takes row 0 and moves the standard colours down by one, so conversions in
 * both directions allow for that shift. Drawing also starts from an index, and one outside the
 * list stands for the custom colour held in FColor.
 */
#include "ui/bars/model/color_combo.h"

#include "platform/fw/dialogs/choose_dialogs.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/scope_guards.h"
#include "platform/fw/string_list.h"
#include "platform/win/colors.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/model/combo_glyphs.h"
#include "ui/bars/model/extended_dialogs.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

namespace {

// Runs parallel to StandardColors: name i belongs to colour i, so the two tables must be reordered
// together.
const TqxResourceString *const ColorNames[TqxBarColorCombo::StandardColorCount]
    = {&qxSBAR_COLOR_STR_0,
       &qxSBAR_COLOR_STR_1,
       &qxSBAR_COLOR_STR_2,
       &qxSBAR_COLOR_STR_3,
       &qxSBAR_COLOR_STR_4,
       &qxSBAR_COLOR_STR_5,
       &qxSBAR_COLOR_STR_6,
       &qxSBAR_COLOR_STR_7,
       &qxSBAR_COLOR_STR_8,
       &qxSBAR_COLOR_STR_9,
       &qxSBAR_COLOR_STR_10,
       &qxSBAR_COLOR_STR_11,
       &qxSBAR_COLOR_STR_12,
       &qxSBAR_COLOR_STR_13,
       &qxSBAR_COLOR_STR_14,
       &qxSBAR_COLOR_STR_15};

} // namespace

const std::array<TColor, TqxBarColorCombo::StandardColorCount> TqxBarColorCombo::StandardColors
    = {0x000000,
       0x000080,
       0x008000,
       0x008080,
       0x800000,
       0x800080,
       0x808000,
       0x808080,
       0xC0C0C0,
       0x0000FF,
       0x00FF00,
       0x00FFFF,
       0xFF0000,
       0xFF00FF,
       0xFFFF00,
       0xFFFFFF};

TqxBarColorCombo::TqxBarColorCombo(TComponent *AOwner)
    : TqxBarCustomCombo(AOwner)
    , FAutoColor(clWindowText)
    , FAutoColorText(GetLocalizedResString(&qxSBAR_COLORAUTOTEXT))
    , FCustomColorText(GetLocalizedResString(&qxSBAR_COLORCUSTOMTEXT))
{
    PaintComboGlyph(Glyph(), TqxComboGlyph::Color);
    SetDropDownCount(StandardColorCount);
    FillColorNames();
    // Needs the filled list, since an index beyond the strings reads as none. FColor starts at 0,
    // which is the first standard colour, so index and colour agree from the start.
    SetItemIndex(0);
    SetShowEditor(false);
}

void TqxBarColorCombo::FillColorNames()
{
    // Without the update bracket ItemsChanged would run on the emptied list after Clear and drop
    // the chosen index to -1.
    Items()->BeginUpdate();
    Items()->Clear();
    if (FShowAutoColor) {
        Items()->Add(FAutoColorText);
    }
    for (const TqxResourceString *name : ColorNames) {
        Items()->Add(GetLocalizedResString(name));
    }
    Items()->EndUpdate();
}

TColor TqxBarColorCombo::GetColorByIndex(Integer Index) const
{
    // With the automatic entry shown, index 3 gives StandardColors[2], 0x008000, and index 17 is
    // the first one out of range. Out of range means the current custom colour.
    const Integer autoEntry = FShowAutoColor ? 1 : 0;
    if (Index < 0 || Index >= StandardColorCount + autoEntry) {
        return FColor;
    }
    if (autoEntry == 1 && Index == 0) {
        return FAutoColor;
    }
    return StandardColors[size_t(Index - autoEntry)];
}

Integer TqxBarColorCombo::IndexOfColor(TColor Value) const
{
    // The automatic entry is matched on the raw value and comes first. With it hidden,
    // clWindowText finds entry 0 on a system where it resolves to black.
    if (FShowAutoColor && Value == FAutoColor) {
        return 0;
    }
    const TColor rgb = ColorToRGB(Value);
    for (Integer i = 0; i < StandardColorCount; ++i) {
        if (ColorToRGB(StandardColors[size_t(i)]) == rgb) {
            return i + (FShowAutoColor ? 1 : 0);
        }
    }
    return -1;
}

TColor TqxBarColorCombo::GetShownColor() const
{
    // Follows the row being browsed in a focused edit, which FColor takes over only once the
    // choice is committed.
    return GetColorByIndex(GetCurItemIndex());
}

bool TqxBarColorCombo::IsDropDownCountStored() const
{
    // 8 is the string combo's own default, which a stored form leaves out as well.
    return DropDownCount() != DefaultDropDownCount() && DropDownCount() != 8;
}

void TqxBarColorCombo::SetDialogStartColor(TColor Value)
{
    FDialogStartColor = Value;
    FHasDialogStartColor = true;
}

void TqxBarColorCombo::SelectColorEntry()
{
    // The flag preserves a system colour: without it Change would replace the code in FColor with
    // the plain RGB value of the matching entry.
    TFlagScope setting(FSettingColor);
    const Integer index = IndexOfColor(FColor);
    // Going from one custom colour to another leaves the index at -1, and SetItemIndex would
    // return early, so the refresh and the notification are made here.
    if (index == ItemIndex()) {
        TqcObjectLinkScope self(this);
        UpdateControls();
        TqxBarCustomCombo::Change();
    } else {
        SetItemIndex(index);
    }
}

void TqxBarColorCombo::SetColor(TColor Value)
{
    if (FColor == Value) {
        return;
    }
    FColor = Value;
    SelectColorEntry();
}

void TqxBarColorCombo::SetAutoColor(TColor Value)
{
    if (FAutoColor == Value) {
        return;
    }
    FAutoColor = Value;
    if (FShowAutoColor) {
        {
            TFlagScope setting(FSettingColor);
            // The new automatic colour may gain or lose the match with FColor. If FColor is
            // 0x0000FF and AutoColor becomes the same, the index goes from 10 to 0.
            SetItemIndex(IndexOfColor(FColor));
        }
        UpdateControls();
    }
}

void TqxBarColorCombo::SetAutoColorText(const QString &Value)
{
    if (FAutoColorText == Value) {
        return;
    }
    FAutoColorText = Value;
    // Row 0 is the automatic entry only while that entry is shown. Otherwise the text waits in the
    // field until SetShowAutoColor inserts it.
    if (FShowAutoColor) {
        Items()->SetStrings(0, Value);
        UpdateControls();
    }
}

void TqxBarColorCombo::SetCustomColorText(const QString &Value)
{
    if (FCustomColorText != Value) {
        FCustomColorText = Value;
        UpdateControls();
    }
}

void TqxBarColorCombo::SetShowAutoColor(bool Value)
{
    if (FShowAutoColor == Value) {
        return;
    }
    // Read before FShowAutoColor changes, because the default depends on it: a list of 16 rows
    // grows to 17, while a length set by the program stays.
    const bool defaultCount = DropDownCount() == DefaultDropDownCount();
    {
        TFlagScope setting(FSettingColor);
        FShowAutoColor = Value;
        if (Value) {
            Items()->Insert(0, FAutoColorText);
        } else {
            Items()->Delete(0);
        }
        if (defaultCount) {
            SetDropDownCount(DefaultDropDownCount());
        }
        SetItemIndex(IndexOfColor(FColor));
    }
    UpdateControls();
}

void TqxBarColorCombo::SetShowCustomColorButton(bool Value)
{
    if (FShowCustomColorButton != Value) {
        FShowCustomColorButton = Value;
        RefreshControlRects();
    }
}

void TqxBarColorCombo::Change()
{
    // An index of -1 makes GetColorByIndex return FColor itself, so losing the selection keeps the
    // colour.
    if (!FSettingColor) {
        FColor = GetColorByIndex(ItemIndex());
    }
    TqxBarCustomCombo::Change();
}

void TqxBarColorCombo::ExecuteClickHandler()
{
    // The start colour serves one click, whatever the click does.
    struct TForgetStart
    {
        bool &Flag;
        ~TForgetStart() { Flag = false; }
    } forget{FHasDialogStartColor};
    TqcObjectLinkScope self(this);
    TqxBarCustomCombo::ExecuteClickHandler();
    // A program's click handler takes the place of the dialog, and a read-only combo opens none.
    if (!self.Alive() || OnClick.Assigned() || ReadOnly()) {
        return;
    }
    TColorDialog *dialog = GetColorDialog();
    dialog->SetColor(FHasDialogStartColor ? FDialogStartColor : FColor);
    if (dialog->Execute() && self.Alive()) {
        SetColor(dialog->Color());
    }
}

void TqxBarColorCombo::MeasureItem(Integer AIndex, Integer &AHeight)
{
    if (OnMeasureItem) {
        TqxBarCustomCombo::MeasureItem(AIndex, AHeight);
        return;
    }
    // The 4 extra pixels match the two one-pixel frames above and below the swatch in DrawItem.
    AHeight = MeasureText(QStringLiteral("0")).cy + 4;
}

void TqxBarColorCombo::MeasureItemWidth(Integer AIndex, Integer &AWidth)
{
    TqxBarCustomCombo::MeasureItemWidth(AIndex, AWidth);
    AWidth += SwatchWidth;
}

void TqxBarColorCombo::DrawItem(TqxBarPainter *APainter,
                                Integer AIndex,
                                TRect ARect,
                                TOwnerDrawState AState)
{
    TCanvas *canvas = GetCanvas();
    if (OnDrawItem || canvas == nullptr) {
        TqxBarCustomCombo::DrawItem(APainter, AIndex, ARect, AState);
        return;
    }
    // The brush arrives with the row's background colour. It is kept because the swatch changes
    // the brush, and it is put back before the focus rectangle.
    const TColor background = canvas->Brush()->Color();
    const bool entry = AIndex >= 0 && AIndex < Items()->Count();
    const QString text = entry ? Items()->Strings(AIndex) : FCustomColorText;
    // System colours after the info background's code, and other negative values, have no
    // colour to show for a custom entry.
    const bool swatch = entry || !(FColor > TColor(0xFF000018) && FColor < 0);
    TRect textRect = ARect;
    if (swatch) {
        textRect.Left += SwatchWidth;
    }
    canvas->FillRect(textRect);
    canvas->TextOut(
        textRect.Left + 1, (ARect.Top + ARect.Bottom - canvas->TextHeight(text)) / 2, text);
    if (swatch) {
        // For a row 17 pixels high at 0,0 the strip is 30 by 17: a background frame, a shadow
        // frame inside it, then the colour from 2,2 to 28,15.
        TRect box{ARect.Left, ARect.Top, ARect.Left + SwatchWidth, ARect.Bottom};
        canvas->FrameRect(box);
        box = RectInflated(box, -1, -1);
        canvas->Brush()->SetColor(clBtnShadow);
        canvas->FrameRect(box);
        box = RectInflated(box, -1, -1);
        // Index -1 is passed on purpose for the custom entry, as it yields FColor.
        canvas->Brush()->SetColor(GetColorByIndex(entry ? AIndex : -1));
        canvas->FillRect(box);
    }
    canvas->Brush()->SetColor(background);
    if (AState.Contains(odFocused)) {
        canvas->DrawFocusRect(ARect);
    }
}
