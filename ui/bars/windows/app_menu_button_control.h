#pragma once

// The control of an application menu's bottom button: it always stands in a horizontal row
// (the band along the menu's bottom), is drawn by the painter's application menu button, and
// repaints in place when its item changes, since the band is laid out with the whole menu.

#include "ui/bars/windows/button_controls.h"

class TqxBarApplicationMenuButtonControl : public TqxBarButtonLikeControl
{
    FW_CLASS(TqxBarApplicationMenuButtonControl, TqxBarButtonLikeControl)

public:
    explicit TqxBarApplicationMenuButtonControl(TqxBarItemLink *ALink)
        : TqxBarButtonLikeControl(ALink)
    {}

    TqxBarItemControlDrawParamsClass GetDrawParamsClass() const override;
    TqxBarApplicationMenuButtonControlDrawParams *DrawParams() const
    {
        return static_cast<TqxBarApplicationMenuButtonControlDrawParams *>(
            TqxBarItemControl::DrawParams());
    }

    void ControlChanged() override;
    void VisualChanged() override;
    void RebuildParentBar() override;
    void RebuildParentToolbar() override;
    /// Icon and text with an image, else text.
    Byte GetDefaultViewStructure() override;
    /// The button's own width when set, else what its glyph and caption need in a row.
    Integer GetSizeAlong() override;
    /// The button stands in a row whatever window holds it.
    Integer GetPaintType() const override { return ptHorz; }

protected:
    /// The painter learns the width the content needs, also where the button is wider.
    void CalcOwnDrawParams(bool AFull) override;
    void DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind) override;
};
