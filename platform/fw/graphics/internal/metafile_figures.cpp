// Playing lines, shapes, curves and paths, and the picture's clipping. Shapes a world transform
// turns, curves and everything collected in a path are drawn as polylines and polygons.

#include "platform/fw/graphics/internal/metafile_player.h"
#include "platform/win/gdi/gdi.h"

#include <QLineF>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace graphics_internal {

namespace {

// Most points a path may hold over all its figures together; what would go past it is dropped, not
// reported.
constexpr qsizetype MaxPathPoints = 1 << 20;
// Shared out among the curves of one list: up to 16384 curves may take the full 64 pieces each,
// longer lists get fewer, but at least one.
constexpr qsizetype MaxCurvePoints = 1 << 20;
constexpr qsizetype MaxWidenedPoints = 1 << 16;

/// The polygon cut to the box (each of its four edges in turn).
std::vector<QPointF> CutToBox(std::vector<QPointF> Points, const QRectF &Box)
{
    // Walks the polygon's edges once, keeping each inside corner and adding the crossing point
    // wherever an edge changes sides. Replaces Points, so each later cut works on what the earlier
    // ones left. An empty polygon stays empty.
    const auto cut = [&Points](auto Inside, auto Cross) {
        std::vector<QPointF> out;
        for (size_t i = 0; i < Points.size(); ++i) {
            const QPointF &a = Points[i];
            const QPointF &b = Points[(i + 1) % Points.size()];
            if (Inside(a)) {
                out.push_back(a);
            }
            // Cross divides by the distance between a and b along the tested axis. Here they lie
            // on different sides of the limit, so it cannot be zero. With X = 5, the edge from (0,
            // 0) to (10, 20) crosses at (5, 10).
            if (Inside(a) != Inside(b)) {
                out.push_back(Cross(a, b));
            }
        }
        Points = std::move(out);
    };
    const auto atX = [](double X) {
        return [X](QPointF a, QPointF b) {
            return QPointF(X, a.y() + (b.y() - a.y()) * (X - a.x()) / (b.x() - a.x()));
        };
    };
    const auto atY = [](double Y) {
        return [Y](QPointF a, QPointF b) {
            return QPointF(a.x() + (b.x() - a.x()) * (Y - a.y()) / (b.y() - a.y()), Y);
        };
    };
    cut([&](QPointF p) { return p.x() >= Box.left(); }, atX(Box.left()));
    cut([&](QPointF p) { return p.x() <= Box.right(); }, atX(Box.right()));
    cut([&](QPointF p) { return p.y() >= Box.top(); }, atY(Box.top()));
    cut([&](QPointF p) { return p.y() <= Box.bottom(); }, atY(Box.bottom()));
    return Points;
}

/// Unites the regions two at a time, deleting them; the union is left in the first.
HRGN Unite(std::vector<HRGN> Regions)
{
    // No regions give an empty region, not a null one, so that clipping to it hides everything.
    // Callers own the result either way.
    if (Regions.empty()) {
        return CreateRectRgn(0, 0, 0, 0);
    }
    // Halves the list each round, so that a growing union is not combined with every single
    // region: five regions become three, two, one.
    while (Regions.size() > 1) {
        std::vector<HRGN> next;
        for (size_t i = 0; i < Regions.size(); i += 2) {
            if (i + 1 < Regions.size()) {
                CombineRgn(Regions[i], Regions[i], Regions[i + 1], RGN_OR);
                DeleteObject(Regions[i + 1]);
            }
            // An odd last region has no partner and goes on to the next round unchanged.
            next.push_back(Regions[i]);
        }
        Regions = std::move(next);
    }
    return Regions.front();
}

} // namespace

// Leaves Recording alone: the path commands set it themselves, and using up a finished path does
// not need it changed.
void TMetaPath::Clear()
{
    Figures.clear();
    Closed.clear();
    Open = false;
    Widened = false;
    Total = 0;
}

