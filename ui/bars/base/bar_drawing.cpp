/*
 * Paints the small parts of bars straight onto a device context with GDI: arrows, frames, focus
 * dots, tiled backgrounds and the size grip. The arrow entry points settle direction and size,
 * then meet in one triangle routine, which centres the shape and picks its colour. Background
 * fills prefer a bitmap, then a brush, then a plain colour, and tiling brackets its own clipping
 * with the save and restore pair. The rest are calculations on rectangles, flags and system
 * metrics, and font builders that start from system settings. No state is kept between calls, so
 * pens, brushes and regions made here are also released here.
 */
#include "ui/bars/base/bar_drawing.h"

#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/messages.h"
#include "ui/common/graphics/drawing.h"
#include "ui/common/graphics/office11_colors.h"

#include <algorithm>

// --- arrows ---

Integer CalcBarArrowSize(const TRect &ARect, bool ADown)
{
    // An odd space f gives (f + 1) / 2, so the base of 2n - 1 pixels fills it exactly: width 17
    // leaves 9, hence n = 5 and a base of 9. An even space rounds down: width 18 leaves 10, hence
    // n = 4 and a base of 7.
    const Integer f = ADown ? ARect.Width() - 8 : ARect.Height() - 6;
    Integer size = (f - 1) / 2;
    if (f % 2 != 0) {
        ++size;
    }
    // Tiny rectangles, where f may even be negative, still get an arrow with a base of 5 pixels,
    // which can then reach past the rectangle.
    return std::max(3, size);
}

void DrawBarArrow(HDC DC,
                  const TRect &ARect,
                  Integer ADirection,
                  bool AEnabled,
                  bool ASelected,
                  bool ANoEmboss,
                  TColor AColor)
{
    DrawBarArrowInRect(DC, ARect, ADirection == 1, AEnabled, ASelected, ANoEmboss, AColor);
}

void DrawBarArrowInRect(HDC DC,
                        const TRect &ARect,
                        bool ADown,
                        bool AEnabled,
                        bool ASelected,
                        bool ANoEmboss,
                        TColor AColor)
{
    // The triangle routine takes ASelected before AEnabled, the reverse of this signature. Both
    // are bool, so a swap would compile unnoticed.
    PaintBarArrowTriangle(
        DC, ARect, ADown, CalcBarArrowSize(ARect, ADown), ASelected, AEnabled, ANoEmboss, AColor);
}

void DrawBarArrowOfSize(HDC DC,
                        const TRect &ARect,
                        Integer ADirection,
                        bool AEnabled,
                        bool ASelected,
                        bool ANoEmboss,
                        TColor AColor,
                        Integer ASize)
{
    PaintBarArrowTriangle(
        DC, ARect, ADirection == 1, ASize, ASelected, AEnabled, ANoEmboss, AColor);
}

namespace {

void DrawLine(HDC DC, Integer X1, Integer Y1, Integer X2, Integer Y2)
{
    // LineTo leaves out its end point, so callers pass an end one step beyond the last pixel they
    // want.
    MoveToEx(DC, X1, Y1, nullptr);
    LineTo(DC, X2, Y2);
}

} // namespace

