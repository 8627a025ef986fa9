#pragma once

// Feedback windows of dragging: a translucent popup that shows an image under the mouse and lets
// the mouse through to the window beneath, and the hatched frame shown while something is being
// resized.

#include "platform/fw/graphics/bitmap.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/popups/popup_window.h"

#include <memory>

class TqcCustomDragImage : public TqcPopupWindow
{
    FW_CLASS(TqcCustomDragImage, TqcPopupWindow)

public:
    explicit TqcCustomDragImage(TComponent *AOwner = nullptr);
    /// Shows the window without activating it and paints it at once.
    void ShowNoActivate();
    bool AlphaBlending() const { return FAlphaBlending; }
    Byte AlphaBlendValue() const { return FAlphaBlendValue; }

protected:
    void CreateParams(TCreateParams &Params) override;
    void CreateWnd() override;
    void Dispatch(TMessage &Message) override;
    void SetAlphaBlending(bool Value) { FAlphaBlending = Value; }

private:
    bool FAlphaBlending = true;
    Byte FAlphaBlendValue = 180;
};

class TqcSizeFrame : public TqcCustomDragImage
{
    FW_CLASS(TqcSizeFrame, TqcCustomDragImage)

public:
    explicit TqcSizeFrame(Integer AFrameWidth = 2);
    ~TqcSizeFrame() override;

    /// Shows the frame around a screen rectangle.
    void SetFrameRect(const TRect &R);
    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
    Integer FrameWidth() const { return FFrameWidth; }

protected:
    void Paint() override;

private:
    bool FFillSelection = false;
    Integer FFrameWidth;
    std::unique_ptr<TqcRegion> FRegion;
    TOwnedPtr<TBitmap> FPattern;
};