// Starts a figure of one point. In a full path Open turns false, so that later lines cannot be
// joined to the figure before.
void TMetaPath::Move(TPoint At)
{
    Open = Total < MaxPathPoints;
    if (Open) {
        Figures.push_back({At});
        // Closed runs parallel to Figures: whatever adds to one must add to the other.
        Closed.push_back(false);
        ++Total;
    }
}

// From matters only when no figure is open, for example straight after Close: the line then begins
// a new figure there. Otherwise the line continues from the last point stored.
void TMetaPath::Line(TPoint From, TPoint To)
{
    if (!Open) {
        Move(From);
    }
    // Tested again because Move may have failed, or taken the last free place.
    if (Open && Total < MaxPathPoints) {
        Figures.back().push_back(To);
        ++Total;
    }
}

void TMetaPath::Add(std::vector<TPoint> Points, bool Close)
{
    // A complete figure ends the open one even when it is refused below, so the next Line begins a
    // figure of its own.
    Open = false;
    // Taken whole or not at all: a polygon cut short would have another shape.
    if (Points.empty() || Total + qsizetype(Points.size()) > MaxPathPoints) {
        return;
    }
    Total += qsizetype(Points.size());
    Figures.push_back(std::move(Points));
    Closed.push_back(Close);
}

// Returns where the current position belongs afterwards: the first point of the figure just
// closed, or From unchanged when none is open. The first point is not stored again; StrokeFigures
// adds it when drawing.
TPoint TMetaPath::Close(TPoint From)
{
    if (!Open) {
        return From;
    }
    Closed.back() = true;
    Open = false;
    return Figures.back().front();
}

std::vector<TPoint> TMetaPlayer::Rounded(const std::vector<QPointF> &Points) const
{
    std::vector<TPoint> out(Points.size());
    std::transform(Points.begin(), Points.end(), out.begin(), &TMetaPlayer::Round);
    return out;
}

std::vector<QPointF>
TMetaPlayer::BoxCorners(double Left, double Top, double Right, double Bottom) const
{
    // Each corner is mapped by itself and they are listed around the box, so a turned box stays a
    // proper four-sided outline.
    return {Map(Left, Top), Map(Right, Top), Map(Right, Bottom), Map(Left, Bottom)};
}

// Takes points already mapped and either records them as a figure of their own or draws them. The
// current position is neither used nor moved, unlike in LinesOn.
void TMetaPlayer::Figure(std::vector<TPoint> Points, bool Closed)
{
    if (FPath.Recording) {
        FPath.Add(std::move(Points), Closed);
    } else if (Closed) {
        Polygon(FDc, Points.data(), Integer(Points.size()));
    } else {
        Polyline(FDc, Points.data(), Integer(Points.size()));
    }
}

// Draws on from the current position, so the first point given is the end of a line, not its
// start. Afterwards FCurrent and the position of the device context are both at the last point.
void TMetaPlayer::LinesOn(const std::vector<TPoint> &Points)
{
    if (Points.empty()) {
        return;
    }
    if (FPath.Recording) {
        for (const TPoint &p : Points) {
            FPath.Line(FCurrent, p);
            FCurrent = p;
        }
        // Recording draws nothing, so the device context has to be moved by hand; PolylineTo moves
        // it by itself.
        MoveToEx(FDc, FCurrent.X, FCurrent.Y, nullptr);
    } else {
        PolylineTo(FDc, Points.data(), DWORD(Points.size()));
        FCurrent = Points.back();
    }
}

