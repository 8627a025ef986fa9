/*
 * Draws an explorer bar from skin elements while Windows themes are active and from plain system
 * colours otherwise. The painter helper returns no element when themes are off, and the drawing
 * code then falls back to the simple button and selection painters. The view infos make the same
 * theme check for text colours, so that text and background change together. Caption and link
 * fonts take the desktop font's name in both modes.
 */
#include "ui/navbar/views/vista_view.h"

#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/themes.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/viewinfo/default_style_writer.h"
#include "ui/navbar/views/shared_element_painter.h"

namespace {

// Asked anew on every call and not cached here, so a theme switched on or off at run time counts
// from the next layout or paint.
bool ThemesActive()
{
    return UxIsThemeActive() != 0;
}

// True as soon as one of the three bits is set; other bits, such as sDisabled, make no difference.
bool IsLit(TqxNavBarObjectStates AState)
{
    return (AState & (sHot | sPressed | sSelected)) != 0;
}

const QString DesktopFontName = QStringLiteral("Segoe UI");

} // namespace

// A null result is the signal for "no skin", so callers must be ready for it. The two methods
// below follow the same rule.
TqxSkinElement *TqxNavBarVistaPainterHelper::NavBarBackground()
{
    return ThemesActive() ? TqxNavBarSkinBasedPainterHelper::NavBarBackground() : nullptr;
}

TqxSkinElement *TqxNavBarVistaPainterHelper::NavBarGroupHeader()
{
    return ThemesActive() ? TqxNavBarSkinBasedPainterHelper::NavBarGroupHeader() : nullptr;
}

TqxSkinElement *TqxNavBarVistaPainterHelper::NavBarItem()
{
    return ThemesActive() ? TqxNavBarSkinBasedPainterHelper::NavBarItem() : nullptr;
}

// --- layout ---

TPoint TqxNavBarVistaExplorerBarViewInfo::GetGroupsOrigin() const
{
    return ThemesActive() ? TPoint{1, 1} : TPoint{0, 0};
}

void TqxNavBarVistaExplorerBarViewInfo::AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle)
{
    // The inherited style comes first, since the underline can only be taken out once it has been
    // assigned. Only the hot-tracked item style is changed.
    TqxNavBarExplorerBarViewInfo::AssignDefaultStyle(AStyle);
    if (AStyle->Index() == nbsItemHotTracked) {
        TqxNavBarDefaultStyleWriter(AStyle, NavBar()->GetDefaultStyles())
            .RemoveFontStyle(fsUnderline);
    }
}

TqxNavBarStyleValues TqxNavBarVistaExplorerBarGroupViewInfo::GetCaptionValues() const
{
    TqxNavBarStyleValues values = TqxNavBarExplorerBarGroupViewInfo::GetCaptionValues();
    const TqxNavBarObjectStates state = GetState();
    TColor color = clWindow;
    // Pressed must be tested before IsLit, which is also true for a pressed group. Hot and pressed
    // together give clHotLight, hot or selected alone gives clActiveCaption, and none of them
    // clWindow.
    if ((state & sPressed) != 0) {
        color = clHotLight;
    } else if (IsLit(state)) {
        color = clActiveCaption;
    }
    values.Color = color;
    // Both colours are equal, so the caption is a solid area, and the button painter can fill it
    // from Color alone.
    values.Color2 = color;
    return values;
}

TFont *TqxNavBarVistaExplorerBarGroupViewInfo::GetCaptionFont()
{
    TFont *font = TqxNavBarExplorerBarGroupViewInfo::GetCaptionFont();
    // Reads the style, drops bold and writes it back, so that other styles such as italic survive.
    // The change is made on the font object the base class returned.
    TFontStyles style = font->Style();
    style.Exclude(fsBold);
    font->SetStyle(style);
    font->SetName(DesktopFontName);
    return font;
}

TColor TqxNavBarVistaExplorerBarGroupViewInfo::GetCaptionFontColor() const
{
    if (!ThemesActive()) {
        return IsLit(GetState()) ? clHighlightText : clWindowText;
    }
    // With themes active the text colour comes from the same element as the caption, which keeps
    // it readable on the skin. Without a header element the general group colour is used, not the
    // explorer bar's.
    TqxSkinElement *header = SkinPainterHelperOf(Painter())->NavBarGroupHeader();
    return header != nullptr ? header->TextColor() : TqxNavBarGroupViewInfo::GetCaptionFontColor();
}

TFont *TqxNavBarVistaExplorerBarLinkViewInfo::GetCaptionFont()
{
    TFont *font = TqxNavBarSkinBasedExplorerBarLinkViewInfo::GetCaptionFont();
    font->SetName(DesktopFontName);
    return font;
}

