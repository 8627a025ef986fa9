/*
 * Paints the navigation pane from rectangles the view info has already worked out.
 * DrawNavBarControl runs the base drawing and then lays header, collapsed strip, overflow panel,
 * splitter, border and size grip over it, so later parts cover earlier ones. Header, overflow
 * panel and splitter first offer themselves to a custom draw handler and fall back to the standard
 * drawing if it does not report them handled. Colours come from the resolved styles or, where
 * these leave them unset, from NavPaneColors, while hover and press looks follow GetPartState.
 * Hint windows are drawn separately, with the controller's hot part deciding between a pane hint
 * and the base hint.
 */
#include "ui/navbar/views/nav_pane_painter.h"

#include "platform/fw/graphics/image_list.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/text.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/drawing.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/windows/window_utils.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/painters/nav_bar_resources.h"
#include "ui/navbar/views/explorer_views.h"
#include "ui/navbar/views/nav_pane_accessibility.h"
#include "ui/navbar/views/nav_pane_controller.h"
#include "ui/navbar/views/nav_pane_popup_view.h"
#include "ui/navbar/views/shared_element_painter.h"

#include <vector>

namespace {

// The image and the remaining fields keep their defaults, so a caller that overwrites resolved
// values with this result has to carry the image over itself.
TqxNavBarStyleValues Gradient(TColor AColor1, TColor AColor2)
{
    TqxNavBarStyleValues values;
    values.Color = AColor1;
    values.Color2 = AColor2;
    values.GradientMode = gmVertical;
    return values;
}

/// The default GroupHeader style's values; default-coloured: the button gradient.
TqxNavBarStyleValues GroupHeaderValues(TqxNavBarViewInfo *AInfo)
{
    TqxNavBarStyleValues values
        = AInfo->DefaultStyle(nbsGroupHeader) != nullptr
              ? TqxNavBarViewInfo::ResolveStyle(nullptr, AInfo->DefaultStyle(nbsGroupHeader))
              : TqxNavBarStyleValues{};
    // One unset colour is enough to replace both, so a style that sets a single colour loses it to
    // the button gradient. The image is saved first because the assignment would wipe it.
    if (values.Color == clNone || values.Color2 == clNone) {
        const TqxNavPaneColors colors = NavPaneColors();
        const TPicture *image = values.Image;
        values = Gradient(colors.Button1, colors.Button2);
        values.Image = const_cast<TPicture *>(image);
    }
    return values;
}

/// The NavigationPaneHeader style's values; default-coloured: the header gradient.
TqxNavBarStyleValues HeaderValues(TqxNavBarNavigationPaneViewInfo *AInfo)
{
    TqxNavBarStyleValues values
        = TqxNavBarViewInfo::ResolveStyle(AInfo->BarCustomStyle(nbcsNavigationPaneHeader),
                                          AInfo->DefaultStyle(nbsNavigationPaneHeader));
    // Here too one unset colour replaces the pair. Of the resolved values only the image survives
    // the replacement, which matters to callers that want alignment: DrawHeaderText resolves the
    // style itself instead of calling this.
    if (values.Color == clNone || values.Color2 == clNone) {
        const TqxNavPaneColors colors = NavPaneColors();
        TPicture *image = values.Image;
        values = Gradient(colors.Header1, colors.Header2);
        values.Image = image;
    }
    return values;
}

// A bitmap larger than R sticks out on both sides, as the offset turns negative; nothing here
// clips it. A null bitmap draws nothing.
void DrawBitmapCentered(TqcCanvas *ACanvas, TBitmap *ABitmap, const TRect &R)
{
    if (ABitmap == nullptr) {
        return;
    }
    ACanvas->DrawGraphic(R.Left + (R.Width() - ABitmap->Width()) / 2,
                         R.Top + (R.Height() - ABitmap->Height()) / 2,
                         ABitmap);
}

// Screen y grows downwards, so a point 3 pixels right of the centre lands 3 pixels above it, and
// one 2 pixels below the centre lands 2 pixels to its right.
TPoint RotateLeft(TPoint P, TPoint C)
{
    return {C.X + (P.Y - C.Y), C.Y - (P.X - C.X)};
}

} // namespace