void TMetaPlayer::Lines(const TMetaCommand &c)
{
    const auto &a = c.Args;
    switch (c.Op) {
    case TMetaOp::MoveTo:
        FCurrent = At(a[0], a[1]);
        MoveToEx(FDc, FCurrent.X, FCurrent.Y, nullptr);
        if (FPath.Recording) {
            FPath.Move(FCurrent);
        }
        break;
    case TMetaOp::LineTo: {
        const TPoint to = At(a[0], a[1]);
        if (FPath.Recording) {
            FPath.Line(FCurrent, to);
            MoveToEx(FDc, to.X, to.Y, nullptr);
        } else {
            LineTo(FDc, to.X, to.Y);
        }
        FCurrent = to;
        break;
    }
    case TMetaOp::Polyline: {
        std::vector<TPoint> points = Points(c.Points);
        // A first argument of 1 means the line goes on from the current position and moves it; any
        // other value makes a separate figure.
        if (a[0] != 1) {
            Figure(std::move(points), false);
        } else {
            LinesOn(points);
        }
        break;
    }
    case TMetaOp::Polygon:
        Figure(Points(c.Points), true);
        break;
    case TMetaOp::PolyPolygon: {
        const std::vector<TPoint> points = Points(c.Points);
        if (!FPath.Recording) {
            PolyPolygon(FDc, points.data(), c.Counts.data(), Integer(c.Counts.size()));
            break;
        }
        auto from = points.begin();
        // The points of all polygons lie in one list and the counts cut it up: counts 3 and 4 make
        // a triangle of points 0 to 2 and a quadrilateral of points 3 to 6.
        for (Integer count : c.Counts) {
            FPath.Add(std::vector<TPoint>(from, from + count), true);
            from += count;
        }
        break;
    }
    default:
        break;
    }
}

void TMetaPlayer::Shape(const TMetaCommand &c)
{
    const auto &a = c.Args;
    // The GDI calls know only upright boxes and draw at once, so they serve only when nothing is
    // recorded and the world transform does not turn. Otherwise the outline is computed below.
    if (!FPath.Recording && !FMapping.World.Turns()) {
        const TRect r = Box(c);
        if (c.Op == TMetaOp::Rectangle) {
            Rectangle(FDc, r.Left, r.Top, r.Right, r.Bottom);
        } else if (c.Op == TMetaOp::Ellipse) {
            Ellipse(FDc, r.Left, r.Top, r.Right, r.Bottom);
        } else {
            RoundRect(FDc,
                      r.Left,
                      r.Top,
                      r.Right,
                      r.Bottom,
                      Size(std::abs(a[4] * ScaleX())),
                      Size(std::abs(a[5] * ScaleY())));
        }
        return;
    }
    std::vector<QPointF> points;
    const QRectF box(QPointF(a[0], a[1]), QPointF(a[2], a[3]));
    // Fineness follows the longer half side after scaling: a box of 200 by 100 at scale 1 counts
    // as radius 100 and gets 80 segments a turn.
    const int segments = TurnSegments(
        std::max(ScaleX() * std::abs(box.width()), ScaleY() * std::abs(box.height())) / 2);
    if (c.Op == TMetaOp::Rectangle) {
        points = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    } else if (c.Op == TMetaOp::Ellipse) {
        // Start and end are the same point, which ArcCurve takes as a whole turn.
        const QPointF right(box.right(), box.center().y());
        points = ArcCurve(box, right, right, false, segments);
    } else {
        points = RoundRectCurve(box, a[4], a[5], segments);
    }
    // Mapped only after the outline is built, so turning and slanting act on the finished shape
    // and not just on its box.
    for (QPointF &p : points) {
        p = Map(p.x(), p.y());
    }
    Figure(Rounded(points), true);
}

void TMetaPlayer::Curve(const TMetaCommand &c)
{
    const auto &a = c.Args;
    const QRectF box(QPointF(a[0], a[1]), QPointF(a[2], a[3]));
    // The direction is the one seen on the device: a mirroring mapping turns it round.
    const bool mirrored = FMapping.World.Determinant() * FX.Scale * FY.Scale < 0;
    const int segments = TurnSegments(
        std::max(ScaleX() * std::abs(box.width()), ScaleY() * std::abs(box.height())) / 2);
    // The two flags combine as an exclusive or: clockwise drawing under one mirrored axis is
    // walked counterclockwise in the picture's coordinates. Mirroring both axes cancels out, as
    // the product above is then positive again.
    std::vector<QPointF> curve = ArcCurve(
        box, QPointF(a[4], a[5]), QPointF(a[6], a[7]), FMapping.Clockwise != mirrored, segments);
    // A box without width or height has no curve; the current position stays where it was, also
    // for ArcTo.
    if (curve.empty()) {
        return;
    }
    for (QPointF &p : curve) {
        p = Map(p.x(), p.y());
    }
    std::vector<TPoint> points = Rounded(curve);
    switch (c.Op) {
    case TMetaOp::Arc:
        Figure(std::move(points), false);
        break;
    case TMetaOp::ArcTo:
        // The first line drawn joins the current position to the start of the arc, and the
        // position ends at the arc's end.
        LinesOn(points);
        break;
    case TMetaOp::Chord:
        // Closing the polygon draws the straight line between the two ends of the arc.
        Figure(std::move(points), true);
        break;
    default: // a pie: through the centre
        // With the centre put first, closing the polygon gives both radii.
        points.insert(points.begin(), Round(Map(box.center().x(), box.center().y())));
        Figure(std::move(points), true);
        break;
    }
}

