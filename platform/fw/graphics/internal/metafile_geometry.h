#pragma once

// Curves of metafile pictures as points: arcs of an ellipse, rounded rectangles and cubic
// Bézier curves, for drawing as polylines and polygons and for paths and clip regions. Also the
// picture's world transform.

#include <QPointF>
#include <QRectF>

#include <array>
#include <vector>

namespace graphics_internal {

/// An affine transform: x' = M[0] x + M[2] y + M[4], y' = M[1] x + M[3] y + M[5].
struct TMetaXform
{
    std::array<double, 6> M{1, 0, 0, 1, 0, 0};

    QPointF Apply(double X, double Y) const
    {
        return QPointF(M[0] * X + M[2] * Y + M[4], M[1] * X + M[3] * Y + M[5]);
    }
    double Determinant() const { return M[0] * M[3] - M[1] * M[2]; }
    /// True when it rotates or shears, so that boxes no longer stay boxes.
    bool Turns() const { return M[1] != 0 || M[2] != 0; }
    /// This transform, then Next.
    TMetaXform Then(const TMetaXform &Next) const;
};

/// Points along the ellipse inscribed in Box, from where the ray from its centre through Start
/// meets it to where the ray through End does; counterclockwise as seen with the y axis down,
/// unless Clockwise; the whole ellipse when both rays are the same. Segments is the number of
/// pieces a whole turn takes. Empty for a box without area.
std::vector<QPointF>
ArcCurve(const QRectF &Box, QPointF Start, QPointF End, bool Clockwise, int Segments);

/// The outline of a rounded rectangle whose corners are quarters of a Width x Height ellipse.
std::vector<QPointF> RoundRectCurve(const QRectF &Box, double Width, double Height, int Segments);

/// Appends the cubic curve from P0 (not appended) through the controls P1, P2 to P3 in Pieces
/// straight pieces.
void AppendBezier(
    std::vector<QPointF> &Out, QPointF P0, QPointF P1, QPointF P2, QPointF P3, int Pieces);

/// Points along the circle around Centre from the start angle through the sweep (degrees,
/// counterclockwise as seen with the y axis down for a positive sweep); a sweep of more than a
/// turn goes round once and on to where it ends. Segments is the number of pieces a whole turn
/// takes.
std::vector<QPointF>
AngleArcCurve(QPointF Centre, double Radius, double Start, double Sweep, int Segments);

/// The area a pen of the given width paints along the figure (closed back to its start when
/// Closed), as pieces that together cover it and all turn the same way: a band along each
/// line and a round cap at each point, so that filled with the nonzero rule they make one area.
/// Pieces that lie wholly outside Keep are left out; they stop once they hold about Budget
/// points.
std::vector<std::vector<QPointF>> WidenedFigure(const std::vector<QPointF> &Figure,
                                                bool Closed,
                                                double Width,
                                                const QRectF &Keep,
                                                qsizetype Budget);

/// Segments for a whole turn of an ellipse of the given radius in pixels: finer as it grows.
int TurnSegments(double Radius);

} // namespace graphics_internal
