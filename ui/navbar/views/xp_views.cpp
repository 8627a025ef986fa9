/*
 * Paints two bar styles, views 6 and 7, with parts of the desktop's visual styles where those open
 * and with ordinary colours where they do not. An element's state is turned into a state number
 * for DrawThemedPart, and on false the base class draws instead. View 6 uses parts for link
 * selections and scroll buttons and mixes its default group colours from the system's caption
 * colours; view 7 uses them for buttons and group areas too. No theme handle is kept here between
 * draws.
 */
#include "ui/navbar/views/xp_views.h"

#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/views/shared_element_painter.h"

// False means that the style did not open and nothing was drawn, so the caller must paint the
// element itself. True means only that it opened; the result of the drawing call is not passed on.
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

// --- view 6 ---

void TqxNavBarXP1ViewInfo::AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle)
{
    AssignSideBarStyle(AStyle, {clAppWorkSpace, clNone, clNone, clCaptionText, true});
}

TqxNavBarStyleValues TqxNavBarXP1GroupViewInfo::GetBackgroundValues() const
{
    TqxNavBarStyleValues values = TqxNavBarExplorerBarGroupViewInfo::GetBackgroundValues();
    // Only default colours are replaced, so a group styled with its own colours keeps them.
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
        // A hot caption gets the same colour twice and so a flat fill; otherwise the gradient runs
        // to a darker shade.
        const TColor color2
            = (GetState() & sHot) != 0 ? clActiveCaption : MixWithBlack(clActiveCaption, 60);
        SetOpaqueColors(values, clActiveCaption, color2, gmHorizontal);
    }
    return values;
}

bool TqxNavBarXPSelectionPainter::DrawThemed(TqcCanvas *ACanvas, TqxNavBarLinkViewInfo *ALinkInfo)
{
    const TqxNavBarObjectStates state = ALinkInfo->GetState();
    // A link without an item, a disabled one or one in none of the three states also gives false,
    // so the callers' fallback runs for these too and not just when the style is missing.
    if (ALinkInfo->Item() == nullptr || !ALinkInfo->Item()->Enabled()
        || (state & (sHot | sPressed | sSelected)) == 0) {
        return false;
    }
    // Pressed and selected share state 3 and win over hot: a link both hot and selected gets 3,
    // one that is only hot gets 2.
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
    // Pressed wins over hot. The upper button uses 1, 2 and 3 for normal, hot and pressed, the
    // lower one the same plus 4: a hot lower button is 2 + 4 = 6.
    Integer state = (AState & sPressed) != 0 ? 3 : (AState & sHot) != 0 ? 2 : 1;
    if (!ATop) {
        state += 4;
    }
    if (TqxNavBarXPPainter::DrawThemedPart(ACanvas, R, state, 1, totScrollBar)) {
        // Keeps later painting on this canvas from covering the button. It must follow the
        // drawing, which it would otherwise clip away.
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
    // Kept aside because values.Color is overwritten before the second colour is worked out from
    // it. The second colour of GetCaptionValues is not used: the gradient ends in the caption
    // colour itself, or in a mix with white while hot.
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
        // The values matter only here; when the tab style opens, the group's colours do not show.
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
    // The first match counts: a pressed active button gets 3, a hot active one 2, and 5 is left
    // for an active button that is neither.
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

namespace {

/// A group's area is the tab body, flat: the style's second colour and picture do not show,
/// without visual styles either. Its one colour stands for the second too, so the fill does not
/// blend towards an unset colour.
void DrawGroupArea(TqcCanvas *ACanvas, const TRect &R, const TqxNavBarStyleValues &AValues)
{
    TqxNavBarStyleValues values = AValues.WithoutPicture();
    values.Color2 = values.Color;
    // The false flag marks a fill without erasing, so clNone stands in the place of the erase
    // colour.
    SharedElementPainter<TqxNavBarXPBackgroundPainter>().DrawBackground(
        ACanvas, R, false, clNone, values);
}

} // namespace

void TqxNavBarXP2Painter::DrawGroupBackground(TqxNavBarGroupViewInfo *AGroupInfo)
{
    DrawGroupArea(GetqcCanvas(), AGroupInfo->ItemsBounds, AGroupInfo->GetBackgroundValues());
}

void TqxNavBarXP2Painter::DrawGroupControl(TqcCanvas *ACanvas,
                                           const TRect &R,
                                           TqxNavBarGroupViewInfo *AGroupInfo)
{
    // A hosted control painted in the bar's style is part of its group's area.
    DrawGroupArea(ACanvas, R, AGroupInfo->GetControlValues());
}

void TqxNavBarXP2Painter::DrawLinkSelection(TqxNavBarLinkViewInfo *ALinkInfo)
{
    // Links that DrawThemed refuses, disabled ones among them, are left to the base class.
    if (!TqxNavBarXPSelectionPainter::DrawThemed(GetqcCanvas(), ALinkInfo)) {
        TqxNavBarOffice1Painter::DrawLinkSelection(ALinkInfo);
    }
}
