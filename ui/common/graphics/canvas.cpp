/*
 * Paints fills, borders and text through a wrapped TCanvas and manages the origin, clip region and
 * saved states of its device context. Border and background routines choose a brush colour and
 * pass their rectangles to FillRectTiled, which can also take the painted area out of the clip
 * region. OutputText measures the text first, then draws it with ExtTextOut or DrawText, depending
 * on the flags. Saved contexts, drawing objects and clip regions sit on stacks, so pushes and pops
 * must be paired in reverse order. Clip regions are shifted between logical and device coordinates
 * by the value of GetDCOrigin.
 */
#include "ui/common/graphics/canvas.h"

#include "platform/win/arithmetic.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/window/window_painting.h"

#include <algorithm>

namespace {

// Side of the square clip region used when the context reports none of its own.
constexpr Integer NoClipExtent = 30000;

} // namespace

// Translates the flags one by one. Left and top alignment add nothing, being the zero values of
// DrawText.
UINT QcTextFlagsToDrawTextFlags(Integer Flags)
{
    // An ampersand is plain text by default; qcShowPrefix takes this flag out again below.
    UINT r = DT_NOPREFIX;
    if ((Flags & qcAlignRight) != 0) {
        r |= DT_RIGHT;
    }
    if ((Flags & qcAlignHCenter) != 0) {
        r |= DT_CENTER;
    }
    if ((Flags & qcAlignBottom) != 0) {
        r |= DT_BOTTOM;
    }
    if ((Flags & qcAlignVCenter) != 0) {
        r |= DT_VCENTER;
    }
    if ((Flags & qcSingleLine) != 0) {
        r |= DT_SINGLELINE;
    }
    if ((Flags & qcDontClip) != 0) {
        r |= DT_NOCLIP;
    }
    if ((Flags & qcExpandTabs) != 0) {
        r |= DT_EXPANDTABS;
    }
    if ((Flags & qcShowPrefix) != 0) {
        r &= ~DT_NOPREFIX;
    }
    if ((Flags & qcWordBreak) != 0) {
        r |= DT_WORDBREAK;
        // Character breaking matters with word breaking alone. Without qcDontBreakChars a word too
        // long for its line may be split as in an edit control; qcNoFullWidthCharBreak counts just
        // when such splitting is off.
        if ((Flags & qcDontBreakChars) == 0) {
            r |= DT_EDITCONTROL;
        } else if ((Flags & qcNoFullWidthCharBreak) != 0) {
            r |= DT_NOFULLWIDTHCHARBREAK;
        }
    }
    if ((Flags & qcShowEndEllipsis) != 0) {
        r |= DT_END_ELLIPSIS;
    }
    if ((Flags & qcCalcRect) != 0) {
        r |= DT_CALCRECT;
    }
    if ((Flags & qcShowPathEllipsis) != 0) {
        r |= DT_PATH_ELLIPSIS;
    }
    return r;
}

// --- TqcCanvas: forwarders ---

TqcCanvas::TqcCanvas(TCanvas *ACanvas)
    : FCanvas(ACanvas)
{}

TqcCanvas::~TqcCanvas()
{
    // The wrapped canvas is not owned: the pointer is dropped and the canvas lives on.
    FCanvas = nullptr;
}

void TqcCanvas::SetPixel(Integer X, Integer Y, TColor AColor)
{
    FCanvas->SetPixels(X, Y, AColor);
}

TPoint TqcCanvas::GetViewportOrigin() const
{
    TPoint p;
    GetViewportOrgEx(GetHandle(), &p);
    return p;
}

TPoint TqcCanvas::GetWindowOrigin() const
{
    TPoint p;
    GetWindowOrgEx(GetHandle(), &p);
    return p;
}

void TqcCanvas::SetViewportOrigin(const TPoint &P)
{
    SetViewportOrgEx(GetHandle(), P.X, P.Y, nullptr);
}

void TqcCanvas::SetWindowOrigin(const TPoint &P)
{
    SetWindowOrgEx(GetHandle(), P.X, P.Y, nullptr);
}

// Device position of the logical point (0, 0), as long as one logical unit is one pixel. A
// viewport origin of (10, 20) and a window origin of (3, 5) give (7, 15).
TPoint TqcCanvas::GetDCOrigin() const
{
    const TPoint v = GetViewportOrigin();
    const TPoint w = GetWindowOrigin();
    return {v.X - w.X, v.Y - w.Y};
}