// The three points keep the order ExplorerBarChevron gives them, and DrawHeaderSign relies on the
// second being the middle point of its polyline. Turning about the centre of R keeps the figure in
// place when R is not square.
std::array<TPoint, 3> NavigationPaneHeaderChevron(const TRect &R, bool AExpanded)
{
    const std::array<TPoint, 3> upright = ExplorerBarChevron(R, AExpanded);
    const TPoint centre{R.Left + R.Width() / 2, R.Top + R.Height() / 2};
    return {RotateLeft(upright[0], centre),
            RotateLeft(upright[1], centre),
            RotateLeft(upright[2], centre)};
}

// --- element painters ---

void TqxNavBarNavigationPaneButtonPainter::DoDrawButton(TqcCanvas *ACanvas,
                                                        const TRect &R,
                                                        const TqxNavBarStyleValues &AValues,
                                                        TColor ABorderColor,
                                                        TqxNavBarObjectStates AState) const
{
    // The base button goes first because the one-pixel border strips lie on the edges of the same
    // rectangle and would be painted over otherwise.
    TqxNavBarCustomButtonPainter::DoDrawButton(ACanvas, R, AValues, ABorderColor, AState);
    ACanvas->DrawBorderStrips(R, ABorderColor, 1);
}

// Used for both the group buttons and the overflow panel's background, which keeps the two looking
// alike.
const TqxNavBarOffice11NavPaneGroupButtonPainter &
TqxNavBarOffice11NavPaneGroupButtonPainter::Instance()
{
    return SharedElementPainter<TqxNavBarOffice11NavPaneGroupButtonPainter>();
}

// The top pixel row is kept out of the button's fill and takes the border colour. The other edges
// get no line here, so buttons stacked without gaps are parted by a single line rather than a
// double one.
void TqxNavBarOffice11NavPaneGroupButtonPainter::DoDrawButton(TqcCanvas *ACanvas,
                                                              const TRect &R,
                                                              const TqxNavBarStyleValues &AValues,
                                                              TColor ABorderColor,
                                                              TqxNavBarObjectStates AState) const
{
    TqxNavBarCustomButtonPainter::DoDrawButton(
        ACanvas, {R.Left, R.Top + 1, R.Right, R.Bottom}, AValues, ABorderColor, AState);
    ACanvas->FillRectWithColor({R.Left, R.Top, R.Right, R.Top + 1}, ABorderColor);
}

// --- factories ---

std::unique_ptr<TqxNavBarController> TqxNavBarNavigationPanePainter::CreateController()
{
    // GetPartState and DrawHintWindow test the controller's type at run time instead of relying on
    // the choice made here.
    if (NavBar()->IsPopupInnerBar()) {
        return std::make_unique<TqxNavBarPopupInnerControlController>(NavBar());
    }
    return std::make_unique<TqxNavBarNavigationPaneController>(NavBar());
}

const TqxNavBarCustomButtonPainter &TqxNavBarNavigationPanePainter::GetButtonPainter() const
{
    return SharedElementPainter<TqxNavBarNavigationPaneButtonPainter>();
}

const TqxNavBarCustomButtonPainter &TqxNavBarOffice11NavPanePainter::GetButtonPainter() const
{
    return SharedElementPainter<TqxNavBarOffice11NavPaneButtonPainter>();
}

// The cast is unchecked, so this painter has to be paired with a navigation pane view info; the
// drawing methods below use the result without a null test.
TqxNavBarNavigationPaneViewInfo *TqxNavBarNavigationPanePainter::PaneViewInfo()
{
    return static_cast<TqxNavBarNavigationPaneViewInfo *>(ViewInfo());
}

// --- part states ---

TqxNavBarPaneAccessibilityHelper *
TqxNavBarNavigationPanePainter::PartAccessibilityHelper(const TqxNavBarPartCode &APart)
{
    // Asking for a part's helper can create the panel's helper as a side effect. Parts without a
    // case here yield null, which GetPartState treats as having no accessibility state.
    TqxNavBarNavigationPaneViewInfo *info = PaneViewInfo();
    switch (APart.MajorPartIndex) {
    case nppOverflowPanelSign:
        return info->OverflowPanel()->AccessibilityHelper()->SignHelper();
    case nppOverflowPanelItem:
        return info->OverflowPanel()->AccessibilityHelper()->ItemHelper(APart.MinorPartIndex);
    case nppHeaderSign:
        return info->HeaderSignAccessibilityHelper();
    case nppItemPanelItem:
        return info->ItemPanel()->AccessibilityHelper()->ItemHelper(APart.MinorPartIndex);
    case nppCollapseBar:
        return info->ItemPanel()->AccessibilityHelper()->CollapseBarHelper();
    default:
        return nullptr;
    }
}

