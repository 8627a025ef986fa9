#include "platform/win/gdi/internal/paint_ops.h"

#include "platform/win/gdi/internal/dib_format.h"
#include "platform/win/gdi/internal/object_store.h"
#include "platform/win/gdi/system_tables.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace gdi_internal {

namespace {

// Rows of the 8 x 8 hatch patterns, most significant bit leftmost; set bits are hatch lines.
constexpr Byte HatchRows[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF}, // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08}, // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // forward diagonal: top-left to bottom-right
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // backward diagonal: bottom-left to top-right
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0xFF}, // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // diagonal cross
};

} // namespace

DWORD MixRop3(DWORD rop, DWORD p, DWORD s, DWORD d)
{
    const Byte code = Byte(rop >> 16);
    switch (code) {
    case 0x00:
        return 0;
    case 0xFF:
        return 0xFFFFFFFF;
    case 0xCC:
        return s;
    case 0xF0:
        return p;
    case 0xAA:
        return d;
    case 0x55:
        return ~d;
    case 0x33:
        return ~s;
    case 0x66:
        return s ^ d;
    case 0x88:
        return s & d;
    case 0xEE:
        return s | d;
    case 0x5A:
        return p ^ d;
    case 0x44:
        return s & ~d;
    case 0x22:
        return ~s & d;
    case 0xC0:
        return p & s;
    case 0xBB:
        return ~s | d;
    default:
        break;
    }
    DWORD out = 0;
    for (Integer i = 0; i < 8; ++i) {
        if ((code >> i) & 1) {
            out |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        }
    }
    return out;
}

bool RopUsesSource(DWORD rop)
{
    const Byte code = Byte(rop >> 16);
    // The result depends on S when swapping S changes it: compare the S=0 and S=1 halves.
    return ((code >> 2) & 0x33) != (code & 0x33);
}

bool RopUsesPattern(DWORD rop)
{
    const Byte code = Byte(rop >> 16);
    return (code >> 4) != (code & 0x0F);
}

TRealizedBrush TRealizedBrush::Solid(DWORD native)
{
    TRealizedBrush b;
    b.FKind = TKind::Solid;
    b.FSolid = native;
    return b;
}

TRealizedBrush
TRealizedBrush::Realize(TDeviceContext &dc, HBRUSH handle, const TPixelBuffer &target)
{
    const TBrushObject *brush = AsBrush(ResolveBrush(handle));
    if (brush == nullptr || brush->Style == BS_NULL) {
        return Null();
    }
    const TDcState &s = dc.State();
    const COLORREF color = brush->UsesDcColor ? s.DcBrushColor : brush->Color;
    if (brush->Style == BS_SOLID) {
        return Solid(target.NativeFromColor(color));
    }
    TRealizedBrush b;
    b.FKind = TKind::Pattern;
    b.FOrigin = s.BrushOrg;
    if (brush->Style == BS_HATCHED) {
        b.FWidth = b.FHeight = 8;
        const DWORD line = target.NativeFromColor(color);
        const DWORD back = target.NativeFromColor(s.BkColor);
        const bool opaque = s.BkMode == OPAQUE;
        const auto &rows = HatchRows[std::clamp(brush->Hatch, 0, 5)];
        for (Integer y = 0; y < 8; ++y) {
            for (Integer x = 0; x < 8; ++x) {
                const bool set = (rows[y] >> (7 - x)) & 1;
                b.FValues.push_back(set ? line : back);
                b.FDraw.push_back(set || opaque ? 1 : 0);
            }
        }
        return b;
    }
    const TPixelBuffer *pattern = brush->Pattern.get();
    if (pattern == nullptr || pattern->Width() == 0 || pattern->Height() == 0) {
        return Null();
    }
    b.FWidth = pattern->Width();
    b.FHeight = pattern->Height();
    const bool mono = pattern->BitCount() == 1 && brush->Style == BS_PATTERN;
    const DWORD fore = target.NativeFromColor(s.TextColor);
    const DWORD back = target.NativeFromColor(s.BkColor);
    for (Integer y = 0; y < b.FHeight; ++y) {
        for (Integer x = 0; x < b.FWidth; ++x) {
            const DWORD v = pattern->GetNative(x, y);
            b.FValues.push_back(mono ? (v ? back : fore) : ConvertNative(*pattern, v, target));
            b.FDraw.push_back(1);
        }
    }
    return b;
}

