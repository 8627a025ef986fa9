#include "ui/navbar/views/xp_views.h"

#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/views/shared_element_painter.h"

namespace {

// Colour properties of the visual-style service.
constexpr Integer TMT_BORDERCOLOR = 3801;
constexpr Integer TMT_FILLCOLOR = 3802;
constexpr Integer TMT_GRADIENTCOLOR1 = 3810;
constexpr Integer TMT_GRADIENTCOLOR2 = 3811;

// Parts of the explorer-bar style.
constexpr Integer EBP_HEADERBACKGROUND = 1;
constexpr Integer EBP_NORMALGROUPBACKGROUND = 5;
constexpr Integer EBP_NORMALGROUPHEAD = 8;
constexpr Integer EBP_SPECIALGROUPHEAD = 12;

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
    AColor = TColor(color);
    return true;
}

/// The fill colour of a part, or else its gradient colour; AColor is left when neither reads.
void ExplorerBarFillOrGradient(Integer APart, Integer AGradientProperty, TColor &AColor)
{
    if (!ExplorerBarThemeColor(APart, 0, TMT_FILLCOLOR, AColor)) {
        ExplorerBarThemeColor(APart, 0, AGradientProperty, AColor);
    }
}

struct TShellStyleSet
{
    TqxNavBarShellStyleResources Resources;
    Integer RefCount = 0;
};

TShellStyleSet &ShellStyleSet()
{
    static TShellStyleSet set;
    return set;
}

} // namespace

bool TqxNavBarXPPainter::DrawThemedPart(TqcCanvas *ACanvas,
                                        const TRect &R,
                                        Integer AStateId,
                                        Integer APartId,
                                        TqxThemedObjectType AType)
{
    const HTHEME theme = OpenThemeForType(AType);
    if (theme == 0) {
        return false;
    }
    UxDrawThemeBackground(theme, ACanvas->Canvas()->DrawingHandle(), APartId, AStateId, &R);
    return true;
}

bool IsXPExplorerBarThemed()
{
    return OpenThemeForType(totExplorerBar) != 0;
}

// --- shell-style resources ---

const TqxNavBarShellStyleResources &NavBarShellStyleResources()
{
    return ShellStyleSet().Resources;
}

void AddRefNavBarShellStyleResources()
{
    // Without a shell-style module nothing loads: the set keeps its empty values.
    ++ShellStyleSet().RefCount;
}

void RefreshNavBarShellStyleResources()
{
    if (ShellStyleSet().RefCount > 0) {
        ShellStyleSet().Resources = {};
    }
}

void ReleaseNavBarShellStyleResources()
{
    if (ShellStyleSet().RefCount > 0 && --ShellStyleSet().RefCount == 0) {
        ShellStyleSet().Resources = {};
    }
}

Integer NavBarShellStyleResourcesRefCount()
{
    return ShellStyleSet().RefCount;
}

void AlphaBlendPixels(const std::vector<Cardinal> &ASource, std::vector<Cardinal> &ADest)
{
    const size_t count = std::min(ASource.size(), ADest.size());
    for (size_t i = 0; i < count; ++i) {
        const Cardinal source = ASource[i];
        const Cardinal dest = ADest[i];
        const Word alpha = Word(source >> 24);
        Cardinal result = Cardinal(alpha) << 24;
        for (Integer shift = 0; shift <= 16; shift += 8) {
            const Word s = Word((source >> shift) & 0xFF);
            const Word d = Word((dest >> shift) & 0xFF);
            // 255 * 255 fits in 16 bits; the sum of both products is at most 255 * 255 too.
            const Word mixed = Word(Word(alpha * s) + Word((255 - alpha) * d));
            result |= Cardinal(Byte((mixed >> 8) + 1)) << shift;
        }
        ADest[i] = result;
    }
}

// --- view 6 ---

void TqxNavBarXP1ViewInfo::AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle)
{
    AssignSideBarStyle(AStyle, {clAppWorkSpace, clNone, clNone, clCaptionText, true});
}

TqxNavBarStyleValues TqxNavBarXP1GroupViewInfo::GetBackgroundValues() const
{
    TqxNavBarStyleValues values = TqxNavBarExplorerBarGroupViewInfo::GetBackgroundValues();
    if (IsDefaultColored(values)) {
        SetOpaqueColors(
            values, MixWithWhite(clInactiveCaption, 40), clInactiveCaption, gmHorizontal);
    }
    return values;
}

TqxNavBarStyleValues TqxNavBarXP1GroupViewInfo::GetCaptionValues() const
{
    TqxNavBarStyleValues values = TqxNavBarExplorerBarGroupViewInfo::GetCaptionValues();
    if (IsDefaultColored(values)) {
        const TColor color2
            = (GetState() & sHot) != 0 ? clActiveCaption : MixWithBlack(clActiveCaption, 60);
        SetOpaqueColors(values, clActiveCaption, color2, gmHorizontal);
    }
    return values;
}

bool TqxNavBarXPSelectionPainter::DrawThemed(TqcCanvas *ACanvas, TqxNavBarLinkViewInfo *ALinkInfo)
{
    const TqxNavBarObjectStates state = ALinkInfo->GetState();
    if (ALinkInfo->Item() == nullptr || !ALinkInfo->Item()->Enabled()
        || (state & (sHot | sPressed | sSelected)) == 0) {
        return false;
    }
    const Integer stateId = (state & (sPressed | sSelected)) != 0 ? 3 : 2;
    return TqxNavBarXPPainter::DrawThemedPart(
        ACanvas, ALinkInfo->GetSelectionRect(), stateId, 1, totToolBar);
}

