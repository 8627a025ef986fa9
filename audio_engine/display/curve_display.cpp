/*
 * Draws an editable curve over a grid with scales, and lets the mouse add, drag and remove its
 * points. The model holds the points, ranges and interpolation; the setters pass changes to it and
 * ask for a repaint. GraphRect is the base of all geometry: PointPos maps curve values to pixels
 * inside it and CurveAt maps pixels back, so painting and mouse handling agree. A left press finds
 * or adds a point and stores its index in FDragging, which moves then use until the button is
 * released.
 */
#include "audio_engine/display/curve_display.h"

#include <algorithm>
#include <cmath>

namespace {

// Measured separately across and down, so the area that catches a click is a square around the
// point.
constexpr Integer HitDistance = 4;
constexpr Integer PointHalf = 2;

/// Label of a scale value: whole numbers without decimals.
QString ScaleText(double v)
{
    // The tolerance hides rounding noise, so 2.0000001 shows as 2, while 12.3456 keeps four
    // significant digits and shows as 12.35.
    if (std::abs(v - std::round(v)) < 1e-6) {
        return QString::number(qint64(std::llround(v)));
    }
    return QString::number(v, 'g', 4);
}

} // namespace

TAudioTransformDisplay2::TAudioTransformDisplay2(TComponent *AOwner)
    : TCustomControl(AOwner)
{
    // Paint covers the whole client area itself, so the background need not be drawn first.
    FControlStyle.Include(csOpaque);
    SetBounds(0, 0, 545, 200);
}

void TAudioTransformDisplay2::SetSplineType(Integer type)
{
    // Type 1 turns the spline on; other values turn it off.
    FModel.SetSpline(type == 1);
    Invalidate();
}

void TAudioTransformDisplay2::SetSplineSteepnes(Integer steepness)
{
    FModel.SetSteepness(steepness);
    Invalidate();
}

void TAudioTransformDisplay2::SetLogScale(WordBool logScale)
{
    FModel.SetLogScale(logScale != 0);
    Invalidate();
}

void TAudioTransformDisplay2::SetScaleXMin(Single value)
{
    // The model takes both ends together, so each of the four range setters passes the other end
    // back as it stands.
    FModel.SetXRange(value, FModel.XMax());
    Invalidate();
}

void TAudioTransformDisplay2::SetScaleXMax(Single value)
{
    FModel.SetXRange(FModel.XMin(), value);
    Invalidate();
}

void TAudioTransformDisplay2::SetScaleYMin(Single value)
{
    FModel.SetYRange(value, FModel.YMax());
    Invalidate();
}

void TAudioTransformDisplay2::SetScaleYMax(Single value)
{
    FModel.SetYRange(FModel.YMin(), value);
    Invalidate();
}

void TAudioTransformDisplay2::SetLineArraySize(Integer size)
{
    // Bounds the number of values that GetLineArray computes anew on each call.
    FLineArraySize = std::clamp(size, 2, 100000);
}

void TAudioTransformDisplay2::SetFont(const TAudioFont &font)
{
    FFont = font;
    Invalidate();
}

TSampleArray TAudioTransformDisplay2::GetLineArray()
{
    return TSampleArray::FromValues(FModel.Sample(FLineArraySize));
}

void TAudioTransformDisplay2::ApplyFont(TColor color)
{
    TFont *f = Canvas()->Font();
    f->SetName(FFont.Name);
    // A size of zero or less falls back to 7. The colour is a parameter because scale texts and
    // captions share the font but not the colour.
    f->SetSize(FFont.Size > 0 ? FFont.Size : 7);
    f->SetColor(color);
}