// Flattens a chain of curves in which each starts at the end of the one before, so n curves take
// 3n + 1 controls. Needs at least four, which both callers make sure of, since the number of
// curves is a divisor here. Controls left over are ignored: nine make two curves from the first
// seven. The result begins with the first control.
std::vector<TPoint> TMetaPlayer::BezierCurve(const std::vector<QPointF> &controls) const
{
    const size_t curves = (controls.size() - 1) / 3;
    const int most = int(std::max<qsizetype>(1, MaxCurvePoints / qsizetype(curves)));
    std::vector<QPointF> curve{controls.front()};
    for (size_t i = 0; i < curves; ++i) {
        const QPointF *p = &controls[3 * i];
        // The path through the controls is never shorter than the curve, so its length is a cheap
        // upper estimate.
        const double length = QLineF(p[0], p[1]).length() + QLineF(p[1], p[2]).length()
                              + QLineF(p[2], p[3]).length();
        // Pieces grow with the square root of the length: 100 gives 15 and 400 gives 30, with 64
        // as the ceiling. A length that is not finite gets one piece, as it could not be turned
        // into a count.
        const double wanted = std::isfinite(length) ? std::ceil(std::sqrt(length) * 1.5) : 1;
        AppendBezier(
            curve, p[0], p[1], p[2], p[3], int(std::clamp<double>(wanted, 1, std::min(64, most))));
    }
    return Rounded(curve);
}

void TMetaPlayer::Bezier(const TMetaCommand &c)
{
    const bool fromCurrent = c.Args[0] == 1;
    std::vector<QPointF> controls;
    if (fromCurrent) {
        // FCurrent is already mapped, so it must not go through Map again like the points of the
        // command.
        controls.emplace_back(FCurrent.X, FCurrent.Y);
    }
    for (const TPoint &p : c.Points) {
        controls.push_back(Map(p.X, p.Y));
    }
    if (controls.size() < 4) {
        return;
    }
    std::vector<TPoint> points = BezierCurve(controls);
    if (!fromCurrent) {
        Figure(std::move(points), false);
        return;
    }
    // The first point is the current position itself, from which LinesOn draws anyway.
    points.erase(points.begin());
    LinesOn(points);
}

void TMetaPlayer::AngleArc(const TMetaCommand &c)
{
    const auto &a = c.Args;
    const double radius = a[2];
    // The larger of the two scales decides, so a circle stretched into an ellipse is smooth along
    // its long axis too.
    const int segments = TurnSegments(std::max(ScaleX(), ScaleY()) * radius);
    std::vector<QPointF> curve
        = AngleArcCurve(QPointF(a[0], a[1]), radius, c.Transform[0], c.Transform[1], segments);
    for (QPointF &p : curve) {
        p = Map(p.x(), p.y());
    }
    // Also draws the line from the current position to the start of the arc.
    LinesOn(Rounded(curve));
}