HBRUSH ResolveBrush(HBRUSH brush)
{
    // Painters pass "colour index + 1" in place of a brush for the system colours.
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    if (value >= 1 && value <= 31) {
        return GetSysColorBrush(Integer(value) - 1);
    }
    // Any other value no object could sit at is no brush: treating it as the object handle it
    // claims to be (even converting it to the base handle) is already undefined.
    if (value % alignof(TGdiBrush) != 0) {
        return nullptr;
    }
    return brush;
}

void PaintSpans(TDeviceContext &dc,
                const TSpanSet &spans,
                const TRealizedBrush &brush,
                Integer rop2)
{
    TPixelBuffer *px = dc.Pixels();
    if (px == nullptr || brush.IsNull() || rop2 == R2_NOP) {
        return;
    }
    const TClipRects &clip = dc.SurfaceClip();
    const TPoint off = dc.SurfaceOffset();
    const DWORD mask = px->NativeMask();
    const bool fast32 = px->BitCount() == 32 && brush.IsSolid() && rop2 == R2_COPYPEN;
    spans.ForEach([&](Integer y, Integer x0, Integer x1) {
        const Integer sy = y + off.Y;
        clip.ForSpan(sy, x0 + off.X, x1 + off.X, [&](Integer a, Integer b) {
            if (fast32) {
                auto *row = reinterpret_cast<Byte *>(px->Row(sy)) + std::size_t(a) * 4;
                const DWORD v = brush.SolidValue();
                for (Integer x = a; x < b; ++x, row += 4) {
                    std::memcpy(row, &v, 4);
                }
                return;
            }
            for (Integer x = a; x < b; ++x) {
                DWORD p = 0;
                if (brush.Sample(x - off.X, y, p)) {
                    px->PutNative(x, sy, MixRop2(rop2, p, px->GetNative(x, sy)) & mask);
                }
            }
        });
    });
}

void PaintPatternRect(TDeviceContext &dc, const TRect &area, const TRealizedBrush &brush, DWORD rop)
{
    TPixelBuffer *px = dc.Pixels();
    if (px == nullptr || area.IsEmpty()) {
        return;
    }
    // Only the visible part of the rectangle is walked.
    const TRect &bounds = dc.SurfaceClip().Bounds();
    const TPoint shift = dc.SurfaceOffset();
    const TRect r{std::max(area.Left, bounds.Left - shift.X),
                  std::max(area.Top, bounds.Top - shift.Y),
                  std::min(area.Right, bounds.Right - shift.X),
                  std::min(area.Bottom, bounds.Bottom - shift.Y)};
    if (r.IsEmpty()) {
        return;
    }
    const bool usesPattern = RopUsesPattern(rop);
    if (usesPattern && brush.IsNull()) {
        return;
    }
    if (rop == PATCOPY && brush.IsSolid()) {
        // The common fill: the same value everywhere, no destination read.
        TSpanSet spans;
        spans.AddRect(r);
        PaintSpans(dc, spans, brush, R2_COPYPEN);
        return;
    }
    const TClipRects &clip = dc.SurfaceClip();
    const TPoint off = dc.SurfaceOffset();
    const DWORD mask = px->NativeMask();
    for (Integer y = r.Top; y < r.Bottom; ++y) {
        const Integer sy = y + off.Y;
        clip.ForSpan(sy, r.Left + off.X, r.Right + off.X, [&](Integer a, Integer b) {
            for (Integer x = a; x < b; ++x) {
                DWORD p = 0;
                if (usesPattern && !brush.Sample(x - off.X, y, p)) {
                    continue;
                }
                px->PutNative(x, sy, MixRop3(rop, p, 0, px->GetNative(x, sy)) & mask);
            }
        });
    }
}

