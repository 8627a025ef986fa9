// Drawing the decoded commands. The device context draws in device pixels, so the player maps
// every coordinate itself: through the picture's window and viewport (and map mode, for enhanced
// pictures) into its frame, and from the frame into the destination rectangle. Line widths and
// font sizes scale with it. Objects the picture creates live until the end of the drawing.

#include "platform/fw/graphics/internal/metafile_records.h"
#include "platform/win/gdi/gdi.h"

#include <algorithm>
#include <cmath>

namespace graphics_internal {

namespace {

// The file formats' map modes (the device context itself knows only its text mode).
enum : Integer {
    MapText = 1,
    MapLoMetric = 2,
    MapHiMetric = 3,
    MapLoEnglish = 4,
    MapHiEnglish = 5,
    MapTwips = 6,
    MapIsotropic = 7,
    MapAnisotropic = 8,
};

constexpr double CoordinateLimit = 1 << 22;
constexpr double SizeLimit = 4096;
constexpr Integer MaxSaveDepth = 1024;

struct TMapping
{
    TPoint WindowOrg;
    TSize WindowExt{1, 1};
    TPoint ViewportOrg;
    TSize ViewportExt{1, 1};
    Integer Mode = MapText;
};

/// x' = Scale * x + Offset on each axis.
struct TAxis
{
    double Scale = 1;
    double Offset = 0;
};

class TPlayer
{
public:
    TPlayer(HDC Dc, const TMetaPicture &Picture, const TRect &Rect)
        : FDc(Dc)
        , FPicture(Picture)
        , FRect(Rect)
        , FSlots(size_t(Picture.ObjectSlots), nullptr)
    {
        if (!Picture.Enhanced) {
            FMapping.WindowOrg = Picture.Frame.TopLeft();
            FMapping.WindowExt = TSize{Picture.Frame.Width(), Picture.Frame.Height()};
        }
        Remap();
    }

    void Play();

private:
    void Remap();
    TAxis PageAxis(Integer WindowOrg,
                   Integer WindowExt,
                   Integer ViewportOrg,
                   Integer ViewportExt,
                   Integer Pixels,
                   Integer Millimeters,
                   bool Flip) const;
    Integer X(Int64 Value) const { return Clamp(FX.Scale * double(Value) + FX.Offset); }
    Integer Y(Int64 Value) const { return Clamp(FY.Scale * double(Value) + FY.Offset); }
    static Integer Clamp(double Value)
    {
        return Integer(std::lround(std::clamp(Value, -CoordinateLimit, CoordinateLimit)));
    }
    static Integer Size(double Value)
    {
        return Integer(std::lround(std::clamp(Value, -SizeLimit, SizeLimit)));
    }
    std::vector<TPoint> Points(const std::vector<TPoint> &Points) const;
    TRect Box(const TMetaCommand &c) const;
    void Execute(const TMetaCommand &c);
    void Store(Integer Slot, HGDIOBJ Object);
    void Restore(Integer Level);

