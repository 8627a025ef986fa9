#pragma once

// The scroll bars and the size grip a TqcControl owns. The control computes each bar's
// parameters first (pending values) and applies them once its layout has settled.

#include "ui/common/scrollbars/scroll_bar.h"

class TqcControl;

class TqcControlScrollBar : public TqcScrollBar
{
    FW_CLASS(TqcControlScrollBar, TqcScrollBar)

public:
    explicit TqcControlScrollBar(TComponent *AOwner);
    ~TqcControlScrollBar() override;

    /// Applies the pending parameters, enabled state and visibility.
    void ApplyPendingParams();
    void Dispatch(TMessage &Message) override;
    /// The framework's update of the shown state.
    void RefreshState();

    // The pending parameters.
    Integer PendingMin = 0;
    Integer PendingMax = 0;
    Integer PendingPosition = 0;
    Integer PendingPageSize = 0;
    TScrollBarInc PendingSmallChange = 1;
    TScrollBarInc PendingLargeChange = 1;
    bool PendingEnabled = false;
    bool PendingVisible = false;
    bool AllowShow = false;
    bool AllowHide = false;

protected:
    /// Focuses the parent before a press of the bar is handled.
    virtual void FocusParent();
};

/// The square between the two scroll bars.
class TqcSizeGrip : public TCustomControl
{
    FW_CLASS(TqcSizeGrip, TCustomControl)

public:
    explicit TqcSizeGrip(TComponent *AOwner);
    ~TqcSizeGrip() override;

    TqcLookAndFeel *LookAndFeel() const { return FLookAndFeel.get(); }
    void Dispatch(TMessage &Message) override;
    void RefreshState();

protected:
    void Paint() override;

private:
    void LookAndFeelChanged(TqcLookAndFeel *Sender, TqcLookAndFeelValues AChanged);

    TOwnedPtr<TqcLookAndFeel> FLookAndFeel;
};
