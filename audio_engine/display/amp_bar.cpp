#include "audio_engine/display/amp_bar.h"

#include <algorithm>
#include <cmath>

TAudioAmpBar2::TAudioAmpBar2(TComponent *AOwner)
    : TCustomControl(AOwner)
{
    FControlStyle.Include(csOpaque);
    SetBounds(0, 0, 7, 100);
}

void TAudioAmpBar2::SetValue(Integer value)
{
    value = std::clamp(value, 0, 100);
    if (value != FValue) {
        FValue = value;
        Invalidate();
    }
}

void TAudioAmpBar2::SetBorderStyle(Integer style)
{
    FBorderStyle = style;
    Invalidate();
}

void TAudioAmpBar2::SetStyle(Integer style)
{
    FStyle = style;
    Invalidate();
}

void TAudioAmpBar2::SetOrientation(Integer orientation)
{
    FOrientation = orientation;
    Invalidate();
}

void TAudioAmpBar2::SetBackColor(TColor color)
{
    FBackColor = color;
    Invalidate();
}

void TAudioAmpBar2::SetTickBackColor(TColor color)
{
    FTickBackColor = color;
    Invalidate();
}

TColor TAudioAmpBar2::LitColor(double position)
{
    if (position < 0.6) {
        return 0x00C000; // green
    }
    return position < 0.85 ? 0x00D0FF : 0x0000FF; // yellow, red
}

void TAudioAmpBar2::Paint()
{
    TCanvas *canvas = Canvas();
    TRect r = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    if (FBorderStyle == 1) {
        canvas->Brush()->SetColor(clBtnShadow);
        canvas->FrameRect(r);
        r = TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    canvas->Brush()->SetColor(FBackColor);
    canvas->FillRect(r);
    const bool vertical = FOrientation == 1;
    const Integer length = vertical ? r.Height() : r.Width();
    if (length <= 0) {
        return;
    }
    const Integer lit = Integer(std::lround(length * FValue / 100.0));
    // The piece of the bar from `a` to `b` pixels along it (from its start).
    const auto piece = [&](Integer a, Integer b, TColor color) {
        canvas->Brush()->SetColor(color);
        if (vertical) {
            canvas->FillRect(TRect{r.Left, r.Bottom - b, r.Right, r.Bottom - a});
        } else {
            canvas->FillRect(TRect{r.Left + a, r.Top, r.Left + b, r.Bottom});
        }
    };
    if (FStyle == 1) {
        for (Integer a = 0; a < length; a += SegmentPitch) {
            const Integer b = std::min(a + SegmentPitch - 1, length);
            piece(a, b, a < lit ? LitColor(double(a) / length) : FTickBackColor);
        }
        return;
    }
    // Solid: the zones of the lit part in their colours, the rest unlit.
    const Integer zone1 = Integer(length * 0.6);
    const Integer zone2 = Integer(length * 0.85);
    piece(0, std::min(lit, zone1), LitColor(0.0));
    if (lit > zone1) {
        piece(zone1, std::min(lit, zone2), LitColor(0.7));
    }
    if (lit > zone2) {
        piece(zone2, lit, LitColor(0.9));
    }
    if (lit < length) {
        piece(lit, length, FTickBackColor);
    }
}
