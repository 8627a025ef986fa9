#include "platform/fw/graphics/canvas.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/graphics/graphic.h"
#include "platform/win/gdi/gdi.h"

namespace {

constexpr char16_t SNoCanvasHandle[] = u"Canvas does not allow drawing";

} // namespace

TCanvas::TCanvas()
    : FFont(new TFont())
    , FPen(new TPen())
    , FBrush(new TBrush())
{
    FFont->OnChange = TNotifyEvent(this, &TCanvas::FontChanged);
    FPen->OnChange = TNotifyEvent(this, &TCanvas::PenChanged);
    FBrush->OnChange = TNotifyEvent(this, &TCanvas::BrushChanged);
}

TCanvas::~TCanvas()
{
    SetHandle(nullptr);
}

HDC TCanvas::Handle()
{
    RequiredState({csHandleValid});
    return FHandle;
}

HDC TCanvas::DrawingHandle()
{
    RequiredState({csHandleValid, csFontValid, csPenValid, csBrushValid});
    return FHandle;
}

void TCanvas::SetHandle(HDC Value)
{
    if (FHandle == Value) {
        return;
    }
    if (FHandle != nullptr) {
        DeselectHandles();
        FPenPos = PenPos();
        FHandle = nullptr;
        FState.Exclude(csHandleValid);
    }
    if (Value != nullptr) {
        FState.Include(csHandleValid);
        FHandle = Value;
        ::MoveToEx(FHandle, FPenPos.X, FPenPos.Y, nullptr);
    }
}

void TCanvas::DeselectHandles()
{
    if (FHandle == nullptr) {
        return;
    }
    if (FState.Contains(csPenValid) || FState.Contains(csBrushValid)
        || FState.Contains(csFontValid)) {
        ::SelectObject(FHandle, GetStockObject(BLACK_PEN));
        ::SelectObject(FHandle, GetStockObject(HOLLOW_BRUSH));
        ::SelectObject(FHandle, GetStockObject(SYSTEM_FONT));
        FState.Exclude(csPenValid).Exclude(csBrushValid).Exclude(csFontValid);
    }
}

void TCanvas::RequiredState(TCanvasState Required)
{
    // Every state needs the context first.
    if (!FState.Contains(csHandleValid)) {
        CreateHandle();
        if (FHandle == nullptr) {
            throw EInvalidOperation(QString::fromUtf16(SNoCanvasHandle));
        }
    }
    if (Required.Contains(csFontValid) && !FState.Contains(csFontValid)) {
        ::SelectObject(FHandle, FFont->Handle());
        ::SetTextColor(FHandle, ColorToColorRef(FFont->Color()));
        FState.Include(csFontValid);
    }
    if (Required.Contains(csPenValid) && !FState.Contains(csPenValid)) {
        ::SelectObject(FHandle, FPen->Handle());
        ::SetROP2(FHandle, PenModeToRop2(FPen->Mode()));
        FState.Include(csPenValid);
    }
    if (Required.Contains(csBrushValid) && !FState.Contains(csBrushValid)) {
        ::SelectObject(FHandle, FBrush->Handle());
        ::SetBkColor(FHandle, ColorToColorRef(FBrush->Color()));
        ::SetBkMode(FHandle, FBrush->Style() == bsSolid ? OPAQUE : TRANSPARENT);
        FState.Include(csBrushValid);
    }
}

void TCanvas::FontChanged(TObject *)
{
    if (FState.Contains(csFontValid)) {
        FState.Exclude(csFontValid);
        ::SelectObject(FHandle, GetStockObject(SYSTEM_FONT));
    }
}

void TCanvas::PenChanged(TObject *)
{
    if (FState.Contains(csPenValid)) {
        FState.Exclude(csPenValid);
        ::SelectObject(FHandle, GetStockObject(BLACK_PEN));
    }
}

void TCanvas::BrushChanged(TObject *)
{
    if (FState.Contains(csBrushValid)) {
        FState.Exclude(csBrushValid);
        ::SelectObject(FHandle, GetStockObject(HOLLOW_BRUSH));
    }
}

void TCanvas::Changing()
{
    OnChanging(this);
}

void TCanvas::Changed()
{
    OnChange(this);
}

TPoint TCanvas::PenPos()
{
    if (FHandle != nullptr) {
        ::GetCurrentPositionEx(FHandle, &FPenPos);
    }
    return FPenPos;
}