namespace {

// Converts a source pixel for the destination, with the platform's monochrome rules.
class TSourceConverter
{
public:
    TSourceConverter(const TPixelBuffer &src,
                     COLORREF srcBk,
                     const TPixelBuffer &dst,
                     const TDcState &dstState)
        : FSrc(src)
        , FDst(dst)
        , FMonoToColor(src.BitCount() == 1 && dst.BitCount() != 1)
        , FColorToMono(src.BitCount() != 1 && dst.BitCount() == 1)
        , FRaw(src.SameNativeFormat(dst) || (src.BitCount() == 1 && dst.BitCount() == 1))
        , FSrcBk(srcBk & 0x00FFFFFF)
        , FFore(dst.NativeFromColor(dstState.TextColor))
        , FBack(dst.NativeFromColor(dstState.BkColor))
    {}

    DWORD operator()(DWORD v) const
    {
        if (FRaw) {
            return v;
        }
        if (FMonoToColor) {
            return v ? FBack : FFore;
        }
        if (FColorToMono) {
            return FSrc.ColorFromNative(v) == FSrcBk ? 1 : 0;
        }
        return FDst.NativeFromColor(FSrc.ColorFromNative(v));
    }

private:
    const TPixelBuffer &FSrc;
    const TPixelBuffer &FDst;
    bool FMonoToColor;
    bool FColorToMono;
    bool FRaw;
    COLORREF FSrcBk;
    DWORD FFore;
    DWORD FBack;
};

// Source index range [first, last) that destination index i of n covers (m source pixels).
void SourceRange(Integer i, Integer n, Integer m, Integer &first, Integer &last)
{
    first = Integer(Int64(i) * m / n);
    last = Integer(Int64(i + 1) * m / n);
    if (last <= first) {
        last = first + 1;
    }
}

} // namespace