void TqcCanvas::MovePenTo(Integer X, Integer Y)
{
    FCanvas->MoveTo(X, Y);
}

void TqcCanvas::DrawLineTo(Integer X, Integer Y)
{
    FCanvas->LineTo(X, Y);
}

void TqcCanvas::DrawPolygon(const std::vector<TPoint> &Points)
{
    FCanvas->Polygon(Points);
}

void TqcCanvas::DrawPolyline(const std::vector<TPoint> &Points)
{
    FCanvas->Polyline(Points);
}

void TqcCanvas::CopyRectFrom(const TRect &Dest, TCanvas *ASource, const TRect &ASourceRect)
{
    FCanvas->CopyRect(Dest, ASource, ASourceRect);
}

void TqcCanvas::DrawGraphic(Integer X, Integer Y, TGraphic *AGraphic)
{
    FCanvas->Draw(X, Y, AGraphic);
}

void TqcCanvas::SetBrushColor(TColor AColor)
{
    // Leaves the brush untouched when it already has the colour.
    if (FCanvas->Brush()->Color() != AColor) {
        FCanvas->Brush()->SetColor(AColor);
    }
}

void TqcCanvas::InvertRect(const TRect &R)
{
    // Copies the rectangle onto itself in a mode that inverts the destination and does not use the
    // source. The copy mode is cmSrcCopy afterwards.
    FCanvas->SetCopyMode(cmDstInvert);
    FCanvas->CopyRect(R, FCanvas, R);
    FCanvas->SetCopyMode(cmSrcCopy);
}

// --- fills, frames, strips ---

void TqcCanvas::FillRectWithColor(const TRect &R, TColor AColor)
{
    // clNone paints nothing, while clDefault paints with the brush as it stands.
    if (AColor == clNone) {
        return;
    }
    if (AColor != clDefault) {
        SetBrushColor(AColor);
    }
    FCanvas->FillRect(R);
}

// Fills with copies of the bitmap, or with the current brush if there is no bitmap. Tiles are
// counted from (0, 0) and not from the corner of R, so neighbouring rectangles painted separately
// join without a seam.
void TqcCanvas::FillRectTiled(const TRect &R, TBitmap *ABitmap, bool AExcludeRect)
{
    if (R.IsEmpty()) {
        return;
    }
    if (ABitmap != nullptr && !ABitmap->Empty()) {
        const Integer w = ABitmap->Width();
        const Integer h = ABitmap->Height();
        // Columns and rows of the grid anchored at (0, 0) that the rectangle touches.
        const Integer firstCol = DivFloor(R.Left, w);
        // Right and Bottom lie just outside the rectangle, hence the - 1. With w = 8, a span of 10
        // to 30 touches columns 1 to 3. Floor division keeps this right for negative coordinates:
        // -5 falls in column -1, not 0.
        const Integer lastCol = DivFloor(R.Right - 1, w);
        const Integer firstRow = DivFloor(R.Top, h);
        const Integer lastRow = DivFloor(R.Bottom - 1, h);
        for (Integer row = firstRow; row <= lastRow; ++row) {
            for (Integer col = firstCol; col <= lastCol; ++col) {
                const TRect tile = Bounds(col * w, row * h, w, h);
                // Cuts the tile to the rectangle, so nothing is painted outside R. For R.Left = 10
                // and w = 8 the first tile spans 8 to 16 and its visible part starts at 10.
                const TRect part{std::max(tile.Left, R.Left),
                                 std::max(tile.Top, R.Top),
                                 std::min(tile.Right, R.Right),
                                 std::min(tile.Bottom, R.Bottom)};
                if (part.IsEmpty()) {
                    continue;
                }
                // The same part relative to the tile's own corner: 10 to 16 in the tile at 8 reads
                // bitmap columns 2 to 8.
                const TRect source{part.Left - tile.Left,
                                   part.Top - tile.Top,
                                   part.Right - tile.Left,
                                   part.Bottom - tile.Top};
                FCanvas->CopyRect(part, ABitmap->Canvas(), source);
            }
        }
    } else {
        FCanvas->FillRect(R);
    }
    // Later painting then leaves this area alone, which lets a background be drawn after its
    // contents without flicker. An empty R has returned before this point.
    if (AExcludeRect) {
        ExcludeFromClip(R);
    }
}

