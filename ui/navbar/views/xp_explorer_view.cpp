/*
 * Colours, measures and paints the explorer bar from two sources: the desktop's explorer-bar theme
 * for colours, and the shell style's resources for pictures and fonts. The view infos start from
 * the base class's values and overwrite what the two sources can supply, so a missing entry falls
 * back on its own. The painter passes the values to element painters, which prefer a picture and
 * otherwise hand the values to their base class. The shell style's resources are shared state,
 * taken, refreshed and released through the bar's view info; the theme is asked again at each
 * query.
 */
#include "ui/navbar/views/xp_explorer_view.h"

#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/theme_parts.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/themes.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/views/shared_element_painter.h"
#include "ui/navbar/views/view_element_painters.h"

#include <algorithm>
#include <cstring>

namespace {

// Parts of the explorer-bar style.
constexpr Integer EBP_HEADERBACKGROUND = 1;
constexpr Integer EBP_NORMALGROUPBACKGROUND = 5;
constexpr Integer EBP_NORMALGROUPHEAD = 8;
constexpr Integer EBP_SPECIALGROUPHEAD = 12;

// Magenta marks transparent pixels; its red and blue are equal, so the value reads the same in RGB
// and BGR order.
constexpr TColor KeyColor = 0xFF00FF;

/// A colour property of the explorer-bar style; false when it cannot be read.
bool ExplorerBarThemeColor(Integer APart, Integer AState, Integer AProperty, TColor &AColor)
{
    const HTHEME theme = OpenThemeForType(totExplorerBar);
    if (theme == 0) {
        return false;
    }
    COLORREF color = 0;
    if (UxGetThemeColor(theme, APart, AState, AProperty, &color) != S_OK) {
        return false;
    }
    // Written only on success: callers load AColor with their fallback first and may ignore the
    // result.
    AColor = TColor(color);
    return true;
}

/// The fill colour of a part, or else its gradient colour; AColor is left when neither reads.
void ExplorerBarFillOrGradient(Integer APart, Integer AGradientProperty, TColor &AColor)
{
    // A readable fill colour wins whatever gradient property is asked for. Callers ask twice, for
    // the first and the second gradient colour, so with a plain fill both come out equal and the
    // gradient is flat.
    if (!ExplorerBarThemeColor(APart, 0, TMT_FILLCOLOR, AColor)) {
        ExplorerBarThemeColor(APart, 0, AGradientProperty, AColor);
    }
}

/// The shell style's fonts apply while the desktop has its module.
const TqxNavBarShellStyleResources *ShellStyle()
{
    return HasShellStyleModule() ? &NavBarShellStyleResources() : nullptr;
}

/// Makes a picture 32-bit with magenta transparent and stretches it over the rectangle.
void StretchKeyed(TqcCanvas *ACanvas, const TRect &R, TBitmap *ABitmap)
{
    // These settings are made on the picture passed in, which belongs to the shared resources, and
    // stay on it for later draws.
    ABitmap->SetPixelFormat(pf32bit);
    ABitmap->SetTransparentColor(KeyColor);
    ABitmap->SetTransparent(true);
    ACanvas->Canvas()->StretchDraw(R, ABitmap);
}

/// The caption picture of the group kind: the special group's own, else the normal one.
TBitmap *CaptionBitmap(bool ASpecial)
{
    const TqxNavBarShellStyleResources &res = NavBarShellStyleResources();
    // Null when the normal picture is missing and no special one applies, so callers must test the
    // result.
    return ASpecial && res.SpecialCaption != nullptr ? res.SpecialCaption : res.Caption;
}

/// AFont as a copy held by AHolder, with or without underline.
TFont *ShellFontCopy(std::unique_ptr<TFont> &AHolder, TFont *AFont, bool ANoUnderline)
{
    // The font is made once and overwritten by each later call, so a pointer returned earlier for
    // the same holder then shows the new font. The holder keeps ownership.
    if (AHolder == nullptr) {
        AHolder = std::make_unique<TFont>();
    }
    // Copied at every call, since the source font can differ with the hot state. The underline is
    // taken off the copy, so the shared font keeps its style.
    AHolder->Assign(AFont);
    if (ANoUnderline) {
        TFontStyles style = AHolder->Style();
        style.Exclude(fsUnderline);
        AHolder->SetStyle(style);
    }
    return AHolder.get();
}

} // namespace

