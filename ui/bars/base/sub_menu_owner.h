#pragma once

// The owner of a menu's links that reserves a side bar strip left of the items and paints it:
// a popup menu or a sub item.

#include "platform/fw/events.h"
#include "platform/win/types.h"

class TCanvas;
class TObject;

/// Paints a menu's side bar strip (the rectangle left of the items).
using TqxBarPaintSubMenuBarEvent
    = TMethod<void(TObject *Sender, TCanvas *ACanvas, const TRect &ARect)>;

class IqxBarSubMenuOwner
{
public:
    virtual ~IqxBarSubMenuOwner() = default;
    virtual Integer GetBarSize() = 0;
    virtual void DrawBar(TCanvas *ACanvas, const TRect &ARect) = 0;
};
