#include "platform/win/gdi/internal/raster.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace gdi_internal {

void TSpanSet::Normalize()
{
    if (FNormal) {
        return;
    }
    for (auto it = FRows.begin(); it != FRows.end();) {
        auto &spans = it->second;
        std::sort(spans.begin(), spans.end());
        std::vector<std::pair<Integer, Integer>> merged;
        for (const auto &s : spans) {
            if (!merged.empty() && s.first <= merged.back().second) {
                merged.back().second = std::max(merged.back().second, s.second);
            } else {
                merged.push_back(s);
            }
        }
        if (merged.empty()) {
            it = FRows.erase(it);
        } else {
            spans = std::move(merged);
            ++it;
        }
    }
    FNormal = true;
}

void TSpanSet::Subtract(TSpanSet &other)
{
    Normalize();
    other.Normalize();
    for (auto it = FRows.begin(); it != FRows.end();) {
        const auto found = other.FRows.find(it->first);
        if (found == other.FRows.end()) {
            ++it;
            continue;
        }
        std::vector<std::pair<Integer, Integer>> result;
        for (auto [a, b] : it->second) {
            for (const auto &[c, d] : found->second) {
                if (d <= a || c >= b) {
                    continue;
                }
                if (c > a) {
                    result.emplace_back(a, c);
                }
                a = std::max(a, d);
                if (a >= b) {
                    break;
                }
            }
            if (a < b) {
                result.emplace_back(a, b);
            }
        }
        if (result.empty()) {
            it = FRows.erase(it);
        } else {
            it->second = std::move(result);
            ++it;
        }
    }
}

bool TSpanSet::Contains(Integer x, Integer y) const
{
    const auto it = FRows.find(y);
    if (it == FRows.end()) {
        return false;
    }
    return std::any_of(it->second.begin(), it->second.end(), [&](const auto &s) {
        return x >= s.first && x < s.second;
    });
}

namespace {

struct TEdge
{
    double X0, Y0, X1, Y1;
    Integer Direction; // +1 downward, -1 upward
};

Integer CeilToInt(double v)
{
    v = std::clamp(v, -double(TSpanSet::Far), double(TSpanSet::Far));
    // Guard against values a hair below an integer from floating-point noise.
    const double r = std::round(v);
    if (std::fabs(v - r) < 1e-9) {
        return Integer(r);
    }
    return Integer(std::ceil(v));
}

Integer FloorToInt(double v)
{
    return Integer(std::floor(std::clamp(v, -double(TSpanSet::Far), double(TSpanSet::Far))));
}

} // namespace

void AddPolygonSpans(TSpanSet &out,
                     const TPointF *points,
                     const Integer *counts,
                     Integer polygonCount,
                     Integer fillMode)
{
    std::vector<TEdge> edges;
    double top = 0;
    double bottom = 0;
    bool first = true;
    const TPointF *p = points;
    for (Integer k = 0; k < polygonCount; ++k) {
        const Integer n = counts[k];
        for (Integer i = 0; i < n; ++i) {
            const TPointF a = p[i];
            const TPointF b = p[(i + 1) % n];
            if (first) {
                top = bottom = a.Y;
                first = false;
            }
            top = std::min(top, a.Y);
            bottom = std::max(bottom, a.Y);
            if (a.Y == b.Y) {
                continue;
            }
            if (a.Y < b.Y) {
                edges.push_back({a.X, a.Y, b.X, b.Y, 1});
            } else {
                edges.push_back({b.X, b.Y, a.X, a.Y, -1});
            }
        }
        p += n;
    }
    if (edges.empty()) {
        return;
    }
    const Integer yStart = std::max(CeilToInt(top), out.Limits().Top);
    const Integer yEnd = std::min(CeilToInt(bottom), out.Limits().Bottom);
    std::vector<std::pair<double, Integer>> crossings;
    for (Integer y = yStart; y < yEnd; ++y) {
        crossings.clear();
        for (const TEdge &e : edges) {
            // Edges cover rows from their top (included) to their bottom (excluded).
            if (double(y) < e.Y0 || double(y) >= e.Y1) {
                continue;
            }
            const double x = e.X0 + (double(y) - e.Y0) * (e.X1 - e.X0) / (e.Y1 - e.Y0);
            crossings.emplace_back(x, e.Direction);
        }
        std::sort(crossings.begin(), crossings.end());
        Integer winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].second;
            const bool inside = fillMode == WINDING ? winding != 0 : (i % 2) == 0;
            if (inside) {
                out.Add(y, CeilToInt(crossings[i].first), CeilToInt(crossings[i + 1].first));
            }
        }
    }
}