// The labels are measured with the real font, so this changes the canvas font and its colour as a
// side effect. PointPos and CurveAt call it too, and drawing code must set its own font after
// them.
TRect TAudioTransformDisplay2::GraphRect()
{
    TRect r = ClientRect();
    if (FBorderStyle == 1) {
        r = TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    ApplyFont(FTextColor);
    const Integer th = Canvas()->TextHeight(QStringLiteral("0"));
    if (FScaleYVisible) {
        const Integer w = std::max(Canvas()->TextWidth(ScaleText(FModel.YMin())),
                                   Canvas()->TextWidth(ScaleText(FModel.YMax())));
        r.Left = std::min(r.Left + w + 8, r.Right);
    }
    if (FScaleXVisible) {
        r.Bottom = std::max(r.Bottom - th - 6, r.Top);
    }
    // Room for the end points' squares inside the graph.
    return TRect{r.Left + PointHalf,
                 r.Top + PointHalf + 1,
                 std::max(r.Left + PointHalf, r.Right - PointHalf - 1),
                 std::max(r.Top + PointHalf + 1, r.Bottom - PointHalf - 1)};
}

// Pixel y grows downwards, so YMax lies on the top row. With a range of -20 to 20 and a height of
// 101, the value 10 lands 25 rows below the top.
TPoint TAudioTransformDisplay2::PointPos(const TCurvePoint &point)
{
    const TRect g = GraphRect();
    const double ySpan = FModel.YMax() - FModel.YMin();
    const Integer x
        = g.Left + Integer(std::lround(FModel.AxisOf(point.X) * std::max(g.Width() - 1, 0)));
    const Integer y
        = g.Top
          + Integer(std::lround((FModel.YMax() - point.Y) / ySpan * std::max(g.Height() - 1, 0)));
    return TPoint{x, y};
}

// Reverses PointPos. A graph one pixel wide or high uses fraction zero instead of dividing by
// zero, and y outside the graph is held at the range's ends.
TCurvePoint TAudioTransformDisplay2::CurveAt(Integer X, Integer Y)
{
    const TRect g = GraphRect();
    const double u = g.Width() > 1 ? double(X - g.Left) / (g.Width() - 1) : 0.0;
    const double v = g.Height() > 1 ? double(Y - g.Top) / (g.Height() - 1) : 0.0;
    return TCurvePoint{FModel.XAt(u),
                       FModel.YMax() - std::clamp(v, 0.0, 1.0) * (FModel.YMax() - FModel.YMin())};
}

Integer TAudioTransformDisplay2::PointAt(Integer X, Integer Y)
{
    const auto &points = FModel.Points();
    Integer best = -1;
    // Starting one above the limit lets the strict comparison accept a distance of exactly 4. On a
    // tie the earlier point wins.
    Integer bestDistance = HitDistance + 1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TPoint p = PointPos(points[i]);
        const Integer d = std::max(std::abs(p.X - X), std::abs(p.Y - Y));
        if (d < bestDistance) {
            best = Integer(i);
            bestDistance = d;
        }
    }
    return best;
}

