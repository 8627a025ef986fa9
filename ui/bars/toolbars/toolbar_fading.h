#pragma once

// The fading helpers of a toolbar window's mark and MDI child buttons: they tell the shared
// fader whether the element may fade, give it the normal and hot pictures and repaint the
// element for each frame. The pictures come from the painter's fading interface; a painter
// without it (every look of this library) makes the elements switch their look at once.

#include "platform/win/types.h"
#include "ui/bars/base/painter_fade_support.h"
#include "ui/common/fading/fader.h"

class TCustomqxBarControl;
class TqxBarControl;

/// The painter fades and a fader exists.
bool IsMarkFadingAllowed(const TqxBarControl *AControl);

class TqxBarControlMarkFadingHelper : public TqxFadingObjectHelper
{
public:
    explicit TqxBarControlMarkFadingHelper(TqxBarControl *AOwner);
    ~TqxBarControlMarkFadingHelper() override;
    TqxBarControlMarkFadingHelper(const TqxBarControlMarkFadingHelper &) = delete;
    TqxBarControlMarkFadingHelper &operator=(const TqxBarControlMarkFadingHelper &) = delete;

    bool AllowsFading() override;
    void RepaintFadeFrame() override;
    void GetFadeImages(TBitmap *&AFadeOutImage,
                       TBitmap *&AFadeInImage,
                       Integer &AFadeOutDelay,
                       Integer &AFadeOutFrameCount,
                       Integer &AFadeInDelay,
                       Integer &AFadeInFrameCount) override;

private:
    TqxBarControl *FOwner;
};

class TqxBarControlMDIButtonFadingHelper : public TqxFadingObjectHelper
{
public:
    /// AIndex: 0 minimize, 1 restore, 2 close.
    TqxBarControlMDIButtonFadingHelper(TqxBarControl *AOwner, Byte AIndex);
    ~TqxBarControlMDIButtonFadingHelper() override;
    TqxBarControlMDIButtonFadingHelper(const TqxBarControlMDIButtonFadingHelper &) = delete;
    TqxBarControlMDIButtonFadingHelper &operator=(const TqxBarControlMDIButtonFadingHelper &)
        = delete;

    bool AllowsFading() override;
    void RepaintFadeFrame() override;
    void GetFadeImages(TBitmap *&AFadeOutImage,
                       TBitmap *&AFadeInImage,
                       Integer &AFadeOutDelay,
                       Integer &AFadeOutFrameCount,
                       Integer &AFadeInDelay,
                       Integer &AFadeInFrameCount) override;
    void FadeIn();
    void FadeOut();
    /// The button's rectangle on the window; empty while the window shows no MDI buttons.
    TRect ButtonRect() const;

private:
    Byte FIndex;
    TqxBarControl *FOwner;
};
