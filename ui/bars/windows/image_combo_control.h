#pragma once

// The image combo's control: the string combo's control, tall enough for the images.

#include "ui/bars/windows/combo_controls.h"

class TqxBarImageComboControl
    : public TqxBarComboControl
    , public IqxBarImageComboItemControl
{
    FW_CLASS(TqxBarImageComboControl, TqxBarComboControl)

public:
    explicit TqxBarImageComboControl(TqxBarItemLink *ALink)
        : TqxBarComboControl(ALink)
    {}

    Integer CalcHeight() override;
    /// The images changed: the bar window rebuilds its controls.
    void ImagesChanged() override;
};