// The controller's state wins; the accessibility helper is asked only when the controller reports
// the part as normal. This lets a part pressed or focused through accessibility look the same as
// one under the mouse.
Integer TqxNavBarNavigationPanePainter::GetPartState(const TqxNavBarPartCode &APart)
{
    auto *controller = dynamic_cast<TqxNavBarNavigationPaneController *>(Controller());
    Integer state = controller != nullptr ? controller->GetPartState(APart) : nppsNormal;
    if (state != nppsNormal) {
        return state;
    }
    TqxNavBarPaneAccessibilityHelper *helper = PartAccessibilityHelper(APart);
    if (helper == nullptr) {
        return state;
    }
    if (helper->IsPressed()) {
        return nppsPressed;
    }
    // Relies on the order of the part constants: focus shows as hot only for parts numbered below
    // nppSplitter. Keep this in mind when adding or moving a constant.
    if (APart.MajorPartIndex < nppSplitter && helper->IsFocused()) {
        return nppsHot;
    }
    return state;
}

// A normal state, or one not listed, paints nothing and leaves what lies beneath. The caller must
// therefore have drawn a background already or, like DrawItemPanelElementBackground, supply one
// for the normal state.
void TqxNavBarNavigationPanePainter::DrawPartBackground(const TRect &R, Integer AState)
{
    const TqxNavPaneColors colors = NavPaneColors();
    TqxNavBarStyleValues values;
    switch (AState) {
    case nppsHot:
        values = Gradient(colors.Hot1, colors.Hot2);
        break;
    case nppsPressed:
    case nppsSelectedHot:
    case nppsDroppedDown:
        values = Gradient(colors.Pressed1, colors.Pressed2);
        break;
    case nppsSelected:
        values = Gradient(colors.Checked1, colors.Checked2);
        break;
    default:
        return;
    }
    GetBackgroundPainter().DrawBackground(GetqcCanvas(), R, false, clNone, values);
}

// --- the whole pane ---

void TqxNavBarNavigationPanePainter::DrawNavBarControl()
{
    // The order matters: the border comes after the parts so that it covers their outer edges, and
    // the size grip comes last, if the view info has given it a rectangle.
    TqxNavBarOffice3Painter::DrawNavBarControl();
    DrawHeader();
    DrawItemPanel();
    DrawOverflowPanel();
    DrawSplitter();
    DrawBorder();
    if (!PaneViewInfo()->SizeGripRect.IsEmpty()) {
        DrawSizeGrip(GetqcCanvas(), PaneViewInfo()->SizeGripRect);
    }
}

// The button fills the caption bounds, so it has to precede text and image. A collapsed pane shows
// the image alone.
void TqxNavBarNavigationPanePainter::DrawGroupCaption(TqxNavBarGroupViewInfo *AGroupInfo)
{
    DrawGroupCaptionButton(AGroupInfo);
    if (!PaneViewInfo()->IsCollapsed()) {
        DrawGroupCaptionText(AGroupInfo);
    }
    if (AGroupInfo->IsCaptionImageVisible()) {
        DrawGroupCaptionImage(AGroupInfo);
    }
}

// Goes to the shared group button painter directly, so a different GetButtonPainter in a derived
// painter does not change how group buttons look.
void TqxNavBarNavigationPanePainter::DrawGroupCaptionButton(TqxNavBarGroupViewInfo *AGroupInfo)
{
    TqxNavBarOffice11NavPaneGroupButtonPainter::Instance().DrawButton(
        GetqcCanvas(),
        AGroupInfo->CaptionBounds,
        AGroupInfo->GetCaptionValues(),
        AGroupInfo->GetBorderColor(),
        AGroupInfo->GetState());
}

void TqxNavBarNavigationPanePainter::DrawGroupCaptionImage(TqxNavBarGroupViewInfo *AGroupInfo)
{
    DrawNavBarImage(GetqcCanvas(),
                    AGroupInfo->GetImageList(),
                    AGroupInfo->GetImageIndex(),
                    AGroupInfo->ImageBounds,
                    true);
}

