/*
 * Gives the explorer bar view its Office 11 colours and group sign. The view infos first ask their
 * explorer bar parents for values and put the Office 11 colours in just where the style left the
 * defaults, so colours set by the user win. The sign painter copies a sign bitmap into a pixel
 * array, recolours its shades between the two caption colours and sets the result pixel by pixel.
 * Throughout that path the top-left pixel serves as the transparent key.
 */
#include "ui/navbar/views/task_pane_view.h"

#include "platform/win/arithmetic.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/painters/graphics_helpers.h"
#include "ui/navbar/painters/nav_bar_resources.h"
#include "ui/navbar/viewinfo/default_style_writer.h"
#include "ui/navbar/views/adv_explorer_view.h"
#include "ui/navbar/views/shared_element_painter.h"

#include <algorithm>

// --- layout model ---

void TqxNavBarOffice11ViewInfo::CreateViewResources()
{
    // The counterpart is the Release in ReleaseViewResources; keep the two calls paired.
    FResources.Take();
}

void TqxNavBarOffice11ViewInfo::RefreshViewResources()
{
    FResources.Refresh();
}

void TqxNavBarOffice11ViewInfo::ReleaseViewResources()
{
    FResources.Release();
}

void TqxNavBarOffice11ViewInfo::AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle)
{
    TqxNavBarDefaultStyleWriter style(AStyle, NavBar()->GetDefaultStyles());
    // False means the writer did not fill the style, and the explorer bar defaults apply in full.
    // The header font size of 10 belongs to the other path alone.
    if (!style.AssignOwnColorSetStyle()) {
        TqxNavBarExplorerBarViewInfo::AssignDefaultStyle(AStyle);
    } else if (AStyle->Index() == nbsGroupHeader) {
        AStyle->Font()->SetSize(10);
    }
}

TqxNavBarStyleValues TqxNavBarOffice11ViewInfo::GetTaskPaneBackgroundValues() const
{
    // The colours go into a local copy, so the style itself stays default coloured and the next
    // call tests it afresh.
    TqxNavBarStyleValues values = GetBackgroundValues();
    if (IsDefaultColored(values)) {
        const TqxNavBarOffice11Colors &colors = NavBarOffice11Colors();
        SetOpaqueColors(values, colors.BackgroundColor1, colors.BackgroundColor2, gmVertical);
    }
    return values;
}

TqxNavBarStyleValues TqxNavBarOffice11GroupViewInfo::GetBackgroundValues() const
{
    TqxNavBarStyleValues values = TqxNavBarExplorerBarGroupViewInfo::GetBackgroundValues();
    if (IsDefaultColored(values)) {
        const TqxNavBarOffice11Colors &colors = NavBarOffice11Colors();
        SetOpaqueColors(
            values, colors.GroupBackgroundColor1, colors.GroupBackgroundColor2, gmVertical);
    }
    return values;
}

bool TqxNavBarOffice11GroupViewInfo::IsCaptionDefaultColored() const
{
    // The parent's values are asked for by name. This class's own GetCaptionValues has already
    // replaced the default colours, so testing its result would not show what the style holds.
    return IsDefaultColored(TqxNavBarExplorerBarGroupViewInfo::GetCaptionValues());
}

TqxNavBarStyleValues TqxNavBarOffice11GroupViewInfo::GetCaptionValues() const
{
    TqxNavBarStyleValues values = TqxNavBarExplorerBarGroupViewInfo::GetCaptionValues();
    if (IsDefaultColored(values)) {
        const TqxNavBarOffice11Colors &colors = NavBarOffice11Colors();
        SetOpaqueColors(values, colors.CaptionColor1, colors.CaptionColor2, gmHorizontal);
    }
    return values;
}

TColor TqxNavBarOffice11GroupViewInfo::GetBorderColor() const
{
    // The border follows the caption: once the caption has colours of its own, the Office 11
    // border gives way to the parent's.
    if (IsCaptionDefaultColored()) {
        return NavBarOffice11Colors().GroupBorderColor;
    }
    return TqxNavBarExplorerBarGroupViewInfo::GetBorderColor();
}

TColor TqxNavBarOffice11GroupViewInfo::GetCaptionFontColor() const
{
    // clNone from the parent stands for a font colour that was not set; any other colour is kept.
    const TColor color = TqxNavBarExplorerBarGroupViewInfo::GetCaptionFontColor();
    return color != clNone ? color : NavBarOffice11Colors().CaptionTextColor;
}

TColor TqxNavBarOffice11LinkViewInfo::GetCaptionFontColor() const
{
    const TColor color = TqxNavBarExplorerBarLinkViewInfo::GetCaptionFontColor();
    return color != clNone ? color : NavBarOffice11Colors().LinkTextColor;
}

// --- the sign ---