void TqxNavBarXPScrollButtonsPainter::DoDrawButton(
    TqcCanvas *ACanvas,
    const TRect &R,
    const TqxNavBarCustomButtonPainter &AButtonPainter,
    const TqxNavBarStyleValues &AValues,
    TColor ABorderColor,
    TqxNavBarObjectStates AState,
    bool ATop) const
{
    Integer state = (AState & sPressed) != 0 ? 3 : (AState & sHot) != 0 ? 2 : 1;
    if (!ATop) {
        state += 4;
    }
    if (TqxNavBarXPPainter::DrawThemedPart(ACanvas, R, state, 1, totScrollBar)) {
        ACanvas->ExcludeFromClip(R);
        return;
    }
    TqxNavBarBaseScrollButtonsPainter::DoDrawButton(
        ACanvas, R, AButtonPainter, AValues, ABorderColor, AState, ATop);
}

const TqxNavBarCustomScrollButtonsPainter &TqxNavBarXP1Painter::GetScrollButtonsPainter() const
{
    return SharedElementPainter<TqxNavBarXPScrollButtonsPainter>();
}

const TqxNavBarCustomSelectionPainter &TqxNavBarXP1Painter::GetSelectionPainter() const
{
    return SharedElementPainter<TqxNavBarXPSelectionPainter>();
}

void TqxNavBarXP1Painter::DrawGroupCaptionButton(TqxNavBarGroupViewInfo *AGroupInfo)
{
    TqxNavBarStyleValues values = AGroupInfo->GetCaptionValues();
    const TColor caption = values.Color;
    values.Color = MixWithWhite(caption, 40);
    values.Color2 = (AGroupInfo->GetState() & sHot) != 0 ? MixWithWhite(caption, 80) : caption;
    GetButtonPainter().DrawButton(GetqcCanvas(),
                                  AGroupInfo->CaptionBounds,
                                  values,
                                  AGroupInfo->GetBorderColor(),
                                  AGroupInfo->GetState());
}

void TqxNavBarXP1Painter::DrawLinkSelection(TqxNavBarLinkViewInfo *ALinkInfo)
{
    if (!TqxNavBarXPSelectionPainter::DrawThemed(GetqcCanvas(), ALinkInfo)) {
        TqxNavBarFlatPainter::DrawLinkSelection(ALinkInfo);
    }
}

// --- view 7 ---

void TqxNavBarXPBackgroundPainter::DoDrawBackground(TqcCanvas *ACanvas,
                                                    const TRect &R,
                                                    bool AEraseBackground,
                                                    TColor AEraseColor,
                                                    const TqxNavBarStyleValues &AValues) const
{
    // The tab body.
    if (!TqxNavBarXPPainter::DrawThemedPart(ACanvas, R, 0, 10, totTab)) {
        TqxNavBarCustomBackgroundPainter::DoDrawBackground(
            ACanvas, R, AEraseBackground, AEraseColor, AValues);
    }
}

void TqxNavBarXPButtonPainter::DoDrawButton(TqcCanvas *ACanvas,
                                            const TRect &R,
                                            const TqxNavBarStyleValues &AValues,
                                            TColor ABorderColor,
                                            TqxNavBarObjectStates AState) const
{
    const Integer state = (AState & sPressed) != 0  ? 3
                          : (AState & sHot) != 0    ? 2
                          : (AState & sActive) != 0 ? 5
                                                    : 1;
    if (!TqxNavBarXPPainter::DrawThemedPart(ACanvas, R, state, 1, totButton)) {
        TqxNavBarOfficeButtonPainter::DoDrawButton(ACanvas, R, AValues, ABorderColor, AState);
    }
}

const TqxNavBarCustomBackgroundPainter &TqxNavBarXP2Painter::GetBackgroundPainter() const
{
    return SharedElementPainter<TqxNavBarXPBackgroundPainter>();
}

const TqxNavBarCustomButtonPainter &TqxNavBarXP2Painter::GetButtonPainter() const
{
    return SharedElementPainter<TqxNavBarXPButtonPainter>();
}

const TqxNavBarCustomScrollButtonsPainter &TqxNavBarXP2Painter::GetScrollButtonsPainter() const
{
    return SharedElementPainter<TqxNavBarXPScrollButtonsPainter>();
}

const TqxNavBarCustomSelectionPainter &TqxNavBarXP2Painter::GetSelectionPainter() const
{
    return SharedElementPainter<TqxNavBarXPSelectionPainter>();
}

void TqxNavBarXP2Painter::DrawLinkSelection(TqxNavBarLinkViewInfo *ALinkInfo)
{
    if (!TqxNavBarXPSelectionPainter::DrawThemed(GetqcCanvas(), ALinkInfo)) {
        TqxNavBarOffice1Painter::DrawLinkSelection(ALinkInfo);
    }
}

// --- view 11 ---

void TqxNavBarXPExplorerBarViewInfo::CreateViewResources()
{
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

void TqxNavBarXPExplorerBarPainter::DrawBackground()
{
    TqxNavBarBase *bar = NavBar();
    GetBackgroundPainter().DrawBackground(
        GetqcCanvas(),
        bar->ClientRect(),
        true,
        bar->Color(),
        static_cast<TqxNavBarXPExplorerBarViewInfo *>(ViewInfo())->GetXPBackgroundValues());
}