TColor TqxNavBarVistaExplorerBarLinkViewInfo::GetCaptionFontColor() const
{
    // Matches the plain selection fill: a lit link lies on clActiveCaption and needs the highlight
    // text colour, the others use the window text colour.
    if (!ThemesActive()) {
        return IsLit(GetState()) ? clHighlightText : clWindowText;
    }
    return TqxNavBarSkinBasedExplorerBarLinkViewInfo::GetCaptionFontColor();
}

// --- element painters ---

const TqxNavBarVistaExplorerBarButtonPainter &TqxNavBarVistaExplorerBarButtonPainter::Instance()
{
    return SharedElementPainter<TqxNavBarVistaExplorerBarButtonPainter>();
}

void TqxNavBarVistaExplorerBarButtonPainter::DoDrawButton(TqcCanvas *ACanvas,
                                                          const TRect &R,
                                                          const TqxNavBarStyleValues &AValues,
                                                          TColor,
                                                          TqxNavBarObjectStates) const
{
    ACanvas->FillRectWithColor(R, AValues.Color);
}

const TqxNavBarVistaExplorerBarSelectionPainter &
TqxNavBarVistaExplorerBarSelectionPainter::Instance()
{
    return SharedElementPainter<TqxNavBarVistaExplorerBarSelectionPainter>();
}

TqxNavBarCustomSelectionPainter::TColors
TqxNavBarVistaExplorerBarSelectionPainter::GetSelectionColors(TqxNavBarObjectStates, TColor) const
{
    TColors colors;
    // Only the fill is set; the edge colours keep the defaults of TColors.
    colors.Fill = clActiveCaption;
    return colors;
}

// --- painter ---

TqxNavBarVistaExplorerBarPainter::TqxNavBarVistaExplorerBarPainter(TqxNavBarBase *ANavBar)
    : TqxNavBarViewPainter(ANavBar)
{
    // Inside a constructor virtual calls reach no further than this class, so a helper created by
    // this call comes from CreatePainterHelper below, even when a derived painter overrides it.
    PainterHelper();
}

const TqxNavBarCustomButtonPainter &TqxNavBarVistaExplorerBarPainter::GetButtonPainter() const
{
    return TqxNavBarVistaExplorerBarButtonPainter::Instance();
}

const TqxNavBarCustomSelectionPainter &TqxNavBarVistaExplorerBarPainter::GetSelectionPainter() const
{
    return TqxNavBarVistaExplorerBarSelectionPainter::Instance();
}

std::unique_ptr<TqxNavBarSkinBasedPainterHelper>
TqxNavBarVistaExplorerBarPainter::CreatePainterHelper(const TqxSkinName &ASkinName)
{
    return std::make_unique<TqxNavBarVistaPainterHelper>(ASkinName);
}

void TqxNavBarVistaExplorerBarPainter::DrawBackground()
{
    // The inherited background goes first because the skin element is laid over the whole client
    // area; in the other order it would be painted over.
    TqxNavBarSkinBasedExplorerBarPainter::DrawBackground();
    DrawSkinElement(PainterHelper()->NavBarBackground(), GetqcCanvas(), NavBar()->ClientRect());
}

void TqxNavBarVistaExplorerBarPainter::DrawLinkSelection(TqxNavBarLinkViewInfo *ALinkInfo)
{
    // The result says whether the element was drawn. If it was not, the inherited method paints
    // the selection, so a link never gets both.
    if (!DrawSkinElement(PainterHelper()->NavBarItem(),
                         GetqcCanvas(),
                         ALinkInfo->GetSelectionRect(),
                         false,
                         NavBarStateToSkinState(ALinkInfo->GetState()))) {
        TqxNavBarSkinBasedExplorerBarPainter::DrawLinkSelection(ALinkInfo);
    }
}

void TqxNavBarVistaExplorerBarPainter::DrawGroupControlSplitter(
    TqxNavBarExplorerBarGroupViewInfo *AGroupInfo)
{
    const TRect &r = AGroupInfo->SplitterRect;
    const TColor rows[] = {clBtnHighlight, clBtnFace, clBtnFace, clBtnHighlight};
    // Draws up to four rows, each one pixel high, and stops at the rectangle's bottom: a splitter
    // from y = 100 to 103 gets rows 100, 101 and 102 and loses the last highlight line. An empty
    // rectangle draws nothing.
    for (Integer i = 0; i < 4 && r.Top + i < r.Bottom; ++i) {
        GetqcCanvas()->FillRectWithColor({r.Left, r.Top + i, r.Right, r.Top + i + 1}, rows[i]);
    }
}