void AddPolygonSpans(TSpanSet &out, const TPoint *points, Integer count, Integer fillMode)
{
    if (count < 3) {
        return;
    }
    std::vector<TPointF> pts;
    pts.reserve(std::size_t(count));
    for (Integer i = 0; i < count; ++i) {
        pts.push_back({double(points[i].X), double(points[i].Y)});
    }
    AddPolygonSpans(out, pts.data(), &count, 1, fillMode);
}

namespace {

// Half width of the ellipse with centre cy and radius ry at row y (radii cover whole pixels).
double EllipseHalfWidth(double rx, double ry, double dy)
{
    const double t = 1.0 - (dy * dy) / (ry * ry);
    return t < -1e-9 ? -1 : rx * std::sqrt(std::max(0.0, t));
}

} // namespace

void AddEllipseSpans(TSpanSet &out, Integer x0, Integer y0, Integer x1, Integer y1)
{
    if (x1 < x0 || y1 < y0) {
        return;
    }
    AddRoundRectSpans(out, x0, y0, x1, y1, TSpanSet::Far, TSpanSet::Far);
}

void AddRoundRectSpans(
    TSpanSet &out, Integer x0, Integer y0, Integer x1, Integer y1, Integer cw, Integer ch)
{
    if (x1 < x0 || y1 < y0) {
        return;
    }
    const Integer width = Integer(std::min<Int64>(Int64(x1) - x0 + 1, TSpanSet::Far));
    const Integer height = Integer(std::min<Int64>(Int64(y1) - y0 + 1, TSpanSet::Far));
    cw = std::clamp(cw, 0, width);
    ch = std::clamp(ch, 0, height);
    if (cw < 2 || ch < 2) {
        out.AddRect(TRect{x0, y0, x1 + 1, y1 + 1});
        return;
    }
    // Corner ellipse radii cover whole pixels: a corner of cw pixels has radius cw / 2.
    const double rx = cw / 2.0;
    const double ry = ch / 2.0;
    const double leftCentre = x0 + (cw - 1) / 2.0;
    const double rightCentre = x1 - (cw - 1) / 2.0;
    const double topCentre = y0 + (ch - 1) / 2.0;
    const double bottomCentre = y1 - (ch - 1) / 2.0;
    const Integer firstRow = std::max(y0, out.Limits().Top);
    const Integer lastRow = std::min(y1, out.Limits().Bottom - 1);
    for (Integer y = firstRow; y <= lastRow; ++y) {
        double dy = 0;
        if (y < topCentre) {
            dy = topCentre - y;
        } else if (y > bottomCentre) {
            dy = y - bottomCentre;
        }
        // A pixel belongs to the shape when its centre lies inside the corner ellipse; the
        // test is the same across and along, so circles are symmetric both ways.
        const double hx = dy == 0 ? rx : EllipseHalfWidth(rx, ry, dy);
        if (hx < 0) {
            continue;
        }
        const Integer left = std::max(x0, CeilToInt(leftCentre - hx - 1e-9));
        const Integer right = std::min(x1, FloorToInt(rightCentre + hx + 1e-9));
        out.Add(y, left, right + 1);
    }
}

void AddDiscSpans(TSpanSet &out, TPointF centre, double diameter)
{
    const double r = diameter / 2.0;
    const Integer top = std::max(CeilToInt(centre.Y - r), out.Limits().Top);
    const Integer bottom = std::min(FloorToInt(centre.Y + r), out.Limits().Bottom - 1);
    for (Integer y = top; y <= bottom; ++y) {
        const double dy = y - centre.Y;
        const double t = r * r - dy * dy;
        if (t < 0) {
            continue;
        }
        const double hx = std::sqrt(t);
        out.Add(y, CeilToInt(centre.X - hx), FloorToInt(centre.X + hx) + 1);
    }
}