void TMetaPlayer::PolyDraw(const TMetaCommand &c)
{
    // A list with a kind it does not know, or curves without their three points, draws nothing.
    const std::vector<Integer> &kinds = c.Counts;
    // The closing flag is added to the kind of a point, so it is masked out before comparing.
    const auto kind = [&kinds](size_t i) { return kinds[i] & ~PT_CLOSEFIGURE; };
    // The whole list is checked before anything is drawn or moved; a fault found near the end
    // would otherwise leave half a drawing behind.
    for (size_t i = 0; i < kinds.size();) {
        if (kind(i) == PT_BEZIERTO) {
            if (i + 3 > kinds.size() || kind(i + 1) != PT_BEZIERTO || kind(i + 2) != PT_BEZIERTO) {
                return;
            }
            i += 3;
        } else if (kind(i) == PT_LINETO || kind(i) == PT_MOVETO) {
            ++i;
        } else {
            return;
        }
    }
    TPoint start = FCurrent; // where a figure is closed back to
    for (size_t i = 0; i < kinds.size();) {
        const TPoint &p = c.Points[i];
        if (kind(i) == PT_MOVETO) {
            FCurrent = At(p.X, p.Y);
            start = FCurrent;
            MoveToEx(FDc, FCurrent.X, FCurrent.Y, nullptr);
            if (FPath.Recording) {
                FPath.Move(FCurrent);
            }
            ++i;
            continue;
        }
        // Index of the point that ends this segment, and so the one whose closing flag counts: for
        // a curve, the third of its points.
        size_t last = i;
        if (kind(i) == PT_LINETO) {
            LinesOn({At(p.X, p.Y)});
            ++i;
        } else {
            std::vector<QPointF> controls{QPointF(FCurrent.X, FCurrent.Y)};
            for (size_t k = i; k < i + 3; ++k) {
                controls.push_back(Map(c.Points[k].X, c.Points[k].Y));
            }
            std::vector<TPoint> curve = BezierCurve(controls);
            curve.erase(curve.begin());
            LinesOn(curve);
            last = i + 2;
            i += 3;
        }
        if ((kinds[last] & PT_CLOSEFIGURE) != 0) {
            if (FPath.Recording) {
                // The path knows where its open figure began, which may be a move made before this
                // command, so its own start is used and not the local one.
                FCurrent = FPath.Close(FCurrent);
                MoveToEx(FDc, FCurrent.X, FCurrent.Y, nullptr);
            } else {
                LinesOn({start});
            }
        }
    }
}

void TMetaPlayer::WidenFigures()
{
    if (FPath.Recording) {
        return; // a path is widened once it is complete
    }
    LOGPEN pen;
    if (GetObject(static_cast<HPEN>(GetCurrentObject(FDc, OBJ_PEN)), &pen) == 0) {
        pen.lopnWidth.X = 1;
    }
    // A null pen counts as width 1, and a width of 0 is raised to 1, so the outline always has
    // some area.
    const double width = pen.lopnStyle == PS_NULL ? 1 : std::max<Integer>(pen.lopnWidth.X, 1);
    // Only what can show is kept: the outline's pieces overlap, and many of them cost the fill
    // dearly.
    std::array<TPoint, 2> limit{FLimit.TopLeft(), FLimit.BottomRight()};
    // The figures are in logical units, so the visible limits are brought into the same units. The
    // mapping may swap the edges, hence normalized below.
    DPtoLP(FDc, limit.data(), 2);
    const QRectF keep
        = QRectF(QPointF(limit[0].X, limit[0].Y), QPointF(limit[1].X, limit[1].Y)).normalized();
    TMetaPath widened;
    for (size_t i = 0; i < FPath.Figures.size(); ++i) {
        std::vector<QPointF> figure;
        for (const TPoint &p : FPath.Figures[i]) {
            figure.emplace_back(p.X, p.Y);
        }
        // One allowance is shared by all figures: each gets only what the earlier ones left, and
        // once it is used up later figures add nothing.
        const qsizetype budget = MaxWidenedPoints - widened.Total;
        for (const std::vector<QPointF> &piece :
             WidenedFigure(figure, FPath.Closed[i], width, keep, budget)) {
            widened.Add(Rounded(piece), true);
        }
    }
    // The pieces replace the figures they came from. The flag has to be set after this, since the
    // assignment overwrites the whole path; it makes FillFigures and Clip treat overlapping pieces
    // as one area.
    FPath = std::move(widened);
    FPath.Widened = true;
}