bool BlitPixels(TDeviceContext &dst,
                Integer dx,
                Integer dy,
                Integer dw,
                Integer dh,
                const TBlitSource &source,
                Integer sx,
                Integer sy,
                Integer sw,
                Integer sh,
                DWORD rop)
{
    TPixelBuffer *px = dst.Pixels();
    if (px == nullptr || source.Pixels == nullptr || dw == 0 || dh == 0 || sw == 0 || sh == 0) {
        return px != nullptr && source.Pixels != nullptr;
    }
    // Extents beyond any surface behave like the largest one (and cannot overflow below).
    constexpr Integer Reach = 1 << 28;
    for (Integer *v : {&dx, &dy, &dw, &dh, &sx, &sy, &sw, &sh}) {
        *v = std::clamp(*v, -Reach, Reach);
    }
    // A source that is also the destination is read from a copy, so overlapping moves work.
    std::optional<TPixelBuffer> copy;
    const TPixelBuffer *srcPixels = source.Pixels;
    if (srcPixels == px) {
        copy = *px;
        srcPixels = &*copy;
    }
    const TPixelBuffer &src = *srcPixels;
    const bool mirrorX = (dw < 0) != (sw < 0);
    const bool mirrorY = (dh < 0) != (sh < 0);
    // Normalise both rectangles to positive extents.
    const Integer dLeft = dw < 0 ? dx + dw + 1 : dx;
    const Integer dTop = dh < 0 ? dy + dh + 1 : dy;
    const Integer sLeft = sw < 0 ? sx + sw + 1 : sx;
    const Integer sTop = sh < 0 ? sy + sh + 1 : sy;
    dw = dw < 0 ? -dw : dw;
    dh = dh < 0 ? -dh : dh;
    sw = sw < 0 ? -sw : sw;
    sh = sh < 0 ? -sh : sh;

    const TDcState &state = dst.State();
    const TSourceConverter convert(src, source.BkColor, *px, state);
    const TRealizedBrush brush = RopUsesPattern(rop)
                                     ? TRealizedBrush::Realize(dst, state.Brush, *px)
                                     : TRealizedBrush::Null();
    const bool stretch = dw != sw || dh != sh;
    const Integer mode = state.StretchMode;
    const TClipRects &clip = dst.SurfaceClip();
    const TPoint off = dst.SurfaceOffset();
    const DWORD mask = px->NativeMask();
    const bool copyRaw32
        = rop == SRCCOPY && !stretch && !mirrorX && !mirrorY && px->IsRaw32() && src.IsRaw32();

    // One source pixel (or the combination of the pixels a shrinking destination pixel covers).
    auto sample = [&](Integer i, Integer j, DWORD &out) -> bool {
        Integer x0, x1, y0, y1;
        SourceRange(mirrorX ? dw - 1 - i : i, dw, sw, x0, x1);
        SourceRange(mirrorY ? dh - 1 - j : j, dh, sh, y0, y1);
        x0 += sLeft;
        x1 += sLeft;
        y0 += sTop;
        y1 += sTop;
        if (x1 - x0 > 1 || y1 - y0 > 1) {
            // Only the part inside the source can be combined.
            x0 = std::max(x0, 0);
            y0 = std::max(y0, 0);
            x1 = std::max(x0 + 1, std::min(x1, src.Width()));
            y1 = std::max(y0 + 1, std::min(y1, src.Height()));
        }
        if (!stretch || mode == COLORONCOLOR || (x1 - x0 == 1 && y1 - y0 == 1)) {
            if (!src.Contains(x0, y0)) {
                return false;
            }
            out = src.GetNative(x0, y0);
            return true;
        }
        bool any = false;
        Int64 sum[3] = {0, 0, 0};
        Integer count = 0;
        DWORD acc = mode == WHITEONBLACK ? 0 : 0xFFFFFFFF;
        for (Integer y = y0; y < y1; ++y) {
            for (Integer x = x0; x < x1; ++x) {
                if (!src.Contains(x, y)) {
                    continue;
                }
                any = true;
                const DWORD v = src.GetNative(x, y);
                if (mode == HALFTONE) {
                    const COLORREF c = src.ColorFromNative(v);
                    sum[0] += GetRValue(c);
                    sum[1] += GetGValue(c);
                    sum[2] += GetBValue(c);
                    ++count;
                } else if (mode == WHITEONBLACK) {
                    acc |= v;
                } else {
                    acc &= v;
                }
            }
        }
        if (!any) {
            return false;
        }
        if (mode == HALFTONE) {
            out = src.NativeFromColor(
                RGB(Byte(sum[0] / count), Byte(sum[1] / count), Byte(sum[2] / count)));
        } else {
            out = acc & src.NativeMask();
        }
        return true;
    };

    // Only destination rows inside the visible area are walked.
    const TRect &visible = clip.Bounds();
    const Integer firstRow = std::max(0, visible.Top - off.Y - dTop);
    const Integer lastRow = std::min(dh, visible.Bottom - off.Y - dTop);
    for (Integer j = firstRow; j < lastRow; ++j) {
        const Integer y = dTop + j;
        const Integer surfY = y + off.Y;
        clip.ForSpan(surfY, dLeft + off.X, dLeft + dw + off.X, [&](Integer a, Integer b) {
            if (copyRaw32) {
                // Straight copy of the part that lies inside the source.
                const Integer srcY = sTop + j;
                if (srcY < 0 || srcY >= src.Height()) {
                    return;
                }
                Integer first = std::max(a, dLeft + off.X - sLeft); // source x >= 0
                Integer last = std::min(b, dLeft + off.X + (src.Width() - sLeft));
                if (first < last) {
                    const Integer srcX = first - (dLeft + off.X) + sLeft;
                    std::memmove(px->Row(surfY) + std::size_t(first) * 4,
                                 src.Row(srcY) + std::size_t(srcX) * 4,
                                 std::size_t(last - first) * 4);
                }
                return;
            }
            for (Integer x = a; x < b; ++x) {
                DWORD s = 0;
                if (!sample(x - off.X - dLeft, j, s)) {
                    continue;
                }
                DWORD p = 0;
                if (!brush.IsNull() && !brush.Sample(x - off.X, y, p)) {
                    continue;
                }
                px->PutNative(
                    x, surfY, MixRop3(rop, p, convert(s), px->GetNative(x, surfY)) & mask);
            }
        });
    }
    return true;
}

} // namespace gdi_internal