bool IsXPExplorerBarThemed()
{
    return OpenThemeForType(totExplorerBar) != 0;
}

void AlphaBlendPixels(const std::vector<Cardinal> &ASource, std::vector<Cardinal> &ADest)
{
    // The shorter list sets the count, so unequal lengths cannot run past an end; surplus
    // destination pixels stay as they are.
    const size_t count = std::min(ASource.size(), ADest.size());
    for (size_t i = 0; i < count; ++i) {
        const Cardinal source = ASource[i];
        const Cardinal dest = ADest[i];
        const Word alpha = Word(source >> 24);
        // The result carries the source's alpha; the destination's own alpha byte is ignored.
        Cardinal result = Cardinal(alpha) << 24;
        for (Integer shift = 0; shift <= 16; shift += 8) {
            const Word s = Word((source >> shift) & 0xFF);
            const Word d = Word((dest >> shift) & 0xFF);
            // 255 * 255 fits in 16 bits; the sum of both products is at most 255 * 255 too.
            const Word mixed = Word(Word(alpha * s) + Word((255 - alpha) * d));
            // The shift divides by 256 rather than 255, and the added 1 makes up for it: alpha 128
            // with source 200 and destination 100 gives 25600 + 12700 = 38300, 149 after the
            // shift, then 150. The largest sum, 65025, gives 254 + 1 = 255, so the byte cannot
            // overflow. At alpha 0 a destination of 100 gives 99 + 1 and stays 100.
            result |= Cardinal(Byte((mixed >> 8) + 1)) << shift;
        }
        ADest[i] = result;
    }
}

// Reads the area under the picture back from the context, blends it row by row in memory and
// copies it back, so whatever should show through must be drawn before this call. The picture
// keeps its own size; nothing is stretched.
void AlphaBlendBitmap(Integer ALeft, Integer ATop, TBitmap *ABitmap, HDC ADC)
{
    if (ABitmap == nullptr || ABitmap->Empty() || ADC == nullptr) {
        return;
    }
    const Integer w = ABitmap->Width();
    const Integer h = ABitmap->Height();
    // Both bitmaps must be 32-bit: each row is copied as w pixels of four bytes, and a narrower
    // format would make memcpy run past the scan line. The conversion is made on the caller's
    // picture.
    ABitmap->SetPixelFormat(pf32bit);
    // The destination area in a 32-bit copy; both copies go with this scope.
    TBitmap dest(w, h, pf32bit);
    BitBlt(dest.Canvas()->Handle(), 0, 0, w, h, ADC, ALeft, ATop, SRCCOPY);
    dest.Dormant();
    std::vector<Cardinal> source(static_cast<size_t>(w));
    std::vector<Cardinal> target(static_cast<size_t>(w));
    for (Integer y = 0; y < h; ++y) {
        std::memcpy(source.data(), ABitmap->ScanLine(y), source.size() * sizeof(Cardinal));
        void *row = dest.ScanLine(y);
        std::memcpy(target.data(), row, target.size() * sizeof(Cardinal));
        AlphaBlendPixels(source, target);
        std::memcpy(row, target.data(), target.size() * sizeof(Cardinal));
    }
    BitBlt(ADC, ALeft, ATop, w, h, dest.Canvas()->Handle(), 0, 0, SRCCOPY);
}

// --- layout ---

void TqxNavBarXPExplorerBarViewInfo::CreateViewResources()
{
    // Takes this view's share of the shell style's resources; ReleaseViewResources gives it back,
    // so the two calls must be paired.
    FResources.Take();
}

