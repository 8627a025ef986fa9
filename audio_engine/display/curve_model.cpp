/*
 * Keeps a list of curve points and computes the curve's height anywhere between the first and the
 * last. The constructor, Add, Move and Remove uphold what Value relies on: at least two points,
 * ordered by x, with the outer two at FXMin and FXMax. AxisOf and XAt convert between x and the
 * 0..1 place along the drawn axis, and Value joins points in that axis space, so switching the log
 * scale changes the curve's shape as well as its picture. Sample calls Value at steps that are
 * even in x.
 */
#include "audio_engine/display/curve_model.h"

#include <algorithm>
#include <cmath>

TCurveModel::TCurveModel()
{
    // Value, SetXRange and the inserts use the first and last points without checking, so the list
    // gets its two ends here.
    Reset();
}

double TCurveModel::ClampY(double y) const
{
    // std::clamp would let NaN through, so it becomes 0 first. Infinities become 0 too, not the
    // nearest edge.
    if (!std::isfinite(y)) {
        y = 0.0;
    }
    return std::clamp(y, std::min(FYMin, FYMax), std::max(FYMin, FYMax));
}

void TCurveModel::Reset()
{
    FPoints = {{FXMin, ClampY(0.0)}, {FXMax, ClampY(0.0)}};
}

void TCurveModel::SetXRange(double xMin, double xMax)
{
    if (!std::isfinite(xMin) || !std::isfinite(xMax)) {
        return;
    }
    if (xMax < xMin) {
        std::swap(xMin, xMax);
    }
    // The old range must be read before FXMin and FXMax change below. Going from 0..22050 to
    // 0..100, a point at 11025 has t = 0.5 and moves to 50.
    const double oldSpan = FXMax - FXMin;
    for (TCurvePoint &p : FPoints) {
        const double t = oldSpan > 0 ? (p.X - FXMin) / oldSpan : 0.0;
        p.X = xMin + t * (xMax - xMin);
    }
    FXMin = xMin;
    FXMax = xMax;
    // Rounding could leave an end slightly off, and an empty old range gives t = 0 for the last
    // point, so both ends are set outright.
    FPoints.front().X = xMin;
    FPoints.back().X = xMax;
}

void TCurveModel::SetYRange(double yMin, double yMax)
{
    if (!std::isfinite(yMin) || !std::isfinite(yMax) || yMin == yMax) {
        return;
    }
    FYMin = std::min(yMin, yMax);
    FYMax = std::max(yMin, yMax);
    for (TCurvePoint &p : FPoints) {
        p.Y = ClampY(p.Y);
    }
}

void TCurveModel::SetSteepness(Integer value)
{
    FSteepness = std::clamp(value, 0, 100);
}

Integer TCurveModel::Add(double x, double y)
{
    x = std::clamp(std::isfinite(x) ? x : FXMin, FXMin, FXMax);
    // Insert after every point at or left of x, but never outside the two ends.
    auto at = std::upper_bound(FPoints.begin() + 1,
                               FPoints.end() - 1,
                               x,
                               [](double v, const TCurvePoint &p) { return v < p.X; });
    // insert may reallocate, so the index is taken from the iterator it returns.
    at = FPoints.insert(at, TCurvePoint{x, ClampY(y)});
    return Integer(at - FPoints.begin());
}

bool TCurveModel::Move(Integer index, double x, double y)
{
    if (index < 0 || index >= Integer(FPoints.size())) {
        return false;
    }
    TCurvePoint &p = FPoints[std::size_t(index)];
    p.Y = ClampY(y);
    // An end point, or an x that is not finite, still takes the new y and returns true. The limits
    // include the neighbours' own x, so two points may share one.
    if (index > 0 && index < Integer(FPoints.size()) - 1 && std::isfinite(x)) {
        p.X = std::clamp(x, FPoints[std::size_t(index - 1)].X, FPoints[std::size_t(index + 1)].X);
    }
    return true;
}

bool TCurveModel::Remove(Integer index)
{
    if (index <= 0 || index >= Integer(FPoints.size()) - 1) {
        return false;
    }
    FPoints.erase(FPoints.begin() + index);
    return true;
}

double TCurveModel::AxisOf(double x) const
{
    const double span = FXMax - FXMin;
    if (span <= 0) {
        return 0.0;
    }
    const double d = std::clamp(x - FXMin, 0.0, span);
    if (FLogScale) {
        // log1p maps offset 0 to 0 without a special case. With a span of 22050, an offset of
        // about 147.5 lands at 0.5.
        return std::log1p(d) / std::log1p(span);
    }
    return d / span;
}

double TCurveModel::XAt(double axis) const
{
    const double span = FXMax - FXMin;
    axis = std::clamp(axis, 0.0, 1.0);
    if (FLogScale && span > 0) {
        return FXMin + std::expm1(axis * std::log1p(span));
    }
    return FXMin + axis * span;
}

double TCurveModel::Value(double x) const
{
    const std::size_t n = FPoints.size();
    const double u = AxisOf(x);
    std::vector<double> us(n);
    for (std::size_t i = 0; i < n; ++i) {
        us[i] = AxisOf(FPoints[i].X);
    }
    // The segment holding u: the last point at or before it.
    std::size_t i = std::size_t(std::upper_bound(us.begin(), us.end(), u) - us.begin());
    // Keeps both i and i + 1 in the list. At the right end of three points upper_bound gives 3,
    // which becomes 2 and then segment 1.
    i = std::clamp<std::size_t>(i, 1, n - 1) - 1;
    const double u0 = us[i], u1 = us[i + 1];
    const double y0 = FPoints[i].Y, y1 = FPoints[i + 1].Y;
    const double h = u1 - u0;
    // Points that share an x, or an empty range, make a segment of no width, which would divide by
    // zero below.
    if (h <= 0) {
        return ClampY(y1);
    }
    const double t = std::clamp((u - u0) / h, 0.0, 1.0);
    if (!FSpline) {
        return ClampY(y0 + (y1 - y0) * t);
    }
    // An end point has one neighbour, so its own position stands in for the other.
    const auto slope = [&](std::size_t k) {
        const std::size_t a = k == 0 ? 0 : k - 1;
        const std::size_t b = std::min(k + 1, n - 1);
        const double du = us[b] - us[a];
        return du > 0 ? (FPoints[b].Y - FPoints[a].Y) / du : 0.0;
    };
    // The cubic runs over t from 0 to 1, so slopes per axis unit are scaled by the segment's
    // width.
    const double m0 = slope(i) * h;
    const double m1 = slope(i + 1) * h;
    const double t2 = t * t, t3 = t2 * t;
    const double smooth = (2 * t3 - 3 * t2 + 1) * y0 + (t3 - 2 * t2 + t) * m0
                          + (-2 * t3 + 3 * t2) * y1 + (t3 - t2) * m1;
    const double straight = y0 + (y1 - y0) * t;
    const double c = FSteepness / 100.0;
    return ClampY((1.0 - c) * smooth + c * straight);
}

std::vector<float> TCurveModel::Sample(Integer count) const
{
    // A negative count gives an empty list, and a count of 1 gives the value at FXMin without
    // dividing by zero.
    std::vector<float> out(std::size_t(std::max(count, 0)));
    for (Integer k = 0; k < count; ++k) {
        const double x = count > 1 ? FXMin + (FXMax - FXMin) * k / (count - 1) : FXMin;
        out[std::size_t(k)] = float(Value(x));
    }
    return out;
}
