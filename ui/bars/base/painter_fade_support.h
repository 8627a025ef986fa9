#pragma once

// What a look may offer so that the mark, the MDI buttons and the buttons on a bar fade between
// their normal and hot pictures. A look without it (every look of this library) makes them
// switch their look at once.

#include "platform/win/gdi/gdi_types.h"

class TCustomqxBarControl;

/// What a painter offers for fading the mark, the MDI buttons and the buttons on a bar.
class IqxBarPainterFadeSupport
{
public:
    virtual ~IqxBarPainterFadeSupport() = default;
    /// Whether the pictures must be made opaque.
    virtual bool FadeImagesOpaque() const = 0;
    /// Paints the background of an element of the window (the mark, a button) in a state (0
    /// normal, 1 hot) into DC at ARect.
    virtual void DrawMarkFadeBackground(TCustomqxBarControl *ABarWindow,
                                        HDC DC,
                                        Integer AState,
                                        const TRect &ARect)
        = 0;
};
