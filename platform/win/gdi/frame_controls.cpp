// Frame controls in the classic look, drawn from our own pixel rules so that they are the same
// on every machine: glyphs scale with the rectangle and sit in its middle.

#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/internal/dc_object.h"
#include "platform/win/gdi/internal/logical_paint.h"
#include "platform/win/gdi/internal/raster.h"
#include "platform/win/gdi/system_tables.h"

#include <algorithm>

using namespace gdi_internal;

namespace {

COLORREF Sys(Integer index)
{
    return GetSysColor(index);
}

// The classic check mark, 7 x 7.
constexpr const char *CheckMark[7] = {
    "......#",
    ".....##",
    "#...###",
    "##.###.",
    "#####..",
    ".###...",
    "..#....",
};

TSpanSet Picture(const char *const *rows, Integer height, Integer x0, Integer y0)
{
    TSpanSet spans;
    for (Integer y = 0; y < height; ++y) {
        for (Integer x = 0; rows[y][x] != 0; ++x) {
            if (rows[y][x] == '#') {
                spans.Add(y0 + y, x0 + x, x0 + x + 1);
            }
        }
    }
    return spans;
}

// The largest square of the rectangle, centred in it.
TRect CentredSquare(const TRect &r)
{
    const Integer size = std::min(r.Width(), r.Height());
    // An odd remainder goes to the right or bottom: in a 20 x 13 rectangle size is 13 and 7
    // columns are left over, 3 before the square and 4 after it.
    const Integer left = r.Left + (r.Width() - size) / 2;
    const Integer top = r.Top + (r.Height() - size) / 2;
    return TRect{left, top, left + size, top + size};
}

// Draws a glyph in its colour, or embossed (highlight one pixel down-right, then shadow) when
// inactive; pushed glyphs move one pixel down-right.
void DrawGlyph(HDC dc, const TSpanSet &glyph, UINT state, COLORREF color)
{
    const Integer shift = (state & DFCS_PUSHED) != 0 ? 1 : 0;
    if ((state & DFCS_INACTIVE) != 0) {
        // The highlight has to come first: the shadow copy then covers it where the two overlap,
        // leaving only a lit rim at the lower right. The colour argument plays no part here.
        PaintLogicalSpans(dc, glyph, Sys(COLOR_BTNHIGHLIGHT), shift + 1, shift + 1);
        PaintLogicalSpans(dc, glyph, Sys(COLOR_BTNSHADOW), shift, shift);
        return;
    }
    PaintLogicalSpans(dc, glyph, color, shift, shift);
}

// A button body: raised, sunken when pushed, flat or mono on request. Returns the inside.
TRect ButtonBody(HDC dc, TRect r, UINT state, bool soft)
{
    // r is the function's own copy, so BF_ADJUST shrinks that copy to the inside and the caller's
    // rectangle keeps its size.
    UINT flags = BF_RECT | BF_ADJUST | (soft ? BF_SOFT : 0);
    if ((state & DFCS_TRANSPARENT) == 0) {
        // Without BF_MIDDLE only the edge is drawn and what lies behind the button stays visible.
        flags |= BF_MIDDLE;
    }
    // Mono wins when both mono and flat are set.
    if ((state & DFCS_MONO) != 0) {
        flags |= BF_MONO;
    } else if ((state & DFCS_FLAT) != 0) {
        flags |= BF_FLAT;
    }
    UINT edge = EDGE_RAISED;
    if ((state & DFCS_PUSHED) != 0) {
        edge = (state & (DFCS_FLAT | DFCS_MONO)) != 0 ? EDGE_SUNKEN
                                                      : BDR_SUNKENOUTER | BDR_SUNKENINNER;
        if ((state & (DFCS_FLAT | DFCS_MONO)) == 0 && !soft) {
            // Pushed scroll and caption buttons are flat: a shadow frame around the face.
            flags |= BF_FLAT;
        }
    }
    DrawEdge(dc, &r, edge, flags);
    return r;
}

// A triangle pointing in a direction (0 up, 1 down, 2 left, 3 right) with n rows, centred at
// (cx, cy); the base is 2n - 1 pixels.
TSpanSet Arrow(Integer cx, Integer cy, Integer n, Integer direction)
{
    TSpanSet spans;
    for (Integer i = 0; i < n; ++i) {
        const Integer half = i; // row i (from the tip) has 2i + 1 pixels
        // Offset of row i from the centre along the pointing axis. For n = 4 it runs from -1 to 2,
        // so an up arrow has its tip at cy - 1 and its 7-pixel base at cy + 2; with an even n the
        // base side is one pixel longer.
        const Integer along = i - (n - 1) / 2;
        switch (direction) {
        case 0:
            spans.Add(cy + along, cx - half, cx + half + 1);
            break;
        case 1:
            spans.Add(cy - along, cx - half, cx + half + 1);
            break;
        case 2:
            // For the sideways arrows row i is a column of 2i + 1 pixels, so it is added as one
            // single-pixel span on each line it crosses.
            for (Integer y = cy - half; y <= cy + half; ++y) {
                spans.Add(y, cx + along, cx + along + 1);
            }
            break;
        default:
            for (Integer y = cy - half; y <= cy + half; ++y) {
                spans.Add(y, cx - along, cx - along + 1);
            }
            break;
        }
    }
    // The spans arrive out of order: the down arrow is built from its lowest line upwards, and the
    // sideways ones come back to the same lines for every column.
    spans.Normalize();
    return spans;
}

// Draws either a size grip or a scroll button with its arrow. The kind is the low byte of state,
// compared as a whole number, while the bits above it are the shared state flags. The rectangle is
// only read; an unknown kind returns 0 before anything is painted.
BOOL DrawScroll(HDC dc, TRect *rect, UINT state)
{
    TRect r = *rect;
    const UINT kind = state & 0xFF;
    if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT) {
        if ((state & DFCS_TRANSPARENT) == 0) {
            FillLogicalRect(dc, r, Sys(COLOR_BTNFACE));
        }
        // Diagonal ridges lit from the top left: from the corner outward a gap, two shadow
        // lines and a highlight line, repeated.
        const Integer size = std::min(r.Width(), r.Height());
        TSpanSet light;
        TSpanSet dark;
        for (Integer dy = 0; dy < size; ++dy) {
            for (Integer dx = 0; dx < size; ++dx) {
                const Integer k = dx + dy;
                // k counts diagonals from the corner. The first test keeps the ridges in the
                // triangle next to that corner, the second leaves the gaps: with size 13 the lines
                // k = 1, 2, 5, 6, 9 and 10 are dark and 3, 7 and 11 are light.
                if (k >= size || k % 4 == 0) {
                    continue;
                }
                // dx counts inwards from the corner, so the same pattern is mirrored: the plain
                // grip sits at the bottom right, the other at the bottom left.
                const Integer x = kind == DFCS_SCROLLSIZEGRIP ? r.Right - 1 - dx : r.Left + dx;
                const Integer y = r.Bottom - 1 - dy;
                (k % 4 == 3 ? light : dark).Add(y, x, x + 1);
            }
        }
        PaintLogicalSpans(dc, light, Sys(COLOR_BTNHIGHLIGHT));
        PaintLogicalSpans(dc, dark, Sys(COLOR_BTNSHADOW));
        return 1;
    }
    Integer direction = 0;
    switch (kind) {
    case DFCS_SCROLLUP:
        direction = 0;
        break;
    case DFCS_SCROLLDOWN:
    case DFCS_SCROLLCOMBOBOX:
        direction = 1;
        break;
    case DFCS_SCROLLLEFT:
        direction = 2;
        break;
    case DFCS_SCROLLRIGHT:
        direction = 3;
        break;
    default:
        return 0;
    }
    // The body goes first because its filled middle would otherwise cover the arrow. The arrow is
    // placed from the full rectangle r, not from the inside.
    const TRect inside = ButtonBody(dc, r, state, false);
    (void)inside;
    // A 17-pixel button carries an arrow of 4 rows (7 pixels wide).
    const Integer size = std::min(r.Width(), r.Height());
    // The lower bound keeps a one-pixel arrow on tiny buttons: size 5 would give 2 / 3 = 0 rows.
    // Size 13 gives 10 / 3 = 3.
    const Integer n = std::max(1, (size - 4 + 1) / 3);
    // For an odd width this is the middle pixel (17 wide: Left + 8); for an even one it is the
    // left of the two middle pixels.
    const Integer cx = r.Left + (r.Width() - 1) / 2;
    const Integer cy = r.Top + (r.Height() - 1) / 2;
    DrawGlyph(dc, Arrow(cx, cy, n, direction), state, Sys(COLOR_BTNTEXT));
    return 1;
}