void AddWideLineSpans(TSpanSet &out, TPoint a, TPoint b, Integer width, UINT endCap)
{
    const double half = width / 2.0;
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) {
        if (endCap != PS_ENDCAP_FLAT) {
            AddDiscSpans(out, TPointF{double(a.X), double(a.Y)}, width);
        }
        return;
    }
    const double ux = dx / length;
    const double uy = dy / length;
    const double ext = endCap == PS_ENDCAP_SQUARE ? half : 0;
    const TPointF s{a.X - ux * ext, a.Y - uy * ext};
    const TPointF e{b.X + ux * ext, b.Y + uy * ext};
    // The band around the line's pixel samples, half the width to each side.
    const TPointF quad[4] = {
        {s.X - uy * half, s.Y + ux * half},
        {e.X - uy * half, e.Y + ux * half},
        {e.X + uy * half, e.Y - ux * half},
        {s.X + uy * half, s.Y - ux * half},
    };
    const Integer four = 4;
    AddPolygonSpans(out, quad, &four, 1, WINDING);
    if (endCap == PS_ENDCAP_ROUND) {
        AddDiscSpans(out, TPointF{double(a.X), double(a.Y)}, width);
        AddDiscSpans(out, TPointF{double(b.X), double(b.Y)}, width);
    }
}

namespace {

using TSpanRow = std::vector<std::pair<Integer, Integer>>;

TSpanRow IntersectRows(const TSpanRow &a, const TSpanRow &b)
{
    TSpanRow out;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const Integer lo = std::max(a[i].first, b[j].first);
        const Integer hi = std::min(a[i].second, b[j].second);
        if (lo < hi) {
            out.emplace_back(lo, hi);
        }
        if (a[i].second < b[j].second) {
            ++i;
        } else {
            ++j;
        }
    }
    return out;
}

} // namespace

TSpanSet ShapeBorder(TSpanSet &shape)
{
    shape.Normalize();
    const auto &rows = shape.Rows();
    static const TSpanRow Empty;
    auto rowAt = [&](Integer y) -> const TSpanRow & {
        const auto it = rows.find(y);
        return it == rows.end() ? Empty : it->second;
    };
    // Inner pixels have all four neighbours inside; the border is the rest.
    TSpanSet inner;
    for (const auto &[y, spans] : rows) {
        TSpanRow eroded;
        for (const auto &[x0, x1] : spans) {
            if (x1 - x0 > 2) {
                eroded.emplace_back(x0 + 1, x1 - 1);
            }
        }
        for (const auto &[x0, x1] :
             IntersectRows(IntersectRows(eroded, rowAt(y - 1)), rowAt(y + 1))) {
            inner.Add(y, x0, x1);
        }
    }
    TSpanSet border = shape;
    border.Subtract(inner);
    return border;
}

QRegion RegionFromSpans(TSpanSet &spans)
{
    spans.Normalize();
    // Rows with equal spans become one band of taller rectangles, as QRegion expects.
    QList<QRect> rects;
    const auto &rows = spans.Rows();
    for (auto it = rows.begin(); it != rows.end();) {
        auto next = std::next(it);
        Integer bottom = it->first + 1;
        while (next != rows.end() && next->first == bottom && next->second == it->second) {
            ++bottom;
            ++next;
        }
        for (const auto &[x0, x1] : it->second) {
            rects.append(QRect(x0, it->first, x1 - x0, bottom - it->first));
        }
        it = next;
    }
    QRegion region;
    if (!rects.isEmpty()) {
        region.setRects(rects.constData(), int(rects.size()));
    }
    return region;
}

TSpanSet SpansFromRegion(const QRegion &region)
{
    TSpanSet spans;
    for (const QRect &r : region) {
        spans.AddRect(TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
    }
    spans.Normalize();
    return spans;
}

} // namespace gdi_internal