void TqcCanvas::DrawTwoColorFrame(const TRect &R,
                                  TColor ALeftTopColor,
                                  TColor ARightBottomColor,
                                  Integer ABorders,
                                  Integer AWidth)
{
    // The order decides the shared corners, as later strips paint over earlier ones: the top right
    // corner ends in the right colour and the bottom left corner in the bottom colour.
    const Integer sides[] = {qcBorderLeft, qcBorderTop, qcBorderRight, qcBorderBottom};
    for (Integer side : sides) {
        if ((ABorders & side) == 0) {
            continue;
        }
        // Starts from the full rectangle and moves one edge, so a strip runs along the whole side,
        // corners included. AWidth is not limited to the size of R here.
        TRect strip = R;
        switch (side) {
        case qcBorderLeft:
            strip.Right = R.Left + AWidth;
            SetBrushColor(ALeftTopColor);
            break;
        case qcBorderTop:
            strip.Bottom = R.Top + AWidth;
            SetBrushColor(ALeftTopColor);
            break;
        case qcBorderRight:
            strip.Left = R.Right - AWidth;
            SetBrushColor(ARightBottomColor);
            break;
        default:
            strip.Top = R.Bottom - AWidth;
            SetBrushColor(ARightBottomColor);
            break;
        }
        FillRectTiled(strip, nullptr, false);
    }
}

// Draws one ring, one pixel wide. AOuter picks the colours of the outer or the inner ring, so a
// full two-ring edge takes two calls, the inner one with a rectangle smaller by one pixel on each
// side.
void TqcCanvas::Draw3DEdge(const TRect &R, bool ASunken, bool AOuter, Integer ABorders)
{
    TColor leftTop;
    TColor rightBottom;
    if (ASunken) {
        leftTop = AOuter ? clBtnShadow : cl3DDkShadow;
        rightBottom = AOuter ? clBtnHighlight : cl3DLight;
    } else {
        leftTop = AOuter ? cl3DLight : clBtnHighlight;
        rightBottom = AOuter ? cl3DDkShadow : clBtnShadow;
    }
    DrawTwoColorFrame(R, leftTop, rightBottom, ABorders, 1);
}

void TqcCanvas::DrawBorderStrips(
    const TRect &R, TColor AColor, Integer AWidth, Integer ABorders, bool AExcludeRect)
{
    if (R.IsEmpty()) {
        return;
    }
    // clDefault keeps the current brush colour for the strips.
    if (AColor != clDefault) {
        SetBrushColor(AColor);
    }
    if ((ABorders & qcBorderLeft) != 0) {
        // The strip is limited to the rectangle: with a width of 10 and AWidth 15 it covers 10
        // pixels. With AExcludeRect it leaves the clip region at once, so the top and bottom
        // strips no longer reach the corners it covers.
        FillRectTiled(
            {R.Left, R.Top, std::min(R.Left + AWidth, R.Right), R.Bottom}, nullptr, AExcludeRect);
    }
    if ((ABorders & qcBorderRight) != 0) {
        FillRectTiled(
            {std::max(R.Right - AWidth, R.Left), R.Top, R.Right, R.Bottom}, nullptr, AExcludeRect);
    }
    if ((ABorders & qcBorderTop) != 0) {
        FillRectTiled(
            {R.Left, R.Top, R.Right, std::min(R.Top + AWidth, R.Bottom)}, nullptr, AExcludeRect);
    }
    if ((ABorders & qcBorderBottom) != 0) {
        FillRectTiled(
            {R.Left, std::max(R.Bottom - AWidth, R.Top), R.Right, R.Bottom}, nullptr, AExcludeRect);
    }
}