void TAudioTransformDisplay2::Paint()
{
    TCanvas *canvas = Canvas();
    const TRect client = ClientRect();
    TRect inner = client;
    canvas->Brush()->SetStyle(bsSolid);
    if (FBorderStyle == 1) {
        canvas->Brush()->SetColor(FBorderColor);
        canvas->FrameRect(client);
        inner = TRect{client.Left + 1, client.Top + 1, client.Right - 1, client.Bottom - 1};
    }
    canvas->Brush()->SetColor(FScaleColor);
    canvas->FillRect(inner);
    const TRect g = GraphRect();
    // Gives back the margin GraphRect took off, so the squares of points at the edges still lie on
    // the back colour.
    const TRect back{g.Left - PointHalf,
                     g.Top - PointHalf - 1,
                     g.Right + PointHalf + 1,
                     g.Bottom + PointHalf + 1};
    canvas->Brush()->SetColor(FBackColor);
    canvas->FillRect(back);

    // Grid and scale labels: ten steps across, the vertical ones at round dB values.
    ApplyFont(FTextColor);
    canvas->Brush()->SetStyle(bsClear);
    const Integer th = canvas->TextHeight(QStringLiteral("0"));
    canvas->Pen()->SetColor(FGridColor);
    for (Integer k = 0; k <= 10; ++k) {
        // The steps are equal along the axis, not in value; XAt supplies the value for each tenth.
        const double x = FModel.XAt(k / 10.0);
        const Integer px = PointPos({x, FModel.YMin()}).X;
        if (FGridVisible) {
            canvas->MoveTo(px, back.Top);
            canvas->LineTo(px, back.Bottom);
        }
        if (FScaleXVisible && k % 2 == 0) {
            const QString text = ScaleText(std::round(x));
            const Integer w = canvas->TextWidth(text);
            // Centres the label on its grid line, but pushes the first and last ones inside the
            // border.
            const Integer tx
                = std::clamp(px - w / 2, inner.Left, std::max(inner.Left, inner.Right - w));
            canvas->TextOut(tx, back.Bottom + 2, text);
        }
    }
    const double ySpan = FModel.YMax() - FModel.YMin();
    for (Integer k = 0; k <= 4; ++k) {
        // Quarters of the range: from -20 to 20 the lines stand at 20, 10, 0, -10 and -20.
        const double y = FModel.YMax() - ySpan * k / 4;
        const Integer py = PointPos({FModel.XMin(), y}).Y;
        if (FGridVisible) {
            canvas->MoveTo(back.Left, py);
            canvas->LineTo(back.Right, py);
        }
        if (FScaleYVisible) {
            const QString text = ScaleText(y);
            const Integer ty
                = std::clamp(py - th / 2, inner.Top, std::max(inner.Top, back.Bottom - th));
            canvas->TextOut(back.Left - 4 - canvas->TextWidth(text), ty, text);
        }
    }

    // The curve, one step per pixel column.
    canvas->Pen()->SetColor(FCurveColor);
    const Integer w = std::max(g.Width(), 1);
    for (Integer px = 0; px < w; ++px) {
        // The divisor w - 1 puts the first and last columns exactly on the two ends of the axis.
        const double x = FModel.XAt(w > 1 ? double(px) / (w - 1) : 0.0);
        const TPoint p = PointPos({x, FModel.Value(x)});
        if (px == 0) {
            canvas->MoveTo(p.X, p.Y);
        } else {
            canvas->LineTo(p.X, p.Y);
        }
    }
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(FPointColor);
    // Drawn after the curve so the squares stay on top of it. The right and bottom edges are
    // exclusive, hence the extra one for a 5 by 5 square.
    for (const TCurvePoint &point : FModel.Points()) {
        const TPoint p = PointPos(point);
        canvas->FillRect(
            TRect{p.X - PointHalf, p.Y - PointHalf, p.X + PointHalf + 1, p.Y + PointHalf + 1});
    }

    // Has to follow the last PointPos call, which would set the font back to the scale text
    // colour.
    ApplyFont(FFont.Color);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(back.Left + 3, back.Top + 1, FYCaption);
    canvas->TextOut(back.Right - 3 - canvas->TextWidth(FXCaption), back.Bottom - th - 1, FXCaption);
    canvas->Brush()->SetStyle(bsSolid);
}

void TAudioTransformDisplay2::MouseDown(TMouseButton Button,
                                        TShiftState Shift,
                                        Integer X,
                                        Integer Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    const Integer hit = PointAt(X, Y);
    if (Button == mbRight) {
        // The model may refuse to remove a point; nothing changes then and no repaint is needed.
        if (hit >= 0 && FModel.Remove(hit)) {
            Invalidate();
        }
        return;
    }
    if (Button != mbLeft) {
        return;
    }
    // Pressing on a point only picks it up; its value stays the same until the mouse moves.
    if (hit >= 0) {
        FDragging = hit;
        return;
    }
    const TRect g = GraphRect();
    // Presses a few pixels outside still count, so points can be set at the very edge, while
    // clicks farther out on the scales add nothing.
    if (X < g.Left - HitDistance || X > g.Right + HitDistance || Y < g.Top - HitDistance
        || Y > g.Bottom + HitDistance) {
        return;
    }
    const TCurvePoint p = CurveAt(X, Y);
    // The new point's index becomes the dragged one, so the same press can go on to place it.
    FDragging = FModel.Add(p.X, p.Y);
    Invalidate();
}

void TAudioTransformDisplay2::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    if (FDragging >= 0 && Shift.Contains(ssLeft)) {
        const TCurvePoint p = CurveAt(X, Y);
        // The index is not looked up again during a drag, so it must go on naming the same point
        // after each move.
        FModel.Move(FDragging, p.X, p.Y);
        Invalidate();
    }
}

void TAudioTransformDisplay2::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (Button == mbLeft) {
        FDragging = -1;
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}