void TMetaPlayer::PathCommand(TMetaOp Op)
{
    switch (Op) {
    case TMetaOp::BeginPath:
        // Any path not yet used is lost when a new one begins.
        FPath.Clear();
        FPath.Recording = true;
        return;
    case TMetaOp::EndPath:
        // The figures stay, waiting for a command that strokes, fills, widens or clips with them.
        FPath.Recording = false;
        return;
    case TMetaOp::AbortPath:
        FPath.Clear();
        FPath.Recording = false;
        return;
    case TMetaOp::CloseFigure:
        if (FPath.Recording) {
            FCurrent = FPath.Close(FCurrent);
            MoveToEx(FDc, FCurrent.X, FCurrent.Y, nullptr);
        }
        return;
    default:
        break;
    }
    if (FPath.Recording) {
        return; // a path is used once it is complete
    }
    if (Op == TMetaOp::StrokePath) {
        StrokeFigures();
    } else {
        FillFigures(Op == TMetaOp::StrokeAndFillPath);
    }
    // Drawing uses the path up; a second stroke or fill finds no figures.
    FPath.Clear();
}

// Draws all figures in one call, so the fill mode sees them together: in alternate mode a square
// within a square leaves a hole. Open figures are filled as if closed.
void TMetaPlayer::FillFigures(bool Stroke)
{
    std::vector<TPoint> points;
    std::vector<Integer> counts;
    for (const std::vector<TPoint> &figure : FPath.Figures) {
        // PolyPolygon needs at least two points in each polygon; a lone point, left by a move
        // without a line, would make the whole call fail.
        if (figure.size() >= 2) {
            points.insert(points.end(), figure.begin(), figure.end());
            counts.push_back(Integer(figure.size()));
        }
    }
    if (counts.empty()) {
        return;
    }
    // PolyPolygon always outlines with the current pen, so filling alone puts the null pen in its
    // place. Here pen holds the one to put back, and stays null when stroking.
    HGDIOBJ pen = Stroke ? nullptr : SelectObject(FDc, GetStockObject(NULL_PEN));
    // The pieces of a widened outline overlap: together they are one area.
    const Integer fill = GetPolyFillMode(FDc);
    if (FPath.Widened) {
        SetPolyFillMode(FDc, WINDING);
    }
    PolyPolygon(FDc, points.data(), counts.data(), Integer(counts.size()));
    SetPolyFillMode(FDc, fill);
    if (pen != nullptr) {
        SelectObject(FDc, pen);
    }
}

void TMetaPlayer::StrokeFigures()
{
    for (size_t i = 0; i < FPath.Figures.size(); ++i) {
        // A copy, because the closing point is needed only for drawing and Polyline does not close
        // by itself.
        std::vector<TPoint> figure = FPath.Figures[i];
        if (FPath.Closed[i]) {
            figure.push_back(figure.front());
        }
        Polyline(FDc, figure.data(), Integer(figure.size()));
    }
}

// Gives a region in device units, as clipping needs, from points in logical units. The result is
// never the null of a failed polygon, and the caller must delete it.
HRGN TMetaPlayer::PolygonRegion(const std::vector<TPoint> &Points, Integer FillMode) const
{
    // LPtoDP converts in place, so it works on a copy.
    std::vector<TPoint> device = Points;
    LPtoDP(FDc, device.data(), Integer(device.size()));
    std::vector<QPointF> cut;
    for (const TPoint &p : device) {
        cut.emplace_back(p.X, p.Y);
    }
    // Far outside the visible area the outline only costs time.
    cut = CutToBox(std::move(cut),
                   QRectF(QPointF(FLimit.Left, FLimit.Top), QPointF(FLimit.Right, FLimit.Bottom)));
    const std::vector<TPoint> kept = Rounded(cut);
    HRGN region = CreatePolygonRgn(kept.data(), Integer(kept.size()), FillMode);
    // An outline wholly outside the limits is cut down to no points, from which no polygon region
    // can be made; it counts as empty.
    return region != nullptr ? region : CreateRectRgn(0, 0, 0, 0);
}

