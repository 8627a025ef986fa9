// Playing decoded commands: coordinates, state, objects and the saves of the page state.

#include "platform/fw/graphics/internal/metafile_player.h"

#include "platform/win/gdi/gdi.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace graphics_internal {

namespace {

// The file formats' map modes (the device context itself knows only its text mode).
enum : Integer {
    MapText = 1,
    // PageAxis finds the units of these modes by Mode - MapLoMetric, so the five from here to
    // MapTwips must stay consecutive and in this order.
    MapLoMetric = 2,
    MapHiMetric = 3,
    MapLoEnglish = 4,
    MapHiEnglish = 5,
    MapTwips = 6,
    MapIsotropic = 7,
    MapAnisotropic = 8,
};

// Mapped coordinates stay within plus or minus 4194304, so the difference of two of them, at most
// 8388608, still fits an Integer.
constexpr double CoordinateLimit = 1 << 22;
constexpr double SizeLimit = 4096;
constexpr Integer MaxSaveDepth = 1024;
constexpr double TransformLimit = 1e9;

} // namespace

// Picture is kept by reference and must outlive the player. FX and FY are derived from the
// mapping, so Remap runs last, once the starting window is known.
TMetaPlayer::TMetaPlayer(HDC Dc, const TMetaPicture &Picture, const TRect &Rect)
    : FDc(Dc)
    , FPicture(Picture)
    , FRect(Rect)
    , FSlots(size_t(Picture.ObjectSlots), nullptr)
{
    // Until a window record says otherwise, the whole frame of a 16-bit picture fills the
    // rectangle.
    if (!Picture.Enhanced) {
        FMapping.WindowOrg = Picture.Frame.TopLeft();
        FMapping.WindowExt = TSize{Picture.Frame.Width(), Picture.Frame.Height()};
    }
    Remap();
}

// NaN has to be caught first: std::clamp would pass it through, and std::lround has no defined
// result for it. Infinities become the limit of their sign.
Integer TMetaPlayer::Clamp(double Value)
{
    if (std::isnan(Value)) {
        return 0;
    }
    return Integer(std::lround(std::clamp(Value, -CoordinateLimit, CoordinateLimit)));
}

Integer TMetaPlayer::Size(double Value)
{
    if (std::isnan(Value)) {
        return 0;
    }
    return Integer(std::lround(std::clamp(Value, -SizeLimit, SizeLimit)));
}

// In MapLoMetric, 1920 pixels over 480 millimetres make 4 pixels to a millimetre of 10 units, so
// the scale is 0.4, or -0.4 with Flip, because the metric modes count y upwards. Text and unknown
// modes keep the scale 1. The offset puts WindowOrg on ViewportOrg.
TMetaAxis TMetaPlayer::PageAxis(Integer WindowOrg,
                                Integer WindowExt,
                                Integer ViewportOrg,
                                Integer ViewportExt,
                                Integer Pixels,
                                Integer Millimeters,
                                bool Flip) const
{
    double scale = 1;
    switch (FMapping.Mode) {
    case MapIsotropic:
    case MapAnisotropic:
        // A window without extent gets the scale 0 instead of a division by zero, which puts the
        // whole axis on the viewport origin.
        scale = WindowExt != 0 ? double(ViewportExt) / WindowExt : 0;
        break;
    case MapLoMetric:
    case MapHiMetric:
    case MapLoEnglish:
    case MapHiEnglish:
    case MapTwips: {
        static constexpr double unitsPerMm[] = {10, 100, 100 / 25.4, 1000 / 25.4, 1440 / 25.4};
        const double perMm = double(Pixels) / Millimeters;
        scale = perMm / unitsPerMm[FMapping.Mode - MapLoMetric] * (Flip ? -1 : 1);
        break;
    }
    default:
        break;
    }
    return TMetaAxis{scale, ViewportOrg - WindowOrg * scale};
}