void TqxNavBarXPExplorerBarViewInfo::RefreshViewResources()
{
    FResources.Refresh();
}

void TqxNavBarXPExplorerBarViewInfo::ReleaseViewResources()
{
    FResources.Release();
}

Integer TqxNavBarXPExplorerBarViewInfo::GetGroupCaptionHeightAddon() const
{
    // This height and the sign size below depend on the theme alone, not on whether the shell
    // style has pictures; the painters test for both.
    return IsXPExplorerBarThemed() ? 12
                                   : TqxNavBarExplorerBarViewInfo::GetGroupCaptionHeightAddon();
}

TSize TqxNavBarXPExplorerBarViewInfo::GetGroupCaptionSignSize() const
{
    return IsXPExplorerBarThemed() ? TSize{22, 22}
                                   : TqxNavBarExplorerBarViewInfo::GetGroupCaptionSignSize();
}

TqxNavBarStyleValues TqxNavBarXPExplorerBarViewInfo::GetXPBackgroundValues() const
{
    TqxNavBarStyleValues values = GetBackgroundValues();
    if (IsXPExplorerBarThemed()) {
        // The style's own colours go in first, so a gradient colour the theme lacks keeps its
        // styled value while the other is still replaced.
        TColor color1 = values.Color;
        TColor color2 = values.Color2;
        ExplorerBarThemeColor(EBP_HEADERBACKGROUND, -1, TMT_GRADIENTCOLOR1, color1);
        ExplorerBarThemeColor(EBP_HEADERBACKGROUND, -1, TMT_GRADIENTCOLOR2, color2);
        SetOpaqueColors(values, color1, color2, gmVertical);
    }
    return values;
}

TColor TqxNavBarXPExplorerBarGroupViewInfo::GetBorderColor() const
{
    // Three sources in order: the shell style's border colour, then the theme's, then the base
    // class's. clNone means that the shell style sets none. No theme test is needed below, because
    // a failed read leaves the base colour in place.
    const TColor shell = NavBarShellStyleResources().GroupBorderColor;
    if (shell != clNone) {
        return shell;
    }
    TColor color = TqxNavBarExplorerBarGroupViewInfo::GetBorderColor();
    ExplorerBarThemeColor(EBP_NORMALGROUPBACKGROUND, 0, TMT_BORDERCOLOR, color);
    return color;
}

TqxNavBarStyleValues TqxNavBarXPExplorerBarGroupViewInfo::GetBackgroundValues() const
{
    TqxNavBarStyleValues values = TqxNavBarExplorerBarGroupViewInfo::GetBackgroundValues();
    if (IsXPExplorerBarThemed()) {
        TColor color1 = values.Color;
        TColor color2 = values.Color2;
        // Special groups take the normal background part as well; only their captions have a part
        // of their own.
        ExplorerBarFillOrGradient(EBP_NORMALGROUPBACKGROUND, TMT_GRADIENTCOLOR1, color1);
        ExplorerBarFillOrGradient(EBP_NORMALGROUPBACKGROUND, TMT_GRADIENTCOLOR2, color2);
        SetOpaqueColors(values, color1, color2, gmHorizontal);
    }
    return values;
}

TqxNavBarStyleValues TqxNavBarXPExplorerBarGroupViewInfo::GetCaptionValues() const
{
    TqxNavBarStyleValues values = TqxNavBarExplorerBarGroupViewInfo::GetCaptionValues();
    if (IsXPExplorerBarThemed()) {
        // The button painter fills the caption with these colours when it has no picture for it.
        const Integer part
            = (GetState() & sSpecial) != 0 ? EBP_SPECIALGROUPHEAD : EBP_NORMALGROUPHEAD;
        TColor color1 = values.Color;
        TColor color2 = values.Color2;
        ExplorerBarFillOrGradient(part, TMT_GRADIENTCOLOR1, color1);
        ExplorerBarFillOrGradient(part, TMT_GRADIENTCOLOR2, color2);
        SetOpaqueColors(values, color1, color2, gmHorizontal);
    }
    return values;
}