// Window-shaped outline: frame of one pixel with a two-pixel top.
void AddWindowGlyph(TSpanSet &spans, Integer x, Integer y, Integer w, Integer h)
{
    // The four bars overlap at the corners; DrawCaption normalizes the finished glyph before
    // painting it.
    spans.AddRect(TRect{x, y, x + w, y + 2});
    spans.AddRect(TRect{x, y + h - 1, x + w, y + h});
    spans.AddRect(TRect{x, y, x + 1, y + h});
    spans.AddRect(TRect{x + w - 1, y, x + w, y + h});
}

// Draws a caption button: the body, then a glyph built from g, cx and cy. As the body is painted
// before the kind is looked at, an unknown kind leaves a blank button behind and returns 0.
BOOL DrawCaption(HDC dc, TRect *rect, UINT state)
{
    const TRect r = *rect;
    ButtonBody(dc, r, state, false);
    // A 16 x 14 button has 8 x 7 glyphs; they scale with the smaller side.
    const Integer g = std::max(3, std::min(r.Width(), r.Height()) / 2);
    const Integer cx = r.Left + r.Width() / 2;
    const Integer cy = r.Top + r.Height() / 2;
    TSpanSet glyph;
    switch (state & 0xFF) {
    case DFCS_CAPTIONCLOSE: {
        // On a 16 x 14 button g is 7, cx is Left + 8 and cy is Top + 7, so the cross starts at
        // (Left + 4, Top + 4) and covers 8 columns and 7 rows.
        const Integer x0 = cx - (g + 1) / 2;
        const Integer y0 = cy - g / 2;
        for (Integer i = 0; i < g; ++i) {
            // Two strokes, each two pixels wide, run towards each other. With g = 7 they meet in
            // row 3, where both cover columns 3 and 4.
            glyph.Add(y0 + i, x0 + i, x0 + i + 2);
            glyph.Add(y0 + i, x0 + g - 1 - i, x0 + g + 1 - i);
        }
        break;
    }
    case DFCS_CAPTIONMIN: {
        const Integer x0 = cx - (g + 1) / 2;
        const Integer y0 = cy - g / 2;
        // A bar two pixels high on the same bottom rows as the close cross; with g = 7 it is 6
        // pixels wide.
        glyph.AddRect(TRect{x0, y0 + g - 2, x0 + g - 1, y0 + g});
        break;
    }
    case DFCS_CAPTIONMAX:
        AddWindowGlyph(glyph, cx - (g + 2) / 2, cy - (g + 1) / 2, g + 2, g + 1);
        break;
    case DFCS_CAPTIONRESTORE: {
        // Each window is w x h and the back one is shifted 2 right and 3 up, so the pair spans w +
        // 2 by h + 3: 8 x 8 for g = 7. The lower bound of 3 on g keeps h at 1 or more.
        const Integer w = g - 1;
        const Integer h = g - 2;
        const Integer x0 = cx - (w + 2) / 2;
        const Integer y0 = cy - (h + 3) / 2;
        AddWindowGlyph(glyph, x0 + 2, y0, w, h);
        TSpanSet front;
        AddWindowGlyph(front, x0, y0 + 3, w, h);
        // The front window hides the back one.
        TSpanSet hidden;
        hidden.AddRect(TRect{x0, y0 + 3, x0 + w, y0 + 3 + h});
        // The whole front rectangle is cut out, its interior included, and only then is the front
        // outline merged in. In the other order the cut would erase that outline too.
        glyph.Subtract(hidden);
        glyph.Merge(front);
        break;
    }
    case DFCS_CAPTIONHELP: {
        // Unlike the other caption glyphs this one is a fixed 6 x 9 picture and does not grow with
        // g.
        static constexpr const char *Question[] = {
            ".####.",
            "##..##",
            "....##",
            "...##.",
            "..##..",
            "..##..",
            "......",
            "..##..",
            "..##..",
        };
        glyph = Picture(Question, 9, cx - 3, cy - 4);
        break;
    }
    default:
        return 0;
    }
    glyph.Normalize();
    DrawGlyph(dc, glyph, state, Sys(COLOR_BTNTEXT));
    return 1;
}

