// Text output and measuring: ink from Qt's font engine put on the surface in the text colour.

#include "platform/win/gdi/text.h"

#include "platform/win/gdi/internal/object_store.h"
#include "platform/win/gdi/internal/paint_ops.h"
#include "platform/win/gdi/internal/raster.h"
#include "platform/win/gdi/internal/text_output.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace gdi_internal;

namespace gdi_internal {

TFontEngine *EngineOf(TDeviceContext &dc)
{
    const TFontObject *font = AsFont(dc.State().Font);
    return font == nullptr ? nullptr : font->Engine();
}

void FillDeviceRect(TDeviceContext &dc,
                    const TRect &rect,
                    COLORREF color,
                    const std::optional<TRect> &clip)
{
    TPixelBuffer *px = dc.Pixels();
    if (px == nullptr) {
        return;
    }
    TRect r = rect;
    if (clip) {
        r = TRect{std::max(r.Left, clip->Left),
                  std::max(r.Top, clip->Top),
                  std::min(r.Right, clip->Right),
                  std::min(r.Bottom, clip->Bottom)};
    }
    if (r.IsEmpty()) {
        return;
    }
    TSpanSet spans;
    spans.AddRect(r);
    PaintSpans(dc, spans, TRealizedBrush::Solid(px->NativeFromColor(color)), R2_COPYPEN);
}

void PaintTextCell(TDeviceContext &dc,
                   const TFontEngine &engine,
                   TPoint topLeft,
                   const QString &text,
                   const std::vector<Integer> *advances,
                   const std::optional<TRect> &clip,
                   bool fillCell)
{
    TPixelBuffer *px = dc.Pixels();
    if (px == nullptr || text.isEmpty()) {
        return;
    }
    Integer width = 0;
    if (advances != nullptr) {
        for (Integer a : *advances) {
            width += a;
        }
    } else {
        width = engine.TextWidth(text);
    }
    auto keep = [&](TSpanSet &spans) {
        if (clip) {
            TSpanSet outside;
            spans.Normalize();
            for (const auto &[y, row] : spans.Rows()) {
                for (const auto &[x0, x1] : row) {
                    if (y < clip->Top || y >= clip->Bottom) {
                        outside.Add(y, x0, x1);
                        continue;
                    }
                    outside.Add(y, x0, std::min(x1, clip->Left));
                    outside.Add(y, std::max(x0, clip->Right), x1);
                }
            }
            spans.Subtract(outside);
        }
    };
    if (fillCell) {
        TSpanSet cell;
        if (engine.Angle() == 0) {
            cell.AddRect(
                TRect{topLeft.X, topLeft.Y, topLeft.X + width, topLeft.Y + engine.Height()});
        } else {
            const double a = engine.Angle() * std::numbers::pi / 180.0;
            const double c = std::cos(a);
            const double s = std::sin(a);
            auto turn = [&](double lx, double ly) {
                return TPointF{topLeft.X + lx * c + ly * s, topLeft.Y - lx * s + ly * c};
            };
            const TPointF corners[4] = {
                turn(0, 0), turn(width, 0), turn(width, engine.Height()), turn(0, engine.Height())};
            const Integer four = 4;
            AddPolygonSpans(cell, corners, &four, 1, WINDING);
        }
        keep(cell);
        PaintSpans(
            dc, cell, TRealizedBrush::Solid(px->NativeFromColor(dc.State().BkColor)), R2_COPYPEN);
    }
    QImage mask;
    QPoint origin;
    engine.RenderInk(text, advances, mask, origin);
    TSpanSet ink;
    for (int y = 0; y < mask.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        int x = 0;
        while (x < mask.width()) {
            if (qAlpha(row[x]) < 128) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < mask.width() && qAlpha(row[x]) >= 128) {
                ++x;
            }
            ink.Add(topLeft.Y + y - origin.y(),
                    topLeft.X + start - origin.x(),
                    topLeft.X + x - origin.x());
        }
    }
    keep(ink);
    PaintSpans(
        dc, ink, TRealizedBrush::Solid(px->NativeFromColor(dc.State().TextColor)), R2_COPYPEN);
}

} // namespace gdi_internal

namespace {

QString Prefix(const QString &text, Integer count)
{
    return count < 0 || count >= text.size() ? text : text.left(count);
}

// Per-character advances when the context adds character spacing (or the caller gave them).
std::optional<std::vector<Integer>>
Advances(TDeviceContext &dc, const TFontEngine &engine, const QString &text, const Integer *given)
{
    const Integer extra = dc.State().TextCharExtra;
    if (given == nullptr && extra == 0) {
        return std::nullopt;
    }
    std::vector<Integer> out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        out.push_back(given != nullptr ? given[i] : engine.TextWidth(QString(text[i])) + extra);
    }
    return out;
}

} // namespace