void PaintBarArrowTriangle(HDC DC,
                           const TRect &ARect,
                           bool ADown,
                           Integer ASize,
                           bool ASelected,
                           bool AEnabled,
                           bool ANoEmboss,
                           TColor AColor)
{
    const Integer n = ASize;
    TColor color = AColor;
    // Only clDefault is resolved by state, and disabled wins over selected. An explicit colour is
    // used even for a disabled arrow, which still gets its emboss below.
    if (color == clDefault) {
        if (!AEnabled) {
            color = clBtnShadow;
        } else if (!ASelected) {
            color = clBtnText;
        } else {
            color = IsButtonFaceWhite() ? clBtnFace : clHighlightText;
        }
    }
    // Divisions truncate towards zero, as the sizes may be negative.
    Integer x;
    Integer y;
    TPoint points[3];
    if (ADown) {
        // The base spans 2n - 1 pixels and the height n, so each axis is centred with its own
        // extent. For a rectangle from 0 to 17 and n = 5, x is (17 - 9) / 2 = 4 and the base
        // covers pixels 4 to 12.
        x = (ARect.Left + ARect.Right - (2 * n - 1)) / 2;
        y = (ARect.Top + ARect.Bottom - n) / 2;
        points[0] = TPoint{x, y};
        points[1] = TPoint{x + 2 * n - 2, y};
        points[2] = TPoint{x + n - 1, y + n - 1};
    } else {
        x = (ARect.Left + ARect.Right - n) / 2;
        y = (ARect.Top + ARect.Bottom - (2 * n - 1)) / 2;
        points[0] = TPoint{x, y};
        points[1] = TPoint{x, y + 2 * n - 2};
        points[2] = TPoint{x + n - 1, y + n - 1};
    }
    FillPolygon(DC, points, 2, color, color);
    if (AEnabled || ANoEmboss) {
        return;
    }
    // The emboss is two diagonal highlight lines just outside the lower right slope, one pixel
    // apart. They must come after the fill and lie beside it, so the arrow itself stays whole.
    HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(clBtnHighlight));
    HGDIOBJ old = SelectObject(DC, pen);
    if (ADown) {
        DrawLine(DC, x + n, y + n - 1, x + 2 * n - 1, y);
        DrawLine(DC, x + n, y + n, x + 2 * n, y);
    } else {
        DrawLine(DC, x + n - 1, y + n, x, y + 2 * n - 1);
        DrawLine(DC, x + n, y + n, x, y + 2 * n);
    }
    // A pen cannot be deleted properly while it is selected, so the old one goes back first.
    SelectObject(DC, old);
    DeleteObject(pen);
}

// --- frames ---

Integer CalcComboArrowSize(const TRect &AButton)
{
    // Division binds before the bitwise or, which sets the lowest bit: width 17 gives 4 | 1 = 5,
    // width 20 gives 5, width 24 gives 7. The result is at least 1.
    return AButton.Width() / 4 | 1;
}

void FillSpinArrow(
    HDC DC, TSize AArrowSize, TPoint APosition, Integer AButtonIndex, COLORREF AColor)
{
    // Filled row by row, so that both slopes land on whole pixels: the base row is the arrow's
    // full width, each row toward the apex one pixel narrower on both sides.
    HBRUSH brush = CreateSolidBrush(AColor);
    // Width 5 gives three rows of 5, 3 and 1 pixels. An even width of 4 gives rows of 4, 2 and 0,
    // and the empty last one is skipped below.
    const Integer rows = AArrowSize.cx / 2 + 1;
    for (Integer k = 0; k < rows; ++k) {
        // APosition is the left end of the base row; the rows grow upward from it for button 3 and
        // downward for the others.
        const Integer y = AButtonIndex == 3 ? APosition.Y - k : APosition.Y + k;
        const TRect row{APosition.X + k, y, APosition.X + AArrowSize.cx - k, y + 1};
        if (row.Right > row.Left) {
            FillRect(DC, &row, brush);
        }
    }
    DeleteObject(brush);
}