HRGN TMetaPlayer::RectsRegion(const std::vector<TRect> &Rects, bool ReferencePixels) const
{
    const TRect &frame = FPicture.Frame;
    // Scale from frame to target: a frame 200 wide shown 100 wide gives 0.5, so with the frame
    // starting at 0 and the target at 10, pixel 50 lands at 35. A frame without width gives 0 and
    // everything falls on the left edge.
    const double fx = frame.Width() != 0 ? double(FRect.Width()) / frame.Width() : 0;
    const double fy = frame.Height() != 0 ? double(FRect.Height()) / frame.Height() : 0;
    std::vector<HRGN> parts;
    for (const TRect &r : Rects) {
        std::vector<QPointF> corners;
        if (ReferencePixels) {
            // Pixels of the reference device, through the frame into the rectangle.
            const auto x = [&](Integer v) { return FRect.Left + (double(v) - frame.Left) * fx; };
            const auto y = [&](Integer v) { return FRect.Top + (double(v) - frame.Top) * fy; };
            corners = {QPointF(x(r.Left), y(r.Top)), QPointF(x(r.Right), y(r.Bottom))};
        } else if (FMapping.World.Turns()) {
            parts.push_back(
                PolygonRegion(Rounded(BoxCorners(r.Left, r.Top, r.Right, r.Bottom)), ALTERNATE));
            continue;
        } else {
            corners = {Map(r.Left, r.Top), Map(r.Right, r.Bottom)};
        }
        std::vector<TPoint> device = Rounded(corners);
        LPtoDP(FDc, device.data(), 2);
        // Mirroring may have swapped the corners, so they are put in order again.
        parts.push_back(CreateRectRgn(std::min(device[0].X, device[1].X),
                                      std::min(device[0].Y, device[1].Y),
                                      std::max(device[0].X, device[1].X),
                                      std::max(device[0].Y, device[1].Y)));
    }
    return Unite(std::move(parts));
}

// Takes the region over and deletes it in every case; GDI works on its own copy. A null region
// leaves the clipping as it is, except under RGN_COPY, where it brings back the base clip.
void TMetaPlayer::ApplyClip(HRGN Region, Integer Mode)
{
    switch (Mode) {
    case RGN_COPY:
        // Copying starts again from FBaseClip and then narrows it, so the picture cannot draw
        // outside the clip it was given.
        SelectClipRgn(FDc, FBaseClip);
        if (Region != nullptr) {
            ExtSelectClipRgn(FDc, Region, RGN_AND);
        }
        break;
    case RGN_AND:
    case RGN_DIFF:
        // These two modes can only shrink the clip, so FBaseClip need not be applied again.
        if (Region != nullptr) {
            ExtSelectClipRgn(FDc, Region, Mode);
        }
        break;
    case RGN_OR:
    case RGN_XOR:
        if (Region != nullptr) {
            ExtSelectClipRgn(FDc, Region, Mode);
            // Adding or toggling an area may reach beyond FBaseClip, so the result is cut back to
            // it.
            if (FBaseClip != nullptr) {
                ExtSelectClipRgn(FDc, FBaseClip, RGN_AND);
            }
        }
        break;
    default:
        break;
    }
    if (Region != nullptr) {
        DeleteObject(Region);
    }
}

