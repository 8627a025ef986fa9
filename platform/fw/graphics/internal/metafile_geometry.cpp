/*
 * Computes the points of arcs, rounded rectangles, Bezier curves and thick outlines, and chains
 * transforms, keeping no state between calls. Callers first get a number of segments for a whole
 * turn from TurnSegments, and the arc functions take the share that fits their sweep. Angles run
 * counterclockwise as seen with y pointing down, which is why sines are subtracted. WidenedFigure
 * builds its round joints with ArcCurve, relying on equal start and end meaning a full circle.
 */
#include "platform/fw/graphics/internal/metafile_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace graphics_internal {

// Applies this transform first and Next second. The order matters: doubling and then shifting by
// 10 takes 3 to 16, shifting first gives 26.
TMetaXform TMetaXform::Then(const TMetaXform &Next) const
{
    const auto &a = M;
    const auto &b = Next.M;
    return TMetaXform{{a[0] * b[0] + a[1] * b[2],
                       a[0] * b[1] + a[1] * b[3],
                       a[2] * b[0] + a[3] * b[2],
                       a[2] * b[1] + a[3] * b[3],
                       a[4] * b[0] + a[5] * b[2] + b[4],
                       a[4] * b[1] + a[5] * b[3] + b[5]}};
}

int TurnSegments(double Radius)
{
    const double r = std::isfinite(Radius) ? std::clamp(Radius, 1.0, 1e5) : 1.0;
    // Growing with the square root keeps the gap between chord and arc below about a tenth of a
    // unit until the upper limit is reached. The count is cut to a multiple of four so that
    // quarters come out even: radius 10 gives 26, then 24.
    return std::clamp(int(std::ceil(8 * std::sqrt(r))) / 4 * 4, 16, 1024);
}

// Start and End need not lie on the ellipse; only their direction from the centre counts. Both
// ends are included, so a whole turn repeats its first point.
std::vector<QPointF>
ArcCurve(const QRectF &Box, QPointF Start, QPointF End, bool Clockwise, int Segments)
{
    const QRectF box = Box.normalized();
    const double rx = box.width() / 2;
    const double ry = box.height() / 2;
    // Written as a negation so that sizes that are not numbers are refused as well.
    if (!(rx > 0) || !(ry > 0)) {
        return {};
    }
    const QPointF c = box.center();
    // The angle of the point (cx + rx cos t, cy - ry sin t) on the ray through p.
    const auto angle
        = [&](QPointF p) { return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx); };
    const double from = angle(Start);
    const double to = angle(End);
    constexpr double turn = 2 * std::numbers::pi;
    // Two turns are added so that fmod never sees a negative value. From 90 to 0 degrees,
    // counterclockwise gives 630 and so 270, clockwise 810 and so -90.
    double sweep = Clockwise ? -std::fmod(from - to + 2 * turn, turn)
                             : std::fmod(to - from + 2 * turn, turn);
    if (std::abs(sweep) < 1e-9) {
        sweep = Clockwise ? -turn : turn;
    }
    const int pieces = std::max(2, int(std::ceil(std::abs(sweep) / turn * Segments)));
    std::vector<QPointF> points;
    points.reserve(size_t(pieces) + 1);
    for (int i = 0; i <= pieces; ++i) {
        const double t = from + sweep * i / pieces;
        points.emplace_back(c.x() + rx * std::cos(t), c.y() - ry * std::sin(t));
    }
    return points;
}

std::vector<QPointF> RoundRectCurve(const QRectF &Box, double Width, double Height, int Segments)
{
    const QRectF box = Box.normalized();
    // Corners wider than the box are reduced to half of it, so opposite quarters meet but do not
    // overlap.
    const double rx = std::min(std::abs(Width), box.width()) / 2;
    const double ry = std::min(std::abs(Height), box.height()) / 2;
    const int quarter = std::max(1, Segments / 4);
    // Corner centres from the top right counterclockwise, each with the angle its quarter starts at.
    const std::array<QPointF, 4> centres{QPointF(box.right() - rx, box.top() + ry),
                                         QPointF(box.left() + rx, box.top() + ry),
                                         QPointF(box.left() + rx, box.bottom() - ry),
                                         QPointF(box.right() - rx, box.bottom() - ry)};
    std::vector<QPointF> points;
    // Only the quarters are computed; the straight sides appear when one quarter's last point is
    // joined to the next one's first. The caller closes the outline.
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= quarter; ++i) {
            const double t = (corner + double(i) / quarter) * std::numbers::pi / 2;
            points.emplace_back(centres[size_t(corner)].x() + rx * std::cos(t),
                                centres[size_t(corner)].y() - ry * std::sin(t));
        }
    }
    return points;
}