void FillPolygon(HDC DC, const TPoint *APoints, Integer ALastIndex, TColor AOutline, TColor AFill)
{
    HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(AOutline));
    HBRUSH brush = CreateSolidBrush(ColorToRGB(AFill));
    HGDIOBJ oldPen = SelectObject(DC, pen);
    HGDIOBJ oldBrush = SelectObject(DC, brush);
    // The parameter is the index of the last point, while Polygon wants the count, so a triangle
    // passes 2. Polygon closes the outline itself.
    Polygon(DC, APoints, ALastIndex + 1);
    SelectObject(DC, oldBrush);
    SelectObject(DC, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void FrameHighlightRect(HDC DC, const TRect &ARect)
{
    // System colour brushes belong to the system, so this one is not deleted.
    FrameRect(DC, &ARect, GetSysColorBrush(COLOR_HIGHLIGHT));
}

void DrawThickFrameRect(HDC DC, const TRect &ARect, Integer ASysColorIndex)
{
    HBRUSH brush = GetSysColorBrush(ASysColorIndex);
    FrameRect(DC, &ARect, brush);
    const TRect inner{ARect.Left + 1, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1};
    FrameRect(DC, &inner, brush);
}

namespace {

void SetFocusDot(HDC DC, Integer X, Integer Y, COLORREF AColor)
{
    // Parity is taken from the DC coordinates, not from the ring's own corner, so both rings fall
    // into one checkerboard. Corners are visited twice, which is harmless because the dots are
    // set, not inverted.
    if ((X + Y) % 2 == 0) {
        SetPixelV(DC, X, Y, AColor);
    }
}

void DrawFocusDots(HDC DC, const TRect &R, COLORREF AColor)
{
    for (Integer x = R.Left; x < R.Right; ++x) {
        SetFocusDot(DC, x, R.Top, AColor);
        SetFocusDot(DC, x, R.Bottom - 1, AColor);
    }
    for (Integer y = R.Top; y < R.Bottom; ++y) {
        SetFocusDot(DC, R.Left, y, AColor);
        SetFocusDot(DC, R.Right - 1, y, AColor);
    }
}

} // namespace

void DrawThickFocusRect(HDC DC, const TRect &ARect)
{
    const COLORREF color = GetSysColor(COLOR_BTNTEXT);
    DrawFocusDots(DC, ARect, color);
    DrawFocusDots(
        DC, TRect{ARect.Left + 1, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1}, color);
}

// --- backgrounds and clipping ---

void TileBitmap(HDC DC, const TRect &R, const TRect &O, TBitmap *ABitmap)
{
    const Integer w = ABitmap->Width();
    const Integer h = ABitmap->Height();
    // An empty bitmap would otherwise cause a division by zero below.
    if (w == 0 || h == 0 || O.Width() <= 0 || O.Height() <= 0) {
        return;
    }
    HRGN saved = nullptr;
    bool existed = false;
    StoreDCClipRegion(DC, saved, existed);
    IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
    HDC source = ABitmap->Canvas()->Handle();
    // O gives the position within the endless pattern and R the place on the DC. With tiles 16
    // wide, O from 20 to 50 and R.Left 0, columns 1 to 3 land at -4, 12 and 28; the clipping to R
    // cuts the overhang.
    for (Integer row = O.Top / h; row <= (O.Bottom - 1) / h; ++row) {
        for (Integer column = O.Left / w; column <= (O.Right - 1) / w; ++column) {
            BitBlt(DC,
                   column * w + R.Left - O.Left,
                   row * h + R.Top - O.Top,
                   w,
                   h,
                   source,
                   0,
                   0,
                   SRCCOPY);
        }
    }
    RestoreDCClipRegion(DC, saved, existed);
}

void FillRectWithBackground(
    HDC DC, const TRect &R, const TRect &O, HBRUSH ABrush, TColor AColor, TBitmap *ABitmap)
{
    if (ABitmap != nullptr && !ABitmap->Empty()) {
        TileBitmap(DC, R, O, ABitmap);
        return;
    }
    if (ABrush != nullptr) {
        FillRect(DC, &R, ABrush);
        return;
    }
    HBRUSH brush = CreateSolidBrush(ColorToRGB(AColor));
    FillRect(DC, &R, brush);
    DeleteObject(brush);
}

namespace {

/// A memory device context with a bitmap selected into it, both released at scope end.
class TMemoryBitmap
{
public:
    // Takes over ABitmap. The initializers run in the order the members are declared, so FDC must
    // stay ahead of FOld, whose selection needs it.
    TMemoryBitmap(HDC ADC, HBITMAP ABitmap)
        : FDC(CreateCompatibleDC(ADC))
        , FBitmap(ABitmap)
        , FOld(SelectObject(FDC, FBitmap))
    {}
    ~TMemoryBitmap()
    {
        // The bitmap has to leave the context before it can be deleted.
        SelectObject(FDC, FOld);
        DeleteObject(FBitmap);
        DeleteDC(FDC);
    }
    // A copy would release the same handles twice.
    TMemoryBitmap(const TMemoryBitmap &) = delete;
    TMemoryBitmap &operator=(const TMemoryBitmap &) = delete;
    HDC DC() const { return FDC; }

private:
    HDC FDC;
    HBITMAP FBitmap;
    HGDIOBJ FOld;
};

} // namespace

void DrawTransparentSizeGrip(HDC DC, const TRect &ARect)
{
    const Integer w = ARect.Width();
    const Integer h = ARect.Height();
    if (w <= 0 || h <= 0) {
        return;
    }
    // Everything is composed in memory and reaches DC in one final copy, so no half-built grip
    // shows.
    TMemoryBitmap background(DC, CreateCompatibleBitmap(DC, w, h));
    TMemoryBitmap grip(DC, CreateCompatibleBitmap(DC, w, h));
    TMemoryBitmap mask(DC, CreateBitmap(w, h, 1, 1, nullptr));
    BitBlt(background.DC(), 0, 0, w, h, DC, ARect.Left, ARect.Top, SRCCOPY);
    TRect box{0, 0, w, h};
    DrawFrameControl(grip.DC(), &box, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    // The system grip's button-face pixels set in the mask, its ridges clear.
    SetBkColor(grip.DC(), ColorToRGB(clBtnFace));
    // Copying colour to monochrome sets the pixels that equal the source's background colour,
    // which is why SetBkColor has to come first.
    BitBlt(mask.DC(), 0, 0, w, h, grip.DC(), 0, 0, SRCCOPY);
    // Mask bits read back as white (set) and black (clear) into the colour bitmaps.
    for (HDC target : {background.DC(), grip.DC()}) {
        SetBkColor(target, RGB(255, 255, 255));
        SetTextColor(target, RGB(0, 0, 0));
    }
    // The background turns white under the ridges and the grip white around them; together
    // the ridges stand on what was there.
    BitBlt(background.DC(), 0, 0, w, h, mask.DC(), 0, 0, MERGEPAINT);
    BitBlt(grip.DC(), 0, 0, w, h, mask.DC(), 0, 0, SRCPAINT);
    // A button-face pixel is now background AND white, which keeps the background; a ridge pixel
    // is white AND grip, which keeps the ridge.
    BitBlt(background.DC(), 0, 0, w, h, grip.DC(), 0, 0, SRCAND);
    BitBlt(DC, ARect.Left, ARect.Top, w, h, background.DC(), 0, 0, SRCCOPY);
}

void StoreDCClipRegion(HDC DC, HRGN &ARegion, bool &AExisted)
{
    // GetClipRgn copies into a region that must already exist. It returns 1 only when the DC has
    // clipping, so AExisted stays false otherwise. Each call needs one RestoreDCClipRegion to free
    // the region.
    ARegion = CreateRectRgn(0, 0, 0, 0);
    AExisted = GetClipRgn(DC, ARegion) == 1;
}

void RestoreDCClipRegion(HDC DC, HRGN &ARegion, bool AExisted)
{
    // A null region removes the clipping, restoring a DC that had none. SelectClipRgn works on a
    // copy, so the region can be deleted right after.
    SelectClipRgn(DC, AExisted ? ARegion : nullptr);
    DeleteObject(ARegion);
    ARegion = nullptr;
}

void DrawGlyphBitmap(HDC DC, const TRect &ARect, TBitmap *ABitmap)
{
    DrawImageOrGlyph(
        DC, ARect, ARect, true, clFuchsia, nullptr, false, idmNormal, -1, nullptr, ABitmap);
}

void ExcludeFrameFromClip(HDC DC, const TRect &ARect)
{
    const TRect &r = ARect;
    // The change stays in the DC's clipping after return, so a caller that wants to draw on the
    // ring again must save and restore the clipping.
    ExcludeClipRect(DC, r.Left, r.Top, r.Right, r.Top + 1);
    ExcludeClipRect(DC, r.Left, r.Bottom - 1, r.Right, r.Bottom);
    ExcludeClipRect(DC, r.Left, r.Top, r.Left + 1, r.Bottom);
    ExcludeClipRect(DC, r.Right - 1, r.Top, r.Right, r.Bottom);
}

// --- glyph modes and drop-down corners ---

Integer ChooseGlyphDrawMode(bool F1,
                            bool F2,
                            bool F3,
                            bool F4,
                            bool F5,
                            bool F6,
                            bool F7,
                            bool F8,
                            Integer AScreenBitsPerPixel,
                            bool AFadedGlyphs)
{
    // The first matching test decides, so the order matters. With F1 and F3 set and F2, F4 and F5
    // clear, faded glyphs give 4 at 32 bits per pixel but 0 at 8. Mode 5 needs F4 set, which rules
    // out mode 4.
    if (!F1) {
        return F8 ? 2 : 1;
    }
    if (F2) {
        return 3;
    }
    if (!F3) {
        return 0;
    }
    if (!F4 && !F5 && AFadedGlyphs && AScreenBitsPerPixel > 8) {
        return 4;
    }
    if (F7 && F4 && !F6) {
        return 5;
    }
    return 0;
}

Integer GetDropDownNonClientHeight()
{
    return std::max(GetSystemMetrics(SM_CYHSCROLL) + 3, GetSystemMetrics(SM_CYSIZE) + 1);
}

Integer GetSizeGripCorner(const TRect &AOwner, const TRect &ADropDown)
{
    Integer corner = 0;
    // The grip goes to the side away from the owner. An owner at 100,100 to 200,120 with a
    // drop-down at 100,120 to 250,300 adds 2 and 1, giving corner 3.
    if (AOwner.Bottom < ADropDown.Bottom) {
        corner += 2;
    }
    if (AOwner.Left < ADropDown.Right) {
        corner += 1;
    }
    return corner;
}

Integer GetSizeGripHitTest(Integer ACorner)
{
    // Indexed by the result of GetSizeGripCorner, so the order must follow its numbering: corner 3
    // gives 17. Other values give 0.
    static constexpr Integer Codes[] = {13, 14, 16, 17};
    return ACorner >= 0 && ACorner <= 3 ? Codes[ACorner] : 0;
}

// --- fonts ---

HFONT CreateSmallCaptionFont(TFont *AFont, bool AUseSystem)
{
    NONCLIENTMETRICS metrics;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    LOGFONT font = metrics.lfSmCaptionFont;
    if (!AUseSystem) {
        // Negative heights measure the characters, so the smaller number is the larger font: -9
        // becomes -11 while -15 stays.
        font.lfHeight = std::min<LONG>(-11, font.lfHeight);
        // One place is kept for the terminating zero; clearing the array first ends shorter names
        // properly.
        const QString face = AFont->Name().left(LF_FACESIZE - 1);
        font.lfFaceName.fill(0);
        std::copy(face.utf16(), face.utf16() + face.size(), font.lfFaceName.begin());
    }
    return CreateFontIndirect(&font);
}

void CopyFontWithSystemHeight(TFont *AFont, TFont *ATarget, bool AScaled)
{
    LOGFONT font;
    // Starts from the font's full description, so face, weight and style carry over and only the
    // height may change.
    GetObject(AFont->Handle(), &font);
    if (AScaled) {
        LOGFONT iconTitle;
        if (SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof(iconTitle), &iconTitle, 0)) {
            // Heights of -10 and above, positive ones included, become -11; -12 is kept. If the
            // system call fails, the font keeps its own height.
            font.lfHeight = iconTitle.lfHeight >= -10 ? -11 : iconTitle.lfHeight;
        }
    }
    ATarget->SetHandle(CreateFontIndirect(&font));
}
