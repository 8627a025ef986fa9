#pragma once

// Drawing the decoded commands. The device context draws in device pixels, so the player maps
// every coordinate itself: through the picture's world transform, its window and viewport (and
// map mode, for enhanced pictures) into its frame, and from the frame into the destination
// rectangle. Line widths and font sizes scale with it. Objects the picture creates live until
// the end of the drawing; clip regions the picture sets stay inside the clip the context had.

#include "platform/fw/graphics/internal/metafile_geometry.h"
#include "platform/fw/graphics/internal/metafile_records.h"

#include <QPointF>

#include <array>
#include <vector>

namespace graphics_internal {

/// The page state a save keeps besides the context's own.
struct TMetaMapping
{
    TPoint WindowOrg;
    TSize WindowExt{1, 1};
    TPoint ViewportOrg;
    TSize ViewportExt{1, 1};
    Integer Mode = 1; // text
    TMetaXform World;
    bool Clockwise = false;
};

/// x' = Scale * x + Offset on each axis.
struct TMetaAxis
{
    double Scale = 1;
    double Offset = 0;
};

/// The figures a path bracket collects, in the context's coordinates.
struct TMetaPath
{
    bool Recording = false;
    std::vector<std::vector<TPoint>> Figures;
    std::vector<bool> Closed;
    bool Open = false;    // the last figure takes further lines
    bool Widened = false; // the figures are pieces of a widened outline, filled as one area
    qsizetype Total = 0;

    void Clear();
    /// Starts a figure at the point.
    void Move(TPoint At);
    /// Continues the open figure (or starts one at From) to the point.
    void Line(TPoint From, TPoint To);
    /// Adds a whole figure.
    void Add(std::vector<TPoint> Points, bool Close);
    /// Closes the open figure; returns its start (where drawing goes on from), or From.
    TPoint Close(TPoint From);
};

class TMetaPlayer
{
public:
    TMetaPlayer(HDC Dc, const TMetaPicture &Picture, const TRect &Rect);
    void Play();

private:
    // Coordinates (metafile_player.cpp)
    void Remap();
    TMetaAxis PageAxis(Integer WindowOrg,
                       Integer WindowExt,
                       Integer ViewportOrg,
                       Integer ViewportExt,
                       Integer Pixels,
                       Integer Millimeters,
                       bool Flip) const;
    QPointF Map(double X, double Y) const;
    TPoint At(double X, double Y) const { return Round(Map(X, Y)); }
    static TPoint Round(QPointF P) { return TPoint{Clamp(P.x()), Clamp(P.y())}; }
    static Integer Clamp(double Value);
    static Integer Size(double Value);
    /// How much a length in the picture's units grows on each axis and on average.
    double ScaleX() const;
    double ScaleY() const;
    double LineScale() const;
    std::vector<TPoint> Points(const std::vector<TPoint> &Points) const;
    TRect Box(const TMetaCommand &c) const;
    void Execute(const TMetaCommand &c);
    void SetState(const TMetaCommand &c);
    void CreateObject(const TMetaCommand &c);
    void Store(Integer Slot, HGDIOBJ Object);
    void Restore(Integer Level);
    void Transform(const TMetaCommand &c);
    void Text(const TMetaCommand &c);
    /// The text's character advances on the device.
    std::vector<Integer> Advances(const TMetaCommand &c) const;
    /// Text on a baseline the world transform turns: the font turned with it, the opaque box and
    /// the clip as the turned rectangle.
    void TurnedText(const TMetaCommand &c, double Angle);
    /// A fill by the raster operation alone; a turned rectangle through a clip of its outline.
    void PatternFill(const TMetaCommand &c);

    // Lines, shapes, curves, paths and clipping (metafile_figures.cpp)
    void Lines(const TMetaCommand &c);
    void Shape(const TMetaCommand &c);
    void Curve(const TMetaCommand &c);
    void Bezier(const TMetaCommand &c);
    void AngleArc(const TMetaCommand &c);
    void PolyDraw(const TMetaCommand &c);
    /// The curve through Controls (a start, then two controls and an end per curve) in pieces.
    std::vector<TPoint> BezierCurve(const std::vector<QPointF> &Controls) const;
    /// The path's figures become the outline of what the selected pen paints along them.
    void WidenFigures();
    void PathCommand(TMetaOp Op);
    void FillFigures(bool Stroke);
    void StrokeFigures();
    /// A figure in the context's coordinates: drawn, or added to the path being collected.
    void Figure(std::vector<TPoint> Points, bool Closed);
    /// Lines from the current position through the points, which it moves to the last of.
    void LinesOn(const std::vector<TPoint> &Points);
    std::vector<TPoint> Rounded(const std::vector<QPointF> &Points) const;
    std::vector<QPointF> BoxCorners(double Left, double Top, double Right, double Bottom) const;
    void Clip(const TMetaCommand &c);
    /// A region of the polygon in the context's coordinates, in device coordinates.
    HRGN PolygonRegion(const std::vector<TPoint> &Points, Integer FillMode) const;
    /// Combines the region (device coordinates; null for none) with the clip.
    void ApplyClip(HRGN Region, Integer Mode);
    HRGN RectsRegion(const std::vector<TRect> &Rects, bool ReferencePixels) const;
    /// A brush of the bitmap: in its own colours, or in the text and background colours of
    /// where it paints for a two-colour one.
    static HBRUSH PatternBrush(const TMetaDib &Dib, bool TwoColour);

    HDC FDc;
    const TMetaPicture &FPicture;
    TRect FRect;
    TMetaMapping FMapping;
    std::vector<TMetaMapping> FSaved;
    TMetaAxis FX;
    TMetaAxis FY;
    std::vector<HGDIOBJ> FSlots;
    std::vector<HGDIOBJ> FMade;
    TMetaPath FPath;
    TPoint FCurrent;
    HRGN FBaseClip = nullptr; // the context's clip before the picture, null for none
    TRect FLimit;             // the area region polygons are cut to, in device coordinates
};

} // namespace graphics_internal
