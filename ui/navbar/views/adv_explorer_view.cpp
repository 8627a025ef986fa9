/*
 * Resolves colours for a variant of the explorer bar view and paints its caption buttons and
 * signs. The getters generally ask the inherited explorer bar class first and turn to the
 * NavBarAdvExplorerBarColors palette only when the styles leave a colour at its default or at
 * clNone. Text and sign colours from the palette then pass through GetStateColor with the
 * element's current state. The button painter trims the caption's corners by clipping, while the
 * sign painter recolours a bitmap pixel by pixel.
 */
#include "ui/navbar/views/adv_explorer_view.h"

#include "platform/fw/scope_guards.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/painters/nav_bar_resources.h"
#include "ui/navbar/viewinfo/default_style_writer.h"
#include "ui/navbar/views/shared_element_painter.h"

namespace {

// Palette colours replace only Color and Color2, so the alphas and gradient mode left over from
// the style have to be reset with them; alignment and picture stay as resolved.
void SetOpaque(TqxNavBarStyleValues &AValues, TqxBarStyleGradientMode AMode)
{
    AValues.Alpha = 255;
    AValues.Alpha2 = 255;
    AValues.GradientMode = AMode;
}

} // namespace

// Disabled is tested first, so an element that is both disabled and hot gets the lightened normal
// colour, not the hot one. States not tested here, such as sExpanded alone, give the normal
// colour.
TColor GetStateColor(TColor ANormal, TColor AHot, TqxNavBarObjectStates AState)
{
    if ((AState & sDisabled) != 0) {
        return MixWithWhite(ANormal, 40);
    }
    if ((AState & (sHot | sPressed | sSelected)) != 0) {
        return AHot;
    }
    return ANormal;
}

// --- layout model ---

void TqxNavBarAdvExplorerBarViewInfo::CreateViewResources()
{
    FResources.Take();
}

void TqxNavBarAdvExplorerBarViewInfo::RefreshViewResources()
{
    FResources.Refresh();
}

void TqxNavBarAdvExplorerBarViewInfo::ReleaseViewResources()
{
    FResources.Release();
}

void TqxNavBarAdvExplorerBarViewInfo::AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle)
{
    TqxNavBarDefaultStyleWriter style(AStyle, NavBar()->GetDefaultStyles());
    if (style.AssignOwnColorSetStyle()) {
        // GetCaptionFontColor reads clNone as "no colour set", so clearing the active header here
        // leaves its colours to the palette.
        if (AStyle->Index() == nbsGroupHeaderActive) {
            AStyle->SetBackColor(clNone);
            AStyle->SetBackColor2(clNone);
            style.SetFontColor(clNone);
        }
        return;
    }
    // A disabled link starts from the same values as an enabled one; its paler text comes from
    // GetStateColor when no font colour is set.
    if (AStyle->Index() == nbsItemDisabled) {
        style.Copy(nbsItem);
    } else {
        TqxNavBarExplorerBarViewInfo::AssignDefaultStyle(AStyle);
    }
}

// GetBackgroundValues is not virtual in TqxNavBarViewInfo, so the palette fallback has its own
// name; callers that use the inherited getter receive the style values without it.
TqxNavBarStyleValues TqxNavBarAdvExplorerBarViewInfo::GetAdvBackgroundValues() const
{
    TqxNavBarStyleValues values = GetBackgroundValues();
    if (IsDefaultColored(values)) {
        const TqxNavBarAdvExplorerBarColors &colors = NavBarAdvExplorerBarColors();
        values.Color = colors.BackgroundColor1;
        values.Color2 = colors.BackgroundColor2;
        SetOpaque(values, gmVertical);
    }
    return values;
}