void TqcCanvas::DrawBorderedBackground(const TRect &R,
                                       const TqcViewParams &AViewParams,
                                       Integer ABorders,
                                       TColor ABorderColor,
                                       Integer ABorderWidth,
                                       bool AExcludeRect)
{
    // The border comes first. With AExcludeRect its strips and then the inner area are taken out
    // of the clip region, so the whole of R is protected in the end.
    DrawBorderStrips(R, ABorderColor, ABorderWidth, ABorders, AExcludeRect);
    // Shrinks on the sides that have a border. For (0, 0, 100, 20) with left and bottom borders of
    // width 1 the inner area is (1, 0, 100, 19). If the borders use up all the space, the
    // rectangle is empty and FillRectTiled does nothing.
    TRect inner = R;
    if ((ABorders & qcBorderLeft) != 0) {
        inner.Left += ABorderWidth;
    }
    if ((ABorders & qcBorderTop) != 0) {
        inner.Top += ABorderWidth;
    }
    if ((ABorders & qcBorderRight) != 0) {
        inner.Right -= ABorderWidth;
    }
    if ((ABorders & qcBorderBottom) != 0) {
        inner.Bottom -= ABorderWidth;
    }
    // clDefault and clNone leave the brush as it is after the border strips. The colour has no
    // effect when a bitmap is tiled.
    if (AViewParams.Color != clDefault && AViewParams.Color != clNone) {
        SetBrushColor(AViewParams.Color);
    }
    FillRectTiled(inner, AViewParams.Bitmap, AExcludeRect);
}

// --- text ---

TSize TqcCanvas::GetTextExtent(const QString &AText)
{
    TSize size;
    // A failed measurement gives a size of zero, which callers cannot tell from empty text.
    if (GetTextExtentPoint32(FCanvas->DrawingHandle(), AText, -1, &size) == 0) {
        return {};
    }
    return size;
}

Integer TqcCanvas::GetFontHeight(TFont *AFont)
{
    // AFont stays set on the canvas after the measurement, so a caller that needs its former font
    // must set it again.
    SetFont(AFont);
    return GetTextHeight(QStringLiteral("Qq"));
}

void TqcCanvas::SetFontAngle(Integer ADegrees)
{
    LOGFONT lf = FCanvas->Font()->LogFont();
    // lfEscapement counts tenths of a degree: 90 degrees become 900.
    lf.lfEscapement = ADegrees * 10;
    if (ADegrees != 0) {
        // Asks for TrueType fonts, since raster fonts generally cannot be drawn at an angle.
        lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    }
    HFONT font = CreateFontIndirect(&lf);
    FCanvas->Font()->SetHandle(font);
    DeleteObject(font);
}

// Replaces R by the box of the text, placed inside the original R according to the alignment
// flags. DrawText does the measuring and draws nothing.
void TqcCanvas::CalcTextRect(const QString &AText, TRect &R, Integer AFlags)
{
    // Kept before DrawText overwrites R, because the alignment below needs the original size.
    const Integer width = R.Width();
    const Integer height = R.Height();
    UINT flags = QcTextFlagsToDrawTextFlags(AFlags);
    // DrawText needs a positive width to lay out lines; one pixel stands for a missing one. The
    // alignment still uses the original width.
    if (R.Width() <= 0 && !AText.isEmpty()) {
        R.Right = R.Left + 1;
    }
    // Vertical centring is done below by moving the box, so DrawText must not apply it too.
    flags = (flags | DT_CALCRECT) & ~DT_VCENTER;
    if (DrawText(FCanvas->DrawingHandle(), AText, -1, &R, flags) == 0) {
        // On failure R becomes an empty box, which is still moved to the aligned position.
        R.Right = R.Left;
        R.Bottom = R.Top;
    }
    Integer dx = 0;
    Integer dy = 0;
    if ((AFlags & qcAlignHCenter) != 0) {
        // A box of 40 in a width of 100 moves right by 30. Text wider than the space gives a
        // negative shift and sticks out on both sides: 140 in 100 moves left by 20.
        dx = DivTrunc(width - R.Width(), 2);
    } else if ((AFlags & qcAlignRight) != 0) {
        dx = width - R.Width();
    }
    if ((AFlags & qcAlignVCenter) != 0) {
        dy = DivTrunc(height - R.Height(), 2);
    } else if ((AFlags & qcAlignBottom) != 0) {
        dy = height - R.Height();
    }
    R = {R.Left + dx, R.Top + dy, R.Right + dx, R.Bottom + dy};
}

