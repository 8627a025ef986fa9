#pragma once

// A top-level window that holds the controls under test the way a form would: a popup of its own,
// hidden until shown, that accepts child controls.

#include "platform/fw/controls/custom_control.h"
#include "platform/win/window/window_constants.h"

namespace testing_support {

class TTestHostWindow : public TCustomControl
{
    FW_CLASS(TTestHostWindow, TCustomControl)

public:
    explicit TTestHostWindow(TComponent *AOwner)
        : TCustomControl(AOwner)
    {
        FVisible = false;
        FControlStyle.Include(csAcceptsControls);
        SetBounds(100, 100, 300, 200);
    }

protected:
    void CreateParams(TCreateParams &Params) override
    {
        TCustomControl::CreateParams(Params);
        Params.Style = (Params.Style & ~WS_CHILD) | WS_POPUP;
    }
    bool ShowsAsTopLevel() const override { return true; }
};

} // namespace testing_support
