#pragma once

// The curve editor control: a graph of the curve (curve_model.h) over a grid, with a horizontal
// scale below it and a vertical scale left of it, and the points drawn as small squares. A left
// click away from any point adds one there, dragging a point moves it, a right click on a point
// removes it (the two end points stay). GetLineArray hands out the curve sampled evenly over the
// horizontal scale.
//
// BorderStyle 1 draws a frame in BorderColor, 0 none. The scales are filled with ScaleColor and
// labelled in TextColor; the captions sit in the graph's corners in the font's colour.

#include "audio_engine/display/curve_model.h"
#include "platform/fw/controls/custom_control.h"
#include "vendor_audio/audio_devices.h"

class TAudioTransformDisplay2
    : public TCustomControl
    , public IAudioTransformDisplay2
{
    FW_CLASS(TAudioTransformDisplay2, TCustomControl)

public:
    explicit TAudioTransformDisplay2(TComponent *AOwner);

    void SetBorderColor(TColor color) override { Set(FBorderColor, color); }
    void SetBackColor(TColor color) override { Set(FBackColor, color); }
    void SetGridColor(TColor color) override { Set(FGridColor, color); }
    void SetScaleColor(TColor color) override { Set(FScaleColor, color); }
    void SetTextColor(TColor color) override { Set(FTextColor, color); }
    void SetColor(TColor color) override { Set(FCurveColor, color); }
    void SetPointColor(TColor color) override { Set(FPointColor, color); }
    WordBool GetGridVisible() override { return ToWordBool(FGridVisible); }
    void SetGridVisible(WordBool visible) override { Set(FGridVisible, visible != 0); }
    void SetScaleXVisible(WordBool visible) override { Set(FScaleXVisible, visible != 0); }
    void SetScaleYVisible(WordBool visible) override { Set(FScaleYVisible, visible != 0); }
    void SetBorderStyle(Integer style) override { Set(FBorderStyle, style); }
    void SetSplineType(Integer type) override;
    void SetSplineSteepnes(Integer steepness) override;
    void SetLogScale(WordBool logScale) override;
    Single GetScaleXMin() override { return Single(FModel.XMin()); }
    void SetScaleXMin(Single value) override;
    Single GetScaleXMax() override { return Single(FModel.XMax()); }
    void SetScaleXMax(Single value) override;
    void SetScaleYMin(Single value) override;
    void SetScaleYMax(Single value) override;
    void SetScaleXCaption(const QString &caption) override { Set(FXCaption, caption); }
    void SetScaleYCaption(const QString &caption) override { Set(FYCaption, caption); }
    Integer GetLineArraySize() override { return FLineArraySize; }
    /// Clamped to 2..100000.
    void SetLineArraySize(Integer size) override;
    void SetFont(const TAudioFont &font) override;
    TSampleArray GetLineArray() override;

    const TCurveModel &Model() const { return FModel; }
    /// The graph inside border and scales, in client coordinates.
    TRect GraphRect();
    /// Client position of a curve point.
    TPoint PointPos(const TCurvePoint &point);

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
    template<class T>
    void Set(T &field, const T &value)
    {
        field = value;
        Invalidate();
    }
    /// The point within a few pixels of a client position, or -1.
    Integer PointAt(Integer X, Integer Y);
    TCurvePoint CurveAt(Integer X, Integer Y);
    void ApplyFont(TColor color);

    TCurveModel FModel;
    TAudioFont FFont{QStringLiteral("Tahoma"), 7, 0xF8DCA8};
    TColor FBorderColor = 0;
    TColor FBackColor = 0;
    TColor FGridColor = 0x707070;
    TColor FScaleColor = clBtnFace;
    TColor FTextColor = clBtnText;
    TColor FCurveColor = 0x40FF40;
    TColor FPointColor = 0x00FFFF;
    bool FGridVisible = true;
    bool FScaleXVisible = true;
    bool FScaleYVisible = true;
    Integer FBorderStyle = 0;
    QString FXCaption = QStringLiteral("smpl");
    QString FYCaption = QStringLiteral("dB");
    Integer FLineArraySize = 1024;
    Integer FDragging = -1;
};
