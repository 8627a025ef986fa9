#pragma once

// The curve of the curve editor: points (x in the horizontal scale's units, y in dB) from the
// left end of the scale to the right end, joined by straight lines or by a smooth curve. The two
// end points always stay at the scale's ends (they move up and down only); the points between
// keep their order. The curve starts flat at 0 dB.
//
// Smooth joining uses cubic segments whose slope at each point is that of the line through its
// neighbours, blended with the straight line by the steepness: 0 is the fully smooth curve, 100
// the straight lines. Values are kept within the vertical scale. With the logarithmic scale the
// curve is drawn and joined along a logarithmic horizontal axis.

#include "platform/win/types.h"

#include <vector>

struct TCurvePoint
{
    double X = 0.0;
    double Y = 0.0;
    friend bool operator==(const TCurvePoint &, const TCurvePoint &) = default;
};

class TCurveModel
{
public:
    TCurveModel();

    double XMin() const { return FXMin; }
    double XMax() const { return FXMax; }
    double YMin() const { return FYMin; }
    double YMax() const { return FYMax; }
    /// New horizontal range; the points keep their place relative to the ends.
    void SetXRange(double xMin, double xMax);
    /// New vertical range; points outside it are brought inside.
    void SetYRange(double yMin, double yMax);
    bool Spline() const { return FSpline; }
    void SetSpline(bool value) { FSpline = value; }
    Integer Steepness() const { return FSteepness; }
    void SetSteepness(Integer value);
    bool LogScale() const { return FLogScale; }
    void SetLogScale(bool value) { FLogScale = value; }

    const std::vector<TCurvePoint> &Points() const { return FPoints; }
    /// Adds a point between the ends (x clamped inside them, y to the scale); returns its index.
    Integer Add(double x, double y);
    /// Moves point `index` (end points only vertically; others between their neighbours);
    /// returns false for an index outside the list.
    bool Move(Integer index, double x, double y);
    /// Removes a point between the ends; false for an end point or an index outside the list.
    bool Remove(Integer index);
    /// Back to the flat 0 dB line (within the scale).
    void Reset();

    /// 0..1 along the horizontal axis as drawn (logarithmic with the log scale).
    double AxisOf(double x) const;
    /// The x at a place 0..1 along the axis as drawn.
    double XAt(double axis) const;
    /// The curve's value at x.
    double Value(double x) const;
    /// `count` values sampled evenly from XMin to XMax (both included).
    std::vector<float> Sample(Integer count) const;

private:
    double ClampY(double y) const;
    double FXMin = 0.0;
    double FXMax = 22050.0;
    double FYMin = -20.0;
    double FYMax = 20.0;
    bool FSpline = true;
    Integer FSteepness = 32;
    bool FLogScale = false;
    std::vector<TCurvePoint> FPoints;
};
