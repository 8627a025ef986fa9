// Headers, bands, strips, tabs, navigation buttons, progress, panels and themed text of the
// visual-style painter.

#include "platform/win/gdi/gdi_constants.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/bitmaps.h"
#include "ui/common/graphics/drawing.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/themes.h"
#include "ui/common/painters/internal/visual_style_helpers.h"
#include "ui/common/painters/winxp_painter.h"

#include <algorithm>
#include <memory>

using namespace theme_parts;

// Draws the header, band, strip, tab, progress, panel and group box elements with the system's
// visual styles. As a rule a method asks OpenThemeForType for the theme of its element and, when
// that gives null, hands the same arguments to the base painter, so the choice is made anew on
// each call. Painting goes through DrawPart, and captions of headers, band cells and tabs go
// through PaintThemedText with the part and state just drawn. The size and border queries read the
// same themes as the painting methods, so layout and drawing must be changed together. Theme
// handles are not closed here.
void TqcWinXPLookAndFeelPainter::PaintThemedText(TqcCanvas *ACanvas,
                                                 HTHEME ATheme,
                                                 Integer APart,
                                                 Integer AState,
                                                 const TRect &,
                                                 const TRect &ATextRect,
                                                 TqcHorzAlignment AHorzAlignment,
                                                 TqcVertAlignment AVertAlignment,
                                                 bool AMultiLine,
                                                 bool AEndEllipsis,
                                                 bool AShowPrefix,
                                                 const QString &AText,
                                                 TFont *AFont,
                                                 TColor ATextColor,
                                                 TColor) const
{
    // Returning here leaves the canvas font and its colour as they were; past this point both may
    // change and are not put back.
    if (AText.isEmpty()) {
        return;
    }
    if (AFont != nullptr) {
        ACanvas->SetFont(AFont);
    }
    // With a null AFont the canvas keeps its current font, and just the colour is replaced. The
    // colour has to come after SetFont, since it is set on the font the canvas then holds.
    ACanvas->GetFont()->SetColor(ATextColor);
    TRect r = ATextRect;
    // DrawText honours DT_VCENTER and DT_BOTTOM for single-line text only, so for wrapped text the
    // rectangle itself is moved to the wanted height first. The copy r takes that change, and
    // ATextRect stays as given.
    if (AMultiLine) {
        static constexpr Integer vertical[] = {0, 1, 2};
        ACanvas->AlignTextRectVertically(
            r, AText, vertical[AVertAlignment], true, AShowPrefix, true, false);
    }
    // Both tables are indexed by the value of the alignment enum, so their order must follow the
    // order of its members: a vertical alignment with value 2 gives DT_VCENTER. A member added to
    // either enum needs an entry here, or the read runs past the table.
    static constexpr UINT horz[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    static constexpr UINT vert[] = {DT_TOP, DT_BOTTOM, DT_VCENTER};
    UINT flags = horz[AHorzAlignment] | vert[AVertAlignment] | DT_EDITCONTROL;
    if (AEndEllipsis) {
        flags |= DT_END_ELLIPSIS;
    }
    // Without DT_NOPREFIX an ampersand would be taken as a mnemonic mark and vanish from the text,
    // which would spoil captions that hold plain data.
    if (!AShowPrefix) {
        flags |= DT_NOPREFIX;
    }
    // Exactly one of the two flags is set. DT_SINGLELINE is also what makes the vertical alignment
    // flags chosen above take effect.
    flags |= AMultiLine ? DT_WORDBREAK : DT_SINGLELINE;
    // The length of -1 tells the theme API that the text ends at its terminating null, so no count
    // is passed.
    UxDrawThemeTextW(ATheme, ACanvas->GetHandle(), APart, AState, AText, -1, flags, 0, &r);
}

// Background and text use the same part and state, so the theme can match them. ANeighbors,
// ABorders, AOnCustomDraw and AFlag matter only to the base painter; the themed path does not read
// them.
void TqcWinXPLookAndFeelPainter::PaintHeader(TqcCanvas *ACanvas,
                                             const TRect &R,
                                             const TRect &ATextRect,
                                             Integer ANeighbors,
                                             Integer ABorders,
                                             TqcElementState AState,
                                             const TqcCellText &AText,
                                             TColor AColor,
                                             const TqcCustomDrawHandler &AOnCustomDraw,
                                             bool AIsLast,
                                             bool AFlag) const
{
    HTHEME theme = OpenThemeForType(totHeader);
    if (theme == nullptr) {
        TqcStandardLookAndFeelPainter::PaintHeader(ACanvas,
                                                   R,
                                                   ATextRect,
                                                   ANeighbors,
                                                   ABorders,
                                                   AState,
                                                   AText,
                                                   AColor,
                                                   AOnCustomDraw,
                                                   AIsLast,
                                                   AFlag);
        return;
    }
    const Integer state = HeaderState(AState);
    const TqxOffice11Scheme scheme = GetOffice11Scheme();
    // Part 3 needs three things at once: the last header, state 1, and the blue or olive scheme. A
    // last header whose state maps to 2, or one under another scheme, falls back to part 1 like
    // the headers before it.
    const Integer part = AIsLast && state == 1 && (scheme == osBlue || scheme == osOlive) ? 3 : 1;
    DrawPart(theme, ACanvas, part, state, R);
    // A pressed header moves its text one pixel right and down, so a text rectangle starting at
    // (4, 2) is drawn from (5, 3). The background stays in place. Prefix handling is off, so
    // ampersands in captions appear as typed.
    PaintThemedText(ACanvas,
                    theme,
                    part,
                    state,
                    R,
                    AState == cesPressed ? RectOffsetXY(ATextRect, 1, 1) : ATextRect,
                    AText.HorzAlignment,
                    AText.VertAlignment,
                    AText.MultiLine,
                    AText.EndEllipsis,
                    false,
                    AText.Text,
                    AText.Font,
                    AText.TextColor,
                    AColor);
}

// The button face colour is laid down first so that pixels the theme leaves transparent do not
// show old content. PaintHeader then does the rest, including the unthemed case, and is told of no
// neighbours.
void TqcWinXPLookAndFeelPainter::PaintHeaderSection(TqcCanvas *ACanvas,
                                                    const TRect &R,
                                                    const TRect &ATextRect,
                                                    Integer,
                                                    Integer ABorders,
                                                    TqcElementState AState,
                                                    const TqcCellText &AText,
                                                    TColor AColor) const
{
    ACanvas->FillRectWithColor(R, clBtnFace);
    PaintHeader(ACanvas, R, ATextRect, 0, ABorders, AState, AText, AColor);
}

Integer TqcWinXPLookAndFeelPainter::GetHeaderBorderWidth() const
{
    if (HTHEME theme = OpenThemeForType(totHeader)) {
        const TRect c = ContentRect100(theme, 1, 1);
        // The left and top insets are averaged with integer division and kept at 1 or more. Insets
        // of 3 and 2 give 5 / 2 = 2, while 0 and 1 give 0, which is raised to 1.
        return std::max<Integer>(1, (c.Left + c.Top) / 2);
    }
    return TqcStandardLookAndFeelPainter::GetHeaderBorderWidth();
}

// The themed result takes the same width off all four sides and ignores AState, so the content
// does not move between states. With a width of 2, a section from (0, 0) to (80, 20) leaves (2, 2)
// to (78, 18).
TRect TqcWinXPLookAndFeelPainter::CalcHeaderSectionContentRect(const TRect &R,
                                                               TqcElementState AState) const
{
    if (OpenThemeForType(totHeader) != nullptr) {
        const Integer w = GetHeaderBorderWidth();
        return RectInflated(R, -w, -w);
    }
    return TqcStandardLookAndFeelPainter::CalcHeaderSectionContentRect(R, AState);
}

// The caption is centred in the whole of R and no room is set aside for the arrows. They are drawn
// last because the header background would otherwise cover them.
void TqcWinXPLookAndFeelPainter::PaintHeaderWithArrows(
    TqcCanvas *ACanvas,
    const TRect &R,
    const QString &AText,
    Integer ANeighbors,
    const TqcViewParams &AViewParams,
    TFont *AFont,
    TColor ATextColor,
    Integer AArrows,
    Integer AArrowInset,
    const TqcCustomDrawHandler &AOnCustomDraw) const
{
    const TqcCellText text{AText, AFont, ATextColor, haCenter, vaCenter};
    // A header counts as last when its neighbour bits lack qcBorderRight, which lets PaintHeader
    // consider the separate part for the final header.
    PaintHeader(ACanvas,
                R,
                R,
                ANeighbors,
                qcBordersAll,
                cesNormal,
                text,
                AViewParams.Color,
                AOnCustomDraw,
                (ANeighbors & qcBorderRight) == 0);
    DrawHeaderArrows(ACanvas, R, clWindowText, AArrowInset, AArrows);
}

// Part and state 0 ask for the edge alone. BDR_RAISEDINNER with BF_RECT gives one thin line on all
// four sides, and GetBandBorderWidth reports 1 under the same theme test to match it.
void TqcWinXPLookAndFeelPainter::PaintBandFrame(TqcCanvas *ACanvas, const TRect &R) const
{
    if (HTHEME theme = OpenThemeForType(totEdit)) {
        UxDrawThemeEdge(theme, ACanvas->GetHandle(), 0, 0, &R, BDR_RAISEDINNER, BF_RECT, nullptr);
        return;
    }
    TqcStandardLookAndFeelPainter::PaintBandFrame(ACanvas, R);
}

// The text area comes from CalcBandCellTextRect rather than from the caller. Ellipsis and prefix
// handling are both off, so AText.EndEllipsis has no effect once a theme is found.
void TqcWinXPLookAndFeelPainter::PaintBandCell(TqcCanvas *ACanvas,
                                               const TRect &R,
                                               const TqcCellText &AText,
                                               TColor AColor,
                                               const TqcCustomDrawHandler &AOnCustomDraw) const
{
    HTHEME theme = OpenThemeForType(totTrackBar);
    if (theme == nullptr) {
        TqcStandardLookAndFeelPainter::PaintBandCell(ACanvas, R, AText, AColor, AOnCustomDraw);
        return;
    }
    DrawPart(theme, ACanvas, 1, 1, R);
    PaintThemedText(ACanvas,
                    theme,
                    1,
                    1,
                    R,
                    CalcBandCellTextRect(R),
                    AText.HorzAlignment,
                    AText.VertAlignment,
                    AText.MultiLine,
                    false,
                    false,
                    AText.Text,
                    AText.Font,
                    AText.TextColor,
                    AColor);
}

Integer TqcWinXPLookAndFeelPainter::GetBandBorderWidth() const
{
    return OpenThemeForType(totEdit) != nullptr
               ? 1
               : TqcStandardLookAndFeelPainter::GetBandBorderWidth();
}

// The left inset stands for every side. It is read from part 1 in state 1, the pair PaintBandCell
// draws, so a change of part there has to be repeated here.
Integer TqcWinXPLookAndFeelPainter::GetBandCellBorderWidth() const
{
    if (HTHEME theme = OpenThemeForType(totTrackBar)) {
        return ContentRect100(theme, 1, 1).Left;
    }
    return TqcStandardLookAndFeelPainter::GetBandCellBorderWidth();
}

Integer TqcWinXPLookAndFeelPainter::GetBandCellOffset() const
{
    return OpenThemeForType(totTrackBar) != nullptr
               ? 1
               : TqcStandardLookAndFeelPainter::GetBandCellOffset();
}

// Part 19 of the window theme is also the one GetStripCloseButtonSize measures, so the two must
// keep naming the same part.
void TqcWinXPLookAndFeelPainter::PaintStripCloseButton(TqcCanvas *ACanvas,
                                                       const TRect &R,
                                                       TqcElementState AState) const
{
    if (HTHEME theme = OpenThemeForType(totWindow)) {
        DrawPart(theme, ACanvas, 19, SimpleState(AState), R);
        return;
    }
    TqcStandardLookAndFeelPainter::PaintStripCloseButton(ACanvas, R, AState);
}

// AActive has no influence on the themed look; it is passed on only when the base painter takes
// over.
void TqcWinXPLookAndFeelPainter::PaintStripDropDownButton(TqcCanvas *ACanvas,
                                                          const TRect &R,
                                                          TqcElementState AState,
                                                          bool AActive) const
{
    if (HTHEME theme = OpenThemeForType(totComboBox)) {
        DrawPart(theme, ACanvas, 1, SimpleState(AState), R);
        return;
    }
    TqcStandardLookAndFeelPainter::PaintStripDropDownButton(ACanvas, R, AState, AActive);
}

TPoint TqcWinXPLookAndFeelPainter::GetStripCheckBoxSize() const
{
    TSize size;
    HTHEME theme = OpenThemeForType(totButton);
    // The null test has to come first, since PartSize needs a theme. The size is read only after
    // PartSize reports success; a failed query leads to the base painter's size.
    // GetCheckButtonSize makes the same query, so both give equal boxes under one theme.
    if (theme != nullptr && PartSize(theme, 3, 5, SizeTrue, size)) {
        return {size.cx, size.cy};
    }
    return TqcStandardLookAndFeelPainter::GetStripCheckBoxSize();
}

TPoint TqcWinXPLookAndFeelPainter::GetStripCloseButtonSize() const
{
    TSize size;
    HTHEME theme = OpenThemeForType(totWindow);
    if (theme != nullptr && PartSize(theme, 19, 1, SizeTrue, size)) {
        // Four pixels are added to each dimension of the theme's own size, so a glyph of 13 by 13
        // gives a button of 17 by 17.
        return {size.cx + 4, size.cy + 4};
    }
    return TqcStandardLookAndFeelPainter::GetStripCloseButtonSize();
}

// The tab body may take a detour through a rotated bitmap, but the text is drawn straight onto
// ACanvas at the end. Two rectangles steer the body: item is what the theme fills, and clip is
// what may show, so edges are hidden by pushing item beyond clip.
void TqcWinXPLookAndFeelPainter::PaintTab(TqcCanvas *ACanvas,
                                          const TRect &R,
                                          Integer ABorders,
                                          const QString &AText,
                                          TqcElementState AState,
                                          bool AVertical,
                                          TFont *AFont,
                                          TColor ATextColor,
                                          TColor AColor,
                                          bool AShowPrefix) const
{
    HTHEME theme = OpenThemeForType(totTab);
    if (theme == nullptr) {
        TqcStandardLookAndFeelPainter::PaintTab(
            ACanvas, R, ABorders, AText, AState, AVertical, AFont, ATextColor, AColor, AShowPrefix);
        return;
    }
    // A vertical tab is drawn lying down in a bitmap and turned upright afterwards; the bitmap
    // takes the tab's pixels as they are and goes back onto them one to one. Lying down, its
    // bottom is the side that joins the pane; upright, that is its right.
    std::unique_ptr<TqcBitmap32> bitmap;
    TqcCanvas *canvas = ACanvas;
    TRect clip = R;
    if (AVertical) {
        bitmap = std::make_unique<TqcBitmap32>(R.Width(), R.Height());
        // The pixels already on the canvas are brought along so that transparent parts of the tab,
        // and the row the clip leaves out, still show the real background after the copy back.
        bitmap->CanvasWrapper()->CopyRectFrom(bitmap->GetClientRect(), ACanvas->Canvas(), R);
        bitmap->Rotate(2);
        canvas = bitmap->CanvasWrapper();
        // After the turn the bitmap's width and height have changed places, so the rectangle must
        // be read again here. A tab 24 wide and 80 high is now 80 wide and 24 high.
        clip = bitmap->GetClientRect();
    }
    const Integer leading = AVertical ? qcBorderTop : qcBorderLeft;
    const Integer trailing = AVertical ? qcBorderBottom : qcBorderRight;
    // For a horizontal tab without a left border, item starts two pixels further left while clip
    // stays put. With R.Left at 10 the theme draws from 8 and the first two columns, where the
    // edge lies, are cut off. A missing right border works the same way.
    TRect item = clip;
    if ((ABorders & leading) == 0) {
        item.Left -= 2;
    }
    if ((ABorders & trailing) == 0) {
        item.Right += 2;
    }
    // For a bottom at 30, a pressed tab is drawn to 31 and clipped at 30, which hides its lowest
    // row. Any other tab is drawn to 30 and clipped at 29, so the last row keeps what was there
    // before.
    if (AState == cesPressed) {
        ++item.Bottom;
    } else {
        --clip.Bottom;
    }
    const Integer state = SimpleState(AState);
    DrawPart(theme, canvas, 1, state, item, &clip);
    // Rotate(1) undoes the earlier Rotate(2), and only then do the pixels fit R again. The canvas
    // is switched back because text drawn into the bitmap after this copy would never be seen. For
    // the 24 by 80 tab, a lying clip of 80 by 23 becomes 23 wide and 80 high.
    if (AVertical) {
        bitmap->Rotate(1);
        ACanvas->CopyRectFrom(R, bitmap->Canvas(), bitmap->GetClientRect());
        canvas = ACanvas;
        // Upright again, the clip keeps the side it gave up lying down.
        clip = {R.Left, R.Top, R.Left + clip.Height(), R.Top + clip.Width()};
    }
    TRect text = clip;
    // A pressed tab loses one pixel of text area at the top and one at the bottom. The text is
    // centred, so its middle stays where it was within the clip.
    if (AState == cesPressed) {
        text = RectInflated(text, 0, -1);
    }
    PaintThemedText(canvas,
                    theme,
                    1,
                    state,
                    R,
                    text,
                    haCenter,
                    vaCenter,
                    false,
                    false,
                    AShowPrefix,
                    AText,
                    AFont,
                    ATextColor,
                    AColor);
}

// Nothing is drawn when the tab theme is present; only the unthemed look needs a separate frame.
void TqcWinXPLookAndFeelPainter::PaintTabFrame(TqcCanvas *ACanvas,
                                               const TRect &AStripRect,
                                               Integer ASide,
                                               Integer ABorders,
                                               bool AVertical) const
{
    if (OpenThemeForType(totTab) == nullptr) {
        TqcStandardLookAndFeelPainter::PaintTabFrame(
            ACanvas, AStripRect, ASide, ABorders, AVertical);
    }
}

void TqcWinXPLookAndFeelPainter::PaintTabPane(TqcCanvas *ACanvas,
                                              const TRect &R,
                                              Integer ASides,
                                              bool AVertical) const
{
    HTHEME theme = OpenThemeForType(totTab);
    if (theme == nullptr) {
        TqcStandardLookAndFeelPainter::PaintTabPane(ACanvas, R, ASides, AVertical);
        return;
    }
    // The pane's own edge on the tab side falls outside the rect, where the clip cuts it off.
    const TRect c = ContentRect(theme, 9, 0, R);
    // The far margin is often thicker than the near one, and the surplus is pushed outside the
    // clip. For R from 0 to 200 and content from 2 to 196, the right side becomes 200 + 0 + 200 -
    // 196 - 2 = 202: the margins are 4 and 2, so two pixels are hidden.
    TRect r = R;
    if (AVertical) {
        r.Bottom = R.Bottom + R.Top + R.Bottom - c.Bottom - c.Top;
        r.Right = R.Right + 10;
    } else {
        r.Right = R.Right + R.Left + R.Right - c.Right - c.Left;
        r.Bottom = R.Bottom + 10;
    }
    DrawPart(theme, ACanvas, 9, 0, r, &R);
}

// A theme settles the answer for both orientations; AVertical counts only when the base painter is
// asked.
bool TqcWinXPLookAndFeelPainter::IsTabPaintingSupported(bool AVertical) const
{
    return OpenThemeForType(totTab) != nullptr
           || TqcStandardLookAndFeelPainter::IsTabPaintingSupported(AVertical);
}

bool TqcWinXPLookAndFeelPainter::HotTracksTabs(bool AVertical) const
{
    return OpenThemeForType(totTab) != nullptr
           || TqcStandardLookAndFeelPainter::HotTracksTabs(AVertical);
}

Integer TqcWinXPLookAndFeelPainter::GetTabBorderWidth(bool AVertical) const
{
    return OpenThemeForType(totTab) != nullptr
               ? 1
               : TqcStandardLookAndFeelPainter::GetTabBorderWidth(AVertical);
}

// Row markers have no themed form here: the shared flat painter draws them whether or not visual
// styles are active.
void TqcWinXPLookAndFeelPainter::PaintRowMarkerCell(TqcCanvas *ACanvas,
                                                    const TRect &R,
                                                    TqcRowMarkerKind AKind,
                                                    TColor AColor,
                                                    const TqcCustomDrawHandler &AOnCustomDraw) const
{
    TqcFlatLookAndFeelPainter::Instance()->PaintRowMarkerCell(
        ACanvas, R, AKind, AColor, AOnCustomDraw);
}

void TqcWinXPLookAndFeelPainter::PaintNavButtonBody(TqcCanvas *ACanvas,
                                                    const TRect &R,
                                                    const TRect &AArrowRect,
                                                    bool AIsNext,
                                                    TqcElementState AState) const
{
    HTHEME theme = OpenThemeForType(totTab);
    if (theme == nullptr) {
        TqcStandardLookAndFeelPainter::PaintNavButtonBody(ACanvas, R, AArrowRect, AIsNext, AState);
        return;
    }
    // A tab item turned on its side, its open edge toward the neighbouring button.
    TqcBitmap32 bitmap(R.Width(), R.Height());
    // The background is copied first so that transparent corners of the tab item keep what lies
    // behind the button.
    bitmap.CanvasWrapper()->CopyRectFrom(bitmap.GetClientRect(), ACanvas->Canvas(), R);
    bitmap.Rotate(AIsNext ? 2 : 1);
    DrawPart(theme, bitmap.CanvasWrapper(), 1, SimpleState(AState), bitmap.GetClientRect());
    // The second turn must be the opposite of the first: 2 then 1 for the next button, 1 then 2
    // for the previous one. Changing one call without the other would put the image back on its
    // side or upside down.
    bitmap.Rotate(AIsNext ? 1 : 2);
    ACanvas->CopyRectFrom(R, bitmap.Canvas(), bitmap.GetClientRect());
    // The arrow comes after the copy back, which would otherwise paint over it, and its rectangle
    // is in canvas coordinates, not those of the bitmap. Its colour follows the button theme
    // although the body uses the tab theme.
    PaintNavButtonArrow(ACanvas, AArrowRect, AIsNext, GetButtonSymbolColor(AState, clDefault));
}

void TqcWinXPLookAndFeelPainter::PaintProgressIndicator(TqcCanvas *ACanvas,
                                                        const TRect &ABounds,
                                                        const TRect &AProgressRect,
                                                        const TqcViewParams &AViewParams,
                                                        bool ATransparent) const
{
    if (HTHEME theme = OpenThemeForType(totProgress)) {
        // The part for the full bounds goes first and the progress part on top of it; in the other
        // order the first would cover the second. AViewParams and ATransparent reach only the base
        // painter.
        DrawPart(theme, ACanvas, 1, 0, ABounds);
        DrawPart(theme, ACanvas, 3, 0, AProgressRect);
        return;
    }
    TqcStandardLookAndFeelPainter::PaintProgressIndicator(
        ACanvas, ABounds, AProgressRect, AViewParams, ATransparent);
}

void TqcWinXPLookAndFeelPainter::PaintToolButton(TqcCanvas *ACanvas,
                                                 const TRect &R,
                                                 TqcElementState AState) const
{
    if (HTHEME theme = OpenThemeForType(totToolBar)) {
        DrawPart(theme, ACanvas, 1, ToolButtonState(AState), R);
        return;
    }
    TqcStandardLookAndFeelPainter::PaintToolButton(ACanvas, R, AState);
}

void TqcWinXPLookAndFeelPainter::PaintSplitterFrame(TqcCanvas *ACanvas,
                                                    const TRect &R,
                                                    const TqcViewParams &AViewParams,
                                                    bool AHorizontal) const
{
    // Both themes must be present. The combo box theme supplies the colour through
    // GetThemedBorderColor, and without the list view theme the whole frame is left to the base
    // painter. One colour serves for both line arguments.
    if (OpenThemeForType(totComboBox) != nullptr && OpenThemeForType(totListView) != nullptr) {
        TRect r = R;
        const TColor color = GetThemedBorderColor();
        DrawSplitterLines(ACanvas, r, AHorizontal, color, color);
        ACanvas->DrawBorderedBackground(r, AViewParams, 0, clNone, 0);
        return;
    }
    TqcStandardLookAndFeelPainter::PaintSplitterFrame(ACanvas, R, AViewParams, AHorizontal);
}

// R is a modifiable reference, but the themed path leaves it unchanged. Callers should read it
// again after the call, because the base painter receives it by reference too.
void TqcWinXPLookAndFeelPainter::PaintRaisedPanel(TqcCanvas *ACanvas, TRect &R) const
{
    if (HTHEME theme = OpenThemeForType(totHeader)) {
        DrawPart(theme, ACanvas, 2, 1, R);
        return;
    }
    TqcStandardLookAndFeelPainter::PaintRaisedPanel(ACanvas, R);
}

// The themed frame covers all of R and does not look at ASides. State 1 stands for enabled and 2
// for disabled, and GetGroupBoxCaptionColor uses the same part and states so that caption and
// frame agree.
void TqcWinXPLookAndFeelPainter::PaintGroupBoxFrame(TqcCanvas *ACanvas,
                                                    const TRect &R,
                                                    bool AEnabled,
                                                    Integer ASides) const
{
    if (HTHEME theme = OpenThemeForType(totButton)) {
        DrawPart(theme, ACanvas, 4, AEnabled ? 1 : 2, R);
        return;
    }
    TqcStandardLookAndFeelPainter::PaintGroupBoxFrame(ACanvas, R, AEnabled, ASides);
}

TColor TqcWinXPLookAndFeelPainter::GetGroupBoxCaptionColor(bool AEnabled) const
{
    // The base colour is fetched before the theme is tried because PartColor needs it as the value
    // to give back when the theme defines no text colour.
    const TColor fallback = TqcStandardLookAndFeelPainter::GetGroupBoxCaptionColor(AEnabled);
    if (HTHEME theme = OpenThemeForType(totButton)) {
        return PartColor(theme, 4, AEnabled ? 1 : 2, TextColorProperty, fallback);
    }
    return fallback;
}

// An explicit start colour wins and fills R evenly; the second colour is not used, so there is no
// gradient. With clDefault the background is taken from the control's parent, and with clDefault
// and a null control nothing is painted.
void TqcWinXPLookAndFeelPainter::PaintPanelBackground(
    TqcCanvas *ACanvas, TWinControl *AControl, const TRect &R, TColor AStartColor, TColor) const
{
    if (AStartColor != clDefault) {
        ACanvas->FillRectWithColor(R, AStartColor);
    } else if (AControl != nullptr) {
        DrawParentBackground(AControl, ACanvas, R);
    }
}