TqxNavBarStyleValues TqxNavBarAdvExplorerBarGroupViewInfo::GetBackgroundValues() const
{
    TqxNavBarStyleValues values = TqxNavBarExplorerBarGroupViewInfo::GetBackgroundValues();
    if (IsDefaultColored(values)) {
        values.Color = NavBarAdvExplorerBarColors().GroupBackgroundColor;
        // Equal end colours give a flat fill, whichever gradient mode is set.
        values.Color2 = values.Color;
        SetOpaque(values, gmHorizontal);
    }
    return values;
}

bool TqxNavBarAdvExplorerBarGroupViewInfo::AreCaptionColorsAssigned() const
{
    // Asks the inherited getter on purpose: this class's own GetCaptionValues has already put
    // palette colours in place of the defaults, which would hide whether a style set them.
    return !IsDefaultColored(TqxNavBarExplorerBarGroupViewInfo::GetCaptionValues());
}

TqxNavBarStyleValues TqxNavBarAdvExplorerBarGroupViewInfo::GetCaptionValues() const
{
    TqxNavBarStyleValues values = TqxNavBarExplorerBarGroupViewInfo::GetCaptionValues();
    if (IsDefaultColored(values)) {
        const TqxNavBarAdvExplorerBarColors &colors = NavBarAdvExplorerBarColors();
        values.Color = IsSpecial() ? colors.SpecialCaptionColor1 : colors.CaptionColor1;
        values.Color2 = IsSpecial() ? colors.SpecialCaptionColor2 : colors.CaptionColor2;
        SetOpaque(values, gmHorizontal);
    }
    return values;
}

TColor TqxNavBarAdvExplorerBarGroupViewInfo::GetCaptionFontColor() const
{
    const TColor color = TqxNavBarExplorerBarGroupViewInfo::GetCaptionFontColor();
    if (color != clNone) {
        return color;
    }
    const TqxNavBarAdvExplorerBarColors &colors = NavBarAdvExplorerBarColors();
    return IsSpecial()
               ? GetStateColor(
                   colors.SpecialCaptionTextColor, colors.SpecialCaptionHotTextColor, GetState())
               : GetStateColor(colors.CaptionTextColor, colors.CaptionHotTextColor, GetState());
}

TColor TqxNavBarAdvExplorerBarGroupViewInfo::GetCaptionSignColor() const
{
    const TqxNavBarAdvExplorerBarColors &colors = NavBarAdvExplorerBarColors();
    // A special group's sign follows the second caption colour once a style assigns caption
    // colours, and the caption font colour plays no part.
    if (IsSpecial()) {
        return AreCaptionColorsAssigned()
                   ? GetCaptionValues().Color2
                   : GetStateColor(colors.SpecialSignColor, colors.SpecialSignHotColor, GetState());
    }
    // The inherited getter is called because this class's override would fall back to the caption
    // text colour and SignColor would never be reached.
    const TColor font = TqxNavBarExplorerBarGroupViewInfo::GetCaptionFontColor();
    return font != clNone ? font : GetStateColor(colors.SignColor, colors.SignHotColor, GetState());
}

TColor TqxNavBarAdvExplorerBarGroupViewInfo::GetBorderColor() const
{
    if (AreCaptionColorsAssigned()) {
        return TqxNavBarExplorerBarGroupViewInfo::GetBorderColor();
    }
    // A white border would vanish on a white background, so a tint of the highlight colour
    // replaces it there. ColorToRGB lets a system colour that resolves to white match as well.
    return ColorToRGB(GetBackgroundValues().Color) == ColorToRGB(clWhite)
               ? MixWithWhite(ColorToRGB(clHighlight), 40)
               : clWhite;
}

TColor TqxNavBarAdvExplorerBarLinkViewInfo::GetCaptionFontColor() const
{
    const TColor color = TqxNavBarExplorerBarLinkViewInfo::GetCaptionFontColor();
    if (color != clNone) {
        return color;
    }
    const TqxNavBarAdvExplorerBarColors &colors = NavBarAdvExplorerBarColors();
    return GetStateColor(colors.LinkTextColor, colors.LinkHotTextColor, GetState());
}