BOOL ExtTextOut(HDC dc,
                Integer x,
                Integer y,
                UINT options,
                const TRect *rect,
                const QString &text,
                Integer count,
                const Integer *advances)
{
    TDeviceContext *context = AsDc(dc);
    TFontEngine *engine = context == nullptr ? nullptr : EngineOf(*context);
    if (engine == nullptr) {
        return 0;
    }
    const TDcState &s = context->State();
    const QString shown = Prefix(text, count);
    const std::optional<std::vector<Integer>> steps = Advances(*context, *engine, shown, advances);
    Integer width = 0;
    if (steps) {
        for (Integer a : *steps) {
            width += a;
        }
    } else {
        width = engine->TextWidth(shown);
    }
    const bool updateCp = (s.TextAlign & TA_UPDATECP) != 0;
    const TPoint reference = context->ToDevice(updateCp ? s.CurrentPos : TPoint{x, y});
    // Offset of the cell's top-left corner from the reference point, before turning.
    double lx = 0;
    if ((s.TextAlign & TA_CENTER) == TA_CENTER) {
        lx = -(width / 2);
    } else if ((s.TextAlign & TA_CENTER) == TA_RIGHT) {
        lx = -width;
    }
    double ly = 0;
    if ((s.TextAlign & TA_BASELINE) == TA_BASELINE) {
        ly = -engine->Ascent();
    } else if ((s.TextAlign & TA_BASELINE) == TA_BOTTOM) {
        ly = -engine->Height();
    }
    const double angle = engine->Angle() * std::numbers::pi / 180.0;
    const TPoint topLeft{
        reference.X + Integer(std::lround(lx * std::cos(angle) + ly * std::sin(angle))),
        reference.Y + Integer(std::lround(-lx * std::sin(angle) + ly * std::cos(angle)))};
    std::optional<TRect> deviceRect;
    if (rect != nullptr) {
        deviceRect = context->ToDevice(*rect);
    }
    if ((options & ETO_OPAQUE) != 0 && deviceRect) {
        FillDeviceRect(*context, *deviceRect, s.BkColor, std::nullopt);
    }
    const std::optional<TRect> clip = (options & ETO_CLIPPED) != 0 ? deviceRect : std::nullopt;
    PaintTextCell(
        *context, *engine, topLeft, shown, steps ? &*steps : nullptr, clip, s.BkMode == OPAQUE);
    if (updateCp) {
        TPoint &cp = context->State().CurrentPos;
        if ((s.TextAlign & TA_CENTER) == TA_LEFT) {
            cp.X += width;
        } else if ((s.TextAlign & TA_CENTER) == TA_RIGHT) {
            cp.X -= width;
        }
    }
    return 1;
}

BOOL TextOut(HDC dc, Integer x, Integer y, const QString &text, Integer count)
{
    return ExtTextOut(dc, x, y, 0, nullptr, text, count, nullptr);
}

BOOL GetTextExtentPoint32(HDC dc, const QString &text, Integer count, TSize *size)
{
    return GetTextExtentExPoint(dc, text, count, 0, nullptr, nullptr, size);
}

BOOL GetTextExtentExPoint(HDC dc,
                          const QString &text,
                          Integer count,
                          Integer maxExtent,
                          Integer *fit,
                          Integer *partial,
                          TSize *size)
{
    TDeviceContext *context = AsDc(dc);
    TFontEngine *engine = context == nullptr ? nullptr : EngineOf(*context);
    if (engine == nullptr || size == nullptr) {
        return 0;
    }
    const QString shown = Prefix(text, count);
    const Integer extra = context->State().TextCharExtra;
    if (fit != nullptr || partial != nullptr) {
        Integer fitting = 0;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const Integer extent = engine->TextWidth(shown.left(i + 1)) + extra * Integer(i + 1);
            if (partial != nullptr) {
                partial[i] = extent;
            }
            if (extent <= maxExtent && fitting == Integer(i)) {
                fitting = Integer(i + 1);
            }
        }
        if (fit != nullptr) {
            *fit = fitting;
        }
    }
    size->cx = engine->TextWidth(shown) + extra * Integer(shown.size());
    size->cy = engine->Height();
    return 1;
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC *metrics)
{
    TDeviceContext *context = AsDc(dc);
    TFontEngine *engine = context == nullptr ? nullptr : EngineOf(*context);
    if (engine == nullptr || metrics == nullptr) {
        return 0;
    }
    *metrics = engine->Metrics();
    return 1;
}

QString GetTextFace(HDC dc)
{
    TDeviceContext *context = AsDc(dc);
    const TFontObject *font = context == nullptr ? nullptr : AsFont(context->State().Font);
    return font == nullptr ? QString() : GetLogFontFaceName(font->Log);
}
