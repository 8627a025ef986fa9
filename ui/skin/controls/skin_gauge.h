#pragma once

// A skinned gauge: an integer value between a minimum and a maximum shown as the filled part of
// the skin's progress area (from the bottom when vertical, from the left otherwise), optionally
// with a text and a percentage and a frame animation of the filled part.

#include "ui/skin/controls/skin_control.h"

class TTimer;

using TqsGaugePaintEvent
    = TMethod<void(TCanvas *Cnvs, const TRect &AProgressArea, const TRect &AProgressRect)>;

class TqsSkinGauge : public TqsSkinCustomControl
{
    FW_CLASS(TqsSkinGauge, TqsSkinCustomControl)

public:
    explicit TqsSkinGauge(TComponent *AOwner);
    ~TqsSkinGauge() override;

    Integer Value() const { return FValue; }
    /// Clamps to the range; a changed value is painted at the next paint cycle.
    void SetValue(Integer V);
    Integer MinValue() const { return FMinValue; }
    void SetMinValue(Integer V);
    Integer MaxValue() const { return FMaxValue; }
    void SetMaxValue(Integer V);
    bool Vertical() const { return FVertical; }
    void SetVertical(bool V);
    bool UseSkinSize() const { return FUseSkinSize; }
    void SetUseSkinSize(bool V);
    QString ProgressText() const { return FProgressText; }
    void SetProgressText(const QString &V);
    bool ShowPercent() const { return FShowPercent; }
    void SetShowPercent(bool V);
    bool ShowProgressText() const { return FShowProgressText; }
    void SetShowProgressText(bool V);
    bool TextAlphaBlend() const { return FTextAlphaBlend; }
    void SetTextAlphaBlend(bool V);
    Byte TextAlphaBlendValue() const { return FTextAlphaBlendValue; }
    void SetTextAlphaBlendValue(Byte V);
    Integer ProgressAnimationPause() const { return FProgressAnimationPause; }
    void SetProgressAnimationPause(Integer V);

    void BeginFrameAnimation();
    void EndFrameAnimation();
    void ApplySkinChange() override;

    /// The filled part of area A for the current value.
    TRect ProgressRectForValue(const TRect &A) const;
    /// The text shown: the progress text and/or the percentage.
    QString ShownText() const;

    TqsGaugePaintEvent OnGaugePaint;

protected:
    void Paint() override;
    void LoadSkinDescriptor() override;
    void PaintWithoutSkin(TBitmap *B) override;
    void PaintFromSkin(TBitmap *B) override;
    void AdjustSkinSize(Integer &W, Integer &H) override;

private:
    /// Whether the filled part R has room between its caps but its source has no rows (columns)
    /// there: then neither the filled part nor the text is drawn.
    bool ProgressSourceEmpty(const TRect &R) const;
    void PaintProgress(TBitmap *B, const TRect &R);
    void PaintProgressText(TCanvas *C);
    TRect AnimationFrameRect() const;
    void StartAnimationCycle(TObject *Sender);
    /// The last frame was shown: the pause before the next cycle begins.
    void EndAnimationCycle();
    void FrameTimerTick(TObject *Sender);
    bool AnimationShown() const;
    bool TextShown() const { return FShowPercent || FShowProgressText; }

    Integer FAnimationFrame = 0;
    TOwnedPtr<TTimer> FPauseTimer;
    TOwnedPtr<TTimer> FFrameTimer;
    Integer FProgressAnimationPause = 1000;
    bool FUseSkinSize = true;
    Integer FMinValue = 0;
    Integer FMaxValue = 100;
    Integer FValue = 50;
    bool FVertical = false;
    QString FProgressText;
    bool FShowPercent = false;
    bool FShowProgressText = false;
    bool FTextAlphaBlend = false;
    Byte FTextAlphaBlendValue = 200;
    TRect FSkinProgressRect;
    TRect FSkinProgressArea;
    TRect FSizedProgressArea;
    Integer FBeginOffset = 0;
    Integer FEndOffset = 0;
    TqsSkinFontValues FSkinFont;
    bool FProgressTransparent = false;
    TColor FProgressTransparentColor = 0;
    bool FProgressStretch = false;
    TRect FAnimationRect;
    Integer FAnimationFrameCount = 0;
    Integer FAnimationInterval = 0;
};