void BuildOffice11SignPixels(std::vector<TColor> &APixels, TColor AColor1, TColor AColor2)
{
    if (APixels.empty()) {
        return;
    }
    // The first pixel is the background key. It and pure black stay as they are; the remaining
    // pixels count as shades.
    const TColor key = APixels.front();
    auto shaded = [key](TColor APixel) { return APixel != key && APixel != 0; };
    auto red = [](TColor APixel) { return Integer(APixel & 0xFF); };
    // The limits start crossed, so the first shaded pixel narrows both: a red of 128 sets them to
    // 128 and 128. With no shaded pixel they go unused.
    Integer maxRed = 1;
    Integer minRed = 255;
    for (TColor pixel : APixels) {
        if (shaded(pixel)) {
            maxRed = std::max(maxRed, red(pixel));
            minRed = std::min(minRed, red(pixel));
        }
    }
    // System colours are resolved to real red, green and blue values first, since the mix works on
    // channels.
    const TColor color1 = ColorToRGB(AColor1);
    const TColor color2 = ColorToRGB(AColor2);
    for (TColor &pixel : APixels) {
        if (shaded(pixel)) {
            // A sign of one grey only has no range to spread; MulDiv answers -1 for it, which
            // the mix treats as "all colour 2".
            const Integer percent = MulDiv(red(pixel) - minRed, 100, maxRed - minRed);
            // With reds from 60 to 180, a pixel of 133 gives 73 * 100 / 120, rounded to 61
            // percent; the darkest shade gives 0 and the brightest 100. The max turns the -1 of an
            // empty range into 0.
            pixel = GetNearestScreenColor(MixColors(color1, color2, std::max(percent, 0)));
        }
    }
}

const TqxNavBarOffice11SignPainter &TqxNavBarOffice11SignPainter::Instance()
{
    return SharedElementPainter<TqxNavBarOffice11SignPainter>();
}

std::unique_ptr<TBitmap> TqxNavBarOffice11SignPainter::BuildSignBitmap(bool AExpanded,
                                                                       TColor ACaptionColor,
                                                                       TColor ACaptionColor2)
{
    // An expanded group offers to collapse: the upward chevrons.
    TBitmap *sign = NavBarOffice11Sign(!AExpanded);
    // This check also ensures that the pixel array has a first element to serve as the key.
    if (sign == nullptr || sign->Width() == 0 || sign->Height() == 0) {
        return nullptr;
    }
    const Integer width = sign->Width();
    const Integer height = sign->Height();
    TCanvas *source = sign->Canvas();
    std::vector<TColor> pixels;
    pixels.reserve(size_t(width) * size_t(height));
    for (Integer y = 0; y < height; ++y) {
        for (Integer x = 0; x < width; ++x) {
            // The mask drops the high byte, so the comparisons with the key and with black see the
            // colour alone. Pixels are stored row by row.
            pixels.push_back(source->Pixels(x, y) & 0xFFFFFF);
        }
    }
    BuildOffice11SignPixels(pixels, ACaptionColor, ACaptionColor2);
    // The recoloured pixels go into a new bitmap owned by the caller, which leaves the sign's
    // source bitmap intact for the next colours.
    auto work = std::make_unique<TBitmap>(width, height, pf24bit);
    TCanvas *target = work->Canvas();
    for (Integer y = 0; y < height; ++y) {
        for (Integer x = 0; x < width; ++x) {
            // The index mirrors the reading order: in a sign 9 pixels wide, x = 2 and y = 1 is
            // entry 11.
            target->SetPixels(x, y, pixels[size_t(y) * size_t(width) + size_t(x)]);
        }
    }
    return work;
}

void TqxNavBarOffice11SignPainter::DoDrawSign(TqcCanvas *ACanvas,
                                              const TRect &R,
                                              TColor,
                                              TColor ACaptionColor,
                                              TColor ACaptionColor2,
                                              TqxNavBarObjectStates AState) const
{
    // Of the state bits just sExpanded matters here; hot and pressed do not change the sign. The
    // bitmap is built anew for each draw, as it depends on the caption colours passed in.
    const std::unique_ptr<TBitmap> sign
        = BuildSignBitmap((AState & sExpanded) != 0, ACaptionColor, ACaptionColor2);
    if (sign == nullptr) {
        return;
    }
    // Top-left aligned in the sign rectangle, the key colour left out.
    TCanvas *source = sign->Canvas();
    // Recolouring skips the key, so the top-left pixel of the copy still holds it.
    const TColor key = source->Pixels(0, 0) & 0xFFFFFF;
    TCanvas *target = ACanvas->Canvas();
    for (Integer y = 0; y < sign->Height(); ++y) {
        for (Integer x = 0; x < sign->Width(); ++x) {
            const TColor pixel = source->Pixels(x, y) & 0xFFFFFF;
            if (pixel != key) {
                // R gives the corner alone; the extent comes from the bitmap, with no scaling.
                target->SetPixels(R.Left + x, R.Top + y, pixel);
            }
        }
    }
}