TFont *TqxNavBarXPExplorerBarGroupViewInfo::GetCaptionFont()
{
    const TqxNavBarShellStyleResources *shell = ShellStyle();
    TFont *font = nullptr;
    if (shell != nullptr) {
        // A hot group without a hot font uses the normal caption font; if that is null too, the
        // base class's font is returned.
        font = (GetState() & sHot) != 0 && shell->HotCaptionFont != nullptr ? shell->HotCaptionFont
                                                                            : shell->CaptionFont;
    }
    if (font == nullptr) {
        return TqxNavBarExplorerBarGroupViewInfo::GetCaptionFont();
    }
    return ShellFontCopy(FShellFont, font, true);
}

TColor TqxNavBarXPExplorerBarGroupViewInfo::GetCaptionFontColor() const
{
    const TqxNavBarShellStyleResources *shell = ShellStyle();
    // The normal font is tested even for a hot group, because it is the one read below when there
    // is no hot font.
    if (shell == nullptr || shell->CaptionFont == nullptr) {
        return TqxNavBarExplorerBarGroupViewInfo::GetCaptionFontColor();
    }
    // Comes before the hot test, so a special group's caption stays white while hot.
    if ((GetState() & sSpecial) != 0) {
        return TColor(0xFFFFFF);
    }
    TFont *font = (GetState() & sHot) != 0 && shell->HotCaptionFont != nullptr
                      ? shell->HotCaptionFont
                      : shell->CaptionFont;
    return font->Color();
}

TFont *TqxNavBarXPExplorerBarLinkViewInfo::GetCaptionFont()
{
    const TqxNavBarShellStyleResources *shell = ShellStyle();
    TFont *font = nullptr;
    if (shell != nullptr) {
        font = (GetState() & sHot) != 0 && shell->HotLinkFont != nullptr ? shell->HotLinkFont
                                                                         : shell->LinkFont;
    }
    if (font == nullptr) {
        return TqxNavBarExplorerBarLinkViewInfo::GetCaptionFont();
    }
    // Unlike group captions, enabled links keep the shell font's underline.
    return ShellFontCopy(FShellFont, font, (GetState() & sDisabled) != 0);
}

TColor TqxNavBarXPExplorerBarLinkViewInfo::GetCaptionFontColor() const
{
    const TqxNavBarShellStyleResources *shell = ShellStyle();
    if (shell == nullptr || shell->LinkFont == nullptr) {
        return TqxNavBarExplorerBarLinkViewInfo::GetCaptionFontColor();
    }
    const TqxNavBarObjectStates state = GetState();
    TFont *font = (state & sHot) != 0 && shell->HotLinkFont != nullptr ? shell->HotLinkFont
                                                                       : shell->LinkFont;
    // Hot and disabled can be set together; the hot font's colour is then the one lightened.
    return (state & sDisabled) != 0 ? MixWithWhite(font->Color(), 80) : font->Color();
}

// --- element painters ---

void TqxNavBarXPExplorerBarBackgroundPainter::DoDrawBackground(
    TqcCanvas *ACanvas,
    const TRect &R,
    bool AEraseBackground,
    TColor AEraseColor,
    const TqxNavBarStyleValues &AValues) const
{
    // The bar's own background (the call that erases), not a group's.
    TBitmap *picture = NavBarShellStyleResources().Background;
    // When this fails, the values are painted instead. DrawBackground takes them from
    // GetXPBackgroundValues, so a themed bar without a picture still shows the theme's gradient.
    if (AEraseBackground && picture != nullptr && IsXPExplorerBarThemed()) {
        StretchKeyed(ACanvas, R, picture);
        return;
    }
    TqxNavBarCustomBackgroundPainter::DoDrawBackground(
        ACanvas, R, AEraseBackground, AEraseColor, AValues);
}