// Moves R.Top so that text drawn from the top ends up at the bottom (1) or, for other non-zero
// codes, in the middle. Code 0 leaves R alone, and R.Bottom never changes.
void TqcCanvas::AlignTextRectVertically(TRect &R,
                                        const QString &AText,
                                        Integer AVertAlignment,
                                        bool AWordBreak,
                                        bool AShowPrefix,
                                        bool AEnabled,
                                        bool ADontBreakChars)
{
    if (AVertAlignment == 0) {
        return;
    }
    // Disabled text is drawn twice, one pixel apart, so it needs one more pixel in each direction.
    const Integer d = AEnabled ? 0 : 1;
    // Measured with the same width as the later drawing, so that the lines wrap alike. The top
    // left flags keep CalcTextRect from shifting the box.
    TRect measured{0, 0, R.Width() - d, 0};
    Integer flags = qcAlignLeft | qcAlignTop;
    if (AWordBreak) {
        flags |= qcWordBreak;
        if (ADontBreakChars) {
            flags |= qcDontBreakChars;
        }
    }
    if (AShowPrefix) {
        flags |= qcShowPrefix;
    }
    CalcTextRect(AText, measured, flags);
    const Integer textHeight = measured.Height();
    if (AVertAlignment == 1) {
        // With a bottom at 100 and a text height of 30 the top becomes 70, or 69 for disabled
        // text. Centred between 0 and 100 it becomes 35. Text higher than R gives a top above the
        // original one.
        R.Top = R.Bottom - textHeight - d;
    } else {
        R.Top = DivTrunc(R.Top + R.Bottom - textHeight, 2);
    }
}

void TqcCanvas::OutputText(const QString &AText, const TRect &ARect, Integer AFlags, bool AEnabled)
{
    if (AText.isEmpty()) {
        return;
    }
    TRect r = ARect;
    // ExtTextOut draws one line as it stands. Prefix characters, ellipses and several lines need
    // DrawText.
    const bool useExtTextOut
        = (AFlags & qcSingleLine) != 0
          && (AFlags & (qcShowPrefix | qcShowEndEllipsis | qcShowPathEllipsis)) == 0;
    const TSize extent = GetTextExtent(AText);
    // The extent is that of the text on one line, so text that would fit only after wrapping does
    // not count as fitting. Text that fits is drawn without clipping.
    const bool fits = extent.cx <= r.Width() && extent.cy <= r.Height();
    if (fits) {
        AFlags |= qcDontClip;
    }
    const Integer d = AEnabled ? 0 : 1;
    UINT drawFlags = 0;
    UINT options = 0;
    if (!useExtTextOut) {
        // DrawText honours bottom and centre alignment for single lines alone, so for several
        // lines the rectangle itself is moved beforehand.
        if ((AFlags & qcSingleLine) == 0 && (AFlags & (qcAlignBottom | qcAlignVCenter)) != 0) {
            AlignTextRectVertically(r,
                                    AText,
                                    (AFlags & qcAlignBottom) != 0 ? 1 : 2,
                                    (AFlags & qcWordBreak) != 0,
                                    (AFlags & qcShowPrefix) != 0,
                                    AEnabled,
                                    (AFlags & qcDontBreakChars) != 0);
        }
        drawFlags = QcTextFlagsToDrawTextFlags(AFlags);
    } else {
        // ExtTextOut starts at the left top corner, so alignment is done by moving that corner.
        // Text as wide as the rectangle or wider stays at the left edge, which keeps its beginning
        // visible.
        if (extent.cx < r.Width()) {
            if ((AFlags & qcAlignRight) != 0) {
                // With a right edge of 100 and a text width of 40 the text starts at 60. Disabled
                // text starts at 59, so that its copy shifted by one pixel still ends at 100.
                r.Left = r.Right - extent.cx - d;
            } else if ((AFlags & qcAlignHCenter) != 0) {
                r.Left = DivTrunc(r.Left + r.Right - extent.cx, 2);
            }
        }
        if (extent.cy < r.Height()) {
            if ((AFlags & qcAlignBottom) != 0) {
                r.Top = r.Bottom - extent.cy - d;
            } else if ((AFlags & qcAlignVCenter) != 0) {
                r.Top = DivTrunc(r.Top + r.Bottom - extent.cy, 2);
            }
        }
        options = fits ? 0 : ETO_CLIPPED;
    }

    TBrush *brush = FCanvas->Brush();
    TFont *font = FCanvas->Font();
    // Remembered because drawing disabled text changes both; they are put back at the end, so the
    // canvas keeps its brush style and font colour.
    const TBrushStyle oldBrushStyle = brush->Style();
    const TColor oldFontColor = font->Color();
    auto draw = [&](const TRect &at) {
        HDC dc = FCanvas->DrawingHandle();
        if (useExtTextOut) {
            ExtTextOut(dc, at.Left, at.Top, options, &at, AText, -1);
        } else {
            // DrawText may write to the rectangle it gets, so it works on a copy.
            TRect copy = at;
            DrawText(dc, AText, -1, &copy, drawFlags);
        }
    };
    if (!AEnabled) {
        // The embossed look of disabled text: a light copy one pixel to the lower right, then the
        // text in the shadow colour over it. The clear brush keeps the second pass from covering
        // the first with a background.
        brush->SetStyle(bsClear);
        font->SetColor(clBtnHighlight);
        draw({r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1});
        font->SetColor(clBtnShadow);
    }
    draw(r);
    if (brush->Style() != oldBrushStyle) {
        brush->SetStyle(oldBrushStyle);
    }
    font->SetColor(oldFontColor);
}