    HDC FDc;
    const TMetaPicture &FPicture;
    TRect FRect;
    TMapping FMapping;
    std::vector<TMapping> FSaved;
    TAxis FX;
    TAxis FY;
    std::vector<HGDIOBJ> FSlots;
    std::vector<HGDIOBJ> FMade;
};

TAxis TPlayer::PageAxis(Integer WindowOrg,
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
    return TAxis{scale, ViewportOrg - WindowOrg * scale};
}

void TPlayer::Remap()
{
    const TRect &frame = FPicture.Frame;
    if (!FPicture.Enhanced) {
        // The window is the part of the picture that fills the rectangle.
        const TSize &ext = FMapping.WindowExt;
        FX.Scale = ext.cx != 0 ? double(FRect.Width()) / ext.cx : 0;
        FY.Scale = ext.cy != 0 ? double(FRect.Height()) / ext.cy : 0;
        FX.Offset = FRect.Left - FMapping.WindowOrg.X * FX.Scale;
        FY.Offset = FRect.Top - FMapping.WindowOrg.Y * FY.Scale;
        return;
    }
    TAxis px = PageAxis(FMapping.WindowOrg.X,
                        FMapping.WindowExt.cx,
                        FMapping.ViewportOrg.X,
                        FMapping.ViewportExt.cx,
                        FPicture.DevicePixels.cx,
                        FPicture.DeviceMillimeters.cx,
                        false);
    TAxis py = PageAxis(FMapping.WindowOrg.Y,
                        FMapping.WindowExt.cy,
                        FMapping.ViewportOrg.Y,
                        FMapping.ViewportExt.cy,
                        FPicture.DevicePixels.cy,
                        FPicture.DeviceMillimeters.cy,
                        true);
    if (FMapping.Mode == MapIsotropic) {
        // Both axes take the smaller scale, each keeping its direction.
        const double least = std::min(std::abs(px.Scale), std::abs(py.Scale));
        px.Scale = std::copysign(least, px.Scale);
        py.Scale = std::copysign(least, py.Scale);
        px.Offset = FMapping.ViewportOrg.X - FMapping.WindowOrg.X * px.Scale;
        py.Offset = FMapping.ViewportOrg.Y - FMapping.WindowOrg.Y * py.Scale;
    }
    const double fx = frame.Width() != 0 ? double(FRect.Width()) / frame.Width() : 0;
    const double fy = frame.Height() != 0 ? double(FRect.Height()) / frame.Height() : 0;
    FX = TAxis{px.Scale * fx, FRect.Left + (px.Offset - frame.Left) * fx};
    FY = TAxis{py.Scale * fy, FRect.Top + (py.Offset - frame.Top) * fy};
}

std::vector<TPoint> TPlayer::Points(const std::vector<TPoint> &Points) const
{
    std::vector<TPoint> out(Points.size());
    std::transform(Points.begin(), Points.end(), out.begin(), [this](const TPoint &p) {
        return TPoint{X(p.X), Y(p.Y)};
    });
    return out;
}

TRect TPlayer::Box(const TMetaCommand &c) const
{
    const Integer left = X(c.Args[0]);
    const Integer top = Y(c.Args[1]);
    const Integer right = X(c.Args[2]);
    const Integer bottom = Y(c.Args[3]);
    return TRect{
        std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

void TPlayer::Store(Integer Slot, HGDIOBJ Object)
{
    if (Object != nullptr) {
        FMade.push_back(Object);
    }
    if (Slot >= 0 && Slot < Integer(FSlots.size())) {
        FSlots[size_t(Slot)] = Object;
    }
}

void TPlayer::Restore(Integer Level)
{
    // Relative levels count back from the latest save, absolute ones from the first.
    const Int64 depth = Int64(FSaved.size());
    const Int64 back = Level < 0 ? -Int64(Level) : depth - Level + 1;
    if (back < 1 || back > depth) {
        return;
    }
    RestoreDC(FDc, -Integer(back));
    FMapping = FSaved[size_t(depth - back)];
    FSaved.resize(size_t(depth - back));
    Remap();
}

void TPlayer::Execute(const TMetaCommand &c)
{
    const auto &a = c.Args;
    switch (c.Op) {
    case TMetaOp::MoveTo:
        MoveToEx(FDc, X(a[0]), Y(a[1]), nullptr);
        break;
    case TMetaOp::LineTo:
        LineTo(FDc, X(a[0]), Y(a[1]));
        break;
    case TMetaOp::Polyline: {
        const std::vector<TPoint> points = Points(c.Points);
        if (a[0] == 1) {
            PolylineTo(FDc, points.data(), DWORD(points.size()));
        } else {
            Polyline(FDc, points.data(), Integer(points.size()));
        }
        break;
    }
    case TMetaOp::Polygon: {
        const std::vector<TPoint> points = Points(c.Points);
        Polygon(FDc, points.data(), Integer(points.size()));
        break;
    }
    case TMetaOp::PolyPolygon: {
        const std::vector<TPoint> points = Points(c.Points);
        PolyPolygon(FDc, points.data(), c.Counts.data(), Integer(c.Counts.size()));
        break;
    }
    case TMetaOp::Rectangle:
    case TMetaOp::Ellipse:
    case TMetaOp::RoundRect: {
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
                      Size(std::abs(a[4] * FX.Scale)),
                      Size(std::abs(a[5] * FY.Scale)));
        }
        break;
    }
    case TMetaOp::Text: {
        TMetaCommand box;
        box.Args = {a[3], a[4], a[5], a[6]};
        const TRect r = Box(box);
        const UINT options = UINT(a[2]) & (ETO_OPAQUE | ETO_CLIPPED);
        std::vector<Integer> advances;
        for (Integer advance : c.Advances) {
            advances.push_back(Size(advance * std::abs(FX.Scale)));
        }
        ExtTextOut(FDc,
                   X(a[0]),
                   Y(a[1]),
                   options,
                   options != 0 ? &r : nullptr,
                   c.Text,
                   Integer(c.Text.size()),
                   advances.empty() ? nullptr : advances.data());
        break;
    }
    case TMetaOp::StretchDib: {
        const Integer left = X(a[0]);
        const Integer top = Y(a[1]);
        const Integer right = X(Int64(a[0]) + a[2]);
        const Integer bottom = Y(Int64(a[1]) + a[3]);
        // The source rectangle is in the bitmap's pixels; far outside it nothing is taken.
        const auto source = [](Integer Value) {
            return std::clamp(Value, -2 * MetafileMaxDibSide, 2 * MetafileMaxDibSide);
        };
        StretchDIBits(FDc,
                      left,
                      top,
                      right - left,
                      bottom - top,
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
    case TMetaOp::CreatePen: {
        const UINT style = UINT(a[1]) <= PS_INSIDEFRAME ? UINT(a[1]) : PS_SOLID;
        const Integer width = a[2] == 0 ? 0 : std::max(1, Size(std::abs(a[2] * FX.Scale)));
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
        Store(a[0], drawn ? CreateBrushIndirect(&brush) : nullptr);
        break;
    }
    case TMetaOp::CreateFont: {
        LOGFONT font;
        font.lfHeight = Size(a[1] * std::abs(FY.Scale));
        font.lfWidth = Size(std::abs(a[2] * FX.Scale));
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
    case TMetaOp::CreateOther:
        Store(a[0], nullptr);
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
        if (Integer(FSaved.size()) < MaxSaveDepth) {
            SaveDC(FDc);
            FSaved.push_back(FMapping);
        }
        break;
    case TMetaOp::RestoreDC:
        Restore(a[0]);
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
    }
}

void TPlayer::Play()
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
    RestoreDC(FDc, base);
    for (HGDIOBJ object : FMade) {
        DeleteObject(object);
    }
}

} // namespace

void PlayMetafile(HDC Dc, const TMetaPicture &Picture, const TRect &Rect)
{
    if (Dc == nullptr || Rect.Width() == 0 || Rect.Height() == 0) {
        return;
    }
    TPlayer(Dc, Picture, Rect).Play();
}

} // namespace graphics_internal
