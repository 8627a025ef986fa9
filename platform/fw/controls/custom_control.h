#pragma once

// Controls that paint themselves: TCustomControl (a windowed control) and TGraphicControl (a
// control without a window of its own, painted by its parent), each with a canvas on which
// Paint draws, and the canvas of a control (TControlCanvas), which takes a device context of
// the control's window when it is drawn on outside painting.

#include "platform/fw/controls/win_control.h"
#include "platform/fw/graphics/canvas.h"

class TControlCanvas : public TCanvas
{
    FW_CLASS(TControlCanvas, TCanvas)

public:
    TControlCanvas() = default;
    ~TControlCanvas() override;

    TControl *Control() const { return FControl; }
    void SetControl(TControl *Value);
    /// Releases the device context taken from the control's window, if any.
    void FreeHandle();
    /// The window whose context the canvas holds (null when it holds none of its own).
    HWND DeviceWindow() const { return FWindow; }

protected:
    void CreateHandle() override;

private:
    TControl *FControl = nullptr;
    HDC FDeviceContext = nullptr;
    HWND FWindow = nullptr;
};

/// Releases the device contexts every control canvas of a window keeps (the window changes size
/// or goes away).
void FreeWindowDeviceContexts(HWND Window);

class TCustomControl : public TWinControl
{
    FW_CLASS(TCustomControl, TWinControl)

public:
    explicit TCustomControl(TComponent *AOwner);
    ~TCustomControl() override;

    TCanvas *Canvas() const { return FCanvas.get(); }
    void Dispatch(TMessage &Message) override;

    TNotifyEvent OnPaint;

protected:
    /// Draws the control on Canvas; the default calls OnPaint.
    virtual void Paint();
    void PaintWindow(HDC DC) override;

private:
    TOwnedPtr<TControlCanvas> FCanvas;
};

class TGraphicControl : public TControl
{
    FW_CLASS(TGraphicControl, TControl)

public:
    explicit TGraphicControl(TComponent *AOwner);
    ~TGraphicControl() override;

    TCanvas *Canvas() const { return FCanvas.get(); }
    void Dispatch(TMessage &Message) override;

    TNotifyEvent OnPaint;

protected:
    /// Draws the control on Canvas (its own coordinates); the default calls OnPaint.
    virtual void Paint();

private:
    TOwnedPtr<TControlCanvas> FCanvas;
};