// --- stacks and clipping ---

void TqcCanvas::PushDC()
{
    // Keeps the level number returned by SaveDC, so that PopDC can go back to exactly this level
    // even if further levels were saved on the context since.
    FSavedDCs.push_back(SaveDC(GetHandle()));
}

void TqcCanvas::PopDC()
{
    if (FSavedDCs.empty()) {
        return;
    }
    RestoreDC(GetHandle(), FSavedDCs.back());
    FSavedDCs.pop_back();
    // The context has its saved objects back; let the canvas select its own again when needed.
    FCanvas->Refresh();
}

// Saves the context and copies of the font, brush and pen. It adds an entry to the stack used by
// PushDC as well, so PushDC and PopDC calls made before the matching PopState must balance.
void TqcCanvas::PushState()
{
    PushDC();
    TState state{
        TOwnedPtr<TFont>(new TFont), TOwnedPtr<TBrush>(new TBrush), TOwnedPtr<TPen>(new TPen)};
    state.Font->Assign(FCanvas->Font());
    state.Brush->Assign(FCanvas->Brush());
    state.Pen->Assign(FCanvas->Pen());
    FSavedStates.push_back(std::move(state));
}

void TqcCanvas::PopState()
{
    if (FSavedStates.empty()) {
        return;
    }
    // Refers to the entry on the stack, so it must not be used after pop_back.
    TState &state = FSavedStates.back();
    FCanvas->Font()->Assign(state.Font.get());
    FCanvas->Brush()->Assign(state.Brush.get());
    FCanvas->Pen()->Assign(state.Pen.get());
    FSavedStates.pop_back();
    // Comes last: restoring the context brings back its old objects, and the Refresh in PopDC lets
    // the canvas select the ones just assigned.
    PopDC();
}

void TqcCanvas::PushClipRegion()
{
    // Saved relative to the logical origin. If the origin has moved by the time of the pop, the
    // region moves with it.
    FSavedRegions.push_back(GetClipRegionCopy(true));
}

void TqcCanvas::PopClipRegion()
{
    if (FSavedRegions.empty()) {
        return;
    }
    std::unique_ptr<TqcRegion> region = std::move(FSavedRegions.back());
    FSavedRegions.pop_back();
    // ApplyClipRegion deletes the region when told to destroy it, so ownership is released here to
    // avoid a second delete.
    ApplyClipRegion(region.release(), roSet, true, true);
}

// Returns a new region owned by the caller. With AConsiderOrigin it is in logical coordinates,
// otherwise in device coordinates.
std::unique_ptr<TqcRegion> TqcCanvas::GetClipRegionCopy(bool AConsiderOrigin)
{
    auto region = std::make_unique<TqcRegion>();
    // GetClipRgn returns 1 when a clip region is set, 0 when there is none and -1 on an error. The
    // last two give the large square from (0, 0).
    if (GetClipRgn(GetHandle(), region->Handle()) != 1) {
        SetRectRgn(region->Handle(), 0, 0, NoClipExtent, NoClipExtent);
    }
    if (AConsiderOrigin) {
        const TPoint origin = GetDCOrigin();
        // Takes the origin off: with an origin of (7, 15) a clip corner at (7, 15) is stored as
        // (0, 0). ApplyClipRegion adds it again.
        region->OffsetBy(-origin.X, -origin.Y);
    }
    return region;
}