// Draws a menu glyph in fixed black and white instead of system colours. Only the low byte of
// state counts, so pushed or inactive glyphs look no different. The white ground is painted before
// the kind is checked and therefore remains when an unknown kind returns 0.
BOOL DrawMenuGlyph(HDC dc, TRect *rect, UINT state)
{
    const TRect r = *rect;
    // Menu glyphs are masks: black on white.
    FillLogicalRect(dc, r, 0xFFFFFF);
    const Integer size = std::min(r.Width(), r.Height());
    const Integer cx = r.Left + (r.Width() - 1) / 2;
    const Integer cy = r.Top + (r.Height() - 1) / 2;
    TSpanSet glyph;
    switch (state & 0xFF) {
    case DFCS_MENUCHECK:
        glyph = Picture(CheckMark, 7, cx - 3, cy - 3);
        break;
    case DFCS_MENUBULLET: {
        // A 13-pixel square gives a bullet of 5 pixels, from cx - 2 to cx + 2; the ellipse takes
        // its last column and row, hence the d - 1.
        const Integer d = std::max(2, size * 5 / 13);
        AddEllipseSpans(glyph,
                        cx - (d - 1) / 2,
                        cy - (d - 1) / 2,
                        cx - (d - 1) / 2 + d - 1,
                        cy - (d - 1) / 2 + d - 1);
        break;
    }
    case DFCS_MENUARROW:
    case DFCS_MENUARROWRIGHT: {
        const Integer n = std::max(2, size / 4) + 1;
        // The kind whose name ends in RIGHT points left: it is the submenu arrow of right-to-left
        // menus.
        glyph = Arrow(cx, cy, n, (state & 0xFF) == DFCS_MENUARROW ? 3 : 2);
        break;
    }
    default:
        return 0;
    }
    PaintLogicalSpans(dc, glyph, 0x000000);
    return 1;
}