// --- element painters ---

void TqxNavBarAdvExplorerButtonPainter::DoDrawButton(TqcCanvas *ACanvas,
                                                     const TRect &R,
                                                     const TqxNavBarStyleValues &AValues,
                                                     TColor ABorderColor,
                                                     TqxNavBarObjectStates AState) const
{
    ACanvas->PushClipRegion();
    // Three pixels off each top corner round the caption.
    ACanvas->ExcludeFromClip({R.Left, R.Top, R.Left + 2, R.Top + 1});
    // With R.Left 10 and R.Top 20, the first rectangle removes pixels 10 and 11 of row 20 and this
    // one removes pixel 10 of rows 20 and 21; they share the corner pixel, which makes three.
    ACanvas->ExcludeFromClip({R.Left, R.Top, R.Left + 1, R.Top + 2});
    ACanvas->ExcludeFromClip({R.Right - 2, R.Top, R.Right, R.Top + 1});
    ACanvas->ExcludeFromClip({R.Right - 1, R.Top, R.Right, R.Top + 2});
    // Restores the clip region after the inherited painter has drawn, even if that drawing throws.
    TFinallyScope done([&] { ACanvas->PopClipRegion(); });
    TqxNavBarCustomButtonPainter::DoDrawButton(ACanvas, R, AValues, ABorderColor, AState);
}

const TqxNavBarAdvExplorerBarSignPainter &TqxNavBarAdvExplorerBarSignPainter::Instance()
{
    return SharedElementPainter<TqxNavBarAdvExplorerBarSignPainter>();
}

void TqxNavBarAdvExplorerBarSignPainter::DoDrawSign(TqcCanvas *ACanvas,
                                                    const TRect &R,
                                                    TColor ASignColor,
                                                    TColor,
                                                    TColor,
                                                    TqxNavBarObjectStates AState) const
{
    // The argument is true for a group that is not expanded.
    TBitmap *sign = NavBarAdvExplorerBarSign((AState & sExpanded) == 0);
    if (sign == nullptr || sign->Width() == 0 || sign->Height() == 0) {
        return;
    }
    TCanvas *source = sign->Canvas();
    TCanvas *target = ACanvas->Canvas();
    // The top left pixel defines the transparent colour, so the bitmap's corner must be background
    // and not part of the sign.
    const TColor key = source->Pixels(0, 0);
    const TColor color = ColorToRGB(ASignColor);
    // Pure blue is the sign; other non-key pixels are its soft edge, blended over the canvas by
    // how little red they carry.
    for (Integer y = 0; y < sign->Height(); ++y) {
        for (Integer x = 0; x < sign->Width(); ++x) {
            const TColor pixel = source->Pixels(x, y);
            if (pixel == key) {
                continue;
            }
            // The bitmap is placed at its own size from the top left of R, without stretching or
            // centring.
            const Integer tx = R.Left + x;
            const Integer ty = R.Top + y;
            // TColor keeps blue in the high byte and red in the low one, so 0xFF0000 is pure blue
            // and the mask 0xFF below extracts red.
            if (pixel == TColor(0xFF0000)) {
                target->SetPixels(tx, ty, color);
            } else {
                const Integer red = Integer(pixel & 0xFF);
                // Red 51 gives 204 * 100 / 255 = 80 percent, red 255 gives 0 and red 0 gives 100.
                // Multiplying first keeps the integer division from dropping to 0. The canvas
                // pixel is read back, so the caption must be painted before the sign.
                target->SetPixels(
                    tx, ty, MixColors(target->Pixels(tx, ty), pixel, (255 - red) * 100 / 255));
            }
        }
    }
}

// --- painter ---

const TqxNavBarAdvExplorerButtonPainter &TqxNavBarAdvExplorerButtonPainter::Instance()
{
    return SharedElementPainter<TqxNavBarAdvExplorerButtonPainter>();
}