// Selects ARegion as the clip region or combines it with the current one. ADestroyRegion hands the
// region over, so the caller must not use it afterwards; a null region is ignored.
void TqcCanvas::ApplyClipRegion(TqcRegion *ARegion,
                                TqcRegionOperation AOperation,
                                bool ADestroyRegion,
                                bool AConsiderOrigin)
{
    if (ARegion == nullptr) {
        return;
    }
    if (AOperation != roSet) {
        // Combining works on a copy of the current clip in the same coordinates as ARegion. The
        // result then replaces the clip through one further call with roSet.
        std::unique_ptr<TqcRegion> clip = GetClipRegionCopy(AConsiderOrigin);
        clip->CombineWith(ARegion, AOperation, ADestroyRegion);
        ApplyClipRegion(clip.release(), roSet, true, AConsiderOrigin);
        return;
    }
    const TPoint origin = AConsiderOrigin ? GetDCOrigin() : TPoint{};
    ARegion->OffsetBy(origin.X, origin.Y);
    // SelectClipRgn expects device coordinates and works with a copy of the region, so the region
    // can be deleted or moved back right after it.
    SelectClipRgn(GetHandle(), ARegion->Handle());
    if (ADestroyRegion) {
        delete ARegion;
    } else {
        // Undoes the shift, so a region the caller keeps comes back unchanged.
        ARegion->OffsetBy(-origin.X, -origin.Y);
    }
}

void TqcCanvas::ExcludeFromClip(const TRect &R)
{
    ExcludeClipRect(GetHandle(), R.Left, R.Top, R.Right, R.Bottom);
}

void TqcCanvas::IntersectClip(const TRect &R)
{
    IntersectClipRect(GetHandle(), R.Left, R.Top, R.Right, R.Bottom);
}

// Sets the canvas's font, brush and pen to match the objects selected in DC, which is only read. A
// query that fails leaves the matching canvas object as it was, except for the font colour.
void TqcCanvas::TakeObjectsFromDC(HDC DC)
{
    LOGFONT lf;
    if (GetObject(static_cast<HFONT>(GetCurrentObject(DC, OBJ_FONT)), &lf) != 0) {
        HFONT font = CreateFontIndirect(&lf);
        FCanvas->Font()->SetHandle(font);
        DeleteObject(font);
    }
    // The text colour belongs to the context and not to the font, so it is read separately.
    FCanvas->Font()->SetColor(static_cast<TColor>(GetTextColor(DC)));

    LOGBRUSH lb;
    if (GetObject(static_cast<HBRUSH>(GetCurrentObject(DC, OBJ_BRUSH)), &lb) != 0) {
        TBrush *brush = FCanvas->Brush();
        brush->SetColor(static_cast<TColor>(lb.lbColor));
        // Styles other than hollow and the six standard hatches, such as pattern brushes, become
        // solid.
        TBrushStyle style = bsSolid;
        if (lb.lbStyle == BS_HOLLOW) {
            style = bsClear;
        } else if (lb.lbStyle == BS_HATCHED && lb.lbHatch <= HS_DIAGCROSS) {
            // The hatch codes run from HS_HORIZONTAL = 0 to HS_DIAGCROSS = 5 and are added to
            // bsHorizontal, so the brush styles must keep the same order: HS_CROSS = 4 gives
            // bsHorizontal + 4.
            style = static_cast<TBrushStyle>(bsHorizontal + Integer(lb.lbHatch));
        }
        brush->SetStyle(style);
    }

    LOGPEN lp;
    if (GetObject(static_cast<HPEN>(GetCurrentObject(DC, OBJ_PEN)), &lp) != 0) {
        TPen *pen = FCanvas->Pen();
        pen->SetColor(static_cast<TColor>(lp.lopnColor));
        // The mask removes the bits for pen type, line ends and joins, and the limit keeps the
        // value within the pen styles before the cast.
        pen->SetStyle(static_cast<TPenStyle>(
            std::min<UINT>(lp.lopnStyle & PS_STYLE_MASK, UINT(psAlternate))));
        // A LOGPEN keeps the width in X; its Y is not used.
        pen->SetWidth(lp.lopnWidth.X);
        // The drawing mode belongs to the context and not to its pen, while the canvas keeps it
        // with the pen.
        pen->SetMode(Rop2ToPenMode(GetROP2(DC)));
    }
}