bool TCanvas::TryLock()
{
    if (FLockCount != 0) {
        return false;
    }
    Lock();
    return true;
}

TColor TCanvas::Pixels(Integer X, Integer Y)
{
    RequiredState({csHandleValid});
    return TColor(::GetPixel(FHandle, X, Y));
}

void TCanvas::SetPixels(Integer X, Integer Y, TColor Value)
{
    Changing();
    RequiredState({csHandleValid, csPenValid});
    ::SetPixel(FHandle, X, Y, ColorToColorRef(Value));
    Changed();
}

TRect TCanvas::ClipRect()
{
    RequiredState({csHandleValid});
    TRect r;
    ::GetClipBox(FHandle, &r);
    return r;
}

void TCanvas::MoveTo(Integer X, Integer Y)
{
    RequiredState({csHandleValid});
    ::MoveToEx(FHandle, X, Y, nullptr);
    FPenPos = TPoint{X, Y};
}

void TCanvas::LineTo(Integer X, Integer Y)
{
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::LineTo(FHandle, X, Y);
    FPenPos = TPoint{X, Y};
    Changed();
}

void TCanvas::Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2)
{
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::Rectangle(FHandle, X1, Y1, X2, Y2);
    Changed();
}

void TCanvas::RoundRect(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3)
{
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::RoundRect(FHandle, X1, Y1, X2, Y2, X3, Y3);
    Changed();
}

void TCanvas::Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2)
{
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::Ellipse(FHandle, X1, Y1, X2, Y2);
    Changed();
}

void TCanvas::Polygon(const std::vector<TPoint> &Points)
{
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::Polygon(FHandle, Points.data(), Integer(Points.size()));
    Changed();
}

void TCanvas::Polyline(const std::vector<TPoint> &Points)
{
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    ::Polyline(FHandle, Points.data(), Integer(Points.size()));
    Changed();
}

void TCanvas::FillRect(const TRect &Rect)
{
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    if (FBrush->Style() != bsClear) {
        ::FillRect(FHandle, &Rect, FBrush->Handle());
    }
    Changed();
}

void TCanvas::FrameRect(const TRect &Rect)
{
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    ::FrameRect(FHandle, &Rect, FBrush->Handle());
    Changed();
}

void TCanvas::DrawFocusRect(const TRect &Rect)
{
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    ::DrawFocusRect(FHandle, &Rect);
    Changed();
}

void TCanvas::TextOut(Integer X, Integer Y, const QString &Text)
{
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    ::ExtTextOut(FHandle, X, Y, UINT(FTextFlags), nullptr, Text);
    MoveTo(X + TextWidth(Text), Y);
    Changed();
}

void TCanvas::TextRect(const TRect &Rect, Integer X, Integer Y, const QString &Text)
{
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    UINT options = UINT(FTextFlags) | ETO_CLIPPED;
    if (FBrush->Style() != bsClear) {
        options |= ETO_OPAQUE;
    }
    ::ExtTextOut(FHandle, X, Y, options, &Rect, Text);
    Changed();
}

TSize TCanvas::TextExtent(const QString &Text)
{
    RequiredState({csHandleValid, csFontValid});
    TSize size;
    ::GetTextExtentPoint32(FHandle, Text, -1, &size);
    return size;
}

void TCanvas::Draw(Integer X, Integer Y, TGraphic *Graphic)
{
    if (Graphic != nullptr && !Graphic->Empty()) {
        Changing();
        RequiredState({csHandleValid});
        Graphic->Draw(this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
        Changed();
    }
}

void TCanvas::StretchDraw(const TRect &Rect, TGraphic *Graphic)
{
    if (Graphic != nullptr && !Graphic->Empty()) {
        Changing();
        RequiredState({csHandleValid});
        Graphic->Draw(this, Rect);
        Changed();
    }
}

void TCanvas::CopyRect(const TRect &Dest, TCanvas *Canvas, const TRect &Source)
{
    if (Canvas == nullptr) {
        return;
    }
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    HDC source = Canvas->Handle();
    ::StretchBlt(FHandle,
                 Dest.Left,
                 Dest.Top,
                 Dest.Width(),
                 Dest.Height(),
                 source,
                 Source.Left,
                 Source.Top,
                 Source.Width(),
                 Source.Height(),
                 FCopyMode);
    Changed();
}

void TCanvas::Refresh()
{
    DeselectHandles();
}
