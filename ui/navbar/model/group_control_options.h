#pragma once

// Whether a group shows a hosted window (its group control) instead of its links, and whether
// the user may resize that window. Switching the control on makes it, switching it off frees
// it; hiding it only asks the layout not to show it.

#include "platform/fw/object.h"

class TqxNavBarGroup;

class TqxNavBarGroupControlOptions : public TObject
{
    FW_CLASS(TqxNavBarGroupControlOptions, TObject)

public:
    explicit TqxNavBarGroupControlOptions(TqxNavBarGroup *AGroup)
        : FGroup(AGroup)
    {}

    TqxNavBarGroup *Group() const { return FGroup; }
    bool AllowControlResizing() const { return FAllowControlResizing; }
    void SetAllowControlResizing(bool Value);
    bool UseControl() const { return FUseControl; }
    void SetUseControl(bool Value);
    bool ShowControl() const { return FShowControl; }
    void SetShowControl(bool Value);
    void Assign(const TqxNavBarGroupControlOptions &Source);

    /// A control read with a form binds itself: both switches on, no one told.
    void SetBoundWhileLoading()
    {
        FUseControl = true;
        FShowControl = true;
    }
    /// After loading only a group that has a control uses one.
    void ControlLoaded(bool AHasControl);
    /// The control went away on its own.
    void ControlRemoved();

private:
    void Changed();

    TqxNavBarGroup *FGroup;
    bool FAllowControlResizing = false;
    bool FUseControl = false;
    bool FShowControl = false;
};