void TqxNavBarNavigationPanePainter::DrawGroupClient(TqxNavBarGroupViewInfo *AGroupInfo)
{
    // Group buttons have no client area; only the content area draws one.
    if (!AGroupInfo->IsCaptionVisible()) {
        TqxNavBarOffice3Painter::DrawGroupClient(AGroupInfo);
    }
}

void TqxNavBarNavigationPanePainter::DrawBorder()
{
    TqxNavBarBase *bar = NavBar();
    GetqcCanvas()->DrawBorderStrips(
        bar->ClientRect(), PaneViewInfo()->GetBorderColor(), PaneViewInfo()->GetBorderWidth());
}

void TqxNavBarNavigationPanePainter::DrawPopupControl(TqcCanvas *ACanvas,
                                                      const TqxNavBarPopupControlViewInfo &AInfo)
{
    const TRect r = AInfo.PopupRect;
    const TColor border = PaneViewInfo()->GetBorderColor();
    ACanvas->DrawTwoColorFrame(r, border, border);
    // With the content rectangle cut out of the clip, the fill reaches just the ring between the
    // one-pixel frame and the content. Popping the region ends the exclusion for whatever is drawn
    // next on this canvas.
    ACanvas->PushClipRegion();
    ACanvas->ExcludeFromClip(AInfo.ContentRect());
    ACanvas->FillRectWithColor({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, 0xEEC6A9);
    ACanvas->PopClipRegion();
}

std::unique_ptr<TqxNavBarPopupControlViewInfo>
TqxNavBarNavigationPanePainter::CreatePopupControlViewInfo()
{
    return std::make_unique<TqxNavBarPopupControlViewInfo>(NavBar());
}

void TqxNavBarNavigationPanePainter::DrawSizeGrip(TqcCanvas *canvas, const TRect &R)
{
    const Integer frame = PaneViewInfo()->GetBorderWidth();
    // The rectangle is moved up and left by the border width, not shrunk, so that the grip stays
    // off the border drawn before it.
    const TRect r{R.Left - frame, R.Top - frame, R.Right - frame, R.Bottom - frame};
    canvas->GetPen()->SetStyle(psSolid);
    canvas->GetPen()->SetWidth(1);
    canvas->GetPen()->SetColor(clBlack);
    // Three parallel diagonals, 4 pixels apart. With the corner at 100, 100 the first runs from
    // 96, 99 to 100, 95 and the third from 88, 99 to 100, 87.
    for (Integer k = 1; k <= 3; ++k) {
        canvas->MovePenTo(r.Right - 4 * k, r.Bottom - 1);
        canvas->DrawLineTo(r.Right, r.Bottom - 1 - 4 * k);
    }
}

// --- header ---

void TqxNavBarNavigationPanePainter::DrawHeader()
{
    TqxNavBarBase *bar = NavBar();
    if (!bar->OptionsView()->ShowHeader()) {
        return;
    }
    // A handler that draws but leaves this false gets the standard header painted over its work.
    // The overflow panel and the splitter follow the same rule.
    bool handled = false;
    if (bar->OnCustomDraw()->NavigationPaneHeader) {
        bar->OnCustomDraw()->NavigationPaneHeader(bar, GetqcCanvas(), PaneViewInfo(), handled);
    }
    if (!handled) {
        DrawHeaderContent();
    }
}

// The background must come first, since a sign in its normal state has no fill of its own. Without
// the Collapsible option there is no sign, whether or not the pane is collapsed.
void TqxNavBarNavigationPanePainter::DrawHeaderContent()
{
    DrawHeaderBackground();
    if (!PaneViewInfo()->IsCollapsed()) {
        DrawHeaderText();
    }
    if (NavBar()->OptionsBehavior()->NavigationPane()->Collapsible()) {
        DrawHeaderSign();
    }
}

void TqxNavBarNavigationPanePainter::DrawHeaderBackground()
{
    TqxNavBarNavigationPaneViewInfo *info = PaneViewInfo();
    TqxNavBarStyleValues values = HeaderValues(info);
    // The colours are the header's, but the gradient's direction follows the group header style,
    // so changing that style also turns the header's gradient.
    values.GradientMode = GroupHeaderValues(info).GradientMode;
    TRect r = info->HeaderRect;
    // Leaves the top pixel row of the header as it was painted before.
    r.Top += 1;
    GetBackgroundPainter().DrawBackground(GetqcCanvas(), r, false, clNone, values);
}

void TqxNavBarNavigationPanePainter::DrawHeaderText()
{
    TqxNavBarNavigationPaneViewInfo *info = PaneViewInfo();
    TqxNavBarGroup *active = NavBar()->GetActiveGroup();
    // The accelerator marks are taken out here because DT_NOPREFIX below would show them as plain
    // ampersands: a caption of "&Mail" has to appear as "Mail". With no active group, or a hidden
    // one, the header stays without text.
    const QString text = active != nullptr && active->Visible()
                             ? StripAccelChars(active->Caption(), true)
                             : QString();
    TRect r = info->HeaderTextRect;
    r.Left += info->GetHeaderTextIndent();
    const TqxNavBarStyleValues values
        = TqxNavBarViewInfo::ResolveStyle(info->BarCustomStyle(nbcsNavigationPaneHeader),
                                          info->DefaultStyle(nbsNavigationPaneHeader));
    const UINT horz = values.HAlignment == haCenter  ? DT_CENTER
                      : values.HAlignment == haRight ? DT_RIGHT
                                                     : DT_LEFT;
    // DT_VCENTER and DT_BOTTOM work only together with DT_SINGLELINE, so that flag has to stay in
    // the call below.
    const UINT vert = values.VAlignment == vaCenter   ? DT_VCENTER
                      : values.VAlignment == vaBottom ? DT_BOTTOM
                                                      : DT_TOP;
    TCanvas *canvas = GetqcCanvas()->Canvas();
    canvas->Font()->Assign(info->HeaderFont());
    canvas->Font()->SetColor(info->HeaderFontColor());
    // Fetched after the font has been set. The text is drawn straight on this device context,
    // which is why its colour and transparent background are set on it too and not just on the
    // canvas font.
    HDC dc = canvas->DrawingHandle();
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(info->HeaderFontColor()));
    DrawTextOnDC(dc, text, r, horz | vert | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void TqxNavBarNavigationPanePainter::DrawHeaderSign()
{
    TqxNavBarNavigationPaneViewInfo *info = PaneViewInfo();
    const TRect &r = info->HeaderSignRect;
    if (r.IsEmpty()) {
        return;
    }
    const Integer state = GetPartState({nppHeaderSign, -1});
    TColor color = info->HeaderFontColor();
    // A hot or pressed sign gets a background of its own, on which the header's font colour might
    // not stand out, so the chevron changes colour along with it.
    if (state != nppsNormal) {
        DrawPartBackground(r, state);
        color = IsButtonFaceWhite() ? clHighlightText : clBlack;
    }
    const bool expanded = !info->IsCollapsed();
    TqcCanvas *canvas = GetqcCanvas();
    canvas->GetPen()->SetStyle(psSolid);
    canvas->GetPen()->SetWidth(1);
    canvas->GetPen()->SetColor(color);
    // The explorer bar's double chevron turned a quarter to the left; once turned, the second
    // chevron lies four pixels beside the first, and each chevron's thickening line beside it.
    const Integer c = expanded ? 1 : -1;
    const std::array<TPoint, 3> first = NavigationPaneHeaderChevron(r, expanded);
    // Expanded, the second chevron is shifted by 4, collapsed by -4. For points 12, 6 and 9, 9 and
    // 12, 12 with c at 1, the thickening line runs through 12, 5 and 10, 9 and 12, 13.
    for (Integer shift : {0, 4 * c}) {
        const TPoint b{first[0].X + shift, first[0].Y};
        const TPoint a{first[1].X + shift, first[1].Y};
        const TPoint e{first[2].X + shift, first[2].Y};
        canvas->DrawPolyline({b, a, e});
        canvas->DrawPolyline({{b.X, b.Y - 1}, {a.X + c, a.Y}, {e.X, e.Y + 1}});
    }
}

// --- collapsed strip ---

void TqxNavBarNavigationPanePainter::DrawItemPanel()
{
    TqxNavBarNavigationPaneViewInfo *info = PaneViewInfo();
    if (!info->IsCollapsed()) {
        return;
    }
    DrawCollapseBar();
    // The loop index serves both as position in the panel's list and as minor part index, so
    // states reported for a part match the entry drawn.
    for (Integer i = 0; i < info->ItemPanel()->Count(); ++i) {
        DrawItemPanelItem(i, GetPartState({nppItemPanelItem, i}));
    }
}

void TqxNavBarNavigationPanePainter::DrawItemPanelElementBackground(const TRect &R, Integer AState)
{
    TqcCanvas *canvas = GetqcCanvas();
    // DrawPartBackground paints nothing for the normal state, so the strip's elements fill
    // themselves with a blend of the two group header colours, replacing whatever was there.
    if (AState != nppsNormal) {
        DrawPartBackground(R, AState);
    } else {
        const TqxNavBarStyleValues values = GroupHeaderValues(ViewInfo());
        canvas->FillRectWithColor(R, MixColors(values.Color, values.Color2, 50));
    }
    // Drawn after the fill and inside the element's last row, so it separates stacked elements
    // without needing space between them.
    canvas->FillRectWithColor({R.Left, R.Bottom - 1, R.Right, R.Bottom}, clBlack);
}

void TqxNavBarNavigationPanePainter::DrawCollapseBar()
{
    TqxNavBarItemPanelViewInfo *panel = PaneViewInfo()->ItemPanel();
    DrawItemPanelElementBackground(panel->CollapseBarRect, GetPartState({nppCollapseBar, -1}));
    // Font and caption come from the same two getters GetMinHeight measures with. If one side used
    // another font or text, the strip's minimum height would no longer match the caption.
    DrawVerticalText(panel->GetFont(), panel->GetCollapseBarCaption(), panel->CollapseBarRect);
    if (panel->AccessibilityHelper()->CollapseBarHelper()->IsFocused()) {
        const TRect &r = panel->CollapseBarRect;
        // Inset by a pixel at left and right, and ending above the separator row so that the dots
        // do not run into the black line.
        DrawDottedFrame({r.Left + 1, r.Top, r.Right - 1, r.Bottom - 1},
                        PaneViewInfo()->HeaderFontColor());
    }
}

// AIndex must be below the panel's count. The focus frame is drawn last because background,
// caption and image share the entry's rectangle and could cover it.
void TqxNavBarNavigationPanePainter::DrawItemPanelItem(Integer AIndex, Integer AState)
{
    TqxNavBarItemPanelViewInfo *panel = PaneViewInfo()->ItemPanel();
    const TqxNavBarItemPanelViewInfoItem &item = panel->Items(AIndex);
    DrawItemPanelElementBackground(item.ItemRect, AState);
    if (item.Link->Item() != nullptr) {
        DrawVerticalText(panel->GetItemFont(), item.Link->Item()->Caption(), item.CaptionRect);
    }
    DrawNavBarImage(GetqcCanvas(), item.ImageList, item.ImageIndex, item.ImageRect, true);
    TqxNavBarPaneAccessibilityHelper *helper = panel->AccessibilityHelper()->ItemHelper(AIndex);
    if (helper != nullptr && helper->IsFocused()) {
        const TRect &r = item.ItemRect;
        DrawDottedFrame({r.Left + 1, r.Top, r.Right - 1, r.Bottom - 1},
                        PaneViewInfo()->HeaderFontColor());
    }
}

void TqxNavBarNavigationPanePainter::DrawVerticalText(TFont *AFont,
                                                      const QString &AText,
                                                      const TRect &R)
{
    if (AText.isEmpty() || R.IsEmpty()) {
        return;
    }
    TqcCanvas *canvas = GetqcCanvas();
    TCanvas *target = canvas->Canvas();
    target->Font()->Assign(AFont);
    // Measured before the font is turned, so cx is the length along the text and cy its line
    // height; the turn swaps their roles in the position below.
    const TSize extent = canvas->GetTextExtent(AText);
    canvas->PushClipRegion();
    // Captions are not shortened with an ellipsis here, so one longer than R is cut off at its
    // edges instead of running into the neighbouring entry.
    canvas->IntersectClip(R);
    canvas->SetFontAngle(90);
    HDC dc = target->DrawingHandle();
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(PaneViewInfo()->GetCollapseBarFontColor()));
    // A quarter turn to the left: the text runs upwards from its start and its top faces left.
    const Integer x = R.Left + (R.Width() - extent.cy) / 2;
    // The start point is the lower end of the text. In a rectangle 24 wide from 100 to 200, a text
    // 60 long and 14 high starts at x 5 and y 180 and runs up to 120, leaving 20 pixels at both
    // ends.
    const Integer y = R.Top + (R.Height() + extent.cx) / 2;
    TextOut(dc, x, y, AText);
    // Without this reset, text drawn later on the same canvas would come out turned as well.
    canvas->SetFontAngle(0);
    canvas->PopClipRegion();
}

// --- overflow panel and splitter ---

void TqxNavBarNavigationPanePainter::DrawOverflowPanel()
{
    TqxNavBarBase *bar = NavBar();
    if (!bar->OptionsView()->ShowOverflowPanel()) {
        return;
    }
    bool handled = false;
    if (bar->OnCustomDraw()->NavigationPaneOverflowPanel) {
        bar->OnCustomDraw()->NavigationPaneOverflowPanel(
            bar, GetqcCanvas(), PaneViewInfo(), handled);
    }
    if (!handled) {
        DrawOverflowPanelContent();
    }
}

// The background has to be first: sign and buttons in their normal state paint no fill and would
// otherwise sit on whatever the base drawing left there.
void TqxNavBarNavigationPanePainter::DrawOverflowPanelContent()
{
    DrawOverflowPanelBackground();
    DrawOverflowPanelSign();
    DrawOverflowPanelItems();
}

void TqxNavBarNavigationPanePainter::DrawOverflowPanelBackground()
{
    TqxNavBarNavigationPaneViewInfo *info = PaneViewInfo();
    // The state is passed as 0, so the panel as a whole does not react to the pointer; hover and
    // press show on the sign and the individual buttons.
    TqxNavBarOffice11NavPaneGroupButtonPainter::Instance().DrawButton(GetqcCanvas(),
                                                                      info->OverflowPanel()->Rect,
                                                                      GroupHeaderValues(info),
                                                                      info->GetBorderColor(),
                                                                      0);
}

void TqxNavBarNavigationPanePainter::DrawOverflowPanelSign()
{
    TqxNavBarOverflowPanelViewInfo *panel = PaneViewInfo()->OverflowPanel();
    TBitmap *bitmap = NavBarNavPaneBitmap(npbOverflow);
    // In a panel too narrow for it, the sign's left edge reaches or passes the panel's own, and
    // the sign is left out rather than drawn across the edge.
    if (bitmap == nullptr || panel->SignRect.Left <= panel->Rect.Left) {
        return;
    }
    DrawPartBackground(panel->SignRect, GetPartState({nppOverflowPanelSign, -1}));
    DrawBitmapCentered(GetqcCanvas(), bitmap, panel->SignRect);
}

void TqxNavBarNavigationPanePainter::DrawOverflowPanelItems()
{
    TqxNavBarOverflowPanelViewInfo *panel = PaneViewInfo()->OverflowPanel();
    const bool small = NavBar()->OptionsView()->OverflowPanelUseSmallImages();
    // Bounded by VisibleItemCount and not by the panel's count, so entries beyond it are not drawn
    // even though they are in the list.
    for (Integer i = 0; i < panel->VisibleItemCount; ++i) {
        const TqxNavBarOverflowPanelViewInfoItem &item = panel->Items(i);
        DrawPartBackground(item.ButtonRect, GetPartState({nppOverflowPanelItem, i}));
        TCustomImageList *images = panel->GetImageList();
        const Integer index = panel->GetImageIndex(item.Group);
        // A group without a usable image gets a default bitmap in the size the option asks for,
        // drawn unscaled from the top left of the image rectangle. If that bitmap is missing too,
        // just the button background remains.
        if (IsImageIndexValid(images, index)) {
            DrawNavBarImage(GetqcCanvas(), images, index, item.ImageRect, true);
        } else if (TBitmap *bitmap
                   = NavBarNavPaneBitmap(small ? npbDefaultSmall : npbDefaultLarge)) {
            GetqcCanvas()->DrawGraphic(item.ImageRect.Left, item.ImageRect.Top, bitmap);
        }
    }
}

void TqxNavBarNavigationPanePainter::DrawSplitter()
{
    TqxNavBarBase *bar = NavBar();
    // The splitter depends on the overflow panel's option: hiding the panel hides the splitter and
    // also keeps its custom draw handler from being called.
    if (!bar->OptionsView()->ShowOverflowPanel()) {
        return;
    }
    bool handled = false;
    if (bar->OnCustomDraw()->NavigationPaneSplitter) {
        bar->OnCustomDraw()->NavigationPaneSplitter(bar, GetqcCanvas(), PaneViewInfo(), handled);
    }
    if (!handled) {
        DrawSplitterContent();
    }
}

void TqxNavBarNavigationPanePainter::DrawSplitterContent()
{
    const TRect &r = PaneViewInfo()->SplitterRect;
    if (r.IsEmpty()) {
        return;
    }
    TqcCanvas *canvas = GetqcCanvas();
    canvas->FillRectWithColor({r.Left, r.Top, r.Right, r.Top + 1}, clWhite);
    // Under an Office 2003 colour scheme the splitter continues the header's look, whatever
    // colours the header was given; without one it has colours of its own.
    const TqxNavPaneColors colors = NavPaneColors();
    TqxNavBarStyleValues values = Gradient(colors.Splitter1, colors.Splitter2);
    if (GetOffice11Scheme() != osNone) {
        values = HeaderValues(PaneViewInfo());
        // Keeps a picture set for the header from being drawn a second time in the splitter; only
        // the header's colours and gradient are meant to carry on.
        values.Image = nullptr;
    }
    GetBackgroundPainter().DrawBackground(
        canvas, {r.Left, r.Top + 1, r.Right, r.Bottom}, false, clNone, values);
    DrawSplitterSign();
}

void TqxNavBarNavigationPanePainter::DrawSplitterSign()
{
    TqxNavBarNavigationPaneViewInfo *info = PaneViewInfo();
    TBitmap *bitmap = NavBarNavPaneBitmap(npbSplitter);
    if (bitmap == nullptr) {
        return;
    }
    const TRect &r = info->SplitterRect;
    const Integer left = r.Left + (r.Width() - bitmap->Width()) / 2;
    // Leaves the sign out when it does not fit. With the panel's left edge at 0 and a bitmap 35
    // wide, a splitter of 200 gives 82 and the sign is drawn, while one of 30 gives -2 and it is
    // not.
    if (left > info->OverflowPanel()->Rect.Left) {
        DrawBitmapCentered(GetqcCanvas(), bitmap, r);
    }
}

// --- hints ---

void TqxNavBarNavigationPanePainter::DrawHintWindow(TqcCanvas *ACanvas, const TRect &R)
{
    // A major index of 0 or more means the pointer is on one of the pane's own parts, the same
    // test CalcHintInfo uses when it fills in the hint text. Hints of groups and links go to the
    // base painter.
    auto *pane = dynamic_cast<TqxNavBarNavigationPaneController *>(Controller());
    if (pane != nullptr && pane->HotPart().MajorPartIndex >= 0) {
        DrawOverflowPanelHint(ACanvas, R);
        return;
    }
    TqxNavBarViewPainter::DrawHintWindow(ACanvas, R);
}

void TqxNavBarNavigationPanePainter::DrawOverflowPanelHint(TqcCanvas *ACanvas, const TRect &R)
{
    TqxNavBarBase *bar = NavBar();
    TqxNavBarCustomDrawEvents *events = bar->OnCustomDraw();
    bool handled = false;
    if (events->NavigationPaneOverflowPanelHint) {
        // The group of the overflow button under the pointer, if that is the part.
        TqxNavBarGroup *group = nullptr;
        const TqxNavBarPartCode part = Controller()->HotPart();
        TqxNavBarOverflowPanelViewInfo *panel = PaneViewInfo()->OverflowPanel();
        // The group stays null for parts other than an overflow button, so a handler has to cope
        // with that. The index is checked against the panel's list before use, because the hot
        // part is kept by the controller, apart from that list.
        if (part.MajorPartIndex == nppOverflowPanelItem && part.MinorPartIndex >= 0
            && part.MinorPartIndex < panel->Count()) {
            group = panel->Items(part.MinorPartIndex).Group;
        }
        events->NavigationPaneOverflowPanelHint(
            bar, ACanvas, group, ViewInfo()->ShownHintText, R, handled);
    }
    if (!handled) {
        DoDrawHint(ACanvas, R);
    }
}