// Leaves out P0 and ends exactly on P3, so chained curves do not repeat their shared points. Out
// must already end with P0.
void AppendBezier(
    std::vector<QPointF> &Out, QPointF P0, QPointF P1, QPointF P2, QPointF P3, int Pieces)
{
    for (int i = 1; i <= Pieces; ++i) {
        const double t = double(i) / Pieces;
        const double u = 1 - t;
        Out.push_back(u * u * u * P0 + 3 * u * u * t * P1 + 3 * u * t * t * P2 + t * t * t * P3);
    }
}

std::vector<QPointF>
AngleArcCurve(QPointF Centre, double Radius, double Start, double Sweep, int Segments)
{
    // Past a whole turn the curve only goes over itself again: one turn and the rest.
    const double turns = std::floor(std::abs(Sweep) / 360);
    // Keeps direction and final angle: a sweep of 800 degrees becomes 360 + 80 = 440.
    const double sweep
        = turns >= 1 ? std::copysign(360 + std::fmod(std::abs(Sweep), 360), Sweep) : Sweep;
    const int pieces = std::max(1, int(std::ceil(std::abs(sweep) / 360 * Segments)));
    std::vector<QPointF> points;
    points.reserve(size_t(pieces) + 1);
    for (int i = 0; i <= pieces; ++i) {
        const double angle = (Start + sweep * i / pieces) * std::numbers::pi / 180;
        points.emplace_back(Centre.x() + Radius * std::cos(angle),
                            Centre.y() - Radius * std::sin(angle));
    }
    return points;
}

namespace {

// The sign tells which way round the polygon runs; the unit square (0, 0), (1, 0), (1, 1), (0, 1)
// gives 2, and reversed -2.
double TwiceArea(const std::vector<QPointF> &Polygon)
{
    double sum = 0;
    for (size_t i = 0; i < Polygon.size(); ++i) {
        const QPointF &a = Polygon[i];
        const QPointF &b = Polygon[(i + 1) % Polygon.size()];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum;
}

} // namespace

// Covers the outline with a disc at each point and a band along each line, which rounds joints and
// ends. The pieces overlap and are meant to be filled together in winding mode.
std::vector<std::vector<QPointF>> WidenedFigure(const std::vector<QPointF> &Figure,
                                                bool Closed,
                                                double Width,
                                                const QRectF &Keep,
                                                qsizetype Budget)
{
    std::vector<std::vector<QPointF>> pieces;
    if (Figure.empty() || !std::isfinite(Width)) {
        return pieces;
    }
    const double half = std::max(Width, 1.0) / 2;
    const auto add = [&](std::vector<QPointF> Piece) {
        QRectF bounds(Piece.front(), Piece.front());
        for (const QPointF &p : Piece) {
            bounds |= QRectF(p, p);
        }
        // Skipped pieces do not use up the budget. The margin allows for later rounding to whole
        // coordinates.
        if (!bounds.adjusted(-1, -1, 1, 1).intersects(Keep)) {
            return; // nothing of it can show
        }
        Budget -= qsizetype(Piece.size());
        // All pieces must run the same way round, or overlaps would cancel out in winding mode.
        if (TwiceArea(Piece) < 0) {
            std::reverse(Piece.begin(), Piece.end());
        }
        pieces.push_back(std::move(Piece));
    };
    const int segments = std::clamp(int(std::ceil(2 * half)) * 4, 8, 64);
    // A closed figure has one more line, back to its start. With two points that would only repeat
    // the first line, and a single point has none and becomes a disc.
    const size_t lines = Closed && Figure.size() > 2 ? Figure.size() : Figure.size() - 1;
    // Room for a whole step: the disc takes segments + 1 points and the band 4.
    for (size_t i = 0; i < Figure.size() && Budget > segments + 5; ++i) {
        const QPointF a = Figure[i];
        add(ArcCurve(QRectF(a.x() - half, a.y() - half, 2 * half, 2 * half),
                     QPointF(a.x() + half, a.y()),
                     QPointF(a.x() + half, a.y()),
                     false,
                     segments));
        const QPointF b = Figure[(i + 1) % Figure.size()];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        // Repeated points give no direction, and the length is a divisor below.
        if (i < lines && length > 0) {
            // Half a width at right angles to the line: from (0, 0) to (10, 0) with half = 2 it is
            // (0, 2), so the band reaches from y = -2 to 2.
            const QPointF across((a.y() - b.y()) / length * half, (b.x() - a.x()) / length * half);
            add({a + across, b + across, b - across, a - across});
        }
    }
    return pieces;
}

} // namespace graphics_internal
