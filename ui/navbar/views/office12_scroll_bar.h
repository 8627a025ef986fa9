#pragma once

// The scroll bar of the Office-style explorer bar: each part is the skin's scroll-part element
// for the vertical bar, drawn over the part's rectangle; a part the skin has no element for is
// not drawn at all. The bar follows the painter that made it and draws as a plain scroll bar
// once that painter is gone (or when it was made without one).

#include "ui/common/controls/control_scroll_bars.h"
#include "ui/navbar/skins/skin_image.h"

class TqcObjectLink;
class TqxNavBarOffice12ExplorerBarPainter;

class TqxNavBarqcOffice12ScrollBar : public TqcControlScrollBar
{
    FW_CLASS(TqxNavBarqcOffice12ScrollBar, TqcControlScrollBar)

public:
    explicit TqxNavBarqcOffice12ScrollBar(TqxNavBarOffice12ExplorerBarPainter *APainter);
    ~TqxNavBarqcOffice12ScrollBar() override;

    /// The painter the bar draws for; null without one or once it is gone.
    TqxNavBarOffice12ExplorerBarPainter *NavBarPainter() const;
    /// The skin changed: the thumb's smallest length may have changed with it.
    void SkinChanged();

    /// The skin state of a part state: default and normal are the normal state.
    static TqxSkinElementState PartStateToSkinState(TqcElementState AState);

protected:
    void DrawPart(TqcCanvas *ACanvas,
                  const TRect &R,
                  TqcScrollBarPart APart,
                  TqcElementState AState) override;
    bool UsesHotTrack() const override { return true; }
    /// The frame height of the skin's vertical thumb (0 without one).
    Integer GetMinThumbSize() const override;

private:
    TqcObjectLink *FPainterLink = nullptr;
};
