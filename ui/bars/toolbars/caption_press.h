#pragma once

// One press on a floating toolbar's caption button or close button: the button the press
// took, the look while the pointer moves (pressed on the button, hot beside it) and the answer
// on release. The toolbar window runs it under the mouse capture.

#include "platform/win/types.h"

class TqxBarControl;

class TqxCaptionButtonPress
{
public:
    explicit TqxCaptionButtonPress(TqxBarControl *AControl);

    /// The close button (CloseButtonTarget), a caption button's index or -1 at a window point.
    Integer TargetAt(const TPoint &AWindowPoint) const;
    /// Takes the button at a window point (the close button or a caption button); false when
    /// the point holds none. The button shows pressed.
    bool Start(const TPoint &AWindowPoint);
    /// The pointer moved (window coordinates).
    void MouseMove(const TPoint &AWindowPoint);
    /// The button went up at the point: the look settles; true when that is on the pressed
    /// button.
    bool Release(const TPoint &AWindowPoint);
    bool IsCloseButton() const { return FTarget == CloseButtonTarget; }
    Integer Target() const { return FTarget; }

    static constexpr Integer CloseButtonTarget = -2;

private:
    bool IsOnTarget(const TPoint &AWindowPoint) const;
    void ShowState(const TPoint &AWindowPoint, bool ADown);

    TqxBarControl *FControl;
    Integer FTarget = -1;
};