// Draws a check box in the largest centred square: the edge, the field, then the mark. DrawEdge
// shrinks inside to the field, so the fill and the mark both depend on the edge having been drawn
// first.
BOOL DrawCheckBox(HDC dc, const TRect &r, UINT state)
{
    const TRect box = CentredSquare(r);
    TRect inside = box;
    // A pushed box gets the same grey field as an inactive one, but only the inactive state also
    // greys the mark.
    const bool grey = (state & (DFCS_INACTIVE | DFCS_PUSHED)) != 0;
    if ((state & DFCS_MONO) != 0) {
        DrawEdge(dc, &inside, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST | BF_MONO);
    } else if ((state & DFCS_FLAT) != 0) {
        DrawEdge(dc, &inside, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST | BF_FLAT);
    } else {
        DrawEdge(dc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    }
    FillLogicalRect(dc, inside, Sys(grey ? COLOR_BTNFACE : COLOR_WINDOW));
    if ((state & DFCS_CHECKED) != 0) {
        const bool third = (state & 0xFF) == DFCS_BUTTON3STATE;
        // A checked three-state box has a grey mark even when active; that alone sets it apart
        // from an ordinary checked box.
        const COLORREF color
            = (state & DFCS_INACTIVE) != 0 || third ? Sys(COLOR_BTNSHADOW) : Sys(COLOR_WINDOWTEXT);
        // The mark keeps its 7 x 7 size whatever the box measures. In a field 9 pixels wide cx is
        // Left + 4, so the mark fills columns 1 to 7 with one pixel free on either side.
        const Integer cx = inside.Left + (inside.Width() - 1) / 2;
        const Integer cy = inside.Top + (inside.Height() - 1) / 2;
        PaintLogicalSpans(dc, Picture(CheckMark, 7, cx - 3, cy - 3), color);
    }
    return 1;
}

// Draws a radio button from nested discs, or just its mask. Squares whose even diameter is below 4
// are refused with 0 and nothing painted.
BOOL DrawRadio(HDC dc, const TRect &r, UINT state)
{
    TRect square = CentredSquare(r);
    // A 13-pixel square becomes 12; the spare column and row at the right and bottom are left
    // unpainted.
    const Integer d = square.Width() & ~1; // an even diameter keeps the circle symmetric
    square.Right = square.Left + d;
    square.Bottom = square.Top + d;
    if (d < 4) {
        return 0;
    }
    const Integer x0 = square.Left;
    const Integer y0 = square.Top;
    // The disc of the given inset as a span set: with d = 12, inset 1 runs from x0 + 1 to x0 + 10,
    // a diameter of 10.
    auto circle = [&](Integer inset) {
        TSpanSet c;
        AddEllipseSpans(c, x0 + inset, y0 + inset, x0 + d - 1 - inset, y0 + d - 1 - inset);
        c.Normalize();
        return c;
    };
    const UINT kind = state & 0xFF;
    if (kind == DFCS_BUTTONRADIOMASK) {
        // The mask is a full black disc on white; the checked, pushed and inactive flags do not
        // affect it.
        FillLogicalRect(dc, square, 0xFFFFFF);
        PaintLogicalSpans(dc, circle(0), 0x000000);
        return 1;
    }
    if (kind == DFCS_BUTTONRADIOIMAGE) {
        // The image form only adds a white ground, then goes on like a normal radio button.
        FillLogicalRect(dc, square, 0xFFFFFF);
    }
    TSpanSet outer = circle(0);
    TSpanSet ring2 = circle(1);
    TSpanSet inner = circle(2);
    TSpanSet ring1 = outer;
    // ring1 has to be cut while ring2 is still a full disc. Were the inner disc taken out of ring2
    // first, ring1 would keep that area as well.
    ring1.Subtract(ring2);
    ring2.Subtract(inner);
    // Rings split along the anti-diagonal: the top-left half takes the first colour.
    auto paintRing = [&](const TSpanSet &ring, COLORREF topLeft, COLORREF bottomRight) {
        TSpanSet first;
        TSpanSet second;
        // Spans are split pixel by pixel because one run can cross the diagonal. With d = 12 the
        // pixels whose offsets add up to 10 or less are top left; the diagonal itself, at 11,
        // counts as bottom right.
        ring.ForEach([&](Integer y, Integer a, Integer b) {
            for (Integer x = a; x < b; ++x) {
                ((x - x0) + (y - y0) < d - 1 ? first : second).Add(y, x, x + 1);
            }
        });
        PaintLogicalSpans(dc, first, topLeft);
        PaintLogicalSpans(dc, second, bottomRight);
    };
    // Flat and mono share one look here, without light or dark sides.
    const bool mono = (state & (DFCS_MONO | DFCS_FLAT)) != 0;
    paintRing(ring1,
              Sys(mono ? COLOR_BTNSHADOW : COLOR_BTNSHADOW),
              Sys(mono ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
    paintRing(ring2,
              Sys(mono ? COLOR_WINDOW : COLOR_3DDKSHADOW),
              Sys(mono ? COLOR_WINDOW : COLOR_3DLIGHT));
    const bool grey = (state & (DFCS_INACTIVE | DFCS_PUSHED)) != 0;
    PaintLogicalSpans(dc, inner, Sys(grey ? COLOR_BTNFACE : COLOR_WINDOW));
    if ((state & DFCS_CHECKED) != 0) {
        // For d = 12 the dot is 4 pixels with 4 free on every side; an odd remainder goes to the
        // right and bottom.
        const Integer dot = std::max(2, d / 3);
        const Integer a = x0 + (d - dot) / 2;
        const Integer b = y0 + (d - dot) / 2;
        TSpanSet spot;
        AddEllipseSpans(spot, a, b, a + dot - 1, b + dot - 1);
        PaintLogicalSpans(
            dc, spot, Sys((state & DFCS_INACTIVE) != 0 ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
    }
    return 1;
}

// Sorts the button kinds. Push is tested first and as a bit, then the radio forms; whatever is
// left, the three-state box included, becomes a check box, so no kind is rejected here.
BOOL DrawButton(HDC dc, TRect *rect, UINT state)
{
    const UINT kind = state & 0xFF;
    if ((kind & DFCS_BUTTONPUSH) != 0) {
        TRect inside = ButtonBody(dc, *rect, state, true);
        if ((state & DFCS_CHECKED) != 0 && (state & DFCS_PUSHED) == 0
            && (state & DFCS_TRANSPARENT) == 0) {
            // A latched button shows a checker of face and highlight.
            TSpanSet light;
            for (Integer y = inside.Top; y < inside.Bottom; ++y) {
                for (Integer x = inside.Left + ((inside.Left + y) & 1); x < inside.Right; x += 2) {
                    light.Add(y, x, x + 1);
                }
            }
            PaintLogicalSpans(dc, light, Sys(COLOR_BTNHIGHLIGHT));
        }
        // The only place where the caller's rectangle is changed; the other kinds leave it alone
        // even with this flag.
        if ((state & DFCS_ADJUSTRECT) != 0) {
            *rect = inside;
        }
        return 1;
    }
    if ((kind & DFCS_BUTTONRADIO) != 0 || kind == DFCS_BUTTONRADIOIMAGE
        || kind == DFCS_BUTTONRADIOMASK) {
        return DrawRadio(dc, *rect, state);
    }
    return DrawCheckBox(dc, *rect, state);
}

} // namespace

// Checks the context and rectangle once for all the helpers, which use them without looking again,
// then chooses one by type. A 0 means bad arguments or a type or kind that is not drawn.
BOOL DrawFrameControl(HDC dc, TRect *rect, UINT type, UINT state)
{
    if (AsDc(dc) == nullptr || rect == nullptr || rect->IsEmpty()) {
        return 0;
    }
    switch (type) {
    case DFC_BUTTON:
        return DrawButton(dc, rect, state);
    case DFC_SCROLL:
        return DrawScroll(dc, rect, state);
    case DFC_CAPTION:
        return DrawCaption(dc, rect, state);
    case DFC_MENU:
        return DrawMenuGlyph(dc, rect, state);
    default:
        return 0;
    }
}

// Builds the check box sheet, 52 x 39 pixels, by drawing every cell through DrawFrameControl. Each
// call creates a new bitmap that is not kept here, so releasing it falls to the caller.
HBITMAP LoadSystemBitmap(Integer id)
{
    if (id != OBM_CHECKBOXES) {
        return nullptr;
    }
    // The classic desktop's check box is 13 pixels square.
    constexpr Integer cell = 13;
    constexpr UINT rows[] = {DFCS_BUTTONCHECK, DFCS_BUTTONRADIO, DFCS_BUTTON3STATE};
    // Column order: plain, checked, pushed, pushed and checked. Code that cuts cells out of the
    // sheet depends on it; the checked radio button, for instance, starts at (13, 13).
    constexpr UINT columns[] = {0, DFCS_CHECKED, DFCS_PUSHED, DFCS_PUSHED | DFCS_CHECKED};
    HBITMAP bitmap = CreateBitmap(4 * cell, 3 * cell, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    // The previous bitmap is kept so that it can be selected back before the context is deleted;
    // the result must not still be selected when it is handed out.
    HGDIOBJ old = SelectObject(dc, bitmap);
    const TRect all{0, 0, 4 * cell, 3 * cell};
    // The round buttons do not reach the corners of their cells, so the face colour has to be
    // there beforehand.
    FillLogicalRect(dc, all, Sys(COLOR_BTNFACE));
    for (Integer row = 0; row < 3; ++row) {
        for (Integer column = 0; column < 4; ++column) {
            TRect r{column * cell, row * cell, (column + 1) * cell, (row + 1) * cell};
            DrawFrameControl(dc, &r, DFC_BUTTON, rows[row] | columns[column]);
        }
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}