void TMetaPlayer::Clip(const TMetaCommand &c)
{
    const auto &a = c.Args;
    switch (c.Op) {
    case TMetaOp::ClipPath: {
        if (FPath.Recording) {
            return;
        }
        const Integer fill = GetPolyFillMode(FDc);
        std::vector<HRGN> parts;
        for (const std::vector<TPoint> &figure : FPath.Figures) {
            // Fewer than three points enclose no area.
            if (figure.size() >= 3) {
                parts.push_back(PolygonRegion(figure, fill));
            }
        }
        // Unite serves as a starter here: the first figure's region, or an empty one if there is
        // none, so a path without area clips everything away when intersected.
        HRGN region = Unite(parts.empty() ? std::vector<HRGN>{} : std::vector<HRGN>{parts[0]});
        for (size_t i = 1; i < parts.size(); ++i) {
            // Overlapping figures cancel out in alternate filling.
            CombineRgn(
                region, region, parts[i], fill == ALTERNATE && !FPath.Widened ? RGN_XOR : RGN_OR);
            DeleteObject(parts[i]);
        }
        ApplyClip(region, a[0]);
        // Clipping uses the path up, as drawing does.
        FPath.Clear();
        break;
    }
    case TMetaOp::IntersectClip:
    case TMetaOp::ExcludeClip:
        ApplyClip(RectsRegion({TRect{a[0], a[1], a[2], a[3]}}, false),
                  c.Op == TMetaOp::IntersectClip ? RGN_AND : RGN_DIFF);
        break;
    case TMetaOp::ClipRegion:
        // A second argument of 1 says that a region is given, which may be an empty one. Without
        // it, null is passed, and RGN_COPY then returns to the base clip.
        ApplyClip(a[1] == 1 ? RectsRegion(c.Rects, a[2] == 1) : nullptr, a[0]);
        break;
    case TMetaOp::OffsetClip: {
        // Subtracting the mapped origin leaves only the distance: if x maps to 2x + 30, an offset
        // of 5 becomes 40 - 30 = 10.
        const QPointF by = Map(a[0], a[1]) - Map(0, 0);
        OffsetClipRgn(FDc, Clamp(by.x()), Clamp(by.y()));
        // The shifted clip may have slid past the base clip.
        if (FBaseClip != nullptr) {
            ExtSelectClipRgn(FDc, FBaseClip, RGN_AND);
        }
        break;
    }
    default:
        break;
    }
}

// Makes a brush that the caller must delete. The two-colour kind goes through a monochrome bitmap,
// so GDI paints it in the text and background colours of the device context; the other kind keeps
// the colours of its own table or pixels.
HBRUSH TMetaPlayer::PatternBrush(const TMetaDib &Dib, bool TwoColour)
{
    const BITMAPINFOHEADER &h = Dib.Info.bmiHeader;
    const Integer width = h.biWidth;
    const Integer height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (TwoColour) {
        // Rows of a device bitmap run top down and are padded to 16 bits.
        const qsizetype from = ((qsizetype(width) + 31) / 32) * 4;
        const qsizetype to = ((qsizetype(width) + 15) / 16) * 2;
        QByteArray rows(to * height, '\0');
        for (Integer y = 0; y < height; ++y) {
            // A positive height means rows stored bottom up: of 8 rows, the top one is source row
            // 7.
            const Integer source = h.biHeight < 0 ? y : height - 1 - y;
            std::memcpy(rows.data() + to * y, Dib.Bits.constData() + from * source, size_t(to));
        }
        HBITMAP bitmap = CreateBitmap(width, height, 1, 1, rows.constData());
        HBRUSH brush = bitmap != nullptr ? CreatePatternBrush(bitmap) : nullptr;
        // The brush keeps its own copy of the pattern, so the bitmap can go.
        DeleteObject(bitmap);
        return brush;
    }
    // The packed form is header, table and pixels without gaps, so the header must have exactly
    // its standard size.
    static_assert(sizeof(BITMAPINFOHEADER) == 40);
    qsizetype table = 0;
    if (h.biCompression == BI_BITFIELDS) {
        table = 3;
    } else if (h.biBitCount <= 8) {
        // A count of 0 stands for a full table: 4 bits a pixel give 16 entries, 64 bytes. Bit
        // fields put three colour masks in this place instead.
        table = h.biClrUsed != 0 ? qsizetype(h.biClrUsed) : qsizetype(1) << h.biBitCount;
    }
    QByteArray packed(reinterpret_cast<const char *>(&h), sizeof(h));
    packed.append(reinterpret_cast<const char *>(Dib.Info.bmiColors.data()), table * 4);
    packed.append(Dib.Bits);
    return CreateDIBPatternBrushPt(packed.constData(), DIB_RGB_COLORS);
}

} // namespace graphics_internal
