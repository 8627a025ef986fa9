#include "platform/fw/graphics/internal/metafile_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace graphics_internal {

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
    return std::clamp(int(std::ceil(8 * std::sqrt(r))) / 4 * 4, 16, 1024);
}

std::vector<QPointF>
ArcCurve(const QRectF &Box, QPointF Start, QPointF End, bool Clockwise, int Segments)
{
    const QRectF box = Box.normalized();
    const double rx = box.width() / 2;
    const double ry = box.height() / 2;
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
    const double rx = std::min(std::abs(Width), box.width()) / 2;
    const double ry = std::min(std::abs(Height), box.height()) / 2;
    const int quarter = std::max(1, Segments / 4);
    // Corner centres from the top right counterclockwise, each with the angle its quarter starts at.
    const std::array<QPointF, 4> centres{QPointF(box.right() - rx, box.top() + ry),
                                         QPointF(box.left() + rx, box.top() + ry),
                                         QPointF(box.left() + rx, box.bottom() - ry),
                                         QPointF(box.right() - rx, box.bottom() - ry)};
    std::vector<QPointF> points;
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= quarter; ++i) {
            const double t = (corner + double(i) / quarter) * std::numbers::pi / 2;
            points.emplace_back(centres[size_t(corner)].x() + rx * std::cos(t),
                                centres[size_t(corner)].y() - ry * std::sin(t));
        }
    }
    return points;
}

void AppendBezier(
    std::vector<QPointF> &Out, QPointF P0, QPointF P1, QPointF P2, QPointF P3, int Pieces)
{
    for (int i = 1; i <= Pieces; ++i) {
        const double t = double(i) / Pieces;
        const double u = 1 - t;
        Out.push_back(u * u * u * P0 + 3 * u * u * t * P1 + 3 * u * t * t * P2 + t * t * t * P3);
    }
}

} // namespace graphics_internal