// Derives FX and FY from FMapping, and has to follow each change of window, viewport or mode, and
// each restore. The world transform needs no Remap, since Map applies it to the point beforehand.
void TMetaPlayer::Remap()
{
    const TRect &frame = FPicture.Frame;
    if (!FPicture.Enhanced) {
        // The window is the part of the picture that fills the rectangle.
        const TSize &ext = FMapping.WindowExt;
        // A window 1000 wide from 100, drawn into 200 pixels from 50, gives the scale 0.2 and the
        // offset 30: 100 maps to 50 and 1100 to 250.
        FX.Scale = ext.cx != 0 ? double(FRect.Width()) / ext.cx : 0;
        FY.Scale = ext.cy != 0 ? double(FRect.Height()) / ext.cy : 0;
        FX.Offset = FRect.Left - FMapping.WindowOrg.X * FX.Scale;
        FY.Offset = FRect.Top - FMapping.WindowOrg.Y * FY.Scale;
        return;
    }
    TMetaAxis px = PageAxis(FMapping.WindowOrg.X,
                            FMapping.WindowExt.cx,
                            FMapping.ViewportOrg.X,
                            FMapping.ViewportExt.cx,
                            FPicture.DevicePixels.cx,
                            FPicture.DeviceMillimeters.cx,
                            false);
    TMetaAxis py = PageAxis(FMapping.WindowOrg.Y,
                            FMapping.WindowExt.cy,
                            FMapping.ViewportOrg.Y,
                            FMapping.ViewportExt.cy,
                            FPicture.DevicePixels.cy,
                            FPicture.DeviceMillimeters.cy,
                            true);
    if (FMapping.Mode == MapIsotropic) {
        // Both axes take the smaller scale, each keeping its direction.
        const double least = std::min(std::abs(px.Scale), std::abs(py.Scale));
        // Scales of 2 and -3 become 2 and -2. The offsets from PageAxis belong to the unequal
        // scales, so they are worked out again.
        px.Scale = std::copysign(least, px.Scale);
        py.Scale = std::copysign(least, py.Scale);
        px.Offset = FMapping.ViewportOrg.X - FMapping.WindowOrg.X * px.Scale;
        py.Offset = FMapping.ViewportOrg.Y - FMapping.WindowOrg.Y * py.Scale;
    }
    const double fx = frame.Width() != 0 ? double(FRect.Width()) / frame.Width() : 0;
    const double fy = frame.Height() != 0 ? double(FRect.Height()) / frame.Height() : 0;
    // Two steps in one: page units to reference pixels, then the frame onto the rectangle. With px
    // one to one, a frame from 0 to 400 and a rectangle from 100 to 300, fx is 0.5 and 400 maps to
    // 300.
    FX = TMetaAxis{px.Scale * fx, FRect.Left + (px.Offset - frame.Left) * fx};
    FY = TMetaAxis{py.Scale * fy, FRect.Top + (py.Offset - frame.Top) * fy};
}

QPointF TMetaPlayer::Map(double X, double Y) const
{
    const QPointF w = FMapping.World.Apply(X, Y);
    return QPointF(FX.Scale * w.x() + FX.Offset, FY.Scale * w.y() + FY.Offset);
}

// The world transform sends a unit step along x to (M[0], M[1]), whose length is right under a
// turn too: a quarter turn has (0, 1) and so the factor 1.
double TMetaPlayer::ScaleX() const
{
    return std::abs(FX.Scale) * std::hypot(FMapping.World.M[0], FMapping.World.M[1]);
}

double TMetaPlayer::ScaleY() const
{
    return std::abs(FY.Scale) * std::hypot(FMapping.World.M[2], FMapping.World.M[3]);
}

double TMetaPlayer::LineScale() const
{
    return std::abs(FX.Scale) * std::sqrt(std::abs(FMapping.World.Determinant()));
}

std::vector<TPoint> TMetaPlayer::Points(const std::vector<TPoint> &Points) const
{
    std::vector<TPoint> out(Points.size());
    std::transform(Points.begin(), Points.end(), out.begin(), [this](const TPoint &p) {
        return At(p.X, p.Y);
    });
    return out;
}

