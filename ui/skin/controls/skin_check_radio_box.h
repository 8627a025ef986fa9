#pragma once

// A skinned check box or, with Radio, radio button. The flat look (the default) draws only the
// check picture and the caption over the parent's background; the other look is a whole skinned
// face that may morph between its normal and hot look. A third, grayed state, radio groups, an
// image before the caption and word wrap.

#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/control_actions.h"
#include "ui/skin/controls/skin_control.h"

class TTimer;
class TCustomImageList;

class TqsSkinCheckRadioBox : public TqsSkinCustomControl
{
    FW_CLASS(TqsSkinCheckRadioBox, TqsSkinCustomControl)

public:
    explicit TqsSkinCheckRadioBox(TComponent *AOwner);
    ~TqsSkinCheckRadioBox() override;

    bool Checked() const { return FChecked; }
    /// Sets the check; a checked box of a group unchecks its checked siblings. OnClick fires
    /// for a check box always, for a radio button when it is now checked.
    void SetChecked(bool V);
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState V);
    bool Radio() const { return FRadio; }
    void SetRadio(bool V);
    bool Flat() const { return FFlat; }
    void SetFlat(bool V);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool V);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool V);
    bool CanFocused() const { return FCanFocused; }
    void SetCanFocused(bool V);
    /// The least width at which the caption stands whole on one line beside the check picture
    /// (and the image), in the font it is drawn in.
    Integer LeastWidthForContent();
    Integer GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Integer V) { FGroupIndex = V; }
    bool UseSkinFontColor() const { return FUseSkinFontColor; }
    void SetUseSkinFontColor(bool V);
    TCustomImageList *Images() const { return FImages; }
    void SetImages(TCustomImageList *V);
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer V);
    TBasicAction *Action() const { return FActionClient.Action(); }
    void SetAction(TBasicAction *V) { FActionClient.SetAction(V); }
    bool MouseIn() const { return FMouseIn; }
    /// The user's toggle: a check box flips, an unchecked radio button becomes checked.
    void ToggleCheck();
    /// Where the last flat paint put the check picture and the caption.
    TPoint CheckImagePos() const { return FCheckImagePos; }
    TRect CaptionRect() const { return FCaptionRect; }

    void ApplySkinChange() override;
    void Dispatch(TMessage &Message) override;
    void WndProc(TMessage &Message) override;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void Paint() override;
    void LoadSkinDescriptor() override;
    void PaintWithoutSkin(TBitmap *B) override;
    void AdjustSkinSize(Integer &W, Integer &H) override;
    void ParentBackgroundChanged() override;
    bool PaintsIntoEraseRequests() const override { return !FFlat; }
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
    bool FocusedForInput() const { return FCanFocused && Focused(); }
    bool MorphTowardsHot() const override { return FMouseIn || FocusedForInput(); }
    void FireClick();
    void PaintFlat(TBitmap *B);
    void PaintBuiltInBox(TCanvas *C, Integer Top, bool Flat);
    void PaintCheckFace(TBitmap *B, const TRect &Face, bool Active);
    void PaintStateCheckImage(TCanvas *C, Integer X, Integer Y);
    void PaintCheckImage(TCanvas *C, Integer X, Integer Y, const TRect &R, bool Whiten);
    bool HasImage();

    bool FUseSkinFontColor = true;
    bool FWordWrap = false;
    bool FAllowGrayed = false;
    TCheckBoxState FState = cbUnchecked;
    TCustomImageList *FImages = nullptr;
    Integer FImageIndex = 0;
    bool FFlat = true;
    bool FCanFocused = true;
    bool FMouseIn = false;
    Integer FGroupIndex = 0;
    bool FChecked = false;
    TRect FSizedCheckRect;
    TRect FSizedTextRect;
    bool FRadio = false;
    TqsSkinFontValues FSkinFont;
    TColor FSkinActiveFontColor = 0;
    TColor FSkinFrameFontColor = 0;
    TColor FSkinUnEnabledFontColor = 0;
    TRect FActiveSkinRect;
    TRect FCheckImageArea, FTextArea;
    TRect FCheckImageRect, FUnCheckImageRect;
    TRect FActiveCheckImageRect, FActiveUnCheckImageRect;
    TRect FUnEnabledCheckImageRect, FUnEnabledUnCheckImageRect;
    TRect FGrayedCheckImageRect, FActiveGrayedCheckImageRect;
    TPoint FCheckImagePos;
    TRect FCaptionRect;
    TControlActionClient FActionClient;
};
