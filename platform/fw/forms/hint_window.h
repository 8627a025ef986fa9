#pragma once

// The hint window: a small frameless window above everything that shows a hint text in the
// hint font on the hint colour. It never takes the activation.

#include "platform/fw/controls/custom_control.h"

class THintWindow : public TCustomControl
{
    FW_CLASS(THintWindow, TCustomControl)

public:
    explicit THintWindow(TComponent *AOwner);

    /// The rectangle (at 0, 0) the text needs, lines broken at MaxWidth.
    virtual TRect CalcHintRect(Integer MaxWidth, const QString &AHint);
    /// Shows the text in Rect (screen coordinates).
    virtual void ActivateHint(const TRect &Rect, const QString &AHint);
    /// As above, with the data the hinted control left in the hint info (HintData); a window
    /// that draws the control's own hint reads it back. The plain window ignores it.
    virtual TRect CalcHintRect(Integer MaxWidth, const QString &AHint, void *AData);
    virtual void ActivateHintData(const TRect &Rect, const QString &AHint, void *AData);
    void ReleaseHandle() { DestroyHandle(); }
    bool Active() const { return FActive; }

protected:
    void CreateParams(TCreateParams &Params) override;
    bool ShowsAsTopLevel() const override { return true; }
    void Paint() override;
    void Dispatch(TMessage &Message) override;

private:
    bool FActive = false;
};
