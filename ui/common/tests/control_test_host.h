#pragma once

// A top-level window that holds the controls under test.

#include "platform/fw/controls/custom_control.h"
#include "platform/win/window/window_constants.h"

namespace control_test {

class TTestHost : public TCustomControl
{
    FW_CLASS(TTestHost, TCustomControl)

public:
    explicit TTestHost(TComponent *AOwner)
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

} // namespace control_test
