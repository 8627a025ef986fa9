#pragma once

// A skinned push button: normal, hot, down, disabled and focused faces from the skin, a soft
// change between the normal and the hot face on a 20 ms clock (morphing), a frame animation, an
// image-list or bitmap glyph with the caption, auto-repeat, speed-button groups, an action,
// and default and cancel keys.

#include "platform/fw/forms/form_types.h"
#include "platform/fw/stdctrls/control_actions.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "ui/skin/controls/skin_control.h"

class TTimer;
class TCustomImageList;

using TqsButtonPaintEvent
    = TMethod<void(TCanvas *Cnvs, const TRect &R, bool ADown, bool AMouseIn, bool &DrawDefault)>;

class TqsSkinButton : public TqsSkinCustomControl
{
    FW_CLASS(TqsSkinButton, TqsSkinCustomControl)

public:
    explicit TqsSkinButton(TComponent *AOwner);
    ~TqsSkinButton() override;

    /// The button's click: the form's modal result, then OnClick or the action.
    virtual void ExecuteClick();

    bool Down() const { return FDown; }
    void SetDown(bool V);
    Integer GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Integer V);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool V) { FAllowAllUp = V; }
    bool CanFocused() const { return FCanFocused; }
    void SetCanFocused(bool V);
    bool Default() const { return FDefault; }
    void SetDefault(bool V);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool V) { FCancel = V; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult V) { FModalResult = V; }
    bool RepeatMode() const { return FRepeatMode; }
    void SetRepeatMode(bool V) { FRepeatMode = V; }
    Integer RepeatInterval() const { return FRepeatInterval; }
    void SetRepeatInterval(Integer V) { FRepeatInterval = V; }
    bool UseSkinSize() const { return FUseSkinSize; }
    void SetUseSkinSize(bool V);
    bool UseSkinFontColor() const { return FUseSkinFontColor; }
    void SetUseSkinFontColor(bool V);
    TCustomImageList *ImageList() const { return FImageList; }
    void SetImageList(TCustomImageList *V);
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer V);
    Integer Margin() const { return FMargin; }
    /// Values below -1 are ignored.
    void SetMargin(Integer V);
    Integer Spacing() const { return FSpacing; }
    void SetSpacing(Integer V);
    /// The form stream leaves out the value 4 (its stored default).
    bool IsSpacingStored() const { return FSpacing != 4; }
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout V);
    TBitmap *Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap *V);
    Integer NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(Integer V);
    TBasicAction *Action() const { return FActionClient.Action(); }
    void SetAction(TBasicAction *V) { FActionClient.SetAction(V); }

    bool MouseIn() const { return FMouseIn; }
    bool RepeatTimerRunning() const;
    /// The glyph cell for the state (1 normal, 2 disabled, 3 down, 4 hot).
    Integer GlyphNumber(bool Active, bool ADown) const;
    /// The caption colour of a face.
    TColor FaceFontColor(bool Active, bool ADown) const;
    /// The least width at which the glyph and the caption stand on one line inside every face,
    /// pressed ones included, in the font they are drawn in; the layout of a window whose font
    /// is wider than the one it was designed for starts from it.
    Integer LeastWidthForContent();

    void ApplySkinChange() override;
    void Dispatch(TMessage &Message) override;
    void WndProc(TMessage &Message) override;
    void Loaded() override;

    TqsButtonPaintEvent OnPaint;

protected:
    void CreateWnd() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void Paint() override;
    void LoadSkinDescriptor() override;
    void PaintWithoutSkin(TBitmap *B) override;
    void PaintFromSkin(TBitmap *) override {}
    void AdjustSkinSize(Integer &W, Integer &H) override;
    virtual void PaintButtonFace(TBitmap *B, const TRect &R, bool Active, bool ADown);
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
    bool FocusedForInput() const;
    bool MorphTowardsHot() const override { return FMouseIn || FocusedForInput(); }
    bool AnimationRunning() const;
    void BeginAnimation(bool Forward);
    void StopAnimation();
    void AnimationTimerTick(TObject *Sender);
    TRect AnimationFrameRect() const;
    void StartRepeat();
    void StopRepeat();
    void RepeatTimerTick(TObject *Sender);
    void ReleaseGroup();
    void GlyphFromActionImages(Integer Index);
    void PaintFreeSizeFace(TBitmap *B, const TRect &R);
    void PaintContent(TBitmap *B, const TRect &Content, bool Active, bool ADown);
    void MouseEnter();
    void MouseLeave();
    void FocusChanged(TWinControl *Sender);
    bool SameGroupCondition() const;

    TOwnedPtr<TTimer> FAnimationTimer;
    Integer FAnimationFrame = 0;
    bool FAnimationForward = false;
    bool FUseSkinFontColor = true;
    bool FUseSkinSize = true;
    TOwnedPtr<TTimer> FRepeatTimer;
    bool FRepeatMode = false;
    Integer FRepeatInterval = 100;
    bool FRepeatDelayPassed = false;
    bool FAcceptsEnter = false;
    bool FAllowAllUp = false;
    bool FReleaseAllowed = false;
    bool FDefault = false;
    bool FCancel = false;
    TModalResult FModalResult = mrNone;
    bool FCanFocused = true;
    bool FDown = false;
    bool FMouseIn = false;
    bool FMouseDown = false;
    Integer FGroupIndex = 0;
    TOwnedPtr<TBitmap> FGlyph;
    Integer FNumGlyphs = 1;
    Integer FMargin = -1;
    Integer FSpacing = 1;
    TButtonLayout FLayout = blGlyphLeft;
    TCustomImageList *FImageList = nullptr;
    Integer FImageIndex = -1;
    TqsSkinFontValues FSkinFont;
    TColor FSkinActiveFontColor = 0;
    TColor FSkinDownFontColor = 0;
    TColor FSkinDisabledFontColor = 0;
    TRect FActiveSkinRect, FDownSkinRect, FDisabledSkinRect, FFocusedSkinRect;
    TRect FAnimateSkinRect;
    Integer FFrameCount = 0;
    Integer FAnimateInterval = 0;
    bool FShowFocus = false;
    TControlActionClient FActionClient;
};