// Sorts the mapped corners, as a flipped axis swaps them. Just two opposite corners are mapped,
// which is not enough for a turned box; PatternFill tests for that before it calls this.
TRect TMetaPlayer::Box(const TMetaCommand &c) const
{
    const TPoint a = At(c.Args[0], c.Args[1]);
    const TPoint b = At(c.Args[2], c.Args[3]);
    return TRect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

// Takes ownership of the object even when the slot is out of range. A replaced or emptied slot
// does not delete what it held, which may still be selected; Play deletes all of FMade at the end.
void TMetaPlayer::Store(Integer Slot, HGDIOBJ Object)
{
    if (Object != nullptr) {
        FMade.push_back(Object);
    }
    if (Slot >= 0 && Slot < Integer(FSlots.size())) {
        FSlots[size_t(Slot)] = Object;
    }
}

void TMetaPlayer::Restore(Integer Level)
{
    // Relative levels count back from the latest save, absolute ones from the first.
    const Int64 depth = Int64(FSaved.size());
    // With three saves, -1 gives 1, the latest, and 1 gives 3, the first; 0 gives 4 and is
    // ignored. Int64 keeps the negation of the lowest Integer from overflowing.
    const Int64 back = Level < 0 ? -Int64(Level) : depth - Level + 1;
    if (back < 1 || back > depth) {
        return;
    }
    RestoreDC(FDc, -Integer(back));
    // FSaved has one entry for each save of the picture still open, so dropping the same number
    // from both keeps context and mapping in step.
    FMapping = FSaved[size_t(depth - back)];
    FSaved.resize(size_t(depth - back));
    Remap();
}

// The result replaces the world transform only after passing the limits; an unknown mode or a
// refused result leaves the current one as it was.
void TMetaPlayer::Transform(const TMetaCommand &c)
{
    TMetaXform given;
    given.M = c.Transform;
    TMetaXform next;
    switch (c.Args[0]) {
    case 1: // identity
        break;
    case 2: // the given one first, then the current one
        next = given.Then(FMapping.World);
        break;
    case 3:
        next = FMapping.World.Then(given);
        break;
    case 4:
        next = given;
        break;
    default:
        return;
    }
    // Transforms that overflow or degenerate by repeated multiplying are not taken.
    for (double v : next.M) {
        if (!std::isfinite(v) || std::abs(v) > TransformLimit) {
            return;
        }
    }
    FMapping.World = next;
}

std::vector<Integer> TMetaPlayer::Advances(const TMetaCommand &c) const
{
    std::vector<Integer> advances;
    for (Integer advance : c.Advances) {
        advances.push_back(Size(advance * ScaleX()));
    }
    return advances;
}

void TMetaPlayer::Text(const TMetaCommand &c)
{
    const auto &a = c.Args;
    // The world transform's turn of the baseline, as seen on the page (y down, or up when the
    // page mapping flips one axis); a mirroring transform is not a turn and leaves the text so.
    const auto &m = FMapping.World.M;
    // Font angles count counterclockwise. With y down, a world x axis of (0, 1) points down the
    // page and gives -900 tenths of a degree; with the y axis alone flipped it points up and gives
    // 900.
    const double flip = (FX.Scale < 0) != (FY.Scale < 0) ? -1 : 1;
    const double along = std::atan2(-m[1] * flip, m[0]);
    const double angle = FMapping.World.Determinant() > 0 && std::isfinite(along)
                             ? double(std::lround(along * 1800 / std::numbers::pi))
                             : 0;
    if (angle != 0) {
        TurnedText(c, angle);
        return;
    }
    TMetaCommand box;
    box.Args = {a[3], a[4], a[5], a[6]};
    const TRect r = Box(box);
    const UINT options = UINT(a[2]) & (ETO_OPAQUE | ETO_CLIPPED);
    const std::vector<Integer> advances = Advances(c);
    const TPoint at = At(a[0], a[1]);
    ExtTextOut(FDc,
               at.X,
               at.Y,
               options,
               options != 0 ? &r : nullptr,
               c.Text,
               Integer(c.Text.size()),
               advances.empty() ? nullptr : advances.data());
}

// The rectangle of ExtTextOut would stay upright, so the background is painted as a polygon and
// the clipping done by a region. The save and the restore at each exit undo the pen, brush, clip
// and font set in between.
void TMetaPlayer::TurnedText(const TMetaCommand &c, double Angle)
{
    const auto &a = c.Args;
    const Integer saved = SaveDC(FDc);
    const std::vector<TPoint> outline = Rounded(BoxCorners(a[3], a[4], a[5], a[6]));
    const UINT options = UINT(a[2]);
    if ((options & ETO_OPAQUE) != 0) {
        HBRUSH back = CreateSolidBrush(GetBkColor(FDc));
        SelectObject(FDc, GetStockObject(NULL_PEN));
        SelectObject(FDc, back);
        Polygon(FDc, outline.data(), Integer(outline.size()));
        // A brush should not be deleted while it is selected, so a stock one takes its place
        // first.
        SelectObject(FDc, GetStockObject(WHITE_BRUSH));
        DeleteObject(back);
    }
    if ((options & ETO_CLIPPED) != 0) {
        ApplyClip(PolygonRegion(outline, ALTERNATE), RGN_AND);
    }
    LOGFONT font;
    if (GetObject(static_cast<HFONT>(GetCurrentObject(FDc, OBJ_FONT)), &font) == 0) {
        RestoreDC(FDc, saved);
        return;
    }
    const Integer turn = Integer(std::fmod(Angle, 3600));
    // The turn is added to the font's own angle: 2700 and 1800 make 4500, which wraps to 900.
    font.lfEscapement = (font.lfEscapement + turn) % 3600;
    font.lfOrientation = font.lfEscapement;
    HFONT turned = CreateFontIndirect(&font);
    SelectObject(FDc, turned);
    const std::vector<Integer> advances = Advances(c);
    const TPoint at = At(a[0], a[1]);
    ExtTextOut(FDc,
               at.X,
               at.Y,
               0,
               nullptr,
               c.Text,
               Integer(c.Text.size()),
               advances.empty() ? nullptr : advances.data());
    // Puts the former font back, so that the turned one is no longer selected when it is deleted.
    RestoreDC(FDc, saved);
    DeleteObject(turned);
}

void TMetaPlayer::PatternFill(const TMetaCommand &c)
{
    const auto &a = c.Args;
    const DWORD rop = DWORD(a[4]);
    if (!FMapping.World.Turns()) {
        // Box wants a second corner, not a size. The sums are formed in Int64: 2000000000 +
        // 2000000000 would overflow an Integer and is clamped to INT32_MAX.
        TMetaCommand box;
        box.Args = {a[0],
                    a[1],
                    Integer(std::clamp<Int64>(Int64(a[0]) + a[2], INT32_MIN, INT32_MAX)),
                    Integer(std::clamp<Int64>(Int64(a[1]) + a[3], INT32_MIN, INT32_MAX))};
        const TRect r = Box(box);
        PatBlt(FDc, r.Left, r.Top, r.Width(), r.Height(), rop);
        return;
    }
    const std::vector<TPoint> outline
        = Rounded(BoxCorners(a[0], a[1], double(a[0]) + a[2], double(a[1]) + a[3]));
    TRect bounds{outline[0].X, outline[0].Y, outline[0].X, outline[0].Y};
    for (const TPoint &p : outline) {
        bounds.Left = std::min(bounds.Left, p.X);
        bounds.Top = std::min(bounds.Top, p.Y);
        bounds.Right = std::max(bounds.Right, p.X);
        bounds.Bottom = std::max(bounds.Bottom, p.Y);
    }
    // PatBlt fills upright rectangles, so it gets the bounds of the turned outline and the clip
    // trims them. The restore takes the clip away again.
    const Integer saved = SaveDC(FDc);
    ApplyClip(PolygonRegion(outline, ALTERNATE), RGN_AND);
    PatBlt(FDc, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(), rop);
    RestoreDC(FDc, saved);
}

void TMetaPlayer::Execute(const TMetaCommand &c)
{
    const auto &a = c.Args;
    switch (c.Op) {
    case TMetaOp::MoveTo:
    case TMetaOp::LineTo:
    case TMetaOp::Polyline:
    case TMetaOp::Polygon:
    case TMetaOp::PolyPolygon:
        Lines(c);
        break;
    case TMetaOp::Rectangle:
    case TMetaOp::Ellipse:
    case TMetaOp::RoundRect:
        Shape(c);
        break;
    case TMetaOp::Arc:
    case TMetaOp::ArcTo:
    case TMetaOp::Chord:
    case TMetaOp::Pie:
        Curve(c);
        break;
    case TMetaOp::PolyBezier:
        Bezier(c);
        break;
    case TMetaOp::BeginPath:
    case TMetaOp::EndPath:
    case TMetaOp::AbortPath:
    case TMetaOp::CloseFigure:
    case TMetaOp::FillPath:
    case TMetaOp::StrokePath:
    case TMetaOp::StrokeAndFillPath:
        PathCommand(c.Op);
        break;
    case TMetaOp::ClipPath:
    case TMetaOp::IntersectClip:
    case TMetaOp::ExcludeClip:
    case TMetaOp::ClipRegion:
    case TMetaOp::OffsetClip:
        Clip(c);
        break;
    case TMetaOp::Text:
        Text(c);
        break;
    case TMetaOp::PatBlt:
        PatternFill(c);
        break;
    case TMetaOp::AngleArc:
        AngleArc(c);
        break;
    case TMetaOp::PolyDraw:
        PolyDraw(c);
        break;
    case TMetaOp::WidenPath:
        WidenFigures();
        break;
    case TMetaOp::StretchDib: {
        const TPoint from = At(a[0], a[1]);
        // The far corner is mapped rather than the size, and to - from keeps its sign, so a
        // flipped axis hands on a negative width or height.
        const TPoint to = At(Int64(a[0]) + a[2], Int64(a[1]) + a[3]);
        // The source rectangle is in the bitmap's pixels; far outside it nothing is taken.
        const auto source = [](Integer Value) {
            return std::clamp(Value, -2 * MetafileMaxDibSide, 2 * MetafileMaxDibSide);
        };
        StretchDIBits(FDc,
                      from.X,
                      from.Y,
                      to.X - from.X,
                      to.Y - from.Y,
                      source(a[4]),
                      source(a[5]),
                      source(a[6]),
                      source(a[7]),
                      c.Dib.Bits.constData(),
                      &c.Dib.Info,
                      DIB_RGB_COLORS,
                      DWORD(a[8]));
        break;
    }
    case TMetaOp::CreatePen:
    case TMetaOp::CreateBrush:
    case TMetaOp::CreatePatternBrush:
    case TMetaOp::CreateFont:
    case TMetaOp::CreateOther:
        CreateObject(c);
        break;
    case TMetaOp::Select: {
        HGDIOBJ object = a[1] == 1                       ? GetStockObject(a[0])
                         : a[0] < Integer(FSlots.size()) ? FSlots[size_t(a[0])]
                                                         : nullptr;
        if (object != nullptr) {
            SelectObject(FDc, object);
        }
        break;
    }
    case TMetaOp::Delete:
        Store(a[0], nullptr);
        break;
    case TMetaOp::SaveDC:
        // The context and FSaved are saved together or, at the limit, not at all; Restore counts
        // on both having the same depth.
        if (Integer(FSaved.size()) < MaxSaveDepth) {
            SaveDC(FDc);
            FSaved.push_back(FMapping);
        }
        break;
    case TMetaOp::RestoreDC:
        Restore(a[0]);
        break;
    default:
        SetState(c);
        break;
    }
}

void TMetaPlayer::SetState(const TMetaCommand &c)
{
    const auto &a = c.Args;
    switch (c.Op) {
    case TMetaOp::TextColor:
        SetTextColor(FDc, COLORREF(a[0]));
        break;
    case TMetaOp::BkColor:
        SetBkColor(FDc, COLORREF(a[0]));
        break;
    case TMetaOp::BkMode:
        SetBkMode(FDc, a[0]);
        break;
    case TMetaOp::PolyFillMode:
        SetPolyFillMode(FDc, a[0]);
        break;
    case TMetaOp::TextAlign:
        SetTextAlign(FDc, UINT(a[0]));
        break;
    case TMetaOp::Rop2:
        SetROP2(FDc, a[0]);
        break;
    case TMetaOp::ArcDirection:
        // Kept in FMapping rather than in the context, so that it is saved and restored with the
        // mapping. Values other than 2 mean counterclockwise.
        FMapping.Clockwise = a[0] == 2;
        break;
    case TMetaOp::WorldTransform:
        Transform(c);
        break;
    case TMetaOp::WindowOrg:
        FMapping.WindowOrg = TPoint{a[0], a[1]};
        Remap();
        break;
    case TMetaOp::WindowExt:
        FMapping.WindowExt = TSize{a[0], a[1]};
        Remap();
        break;
    case TMetaOp::ViewportOrg:
        FMapping.ViewportOrg = TPoint{a[0], a[1]};
        Remap();
        break;
    case TMetaOp::ViewportExt:
        FMapping.ViewportExt = TSize{a[0], a[1]};
        Remap();
        break;
    case TMetaOp::MapMode:
        FMapping.Mode = a[0];
        Remap();
        break;
    default:
        break;
    }
}

// Sizes become device pixels by the mapping in force at creation; a later change of mapping does
// not resize the object.
void TMetaPlayer::CreateObject(const TMetaCommand &c)
{
    const auto &a = c.Args;
    switch (c.Op) {
    case TMetaOp::CreatePen: {
        const UINT style = UINT(a[1]) <= PS_INSIDEFRAME ? UINT(a[1]) : PS_SOLID;
        // Width 0 stays 0, the pen of one pixel at any scale. Other widths stay at least 1: 3
        // units at a scale of 0.1 would round to 0.
        const Integer width = a[2] == 0 ? 0 : std::max(1, Size(std::abs(a[2] * LineScale())));
        Store(a[0], CreatePen(Integer(style), width, COLORREF(a[3])));
        break;
    }
    case TMetaOp::CreateBrush: {
        LOGBRUSH brush;
        brush.lbStyle = UINT(a[1]);
        brush.lbColor = COLORREF(a[2]);
        brush.lbHatch = std::uintptr_t(std::clamp(a[3], 0, 5));
        const bool drawn
            = brush.lbStyle == BS_SOLID || brush.lbStyle == BS_NULL || brush.lbStyle == BS_HATCHED;
        // Other styles store null, and selecting an empty slot leaves the previous brush in place.
        Store(a[0], drawn ? CreateBrushIndirect(&brush) : nullptr);
        break;
    }
    case TMetaOp::CreatePatternBrush:
        Store(a[0], PatternBrush(c.Dib, a[1] == 1));
        break;
    case TMetaOp::CreateFont: {
        LOGFONT font;
        // The sign stays: a negative height asks for the size of the characters, a positive one
        // for that of the cell.
        font.lfHeight = Size(a[1] * ScaleY());
        font.lfWidth = Size(std::abs(a[2] * ScaleX()));
        font.lfEscapement = a[3];
        font.lfOrientation = a[3];
        font.lfWeight = std::clamp(a[4], 0, 1000);
        font.lfItalic = Byte(a[5]);
        font.lfUnderline = Byte(a[6]);
        font.lfStrikeOut = Byte(a[7]);
        font.lfCharSet = Byte(a[8]);
        SetLogFontFaceName(font, c.Text);
        Store(a[0], CreateFontIndirect(&font));
        break;
    }
    default: // an object of a kind that is not drawn
        Store(a[0], nullptr);
        break;
    }
}

// Meant to run once for a player, as the mapping, slots and FMade are not reset. The save at the
// start and the restore at the end give the caller its context state back.
void TMetaPlayer::Play()
{
    const Integer base = SaveDC(FDc);
    // A picture starts from the defaults of a fresh device context.
    SelectObject(FDc, GetStockObject(BLACK_PEN));
    SelectObject(FDc, GetStockObject(WHITE_BRUSH));
    SelectObject(FDc, GetStockObject(SYSTEM_FONT));
    SetTextColor(FDc, 0);
    SetBkColor(FDc, 0xFFFFFF);
    SetBkMode(FDc, OPAQUE);
    SetTextAlign(FDc, TA_LEFT | TA_TOP);
    SetROP2(FDc, R2_COPYPEN);
    SetPolyFillMode(FDc, ALTERNATE);
    MoveToEx(FDc, 0, 0, nullptr);
    FBaseClip = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn fills a region that must already exist and returns 1 when the context has a clip.
    // Otherwise the null handle stands for no clip.
    if (GetClipRgn(FDc, FBaseClip) != 1) {
        DeleteObject(FBaseClip);
        FBaseClip = nullptr;
    }
    TRect visible;
    GetClipBox(FDc, &visible);
    std::array<TPoint, 2> corners{visible.TopLeft(), visible.BottomRight()};
    LPtoDP(FDc, corners.data(), 2);
    // GetClipBox answers in logical units, hence the LPtoDP before. The margin of 2 pixels keeps
    // the cut edges of region polygons outside what is visible.
    FLimit = TRect{corners[0].X - 2, corners[0].Y - 2, corners[1].X + 2, corners[1].Y + 2};
    for (const TMetaCommand &command : FPicture.Commands) {
        // A 16-bit picture's viewport is the rectangle: its own viewport and map mode records
        // give way to it.
        if (!FPicture.Enhanced
            && (command.Op == TMetaOp::ViewportOrg || command.Op == TMetaOp::ViewportExt
                || command.Op == TMetaOp::MapMode)) {
            continue;
        }
        Execute(command);
    }
    // Going back to the level of the first save also unwinds saves the picture left open. It must
    // come before the deletions, as it deselects the picture's objects.
    RestoreDC(FDc, base);
    for (HGDIOBJ object : FMade) {
        DeleteObject(object);
    }
    if (FBaseClip != nullptr) {
        DeleteObject(FBaseClip);
    }
}

void PlayMetafile(HDC Dc, const TMetaPicture &Picture, const TRect &Rect)
{
    if (Dc == nullptr || Rect.Width() == 0 || Rect.Height() == 0) {
        return;
    }
    TMetaPlayer(Dc, Picture, Rect).Play();
}

} // namespace graphics_internal