void TqxNavBarXPExplorerBarButtonPainter::DoDrawButton(TqcCanvas *ACanvas,
                                                       const TRect &R,
                                                       const TqxNavBarStyleValues &AValues,
                                                       TColor ABorderColor,
                                                       TqxNavBarObjectStates AState) const
{
    TBitmap *picture = CaptionBitmap((AState & sSpecial) != 0);
    // With a picture, neither AValues nor ABorderColor is used, so the group's caption colours do
    // not show.
    if (picture != nullptr && IsXPExplorerBarThemed()) {
        StretchKeyed(ACanvas, R, picture);
        return;
    }
    TqxNavBarCustomButtonPainter::DoDrawButton(ACanvas, R, AValues, ABorderColor, AState);
}

TBitmap *TqxNavBarXPExplorerBarSignPainter::GetSignBitmap(TqxNavBarObjectStates AState)
{
    const TqxNavBarShellStyleResources &res = NavBarShellStyleResources();
    const bool expanded = (AState & sExpanded) != 0;
    const bool hot = (AState & sHot) != 0;
    if ((AState & sSpecial) != 0) {
        // The fallback changes only the group kind and keeps the expanded and hot state. There is
        // none from hot to normal: with no sign for a hot state the result is null, and DoDrawSign
        // leaves the sign to the base class.
        if (TBitmap *own = res.Signs[ShellStyleSignIndex(true, expanded, hot)]) {
            return own;
        }
    }
    return res.Signs[ShellStyleSignIndex(false, expanded, hot)];
}

void TqxNavBarXPExplorerBarSignPainter::DoDrawSign(TqcCanvas *ACanvas,
                                                   const TRect &R,
                                                   TColor ASignColor,
                                                   TColor ACaptionColor,
                                                   TColor ACaptionColor2,
                                                   TqxNavBarObjectStates AState) const
{
    TBitmap *sign = GetSignBitmap(AState);
    if (sign == nullptr || !IsXPExplorerBarThemed()) {
        TqxNavBarExplorerBarSignPainter::DoDrawSign(
            ACanvas, R, ASignColor, ACaptionColor, ACaptionColor2, AState);
        return;
    }
    // The button painter picks its picture by the same function. Over a picture the sign's alpha
    // is blended with what is already on the canvas, so the caption must be painted first. The
    // blend places the sign at its own size in the top left corner, while the keyed drawing
    // stretches it to R.
    if (CaptionBitmap((AState & sSpecial) != 0) != nullptr) {
        AlphaBlendBitmap(R.Left, R.Top, sign, ACanvas->GetHandle());
    } else {
        StretchKeyed(ACanvas, R, sign);
    }
}

// --- painter ---

const TqxNavBarCustomBackgroundPainter &TqxNavBarXPExplorerBarPainter::GetBackgroundPainter() const
{
    return SharedElementPainter<TqxNavBarXPExplorerBarBackgroundPainter>();
}

const TqxNavBarCustomButtonPainter &TqxNavBarXPExplorerBarPainter::GetButtonPainter() const
{
    return SharedElementPainter<TqxNavBarXPExplorerBarButtonPainter>();
}

const TqxNavBarCustomSignPainter &TqxNavBarXPExplorerBarPainter::GetSignPainter() const
{
    return SharedElementPainter<TqxNavBarXPExplorerBarSignPainter>();
}

void TqxNavBarXPExplorerBarPainter::DrawBackground()
{
    TqxNavBarBase *bar = NavBar();
    // The erase flag, true here, is how the background painter tells the bar from a group. The
    // cast is unchecked and relies on the view info class named in this painter's template
    // arguments; a derived painter must keep one that descends from it.
    GetBackgroundPainter().DrawBackground(
        GetqcCanvas(),
        bar->ClientRect(),
        true,
        bar->Color(),
        static_cast<TqxNavBarXPExplorerBarViewInfo *>(ViewInfo())->GetXPBackgroundValues());
}
