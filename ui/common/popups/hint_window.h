#pragma once

// The library's hint window: shown over a rectangle kept inside the work area, topmost and
// without taking the activation, with a show animation chosen from the system's tooltip
// settings. The bar and navigation-bar hint windows derive from it.

#include "platform/fw/forms/hint_window.h"

enum TqcHintAnimationStyle : Byte {
    hasLeftToRight,
    hasRightToLeft,
    hasTopToBottom,
    hasBottomToTop,
    hasCenter,
    hasHide,
    hasActivate,
    hasFade,
    hasAuto,
    hasNone
};

class TqcBaseHintWindow : public THintWindow
{
    FW_CLASS(TqcBaseHintWindow, THintWindow)

public:
    explicit TqcBaseHintWindow(TComponent *AOwner);

    void ActivateHint(const TRect &Rect, const QString &AHint) override;
    /// Keeps the window inside the work area at its top-left point.
    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
    TqcHintAnimationStyle GetEffectiveAnimationStyle() const;

    void SetAnimationStyle(TqcHintAnimationStyle Value) { FAnimationStyle = Value; }
    Byte BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(Byte Value) { FBorderStyle = Value; }
    void SetNeedEraseBackground(bool Value) { FNeedEraseBackground = Value; }

protected:
    void CreateParams(TCreateParams &Params) override;
    void Dispatch(TMessage &Message) override;
    virtual void ResetRegion();
    virtual void ShapeWindow() {}
    virtual void ShowNoActivate();
    /// Plays the show animation with the platform's animation flags.
    virtual void Animate(DWORD AFlags);

private:
    TqcHintAnimationStyle FAnimationStyle = hasAuto;
    Integer FAnimationDelay = 100;
    Byte FBorderStyle = 0;
    bool FNeedEraseBackground = false;
    bool FStandardHint = false;
    TRect FHintBounds;
};
